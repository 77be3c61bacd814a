#pragma once
// Rows held in memory: the rows of a detail level read for one master row, and small tables
// made by code.
#include "platform/grid/GridRowSource.h"

#include <vector>

KW_NS_BEGIN
namespace grid {

struct TableField {
    QString name;
    data::FieldType type = data::FieldType::String;
};

class TableRowSource : public GridRowSource {
    Q_OBJECT
public:
    explicit TableRowSource(std::vector<TableField> fields, QObject* parent = nullptr);

    // Appends a row (one value per field, natural form).
    void appendRow(std::vector<data::Variant> values);
    void removeRow(int row);
    void clear();

    int rowCount() const override { return static_cast<int>(rows_.size()); }
    int fieldCount() const override { return static_cast<int>(fields_.size()); }
    QString fieldName(int field) const override { return fields_.at(static_cast<std::size_t>(field)).name; }
    data::FieldType fieldType(int field) const override { return fields_.at(static_cast<std::size_t>(field)).type; }
    data::Variant value(int row, int field) const override;
    const void* rowKey(int row) const override;
    int currentRow() const override { return current_; }
    void setCurrentRow(int row) override;
    bool setValue(int row, int field, const data::Variant& value) override;

private:
    struct Row {
        std::vector<data::Variant> values;
    };
    std::vector<TableField> fields_;
    std::vector<std::unique_ptr<Row>> rows_;
    int current_ = -1;
};

} // namespace grid
KW_NS_END

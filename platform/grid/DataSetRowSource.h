#pragma once
// The grid's view of a dataset, through the data source the grid is bound to. Rows are read in
// place (the row being edited shows its edit buffer), so the dataset reads from its source only
// the rows the grid shows; moving the focus moves the dataset, and a failure there (a refused
// scroll or post) goes to the application's exception hook.
#include "platform/grid/GridRowSource.h"
#include "platform/grid/TableRowSource.h"

#include <QPointer>

KW_NS_BEGIN
namespace data {
class DataSet;
class DataSource;
class Field;
} // namespace data

namespace grid {

class DataSetRowSource : public GridRowSource {
    Q_OBJECT
public:
    explicit DataSetRowSource(data::DataSource* dataSource, QObject* parent = nullptr);

    data::DataSource* dataSource() const { return dataSource_; }
    data::DataSet* dataSet() const;

    int rowCount() const override;
    int fieldCount() const override;
    QString fieldName(int field) const override;
    data::FieldType fieldType(int field) const override;
    data::Variant value(int row, int field) const override;
    const void* rowKey(int row) const override;
    // The field's label, visibility and display width (its display format is followed live).
    GridColumn fieldColumn(int field) const override;
    FieldFormat fieldFormat(int field) const override;
    // The dataset is asked to count its rows and compute the footers as it opens (Query: in the
    // same pass as its rows), so that showing the grid reads only the rows shown.
    void wantSummaries(const std::vector<std::pair<QString, SummaryKind>>& summaries) override;
    std::optional<data::Variant> summary(int field, SummaryKind kind) const override;
    int currentRow() const override;
    void setCurrentRow(int row) override;
    // Moves to the row, edits, sets the field and posts; a failed post is cancelled whole.
    bool setValue(int row, int field, const data::Variant& value) override;

private:
    void onDataChanged(data::Field* field);

    QPointer<data::DataSource> dataSource_;
    int lastRow_ = -1;
};

// The rows a dataset shows, copied into memory without moving it: what a detail level keeps for
// one master row (set the detail query's parameters from the master, open it, copy its rows).
std::unique_ptr<TableRowSource> copyRows(const data::DataSet& dataSet);

} // namespace grid
KW_NS_END

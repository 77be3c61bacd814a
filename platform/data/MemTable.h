#pragma once
// A dataset whose rows live only in memory, with fields defined in code (for example the address
// list of a postal-code search). Rows go away when it is closed or emptied.
#include "platform/data/DataSet.h"

KW_NS_BEGIN
namespace data {

class MemTable : public DataSet {
    Q_OBJECT
public:
    explicit MemTable(QObject* parent = nullptr) : DataSet(parent) {}

    // Field definitions, used by the next open.
    void addFieldDef(const QString& name, FieldType type, int size = 0);
    void clearFieldDefs() { defs_.clear(); }
    // Opens the table empty (the original's CreateDataSet).
    void createDataSet();
    // Removes every row, keeping the table open.
    void emptyTable();

protected:
    void openCursor() override;

private:
    struct Def {
        QString name;
        FieldType type;
        int size;
    };
    std::vector<Def> defs_;
};

} // namespace data
KW_NS_END

#pragma once
// The statements that write a cached row back: insert, modify and delete SQL. ":FIELD" takes the
// field's new value, ":OLD_FIELD" the value the database holds. A statement that is empty or only
// comments writes nothing (an editable in-memory row set).
#include "platform/data/Record.h"
#include "platform/data/SqlText.h"

#include <QObject>

KW_NS_BEGIN
namespace data {

class DataSet;

class UpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit UpdateSQL(QObject* parent = nullptr) : QObject(parent) {}

    SqlText& insertSQL() { return insert_; }
    SqlText& modifySQL() { return modify_; }
    SqlText& deleteSQL() { return delete_; }
    SqlText& sql(UpdateKind kind);
    const SqlText& sql(UpdateKind kind) const { return const_cast<UpdateSQL*>(this)->sql(kind); }

    // The dataset it serves (set by the dataset's setUpdateObject).
    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet) { dataSet_ = dataSet; }

    // False when the statement of that kind is empty or only comments.
    bool writes(UpdateKind kind) const;

private:
    SqlText insert_, modify_, delete_;
    DataSet* dataSet_ = nullptr;
};

// True when the text holds nothing but blanks and comments.
bool isOnlyComments(const QString& sql);

} // namespace data
KW_NS_END

#pragma once
// A dataset over an SQL statement in the ERP's dialect, with :parameters. open() reads the first
// row and the rest as they are needed (the statement stays open until its last row is read or the
// query closes); execSQL() runs DML, DDL or an anonymous block.
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Params.h"
#include "platform/data/SqlText.h"
#include "platform/data/UpdateSQL.h"

#include <QHash>
#include <QPointer>

#include <memory>

KW_NS_BEGIN
namespace data {

class Connection;
class Database;

class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);
    // The database component named by databaseName; raises DatabaseError when there is none.
    Database& database() const;

    // Changing the text closes the query and re-reads the parameters (values kept by name).
    SqlText& sql() { return sql_; }
    const SqlText& sql() const { return sql_; }
    Params& params() { return params_; }
    const Params& params() const { return params_; }
    Param& paramByName(const QString& name) { return params_.byName(name); }

    // Checks the statement against the database now (errors surface before open or execute).
    void prepare();
    bool prepared() const { return prepared_; }
    void unprepare() { prepared_ = false; }

    // Runs the statement; out values of a block are written back to the parameters.
    void execSQL();
    long long rowsAffected() const { return rowsAffected_; }

    // Type of a column the statement computes (the database declares none for expressions).
    void setFieldType(const QString& fieldName, FieldType type);

    UpdateSQL* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSQL* updateObject);
    bool canModify() const override { return cachedUpdates() || !updateObject_.isNull(); }

    // Master-detail: parameters named like a master field take its value from the master's
    // current row, and the query reopens when the master moves. nullptr unlinks.
    void setMasterSource(DataSource* master);
    DataSource* masterSource() const { return master_; }

protected:
    void openCursor() override;
    void closeCursor() override;
    bool fetchRows(int count) override;
    void applyRecords(const std::vector<const Record*>& records) override;
    void applyNow(const Record& record, UpdateKind kind) override;

private:
    // Rows read at open at most to find the type of an expression column whose first values are null.
    static constexpr int kTypeSampleRows = 64;

    Connection& connectedSession();
    void readTotals();
    void releaseCursor();
    void sqlChanged();
    bool paramsFromMaster();
    void masterMoved();
    void writeRecord(Connection& connection, const Record& record, UpdateKind kind);

    QString databaseName_;
    SqlText sql_;
    Params params_;
    bool prepared_ = false;
    long long rowsAffected_ = -1;
    QHash<QString, FieldType> fieldTypes_;  // keys upper-cased
    QPointer<UpdateSQL> updateObject_;
    QPointer<DataSource> master_;
    QMetaObject::Connection masterLink_;
    Database* openOn_ = nullptr;
    std::shared_ptr<Connection> session_;  // kept while the cursor is open
    std::unique_ptr<Cursor> cursor_;
};

} // namespace data
KW_NS_END

#include "platform/data/Query.h"

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSQL.h"

#include <sqlite3.h>

KW_NS_BEGIN
namespace data {

namespace {

constexpr const char* kApplySavepoint = "KW_APPLY_UPDATES";

UpdateKind kindOf(UpdateStatus status)
{
    switch (status) {
    case UpdateStatus::Inserted: return UpdateKind::Insert;
    case UpdateStatus::Deleted: return UpdateKind::Delete;
    default: return UpdateKind::Modify;
    }
}

bool sameValue(const Variant& a, const Variant& b)
{
    if (isNull(a) || isNull(b)) return isNull(a) && isNull(b);
    return a == b;
}

} // namespace

Query::Query(QObject* parent) : DataSet(parent)
{
    sql_.onChange = [this] { sqlChanged(); };
}

Query::~Query()
{
    if (openOn_) openOn_->unregisterDataSet(this);
    if (updateObject_) updateObject_->setDataSet(nullptr);
}

void Query::setDatabaseName(const QString& name)
{
    if (name == databaseName_) return;
    close();
    databaseName_ = name;
    prepared_ = false;
}

Database& Query::database() const
{
    Database* db = Database::find(databaseName_);
    if (!db) throw DatabaseError("Unknown database: " + databaseName_.toStdString());
    return *db;
}

Connection& Query::connectedSession()
{
    Database& db = database();
    db.open();
    return db.connection();
}

void Query::sqlChanged()
{
    close();
    prepared_ = false;
    params_.rebuildFrom(sql_.text());
}

void Query::prepare()
{
    Connection& c = connectedSession();
    if (!Connection::isAnonymousBlock(sql_.text())) c.prepare(sql_.text());
    prepared_ = true;
}

void Query::setFieldType(const QString& fieldName, FieldType type) { fieldTypes_.insert(fieldName.toUpper(), type); }

void Query::setUpdateObject(UpdateSQL* updateObject)
{
    if (updateObject_) updateObject_->setDataSet(nullptr);
    updateObject_ = updateObject;
    if (updateObject_) updateObject_->setDataSet(this);
}

// --- Fetch ------------------------------------------------------------------------------------

void Query::openCursor()
{
    Connection& connection = connectedSession();
    if (master_) paramsFromMaster();
    Connection::Lease lease = connection.prepare(sql_.text());
    sqlite3_stmt* stmt = lease.get();
    params_.bind(stmt);
    prepared_ = true;

    const int columns = sqlite3_column_count(stmt);
    std::vector<FieldType> types(static_cast<std::size_t>(columns));
    beginFields();
    for (int i = 0; i < columns; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        for (int n = 1; findField(name); ++n) name = QString::fromUtf8(sqlite3_column_name(stmt, i)) + QStringLiteral("_%1").arg(n);
        int size = 0;
        FieldType type = fieldTypeFromDeclared(sqlite3_column_decltype(stmt, i), &size);
        type = fieldTypes_.value(name.toUpper(), type);
        types[static_cast<std::size_t>(i)] = type;
        defineField(name, type, size);
    }
    endFields();

    const auto width = static_cast<std::size_t>(columnCount());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Variant> values;
        values.reserve(width);
        for (int i = 0; i < columns; ++i) values.push_back(readColumn(stmt, i, types[static_cast<std::size_t>(i)]));
        addRow(std::move(values));
    }
    if (rc != SQLITE_DONE) connection.raise(rc);

    // An expression column takes the type of its values.
    for (int i = 0; i < columns; ++i) {
        if (types[static_cast<std::size_t>(i)] != FieldType::Unknown) continue;
        Field* f = field(i);
        FieldType type = FieldType::String;
        for (const Record* r : rows()) {
            const Variant& v = r->values[static_cast<std::size_t>(i)];
            if (isNull(v)) continue;
            type = v.typeId() == QMetaType::QByteArray ? FieldType::Blob
                   : v.typeId() == QMetaType::QString  ? FieldType::String
                                                       : FieldType::Float;
            break;
        }
        f->redefine(type, f->size(), f->column());
    }
    finishRows();
    openOn_ = &database();
    openOn_->registerDataSet(this);
}

void Query::closeCursor()
{
    if (openOn_) openOn_->unregisterDataSet(this);
    openOn_ = nullptr;
}

// --- Execute ----------------------------------------------------------------------------------

void Query::execSQL()
{
    Connection& connection = connectedSession();
    if (master_) paramsFromMaster();
    rowsAffected_ = connection.execute(
        sql_.text(), [this](sqlite3_stmt* stmt) { params_.bind(stmt); },
        [this](const std::string& name, const Variant& value) { params_.assign(name, value); });
    prepared_ = true;
}

// --- Writing cached rows ----------------------------------------------------------------------

void Query::writeRecord(Connection& connection, const Record& record, UpdateKind kind)
{
    if (!updateObject_) throw DatabaseError("No update object for dataset " + objectName().toStdString());
    if (!updateObject_->writes(kind)) return;
    const QString text = updateObject_->sql(kind).text();
    const auto bind = [&](sqlite3_stmt* stmt) {
        const int n = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= n; ++i) {
            const char* raw = sqlite3_bind_parameter_name(stmt, i);
            if (!raw) continue;
            QString name = QString::fromUtf8(raw + 1);
            const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
            const Field* f = findField(old ? name.mid(4) : name);
            if (!f) {
                bindValue(stmt, i, Variant());
                continue;
            }
            const auto& values = old ? record.databaseValues() : record.values;
            bindValue(stmt, i, values[static_cast<std::size_t>(f->column())]);
        }
    };
    const long long changed = connection.execute(text, bind);
    // A statement that writes no row (or several) means the row is not what the cache thought.
    if (!Connection::isAnonymousBlock(text) && changed != 1) throw DatabaseError("Update failed");
}

void Query::applyRecords(const std::vector<const Record*>& records)
{
    if (!updateObject_) throw DatabaseError("No update object for dataset " + objectName().toStdString());
    const bool writesAny = std::any_of(records.begin(), records.end(), [this](const Record* r) {
        return updateObject_->writes(kindOf(r->status));
    });
    if (!writesAny) return;
    Connection& connection = connectedSession();
    connection.savepoint(kApplySavepoint);
    try {
        for (const Record* r : records) writeRecord(connection, *r, kindOf(r->status));
    } catch (...) {
        connection.rollbackToSavepoint(kApplySavepoint);
        throw;
    }
    connection.releaseSavepoint(kApplySavepoint);
}

void Query::applyNow(const Record& record, UpdateKind kind)
{
    writeRecord(connectedSession(), record, kind);
}

// --- Master-detail ----------------------------------------------------------------------------

void Query::setMasterSource(DataSource* master)
{
    if (master == master_) return;
    QObject::disconnect(masterLink_);
    master_ = master;
    if (!master) return;
    masterLink_ = connect(master, &DataSource::dataChanged, this, [this](Field* field) {
        if (!field) masterMoved();
    });
    masterMoved();
}

bool Query::paramsFromMaster()
{
    DataSet* master = master_ ? master_->dataSet() : nullptr;
    if (!master || !master->active()) return false;
    bool changed = false;
    for (int i = 0; i < params_.count(); ++i) {
        Param& p = params_.at(i);
        const Field* f = master->findField(p.name());
        if (!f) continue;
        const Variant v = f->value();
        if (sameValue(p.value(), v)) continue;
        p.setValue(v);
        changed = true;
    }
    return changed;
}

void Query::masterMoved()
{
    if (!active() || !paramsFromMaster()) return;
    close();
    open();
}

} // namespace data
KW_NS_END

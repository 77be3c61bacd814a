/*
 * Runs an SQL statement as a dataset: opening binds the parameters, defines fields from the
 * cursor's columns and packs rows into the row store as they are fetched, and changed records go
 * back through the update object's statements. A text change closes the query and rebuilds the
 * parameters; a move of the master row refreshes them and reopens it if a value changed. The
 * cursor and a share in its connection are held until the last row is read or the query closes.
 * The registration with the database lasts longer, until the close or the destructor.
 */
#include "platform/data/Query.h"

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSQL.h"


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
    // Nulls are settled before ==: two nulls are equal, and a null differs from any value, 0
    // included.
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
    return Database::named(databaseName_);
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
    // A block is marked prepared without a check, so its errors wait until it runs.
    if (!Connection::isAnonymousBlock(sql_.text())) c.check(sql_.text());
    prepared_ = true;
}

void Query::setFieldType(const QString& fieldName, FieldType type) { fieldTypes_.insert(fieldName.toUpper(), type); }

void Query::setUpdateObject(UpdateSQL* updateObject)
{
    // The old object is unlinked first, so setting the same one again still ends with it pointing
    // here.
    if (updateObject_) updateObject_->setDataSet(nullptr);
    updateObject_ = updateObject;
    if (updateObject_) updateObject_->setDataSet(this);
}

// --- Fetch ------------------------------------------------------------------------------------

void Query::openCursor()
{
    Connection& connection = connectedSession();
    if (master_) paramsFromMaster();
    session_ = database().sharedConnection();
    cursor_ = connection.openCursor(sql_.text(), [this](ParameterBinding& binding) { params_.bind(binding); }, wantedTotals());
    prepared_ = true;

    const int columns = cursor_->columnCount();
    std::vector<int> expressions;  // columns without a declared type
    beginFields();
    for (int i = 0; i < columns; ++i) {
        const QString given = cursor_->columnName(i);
        QString name = given;
        // A repeated column name gets the first free suffix: three columns called ID become ID,
        // ID_1 and ID_2. A type given to setFieldType is looked up under the suffixed name and
        // wins over the declared one.
        for (int n = 1; findField(name); ++n) name = given + QStringLiteral("_%1").arg(n);
        int size = 0;
        FieldType type = cursor_->declaredType(i, &size);
        type = fieldTypes_.value(name.toUpper(), type);
        if (type == FieldType::Unknown) expressions.push_back(i);
        defineField(name, type, size);
    }
    endFields();

    // The first row tells the totals; an expression column takes the type of its first values.
    setMoreRows(fetchRows(1));
    if (!rows().empty()) readTotals();
    // Each pass drops the columns that have a non-null value in the rows read so far. The first
    // pass sees one row at most; if a column is still open, up to 63 more are read for a second
    // pass. The loop ends when the types are known, the cursor is finished or 64 rows are in.
    while (!expressions.empty()) {
        std::erase_if(expressions, [this](int column) {
            for (const Record* r : rows()) {
                const RawValue raw = r->packed.raw(column);
                if (raw.kind == RawValue::Kind::Null) continue;
                setTypeOfColumn(*field(column), fieldTypeFromKind(raw.kind));
                return true;
            }
            return false;
        });
        if (expressions.empty() || !cursor_ || static_cast<int>(rows().size()) >= kTypeSampleRows) break;
        setMoreRows(fetchRows(kTypeSampleRows - static_cast<int>(rows().size())));
    }
    for (int column : expressions) setTypeOfColumn(*field(column), FieldType::String);
    finishRows();
    // Registered only once the steps above have gone through, so an error in them leaves openOn_
    // null.
    openOn_ = &database();
    openOn_->registerDataSet(this);
}

void Query::readTotals()
{
    const std::vector<TotalRequest>& wanted = wantedTotals();
    std::vector<std::optional<RawValue>> totals;
    for (int i = 0; i < static_cast<int>(wanted.size()); ++i) {
        // A total the cursor does not have keeps its place as an empty entry, so positions match
        // the requests.
        if (!cursor_ || !cursor_->hasTotal(i)) {
            totals.emplace_back();
            continue;
        }
        const RawValue raw = cursor_->total(i);
        totals.emplace_back(raw);
        if (wanted[static_cast<std::size_t>(i)] == TotalRequest{QString(), Aggregate::Count})
            setKnownRowCount(storedFromRaw(raw, FieldType::Integer).toInt());
    }
    setTotals(std::move(totals));
}

bool Query::fetchRows(int count)
{
    if (!cursor_) return false;
    const int columns = cursor_->columnCount();
    RowStore& store = rowStore();
    for (int n = 0; n < count; ++n) {
        if (!cursor_->next()) {
            // The end of the data frees the cursor at once; the query stays open on the rows it
            // has, and later calls return false.
            releaseCursor();
            return false;
        }
        store.beginRow();
        for (int i = 0; i < columns; ++i) store.add(cursor_->value(i));
        addRow(store.endRow());
    }
    return true;
}

void Query::releaseCursor()
{
    // The cursor goes first, while session_ still holds the connection it was opened on.
    cursor_.reset();
    session_.reset();
}

void Query::closeCursor()
{
    releaseCursor();
    if (openOn_) openOn_->unregisterDataSet(this);
    openOn_ = nullptr;
}

// --- Execute ----------------------------------------------------------------------------------

void Query::execSQL()
{
    Connection& connection = connectedSession();
    if (master_) paramsFromMaster();
    rowsAffected_ = connection.execute(
        sql_.text(), [this](ParameterBinding& binding) { params_.bind(binding); },
        [this](const std::string& name, const Variant& value) { params_.assign(name, value); });
    prepared_ = true;
}

// --- Writing cached rows ----------------------------------------------------------------------

namespace {

// Whether the statement writes a field the row changed (its parameters named after fields, OLD_
// ones aside).
bool writesAChange(const Query& query, const Record& record, const QString& statement)
{
    // The parameters stand for the fields the statement writes; one that names only OLD_ values or
    // unknown fields counts as writing no change.
    Params named;
    named.rebuildFrom(statement);
    for (const QString& name : named.names()) {
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) continue;
        const Field* f = query.findField(name);
        if (f && !sameValue(query.storedAt(record, f->column()), query.databaseValue(record, f->column()))) return true;
    }
    return false;
}

} // namespace

void Query::writeRecord(Connection& connection, const Record& record, UpdateKind kind)
{
    if (!updateObject_) throw DatabaseError("No update object for dataset " + objectName().toStdString());
    if (!updateObject_->writes(kind)) return;
    const QString text = updateObject_->sql(kind).text();
    // A changed row whose statement writes none of its changes (a mark kept only in a column of the
    // query) is not sent: it would put back values other users changed since it was read, or fail
    // on a row they deleted.
    if (kind == UpdateKind::Modify && !writesAChange(*this, record, text)) return;
    const auto bind = [&](ParameterBinding& binding) {
        const int n = binding.count();
        for (int i = 1; i <= n; ++i) {
            // For NAME the current value is bound, for OLD_NAME the value the database holds, so
            // one statement can set a new key and find the row by the old one. A name matching no
            // field binds null.
            const QString name = binding.name(i);
            if (name.isEmpty()) continue;
            const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
            const Field* f = findField(old ? name.mid(4) : name);
            if (!f) binding.bind(i, Variant());
            else binding.bind(i, old ? databaseValue(record, f->column()) : storedAt(record, f->column()));
        }
    };
    const long long changed = connection.execute(text, bind);
    // A statement that writes no row (or several) means the row is not what the cache thought.
    if (!Connection::isAnonymousBlock(text) && changed != 1) throw DatabaseError("Update failed");
}

void Query::applyRecords(const std::vector<const Record*>& records)
{
    if (!updateObject_) throw DatabaseError("No update object for dataset " + objectName().toStdString());
    // When none of the records has a statement to run, the work ends before a connection is
    // opened.
    const bool writesAny = std::any_of(records.begin(), records.end(), [this](const Record* r) {
        return updateObject_->writes(kindOf(r->status));
    });
    if (!writesAny) return;
    Connection& connection = connectedSession();
    // The records are applied together or not at all: an error at the third undoes the first two,
    // then goes on to the caller. What the transaction did before the savepoint stays.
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
    // A signal that names a field is ignored; only one with a null field leads to a refresh.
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
        // Equal values are skipped, so the result is true only when some parameter was set anew,
        // and masterMoved does not reopen for a master row with the same values.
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

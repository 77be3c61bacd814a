/*
 * Keeps a database component's parameters, its connection and the datasets registered on it. A
 * connection arrives in one of three ways: open() asks the installed connector, bindHandle() wraps
 * the host's session, and shareSessionOf() takes another component's pointer; only open() runs the
 * connect events. close() serves all three and closes the datasets before it lets go of the
 * connection. Each instance enters a registry on construction, which find() searches by name.
 */
#include "platform/data/Database.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SessionHandle.h"

#include <cstring>

KW_NS_BEGIN
namespace data {

namespace {

// Per module: every copy of this code has its own registry and connector.
std::vector<Database*>& registry()
{
    static std::vector<Database*> databases;
    return databases;
}

Database::Connector& connector()
{
    static Database::Connector c;
    return c;
}

// Magic and version are tested before db and sessionName, so those two are read only from a handle
// of the expected layout. The name must match in case too.
bool isLiveDefaultSession(const KwSessionHandle* h)
{
    return h && h->magic == KW_SESSION_HANDLE_MAGIC && h->version == KW_SESSION_HANDLE_VERSION && h->db
           && h->sessionName && std::strcmp(h->sessionName, "Default") == 0;
}

} // namespace

Database::Database(QObject* parent) : QObject(parent) { registry().push_back(this); }

// Leaves the registry first, so find() cannot return this object while its datasets close. No
// disconnect event runs here.
Database::~Database()
{
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    closeDataSets();
}

Database* Database::find(const QString& name)
{
    for (Database* db : registry())
        if (db->databaseName_.compare(name, Qt::CaseInsensitive) == 0) return db;
    return nullptr;
}

Database& Database::named(const QString& name)
{
    Database* db = find(name);
    if (!db) throw DatabaseError("Unknown database: " + name.toStdString());
    return *db;
}

void Database::setConnector(Connector c) { connector() = std::move(c); }

QString Database::param(const QString& name) const
{
    return paramMap().value(name.trimmed().toUpper());
}

QMap<QString, QString> Database::paramMap() const
{
    QMap<QString, QString> map;
    for (const QString& line : params_) {
        const int eq = line.indexOf(QLatin1Char('='));
        const QString name = line.left(eq).trimmed().toUpper();
        // Only the first '=' splits a line and the value keeps its spaces: "user name=A=B" gives
        // "USER NAME" the value "A=B". A line without '=' is skipped.
        if (eq >= 0 && !map.contains(name)) map.insert(name, line.mid(eq + 1));
    }
    return map;
}

void Database::bindHandle(const KwSessionHandle* handle)
{
    if (!isLiveDefaultSession(handle)) throw DatabaseError("Database handle owned by a different session");
    // Binding again to the same session changes nothing and leaves the datasets open. Another
    // session goes through close(), with its disconnect events.
    if (connection_ && connection_->isSessionOf(handle->db)) return;
    close();
    connection_ = Connection::fromSessionHandle(handle->db);
}

void Database::unbindHandle() { close(); }

void Database::shareSessionOf(Database& other)
{
    // Also returns when neither side is connected. If only the other one is unconnected, this
    // database ends up closed.
    if (connection_ == other.connection_) return;
    close();
    connection_ = other.connection_;
}

void Database::open()
{
    if (connected()) return;
    if (!connector()) throw DatabaseError("No database connector is installed");
    if (BeforeConnect) BeforeConnect(*this);
    connection_ = connector()(*this);
    if (!connection_) throw DatabaseError("Unable to connect to database " + databaseName_.toStdString());
    try {
        if (AfterConnect) AfterConnect(*this);
    } catch (...) {
        // The connect is undone without the disconnect events, and the caller gets the handler's
        // own exception.
        dropConnection();
        throw;
    }
}

void Database::close()
{
    if (!connected()) return;
    if (BeforeDisconnect) BeforeDisconnect(*this);
    closeDataSets();
    dropConnection();
    if (AfterDisconnect) AfterDisconnect(*this);
}

void Database::dropConnection()
{
    // Statements of a shared or bound session are finalized by their own connection object.
    if (connection_ && connection_.use_count() == 1) connection_->clearStatementCache();
    connection_.reset();
}

Connection& Database::connection() const
{
    if (!connection_) throw DatabaseError("Database " + databaseName_.toStdString() + " is not connected");
    return *connection_;
}

void Database::registerDataSet(DataSet* dataSet)
{
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end()) dataSets_.push_back(dataSet);
}

void Database::unregisterDataSet(DataSet* dataSet)
{
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}

void Database::closeDataSets()
{
    // Loops over a copy, because a dataset that unregisters itself while closing would change
    // dataSets_ under the loop.
    const auto open = dataSets_;
    for (DataSet* ds : open) ds->close();
}

} // namespace data
KW_NS_END

#pragma once
// One SQLite connection to the ERP's database, in the ERP's Oracle dialect. Statements are
// translated once and kept prepared by their text. Transactions follow the database's autocommit
// mode: outside an explicit transaction each statement commits on its own, and whether a
// transaction is open is asked of the engine (a block or a server procedure may COMMIT).
#include "platform/data/Cursor.h"
#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

KW_NS_BEGIN
namespace data {

// Binds a prepared statement's parameters (by the names the statement holds).
using StatementBinder = std::function<void(sqlite3_stmt*)>;
// Writes an out value of a block back into the named parameter.
using ParameterAssigner = std::function<void(const std::string& name, const Variant& value)>;

class Connection {
public:
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    // Opens (owning) a connection to a database file. Nothing is attached or installed: that is
    // the connector's business (the ERP stand-in sets up its sessions).
    static std::shared_ptr<Connection> openFile(const QString& path);
    // Takes over a connection opened and set up elsewhere (a connector's); closed with this object.
    static std::shared_ptr<Connection> adopt(sqlite3* db);
    // Wraps a connection opened elsewhere (the host's session); it is never closed here.
    static std::shared_ptr<Connection> wrap(sqlite3* db);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    void setBusyTimeout(int ms);

    // A prepared statement for an Oracle-dialect text (one statement), with no bindings. The
    // statement stays in the connection's cache and is reset when the Lease goes; one already in
    // use is not handed out twice (a fresh one is prepared and finalized by the Lease).
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        ~Lease();
        sqlite3_stmt* get() const { return stmt_; }

    private:
        friend class Connection;
        Lease(Connection* owner, sqlite3_stmt* stmt, bool owned) : owner_(owner), stmt_(stmt), owned_(owned) {}
        void release();
        Connection* owner_ = nullptr;
        sqlite3_stmt* stmt_ = nullptr;
        bool owned_ = false;
    };
    Lease prepare(const QString& oracleSql);
    // A statement already in the engine's own dialect, cached under the given key.
    Lease prepareNative(const QString& cacheKey, const std::string& sqliteSql);

    // The rows of a SELECT, fetched as the caller reads them, with totals over the whole result
    // computed in the same pass (Cursor.h). The statement stays in use until the cursor goes.
    std::unique_ptr<Cursor> openCursor(const QString& oracleSql, const StatementBinder& bind,
                                       const std::vector<TotalRequest>& totals = {});

    // Runs a statement (DML, DDL) or an anonymous block; returns the rows it changed. Out values
    // of a block go to assign.
    long long execute(const QString& oracleSql, const StatementBinder& bind, const ParameterAssigner& assign = {});

    // Steps a statement to its end, raising the database's message on error; returns changes().
    long long runToEnd(sqlite3_stmt* stmt);

    // Whether the text is an anonymous block (run by the block runner, not prepared).
    static bool isAnonymousBlock(const QString& oracleSql);

    bool inTransaction() const;
    void startTransaction();
    void commit();    // nothing when no transaction is open
    void rollback();  // nothing when no transaction is open

    // A savepoint makes a group of statements all-or-nothing inside or outside a transaction
    // (outside one it opens one that releaseSavepoint commits).
    void savepoint(const char* name);
    void releaseSavepoint(const char* name);    // nothing when the transaction already ended
    void rollbackToSavepoint(const char* name); // undoes and releases; nothing when it ended

    // Drops every cached statement not in use.
    void clearStatementCache();

    [[noreturn]] void raise(int rc) const;

private:
    static constexpr std::size_t kStatementCacheLimit = 256;

    Connection(sqlite3* db, bool owning);
    sqlite3_stmt* compile(const std::string& sqliteSql, const char** tail) const;
    std::optional<Lease> fromCache(const std::string& key, const std::string& sqliteSql);
    Lease addToCache(std::string key, sqlite3_stmt* stmt);
    Lease prepareCached(std::string key, const std::string& sqliteSql);
    Lease lease(sqlite3_stmt* stmt);
    void runPlain(const char* sql);

    sqlite3* db_ = nullptr;
    bool owning_ = false;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;  // by Oracle-dialect text (or a native text's key)
    std::unordered_set<sqlite3_stmt*> leased_;              // cached statements in use
};

// How the layer binds values (through the dialect adapter's conversion): null, invalid and empty
// text bind as NULL (the ERP's database treats '' as NULL); QDate/QDateTime/QTime as REAL day
// numbers; bool as 0/1; QByteArray as BLOB; other numbers as INTEGER or REAL.
void bindValue(sqlite3_stmt* stmt, int index, const Variant& value);

// Field type and size from a declared column type (DATE -> DateTime, NUMBER -> Float, VARCHAR2(n)
// -> String of size n, CLOB -> Memo, BLOB -> Blob). Unknown when nothing is declared.
FieldType fieldTypeFromDeclared(const char* declared, int* size);

} // namespace data
KW_NS_END

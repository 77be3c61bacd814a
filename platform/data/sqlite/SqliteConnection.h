#pragma once
// The embedded engine's connection (SQLite) to the ERP's database, in the ERP's Oracle dialect.
// Statements are translated once and kept prepared by their text.
#include "platform/data/Connection.h"
#include "platform/data/FieldType.h"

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
namespace data::sqlite {

// The engine's statement parameters, bound through the dataset layer's conversion (bindValue).
class StatementBinding : public ParameterBinding {
public:
    explicit StatementBinding(sqlite3_stmt* stmt) : stmt_(stmt) {}
    int count() const override;
    QString name(int index) const override;
    void bind(int index, const Variant& value) override;

private:
    sqlite3_stmt* stmt_;
};
// Runs a binder on a prepared statement.
void bindStatement(const StatementBinder& bind, sqlite3_stmt* stmt);

class SqliteConnection : public Connection {
public:
    // Opens (owning) a connection to a database file. Nothing is attached or installed: that is
    // the connector's business (the ERP stand-in sets up its sessions).
    static std::shared_ptr<SqliteConnection> openFile(const QString& path);
    // Takes over a connection opened and set up elsewhere (a connector's); closed with this object.
    static std::shared_ptr<SqliteConnection> adopt(sqlite3* db);
    // Wraps a connection opened elsewhere (the host's session); it is never closed here.
    static std::shared_ptr<SqliteConnection> wrap(sqlite3* db);

    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return db_; }
    void setBusyTimeout(int ms) override;
    void check(const QString& oracleSql) override { prepare(oracleSql); }
    bool isSessionOf(const void* engineConnection) const override { return engineConnection == db_; }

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
        friend class SqliteConnection;
        Lease(SqliteConnection* owner, sqlite3_stmt* stmt, bool owned) : owner_(owner), stmt_(stmt), owned_(owned) {}
        void release();
        SqliteConnection* owner_ = nullptr;
        sqlite3_stmt* stmt_ = nullptr;
        bool owned_ = false;
    };
    Lease prepare(const QString& oracleSql);
    // A statement already in the engine's own dialect, cached under the given key.
    Lease prepareNative(const QString& cacheKey, const std::string& sqliteSql);

    std::unique_ptr<Cursor> openCursor(const QString& oracleSql, const StatementBinder& bind,
                                       const std::vector<TotalRequest>& totals = {}) override;

    long long execute(const QString& oracleSql, const StatementBinder& bind, const ParameterAssigner& assign = {}) override;

    // Steps a statement to its end, raising the database's message on error; returns changes().
    long long runToEnd(sqlite3_stmt* stmt);

    bool inTransaction() const override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    void savepoint(const char* name) override;
    void releaseSavepoint(const char* name) override;
    void rollbackToSavepoint(const char* name) override;
    void clearStatementCache() override;

    [[noreturn]] void raise(int rc) const;

private:
    static constexpr std::size_t kStatementCacheLimit = 256;

    SqliteConnection(sqlite3* db, bool owning);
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

// The engine's handle of a connection of this driver (a test's or the stand-in's direct access).
sqlite3* nativeHandle(const Connection& connection);

} // namespace data::sqlite
KW_NS_END

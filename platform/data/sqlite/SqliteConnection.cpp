/*
 * Runs Oracle-dialect SQL on an SQLite connection: the text is translated, compiled, bound by the
 * caller's binder and stepped. Compiled statements are kept in a cache by their source text and
 * handed out as leases, and a set of leased statements prevents one from serving two users at
 * once. Cursors get theirs through prepare(), while execute() runs blocks, single statements and
 * scripts to their end. Transactions are tracked by asking SQLite itself, and the last part
 * converts parameter values and declared column types.
 */
#include "platform/data/sqlite/SqliteConnection.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/BlockRunner.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/SqliteCursor.h"
#include "platform/data/sqlite/SqliteValue.h"
#include "platform/data/sqlite/StatementLog.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

std::string toSqlite(const std::string& oracleSql) { return translateOracle(oracleSql); }


// Tells whether anything is left to compile after a statement: "; " counts as nothing, and so does
// a null pointer, but a comment does not.
bool onlyBlanks(const char* text)
{
    for (; text && *text; ++text)
        if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';') return false;
    return true;
}

} // namespace

// A connection of our own serves one thread (the user interface's), so it runs without the
// engine's per-call mutex.
std::shared_ptr<SqliteConnection> SqliteConnection::openFile(const QString& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The message is copied out of it
        // before the handle is closed, and a null handle leaves only the general text for the
        // code.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw DatabaseError(message, rc);
    }
    sqlite3_extended_result_codes(db, 1);
    auto connection = std::shared_ptr<SqliteConnection>(new SqliteConnection(db, true));
    connection->setBusyTimeout(kDefaultBusyTimeoutMs);
    return connection;
}

std::shared_ptr<SqliteConnection> SqliteConnection::adopt(sqlite3* db)
{
    if (!db) throw DatabaseError("No database connection");
    // From here on the connection owns the handle and closes it; with wrap() it stays the caller's
    // and must outlive this object.
    return std::shared_ptr<SqliteConnection>(new SqliteConnection(db, true));
}

std::shared_ptr<SqliteConnection> SqliteConnection::wrap(sqlite3* db)
{
    return std::shared_ptr<SqliteConnection>(new SqliteConnection(db, false));
}

SqliteConnection::SqliteConnection(sqlite3* db, bool owning) : db_(db), owning_(owning) {}

SqliteConnection::~SqliteConnection()
{
    // The statements go first, for a wrapped handle too, because its owner could not close it
    // cleanly with statements left open. No lease may outlive this object, since releasing one
    // reaches back into it.
    for (auto& [text, stmt] : cache_) sqlite3_finalize(stmt);
    if (owning_) sqlite3_close_v2(db_);
}

void SqliteConnection::setBusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

void SqliteConnection::clearStatementCache()
{
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Leased statements stay, as someone is still stepping through them. The cache can
        // therefore stay above its limit while many are in use.
        if (leased_.count(it->second)) {
            ++it;
        } else {
            sqlite3_finalize(it->second);
            it = cache_.erase(it);
        }
    }
}

void SqliteConnection::raise(int rc) const
{
    // The message is the connection's latest error, so no other SQLite call that could replace it
    // may come between the failure and this.
    throw DatabaseError(sqlite3_errmsg(db_), rc);
}

sqlite3_stmt* SqliteConnection::compile(const std::string& sqliteSql, const char** tail) const
{
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sqliteSql.c_str(), static_cast<int>(sqliteSql.size()), &stmt, tail);
    if (rc != SQLITE_OK) raise(rc);
    // Text of blanks or comments alone compiles without an error but yields no statement.
    if (!stmt) throw DatabaseError("Empty SQL statement");
    return stmt;
}

// --- Lease ------------------------------------------------------------------------------------

SqliteConnection::Lease::Lease(Lease&& other) noexcept : owner_(other.owner_), stmt_(other.stmt_), owned_(other.owned_)
{
    // The source gives up the statement, so that only one of the two leases releases it.
    other.stmt_ = nullptr;
}

SqliteConnection::Lease& SqliteConnection::Lease::operator=(Lease&& other) noexcept
{
    if (this != &other) {
        // The statement held so far is given back before it is overwritten; otherwise it would
        // stay marked as leased, or leak if owned.
        release();
        owner_ = other.owner_;
        stmt_ = other.stmt_;
        owned_ = other.owned_;
        other.stmt_ = nullptr;
    }
    return *this;
}

SqliteConnection::Lease::~Lease() { release(); }

void SqliteConnection::Lease::release()
{
    if (!stmt_) return;
    if (owned_) {
        sqlite3_finalize(stmt_);
    } else {
        // The statement stays compiled in the cache. Reset ends its read of the database, and
        // clearing the bindings keeps old values out of the next run.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        owner_->leased_.erase(stmt_);
    }
    stmt_ = nullptr;
}

SqliteConnection::Lease SqliteConnection::lease(sqlite3_stmt* stmt)
{
    leased_.insert(stmt);
    return Lease(this, stmt, false);
}

// A cached statement in use (an open query's, or one running further down the call stack) is
// not handed out twice: the caller gets a statement of its own.
std::optional<SqliteConnection::Lease> SqliteConnection::fromCache(const std::string& key, const std::string& sqliteSql)
{
    const auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    if (leased_.count(it->second)) {
        const char* tail = nullptr;
        // This second copy stays out of the cache and is finalized by its lease.
        return Lease(this, compile(sqliteSql, &tail), true);
    }
    return lease(it->second);
}

SqliteConnection::Lease SqliteConnection::addToCache(std::string key, sqlite3_stmt* stmt)
{
    // Screens build texts at run time: keep the cache bounded.
    if (cache_.size() >= kStatementCacheLimit) clearStatementCache();
    // Inserted only after the clearing above, which would finalize a statement that is not leased
    // yet. The key must not be in the cache: emplace would keep the old statement, and nobody
    // would finalize the new one.
    cache_.emplace(std::move(key), stmt);
    return lease(stmt);
}

SqliteConnection::Lease SqliteConnection::prepareCached(std::string key, const std::string& sqliteSql)
{
    if (auto cached = fromCache(key, sqliteSql)) return std::move(*cached);
    const char* tail = nullptr;
    sqlite3_stmt* stmt = compile(sqliteSql, &tail);
    // "SELECT 1;" passes, while "SELECT 1; SELECT 2" is refused, since a cursor can step through
    // one statement only.
    if (!onlyBlanks(tail)) {
        sqlite3_finalize(stmt);
        throw DatabaseError("Only one statement can be opened: " + key);
    }
    return addToCache(std::move(key), stmt);
}

SqliteConnection::Lease SqliteConnection::prepare(const QString& oracleSql)
{
    std::string key = oracleSql.toStdString();
    const auto cached = cache_.find(key);
    // A free cached statement saves the translation as well as the compiling. One in use goes on
    // to prepareCached, which compiles a second copy from the translated text.
    if (cached != cache_.end() && !leased_.count(cached->second)) return lease(cached->second);
    const std::string translated = toSqlite(key);
    return prepareCached(std::move(key), translated);
}

SqliteConnection::Lease SqliteConnection::prepareNative(const QString& cacheKey, const std::string& sqliteSql)
{
    // On a hit the SQL text is not compared, so a key must stand for one text only. The cache is
    // shared with prepare() and execute(), whose keys are the dialect texts.
    return prepareCached(cacheKey.toStdString(), sqliteSql);
}

std::unique_ptr<Cursor> SqliteConnection::openCursor(const QString& oracleSql, const StatementBinder& bind, const std::vector<TotalRequest>& totals)
{
    return std::make_unique<SqliteCursor>(*this, oracleSql, bind, totals);
}

// --- Execution --------------------------------------------------------------------------------

long long SqliteConnection::runToEnd(sqlite3_stmt* stmt)
{
    // changes() keeps the count of the last DML statement: a statement that wrote nothing
    // (a SELECT, DDL, or DML that found no row) leaves the total as it was and changed 0 rows.
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) {
        const int code = rc;
        // The reset frees the failed statement's hold on the database and leaves its error as the
        // connection's latest, which raise() then reads.
        sqlite3_reset(stmt);
        raise(code);
    }
    // After an UPDATE of 3 rows, a SELECT leaves the total unchanged and gives 0, although changes
    // still says 3. The total also counts rows changed by triggers, so it serves only for the
    // comparison.
    return sqlite3_total_changes64(db_) == before ? 0 : sqlite3_changes64(db_);
}

long long SqliteConnection::execute(const QString& oracleSql, const StatementBinder& bind, const ParameterAssigner& assign)
{
    std::string text = oracleSql.toStdString();
    // Blocks go to their own runner before the cache is looked at. Only they use `assign`, to hand
    // out values back to the caller.
    if (data::sqlite::isAnonymousBlock(text))
        return runAnonymousBlock(db_, text, BlockParameters{[&bind](sqlite3_stmt* stmt) { bindStatement(bind, stmt); }, assign});
    const auto run = [&](sqlite3_stmt* stmt) {
        bindStatement(bind, stmt);
        logStatement(stmt, StatementSource::Layer);
        return runToEnd(stmt);
    };
    const auto cached = cache_.find(text);
    // The temporary lease lives until the whole return expression is done, so the statement stays
    // marked as in use while it runs.
    if (cached != cache_.end() && !leased_.count(cached->second)) return run(lease(cached->second).get());

    const std::string translated = toSqlite(text);
    if (cached != cache_.end()) {
        // The cached statement is in use further down the call stack: run one of our own.
        const char* tail = nullptr;
        const Lease own(this, compile(translated, &tail), true);
        return run(own.get());
    }
    const char* rest = nullptr;
    sqlite3_stmt* stmt = compile(translated, &rest);
    if (onlyBlanks(rest)) {
        // One statement: the usual case, kept prepared for the next run.
        Lease kept = addToCache(std::move(text), stmt);
        return run(kept.get());
    }
    // A script of several statements runs statement by statement.
    long long changes = 0;
    // Each statement is compiled only after the ones before it have run, so it can use a table
    // they create. If a later one fails, what the earlier ones did is not undone here.
    while (stmt) {
        const Lease own(this, stmt, true);
        // The same binder serves each statement, and the result is the count of the last one run,
        // not a sum.
        changes = run(stmt);
        stmt = nullptr;
        if (onlyBlanks(rest)) break;
        // `rest` points into `translated`, so the bytes left are its end minus `rest`. A trailing
        // comment compiles to no statement, which ends the loop.
        const int len = static_cast<int>(translated.c_str() + translated.size() - rest);
        const int next = sqlite3_prepare_v2(db_, rest, len, &stmt, &rest);
        if (next != SQLITE_OK) raise(next);
    }
    return changes;
}

// --- Transactions -----------------------------------------------------------------------------

void SqliteConnection::savepoint(const char* name) { runPlain(("SAVEPOINT " + std::string(name)).c_str()); }

void SqliteConnection::releaseSavepoint(const char* name)
{
    // A commit or rollback in the meantime has already removed the savepoints, and naming one then
    // would be an error. If the savepoint itself opened the transaction, releasing it commits.
    if (inTransaction()) runPlain(("RELEASE " + std::string(name)).c_str());
}

void SqliteConnection::rollbackToSavepoint(const char* name)
{
    if (!inTransaction()) return;
    runPlain(("ROLLBACK TO " + std::string(name)).c_str());
    // ROLLBACK TO undoes the changes but leaves the savepoint in place, so it is removed
    // separately.
    runPlain(("RELEASE " + std::string(name)).c_str());
}

// Autocommit is off after BEGIN and also after a SAVEPOINT outside a transaction. Asking SQLite
// covers the cases where it rolls back by itself after an error.
bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void SqliteConnection::runPlain(const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The text is copied before it is freed, because the exception outlives it.
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw DatabaseError(message, rc);
    }
}

void SqliteConnection::startTransaction()
{
    if (inTransaction()) throw DatabaseError("A transaction is already active");
    runPlain("BEGIN");
}

void SqliteConnection::commit()
{
    // Without an open transaction a plain COMMIT would fail, so the call does nothing.
    if (inTransaction()) runPlain("COMMIT");
}

void SqliteConnection::rollback()
{
    if (inTransaction()) runPlain("ROLLBACK");
}

// --- Values -----------------------------------------------------------------------------------

int StatementBinding::count() const { return sqlite3_bind_parameter_count(stmt_); }

QString StatementBinding::name(int index) const
{
    const char* raw = sqlite3_bind_parameter_name(stmt_, index);
    // SQLite includes the prefix in the name, so ":ID" becomes "ID". A parameter without a name
    // gives an empty string.
    return raw ? QString::fromUtf8(raw + 1) : QString();
}

void StatementBinding::bind(int index, const Variant& value) { bindValue(stmt_, index, value); }

void bindStatement(const StatementBinder& bind, sqlite3_stmt* stmt)
{
    // Without a binder the parameters stay unbound, which SQLite reads as NULL.
    if (!bind) return;
    StatementBinding binding(stmt);
    bind(binding);
}

sqlite3* nativeHandle(const Connection& connection)
{
    const auto* own = dynamic_cast<const SqliteConnection*>(&connection);
    if (!own) throw DatabaseError("Not a connection of the embedded engine");
    return own->handle();
}

// Example: 06:00 is 21600000 ms after midnight, and divided by the 86400000 ms of a day it is
// stored as 0.25. An invalid time takes the general way through bindVariant.
void bindValue(sqlite3_stmt* stmt, int index, const Variant& value)
{
    // The dialect adapter's conversion serves every statement; a time of day is a day fraction.
    if (value.typeId() == QMetaType::QTime && value.toTime().isValid())
        sqlite3_bind_double(stmt, index, value.toTime().msecsSinceStartOfDay() / 86400000.0);
    else
        bindVariant(stmt, index, value);
}

FieldType fieldTypeFromDeclared(const char* declared, int* size)
{
    if (size) *size = 0;
    if (!declared || !*declared) return FieldType::Unknown;
    const QString decl = QString::fromLatin1(declared).trimmed().toUpper();
    auto has = [&](const char* word) { return decl.contains(QLatin1String(word)); };
    // LONG must match as a whole, so that LONG RAW falls through to the next line and becomes a
    // Blob.
    if (has("CLOB") || decl == QLatin1String("LONG")) return FieldType::Memo;
    if (has("BLOB") || has("RAW") || has("BFILE")) return FieldType::Blob;
    if (has("DATE") || has("TIMESTAMP")) return FieldType::DateTime;
    if (has("CHAR") || has("TEXT")) {
        const int open = decl.indexOf(QLatin1Char('('));
        if (size && open >= 0) {
            // For VARCHAR2(30 CHAR) the text between the parentheses is "30 CHAR", and its part
            // before the blank gives 30. Without parentheses the size stays 0.
            const int close = decl.indexOf(QLatin1Char(')'), open);
            *size = decl.mid(open + 1, close - open - 1).section(QLatin1Char(' '), 0, 0).toInt();
        }
        return FieldType::String;
    }
    if (has("BOOL")) return FieldType::Boolean;
    // The ERP's database layer runs with integers off: every number is a Float field.
    return FieldType::Float;
}

} // namespace data::sqlite
KW_NS_END

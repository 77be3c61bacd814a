/*
 * Records C++ routines by qualified name and installs them on an SQLite connection, where scalar
 * functions and procedures become SQL functions and table functions become virtual tables. A call
 * from SQLite has its arguments turned into Variants, runs the stored body with a ServerContext,
 * and goes back as a value, a tagged blob or rows. The SQL that a body runs goes through one
 * statement cache shared by the routines of that connection. The cache has to be emptied before
 * the connection finishes closing, which the close trace set by statementCacheOf does.
 */
#include "platform/data/sqlite/ServerCatalog.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/ProcedureOutput.h"
#include "platform/data/sqlite/SqliteValue.h"
#include "platform/data/sqlite/StatementLog.h"

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <unordered_map>

KW_NS_BEGIN
namespace data::sqlite {

// ---- ServerContext ----------------------------------------------------------------------------

// The statements of the routines on one connection, by text. A statement in use by a call further
// up (a routine whose query calls a routine that runs the same text) is not shared: that call gets
// a statement of its own for the time it runs.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A reset statement for the text: the kept one when free, else a new one (kept when first).
    // `owned` tells the caller to finalize it after use.
    sqlite3_stmt* acquire(const std::string& sql, bool& owned)
    {
        owned = false;
        // Busy means stepped but neither run to its end nor reset, so a kept statement is free
        // again as soon as its run is over.
        if (const auto it = statements_.find(sql); it != statements_.end() && !sqlite3_stmt_busy(it->second)) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw DatabaseError(sqlite3_errmsg(db_), sqlite3_extended_errcode(db_));
        }
        // The insert fails only when the text is already kept and busy. Example: a routine is
        // stepping through a query and a nested call runs the same text; the key is taken, so the
        // nested call's statement is marked owned and finalized after use, while the outer one
        // keeps its place.
        if (statements_.emplace(sql, stmt).second) return stmt;
        owned = true;
        return stmt;
    }

    void clear()
    {
        // The pointers dangle once finalized, so the map is emptied in the same call. A second
        // clear(), such as the destructor's after the close trace, then finds nothing to free.
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        statements_.clear();
    }

private:
    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

namespace {

// One statement for the length of a ServerContext call: taken from the connection's cache (and
// reset for the next call) or prepared for this call alone.
class Statement {
public:
    Statement(sqlite3* db, StatementCache* cache, const std::string& sql, std::span<const Variant> args) : db_(db)
    {
        if (cache) {
            stmt_ = cache->acquire(sql, owned_);
        } else {
            owned_ = true;
            if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
                sqlite3_finalize(stmt_);
                throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
            }
        }
        // SQLite numbers parameters from 1, so args[0] goes to parameter 1.
        for (size_t i = 0; i < args.size(); ++i) bindVariant(stmt_, static_cast<int>(i) + 1, args[i]);
        logStatement(stmt_, StatementSource::Routine);
    }
    ~Statement()
    {
        // A cached statement is reset so that the next acquire() finds it free. Its bindings are
        // cleared so that a later call with fewer arguments reads NULL there and not this call's
        // values.
        if (owned_) {
            sqlite3_finalize(stmt_);
        } else {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }

    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Thrown inside an installed routine, this becomes the error of the calling SQL statement,
        // through guarded() or tfFilter.
        throw DatabaseError(sqlite3_errmsg(db_), sqlite3_extended_errcode(db_));
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool owned_ = false;
};

} // namespace

Variant ServerContext::queryValue(const std::string& sql, std::span<const Variant> args) const
{
    Statement s(db_, statements_, sql, args);
    // The column is read while the statement still stands on its row; the destructor resets it
    // afterwards. Further rows are not fetched.
    return s.step() ? variantFromColumn(s.get(), 0) : Variant();
}

std::vector<std::vector<Variant>> ServerContext::queryRows(const std::string& sql, std::span<const Variant> args) const
{
    Statement s(db_, statements_, sql, args);
    std::vector<std::vector<Variant>> rows;
    const int columns = sqlite3_column_count(s.get());
    while (s.step()) {
        std::vector<Variant>& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) row.push_back(variantFromColumn(s.get(), c));
    }
    return rows;
}

long long ServerContext::exec(const std::string& sql, std::span<const Variant> args) const
{
    Statement s(db_, statements_, sql, args);
    // Rows the statement may return are passed over, because its work is complete only when step()
    // reports the end.
    while (s.step()) {}
    return sqlite3_changes64(db_);
}

// ---- Catalog ------------------------------------------------------------------------------------

void ServerCatalog::addFunction(const std::string& qualifiedName, int argumentCount, ScalarFunction body, bool deterministic)
{
    // Nothing reaches SQLite yet. install() copies the definition, so a routine added afterwards
    // is missing from a connection until install() runs on it again.
    functions_.push_back({qualifiedName, argumentCount, std::move(body), deterministic});
}

void ServerCatalog::addProcedure(const std::string& qualifiedName, int argumentCount, Procedure body)
{
    procedures_.push_back({qualifiedName, argumentCount, std::move(body)});
}

void ServerCatalog::addTableFunction(TableFunctionDef def)
{
    tableFunctions_.push_back(std::move(def));
}

namespace {

std::vector<Variant> arguments(int argc, sqlite3_value** argv)
{
    std::vector<Variant> args;
    args.reserve(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) args.push_back(variantFromValue(argv[i]));
    return args;
}

// Runs a routine body; an exception becomes the statement's error with its message.
template <typename F>
void guarded(sqlite3_context* ctx, F&& body)
{
    // SQLite calls the routines from C code, which a C++ exception must not unwind through.
    try {
        body();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

template <typename T>
void destroy(void* p) { delete static_cast<T*>(p); }

// The statement cache of each connection with routines installed. The connection's close trace
// finalizes the statements (before SQLite checks for unfinalized ones) and forgets the connection;
// the routines installed on it hold the cache itself until SQLite destroys them.
std::mutex cachesMutex;
std::unordered_map<sqlite3*, std::shared_ptr<StatementCache>>& caches()
{
    static std::unordered_map<sqlite3*, std::shared_ptr<StatementCache>> all;
    return all;
}

int onConnectionTrace(unsigned event, void* cache, void* db, void*)
{
    if (event != SQLITE_TRACE_CLOSE) return 0;
    // Finalizing comes first and outside the lock, which guards the map of caches and not the
    // statements inside a cache.
    static_cast<StatementCache*>(cache)->clear();
    std::shared_ptr<StatementCache> forgotten;  // released after the lock
    const std::lock_guard lock(cachesMutex);
    // The entry is dropped only if it still holds the very cache this trace was set with.
    if (const auto it = caches().find(static_cast<sqlite3*>(db)); it != caches().end() && it->second.get() == cache) {
        forgotten = std::move(it->second);
        caches().erase(it);
    }
    return 0;
}

std::shared_ptr<StatementCache> statementCacheOf(sqlite3* db)
{
    const std::lock_guard lock(cachesMutex);
    // A second install on the same connection finds the existing cache, so old and new routines
    // share their statements.
    auto& cache = caches()[db];
    if (!cache) cache = std::make_shared<StatementCache>(db);
    // SQLite holds one trace per connection, and setting it again with the same cache changes
    // nothing.
    sqlite3_trace_v2(db, SQLITE_TRACE_CLOSE, onConnectionTrace, cache.get());
    return cache;
}

// A routine as installed on one connection: its definition and that connection's statements.
template <typename Def>
struct Installed {
    Def def;
    std::shared_ptr<StatementCache> statements;
};

void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* routine = static_cast<Installed<ServerCatalog::FunctionDef>*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        // The context lives for one call, so nothing set on it carries over to the next; only the
        // statements do.
        ServerContext server(sqlite3_context_db_handle(ctx), routine->statements.get());
        resultVariant(ctx, routine->def.body(server, arguments(argc, argv)));
    });
}

void callProcedure(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* routine = static_cast<Installed<ServerCatalog::ProcedureDef>*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        ServerContext server(sqlite3_context_db_handle(ctx), routine->statements.get());
        // A procedure cannot write to SQL arguments. It changes this vector, and the whole vector
        // travels back in the blob.
        std::vector<Variant> args = arguments(argc, argv);
        routine->def.body(server, args);
        const QByteArray out = encodeProcedureOutput({std::move(args), server.commitRequested()});
        // SQLITE_TRANSIENT makes SQLite take its own copy at once, since `out` is gone when the
        // lambda returns.
        sqlite3_result_blob(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    });
}

void createFunction(sqlite3* db, const std::string& name, int argc, int flags, void* def, void (*fn)(sqlite3_context*, int, sqlite3_value**),
                    void (*del)(void*))
{
    const std::string mangled = mangledRoutineName(name);
    // SQLite calls `del` on the definition even when the registration fails, so the throw below
    // must not free it as well.
    const int rc = sqlite3_create_function_v2(db, mangled.c_str(), argc, SQLITE_UTF8 | flags, def, fn, nullptr, nullptr, del);
    if (rc != SQLITE_OK) throw DatabaseError("Cannot install " + name + ": " + sqlite3_errmsg(db), rc);
}

// ---- Table functions as eponymous virtual tables -------------------------------------------------

struct TableVtab : sqlite3_vtab {
    // Definition and statements are borrowed from the Installed record that SQLite holds for the
    // module; tfDisconnect must not free them.
    const TableFunctionDef* def;
    StatementCache* statements;
    sqlite3* db;
};

struct TableCursor : sqlite3_vtab_cursor {
    // The full result of the last tfFilter call; `row` is the position in it.
    std::vector<std::vector<Variant>> rows;
    size_t row = 0;
};

int tfConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** err)
{
    const auto* routine = static_cast<const Installed<TableFunctionDef>*>(aux);
    const TableFunctionDef* def = &routine->def;
    // Result columns come first, then one hidden column per argument; tfBestIndex relies on this
    // order. With columns A and B and one argument the text becomes CREATE TABLE x("A", "B",
    // KW_ARG_1 HIDDEN), after the last comma and blank are cut off.
    std::string ddl = "CREATE TABLE x(";
    for (const auto& c : def->columns) ddl += "\"" + c + "\", ";
    for (int i = 0; i < def->argumentCount; ++i) ddl += "KW_ARG_" + std::to_string(i + 1) + " HIDDEN, ";
    ddl.resize(ddl.size() - 2);
    ddl += ")";
    const int rc = sqlite3_declare_vtab(db, ddl.c_str());
    // SQLite frees the error text itself, so it must come from sqlite3_mprintf.
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto* vtab = new TableVtab{};
    vtab->def = def;
    vtab->statements = routine->statements.get();
    vtab->db = db;
    *out = vtab;
    return SQLITE_OK;
}

int tfDisconnect(sqlite3_vtab* vtab)
{
    delete static_cast<TableVtab*>(vtab);
    return SQLITE_OK;
}

// Every argument must be given as "hidden column = value"; they reach xFilter in argument order.
int tfBestIndex(sqlite3_vtab* base, sqlite3_index_info* info)
{
    const auto* vtab = static_cast<TableVtab*>(base);
    const int firstArg = static_cast<int>(vtab->def->columns.size());
    int seen = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // With 3 result columns, a condition on column 4 gives arg 1, the second argument. Result
        // columns and the rowid, which is column -1, come out negative and are left for SQLite to
        // check.
        const int arg = c.iColumn - firstArg;
        if (arg < 0 || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        // The value is not available in this join order. The refusal makes SQLite try a plan in
        // which the table supplying the argument comes first.
        if (!c.usable) return SQLITE_CONSTRAINT;
        // argvIndex counts from 1, so arg 1 gets 2 and arrives in tfFilter as argv[1].
        info->aConstraintUsage[i].argvIndex = arg + 1;
        // SQLite must not check the condition again: tfColumn gives null for a hidden column when
        // the row holds only the result columns, and the comparison would then drop every row.
        info->aConstraintUsage[i].omit = 1;
        seen |= 1 << arg;
    }
    // One bit per argument: for 3 arguments the mask is (1 << 3) - 1 = 7. Arguments 1 and 3 alone
    // give 5, and the call is refused.
    if (seen != (1 << vtab->def->argumentCount) - 1) {
        // An earlier message may still be there, and SQLite expects the module to free it before
        // setting another.
        sqlite3_free(base->zErrMsg);
        base->zErrMsg = sqlite3_mprintf("%s needs %d arguments", vtab->def->name.c_str(), vtab->def->argumentCount);
        return SQLITE_CONSTRAINT;
    }
    info->estimatedCost = 1000;
    return SQLITE_OK;
}

int tfOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = new TableCursor{};
    return SQLITE_OK;
}

int tfClose(sqlite3_vtab_cursor* cur)
{
    delete static_cast<TableCursor*>(cur);
    return SQLITE_OK;
}

int tfFilter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv)
{
    auto* cur = static_cast<TableCursor*>(base);
    auto* vtab = static_cast<TableVtab*>(base->pVtab);
    try {
        ServerContext server(vtab->db, vtab->statements);
        // The body runs to its end here and all its rows stay in memory; the other cursor methods
        // only walk over them.
        cur->rows = vtab->def->body(server, arguments(argc, argv));
        // SQLite may filter the same cursor again, for example once per outer row of a join, so
        // the position goes back to the start.
        cur->row = 0;
        return SQLITE_OK;
    } catch (const std::exception& e) {
        sqlite3_free(vtab->zErrMsg);
        vtab->zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}

int tfNext(sqlite3_vtab_cursor* cur)
{
    ++static_cast<TableCursor*>(cur)->row;
    return SQLITE_OK;
}

int tfEof(sqlite3_vtab_cursor* base)
{
    auto* cur = static_cast<TableCursor*>(base);
    // An empty result is at its end right after tfFilter, as 0 >= 0.
    return cur->row >= cur->rows.size();
}

int tfColumn(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int column)
{
    auto* cur = static_cast<TableCursor*>(base);
    const auto& row = cur->rows[cur->row];
    // Rows may be shorter than the declared columns. If a row has 2 values, column 2 and those
    // after it read as null, hidden argument columns included.
    resultVariant(ctx, static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : Variant());
    return SQLITE_OK;
}

// The row's position counted from 1, so it identifies a row only within the current tfFilter
// result.
int tfRowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid)
{
    *rowid = static_cast<sqlite3_int64>(static_cast<TableCursor*>(base)->row) + 1;
    return SQLITE_OK;
}

sqlite3_module makeTableModule()
{
    // Methods not set stay null. Without xCreate the table exists under the module's own name and
    // needs no CREATE VIRTUAL TABLE; without xUpdate it is read-only.
    sqlite3_module m{};
    m.xConnect = tfConnect;
    m.xBestIndex = tfBestIndex;
    m.xDisconnect = tfDisconnect;
    m.xOpen = tfOpen;
    m.xClose = tfClose;
    m.xFilter = tfFilter;
    m.xNext = tfNext;
    m.xEof = tfEof;
    m.xColumn = tfColumn;
    m.xRowid = tfRowid;
    return m;
}

// SQLite keeps the pointer to this structure, so it has to outlive the connections it is installed
// on.
const sqlite3_module kTableModule = makeTableModule();

} // namespace

void ServerCatalog::install(sqlite3* db) const
{
    // An empty catalog returns before statementCacheOf, which leaves the connection's trace alone.
    if (functions_.empty() && procedures_.empty() && tableFunctions_.empty()) return;
    const std::shared_ptr<StatementCache> statements = statementCacheOf(db);
    for (const auto& f : functions_)
        createFunction(db, f.name, f.argumentCount, f.deterministic ? SQLITE_DETERMINISTIC : 0,
                       new Installed<FunctionDef>{f, statements}, callFunction, destroy<Installed<FunctionDef>>);
    for (const auto& p : procedures_)
        createFunction(db, p.name, p.argumentCount, 0, new Installed<ProcedureDef>{p, statements}, callProcedure,
                       destroy<Installed<ProcedureDef>>);
    for (const auto& t : tableFunctions_) {
        // The limit keeps the bit mask of tfBestIndex within an int: 1 << 30 still fits in 32 bits
        // with its sign, 1 << 31 does not.
        if (t.argumentCount > 30) throw DatabaseError("Too many arguments for table function " + t.name);
        const std::string mangled = mangledRoutineName(t.name);
        // As with functions, SQLite destroys the Installed record itself if the registration
        // fails.
        const int rc = sqlite3_create_module_v2(db, mangled.c_str(), &kTableModule, new Installed<TableFunctionDef>{t, statements},
                                                destroy<Installed<TableFunctionDef>>);
        if (rc != SQLITE_OK) throw DatabaseError("Cannot install " + t.name + ": " + sqlite3_errmsg(db), rc);
    }
}

} // namespace data::sqlite
KW_NS_END

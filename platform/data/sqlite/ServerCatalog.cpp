#include "platform/data/sqlite/ServerCatalog.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/ProcedureOutput.h"
#include "platform/data/sqlite/SqliteValue.h"

#include <sqlite3.h>

#include <memory>

KW_NS_BEGIN
namespace data::sqlite {

// ---- ServerContext ----------------------------------------------------------------------------

namespace {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void prepare(sqlite3* db, const std::string& sql, std::span<const Variant> args, Statement& s)
{
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    for (size_t i = 0; i < args.size(); ++i) bindVariant(s.stmt, static_cast<int>(i) + 1, args[i]);
}

bool step(sqlite3* db, Statement& s)
{
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

} // namespace

Variant ServerContext::queryValue(const std::string& sql, std::span<const Variant> args) const
{
    Statement s;
    prepare(db_, sql, args, s);
    return step(db_, s) ? variantFromColumn(s.stmt, 0) : Variant();
}

std::vector<std::vector<Variant>> ServerContext::queryRows(const std::string& sql, std::span<const Variant> args) const
{
    Statement s;
    prepare(db_, sql, args, s);
    std::vector<std::vector<Variant>> rows;
    const int columns = sqlite3_column_count(s.stmt);
    while (step(db_, s)) {
        std::vector<Variant>& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) row.push_back(variantFromColumn(s.stmt, c));
    }
    return rows;
}

long long ServerContext::exec(const std::string& sql, std::span<const Variant> args) const
{
    Statement s;
    prepare(db_, sql, args, s);
    while (step(db_, s)) {}
    return sqlite3_changes64(db_);
}

// ---- Catalog ------------------------------------------------------------------------------------

void ServerCatalog::addFunction(const std::string& qualifiedName, int argumentCount, ScalarFunction body, bool deterministic)
{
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
    try {
        body();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

template <typename T>
void destroy(void* p) { delete static_cast<T*>(p); }

void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* def = static_cast<ServerCatalog::FunctionDef*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        ServerContext server(sqlite3_context_db_handle(ctx));
        resultVariant(ctx, def->body(server, arguments(argc, argv)));
    });
}

void callProcedure(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* def = static_cast<ServerCatalog::ProcedureDef*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        ServerContext server(sqlite3_context_db_handle(ctx));
        std::vector<Variant> args = arguments(argc, argv);
        def->body(server, args);
        const QByteArray out = encodeProcedureOutput({std::move(args), server.commitRequested()});
        sqlite3_result_blob(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    });
}

void createFunction(sqlite3* db, const std::string& name, int argc, int flags, void* def, void (*fn)(sqlite3_context*, int, sqlite3_value**),
                    void (*del)(void*))
{
    const std::string mangled = mangledRoutineName(name);
    const int rc = sqlite3_create_function_v2(db, mangled.c_str(), argc, SQLITE_UTF8 | flags, def, fn, nullptr, nullptr, del);
    if (rc != SQLITE_OK) throw DatabaseError("Cannot install " + name + ": " + sqlite3_errmsg(db), rc);
}

// ---- Table functions as eponymous virtual tables -------------------------------------------------

struct TableVtab : sqlite3_vtab {
    const TableFunctionDef* def;
    sqlite3* db;
};

struct TableCursor : sqlite3_vtab_cursor {
    std::vector<std::vector<Variant>> rows;
    size_t row = 0;
};

int tfConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** err)
{
    const auto* def = static_cast<const TableFunctionDef*>(aux);
    std::string ddl = "CREATE TABLE x(";
    for (const auto& c : def->columns) ddl += "\"" + c + "\", ";
    for (int i = 0; i < def->argumentCount; ++i) ddl += "KW_ARG_" + std::to_string(i + 1) + " HIDDEN, ";
    ddl.resize(ddl.size() - 2);
    ddl += ")";
    const int rc = sqlite3_declare_vtab(db, ddl.c_str());
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto* vtab = new TableVtab{};
    vtab->def = def;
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
        const int arg = c.iColumn - firstArg;
        if (arg < 0 || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        if (!c.usable) return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = arg + 1;
        info->aConstraintUsage[i].omit = 1;
        seen |= 1 << arg;
    }
    if (seen != (1 << vtab->def->argumentCount) - 1) {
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
        ServerContext server(vtab->db);
        cur->rows = vtab->def->body(server, arguments(argc, argv));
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
    return cur->row >= cur->rows.size();
}

int tfColumn(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int column)
{
    auto* cur = static_cast<TableCursor*>(base);
    const auto& row = cur->rows[cur->row];
    resultVariant(ctx, static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : Variant());
    return SQLITE_OK;
}

int tfRowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid)
{
    *rowid = static_cast<sqlite3_int64>(static_cast<TableCursor*>(base)->row) + 1;
    return SQLITE_OK;
}

sqlite3_module makeTableModule()
{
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

const sqlite3_module kTableModule = makeTableModule();

} // namespace

void ServerCatalog::install(sqlite3* db) const
{
    for (const auto& f : functions_)
        createFunction(db, f.name, f.argumentCount, f.deterministic ? SQLITE_DETERMINISTIC : 0, new FunctionDef(f), callFunction,
                       destroy<FunctionDef>);
    for (const auto& p : procedures_)
        createFunction(db, p.name, p.argumentCount, 0, new ProcedureDef(p), callProcedure, destroy<ProcedureDef>);
    for (const auto& t : tableFunctions_) {
        if (t.argumentCount > 30) throw DatabaseError("Too many arguments for table function " + t.name);
        const std::string mangled = mangledRoutineName(t.name);
        const int rc = sqlite3_create_module_v2(db, mangled.c_str(), &kTableModule, new TableFunctionDef(t), destroy<TableFunctionDef>);
        if (rc != SQLITE_OK) throw DatabaseError("Cannot install " + t.name + ": " + sqlite3_errmsg(db), rc);
    }
}

} // namespace data::sqlite
KW_NS_END

#pragma once
// The server-side objects of an SQLite database that stands in for the ERP's server: package
// functions, procedures and table functions written in C++. Whoever opens a connection to such a
// database installs the catalog on it (erp/ fills one); a module that only binds to a connection
// opened elsewhere installs nothing, just as a client of a real server would not.
//
// Names are the dialect's qualified names ("KORVO.PKG_KORVO.GET_EMPRESA", "KORVO.SO_NUMERO",
// "SYSDATE"), compared without regard to case. The Oracle-dialect translator turns a call of such a
// name into a call of the installed SQLite function (see OracleTranslator.h for the mangling).
#include "platform/data/Variant.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

KW_NS_BEGIN
namespace data::sqlite {

class StatementCache;

// What a server routine may do on the connection it runs on. SQL here is plain SQLite SQL
// (server-internal code), not the Oracle dialect. A context made by an installed routine prepares
// each statement text once per connection (see ServerCatalog::install); one made by hand on a bare
// connection prepares it at each call.
class ServerContext {
public:
    explicit ServerContext(sqlite3* db, StatementCache* statements = nullptr) : db_(db), statements_(statements) {}
    sqlite3* db() const { return db_; }
    // First column of the first row, or a null variant when there is no row.
    Variant queryValue(const std::string& sql, std::span<const Variant> args = {}) const;
    // All rows of a statement.
    std::vector<std::vector<Variant>> queryRows(const std::string& sql, std::span<const Variant> args = {}) const;
    // Runs a statement; returns the number of rows changed.
    long long exec(const std::string& sql, std::span<const Variant> args = {}) const;

    // For a procedure whose original ends in COMMIT: SQLite cannot commit while the calling statement
    // runs, so the block runner commits the session right after the call returns.
    void commitAfterCall() { commitRequested_ = true; }
    bool commitRequested() const { return commitRequested_; }

private:
    sqlite3* db_;
    StatementCache* statements_;
    bool commitRequested_ = false;
};

using ScalarFunction = std::function<Variant(ServerContext&, std::span<const Variant> args)>;
// A procedure receives its arguments in order and may replace any of them (out and in-out
// parameters); the caller reads the replaced values back into the bound parameters.
using Procedure = std::function<void(ServerContext&, std::vector<Variant>& args)>;
using TableFunction = std::function<std::vector<std::vector<Variant>>(ServerContext&, std::span<const Variant> args)>;

struct TableFunctionDef {
    std::string name;                  // qualified name, e.g. "KORVO_VEN.PKG_PEDIDO.ITENS"
    std::vector<std::string> columns;  // result columns, in order
    int argumentCount = 0;
    TableFunction body;
};

class ServerCatalog {
public:
    // argumentCount -1: any number of arguments.
    void addFunction(const std::string& qualifiedName, int argumentCount, ScalarFunction body, bool deterministic = false);
    void addProcedure(const std::string& qualifiedName, int argumentCount, Procedure body);
    void addTableFunction(TableFunctionDef def);

    // Installs every routine on the connection (SQLite functions and eponymous virtual tables).
    // The routines' statements are prepared once and kept on the connection; they are finalized when
    // the connection closes, through the connection's close trace (sqlite3_trace_v2 with
    // SQLITE_TRACE_CLOSE), which the installer therefore takes: nobody else may set a trace on it.
    void install(sqlite3* db) const;

    struct FunctionDef { std::string name; int argumentCount; ScalarFunction body; bool deterministic; };
    struct ProcedureDef { std::string name; int argumentCount; Procedure body; };
    const std::vector<FunctionDef>& functions() const { return functions_; }
    const std::vector<ProcedureDef>& procedures() const { return procedures_; }
    const std::vector<TableFunctionDef>& tableFunctions() const { return tableFunctions_; }

private:
    std::vector<FunctionDef> functions_;
    std::vector<ProcedureDef> procedures_;
    std::vector<TableFunctionDef> tableFunctions_;
};

} // namespace data::sqlite
KW_NS_END

#pragma once
// What runs on the engine's connections, for the tests and benchmarks that count statements, read
// their plans or run them again: each statement as it is bound to run (sqlite3_sql gives its text in
// the engine's own SQL, sqlite3_expanded_sql that text with the values bound), with who runs it.
#include "platform/common/Namespace.h"

#include <functional>

struct sqlite3_stmt;

KW_NS_BEGIN
namespace data::sqlite {

enum class StatementSource {
    Layer,    // the dataset layer: a query, a DML statement, a statement of an anonymous block
    Routine,  // a server routine, inside the statement that called it
};

using StatementLog = std::function<void(sqlite3_stmt* statement, StatementSource source)>;

// Installs the log (empty: none) and returns the one it replaces.
StatementLog setStatementLog(StatementLog log);

// Tells the log, when one is installed, of a statement about to run.
void logStatement(sqlite3_stmt* statement, StatementSource source);

} // namespace data::sqlite
KW_NS_END

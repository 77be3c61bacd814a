/*
 * Keeps one statement log for the whole process in a function-local static; setStatementLog swaps
 * it and logStatement calls it unless it is empty.
 */
#include "platform/data/sqlite/StatementLog.h"

#include <utility>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

StatementLog& installed()
{
    static StatementLog log;
    return log;
}

} // namespace

StatementLog setStatementLog(StatementLog log)
{
    return std::exchange(installed(), std::move(log));
}

void logStatement(sqlite3_stmt* statement, StatementSource source)
{
    if (const StatementLog& log = installed()) log(statement, source);
}

} // namespace data::sqlite
KW_NS_END

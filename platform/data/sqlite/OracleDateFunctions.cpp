// Oracle's conversion and date functions on SQLite. Dates are REAL day numbers; TO_CHAR tells a date
// from a number by its format.
#include "platform/data/sqlite/OracleDate.h"
#include "platform/data/sqlite/OracleFunctionSupport.h"
#include "platform/data/sqlite/OracleNumber.h"

#include <iterator>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

void toCharFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (argc == 1 || sqlite3_value_type(argv[0]) == SQLITE_TEXT) return resultText(ctx, valueText(argv[0]));
    const auto x = valueNumber(ctx, argv[0]);
    if (!x) return;
    const QString format = valueText(argv[1]);
    if (isNumberFormat(format.toStdString()))
        return resultText(ctx, QString::fromStdString(formatOracleNumber(*x, format.toStdString())));
    resultText(ctx, formatOracleDate(*x, format));
}

void toDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    const QString format = argc == 2 ? valueText(argv[1]) : QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    const auto day = parseOracleDate(valueText(argv[0]), format);
    if (!day) return sqlite3_result_error(ctx, "ORA-01858: a non-numeric character was found where a numeric was expected", -1);
    sqlite3_result_double(ctx, *day);
}

void addMonthsFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (const auto n = numberArguments(ctx, argc, argv)) sqlite3_result_double(ctx, addMonths((*n)[0], static_cast<int>((*n)[1])));
}

void lastDayFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (const auto n = numberArguments(ctx, argc, argv)) sqlite3_result_double(ctx, lastDay((*n)[0]));
}

void monthsBetweenFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (const auto n = numberArguments(ctx, argc, argv)) resultNumber(ctx, monthsBetween((*n)[0], (*n)[1]), true);
}

const FunctionEntry kDateFunctions[] = {
    {"TO_CHAR", 1, toCharFn}, {"TO_CHAR", 2, toCharFn}, {"TO_DATE", 1, toDateFn}, {"TO_DATE", 2, toDateFn},
    {"ADD_MONTHS", 2, addMonthsFn}, {"LAST_DAY", 1, lastDayFn}, {"MONTHS_BETWEEN", 2, monthsBetweenFn},
};

} // namespace

void registerDateFunctions(sqlite3* db)
{
    registerFunctions(db, kDateFunctions, std::size(kDateFunctions));
}

} // namespace data::sqlite
KW_NS_END

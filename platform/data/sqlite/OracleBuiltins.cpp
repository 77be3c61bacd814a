// installBuiltins: the connection settings and Oracle functions every connection of the dialect has.
#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/OracleFunctionSupport.h"
#include "platform/data/sqlite/OracleNumber.h"
#include "platform/data/sqlite/OracleTranslator.h"

#include <iterator>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

bool isNumeric(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// Oracle compares a number with a text as numbers when the text is one, else as texts.
int compareValues(sqlite3_value* a, sqlite3_value* b)
{
    // One numeric side is enough to try numbers: 10 equals '10', but 10 against 'abc' falls
    // through to the text comparison. Two texts never get here, so '10' sorts before '9'.
    if (isNumeric(a) || isNumeric(b)) {
        const auto x = isNumeric(a) ? std::optional<double>(sqlite3_value_double(a)) : parseOracleNumber(valueText(a).toStdString());
        const auto y = isNumeric(b) ? std::optional<double>(sqlite3_value_double(b)) : parseOracleNumber(valueText(b).toStdString());
        if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    const QByteArray x = valueText(a).toUtf8(), y = valueText(b).toUtf8();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Passing the chosen sqlite3_value on whole keeps its type, so a number stays a number.
void nvlFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, isNullValue(argv[0]) ? argv[1] : argv[0]);
}

void nvl2Fn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, isNullValue(argv[0]) ? argv[2] : argv[1]);
}

// DECODE(expr, search1, result1, ..., [default]); a NULL search matches a NULL expression.
void decodeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3) return sqlite3_result_error(ctx, "ORA-00938: not enough arguments for function", -1);
    int i = 1;
    // Takes the arguments in search and result pairs. With six arguments the loop stops at i = 5,
    // which is the default; with five it also stops at 5, but nothing is left there and the result
    // is null.
    for (; i + 1 < argc; i += 2) {
        const bool bothNull = isNullValue(argv[0]) && isNullValue(argv[i]);
        const bool equal = !isNullValue(argv[0]) && !isNullValue(argv[i]) && compareValues(argv[0], argv[i]) == 0;
        if (bothNull || equal) return sqlite3_result_value(ctx, argv[i + 1]);
    }
    if (i < argc) return sqlite3_result_value(ctx, argv[i]);
    sqlite3_result_null(ctx);
}

// Shared by GREATEST (sign 1) and LEAST (sign -1), where the sign flips the comparison. LEAST(5,
// 3, 8) moves best to the 3 and leaves it there at the 8. One null argument makes the result null,
// and among equal values the first wins.
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, int sign)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    int best = 0;
    for (int i = 1; i < argc; ++i) {
        // A numeric first argument makes the call numeric, so a text that valueNumber cannot read
        // ends it before a result is chosen.
        if (isNumeric(argv[0]) && !isNumeric(argv[i]) && !valueNumber(ctx, argv[i])) return;
        if (compareValues(argv[i], argv[best]) * sign > 0) best = i;
    }
    sqlite3_result_value(ctx, argv[best]);
}
void greatestFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extreme(ctx, argc, argv, 1); }
void leastFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extreme(ctx, argc, argv, -1); }

// An argument count of -1 means any number, which is why decodeFn checks its own minimum.
const FunctionEntry kGeneralFunctions[] = {
    {"NVL", 2, nvlFn}, {"NVL2", 3, nvl2Fn}, {"DECODE", -1, decodeFn}, {"GREATEST", -1, greatestFn}, {"LEAST", -1, leastFn},
};

} // namespace

// Has to run for each new connection, because SQLite keeps both these settings and the registered
// functions per connection.
void installBuiltins(sqlite3* db)
{
    // An unknown "NAME" must be an error, not a text constant.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerFunctions(db, kGeneralFunctions, std::size(kGeneralFunctions));
    registerTextFunctions(db);
    registerNumberFunctions(db);
    registerDateFunctions(db);
    registerAggregateFunctions(db);
}

} // namespace data::sqlite
KW_NS_END

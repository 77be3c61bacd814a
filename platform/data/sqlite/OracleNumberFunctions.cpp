// Oracle's number functions on SQLite: decimal-correct ROUND (half away from zero) and TRUNC, exact
// division that raises on a zero divisor, MOD with Oracle's sign rule, TO_NUMBER.
#include "platform/data/sqlite/OracleDate.h"
#include "platform/data/sqlite/OracleFunctionSupport.h"
#include "platform/data/sqlite/OracleNumber.h"

#include <cmath>
#include <iterator>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

bool isInteger(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_INTEGER; }

void roundOrTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv, DecimalMode mode)
{
    const auto n = numberArguments(ctx, argc, argv);
    if (!n) return;
    const int places = argc == 2 ? static_cast<int>((*n)[1]) : 0;
    // An integer with no digits to cut is returned from its 64-bit value, because the double in n
    // is inexact beyond 2^53. Negative places go on to decimalRound: ROUND(1250, -2) gives 1300
    // and stays INTEGER.
    if (isInteger(argv[0]) && places >= 0) return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    resultNumber(ctx, decimalRound((*n)[0], places, mode), isInteger(argv[0]));
}

void roundFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { roundOrTrunc(ctx, argc, argv, DecimalMode::HalfAwayFromZero); }

// TRUNC(number[, places]) or TRUNC(date, 'format'): a text second argument means a date format.
void truncFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A NULL first argument falls through to roundOrTrunc, which returns NULL before it would read
    // the format text as a number.
    if (argc == 2 && sqlite3_value_type(argv[1]) == SQLITE_TEXT && !isNullValue(argv[0])) {
        const auto day = valueNumber(ctx, argv[0]);
        if (!day) return;
        const auto cut = truncOracleDate(*day, valueText(argv[1]));
        if (!cut) return sqlite3_result_error(ctx, "ORA-01898: too many precision specifiers", -1);
        return sqlite3_result_double(ctx, *cut);
    }
    roundOrTrunc(ctx, argc, argv, DecimalMode::TowardZero);
}

void divFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto n = numberArguments(ctx, argc, argv);
    if (!n) return;
    const double a = (*n)[0], b = (*n)[1];
    if (b == 0) return sqlite3_result_error(ctx, "ORA-01476: divisor is equal to zero", -1);
    if (isInteger(argv[0]) && isInteger(argv[1])) {
        const sqlite3_int64 n = sqlite3_value_int64(argv[0]), d = sqlite3_value_int64(argv[1]);
        // Whole quotients stay INTEGER: 6 / 3 gives 2, while 7 / 2 goes on to 3.5. The test
        // against -1 comes first because the smallest 64-bit value overflows when divided by -1,
        // in % as well as in /; those divisions come out REAL.
        if (d != -1 && n % d == 0) return sqlite3_result_int64(ctx, n / d);
    }
    sqlite3_result_double(ctx, a / b);
}

void modFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (isInteger(argv[0]) && isInteger(argv[1])) {
        const sqlite3_int64 n = sqlite3_value_int64(argv[0]), d = sqlite3_value_int64(argv[1]);
        // A zero divisor returns the dividend instead of raising an error. The remainder by -1 is
        // answered as 0 without %, which would overflow for the smallest 64-bit value. Both % and
        // fmod keep the sign of the dividend, so MOD(-7, 3) is -1.
        return sqlite3_result_int64(ctx, d == 0 ? n : (d == -1 ? 0 : n % d));
    }
    const auto n = numberArguments(ctx, argc, argv);
    if (!n) return;
    const double a = (*n)[0], b = (*n)[1];
    sqlite3_result_double(ctx, b == 0 ? a : std::fmod(a, b));
}

// F is a template argument so that each instance still fits the plain SqlFunction pointer. Text is
// converted first: '2,7' gives 2 with std::floor and 3 with std::ceil, both as INTEGER.
template <double (*F)(double)>
void wholeFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNullValue(argv[0])) return sqlite3_result_null(ctx);
    if (isInteger(argv[0])) return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    const auto x = valueNumber(ctx, argv[0]);
    if (!x) return;
    resultNumber(ctx, F(*x), true);
}

void signFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto n = numberArguments(ctx, argc, argv);
    if (!n) return;
    const double x = (*n)[0];
    sqlite3_result_int(ctx, x > 0 ? 1 : (x < 0 ? -1 : 0));
}

// Numbers pass through with their type unchanged. Text '12,50' becomes REAL 12.5, and '12,00'
// becomes INTEGER 12.
void toNumberFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNullValue(argv[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
    const auto x = valueNumber(ctx, argv[0]);
    if (!x) return;
    resultNumber(ctx, *x, true);
}

// The argument counts matter to the bodies, which index argv without checking that enough
// arguments came.
const FunctionEntry kNumberFunctions[] = {
    {"ROUND", 1, roundFn}, {"ROUND", 2, roundFn}, {"TRUNC", 1, truncFn}, {"TRUNC", 2, truncFn},
    {"KW_DIV", 2, divFn}, {"MOD", 2, modFn}, {"FLOOR", 1, wholeFn<std::floor>}, {"CEIL", 1, wholeFn<std::ceil>},
    {"SIGN", 1, signFn}, {"TO_NUMBER", 1, toNumberFn}, {"TO_NUMBER", 2, toNumberFn},
};

} // namespace

// SQLite functions belong to one connection, so this has to run on each connection before its SQL
// uses these names.
void registerNumberFunctions(sqlite3* db)
{
    registerFunctions(db, kNumberFunctions, std::size(kNumberFunctions));
}

} // namespace data::sqlite
KW_NS_END

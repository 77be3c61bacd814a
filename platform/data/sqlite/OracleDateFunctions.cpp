// Oracle's conversion and date functions on SQLite. Dates are REAL day numbers; TO_CHAR tells a date
// from a number by its format.
#include "platform/data/sqlite/OracleDate.h"
#include "platform/data/sqlite/OracleFunctionSupport.h"
#include "platform/data/sqlite/OracleNumber.h"

#include <iterator>
#include <memory>
#include <string>
#include <string_view>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// A TO_CHAR format as read once: a number format or a date format.
struct ToCharFormat {
    std::string text;
    bool number = false;
    std::shared_ptr<const DateFormat> date;
};

// The format argument as read, kept on the statement while that argument stays the same (the usual
// constant format text), else taken from the per-text cache.
const ToCharFormat* toCharFormat(sqlite3_context* ctx, sqlite3_value* arg)
{
    const std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(arg)), static_cast<size_t>(sqlite3_value_bytes(arg)));
    if (const auto* kept = static_cast<const ToCharFormat*>(sqlite3_get_auxdata(ctx, 1)); kept && kept->text == text) return kept;
    auto* format = new ToCharFormat{std::string(text), isNumberFormat(text), nullptr};
    if (!format->number) format->date = DateFormat::cached(text);
    sqlite3_set_auxdata(ctx, 1, format, [](void* p) { delete static_cast<ToCharFormat*>(p); });
    // SQLite may drop the data at once (a format that is not a constant): read it back.
    if (const auto* kept = static_cast<const ToCharFormat*>(sqlite3_get_auxdata(ctx, 1))) return kept;
    return nullptr;
}

void resultUtf8(sqlite3_context* ctx, const std::string& text)
{
    if (text.empty()) return sqlite3_result_null(ctx);
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void toCharFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    if (argc == 1 || sqlite3_value_type(argv[0]) == SQLITE_TEXT) return resultText(ctx, valueText(argv[0]));
    const auto x = valueNumber(ctx, argv[0]);
    if (!x) return;
    std::string out;
    if (const ToCharFormat* format = toCharFormat(ctx, argv[1])) {
        if (format->number) out = formatOracleNumber(*x, format->text);
        else format->date->appendTo(out, *x);
    } else {
        const std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])), static_cast<size_t>(sqlite3_value_bytes(argv[1])));
        if (isNumberFormat(text)) out = formatOracleNumber(*x, text);
        else DateFormat::cached(text)->appendTo(out, *x);
    }
    resultUtf8(ctx, out);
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

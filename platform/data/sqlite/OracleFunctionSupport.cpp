/*
 * Carries values between SQLite and the bodies of the SQL functions: arguments come in through
 * valueText, valueNumber or numberArguments, and answers go out through resultText or
 * resultNumber. A failed conversion puts its error on the context before the empty optional goes
 * back, so the caller must return without setting another result.
 */
#include "platform/data/sqlite/OracleFunctionSupport.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/OracleNumber.h"

#include <cmath>

KW_NS_BEGIN
namespace data::sqlite {

void registerFunctions(sqlite3* db, const FunctionEntry* entries, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // SQLite tells functions apart by name and argument count, so one name may fill several
        // entries. The deterministic flag lets SQLite reuse a result, so a body must depend on
        // nothing but its arguments.
        const int rc = sqlite3_create_function_v2(db, entries[i].name, entries[i].argumentCount,
            SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, entries[i].body, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw DatabaseError(std::string("Cannot register ") + entries[i].name + ": " + sqlite3_errmsg(db), rc);
    }
}

QString valueText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return QString::fromStdString(oracleNumberText(sqlite3_value_double(v)));
    case SQLITE_NULL: return {};
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

std::optional<double> valueNumber(sqlite3_context* ctx, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    // No error is set here, so the empty optional alone does not tell NULL from bad text.
    case SQLITE_NULL: return std::nullopt;
    default: break;
    }
    const auto parsed = parseOracleNumber(reinterpret_cast<const char*>(sqlite3_value_text(v)));
    if (!parsed) sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
    return parsed;
}

std::optional<std::vector<double>> numberArguments(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // NULL is looked for before any conversion, so ('x', NULL) gives NULL and not ORA-01722.
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return std::nullopt;
    }
    std::vector<double> numbers;
    for (int i = 0; i < argc; ++i) {
        const auto n = valueNumber(ctx, argv[i]);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double x, bool keepInteger)
{
    // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing: 3.0 goes out
    // as 3, 2.5 and 1e16 as REAL.
    if (keepInteger && std::floor(x) == x && std::fabs(x) < 9.0e15) sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(x));
    else sqlite3_result_double(ctx, x);
}

} // namespace data::sqlite
KW_NS_END

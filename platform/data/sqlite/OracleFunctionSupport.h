#pragma once
// Small helpers shared by the Oracle built-in functions registered on SQLite: reading arguments as
// text or numbers with the dialect's conversions, and returning text where '' is NULL.
#include "platform/common/Namespace.h"

#include <QString>
#include <sqlite3.h>

#include <optional>
#include <vector>

KW_NS_BEGIN
namespace data::sqlite {

using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

struct FunctionEntry {
    const char* name;
    int argumentCount; // -1: any
    SqlFunction body;
};

// Registers each entry as a deterministic UTF-8 function; throws DatabaseError on failure.
void registerFunctions(sqlite3* db, const FunctionEntry* entries, size_t count);

inline bool isNullValue(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
inline bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNullValue(argv[i])) return true;
    return false;
}

// The text of a value as the dialect converts it (numbers with "," as decimal mark).
QString valueText(sqlite3_value* v);
// The number of a value; text is converted (",", "."). Sets "ORA-01722: invalid number" on failure.
std::optional<double> valueNumber(sqlite3_context* ctx, sqlite3_value* v);
// Every argument as a number. std::nullopt when one is NULL (the result is then NULL) or is not a
// number (the error is then set): the caller just returns.
std::optional<std::vector<double>> numberArguments(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void resultText(sqlite3_context* ctx, const QString& text);
// Whole results stay INTEGER, others REAL.
void resultNumber(sqlite3_context* ctx, double x, bool keepInteger);

void registerTextFunctions(sqlite3* db);
void registerDateFunctions(sqlite3* db);
void registerNumberFunctions(sqlite3* db);
void registerAggregateFunctions(sqlite3* db);

} // namespace data::sqlite
KW_NS_END

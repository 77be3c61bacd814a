#pragma once
// The one place where SQLite values and the dataset layer's Variants are converted. INTEGER ->
// LongLong, REAL -> Double, TEXT -> QString, BLOB -> QByteArray, NULL -> null Variant. Towards the
// database an empty text is NULL (as in the ERP's dialect), a date is its day number and a bool 0/1.
#include "platform/data/Variant.h"

#include <string>

struct sqlite3_value;
struct sqlite3_context;
struct sqlite3_stmt;

KW_NS_BEGIN
namespace data::sqlite {

Variant variantFromValue(sqlite3_value* value);
Variant variantFromColumn(sqlite3_stmt* stmt, int column);
void resultVariant(sqlite3_context* context, const Variant& value);
// The value written as an SQL literal ('it''s', 12, 2.5, NULL, X'0A'), quoted safely.
std::string sqlLiteral(const Variant& value);
// Returns the SQLite result code of the bind.
int bindVariant(sqlite3_stmt* stmt, int index, const Variant& value);

} // namespace data::sqlite
KW_NS_END

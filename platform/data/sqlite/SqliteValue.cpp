/*
 * Converts values between SQLite and Variant in both directions. Everything going towards the
 * database first passes through stored(), which settles the storage class, so a function result, a
 * literal and a bound parameter made from the same Variant follow the same rules. The switches
 * after it only write that class out in their own form.
 */
#include "platform/data/sqlite/SqliteValue.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// The storage class and payload a Variant takes in the database.
struct Stored {
    enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
    sqlite3_int64 integer = 0;
    double real = 0;
    QByteArray bytes;
};

// Null is decided first, then the type picks the class. An empty byte array that is not null
// remains a zero-length blob, while empty text becomes NULL.
Stored stored(const Variant& v)
{
    if (isNull(v)) return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return {Stored::Integer, v.toBool() ? 1 : 0, 0, {}};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return {Stored::Integer, v.toLongLong(), 0, {}};
    case QMetaType::Double:
    case QMetaType::Float: return {Stored::Real, 0, v.toDouble(), {}};
    // A date without a time is taken at midnight, so it equals a QDateTime of that day at 00:00.
    case QMetaType::QDate: return {Stored::Real, 0, dayNumberFromDateTime(QDateTime(v.toDate(), QTime(0, 0))), {}};
    case QMetaType::QDateTime: return {Stored::Real, 0, dayNumberFromDateTime(v.toDateTime()), {}};
    case QMetaType::QByteArray: return {Stored::Blob, 0, 0, v.toByteArray()};
    default: break;
    }
    // Types not listed above are stored as their text. One that has no string conversion yields an
    // empty string and therefore ends up as NULL.
    QByteArray text = v.toString().toUtf8();
    if (text.isEmpty()) return {};
    return {Stored::Text, 0, 0, std::move(text)};
}

} // namespace

// Text and blobs are copied into the Variant, so it may outlive the SQLite value.
Variant variantFromValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return Variant(static_cast<qlonglong>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return Variant(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default: return Variant();
    }
}

Variant variantFromColumn(sqlite3_stmt* stmt, int column)
{
    return variantFromValue(sqlite3_column_value(stmt, column));
}

// The bytes live in a local that is gone on return, so SQLITE_TRANSIENT is needed to make SQLite
// take its own copy.
void resultVariant(sqlite3_context* context, const Variant& value)
{
    const Stored s = stored(value);
    switch (s.kind) {
    case Stored::Null: sqlite3_result_null(context); break;
    case Stored::Integer: sqlite3_result_int64(context, s.integer); break;
    case Stored::Real: sqlite3_result_double(context, s.real); break;
    case Stored::Text: sqlite3_result_text(context, s.bytes.constData(), static_cast<int>(s.bytes.size()), SQLITE_TRANSIENT); break;
    case Stored::Blob: sqlite3_result_blob(context, s.bytes.constData(), static_cast<int>(s.bytes.size()), SQLITE_TRANSIENT); break;
    }
}

std::string sqlLiteral(const Variant& value)
{
    const Stored s = stored(value);
    switch (s.kind) {
    case Stored::Null: return "NULL";
    case Stored::Integer: return std::to_string(s.integer);
    case Stored::Real: {
        // Infinity and NaN have no numeric literal; to_chars would write them as words that SQL
        // reads as identifiers.
        if (!std::isfinite(s.real)) return "NULL";
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, s.real);
        std::string text(buf, res.ptr);
        // Keeps a whole number REAL: 3 is printed as "3" and becomes "3.0", while 2.5 and 1e+20
        // already show their type.
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        return text;
    }
    case Stored::Text: {
        std::string out = "'";
        for (char c : s.bytes) out += c == '\'' ? std::string("''") : std::string(1, c);
        return out + "'";
    }
    case Stored::Blob: return "X'" + s.bytes.toHex().toStdString() + "'";
    }
    return "NULL";
}

// Parameter indexes start at 1, as in SQLite. Null is bound explicitly, which also replaces a
// value left from an earlier use of the statement.
int bindVariant(sqlite3_stmt* stmt, int index, const Variant& value)
{
    const Stored s = stored(value);
    switch (s.kind) {
    case Stored::Integer: return sqlite3_bind_int64(stmt, index, s.integer);
    case Stored::Real: return sqlite3_bind_double(stmt, index, s.real);
    case Stored::Text: return sqlite3_bind_text(stmt, index, s.bytes.constData(), static_cast<int>(s.bytes.size()), SQLITE_TRANSIENT);
    case Stored::Blob: return sqlite3_bind_blob(stmt, index, s.bytes.constData(), static_cast<int>(s.bytes.size()), SQLITE_TRANSIENT);
    case Stored::Null: break;
    }
    return sqlite3_bind_null(stmt, index);
}

} // namespace data::sqlite
KW_NS_END

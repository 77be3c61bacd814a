/*
 * Converts values between the natural form, the storage form and text. toStorage() brings an
 * incoming value into the form of the field's type and raises DatabaseError when a number or day
 * number cannot be read from it. fromStorage() only has to change the date types, since the others
 * are stored as code sees them. storageText() writes a stored value as text. A null stays null in
 * both conversions and becomes an empty text in the last.
 */
#include "platform/data/FieldValue.h"

#include "platform/data/DatabaseError.h"
#include "platform/text/DateTimeFormat.h"
#include "platform/text/NumberParse.h"

#include <cmath>

KW_NS_BEGIN
namespace data {

QString fieldTypeName(FieldType t)
{
    switch (t) {
    case FieldType::Unknown: return QStringLiteral("Unknown");
    case FieldType::SmallInt: return QStringLiteral("SmallInt");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Word: return QStringLiteral("Word");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::BCD: return QStringLiteral("BCD");
    case FieldType::LargeInt: return QStringLiteral("LargeInt");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Blob: return QStringLiteral("Blob");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    }
    // Reached only by a value outside the enumeration. With no default label in the switch,
    // compilers can warn when a new type is not handled.
    return QStringLiteral("Unknown");
}

double variantToDouble(const Variant& value, bool* ok)
{
    if (value.typeId() == QMetaType::QString) {
        // Typed the Brazilian way ("1.234,5"), or written by code with a decimal point.
        const QString text = value.toString();
        const double d = text::parseFloat(text, ok);
        return *ok ? d : text.trimmed().toDouble(ok);
    }
    return value.toDouble(ok);
}

namespace {

[[noreturn]] void throwConversion(const Variant& value, const QString& fieldName, FieldType type)
{
    throw DatabaseError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                            .arg(value.toString(), fieldTypeName(type), fieldName)
                            .toStdString());
}

// Gives the day number for a date type. A date counts from its midnight and a time is a fraction
// of a day: 06:00 is 21600000 ms / 86400000 = 0.25. Anything else, text included, must be a number
// and is taken as a day number already.
double dayNumberOf(const Variant& value, FieldType type, const QString& fieldName)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return dayNumberFromDateTime(value.toDateTime());
    case QMetaType::QDate: return dayNumberFromDateTime(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QTime: return value.toTime().msecsSinceStartOfDay() / 86400000.0;
    default: break;
    }
    bool ok = false;
    const double d = variantToDouble(value, &ok);
    if (!ok) throwConversion(value, fieldName, type);
    return d;
}

} // namespace

Variant toStorage(FieldType type, const Variant& value, const QString& fieldName)
{
    if (isNull(value)) return {};
    // Tested before the type, so an empty text clears a number or date field instead of failing
    // the conversion.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) return {};
    bool ok = true;
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word: {
        const double d = variantToDouble(value, &ok);
        if (!ok) throwConversion(value, fieldName, type);
        // Fractions are rounded, not cut off, with halves away from zero: 2.5 is stored as 3.
        return Variant(static_cast<int>(std::llround(d)));
    }
    case FieldType::LargeInt: {
        const double d = variantToDouble(value, &ok);
        if (!ok) throwConversion(value, fieldName, type);
        return Variant(static_cast<qlonglong>(std::llround(d)));
    }
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD: {
        const double d = variantToDouble(value, &ok);
        if (!ok) throwConversion(value, fieldName, type);
        return Variant(d);
    }
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time: return Variant(dayNumberOf(value, type, fieldName));
    // By the rules of QVariant, the texts "0" and "false" give false and other non-empty texts
    // give true.
    case FieldType::Boolean: return Variant(value.toBool());
    case FieldType::Blob:
        // Bytes are kept as they are and other values become UTF-8, which storageText() decodes
        // again.
        return value.typeId() == QMetaType::QByteArray ? value : Variant(value.toString().toUtf8());
    case FieldType::String:
    case FieldType::Memo:
        // A double goes through storageText() to get the decimal comma: 1.5 becomes "1,5", where
        // toString() would give "1.5".
        if (value.typeId() == QMetaType::Double) return Variant(storageText(FieldType::Float, value));
        return Variant(value.toString());
    case FieldType::Unknown: return value;
    }
    return value;
}

// Date drops the time of day and Time drops the day: 0.25 in a Time field reads back as 06:00.
Variant fromStorage(FieldType type, const Variant& stored)
{
    if (isNull(stored)) return stored;
    switch (type) {
    case FieldType::DateTime: return Variant(dateTimeFromDayNumber(stored.toDouble()));
    case FieldType::Date: return Variant(dateTimeFromDayNumber(stored.toDouble()).date());
    case FieldType::Time: return Variant(dateTimeFromDayNumber(stored.toDouble()).time());
    default: return stored;
    }
}

QString storageText(FieldType type, const Variant& stored)
{
    if (isNull(stored)) return {};
    switch (type) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD: {
        // Shortest form at 15 digits, written as the ERP writes it: "1,5", "1,23E15", "1E-5".
        QString text = QString::number(stored.toDouble(), 'g', 15);
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        const int e = text.indexOf(QLatin1Char('e'));
        // Qt writes "1.23e+15" and "1e-05". Passing the exponent through toInt() removes the plus
        // sign and the leading zero, which leaves "E15" and "E-5".
        if (e >= 0) {
            const int exponent = text.mid(e + 1).toInt();
            text = text.left(e) + QLatin1Char('E') + QString::number(exponent);
        }
        return text;
    }
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time: {
        const QDateTime dt = dateTimeFromDayNumber(stored.toDouble());
        if (type == FieldType::Time) return text::formatDateTime(QStringLiteral("tt"), dt);
        if (type == FieldType::Date) return text::formatDateTime(QStringLiteral("ddddd"), dt);
        return text::formatDateTime(QStringLiteral("c"), dt);
    }
    case FieldType::Boolean: return stored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromUtf8(stored.toByteArray());
    // Integers, strings and memos need no special form. Unknown also ends here, with whatever text
    // QVariant makes of it.
    default: return stored.toString();
    }
}

} // namespace data
KW_NS_END

/*
 * Converts between values and the text of grid cells. cellText tests a value in a fixed order
 * (null, date, number, boolean, then text) and applies the column's pattern or a plain form.
 * parseCellText goes the other way, led by the field's type rather than the value's.
 */
#include "platform/grid/CellText.h"

#include "platform/text/ConvertError.h"
#include "platform/text/DateParse.h"
#include "platform/text/DateTimeFormat.h"
#include "platform/text/EditMask.h"
#include "platform/text/NumberParse.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"

KW_NS_BEGIN
namespace grid {
namespace {

QString plainNumber(double v)
{
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives 0.3 before the separator is swapped in.
    // From 1e15 upwards the 'g' form switches to an exponent.
    QString s = QString::number(v, 'g', 15);
    s.replace(u'.', text::kDecimalSeparator);
    return s;
}

QString plainDateTime(const QDateTime& dt)
{
    // Midnight counts as "no time", so a date-time at exactly 00:00 shows its date alone.
    const bool hasTime = dt.time() != QTime(0, 0);
    return text::formatDateTime(hasTime ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QString::fromLatin1(text::kShortDateFormat), dt);
}

// Dates and times alone are shown through a UTC date-time: the text is the same and no time-zone
// lookup is paid per cell.
QDateTime toDateTime(const data::Variant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    if (value.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), value.toTime(), Qt::UTC);
    return value.toDateTime();
}

bool isDateValue(const data::Variant& value)
{
    const int t = value.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

bool isNumberValue(const data::Variant& value)
{
    const int t = value.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt
        || t == QMetaType::ULongLong || t == QMetaType::Float;
}

bool isDateFormat(const QString& format)
{
    // Both parts are required: "dd/mm/yyyy" passes, while "hh:nn" and number patterns such as
    // ",0.00" do not.
    return format.contains(QLatin1String("dd"), Qt::CaseInsensitive) && format.contains(QLatin1String("yy"), Qt::CaseInsensitive);
}

} // namespace

QString cellText(const data::Variant& value, data::FieldType type, const QString& displayFormat, const QString& editMask)
{
    if (data::isNull(value))
        return {};
    if (isDateValue(value))
        return displayFormat.isEmpty() ? plainDateTime(toDateTime(value)) : text::formatDateTime(displayFormat, toDateTime(value));
    if (isNumberValue(value) || (data::isNumericType(type) && value.canConvert<double>())) {
        if (!displayFormat.isEmpty())
            return text::formatFloat(displayFormat, value.toDouble());
        // Integers keep every digit through toString; plainNumber would turn 1234567890123456 into
        // 1.23456789012346e+15.
        return isNumberValue(value) && value.typeId() != QMetaType::Double ? value.toString() : plainNumber(value.toDouble());
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // A date the query hands over as text, shown with a date format of the column.
    if (isDateFormat(displayFormat))
        if (const QDateTime dt = text::tryParseDateTime(value.toString()); dt.isValid())
            return text::formatDateTime(displayFormat, dt);
    // Text that did not parse as a date also ends here, so it is shown as it stands instead of
    // being lost.
    return editMask.isEmpty() ? value.toString() : text::formatMaskText(editMask, value.toString());
}

data::Variant parseCellText(const QString& text, data::FieldType type)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (data::isIntegerType(type)) {
        const double v = text::parseFloat(t);
        // The round trip through an integer drops the fraction: 12,0 stays 12 and passes, 12,5
        // becomes 12 and is refused.
        if (v != static_cast<double>(static_cast<qlonglong>(v)))
            throw text::ConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t).toStdString());
        return static_cast<qlonglong>(v);
    }
    if (data::isFloatType(type))
        return text::parseFloat(t);
    if (type == data::FieldType::Date)
        return text::parseDate(t);
    if (type == data::FieldType::DateTime)
        return text::parseDateTime(t);
    // Text fields get the untrimmed text, so outer blanks survive, though a text of blanks alone
    // has already become null.
    return text;
}

} // namespace grid
KW_NS_END

/*
 * Converts one field at a time between typed values and fixed-width text, for the table loops of
 * the header. On writing, renderField picks the text form by kind; on reading, parseField cuts the
 * columns out of the line and checks them before converting. Bad data, such as an amount too wide
 * or a date that does not exist, goes out through throwFileError with its positions. A table that
 * contradicts itself goes out through throwLayoutFault as a std::logic_error.
 */
#include "bankslips/files/RecordLayout.h"

#include "bankslips/FieldFormat.h"
#include "bankslips/files/FileErrors.h"

#include <stdexcept>

KW_NS_BEGIN
namespace boleto {

namespace {

const QDateTime& zeroDate() {
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

// An unset date is written as 30/12/1899, so a plain DDMMYY field shows 301299; the OrZeros kinds
// test isZeroDate first and show zeros.
QDateTime orZeroDate(const QDateTime& d) { return d.isValid() ? d : zeroDate(); }
bool isZeroDate(const QDateTime& d) { return !d.isValid() || d == zeroDate(); }

QString positions(int first, int width) {
    return QStringLiteral("posições %1 a %2").arg(first).arg(first + width - 1);
}

// Works on whole cents without a separator: 1234.56 in width 13 gives 0000000123456. A negative or
// too wide amount is refused, since cutting digits would write a different sum.
QString renderAmount(int first, int width, Currency amount) {
    const qint64 cents = amount.roundedCents();
    const QString digits = QString::number(cents);
    if (cents < 0)
        throwFileError(QStringLiteral("Valor negativo não pode ser gravado (%1)").arg(positions(first, width)));
    if (digits.size() > width)
        throwFileError(QStringLiteral("Valor %1,%2 não cabe em %3 dígitos (%4)")
                           .arg(cents / 100)
                           .arg(cents % 100, 2, 10, QLatin1Char('0'))
                           .arg(width)
                           .arg(positions(first, width)));
    return digits.rightJustified(width, u'0');
}

// The width is compared in characters after UTF-8 decoding, not in bytes; a null literal counts as
// empty.
QString renderLiteral(int first, int width, const char* literal) {
    const QString text = QString::fromUtf8(literal ? literal : "");
    if (text.size() != width) throwLayoutFault(first, first);
    return text;
}

[[noreturn]] void throwBadField(const RecordLine& line, int first, int width, const QString& what) {
    throwFileError(QStringLiteral("%1, %2: \"%3\" %4")
                       .arg(lineReference(line.fileName, line.number), positions(first, width),
                            line.text.mid(first - 1, width), what));
}

// Accepts ASCII digits only. An empty text fails, so a blank field that was trimmed is refused
// rather than read as 0.
bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

qint64 parseDigits(const QString& s, const RecordLine& line, int first, int width) {
    if (!allDigits(s)) throwBadField(line, first, width, QStringLiteral("não é um número válido"));
    return s.toLongLong();
}

// Takes two digits of day, two of month and the rest as year: 050370 gives 1970, 050369 gives
// 2069. QDate rejects days that do not exist, such as 310224, and those are reported with line and
// positions.
QDateTime parseDate(const QString& s, bool fourDigitYear, const RecordLine& line, int first, int width) {
    if (!allDigits(s)) throwBadField(line, first, width, QStringLiteral("não é uma data válida"));
    const int day = s.mid(0, 2).toInt();
    const int month = s.mid(2, 2).toInt();
    int year = s.mid(4).toInt();
    if (!fourDigitYear) year += year > 69 ? 1900 : 2000;
    const QDate date(year, month, day);
    if (!date.isValid()) throwBadField(line, first, width, QStringLiteral("não é uma data válida"));
    return QDateTime(date, QTime(0, 0));
}

}  // namespace

// Signals a fault in a layout table rather than in the user's data. The calls in this file pass
// first twice, because there the field's content or kind is at fault, not its place.
void throwLayoutFault(int first, int expectedFirst) {
    throw std::logic_error(QStringLiteral("record layout fault: field at %1, expected %2")
                               .arg(first)
                               .arg(expectedFirst)
                               .toStdString());
}

QString renderField(OutKind kind, int first, int width, const FieldValue& value, const char* literal,
                    qint64 sequence) {
    switch (kind) {
    case OutKind::Alpha: return FormatarCampo(value.text, width, true, u' ');
    case OutKind::Numeric: return FormatarCampo(value.text, width, false, u'0');
    case OutKind::AlphaZeroFill: return FormatarCampo(value.text, width, true, u'0');
    case OutKind::AlphaRight: return FormatarCampo(value.text, width, false, u' ');
    case OutKind::Blanks: return QString(width, u' ');
    case OutKind::Zeros: return QString(width, u'0');
    case OutKind::Literal: return renderLiteral(first, width, literal);
    case OutKind::Exact:
        // An exact text is neither cut nor padded: another length would shift every later column
        // of the record.
        if (value.text.size() != width) throwLayoutFault(first, first);
        return value.text;
    case OutKind::Amount: return renderAmount(first, width, value.amount);
    case OutKind::DateDDMMYY:
    case OutKind::DateDDMMYYOrZeros:
        if (kind == OutKind::DateDDMMYYOrZeros && isZeroDate(value.when)) return QString(width, u'0');
        return orZeroDate(value.when).date().toString(QStringLiteral("ddMMyy"));
    case OutKind::DateDDMMYYYY:
    case OutKind::DateDDMMYYYYOrZeros:
        if (kind == OutKind::DateDDMMYYYYOrZeros && isZeroDate(value.when)) return QString(width, u'0');
        return orZeroDate(value.when).date().toString(QStringLiteral("ddMMyyyy"));
    case OutKind::TimeHHMMSS: return orZeroDate(value.when).time().toString(QStringLiteral("HHmmss"));
    case OutKind::Sequence: return FormatarCampo(QString::number(sequence), width, false, u'0');
    }
    // Reached only when kind holds a value outside the enum; the call does not return.
    throwLayoutFault(first, first);
}

// readRecord runs this before it reads a field, so the columns cut out by parseField exist as long
// as the table stays within the record width.
void checkRecordWidth(const RecordLine& line, int width) {
    if (line.text.size() != width)
        throwFileError(QStringLiteral("%1: o registro tem %2 caracteres, o layout pede %3")
                           .arg(lineReference(line.fileName, line.number))
                           .arg(line.text.size())
                           .arg(width));
}

FieldValue parseField(InKind kind, int first, int width, const RecordLine& line) {
    const QString raw = line.text.mid(first - 1, width);
    switch (kind) {
    case InKind::Text: return FieldValue::ofText(raw);
    case InKind::TextTrimmed: return FieldValue::ofText(raw.trimmed());
    case InKind::Integer: return FieldValue::ofNumber(parseDigits(raw, line, first, width));
    case InKind::IntegerTrimmed: return FieldValue::ofNumber(parseDigits(raw.trimmed(), line, first, width));
    case InKind::IntegerOrBlank:
        // Blanks give an empty text with number 0, while a written 0 gives the text "0", so a
        // store function can tell the two apart.
        if (raw.trimmed().isEmpty()) return FieldValue{};
        return FieldValue::ofNumber(parseDigits(raw.trimmed(), line, first, width));
    case InKind::Amount: return FieldValue::ofAmount(Currency::fromCents(parseDigits(raw, line, first, width)));
    case InKind::AmountTrimmed: return FieldValue::ofAmount(Currency::fromCents(parseDigits(raw.trimmed(), line, first, width)));
    case InKind::DateDDMMYY: return FieldValue::ofDate(parseDate(raw, false, line, first, width));
    case InKind::DateDDMMYYYY: return FieldValue::ofDate(parseDate(raw, true, line, first, width));
    }
    throwLayoutFault(first, first);
}

}  // namespace boleto
KW_NS_END

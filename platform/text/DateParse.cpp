/*
 * Matches the whole text against one pattern, then lets QDate and QTime reject what the pattern
 * lets through, such as 31/02/2024. The parsing is done in tryParseDateTime, which answers a
 * failure with an invalid QDateTime. The two throwing forms call it and turn that answer into a
 * ConvertError through refuse.
 */
#include "platform/text/DateParse.h"

#include "platform/text/ConvertError.h"

#include <QRegularExpression>

KW_NS_BEGIN
namespace text {

namespace {
const QRegularExpression kDateTime(QStringLiteral(
    R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));

// A two-digit year lands in the century window of 50 years around the current year.
int fullYear(int twoDigits)
{
    // With 2025 as the current year, 75 gives 2075, while 76 gives 2076, beyond the window, and
    // becomes 1976.
    const int current = QDate::currentDate().year();
    int year = current / 100 * 100 + twoDigits;
    if (year > current + 50) year -= 100;
    else if (year <= current - 50) year += 100;
    return year;
}

[[noreturn]] void refuse(const QString& text)
{
    throw ConvertError(QStringLiteral("'%1' não é uma data válida").arg(text).toStdString());
}
} // namespace

QDateTime tryParseDateTime(const QString& text)
{
    const QRegularExpressionMatch m = kDateTime.match(text);
    if (!m.hasMatch()) return {};
    int year = m.captured(3).toInt();
    if (m.capturedLength(3) == 2) year = fullYear(year);
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid()) return {};
    QTime time(0, 0);
    if (m.capturedLength(4) > 0) {
        // Without seconds the sixth capture is empty and toInt gives 0.
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid()) return {};
    }
    return QDateTime(date, time);
}

QDateTime parseDateTime(const QString& text)
{
    const QDateTime value = tryParseDateTime(text);
    if (!value.isValid()) refuse(text);
    return value;
}

QDate parseDate(const QString& text)
{
    // A colon refuses the text even when the time is 00:00.
    const QDateTime value = text.contains(u':') ? QDateTime() : tryParseDateTime(text);
    if (!value.isValid()) refuse(text);
    return value.date();
}

} // namespace text
KW_NS_END

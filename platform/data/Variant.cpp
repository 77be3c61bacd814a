/*
 * Converts between date-times and day numbers by handling whole days and milliseconds apart; 1.5
 * is 1899-12-31 12:00.
 */
#include "platform/data/Variant.h"

#include <cmath>

KW_NS_BEGIN
namespace data {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}

double dayNumberFromDateTime(const QDateTime& dt)
{
    const qint64 days = kEpoch.daysTo(dt.date());
    const qint64 ms = dt.time().msecsSinceStartOfDay();
    return static_cast<double>(days) + static_cast<double>(ms) / kMsPerDay;
}

QDateTime dateTimeFromDayNumber(double days)
{
    // floor keeps the time part from going negative before the epoch: -0.25 becomes day -1 plus
    // 0.75, which is 18:00.
    const double whole = std::floor(days);
    qint64 ms = std::llround((days - whole) * kMsPerDay);
    qint64 d = static_cast<qint64>(whole);
    // Rounding can reach a full 86400000 ms, which is no time of day, so it carries into the next
    // day.
    if (ms >= static_cast<qint64>(kMsPerDay)) { ++d; ms -= static_cast<qint64>(kMsPerDay); }
    return QDateTime(kEpoch.addDays(d), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

} // namespace data
KW_NS_END

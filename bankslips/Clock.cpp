/*
 * Hoje returns the date set by a FixedClock, otherwise the system's; destroying a FixedClock
 * clears the shared date without restoring an earlier one.
 */
#include "bankslips/Clock.h"

#include <optional>

KW_NS_BEGIN
namespace boleto {

namespace {
std::optional<QDate>& fixedToday() {
    static std::optional<QDate> today;
    return today;
}
}  // namespace

QDate Hoje() { return fixedToday().value_or(QDate::currentDate()); }

FixedClock::FixedClock(QDate today) { fixedToday() = today; }
FixedClock::~FixedClock() { fixedToday().reset(); }

}  // namespace boleto
KW_NS_END

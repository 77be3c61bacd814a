/*
 * Holds the Portuguese month and weekday names in fixed tables, so the names do not depend on the
 * process locale. The four public functions differ only in the table they hand to pick, which does
 * the range check and the conversion to QString.
 */
#include "platform/text/FormatSettings.h"

#include <array>

KW_NS_BEGIN
namespace text {

namespace {
const std::array<const char16_t*, 12> kShortMonths = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                                     u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
const std::array<const char16_t*, 12> kLongMonths = {u"janeiro", u"fevereiro", u"março",    u"abril",
                                                    u"maio",    u"junho",     u"julho",    u"agosto",
                                                    u"setembro", u"outubro",  u"novembro", u"dezembro"};
// Monday first, as QDate::dayOfWeek counts.
const std::array<const char16_t*, 7> kShortDays = {u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb", u"dom"};
const std::array<const char16_t*, 7> kLongDays = {u"segunda-feira", u"terça-feira", u"quarta-feira",
                                                  u"quinta-feira",  u"sexta-feira", u"sábado",
                                                  u"domingo"};

// N comes from the table itself, so the same check serves twelve months and seven days. Numbers
// outside 1..N give an empty string; month 3 reads index 2, "mar".
template <std::size_t N>
QString pick(const std::array<const char16_t*, N>& names, int oneBased)
{
    if (oneBased < 1 || oneBased > static_cast<int>(N)) return QString();
    return QString::fromUtf16(names[static_cast<std::size_t>(oneBased - 1)]);
}
} // namespace

QString shortMonthName(int month) { return pick(kShortMonths, month); }
QString longMonthName(int month) { return pick(kLongMonths, month); }
QString shortDayName(int dayOfWeek) { return pick(kShortDays, dayOfWeek); }
QString longDayName(int dayOfWeek) { return pick(kLongDays, dayOfWeek); }

} // namespace text
KW_NS_END

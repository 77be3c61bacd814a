// The period combo's bounds over fixed server dates: weeks start on Monday, months by the calendar.
#include "orders/PeriodoPedido.h"

#include <gtest/gtest.h>

namespace kw::testing {
namespace {

// Pins down how a period item and a reading of today become a first and a last date. The clock is
// passed to CalculaPeriodo as a callable, so the cases run on fixed dates and one test can let the
// day change between two reads. Both bounds belong to the period, and the current week and month
// stop at today, not at their last day.
struct PeriodCase {
    const char* name;
    int item;
    QDate today;
    QDate from, to;
};

TEST(PeriodoPedido, BoundsByItem)
{
    const QDate mon(2024, 3, 4), wed(2024, 3, 6), sun(2024, 3, 10);
    const QDate custom1(2023, 5, 1), custom2(2023, 5, 9);
    // Last week is the same Monday to Sunday from whichever day it is asked: Monday 4 March and
    // Sunday 10 March both give 26 February to 3 March.
    const PeriodCase cases[] = {
        {"Hoje", ppHoje, wed, wed, wed},
        {"Ontem on the 1st", ppOntem, QDate(2024, 3, 1), QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"Esta Semana on a Wednesday", ppEstaSemana, wed, mon, wed},
        {"Esta Semana on a Monday", ppEstaSemana, mon, mon, mon},
        {"Esta Semana on a Sunday", ppEstaSemana, sun, mon, sun},
        {"Semana Passada on a Monday", ppSemanaPassada, mon, QDate(2024, 2, 26), QDate(2024, 3, 3)},
        {"Semana Passada on a Sunday", ppSemanaPassada, sun, QDate(2024, 2, 26), QDate(2024, 3, 3)},
        {"Este Mês", ppEsteMes, wed, QDate(2024, 3, 1), wed},
        {"Mês Passado on 1 March of a leap year", ppMesPassado, QDate(2024, 3, 1), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"Mês Passado on 1 March of a common year", ppMesPassado, QDate(2023, 3, 1), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {"Mês Passado in January", ppMesPassado, QDate(2024, 1, 15), QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {"Periodo Personalizado", ppPersonalizado, wed, custom1, custom2},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LimitesPeriodo p = CalculaPeriodo(c.item, [&] { return c.today; }, custom1, custom2);
        EXPECT_EQ(p.data, c.from);
        EXPECT_EQ(p.dataFinal, c.to);
    }
}

TEST(PeriodoPedido, TodayIsReadForEachBound)
{
    // The clock passes midnight between the two reads: each bound takes its own reading.
    int reads = 0;
    // The post-increment gives 6 March first and 7 March second.
    const auto clock = [&] { return QDate(2024, 3, 6).addDays(reads++); };
    const LimitesPeriodo p = CalculaPeriodo(ppHoje, clock, {}, {});
    EXPECT_EQ(reads, 2);
    // daysTo is signed, so 1 also proves that the start took the earlier reading.
    EXPECT_EQ(p.data.daysTo(p.dataFinal), 1);
}

} // namespace
} // namespace kw::testing

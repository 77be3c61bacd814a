/*
 * Runs formatDateTime over a table of patterns against one fixed moment, each row becoming a
 * parameterised test of its own, then over a few single cases: midnight, noon, a leap day and an
 * invalid date. The rows pin down the pattern language: d, m and y mean the same in either case,
 * am/pm keeps the case it is written in, and names come out in Portuguese.
 */
#include "platform/text/DateTimeFormat.h"

#include <gtest/gtest.h>

using namespace kw::text;

namespace {

struct DateCase {
    const char* pattern;
    const char* expected;
};

// Wednesday 5 March 2025, 14:07:09.045
const QDateTime kMoment(QDate(2025, 3, 5), QTime(14, 7, 9, 45));

// Month 3 and minute 7 differ, so a wrong reading of mm shows up: in "hh:mm:ss dd/mm" the first mm
// gives 07 and the second 03.
const DateCase kDateCases[] = {
    {"dd/mm/yyyy", "05/03/2025"},
    {"DD/MM/YYYY", "05/03/2025"},
    {"d/m/yy", "5/3/25"},
    {"dd/mm/yyyy hh:nn:ss", "05/03/2025 14:07:09"},
    {"hh:nn", "14:07"},
    {"hh:mm", "14:07"},            // m right after an hour means minutes
    {"hh:mm:ss dd/mm", "14:07:09 05/03"},
    {"h:n:s", "14:7:9"},
    {"mmmm", "março"},
    {"mmm", "mar"},
    {"dddd", "quarta-feira"},
    {"ddd", "qua"},
    {"ddddd", "05/03/2025"},
    {"dddddd", "quarta-feira, 5 de março de 2025"},
    {"yyyy", "2025"},
    {"YY", "25"},
    {"DDMMYYYY", "05032025"},
    {"z", "45"},
    {"zzz", "045"},
    {"hh:nn:ss.zzz", "14:07:09.045"},
    {"h am/pm", "2 pm"},
    {"hh AM/PM", "02 PM"},
    {"h a/p", "2 p"},
    {"t", "14:07"},
    {"tt", "14:07:09"},
    {"c", "05/03/2025 14:07:09"},
    {"\"Dia\" dd 'de' mmmm", "Dia 05 de março"},
    {"mmmm/yyyy", "março/2025"},
};

class DateFormatTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFormatTest, FormatsAsTheErpShows)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), kMoment).toStdString(), c.expected) << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(Patterns, DateFormatTest, ::testing::ValuesIn(kDateCases));

TEST(DateFormat, MidnightAndTwelveHourEdges)
{
    const QDateTime midnight(QDate(2024, 12, 1), QTime(0, 0));
    EXPECT_EQ(formatDateTime("c", midnight).toStdString(), "01/12/2024");  // no time at midnight
    EXPECT_EQ(formatDateTime("h am/pm", midnight).toStdString(), "12 am");
    // The twelve-hour clock has no hour 0: 00:00 becomes 12 am and 12:30 becomes 12 pm.
    EXPECT_EQ(formatDateTime("h am/pm", QDateTime(QDate(2024, 12, 1), QTime(12, 30))).toStdString(), "12 pm");
    EXPECT_EQ(formatDateTime("dddd", midnight).toStdString(), "domingo");
    EXPECT_EQ(formatDateTime("dd/mm/yyyy", QDate(2024, 2, 29)).toStdString(), "29/02/2024");
    EXPECT_TRUE(formatDateTime("dd/mm/yyyy", QDateTime()).isEmpty());
}

} // namespace

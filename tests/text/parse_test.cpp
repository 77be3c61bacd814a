/*
 * Checks the reading of numbers and dates typed in the Brazilian way. Both parsers refuse bad text
 * with a ConvertError, and each has a quiet variant: parseFloat takes an ok flag, and
 * tryParseDateTime returns an invalid value.
 */
#include "platform/text/ConvertError.h"
#include "platform/text/DateParse.h"
#include "platform/text/NumberParse.h"

#include <gtest/gtest.h>

using namespace kw::text;

namespace {

TEST(ParseFloat, AcceptsBrazilianNumbers)
{
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"1234,56", 1234.56},   {"1.234,56", 1234.56}, {"1.234.567", 1234567.0}, {"-1,5", -1.5},
        {"+2", 2.0},            {" 42 ", 42.0},        {",5", 0.5},              {"3,", 3.0},
        {"1,5E3", 1500.0},      {"0", 0.0},            {"-0,001", -0.001},       {"12.345,6789", 12345.6789},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseFloat(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ParseFloat, RefusesGarbageWithAClearMessage)
{
    // The dot only separates groups of three digits, so "1.5" and "12.34,5" are refused instead of
    // being read as decimals, while blanks are accepted around a number but not inside it.
    const char* garbage[] = {"", "  ", "abc", "1.5", "1,2,3", "12.34,5", "1 000", "--1", "1,5x", ",", "1..234"};
    for (const char* text : garbage) {
        bool ok = true;
        parseFloat(QString::fromUtf8(text), &ok);
        EXPECT_FALSE(ok) << text;
    }
    try {
        // Without the ok flag the same refusal is thrown, with the text quoted in the message.
        parseFloat(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' não é um valor numérico válido");
    }
}

TEST(ParseDate, ShortDateFormat)
{
    EXPECT_EQ(parseDate("05/03/2025"), QDate(2025, 3, 5));
    EXPECT_EQ(parseDate("5/3/2025"), QDate(2025, 3, 5));
    EXPECT_EQ(parseDate("29/02/2024"), QDate(2024, 2, 29));
    // The two-digit year checks depend on today's date. In 2025 century is 2000: "01/01/25" must
    // give 2025, and "01/01/00" may give 1900 or later.
    const int century = QDate::currentDate().year() / 100 * 100;
    EXPECT_EQ(parseDate("01/01/" + QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0')).year(),
              QDate::currentDate().year());
    EXPECT_GE(parseDate("01/01/00").year(), century - 100);
    EXPECT_EQ(parseDateTime("05/03/2025 14:07:09"), QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(parseDateTime("05/03/2025 14:07"), QDateTime(QDate(2025, 3, 5), QTime(14, 7)));
}

TEST(ParseDate, RefusesDaysThatDoNotExist)
{
    const char* bad[] = {"31/02/2024", "29/02/2023", "00/01/2024", "01/13/2024", "2024-01-01", "01/01/202", "",
                         "01/01/2024 25:00", "1/1/2024x"};
    for (const char* text : bad) EXPECT_THROW(parseDate(QString::fromUtf8(text)), ConvertError) << text;
    // The date is valid here; the time behind it is what parseDate refuses.
    EXPECT_THROW(parseDate("05/03/2025 10:00"), ConvertError);
    EXPECT_FALSE(tryParseDateTime("31/04/2024").isValid());
}

} // namespace

/*
 * Pins down how numbers are turned into text with a comma for decimals and a dot for thousands. A
 * table of pattern, value and text feeds formatFloat through a parameterised fixture; single tests
 * then cover the process locale, refused exponent patterns and formatFloatFixed, which takes a
 * count of decimals instead of a pattern and puts in no thousands dots.
 */
#include "platform/text/ConvertError.h"
#include "platform/text/FloatFormat.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace kw::text;

namespace {

struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
};

// The section is chosen after rounding: 0.001 under two decimals is 0,00 and so takes the third
// section, and -0.001 loses its sign. Rounding works on the decimal digits and not on the binary
// value: 1.005 is stored slightly below itself, yet must give 1,01.
const FloatCase kFloatCases[] = {
    // thousands and decimals
    {",0.000", 1234567.891, "1.234.567,891"},
    {",0.000", 0.5, "0,500"},
    {",0.000", -1234.5, "-1.234,500"},
    {",0.00", 999.995, "1.000,00"},
    {",0.00", 1.005, "1,01"},      // half away from zero on the shown digits
    {",0.00", -1.005, "-1,01"},
    {",0.00", 2.675, "2,68"},
    {",0.00", 100, "100,00"},
    {",0.00", 1000, "1.000,00"},
    {",0", 1234567, "1.234.567"},
    {",0", 0.5, "1"},
    {",0", -0.5, "-1"},
    {",0", 123, "123"},
    {",0", 0, "0"},
    // sections
    {",0.00;(,0.00)", 1234.5, "1.234,50"},
    {",0.00;(,0.00)", -1234.5, "(1.234,50)"},
    {",0.00;(,0.00)", 0, "0,00"},
    {",0.00;(,0.00);zero", 0, "zero"},
    {",0.00;(,0.00);zero", 0.001, "zero"},  // rounds to zero: the zero section
    {",0.00", -0.001, "0,00"},               // no "-0,00"
    {"#,0.000;-#,0.000", -5.5, "-5,500"},
    {" ,0.000;- ,0.000", -5.5, "- 5,500"},
    {" ,0.000;- ,0.000", 5.5, " 5,500"},
    {"0.00;;zero", -3, "-3,00"},             // empty negative section: the first one with a sign
    // optional digits
    {"###,##0.000", 5, "5,000"},
    {"###,##0.000", 1234567.8, "1.234.567,800"},
    {"###,##0.00", 0.1, "0,10"},
    {"#,###,###,##0.00", 1234567890.12, "1.234.567.890,12"},
    {"###,##0.#", 5, "5"},
    {"###,##0.#", 5.25, "5,3"},
    {"###,##0.#", 1234.04, "1.234"},
    {"###,###0.000", 12345.6789, "12.345,679"},
    {"###,##0.0000", 1.23456, "1,2346"},
    {",0.00#", 1.5, "1,50"},
    {",0.00#", 1.2345, "1,235"},
    {",0.0000#", 2, "2,0000"},
    {"#,0.0000", 1234.5, "1.234,5000"},
    {"0.00", 1234.5, "1234,50"},
    {"0.00", 0, "0,00"},
    {"00.0", 5, "05,0"},
    {"#.##", 0.5, ",5"},
    {"#.##", 0, ""},
    {"0.", 5, "5"},
    // literals
    {"Total:,0", 1234, "Total:1.234"},
    {"Total:,0", -1234, "Total:-1.234"},
    {"\"R$ \",0.00", 10, "R$ 10,00"},
    {"'kg' 0", 7, "kg 7"},
    {"0 'un;id'", 7, "7 un;id"},  // a quoted ";" does not split sections
    {",0.000000", 0.1234565, "0,123457"},
    {",0.00", 1e15, "1.000.000.000.000.000,00"},
};

class FloatFormatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormatTest, FormatsAsTheErpShows)
{
    const FloatCase& c = GetParam();
    // The pattern and value are printed on failure because many rows share a pattern and the
    // expected text alone would not tell which row broke.
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value).toStdString(), c.expected)
        << "pattern " << c.pattern << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Patterns, FloatFormatTest, ::testing::ValuesIn(kFloatCases));

TEST(FloatFormat, IgnoresTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer that the
    // returned pointer refers to.
    const std::string saved = previous ? previous : "C";
    // A machine without the German locale gets C.UTF-8, so the test still runs there, though with
    // a dot as the process's decimal sign.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C.UTF-8");
    EXPECT_EQ(formatFloat(",0.00", 1234.5).toStdString(), "1.234,50");
    EXPECT_EQ(formatFloatFixed(1234.5, 2).toStdString(), "1234,50");
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FloatFormat, RefusesExponentPatterns)
{
    EXPECT_THROW(formatFloat("0.00E+00", 1.0), ConvertError);
}

TEST(FloatFormat, FixedNotation)
{
    // Halves go away from zero: 2.5 with no decimals gives 3, where rounding to even would give 2.
    // A value that rounds to nothing carries no minus sign.
    struct Case {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {1234.5, 2, "1234,50"}, {-1234.5, 2, "-1234,50"}, {0.125, 2, "0,13"}, {-0.001, 2, "0,00"},
        {2.5, 0, "3"},          {-2.5, 0, "-3"},          {0, 3, "0,000"},    {1e-7, 4, "0,0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloatFixed(c.value, c.decimals).toStdString(), c.expected) << c.value << " / " << c.decimals;
}

} // namespace

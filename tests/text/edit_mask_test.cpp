#include "platform/text/EditMask.h"
#include "tests/support/Printing.h"

#include <gtest/gtest.h>

using namespace kw::text;

namespace {

const char* const kCnpj = "99.999.999/9999-99;0;_";
const char* const kCpf = "999.999.999-99;0;_";

struct FormatCase {
    const char* mask;
    const char* value;
    const char* shown;
};

const FormatCase kFormatCases[] = {
    {kCnpj, "12345678000199", "12.345.678/0001-99"},
    {kCpf, "12345678909", "123.456.789-09"},
    {kCnpj, "1234", "12.34_.___/____-__"},                   // a short value leaves blanks
    {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000199", "12.345.678/0001-99"},
    {"00000-000;0; ", "0131", "0131 -   "},
    {"!###\\.###\\.###\\.###\\-##;0; ", "00012345678909", "000.123.456.789-09"},
    {"99.999-999;1;_", "12.345-678", "12.345-678"},          // a value that holds the literals
    {"99.999-999;1;_", "12345678", "12.345-678"},            // ... or lacks them
    {"000-000;0;*", "12a456", "12*-456"},                     // a character that does not fit its slot
    {">LL-0000;0;_", "ab1234", "AB-1234"},                    // letter case
    {"\\A\\-00;0;_", "7", "A-7_"},                            // escaped slot characters are literals
    {"", "abc", "abc"},                                       // no mask: the value as it is
};

struct ValueCase {
    const char* mask;
    const char* shown;
    const char* value;
};

const ValueCase kValueCases[] = {
    {kCnpj, "12.345.678/0001-99", "12345678000199"},          // literals not stored
    {kCnpj, "12.345.6__/____-__", "123456"},                 // a value typed in part
    {kCnpj, "__.___.___/____-__", ""},                        // nothing typed: no value
    {"99.999-999;1;_", "12.345-678", "12.345-678"},           // literals stored
    {"99.999-999;1;_", "__.___-___", ""},
    {"!000\\.000;0; ", "123.4  ", "1234"},                    // a blank of its own
    {">LL-00;0;_", "ab-12", "AB12"},
};

struct LineEditCase {
    const char* mask;
    const char* lineEdit;
};

const LineEditCase kLineEditCases[] = {
    {kCnpj, "00.000.000/0000-00;_"},                          // optional digits
    {"!000\\.000\\.000\\-00;0; ", "999.999.999-99; "},        // required digits, blank of its own
    {"#####\\-##;0; ", "#####-##; "},
    {">LL<ll<>Cc;1;_", ">AA<aa!Xx;_"},
    {"Aa\\A\\9\\\\;0;_", "Nn\\A\\9\\\\;_"},                   // the line edit's special characters escaped
    {"(99) 9999;0;_", "(00) 0000;_"},
};

} // namespace

TEST(EditMask, LaysTheValueIntoTheMask)
{
    for (const FormatCase& c : kFormatCases)
        EXPECT_EQ(formatMaskText(QString::fromUtf8(c.mask), QString::fromUtf8(c.value)), QString::fromUtf8(c.shown))
            << c.mask << " / " << c.value;
}

TEST(EditMask, ReadsBackTheValueAMaskedEditShows)
{
    for (const ValueCase& c : kValueCases)
        EXPECT_EQ(EditMask(QString::fromUtf8(c.mask)).valueOf(QString::fromUtf8(c.shown)), QString::fromUtf8(c.value))
            << c.mask << " / " << c.shown;
    // What the mask shows of a value reads back as that value.
    for (const char* value : {"12345678000199", "1", "00000000000000"}) {
        const EditMask cnpj(QString::fromUtf8(kCnpj));
        EXPECT_EQ(cnpj.valueOf(cnpj.format(QString::fromUtf8(value))), QString::fromUtf8(value));
    }
}

TEST(EditMask, SpeaksTheLineEditsMaskLanguage)
{
    for (const LineEditCase& c : kLineEditCases)
        EXPECT_EQ(EditMask(QString::fromUtf8(c.mask)).lineEditMask(), QString::fromUtf8(c.lineEdit)) << c.mask;
}

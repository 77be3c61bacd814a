#include "bankslips/FieldFormat.h"

#include <gtest/gtest.h>

using namespace kw::boleto;

namespace {

struct FitCase {
    const char16_t* text;
    int width;
    bool left;
    char16_t fill;
    const char16_t* expected;
};

const FitCase kFitCases[] = {
    {u"12345", 3, false, u'0', u"345"},          // the rightmost characters are kept
    {u"ação", 6, true, u' ', u"ACAO  "},         // accents folded, left-aligned
    {u"-35710", 4, false, u'0', u"5710"},
    {u" x ", 3, false, u'#', u"  X"},            // a fill that is no letter or digit becomes a blank
    {u"7", 3, false, u'0', u"007"},
    {u"abcdef", 3, true, u'0', u"ABC"},          // left-aligned keeps the first characters
    {u"1", 3, true, u'0', u"100"},
    {u"Å?é", 3, true, u' ', u"  E"},             // unlisted characters become blanks, "?" included
    {u"", 2, false, u'0', u"00"},
};

}  // namespace

TEST(FormatarCampo, FitsCleansAndPads) {
    for (const FitCase& c : kFitCases)
        EXPECT_EQ(FormatarCampo(QString::fromUtf16(c.text), c.width, c.left, QChar(c.fill)),
                  QString::fromUtf16(c.expected))
            << "text " << QString::fromUtf16(c.text).toStdString();
}

TEST(RemoverZerosEsquerda, DropsEverythingBeforeTheFirstSignificantCharacter) {
    EXPECT_EQ(RemoverZerosEsquerda("000"), "");
    EXPECT_EQ(RemoverZerosEsquerda("0A1"), "1");
    EXPECT_EQ(RemoverZerosEsquerda("00-5"), "-5");
    EXPECT_EQ(RemoverZerosEsquerda("000120"), "120");
}

TEST(FormatarMascara, PutsTheMaskLiteralsBetweenTheDigits) {
    EXPECT_EQ(FormatarMascara("!000\\.000\\.000\\-00;0; ", "12345678901"), "123.456.789-01");
    EXPECT_EQ(FormatarMascara("!00\\.000\\.000\\/0000\\-00;0; ", "12345678000199"), "12.345.678/0001-99");
    EXPECT_EQ(FormatarMascara("00000-000;0; ", "01310100"), "01310-100");
    EXPECT_EQ(FormatarMascara("00000-000;0; ", "0131"), "0131 -   ");  // missing digits become the blank
}

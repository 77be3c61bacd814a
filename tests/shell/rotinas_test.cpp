#include "shell/Rotinas.h"

#include <gtest/gtest.h>

using namespace kw;

namespace {

std::string s(const QString& q) { return q.toStdString(); }

// A text laid out to a width, and what comes out.
struct WidthCase {
    const char* text;
    int width;
    const char* expected;
};

TEST(Rotinas, BlankTrimmingTouchesSpacesOnly)
{
    EXPECT_EQ(s(TiraBrancosEsquerda("   abc")), "abc");
    EXPECT_EQ(s(TiraBrancosEsquerda("  a b  ")), "a b  ");
    EXPECT_EQ(s(TiraBrancosDireita("  a b  ")), "  a b");
    EXPECT_EQ(s(TiraBrancos("   ")), "");
    EXPECT_EQ(s(TiraBrancos("")), "");
    EXPECT_EQ(s(TiraBrancos(" \ta\t ")), "\ta\t");  // tabs stay
}

TEST(Rotinas, Replication)
{
    EXPECT_EQ(s(ReplicaCaractere(u'x', 3)), "xxx");
    EXPECT_EQ(s(ReplicaCaractere(u'x', 0)), "");
    EXPECT_EQ(s(ReplicaCaractere(u'x', -1)), "");
    EXPECT_EQ(s(ReplicaTexto("ab", 3)), "ababab");
    EXPECT_EQ(s(ReplicaTexto("ab", -2)), "");
    EXPECT_EQ(s(SomenteNumeros("12.345.678/0001-90 ç")), "12345678000190");
    EXPECT_EQ(s(SomenteNumeros("abc")), "");
}

TEST(Rotinas, AlinhaDireitaCountsTheUntrimmedLength)
{
    const WidthCase cases[] = {
        {"abc", 8, "     abc"},
        {"abc", 2, "abc"},      // longer than the width: not cut
        {"abc", 3, "abc"},
        {" abc ", 8, "   abc"}, // 3 blanks from the untrimmed length 5, then the trimmed text
        {"", 3, "   "},
        {"  ab  cd  ", 4, "ab  cd"},
    };
    for (const WidthCase& c : cases) EXPECT_EQ(s(AlinhaDireita(c.text, c.width)), c.expected) << c.text << "/" << c.width;
}

TEST(Rotinas, JustificaTexto)
{
    const WidthCase cases[] = {
        {"ab cd", 7, "ab   cd"},                    // one gap takes both blanks
        {"a b c", 7, "a  b  c"},                    // one more blank per gap, left to right
        {"a b c", 8, "a  b   c"},                   // gaps run out: the rest in front of the last word
        {"a b c", 9, "a  b    c"},
        {"abcdef", 10, "abcdef"},                   // no blank: unchanged
        {"abc def", 5, "abc d"},                    // longer: cut
        {"abc def", 7, "abc def"},
        {"a  b", 6, "a    b"},
    };
    for (const WidthCase& c : cases) EXPECT_EQ(s(JustificaTexto(c.text, c.width)), c.expected) << c.text << "/" << c.width;
}

TEST(Rotinas, MonthNamesAndDates)
{
    EXPECT_EQ(s(NomeMes(1)), "Janeiro");
    EXPECT_EQ(s(NomeMes(3)), "Março");
    EXPECT_EQ(s(NomeMes(12)), "Dezembro");
    EXPECT_EQ(s(NomeMes(13)), "");

    const TPartesDataHora parts = DecompoeDataHora(QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9, 45)));
    EXPECT_EQ(parts, (TPartesDataHora{2025, 3, 5, 14, 7, 9, 45}));

    EXPECT_EQ(PrimeiroDiaMes(QDateTime(QDate(2024, 2, 29), QTime(23, 59))), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(PrimeiroDiaMes(QDate(2025, 12, 31)), QDateTime(QDate(2025, 12, 1), QTime(0, 0)));
}

TEST(Rotinas, ArredondaCasasTiesToEven)
{
    struct Case {
        double value;
        int places;
        double expected;
    } cases[] = {
        {2.5, 0, 2.0},   {3.5, 0, 4.0},     {-2.5, 0, -2.0}, {-3.5, 0, -4.0}, {2.6, 0, 3.0},
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {1.23456, 4, 1.2346},             {7.0, 2, 7.0},
        {1e300, 10, 1e300},   // scaled beyond a double's fraction: unchanged, no overflow
        {0.5, 255, 0.5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ArredondaCasas(c.value, c.places), c.expected) << c.value << "/" << c.places;
}

} // namespace

/*
 * Checks the free text and rounding helpers, then the guard for names that go into SQL text. The
 * helpers are compared on literal input and output. The guard has a Boolean test and two requiring
 * forms, which hand back the name or list and throw std::invalid_argument on anything else.
 */
#include "shell/SqlIdentifier.h"
#include "shell/TextRoutines.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kw;

namespace {

std::string s(const QString& q) { return q.toStdString(); }

TEST(TextRoutines, SubstituiTextoDoesNotRescan)
{
    EXPECT_EQ(s(SubstituiTexto("aa", "a", "aa")), "aaaa");
    EXPECT_EQ(s(SubstituiTexto("abcabc", "bc", "X")), "aXaX");
    EXPECT_EQ(s(SubstituiTexto("abc", "B", "X")), "abc");   // case-sensitive
    EXPECT_EQ(s(SubstituiTexto("abc", "", "X")), "abc");
    // Matching runs from the left without overlap: the first two letters become b and the third
    // stays.
    EXPECT_EQ(s(SubstituiTexto("aaa", "aa", "b")), "ba");
}

TEST(TextRoutines, JuntaLinhas)
{
    // Each line is trimmed and then joined with one blank, so "a", an empty line and "b" give two
    // blanks. A final line break adds nothing.
    EXPECT_EQ(s(JuntaLinhas(" a \r\n\r\nb")), "a  b");  // the empty line adds one blank
    EXPECT_EQ(s(JuntaLinhas(" a \n\nb")), "a  b");
    EXPECT_EQ(s(JuntaLinhas("SELECT *\r\n  FROM T\r\n WHERE X = 1\r\n")), "SELECT * FROM T WHERE X = 1");
    EXPECT_EQ(s(JuntaLinhas("")), "");
}

TEST(TextRoutines, IIfConvertsTheCondition)
{
    EXPECT_EQ(IIf(true, 1, 2).toInt(), 1);
    EXPECT_EQ(IIf(false, 1, 2).toInt(), 2);
    EXPECT_EQ(IIf(0, "a", "b").toString(), "b");
    EXPECT_EQ(IIf(2.5, "a", "b").toString(), "a");
    EXPECT_EQ(IIf(QStringLiteral("TRUE"), "a", "b").toString(), "a");
    EXPECT_EQ(IIf(QStringLiteral("0"), "a", "b").toString(), "b");
    // A null or an unknown word throws instead of counting as false.
    EXPECT_THROW(IIf(QVariant(), "a", "b"), std::invalid_argument);
    EXPECT_THROW(IIf(QStringLiteral("talvez"), "a", "b"), std::invalid_argument);
}

TEST(TextRoutines, ArredondaInteiro)
{
    // Halves go up, so 2.5 gives 3 and -2.5 gives -2. The results match adding 0.5 and cutting
    // toward zero: -2.6 becomes -2.1, then -2.
    struct Case {
        double value;
        qint64 expected;
    } cases[] = {
        {2.5, 3}, {2.4999, 2}, {2.49995, 3},  // at the currency's four decimals 2.49995 is 2.5000
        {-2.5, -2}, {-2.6, -2}, {0, 0}, {7, 7}, {0.5, 1}, {1234.5001, 1235},
    };
    for (const Case& c : cases) EXPECT_EQ(ArredondaInteiro(c.value), c.expected) << c.value;
}

TEST(TextRoutines, DiretorioTemporarioEndsWithSeparator)
{
    const QString dir = DiretorioTemporario();
    EXPECT_TRUE(dir.endsWith(QDir::separator()));
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

TEST(SqlIdentifier, AcceptsNamesRefusesFragments)
{
    for (const char* ok : {"CONFIG_KORVO", "KORVO.CONFIG_KORVO", " KORVO_VEN.SQ_PEDIDO ", "A$B#1", "_X"})
        EXPECT_TRUE(isSqlIdentifier(ok)) << ok;
    for (const char* bad : {"", "1ABC", "A B", "A;DROP TABLE X", "A--", "A.", ".A", "A'B", "A=1", "A,B"})
        EXPECT_FALSE(isSqlIdentifier(bad)) << bad;
    // The single name comes back trimmed, while the list comes back with its inner blanks as
    // given.
    EXPECT_EQ(s(requireSqlIdentifier(" SQ_X ", "ProximoSequencial")), "SQ_X");
    EXPECT_THROW(requireSqlIdentifier("X FROM DUAL; --", "ValorConfiguracao"), std::invalid_argument);
    EXPECT_EQ(s(requireSqlIdentifierList("A, B,C", "BuscaRegistro")), "A, B,C");
    EXPECT_THROW(requireSqlIdentifierList("A, (SELECT 1)", "BuscaRegistro"), std::invalid_argument);
}

} // namespace

/*
 * Edits SQL as a list of lines, where marker comments show the places to cut or fill, and checks
 * that editing an open query's text closes it while parameter values stay.
 */
#include "DataFixture.h"

namespace kwtest {
namespace {

TEST(SqlText, MarkerLinesAreFoundCutAndRewritten)
{
    SqlText sql(QStringLiteral("SELECT * FROM PEDIDO\r\n/* Clausula WHERE */\nWHERE 1 = 1\n/* Clausula ORDER BY */\nORDER BY 1"));
    // The \r\n counts as one line break like the plain \n, giving five lines numbered from 0.
    ASSERT_EQ(sql.count(), 5);
    EXPECT_EQ(sql.indexOfLast(QStringLiteral("/* Clausula ORDER BY */")), 3);
    EXPECT_EQ(sql.indexOfLast(QStringLiteral("/*FILTRO*/")), -1);
    // With one argument the cut runs from that line to the end, so marker and ORDER BY 1 both go.
    sql.removeRange(sql.indexOfLast(QStringLiteral("/* Clausula ORDER BY */")));
    sql.append(QStringLiteral("ORDER BY \"VALOR\""));
    sql.insert(2, QStringLiteral("AND X = :X"));
    sql.replaceInLines(QStringLiteral("1 = 1"), QStringLiteral("2 = 2"));
    EXPECT_EQ(sql.text(), QStringLiteral("SELECT * FROM PEDIDO\n/* Clausula WHERE */\nAND X = :X\nWHERE 2 = 2\nORDER BY \"VALOR\""));
    sql.remove(2);
    EXPECT_EQ(sql.count(), 4);
}

TEST(SqlText, ReplacementDoesNotSpanLines)
{
    SqlText sql(QStringLiteral("AND A =\n1"));
    // Each line is searched by itself, so a pattern containing a line break cannot match.
    sql.replaceInLines(QStringLiteral("A =\n1"), QStringLiteral("B"));
    EXPECT_EQ(sql.text(), QStringLiteral("AND A =\n1"));
}

class SqlTextOfQuery : public DataFixture {};

TEST_F(SqlTextOfQuery, ChangingTheTextClosesTheQueryAndKeepsParamValues)
{
    auto q = query(QStringLiteral("SELECT * FROM PEDIDO\nWHERE VALOR > :MINIMO\n/*FILTRO*/"));
    q->paramByName(QStringLiteral("MINIMO")).setAsFloat(15);
    q->open();
    EXPECT_EQ(q->recordCount(), 2);
    q->sql().setLine(q->sql().indexOfLast(QStringLiteral("/*FILTRO*/")), QStringLiteral("AND IMPRESSO = :IMPRESSO"));
    EXPECT_FALSE(q->active());
    q->paramByName(QStringLiteral("IMPRESSO")).setAsInteger(0);
    // MINIMO was not set again and is still 15. Of the two orders above it, only P3 has IMPRESSO =
    // 0.
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString(), QStringLiteral("P3"));
}

} // namespace
} // namespace kwtest

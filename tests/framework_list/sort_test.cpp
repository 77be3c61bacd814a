// The title-click sort over the SQL marker lines.
#include "tests/framework_list/ListFormFixture.h"

#include "framework/SqlMarkers.h"
#include "platform/ui/Controls.h"

#include <QHeaderView>
#include <QTreeView>

namespace kw::testing {
namespace {

// mid without a length runs to the end, so five lines and n = 2 start at index 3.
QStringList lastLines(const data::Query& q, int n) { return q.sql().lines().mid(q.sql().count() - n); }

// Covers the two text helpers alone: MarkerLine gives a zero-based index or -1, and QuotedName
// doubles a quote inside the name.
TEST(SqlMarkers, MarkerOnTheFirstLineCountsAsAbsent)
{
    EXPECT_EQ(MarkerLine({"/* Clausula WHERE */ SELECT 1", "FROM dual"}, kWhereMarker), -1);
    EXPECT_EQ(MarkerLine({"SELECT 1", "/* Clausula WHERE */", "x", "/* Clausula WHERE */"}, kWhereMarker), 3);
    EXPECT_EQ(QuotedName("NOME"), "\"NOME\"");
    EXPECT_EQ(QuotedName("A\"B"), "\"A\"\"B\"");
}

// The second click finds the marker and sort line of the first and must replace them, not add
// another pair.
TEST_F(ListFormTest, SameTitleTwiceLeavesOneSortPart)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList();
    l.CliqueTitulo(*l.Grid, "NOME");
    l.CliqueTitulo(*l.Grid, "NOME");
    const QStringList lines = l.MainTable->sql().lines();
    EXPECT_EQ(lines.count(kOrderByMarker), 1);
    // The marker itself starts with a comment sign, so only real sort lines are counted.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QString& line) { return line.startsWith("ORDER BY "); }), 1);
    EXPECT_EQ(lastLines(*l.MainTable, 2), QStringList({kOrderByMarker, "ORDER BY \"NOME\""}));
    EXPECT_EQ(lines.count(kWhereMarker), 1);
    EXPECT_TRUE(l.MainTable->active());
    EXPECT_EQ(column("NOME"), QStringList({"ALFA", "BETA", "DELTA", "GAMA", "O'HARA"}));
}

// The WHERE marker goes in ahead of the ORDER BY marker, so a later filter has its place before
// the sort.
TEST_F(ListFormTest, QueryWithoutMarkersGetsBothOnFirstClick)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList("SELECT CODIGO, NOME, DATA\n  FROM KW_TESTE_LISTA");
    l.CliqueTitulo(*l.Grid, "DATA");
    EXPECT_EQ(l.MainTable->sql().lines(),
              QStringList({"SELECT CODIGO, NOME, DATA", "  FROM KW_TESTE_LISTA", kWhereMarker, kOrderByMarker, "ORDER BY \"DATA\""}));
    EXPECT_EQ(column("CODIGO"), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(ListFormTest, TitleClickOfTheGridSortsByItsField)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList();
    // Guards the signal below, which needs the index of an existing column.
    const int section = l.Grid->columnOfField("NOME");
    ASSERT_GE(section, 0);
    // The title is clicked; the grid reports it to the list's handler, which re-sorts.
    emit l.Grid->tree()->header()->sectionClicked(section);
    EXPECT_EQ(l.MainTable->sql().lines().last(), "ORDER BY \"NOME\"");
}

// The direction comes from the order the view shows, not from the query, whose text ends in an
// ascending sort both times.
TEST_F(ListFormTest, ViewSortedAscendingTurnsDescending)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList();
    auto* view = l.component<grid::GridView>("cxGridTV1");
    view->setFocusedColumn(view->columnOfField("CODIGO"));
    view->setSortOrder("CODIGO", grid::SortOrder::Ascending);
    l.CliqueTituloCxGrid("cxGridTV1");
    EXPECT_EQ(l.MainTable->sql().lines().last(), "ORDER BY \"CODIGO\" DESC");
    EXPECT_EQ(column("CODIGO"), QStringList({"5", "4", "3", "2", "1"}));
    // Nothing resets the view in between, so the first click must have left it in a state that
    // makes this one ascending again.
    l.CliqueTituloCxGrid("cxGridTV1");
    EXPECT_EQ(l.MainTable->sql().lines().last(), "ORDER BY \"CODIGO\"");
}

// The unknown column only fails when the query is opened, and the exception reaches the caller. By
// then the query is closed, but the buttons and the mouse cursor must be back as before.
TEST_F(ListFormTest, RefusedSortLeavesQueryClosedAndButtonsAsTheyWere)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList();
    ASSERT_TRUE(l.B_Altera->isEnabled());
    EXPECT_ANY_THROW(l.CliqueTitulo(*l.Grid, "SEM_COLUNA"));
    EXPECT_FALSE(l.MainTable->active());
    EXPECT_TRUE(l.B_Altera->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Under this rule an existing ORDER BY marker suffices and no WHERE marker is added.
TEST_F(ListFormTest, DetailRuleAddsWhereMarkerOnlyWithoutSortPart)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList("SELECT CODIGO, NOME FROM KW_TESTE_LISTA\n/* Clausula ORDER BY */\nORDER BY 1");
    SortQueryByField(*l.MainTable, "NOME", WhereMarkerRule::WhenNoOrderByMarker);
    EXPECT_FALSE(l.MainTable->sql().contains(kWhereMarker));
    // The new text has neither marker, so now the WHERE marker is expected right after the SELECT,
    // at index 1.
    l.MainTable->sql().setText("SELECT CODIGO, NOME FROM KW_TESTE_LISTA");
    SortQueryByField(*l.MainTable, "NOME", WhereMarkerRule::WhenNoOrderByMarker);
    EXPECT_EQ(l.MainTable->sql().lines().mid(1, 1), QStringList({kWhereMarker}));
}

} // namespace
} // namespace kw::testing

// TcxGridStatus on a grouped view over rows in memory: what it remembers and how it finds the rows
// again after they were read anew (the view is set up through its API: a unit test of the class).
#include "stockquery/TcxGridStatus.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TableRowSource.h"
#include "tests/support/ScreenFixture.h"

#include <QTreeView>

#include <gtest/gtest.h>

namespace kw {
namespace {

using data::Variant;

// Each test gets its own view and rows. A test calls fill again to stand for a search run anew:
// the status must then find its rows by key values, since indexes taken from the old source no
// longer count.
class GridStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is built, so this comes ahead of
        // the view.
        testing::ensureApplication();
        holder = std::make_unique<grid::GridView>();
        // Group indexes 0 and 1 make two levels, family then line; -1 leaves a plain column.
        // Product rows therefore lie at level 2, below both.
        view().setColumns({column("FAMILIA", 0), column("LINHA", 1), column("PRODUTO", -1), column("EMPRESA", -1)});
        // Product 4 is there twice, once for each company, so PRODUTO alone does not tell its rows
        // apart. The tests on keys rest on this.
        fill({{"A", "A1", 1, 1}, {"A", "A1", 2, 1}, {"A", "A2", 3, 1}, {"B", "B1", 4, 1}, {"B", "B1", 4, 2}, {"B", "B2", 5, 1}});
        // Extended selection lets two rows be selected at once, which the selection test needs.
        view().tree()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view().resize(400, 300);
        view().show();
    }
    static grid::GridColumn column(const char* field, int group)
    {
        grid::GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.groupIndex = group;
        return c;
    }
    // The rows read anew: a fresh source, as a re-opened query gives.
    void fill(const std::vector<std::vector<Variant>>& rows)
    {
        auto fresh = std::make_unique<grid::TableRowSource>(std::vector<grid::TableField>{{QStringLiteral("FAMILIA"), data::FieldType::String},
                                                                                             {QStringLiteral("LINHA"), data::FieldType::String},
                                                                                             {QStringLiteral("PRODUTO"), data::FieldType::Float},
                                                                                             {QStringLiteral("EMPRESA"), data::FieldType::Float}});
        for (const auto& r : rows) fresh->appendRow(r);
        // The view takes the new source first; the move on the next line then destroys the old
        // one, which the view has already let go.
        view().setSource(fresh.get());
        source = std::move(fresh);
    }
    QModelIndex product(int code, int company = 1)
    {
        // Looks through the listed rows only, so a product inside a closed group gives an invalid
        // index. The tests use that answer to tell that a group is closed. Columns 2 and 3 of the
        // source are PRODUTO and EMPRESA.
        for (const QModelIndex& row : ListedRows(view()))
            if (!view().model()->isGroup(row) && view().source()->value(view().model()->masterRow(row), 2).toInt() == code &&
                view().source()->value(view().model()->masterRow(row), 3).toInt() == company)
                return row;
        return {};
    }
    // Meant for product rows: a group has no source row of its own to read the value from.
    int productOf(const QModelIndex& row) { return view().source()->value(view().model()->masterRow(row), 2).toInt(); }

    grid::GridView& view() { return *holder; }
    std::unique_ptr<grid::GridView> holder;
    std::unique_ptr<grid::TableRowSource> source;
};

TEST_F(GridStatusTest, EmptyViewRestoresOnlyACollapsedView)
{
    fill({});
    TcxGridStatus status(view(), QStringLiteral("PRODUTO"));
    EXPECT_EQ(status.GroupRecords.Count(), 0);
    EXPECT_EQ(status.SelectedRecords.Count(), 0);
    EXPECT_FALSE(status.AFocusedRow);
    EXPECT_FALSE(status.TopRow);
    EXPECT_EQ(status.SelStartItem, -1);
    fill({{"A", "A1", 1, 1}});
    // Opened beforehand, so that the group found closed below was closed by Restore and did not
    // merely start that way.
    view().expandAll();
    status.Restore(view());
    EXPECT_FALSE(view().tree()->isExpanded(ListedRows(view()).front()));
    EXPECT_TRUE(view().tree()->selectionModel()->selectedRows().isEmpty());
    // The view must be painting again once Restore has returned.
    EXPECT_TRUE(view().updatesEnabled());
}

TEST_F(GridStatusTest, GroupsSelectionAndFocusComeBackAfterTheRowsAreReadAgain)
{
    view().expandAll();
    // Family B's line B2 closed, family A's line A2 closed; product 3 is then hidden.
    view().tree()->collapse(product(5).parent());
    view().tree()->collapse(product(3).parent());
    // Makes company 2's row of product 4 current as well as selected; the next call adds product 2
    // without moving the focus. Two rows are thus selected and one of them is focused.
    view().tree()->selectionModel()->setCurrentIndex(product(4, 2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view().tree()->selectionModel()->select(product(2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Both key fields are needed here: 4 alone fits two rows, while 4 and 2 together fit one.
    TcxGridStatus status(view(), QStringLiteral("PRODUTO;EMPRESA"));
    EXPECT_EQ(status.SelectedRecords.Count(), 2);
    ASSERT_TRUE(status.AFocusedRow);
    EXPECT_EQ(status.AFocusedRow->KeyValues.toList(), (QVariantList{4.0, 2.0}));
    EXPECT_EQ(status.AFocusedRow->ALevel, 2);

    // Read anew in another order, with a product more.
    fill({{"B", "B1", 4, 2}, {"B", "B1", 4, 1}, {"A", "A1", 2, 1}, {"A", "A1", 1, 1}, {"A", "A2", 3, 1}, {"B", "B2", 5, 1}, {"B", "B2", 6, 1}});
    status.Restore(view());
    EXPECT_EQ(productOf(view().tree()->currentIndex()), 4);
    // The product code was the same for both companies, so the company has to be checked too.
    EXPECT_EQ(view().source()->value(view().model()->masterRow(view().tree()->currentIndex()), 3).toInt(), 2);
    EXPECT_TRUE(view().tree()->isExpanded(product(2).parent()));
    EXPECT_FALSE(product(3).isValid()) << "line A2 stays closed";
    EXPECT_FALSE(product(5).isValid()) << "line B2 stays closed";
    QList<int> selected;
    for (const QModelIndex& row : view().tree()->selectionModel()->selectedRows()) selected << productOf(row);
    // The selection model promises no sorted order, so the codes are sorted before they are
    // compared.
    std::sort(selected.begin(), selected.end());
    // 4 stands here once: company 1's row of the same product was not selected and must not become
    // so.
    EXPECT_EQ(selected, (QList<int>{2, 4}));
}

TEST_F(GridStatusTest, RowsThatAreGoneAreNotFoundAndTheRestIsRestored)
{
    view().expandAll();
    // The focus goes to the one product of line B2; the new rows have neither that product nor
    // that line.
    view().tree()->selectionModel()->setCurrentIndex(product(5), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view().tree()->collapse(product(1).parent());
    TcxGridStatus status(view(), QStringLiteral("PRODUTO"));
    fill({{"A", "A1", 1, 1}, {"A", "A2", 3, 1}, {"B", "B1", 4, 1}});
    status.Restore(view());
    // The focus may end up nowhere or on a group. The conditions run from left to right, so the
    // product is read only for a valid index that has a source row.
    EXPECT_FALSE(view().tree()->currentIndex().isValid() && view().model()->masterRow(view().tree()->currentIndex()) >= 0 &&
                 productOf(view().tree()->currentIndex()) == 5);
    EXPECT_TRUE(product(3).isValid()) << "line A2 open again";
    EXPECT_FALSE(product(1).isValid()) << "line A1 stays closed";
}

TEST_F(GridStatusTest, KeysFoundTwiceFindTheFirstAndOpenTheirGroups)
{
    // Focus on the second company's row of product 4 remembered by the product alone: the first row wins.
    view().expandAll();
    view().tree()->selectionModel()->setCurrentIndex(product(4, 2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    TcxGridStatus status(view(), QStringLiteral("PRODUTO"));
    view().collapseAll();
    // With every group closed and the remembered groups cleared, a group found open afterwards can
    // only have been opened by the search for the focused row.
    status.GroupRecords.Clear();
    status.Restore(view());
    const QModelIndex current = view().tree()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(productOf(current), 4);
    // Company 1's row was filled in ahead of company 2's, so it is the first to match the key 4.
    EXPECT_EQ(view().source()->value(view().model()->masterRow(current), 3).toInt(), 1);
    EXPECT_TRUE(view().tree()->isExpanded(current.parent())) << "finding the row opened its line";
    EXPECT_TRUE(view().tree()->isExpanded(current.parent().parent())) << "and its family";
}

} // namespace
} // namespace kw

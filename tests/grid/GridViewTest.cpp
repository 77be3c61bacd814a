// The grid control: focus following the source both ways, hidden columns, bands, title clicks and
// the sort order shown, Enter moving through the columns, double click, state text and drawing.
#include "GridFixture.h"

#include "platform/grid/FrozenColumns.h"
#include "platform/grid/HeaderStrip.h"

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest/QTest>

#include <algorithm>
#include <set>

namespace kw::grid::testing {
namespace {

TEST_F(GridTest, FocusFollowsTheSourceBothWays)
{
    std::vector<int> focused;
    QObject::connect(view.get(), &GridView::focusedRowChanged, [&](int row) { focused.push_back(row); });
    rows->setCurrentRow(2);
    EXPECT_EQ(view->focusedRow(), 2);
    ASSERT_FALSE(focused.empty());
    EXPECT_EQ(focused.back(), 2);

    view->tree()->setCurrentIndex(cell(1, "CLIENTE"));
    EXPECT_EQ(rows->currentRow(), 1);
    EXPECT_EQ(view->focusedFieldName(), "CLIENTE");

    // The source reopened (rows reset): the focus goes to its current row again.
    rows->appendRow({1004, "Açougue Leste", 10.0, QDate(2024, 4, 1), "0"});
    EXPECT_EQ(view->focusedRow(), rows->currentRow());
}

TEST_F(GridTest, HiddenColumnsAreNotShownNorExported)
{
    view->setColumnVisible("EMISSAO", false);
    EXPECT_TRUE(view->tree()->isColumnHidden(cell(0, "EMISSAO").column()));
    EXPECT_EQ(view->visibleFieldNames(), (QStringList{"NUMERO", "CLIENTE", "VALOR", "MARCADO"}));
    view->setColumnVisible("emissao", true);
    EXPECT_TRUE(view->columnVisible("EMISSAO"));

    auto cols = orderColumns();
    cols[1].visible = false;
    view->setColumns(cols);
    EXPECT_FALSE(view->columnVisible("CLIENTE"));
    rows->appendRow({1004, "Açougue Leste", 10.0, QDate(2024, 4, 1), "0"});  // a reset keeps it hidden
    EXPECT_FALSE(view->columnVisible("CLIENTE"));
}

TEST_F(GridTest, BandsKeepTheirColumnsTogetherFixedBandsFirst)
{
    setBandedColumns({1, 0, 1, 0, 1}, {{"Pedido", true, false}, {"Identificação", true, true}});
    EXPECT_EQ(view->visibleFieldNames(), (QStringList{"NUMERO", "VALOR", "MARCADO", "CLIENTE", "EMISSAO"}));
    EXPECT_TRUE(view->findChild<BandHeader*>()->isVisible());

    view->setBandVisible(1, false);
    EXPECT_EQ(view->visibleFieldNames(), (QStringList{"CLIENTE", "EMISSAO"}));
    view->setColumnVisible("VALOR", false);
    view->setBandVisible(1, true);
    view->setBandVisible(0, true);
    EXPECT_EQ(view->visibleFieldNames(), (QStringList{"NUMERO", "MARCADO", "CLIENTE", "EMISSAO"}));
}

TEST_F(GridTest, FixedBandStaysWhileTheOtherColumnsScroll)
{
    setBandedColumns({0, 0, 1, 1, 1}, {{"Pedido", true, true}, {"Valores", true, false}});
    view->resize(300, 200);
    QApplication::processEvents();
    const auto* frozen = view->findChild<FrozenColumns*>();
    ASSERT_NE(frozen, nullptr);
    QTreeView* fixedView = frozen->view();
    ASSERT_FALSE(fixedView->isHidden());
    EXPECT_EQ(frozen->fixedWidth(), 80 + 160);
    for (const char* field : {"NUMERO", "CLIENTE", "VALOR", "EMISSAO"}) {
        const bool fixed = QString(field) == "NUMERO" || QString(field) == "CLIENTE";
        EXPECT_EQ(fixedView->isColumnHidden(cell(0, field).column()), !fixed) << field;
    }
    const int left = fixedView->x();
    view->tree()->horizontalScrollBar()->setValue(view->tree()->horizontalScrollBar()->maximum());
    ASSERT_GT(view->tree()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(fixedView->x(), left);
    EXPECT_EQ(fixedView->header()->sectionViewportPosition(cell(0, "NUMERO").column()), 0);
    // The overlay shares the selection: clicking a fixed cell moves the source.
    fixedView->setCurrentIndex(cell(2, "CLIENTE"));
    EXPECT_EQ(rows->currentRow(), 2);

    view->setBands({});
    EXPECT_TRUE(fixedView->isHidden());
}

TEST_F(GridTest, RightFixedBandStaysAtTheRightEdgeWhileTheMiddleScrolls)
{
    auto cols = orderColumns();
    for (std::size_t i = 0; i < cols.size(); ++i)
        cols[i].band = i == 0 ? 0 : i == 4 ? 2 : 1;
    cols[4].footer = {SummaryKind::Count, ",0", true};
    view->setColumns(cols);
    view->setBands({{"", true, true}, {"Valores", true, false}, {"", true, false, true}});
    view->resize(360, 200);
    QApplication::processEvents();
    EXPECT_EQ(view->visibleFieldNames(), (QStringList{"NUMERO", "CLIENTE", "VALOR", "EMISSAO", "MARCADO"}));
    const int marcado = cell(0, "MARCADO").column();
    const FrozenColumns* right = nullptr;
    for (const FrozenColumns* f : view->findChildren<FrozenColumns*>())
        if (!f->view()->isHidden() && f->isFixed(marcado))
            right = f;
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(right->isFixed(cell(0, "NUMERO").column()));
    EXPECT_FALSE(right->isFixed(cell(0, "VALOR").column()));
    EXPECT_EQ(right->fixedWidth(), 80);
    QTreeView* tree = view->tree();
    const auto* footer = view->findChild<GridFooter*>();
    QScrollBar* scroll = tree->horizontalScrollBar();
    for (const int position : {0, scroll->maximum()}) {
        SCOPED_TRACE(position);
        scroll->setValue(position);
        QApplication::processEvents();
        // The overlay ends at the viewport's right edge and shows the band's column from its start.
        const QRect overlay = right->view()->geometry();
        EXPECT_EQ(overlay.x() + overlay.width(), tree->viewport()->geometry().right() + 1);
        EXPECT_EQ(right->view()->header()->sectionViewportPosition(marcado), 0);
        // The column's summary is drawn under the overlay, inside the viewport.
        const QRect sum = footer->summaryTextRect(view->columnOfField("MARCADO"));
        const int overlayLeft = right->view()->mapTo(view.get(), QPoint(0, 0)).x() - footer->x();
        EXPECT_GE(sum.left(), overlayLeft);
        EXPECT_LE(sum.right(), overlayLeft + 80);
    }
    ASSERT_GT(scroll->maximum(), 0);
    // The overlay shares the selection.
    right->view()->setCurrentIndex(cell(1, "MARCADO"));
    EXPECT_EQ(rows->currentRow(), 1);
    view->setBandVisible(2, false);
    EXPECT_TRUE(right->view()->isHidden());
}

TEST_F(GridTest, FixedBandsRowsStayInLineWithTheMainRows)
{
    // A check-box column in one band and plain text in another: every view over the grid gives
    // each row the same top and height, so a fixed band never drifts from the rows beside it, also
    // when a scrolling column's title takes two lines and makes the header taller.
    for (const char* titulo : {"", "Valor\nTotal"}) {
        SCOPED_TRACE(titulo);
        auto cols = orderColumns();
        for (std::size_t i = 0; i < cols.size(); ++i)
            cols[i].band = i == 0 ? 0 : i == 4 ? 2 : 1;
        if (*titulo) cols[2].caption = QString::fromUtf8(titulo);
        view->setColumns(cols);
        view->setBands({{"", true, true}, {"Valores", true, false}, {"", true, false, true}});
        QFont font = view->font();
        font.setPointSize(8);
        view->setFont(font);
        view->resize(360, 200);
        QApplication::processEvents();
        QTreeView* tree = view->tree();
        const auto overlays = view->findChildren<FrozenColumns*>();
        ASSERT_EQ(overlays.size(), 2);
        for (const FrozenColumns* overlay : overlays) {
            ASSERT_FALSE(overlay->view()->isHidden());
            int column = 0;
            while (!overlay->isFixed(column))
                ++column;
            for (int row = 0; row < 3; ++row) {
                SCOPED_TRACE(row);
                const QModelIndex index = cell(row, "NUMERO").siblingAtColumn(column);
                const QRect mainRow = tree->visualRect(index);
                const QRect fixedRow = overlay->view()->visualRect(index);
                EXPECT_EQ(fixedRow.height(), mainRow.height());
                EXPECT_EQ(overlay->view()->viewport()->mapTo(view.get(), fixedRow.topLeft()).y(),
                          tree->viewport()->mapTo(view.get(), mainRow.topLeft()).y());
            }
        }
    }
}

TEST_F(GridTest, FooterTextStaysAtTheStartOfTheRowBeforeTheSummaries)
{
    auto* footer = view->findChild<GridFooter*>();
    auto cols = orderColumns();
    cols[0].footer.kind = SummaryKind::None;
    cols[2].footer.kind = SummaryKind::None;
    view->setColumns(cols);
    EXPECT_FALSE(footer->isVisible());
    view->setFooterText("Quantidade->");
    EXPECT_TRUE(footer->isVisible());  // the text alone shows the footer row
    view->resize(300, 200);
    QApplication::processEvents();
    const int start = view->tree()->viewport()->mapTo(view.get(), QPoint(0, 0)).x() - footer->x() + 3;
    const int fullWidth = footer->fontMetrics().horizontalAdvance("Quantidade->");
    QScrollBar* scroll = view->tree()->horizontalScrollBar();
    for (const int position : {0, scroll->maximum()}) {
        scroll->setValue(position);
        EXPECT_EQ(footer->leadingTextRect(), QRect(start, 0, fullWidth, footer->height())) << position;
    }
    ASSERT_GT(scroll->maximum(), 0);
    // Drawn whole: the text's area looks as the text drawn alone on the footer's background.
    const QImage picture = footer->grab().toImage();
    QImage expected(picture.size(), picture.format());
    expected.setDevicePixelRatio(picture.devicePixelRatio());
    expected.fill(footer->palette().color(QPalette::Button));
    {
        QPainter painter(&expected);
        painter.setFont(footer->font());
        painter.setPen(footer->palette().color(QPalette::WindowText));
        painter.drawText(footer->leadingTextRect().adjusted(0, 0, 2, 0), Qt::AlignVCenter | Qt::AlignLeft, "Quantidade->");
    }
    const QRect area = footer->leadingTextRect();
    EXPECT_EQ(picture.copy(area), expected.copy(area));
    QImage background(area.size(), picture.format());
    background.fill(footer->palette().color(QPalette::Button));
    EXPECT_NE(picture.copy(area), background);

    // A summary under a narrow first column: the text ends before the summary's text.
    cols[0].footer = {SummaryKind::Count, "Total:,0", true};
    cols[0].width = 60;
    view->setColumns(cols);
    QApplication::processEvents();
    const QRect count = footer->summaryTextRect(0);
    ASSERT_FALSE(count.isEmpty());
    EXPECT_LT(footer->leadingTextRect().right(), count.left());
    EXPECT_LT(footer->leadingTextRect().width(), fullWidth);
    EXPECT_EQ(view->footerText(), "Quantidade->");
}

TEST_F(GridTest, TitleClickDeliversTheFieldNameAndKeepsTheShownOrder)
{
    QStringList clicked;
    QObject::connect(view.get(), &GridView::titleClicked, [&](const QString& field) { clicked << field; });
    view->setSortOrder("VALOR", SortOrder::Descending);
    QHeaderView* header = view->tree()->header();
    emit header->sectionClicked(cell(0, "CLIENTE").column());
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0), "CLIENTE");
    // The grid does not sort by itself: the indicator stays where the code put it.
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), cell(0, "VALOR").column());
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(view->sortOrder("VALOR"), SortOrder::Descending);
    EXPECT_EQ(view->sortOrder("CLIENTE"), SortOrder::None);
}

TEST_F(GridTest, EnterMovesToTheNextColumnAndWraps)
{
    view->setColumnVisible("EMISSAO", false);
    view->setEnterMovesToNextColumn(true);
    int enter = 0;
    QObject::connect(view.get(), &GridView::enterPressed, [&] { ++enter; });
    rows->setCurrentRow(1);
    view->setFocusedColumn(view->columnOfField("VALOR"));
    auto pressEnter = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(view->tree(), &press);
    };
    pressEnter();
    EXPECT_EQ(view->focusedFieldName(), "MARCADO");  // the hidden column is skipped
    pressEnter();
    EXPECT_EQ(view->focusedFieldName(), "NUMERO");
    EXPECT_EQ(view->focusedRow(), 1);                // wraps within the row
    EXPECT_EQ(enter, 2);

    view->setFocusedColumn(view->columnOfField("MARCADO"));
    view->focusNextColumn(true);                    // wrap moving to the next record
    EXPECT_EQ(view->focusedFieldName(), "NUMERO");
    EXPECT_EQ(rows->currentRow(), 2);
    EXPECT_EQ(view->focusedRow(), 2);
}

TEST_F(GridTest, HintsAndFitToWidth)
{
    view->setCellHint([](const GridCell& c) {
        return c.column && c.column->fieldName == "VALOR" ? "Pedido " + c.record.text("NUMERO") : QString();
    });
    EXPECT_EQ(model().data(cell(1, "VALOR"), Qt::ToolTipRole).toString(), "Pedido 1002");
    EXPECT_FALSE(model().data(cell(1, "CLIENTE"), Qt::ToolTipRole).isValid());

    view->setColumnsAutoWidth(true);
    QApplication::processEvents();
    const QHeaderView* header = view->tree()->header();
    int used = 0;
    for (int c = 0; c < header->count(); ++c)
        used += header->isSectionHidden(c) ? 0 : header->sectionSize(c);
    EXPECT_EQ(used, view->tree()->viewport()->width());
    view->setColumnsAutoWidth(false);
    EXPECT_EQ(view->columnWidth("CLIENTE"), 160);
}

TEST_F(GridTest, DoubleClickReportsRowAndField)
{
    std::vector<std::pair<int, QString>> clicks;
    QObject::connect(view.get(), &GridView::cellDoubleClicked, [&](int row, const QString& field) { clicks.emplace_back(row, field); });
    emit view->tree()->doubleClicked(cell(2, "VALOR"));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, 2);
    EXPECT_EQ(clicks[0].second, "VALOR");
}

TEST_F(GridTest, StateRoundTrip)
{
    QHeaderView* header = view->tree()->header();
    header->moveSection(header->visualIndex(cell(0, "VALOR").column()), 0);
    view->setColumnWidth("CLIENTE", 222);
    view->setColumnVisible("EMISSAO", false);
    view->setSortOrder("NUMERO", SortOrder::Ascending);
    view->setGroupIndex("MARCADO", 0);
    const QString state = view->saveState();

    GridView other;
    other.setColumns(orderColumns());
    other.setSource(rows.get());
    ASSERT_TRUE(other.restoreState(state));
    EXPECT_EQ(other.visibleFieldNames(), (QStringList{"VALOR", "NUMERO", "CLIENTE", "MARCADO"}));
    EXPECT_EQ(other.columnWidth("CLIENTE"), 222);
    EXPECT_FALSE(other.columnVisible("EMISSAO"));
    EXPECT_EQ(other.sortOrder("NUMERO"), SortOrder::Ascending);
    EXPECT_TRUE(other.model()->grouped());
    EXPECT_EQ(other.model()->rowCount(), 2);
    EXPECT_EQ(other.saveState(), state);

    EXPECT_FALSE(other.restoreState("not a state"));
    EXPECT_EQ(other.visibleFieldNames(), (QStringList{"VALOR", "NUMERO", "CLIENTE", "MARCADO"}));
}

TEST_F(GridTest, ScreenshotIsNotBlank)
{
    setBandedColumns({0, 0, 1, 1, 1}, {{"Pedido", true, true}, {"Valores", true, false}});
    view->setSelectionColumnVisible(true);
    view->setCustomDrawCell([](const GridCell& c, GridCellStyle& s) {
        if (c.record.value("VALOR").isNull())
            s.background = Qt::yellow;
    });
    QApplication::processEvents();
    const QImage image = view->grab().toImage();
    QTemporaryDir dir;
    ASSERT_TRUE(image.save(dir.filePath("grid.png")));
    const QImage saved(dir.filePath("grid.png"));
    ASSERT_FALSE(saved.isNull());
    std::set<QRgb> colours;
    bool yellowRow = false;
    for (int y = 0; y < saved.height(); y += 2)
        for (int x = 0; x < saved.width(); x += 2) {
            colours.insert(saved.pixel(x, y));
            yellowRow |= saved.pixel(x, y) == QColor(Qt::yellow).rgb();
        }
    EXPECT_GT(colours.size(), 4u);
    EXPECT_TRUE(yellowRow);
}


// Grouped by a hidden column (as grouped grids usually are), plain and with a fixed band holding
// the caption: the group rows carry their caption in a shown column, their expand mark beside it,
// and a group closes and opens by a click on the mark and by the keys.
TEST_F(GridTest, GroupRowsOfHiddenGroupColumnShowCaptionAndToggle)
{
    struct Case {
        const char* name;
        bool fixedBand;
    };
    for (const Case& c : {Case{"plain", false}, Case{"fixed band", true}}) {
        SCOPED_TRACE(c.name);
        // The grouped-by column leads the design, as in the screens' grids.
        auto cols = orderColumns();
        std::rotate(cols.begin(), cols.begin() + 4, cols.end());
        cols[0].visible = false;
        cols[0].groupIndex = 0;
        if (c.fixedBand) {
            for (std::size_t i = 0; i < cols.size(); ++i)
                cols[i].band = i < 3 ? 0 : 1;
            view->setColumns(cols);
            view->setBands({{"Pedido", true, true}, {"Valores", true, false}});
        } else {
            view->setColumns(cols);
            view->setBands({});
        }
        view->expandAll();
        QApplication::processEvents();

        QTreeView* tree = view->tree();
        ASSERT_EQ(model().rowCount(), 2);
        const int treeColumn = tree->treePosition();
        EXPECT_FALSE(tree->isColumnHidden(treeColumn));
        const QModelIndex group = model().index(0, treeColumn);
        EXPECT_TRUE(model().isGroup(group));
        EXPECT_TRUE(group.data().toString().startsWith("Marcado: "));
        // The view drawing the caption column: the fixed overlay when the band is fixed.
        QTreeView* shown = tree;
        for (QTreeView* other : view->findChildren<QTreeView*>())
            if (other != tree && other->isVisible())
                shown = other;
        EXPECT_EQ(shown != tree, c.fixedBand);
        EXPECT_FALSE(shown->isColumnHidden(treeColumn));
        const QRect caption = shown->visualRect(group);
        const QModelIndex row = model().index(0, 0);  // expansion is kept by the row's first item
        ASSERT_GT(caption.width(), 0);
        EXPECT_TRUE(tree->isExpanded(row));

        // The expand mark sits just left of the caption.
        const QPoint mark(caption.left() - tree->indentation() / 2, caption.center().y());
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, mark);
        EXPECT_FALSE(tree->isExpanded(row));
        EXPECT_FALSE(shown->isExpanded(row));
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, mark);
        EXPECT_TRUE(tree->isExpanded(row));

        // Keys on the focused group row: Left closes it, Right opens it.
        tree->setFocus();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(model().index(0, model().modelColumn(view->columnOfField("VALOR")))).center());
        ASSERT_EQ(tree->currentIndex().row(), 0);
        ASSERT_TRUE(model().isGroup(tree->currentIndex()));
        for (auto [key, open] : {std::pair{Qt::Key_Left, false}, {Qt::Key_Right, true}}) {
            QTest::keyClick(tree, key);
            EXPECT_EQ(tree->isExpanded(row), open) << key;
            EXPECT_EQ(shown->isExpanded(row), open) << key;
        }
    }
}
} // namespace
} // namespace kw::grid::testing

namespace kw::grid::testing {
namespace {

using kw::testing::pickColumnFilter;

QStringList shownCustomers(GridView& view)
{
    QStringList customers;
    const int column = view.model()->modelColumn(view.columnOfField("CLIENTE"));
    for (int r = 0; r < view.model()->rowCount(); ++r)
        customers << view.model()->index(r, column).data().toString();
    return customers;
}

// Column filters set through the titles' buttons: only the rows they leave are listed, walked,
// summed and focused; each further column's list offers what the other filters leave; "(Todos)"
// and the bar's "Limpar filtro" take them away; a row changed out of the filter leaves the view.
TEST_F(GridTest, ColumnFiltersPickedFromTheTitlesListOnlyTheRowsTheyLeave)
{
    rows->appendRow({1004, "Casa de Carnes", 10.0, QDate(2024, 4, 1), "0"});
    rows->setCurrentRow(0);
    view->activateWindow();
    QApplication::processEvents();

    pickColumnFilter(*view, "CLIENTE", "Casa de Carnes");
    EXPECT_EQ(shownCustomers(*view), (QStringList{"Casa de Carnes", "Casa de Carnes"}));
    EXPECT_EQ(model().rowsInViewOrder(), (std::vector<int>{1, 3}));
    EXPECT_EQ(view->summaryText("VALOR"), "110,25");
    EXPECT_EQ(view->summaryText("NUMERO"), "Total:2");
    EXPECT_EQ(rows->currentRow(), 1) << "the focus leaves a row no longer listed";
    EXPECT_EQ(view->focusedRow(), 1);
    auto* bar = view->findChild<QWidget*>("kwFilterBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(view->filterDescription(), "Filtro: [Cliente] = 'Casa de Carnes'");

    // A check-box column filters by its marks; its list holds only what the customer filter leaves.
    pickColumnFilter(*view, "MARCADO", "Desmarcado");
    EXPECT_EQ(model().rowsInViewOrder(), (std::vector<int>{3}));
    EXPECT_EQ(model().filterValues(view->columnOfField("MARCADO")), (QStringList{"Desmarcado", "Marcado"}));
    EXPECT_EQ(model().filterValues(view->columnOfField("CLIENTE")), (QStringList{"Casa de Carnes", "Frigorífico Sul", "Mercado Norte"}));
    // Ticking the listed row takes it out of the filter.
    ASSERT_TRUE(model().setData(model().indexOfRow(3, model().modelColumn(view->columnOfField("MARCADO"))), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_FALSE(model().indexOfRow(3, 0).isValid());

    pickColumnFilter(*view, "MARCADO", "(Todos)");
    EXPECT_EQ(model().rowsInViewOrder(), (std::vector<int>{1, 3}));
    kw::testing::click(bar->findChild<QWidget*>("kwClearFilter"));
    EXPECT_EQ(model().rowCount(), 4);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(view->summaryText("NUMERO"), "Total:4");
}

// Grouped, a filter leaves the groups of the listed rows only; a blank cell is filtered as "(Vazios)".
TEST_F(GridTest, AFilteredGroupedGridListsTheGroupsOfItsRows)
{
    view->setGroupIndex("MARCADO", 0);
    view->activateWindow();
    QApplication::processEvents();
    pickColumnFilter(*view, "VALOR", "(Vazios)");
    EXPECT_EQ(model().rowsInViewOrder(), (std::vector<int>{2}));
    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_TRUE(model().index(0, 0).data().toString().endsWith("0"));
    EXPECT_FALSE(model().indexOfRow(1, 0).isValid());
}

} // namespace
} // namespace kw::grid::testing

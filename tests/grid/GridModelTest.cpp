// The grid's item model: rows and values read from the source, display texts, footer summaries,
// the selection column, check-box columns, custom colours and the detail level.
#include "GridFixture.h"

#include "platform/grid/CellText.h"
#include "platform/grid/GridSummary.h"
#include "platform/grid/HeaderStrip.h"

#include <QFont>
#include <QTreeView>

namespace kw::grid::testing {
namespace {

TEST_F(GridTest, ModelRowsFollowTheSource)
{
    EXPECT_EQ(model().rowCount(), 3);
    EXPECT_EQ(model().columnCount(), 5);
    EXPECT_EQ(model().data(cell(1, "CLIENTE")).toString(), "Casa de Carnes");
    EXPECT_EQ(model().headerData(2, Qt::Horizontal).toString(), "Valor");

    // The model has to follow source changes by itself: setSource is not called again after an
    // append, a removal, a changed value or a clear.
    rows->appendRow({1004, "Açougue Leste", 10.0, QDate(2024, 4, 1), "0"});
    EXPECT_EQ(model().rowCount(), 4);
    EXPECT_EQ(model().data(cell(3, "CLIENTE")).toString(), "Açougue Leste");

    rows->removeRow(0);
    EXPECT_EQ(model().rowCount(), 3);
    EXPECT_EQ(model().data(cell(0, "NUMERO")).toString(), "1002");

    rows->setValue(0, rows->fieldIndex("CLIENTE"), "Casa Nova");
    EXPECT_EQ(model().data(cell(0, "CLIENTE")).toString(), "Casa Nova");

    rows->clear();
    EXPECT_EQ(model().rowCount(), 0);
}

// One value with its field type and display pattern, and the text expected for them. The type
// matters because with an empty pattern it decides the default form.
struct CellTextCase {
    QVariant value;
    FieldType type;
    const char* format;
    const char* expected;
};

TEST(GridCellText, DisplayFormats)
{
    // Texts use a comma for decimals and a dot for thousands, and grouping appears only when the
    // pattern asks for it: 1234.5 gives "1.234,50" with ",0.00" but "1234,5" without a pattern. In
    // date patterns nn stands for minutes, so 13:04:09 with "hh:nn" gives "13:04". A null gives an
    // empty text whatever the pattern.
    const CellTextCase cases[] = {
        {1234.5, FieldType::Float, ",0.00", "1.234,50"},
        {1234.5, FieldType::Float, "", "1234,5"},
        {-3.0, FieldType::Float, "###,##0.000", "-3,000"},
        {42, FieldType::Integer, "", "42"},
        {7, FieldType::Integer, "000", "007"},
        {QVariant(), FieldType::Float, ",0.00", ""},
        {QDate(2024, 1, 5), FieldType::Date, "", "05/01/2024"},
        {QDateTime(QDate(2024, 1, 5), QTime(13, 4, 9)), FieldType::DateTime, "", "05/01/2024 13:04:09"},
        {QDateTime(QDate(2024, 1, 5), QTime(13, 4, 9)), FieldType::DateTime, "dd/mm/yy hh:nn", "05/01/24 13:04"},
        {"texto", FieldType::String, "", "texto"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellText(c.value, c.type, c.format), QString::fromUtf8(c.expected)) << c.expected;
}

TEST_F(GridTest, CellsShowTheColumnFormatAndKeepTheValue)
{
    EXPECT_EQ(model().data(cell(0, "VALOR")).toString(), "1.234,50");
    // ValueRole returns the unformatted value, so code that calculates does not have to parse the
    // display text.
    EXPECT_EQ(model().data(cell(0, "VALOR"), GridModel::ValueRole).toDouble(), 1234.5);
    EXPECT_EQ(model().data(cell(0, "EMISSAO")).toString(), "15/01/2024");
    EXPECT_EQ(model().data(cell(2, "VALOR")).toString(), "");
    EXPECT_TRUE(model().data(cell(0, "VALOR"), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(model().data(cell(0, "CLIENTE"), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
}

TEST_F(GridTest, FooterSummariesWithFormats)
{
    // The null value of row 3 is neither summed nor counted.
    EXPECT_EQ(view->summaryText("VALOR"), "1.334,75");
    // The pattern may carry literal text: "Total:,0" with a count of 3 gives "Total:3".
    EXPECT_EQ(view->summaryText("NUMERO"), "Total:3");
    EXPECT_EQ(view->summaryText("CLIENTE"), "");

    rows->appendRow({1004, "Açougue Leste", 1000.0, QDate(2024, 4, 1), "0"});
    EXPECT_EQ(view->summaryText("VALOR"), "2.334,75");
    EXPECT_EQ(view->summaryText("NUMERO"), "Total:4");
    // Zero is a value, unlike null, but adds nothing: the sum falls from 2334.75 back to 1334.75.
    rows->setValue(3, rows->fieldIndex("VALOR"), 0.0);
    EXPECT_DOUBLE_EQ(view->summaryValue("VALOR").toDouble(), 1334.75);
}

TEST(GridSummary, KindsOverAllRowsOrAGroup)
{
    auto rows = makeOrders();
    const int valor = rows->fieldIndex("VALOR");
    EXPECT_DOUBLE_EQ(computeSummary(*rows, valor, SummaryKind::Sum).toDouble(), 1334.75);
    EXPECT_EQ(computeSummary(*rows, valor, SummaryKind::Count).toInt(), 2);
    // The average divides by the two values present, not by the three rows: 1334.75 / 2 = 667.375.
    EXPECT_DOUBLE_EQ(computeSummary(*rows, valor, SummaryKind::Average).toDouble(), 667.375);
    EXPECT_DOUBLE_EQ(computeSummary(*rows, valor, SummaryKind::Min).toDouble(), 100.25);
    EXPECT_DOUBLE_EQ(computeSummary(*rows, valor, SummaryKind::Max).toDouble(), 1234.5);
    EXPECT_EQ(computeSummary(*rows, rows->fieldIndex("EMISSAO"), SummaryKind::Max).toDate(), QDate(2024, 3, 9));
    // A group is a list of source row indexes. Rows 1 and 2 hold 100.25 and null, so their sum is
    // 100.25.
    const std::vector<int> group{1, 2};
    EXPECT_DOUBLE_EQ(computeSummary(*rows, valor, SummaryKind::Sum, &group).toDouble(), 100.25);
    // An empty group differs from passing no group, which means all rows. Its sum is 0, while its
    // average has nothing to divide by and stays invalid.
    const std::vector<int> none;
    EXPECT_EQ(computeSummary(*rows, valor, SummaryKind::Sum, &none).toDouble(), 0.0);
    EXPECT_FALSE(computeSummary(*rows, valor, SummaryKind::Average, &none).isValid());
    EXPECT_EQ(summaryText(computeSummary(*rows, valor, SummaryKind::Count), {SummaryKind::Count, ",0 Pedidos", true}), "2 Pedidos");
}

TEST_F(GridTest, HiddenSummaryIsReadableButNotDrawn)
{
    auto cols = orderColumns();
    cols[2].footer.visible = false;
    // With the NUMERO summary gone and the VALOR one hidden, no summary is left to draw, so the
    // whole footer strip must disappear. The VALOR text can still be read.
    cols[0].footer.kind = SummaryKind::None;
    view->setColumns(cols);
    EXPECT_EQ(view->summaryText("VALOR"), "1.334,75");
    EXPECT_FALSE(view->findChild<GridFooter*>()->isVisible());
}

TEST_F(GridTest, SelectionColumnIsKeptInTheGrid)
{
    // The tick column is put in front as model column 0, so the five field columns become six and
    // NUMERO moves to model column 1.
    view->setSelectionColumnVisible(true);
    ASSERT_EQ(model().columnCount(), 6);
    const QModelIndex tick = model().index(1, 0);
    EXPECT_TRUE(model().flags(tick) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(model().setData(tick, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model().data(tick, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(view->selectedRows(), std::vector<int>{1});
    // The lookup by field still lands on CLIENTE although its model column has moved.
    EXPECT_EQ(model().data(cell(1, "CLIENTE")).toString(), "Casa de Carnes");

    // The mark stays on its row when rows before it go.
    rows->removeRow(0);
    EXPECT_EQ(view->selectedRows(), std::vector<int>{0});

    view->selectAll(true);
    EXPECT_EQ(view->selectedRows(), (std::vector<int>{0, 1}));
    view->selectAll(false);
    EXPECT_TRUE(view->selectedRows().empty());
}

TEST_F(GridTest, CheckBoxColumnWritesTheFieldAtOnce)
{
    // The column maps the stored "0" and "1" to unchecked and checked. Setting the check state
    // writes the text straight into the source, with no separate editing step.
    const QModelIndex box = cell(0, "MARCADO");
    EXPECT_EQ(model().data(box, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model().data(cell(1, "MARCADO"), Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_TRUE(model().setData(box, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(rows->value(0, rows->fieldIndex("MARCADO")).toString(), "1");
    EXPECT_EQ(rows->currentRow(), 0);

    // Read-only on the view wins over the column's own readOnly = false: the write is refused and
    // the stored "1" stays.
    view->setReadOnly(true);
    EXPECT_FALSE(model().setData(box, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(rows->value(0, rows->fieldIndex("MARCADO")).toString(), "1");
    EXPECT_FALSE(model().flags(cell(0, "CLIENTE")) & Qt::ItemIsUserCheckable);
}

TEST_F(GridTest, TypedValuesAreParsedValidatedAndWritten)
{
    // Each column is made writable first, so a refusal in the cases below comes from parsing or
    // validation and not from a read-only column.
    auto cols = orderColumns();
    for (auto& c : cols)
        c.readOnly = false;
    view->setColumns(cols);
    QStringList refused;
    QObject::connect(&model(), &GridModel::cellEditRefused, [&](const QString& m) { refused << m; });
    model().OnValidateCell = [](const GridRecord& record, const GridColumn& col, data::Variant& value) {
        if (col.fieldName == "VALOR" && value.toDouble() < 0)
            return QStringLiteral("Valor negativo no pedido %1").arg(record.text("NUMERO"));
        return QString();
    };
    EXPECT_EQ(model().data(cell(0, "VALOR"), Qt::EditRole).toString(), "1234,5");  // edited without the pattern
    EXPECT_TRUE(model().flags(cell(0, "VALOR")) & Qt::ItemIsEditable);

    struct Case {
        const char* field;
        const char* typed;
        QVariant stored;  // invalid: refused, the old value stays
    };
    // The cases run in order on source row 1 and build on each other. VALOR becomes 2000.5, then
    // null, so the refused "abc" and "-1" must leave it null; NUMERO becomes 1500 and keeps that
    // when "1,5" is refused. Dates are read day first, so "3/2/2025" is 3 February, and 31
    // February is refused. Blanks around a text are kept.
    const Case cases[] = {
        {"VALOR", "2.000,5", 2000.5},
        {"VALOR", "", QVariant()},
        {"VALOR", "abc", QVariant()},
        {"VALOR", "-1", QVariant()},
        {"NUMERO", "1500", qlonglong(1500)},
        {"NUMERO", "1,5", QVariant()},
        {"EMISSAO", "3/2/2025", QDate(2025, 2, 3)},
        {"EMISSAO", "31/02/2025", QVariant()},
        {"CLIENTE", " Açougue ", QString(" Açougue ")},
    };
    for (const Case& c : cases) {
        const int field = rows->fieldIndex(c.field);
        const QVariant before = rows->value(1, field);
        refused.clear();
        const bool written = model().setData(cell(1, c.field), QString::fromUtf8(c.typed), Qt::EditRole);
        // An invalid stored value marks a refusal, except for an empty typed text, which is a
        // valid entry that writes null.
        const bool expectWritten = c.stored.isValid() || QString(c.typed).isEmpty();
        EXPECT_EQ(written, expectWritten) << c.typed;
        EXPECT_EQ(refused.isEmpty(), expectWritten) << c.typed;
        // Besides the return value, the source itself is checked: a refused entry must not have
        // touched the field.
        EXPECT_EQ(rows->value(1, field), expectWritten ? c.stored : before) << c.typed;
    }
    refused.clear();
    model().setData(cell(1, "VALOR"), "-1", Qt::EditRole);
    // The validator sees the record as it is now stored: the number is 1500 from the earlier case,
    // not the original 1002.
    EXPECT_EQ(refused, QStringList{"Valor negativo no pedido 1500"});

    view->setReadOnly(true);
    EXPECT_FALSE(model().flags(cell(1, "VALOR")) & Qt::ItemIsEditable);
    EXPECT_FALSE(model().setData(cell(1, "VALOR"), "7", Qt::EditRole));
}

TEST_F(GridTest, CustomDrawSetsColoursFromTheRowValues)
{
    std::vector<QString> seen;
    // The callback gets the whole record, so a cell can be styled by another field's value: here a
    // null VALOR turns the whole of row 2 red and bold. The column pointer is tested before use.
    view->setCustomDrawCell([&](const GridCell& c, GridCellStyle& style) {
        if (c.record.value("VALOR").isNull()) {
            style.textColor = Qt::red;
            style.bold = true;
        }
        if (c.column && c.column->fieldName == "CLIENTE")
            style.background = Qt::yellow;
        seen.push_back(c.column ? c.column->fieldName : QString());
    });
    EXPECT_EQ(model().data(cell(2, "NUMERO"), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(model().data(cell(2, "NUMERO"), Qt::FontRole).value<QFont>().bold());
    // A style the callback leaves alone must give an invalid variant, so that the view falls back
    // to its normal colour and font.
    EXPECT_FALSE(model().data(cell(0, "NUMERO"), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model().data(cell(0, "NUMERO"), Qt::FontRole).isValid());
    EXPECT_EQ(model().data(cell(0, "CLIENTE"), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(model().data(cell(0, "VALOR"), Qt::BackgroundRole).isValid());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "VALOR"), seen.end());
}

TEST_F(GridTest, DetailLevelShowsTheRowsOfItsMaster)
{
    // The level describes the detail columns and how to fetch the items of one master. PEDIDO is a
    // field of the items but not a column, so it links them without being shown.
    GridDetailLevel level;
    level.columns.resize(2);
    level.columns[0].fieldName = "PRODUTO";
    level.columns[0].caption = "Produto";
    level.columns[1].fieldName = "QTDE";
    level.columns[1].displayFormat = ",0.000";
    std::vector<int> asked;
    // Called with the master's record and returns a new source, handing over its ownership. The
    // asked list records each call, which lets the test check when and how often items are
    // fetched.
    level.rowsOf = [&](const GridRecord& master) {
        const int pedido = master.value("NUMERO").toInt();
        asked.push_back(pedido);
        auto items = std::make_unique<TableRowSource>(std::vector<TableField>{{"PEDIDO", FieldType::Integer},
                                                                              {"PRODUTO", FieldType::String},
                                                                              {"QTDE", FieldType::Float}});
        // Order 1002 has two items, 1001 has one and 1003 has none, which covers the cases checked
        // below.
        const struct { int pedido; const char* produto; double qtde; } all[] = {
            {1001, "Picanha", 12.5}, {1002, "Alcatra", 3}, {1002, "Costela", 1250.125}};
        for (const auto& i : all)
            if (i.pedido == pedido)
                items->appendRow({i.pedido, i.produto, i.qtde});
        return items;
    };
    view->setDetailLevel(std::move(level));
    EXPECT_TRUE(asked.empty());  // nothing is read before a master row is expanded

    view->setExpanded(1, true);
    // Detail rows hang under column 0 of their master row, so this index serves as the parent for
    // the lookups that follow.
    const QModelIndex master = model().index(1, 0);
    ASSERT_EQ(model().rowCount(master), 3);  // the caption row, then two items
    EXPECT_EQ(model().data(model().index(0, 0, master)).toString(), "Produto");
    EXPECT_TRUE(model().data(model().index(0, 0, master), GridModel::DetailCaptionRole).toBool());
    // The caption row is one band across the row, also under master columns past the item's own.
    const int lastColumn = model().columnCount() - 1;
    // The detail level has only columns 0 and 1, so the last master column must be at least 2 for
    // the next checks to reach past them.
    ASSERT_GE(lastColumn, 2);
    EXPECT_TRUE(model().data(model().index(0, lastColumn, master), GridModel::DetailCaptionRole).toBool());
    EXPECT_FALSE(model().data(model().index(1, lastColumn, master), GridModel::DetailCaptionRole).toBool());
    EXPECT_EQ(model().data(model().index(1, 0, master)).toString(), "Alcatra");
    EXPECT_EQ(model().data(model().index(2, 0, master)).toString(), "Costela");
    // The detail column's own pattern ",0.000" applies: 1250.125 becomes "1.250,125".
    EXPECT_EQ(model().data(model().index(2, 1, master)).toString(), "1.250,125");
    EXPECT_EQ(model().parent(model().index(2, 1, master)), master);
    // One call in spite of the many reads above: the fetched items are kept, and no other master
    // has been asked for yet.
    EXPECT_EQ(asked, std::vector<int>{1002});
    EXPECT_EQ(model().rowCount(model().index(2, 0)), 1);  // a master without items: its caption row only
    // Detail rows are leaves; the model goes no deeper than this level.
    EXPECT_EQ(model().rowCount(model().index(1, 0, master)), 0);
}

TEST_F(GridTest, GroupingListsRowsUnderGroupRowsWithGroupSums)
{
    auto cols = orderColumns();
    // A group index of 0 makes the column the first grouping level. The group footer set next is
    // separate from the column's ordinary footer, so VALOR has one sum per group and one for the
    // whole grid.
    cols[4].groupIndex = 0;  // MARCADO
    cols[2].groupFooter = {SummaryKind::Sum, ",0.00", true};
    view->setColumns(cols);
    ASSERT_TRUE(model().grouped());
    ASSERT_EQ(model().rowCount(), 2);
    const QModelIndex zero = model().index(0, 0), one = model().index(1, 0);
    EXPECT_EQ(model().data(zero).toString(), "Marcado: 0");
    EXPECT_TRUE(model().data(zero, GridModel::GroupRole).toBool());
    // A group row stands for no single source row, hence -1.
    EXPECT_EQ(model().masterRow(zero), -1);
    ASSERT_EQ(model().rowCount(zero), 2);
    // Positions under a group are not source rows: the second child of group "0" is source row 2,
    // order 1003.
    EXPECT_EQ(model().data(model().index(1, 0, zero)).toString(), "1003");
    // Group "0" holds 1234.5 and a null, so its sum is 1234.5. The sum sits in the group row
    // itself, under the VALOR column.
    EXPECT_EQ(model().data(model().index(0, 2)).toString(), "1.234,50");  // the group's sum
    EXPECT_EQ(model().data(model().index(1, 2)).toString(), "100,25");
    EXPECT_EQ(view->summaryText("VALOR"), "1.334,75");                    // the footer: every row
    EXPECT_EQ(model().groupRows(zero), (std::vector<int>{0, 2}));
    // View order walks group by group: rows 0 and 2 under "0", then row 1 under "1".
    EXPECT_EQ(model().rowsInViewOrder(), (std::vector<int>{0, 2, 1}));

    // The reverse of masterRow: it finds where a source row is listed, here under its group.
    const QModelIndex third = model().indexOfRow(2, 1);
    EXPECT_EQ(third.parent(), zero);
    EXPECT_EQ(model().masterRow(third), 2);
    // Moving the source's current row must move the tree's focus into the right group, not to the
    // top-level row with the same number.
    rows->setCurrentRow(1);
    EXPECT_EQ(view->focusedRow(), 1);
    EXPECT_EQ(view->tree()->currentIndex().parent(), one);

    // A row whose grouped value changes moves to its new group; group sums follow.
    rows->setValue(0, rows->fieldIndex("MARCADO"), "1");
    // The index is fetched again because a model index should not be kept across changes to the
    // model. Group "0" still has order 1003, so "1" remains the second group.
    ASSERT_EQ(model().rowCount(model().index(1, 0)), 2);
    // The moved row brings its value along: 100.25 + 1234.5 = 1334.75. Changing 100.25 to 0.25
    // then gives 1234.75.
    EXPECT_EQ(model().data(model().index(1, 2)).toString(), "1.334,75");
    rows->setValue(1, rows->fieldIndex("VALOR"), 0.25);
    EXPECT_EQ(model().data(model().index(1, 2)).toString(), "1.234,75");

    // An index of -1 takes the column out of the grouping, and with no grouped column left the
    // three rows are listed flat again.
    view->setGroupIndex("MARCADO", -1);
    EXPECT_FALSE(model().grouped());
    EXPECT_EQ(model().rowCount(), 3);
}

} // namespace
} // namespace kw::grid::testing

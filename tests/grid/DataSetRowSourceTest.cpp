// The grid bound to a dataset through its data source: rows read in place, the focus and the
// dataset's current row following each other, check boxes posting at once, failures reported.
#include "GridFixture.h"

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/grid/DataSetRowSource.h"
#include "platform/ui/ExceptionHook.h"

#include <QTreeView>

namespace kw::grid::testing {
namespace {

// Binds a three-row table to a grid through a data source and a row source. The tests change the
// table and read the view, or the other way round, with no refresh call between. Errors that reach
// the exception handler collect in errors. The VALOR total is 1234.5 + 100.25 + 7 = 1341.75, which
// later expectations build on.
class DataSetGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.addFieldDef("NUMERO", FieldType::Integer);
        table.addFieldDef("CLIENTE", FieldType::String, 40);
        table.addFieldDef("VALOR", FieldType::Float);
        table.addFieldDef("MARCADO", FieldType::String, 1);
        table.createDataSet();
        const struct { int numero; const char* cliente; double valor; } rowsIn[] = {
            {1001, "Frigorífico Sul", 1234.5}, {1002, "Casa de Carnes", 100.25}, {1003, "Mercado Norte", 7}};
        for (const auto& r : rowsIn) {
            table.append();
            table.fieldByName("NUMERO")->setValue(r.numero);
            table.fieldByName("CLIENTE")->setValue(QString::fromUtf8(r.cliente));
            table.fieldByName("VALOR")->setValue(r.valor);
            table.fieldByName("MARCADO")->setValue("0");
            table.post();
        }
        // Filling leaves the table away from its start, so it is moved back; tests count on record
        // 1 being current.
        table.first();
        auto cols = orderColumns();
        cols.erase(cols.begin() + 3);  // no EMISSAO in this table
        // The columns are given before the source, so the grid shows these and does not derive its
        // own from the fields.
        view.setColumns(cols);
        view.setSource(&rows);
        // The handler captures this fixture, so TearDown has to put the previous one back before
        // the fixture is destroyed.
        previous = ui::setExceptionHandler([this](QObject*, const std::exception& e) { errors << e.what(); });
    }
    void TearDown() override { ui::setExceptionHandler(previous); }

    // Finds a cell by field name in two steps: columnOfField() gives the position in the grid's
    // column list, and modelColumn() turns that into the model's column number. Tests thus don't
    // depend on where the model places a column.
    QModelIndex cell(int row, const QString& field) const
    {
        return view.model()->index(row, view.model()->modelColumn(view.columnOfField(field)));
    }
    // Reads the default display role, so the result is the formatted text, such as "1.234,50", and
    // not the stored number.
    QString text(int row, const QString& field) const { return view.model()->data(cell(row, field)).toString(); }

    // Members are constructed in declaration order, and a QWidget needs an existing application
    // object, so this one has to stay ahead of the view.
    struct Application {
        Application() { ensureApplication(); }
    } application;  // before the widgets
    // The order of the next members matters too: the source is built on the table's address and
    // the row source on the source's.
    data::MemTable table;
    data::DataSource source{&table};
    DataSetRowSource rows{&source};
    GridView view;
    ui::ExceptionHandler previous;
    QStringList errors;
};

// Takes one bound view through insert, cancel, delete, edit, close and reopen. After each step the
// row count, texts or sum must already match the table.
TEST_F(DataSetGridTest, RowsFollowTheDataSet)
{
    ASSERT_EQ(view.model()->rowCount(), 3);
    EXPECT_EQ(text(0, "CLIENTE"), QString::fromUtf8("Frigorífico Sul"));
    EXPECT_EQ(text(0, "VALOR"), "1.234,50");
    EXPECT_EQ(view.summaryText("VALOR"), "1.341,75");

    table.last();
    table.insert();  // the new row shows at once, with its edit buffer
    table.fieldByName("CLIENTE")->setValue("Novo");
    EXPECT_EQ(view.model()->rowCount(), 4);
    // The position is asked of the row source because the pending row is inserted at the current
    // record, not added at a fixed index.
    EXPECT_EQ(text(rows.currentRow(), "CLIENTE"), "Novo");
    table.cancel();
    EXPECT_EQ(view.model()->rowCount(), 3);

    table.first();
    // Deleting order 1001 leaves 100.25 + 7 = 107.25 and makes 1002 the first row. That row is
    // then current, so the edit below changes its value.
    table.deleteRecord();
    EXPECT_EQ(view.model()->rowCount(), 2);
    EXPECT_EQ(text(0, "NUMERO"), "1002");
    EXPECT_EQ(view.summaryText("VALOR"), "107,25");

    table.edit();
    table.fieldByName("VALOR")->setValue(200.0);
    table.post();
    EXPECT_EQ(text(0, "VALOR"), "200,00");

    // Closing empties the view without unbinding it. Once the dataset is created again, new rows
    // show through the same source with no second setSource().
    table.close();
    EXPECT_EQ(view.model()->rowCount(), 0);
    table.createDataSet();
    table.append();
    table.fieldByName("CLIENTE")->setValue("Reaberto");
    table.post();
    ASSERT_EQ(view.model()->rowCount(), 1);
    EXPECT_EQ(text(0, "CLIENTE"), "Reaberto");
}

// A footer may sum another field of the rows under its column (a signed amount under the plain
// one); the column's cells keep their own field, and the sum follows the rows.
TEST_F(DataSetGridTest, AFooterSumsTheFieldItNamesUnderItsColumn)
{
    auto cols = view.columns();
    // The two footers are crossed: NUMERO's column sums VALOR, and VALOR's column sums 1001 + 1002
    // + 1003 = 3006. summaryText() is asked by the column's own field, so "NUMERO" returns the
    // money total. Deleting order 1001 takes its share from both sums, leaving 107.25 and 2005.
    cols[0].footer = {SummaryKind::Sum, ",0.00", true};
    cols[0].footerField = QStringLiteral("VALOR");
    cols[2].footer = {SummaryKind::Sum, ",0", true};
    cols[2].footerField = QStringLiteral("NUMERO");
    view.setColumns(cols);
    EXPECT_EQ(view.summaryText("NUMERO"), "1.341,75");
    EXPECT_EQ(view.summaryText("VALOR"), "3.006");
    EXPECT_EQ(text(0, "VALOR"), "1.234,50");
    table.first();
    table.deleteRecord();
    EXPECT_EQ(view.summaryText("NUMERO"), "107,25");
    EXPECT_EQ(view.summaryText("VALOR"), "2.005");
}

TEST_F(DataSetGridTest, FocusAndCurrentRecordFollowEachOther)
{
    // Record numbers start at 1 and grid rows at 0, so record 3 is row 2. The first half moves the
    // dataset and reads the grid; the second moves the grid and reads the dataset.
    table.setRecNo(3);
    EXPECT_EQ(view.focusedRow(), 2);
    table.prior();
    EXPECT_EQ(view.focusedRow(), 1);
    view.tree()->setCurrentIndex(cell(0, "CLIENTE"));
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_EQ(table.fieldByName("NUMERO")->asInteger(), 1001);
}

// The handler is set only now, with record 1 current, so the filling in SetUp is not affected.
// Focusing row 2 makes the dataset scroll, and the handler throws. The dataset stays on record 1,
// the grid's focus goes back to row 0, and the message arrives at the exception handler, not at
// the caller of setCurrentIndex().
TEST_F(DataSetGridTest, RefusedScrollKeepsTheFocusOnTheCurrentRecord)
{
    table.BeforeScroll = [](data::DataSet&) { throw std::runtime_error("Registro bloqueado"); };
    view.tree()->setCurrentIndex(cell(2, "CLIENTE"));
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_EQ(view.focusedRow(), 0);
    EXPECT_EQ(errors, QStringList{"Registro bloqueado"});
}

TEST_F(DataSetGridTest, CheckBoxPostsAtOnceAndAFailedPostIsCancelled)
{
    // Record 1 is current while the box of row 1 is ticked. The write moves the dataset to record
    // 2, stores "1" and posts, which is why the state is Browse again straight after.
    ASSERT_TRUE(view.model()->setData(cell(1, "MARCADO"), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(table.state(), data::DataSetState::Browse);
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(table.fieldByName("MARCADO")->asString(), "1");

    table.BeforePost = [](data::DataSet&) { throw std::runtime_error("Pedido fechado"); };
    // With the post refused, setData() returns false and the edit is undone: the table is back in
    // Browse, the box is unchecked, and the error is reported once.
    EXPECT_FALSE(view.model()->setData(cell(0, "MARCADO"), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(table.state(), data::DataSetState::Browse);
    EXPECT_EQ(errors, QStringList{"Pedido fechado"});
    EXPECT_EQ(view.model()->data(cell(0, "MARCADO"), Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(DataSetGridTest, WithoutDesignColumnsTheFieldsAreShown)
{
    // The settings are made on the fields, since a view without columns of its own takes captions,
    // formats and visibility from them.
    table.fieldByName("VALOR")->setDisplayFormat(",0.00");
    table.fieldByName("VALOR")->setDisplayLabel("Valor");
    table.fieldByName("MARCADO")->setVisible(false);
    GridView plain;
    // A second row source on the same data source: both grids show the one table independently.
    DataSetRowSource plainRows(&source);
    plain.setSource(&plainRows);
    ASSERT_TRUE(plain.model()->autoColumns());
    EXPECT_EQ(plain.visibleFieldNames(), (QStringList{"NUMERO", "CLIENTE", "VALOR"}));
    EXPECT_EQ(plain.model()->headerData(2, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(plain.model()->data(plain.model()->index(0, 2)).toString(), "1.234,50");

    // What code changed on a column stays when the rows are read again.
    plain.setColumnVisible("NUMERO", false);
    table.append();
    table.fieldByName("NUMERO")->setValue(1004);
    table.post();
    EXPECT_EQ(plain.model()->rowCount(), 4);
    EXPECT_EQ(plain.visibleFieldNames(), (QStringList{"CLIENTE", "VALOR"}));
    // Creating the dataset again must bring back neither NUMERO, hidden on the view, nor MARCADO,
    // hidden on its field.
    table.close();
    table.createDataSet();
    EXPECT_EQ(plain.visibleFieldNames(), (QStringList{"CLIENTE", "VALOR"}));
}

TEST_F(DataSetGridTest, AFieldsFormatAndMaskSetAfterBindingShowAtOnce)
{
    // As a query's AfterOpen does: the grid is bound and showing when the field gets its format.
    std::vector<std::pair<QModelIndex, QModelIndex>> repaint;
    // Each repaint request is recorded with its range, so the test can check how many there are
    // and that each starts at the top left cell and reaches the last row.
    QObject::connect(view.model(), &QAbstractItemModel::dataChanged, view.model(),
                     [&repaint](const QModelIndex& from, const QModelIndex& to) { repaint.emplace_back(from, to); });
    EXPECT_EQ(text(0, "NUMERO"), "1001");
    table.fieldByName("NUMERO")->setDisplayFormat(",0");
    // In this mask ">" turns letters to upper case, "l" takes a letter, "-" is literal and "_"
    // marks an empty place. "Casa de Carnes" fills four places as CASA; the fifth character is a
    // space, not a letter, so the last place stays "_".
    table.fieldByName("CLIENTE")->setEditMask(">llll-l;0;_");
    // This change also asks for a repaint, although the column has its own pattern and the text
    // stays "1.234,50" instead of gaining a third decimal.
    table.fieldByName("VALOR")->setDisplayFormat(",0.000");
    ASSERT_EQ(repaint.size(), 3);
    for (const auto& [from, to] : repaint) {
        EXPECT_EQ(from, view.model()->index(0, 0));
        EXPECT_EQ(to.row(), view.model()->rowCount() - 1);
    }
    EXPECT_EQ(text(0, "NUMERO"), "1.001");
    EXPECT_EQ(text(1, "CLIENTE"), "CASA-_");  // the blank stands where the value does not fit
    EXPECT_EQ(text(0, "VALOR"), "1.234,50");  // the column's own pattern wins

    // The same format again repaints nothing.
    table.fieldByName("NUMERO")->setDisplayFormat(",0");
    EXPECT_EQ(repaint.size(), 3);
}

TEST_F(DataSetGridTest, DetailLevelReadsTheDetailDataSetPerMaster)
{
    data::MemTable items;
    items.addFieldDef("PEDIDO", FieldType::Integer);
    items.addFieldDef("PRODUTO", FieldType::String, 30);
    items.createDataSet();
    // Order 1001 gets one item, 1002 gets two and 1003 none, which covers the single, multiple and
    // empty cases.
    for (const auto& [pedido, produto] : {std::pair{1001, "Picanha"}, {1002, "Alcatra"}, {1002, "Costela"}}) {
        items.append();
        items.fieldByName("PEDIDO")->setValue(pedido);
        items.fieldByName("PRODUTO")->setValue(produto);
        items.post();
    }
    GridDetailLevel level;
    level.columns.resize(1);
    level.columns[0].fieldName = "PRODUTO";
    // One items dataset serves every master: it is filtered anew for the given order, for example
    // "PEDIDO = 1002", and the rows are handed over through copyRows() because the next call
    // changes the filter.
    level.rowsOf = [&items](const GridRecord& master) {
        items.setFilter("PEDIDO = " + master.text("NUMERO"));
        items.setFiltered(true);
        return copyRows(items);
    };
    view.setDetailLevel(std::move(level));
    view.expandAll();
    const QModelIndex second = view.model()->indexOfRow(1, 0);
    // A master has one child row more than it has details, and the details start at child 1. Order
    // 1002 thus has 1 + 2 = 3 children, 1001 has 2, and 1003, with no items, still has 1.
    ASSERT_EQ(view.model()->rowCount(second), 3);
    EXPECT_EQ(view.model()->data(view.model()->index(1, 0, second)).toString(), "Alcatra");
    EXPECT_EQ(view.model()->data(view.model()->index(2, 0, second)).toString(), "Costela");
    EXPECT_EQ(view.model()->rowCount(view.model()->indexOfRow(0, 0)), 2);
    EXPECT_EQ(view.model()->rowCount(view.model()->indexOfRow(2, 0)), 1);
    EXPECT_EQ(table.recNo(), 1);  // reading the details moved nothing
}

} // namespace
} // namespace kw::grid::testing

// The order list's bottom panel worked as a clerk works it: marking, unmarking and inverting the
// "Imprime" of the orders the grid shows after a column filter, printing the marked ones, opening
// and closing every order's items, and the spreadsheet export read back from its file.
#include "tests/orders_list/OrderListFixture.h"

#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "tests/support/XlsxSheet.h"

#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>

#include <map>
#include <set>

namespace kw::testing {
namespace {

const QString kImprime = QStringLiteral("SELECIONA");
const QString kSituacao = QStringLiteral("SITUACAO_PED");

class OrderListActionsTest : public OrderListTest {
protected:
    // The list searched over the demo period, through the keys and clicks a clerk uses.
    TF_DigitacaoPedido& searched()
    {
        TF_DigitacaoPedido& l = shownList();
        customPeriod(l);
        click(l.B_Localiza);
        userinput::settle();
        return l;
    }
    // The situation most orders share while others have another one: a filter by it leaves some
    // orders out (the first listed one too, when asked).
    QString situationOfSome(bool notTheFirstOrders = false)
    {
        std::map<QString, int> count;
        const QStringList all = column("SITUACAO_PED");
        for (const QString& s : all)
            ++count[s];
        QString best;
        for (const auto& [s, n] : count)
            if (n < all.size() && !(notTheFirstOrders && s == all.front()) && (best.isEmpty() || n > count[best]))
                best = s;
        return best;
    }
    // Order key -> "Imprime" for every order of MainTable.
    std::map<QString, QString> marks()
    {
        std::map<QString, QString> m;
        data::Query& t = *list->MainTable;
        for (int r = 0; r < t.recordCount(); ++r)
            m[t.valueAt(r, *t.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))).toString()] = t.valueAt(r, *t.fieldByName(kImprime)).toString();
        return m;
    }
    std::set<QString> ordersIn(const QString& situation)
    {
        std::set<QString> keys;
        data::Query& t = *list->MainTable;
        for (int r = 0; r < t.recordCount(); ++r)
            if (t.valueAt(r, *t.fieldByName(kSituacao)).toString() == situation)
                keys.insert(t.valueAt(r, *t.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))).toString());
        return keys;
    }
    QString keyAtShownRow(int row)
    {
        const int source = list->grd_Pedido->model()->rowsInViewOrder().at(static_cast<std::size_t>(row));
        return list->MainTable->valueAt(source, *list->MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))).toString();
    }
    std::set<QString> keysInList2()
    {
        std::set<QString> keys;
        data::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.sql().setText(QStringLiteral("SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2"));
        q.open();
        for (; !q.eof(); q.next())
            keys.insert(QString::number(q.fieldByName(QStringLiteral("NUMERO"))->asFloat(), 'f', 0));
        return keys;
    }
    std::vector<QWidget*> panelButtons(TF_DigitacaoPedido& l)
    {
        return {l.b_SelecionarTodos, l.b_DesmarcarTodos, l.b_InverterSelecao, l.btnExportaExcel, l.b_Expandir, l.b_Retrair};
    }
};

// Mark all, tick one off, invert (by its key), unmark all: each acts on the orders the filtered grid
// shows and leaves the one marked outside the filter as it was; no order check runs and the list
// keeps its current order.
TEST_F(OrderListActionsTest, MarkingActsOnTheOrdersTheFilteredGridShows)
{
    int checks = 0;
    TelasDoPedido().verificaGravacao = [&](TF_DigitacaoPedido&) { ++checks; };
    TF_DigitacaoPedido& l = shownList();
    for (QWidget* b : panelButtons(l))
        EXPECT_FALSE(b->isEnabled()) << "empty list: " << b->objectName().toStdString();
    customPeriod(l);
    click(l.B_Localiza);
    for (QWidget* b : panelButtons(l))
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    const QString situation = situationOfSome();
    const std::set<QString> shown = ordersIn(situation);
    ASSERT_GE(shown.size(), 3u) << situation.toStdString();
    // An order of another situation, ticked before the filter hides it.
    int outsideRow = 0;
    while (l.MainTable->valueAt(outsideRow, *l.MainTable->fieldByName(kSituacao)).toString() == situation)
        ++outsideRow;
    toggleCheck(*l.grd_Pedido, outsideRow, kImprime);
    const QString outside = l.MainTable->valueAt(outsideRow, *l.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))).toString();
    ASSERT_EQ(marks()[outside], "1");

    pickColumnFilter(*l.grd_Pedido, kSituacao, situation);
    ASSERT_EQ(l.grd_Pedido->model()->rowCount(), static_cast<int>(shown.size()));
    const int current = l.MainTable->recNo();

    const auto expectMarked = [&](const std::set<QString>& marked, const char* step) {
        SCOPED_TRACE(step);
        for (const auto& [key, mark] : marks())
            EXPECT_EQ(mark, key == outside || marked.count(key) ? "1" : "0") << key.toStdString();
        EXPECT_EQ(l.ContaPedidosSelecionados(), static_cast<int>(marked.size()));
        EXPECT_EQ(l.MainTable->recNo(), current);
        EXPECT_EQ(checks, 0);
    };
    click(l.b_SelecionarTodos);
    expectMarked(shown, "all marked");

    const QString first = keyAtShownRow(0);
    toggleCheck(*l.grd_Pedido, 0, kImprime);
    std::set<QString> rest = shown;
    rest.erase(first);
    expectMarked(rest, "first ticked off");

    // Inverting: of the shown orders exactly the one ticked off is marked.
    press(QStringLiteral("Ctrl+I"));
    waitFor([&] { return l.ContaPedidosSelecionados() == 1; }, "the marks inverted by Ctrl+I");
    expectMarked({first}, "inverted");

    click(l.b_DesmarcarTodos);
    expectMarked({}, "all unmarked");

    // The filter taken away, the order outside it is the only one marked.
    click(l.grd_Pedido->findChild<QWidget*>(QStringLiteral("kwClearFilter")));
    EXPECT_EQ(l.ContaPedidosSelecionados(), 1);
}

// The print takes the marked orders the grid shows; none of those marked: the current order alone.
TEST_F(OrderListActionsTest, PrintTakesTheMarkedOrdersTheGridShowsOrElseTheCurrentOne)
{
    TF_DigitacaoPedido& l = searched();
    const QString situation = situationOfSome(true);
    int outsideRow = 0;
    while (l.MainTable->valueAt(outsideRow, *l.MainTable->fieldByName(kSituacao)).toString() == situation)
        ++outsideRow;
    toggleCheck(*l.grd_Pedido, outsideRow, kImprime);
    pickColumnFilter(*l.grd_Pedido, kSituacao, situation);
    toggleCheck(*l.grd_Pedido, 0, kImprime);
    toggleCheck(*l.grd_Pedido, 2, kImprime);
    const std::set<QString> ticked{keyAtShownRow(0), keyAtShownRow(2)};

    std::set<QString> printed;
    const auto printScreen = [] { return static_cast<QWidget*>(F_DigitacaoPedidoParametroRelatorio.data()); };
    const auto print = [&] {
        printed.clear();
        whenShownModally(printScreen, [&] {
            printed = keysInList2();
            click(F_DigitacaoPedidoParametroRelatorio->B_Sair);
        });
        click(l.B_Print);
        EXPECT_EQ(F_DigitacaoPedidoParametroRelatorio.data(), nullptr);
    };
    print();
    EXPECT_EQ(printed, ticked);

    click(l.b_DesmarcarTodos);
    clickCell(l.grd_Pedido->tree(), 1, l.grd_Pedido->model()->modelColumn(l.grd_Pedido->columnOfField(QStringLiteral("NOME_CLIENTE"))));
    print();
    EXPECT_EQ(printed, std::set<QString>{keyAtShownRow(1)}) << "the marked order the filter hides is not printed";

    // A new search keeps the grid's filter and starts at the first order it shows.
    click(l.B_Localiza);
    ASSERT_NE(l.MainTable->valueAt(0, *l.MainTable->fieldByName(kSituacao)).toString(), situation);
    print();
    EXPECT_EQ(printed, std::set<QString>{keyAtShownRow(0)});
}

// Expandir opens the items of every order the grid shows, Retrair (here by its key) closes them.
TEST_F(OrderListActionsTest, ExpandAndCollapseEveryOrdersItems)
{
    TF_DigitacaoPedido& l = searched();
    const QString situation = situationOfSome();
    pickColumnFilter(*l.grd_Pedido, kSituacao, situation);
    toggleCheck(*l.grd_Pedido, 0, kImprime);
    toggleCheck(*l.grd_Pedido, 1, kImprime);
    grid::GridModel& model = *l.grd_Pedido->model();
    QTreeView* tree = l.grd_Pedido->tree();
    const auto expanded = [&] {
        int n = 0;
        for (int r = 0; r < model.rowCount(); ++r)
            n += tree->isExpanded(model.index(r, 0)) ? 1 : 0;
        return n;
    };
    ASSERT_EQ(expanded(), 0);
    click(l.b_Expandir);
    EXPECT_EQ(expanded(), model.rowCount());
    // An order's items are under it: the caption row, then its items.
    const int firstOrder = model.rowsInViewOrder().front();
    EXPECT_EQ(model.rowCount(model.index(0, 0)) >= 1, true);
    EXPECT_EQ(model.detailRows(firstOrder)->rowCount(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") +
                     l.MainTable->valueAt(firstOrder, *l.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))).toString())
                  .toInt());
    saveScreenshot(l, QStringLiteral("order_list_marked_expanded"));
    clickCell(tree, 0, model.modelColumn(l.grd_Pedido->columnOfField(QStringLiteral("NOME_CLIENTE"))));
    press(QStringLiteral("Ctrl+Left"));
    waitFor([&] { return expanded() == 0; }, "every order closed by Ctrl+Left");
    saveScreenshot(l, QStringLiteral("order_list_marked_collapsed"));
}

// The export writes what the grid shows: its visible columns in their order under their titles, and
// one line per order the filter leaves, numbers as numbers of the values shown the Brazilian way.
TEST_F(OrderListActionsTest, ExportWritesTheGridAsShown)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed (scripts/bootstrap.sh installs it)";
    QTemporaryDir dir;
    TF_DigitacaoPedido& l = searched();
    pickColumnFilter(*l.grd_Pedido, kSituacao, situationOfSome());
    grid::GridView& grid = *l.grd_Pedido;
    const QString path = dir.filePath(QStringLiteral("pedidos.xlsx"));
    dialogs->answerSaveFile(path).expect(QStringLiteral("Exportação do grid concluída."));
    click(l.btnExportaExcel);
    EXPECT_EQ(dialogs->unusedScript(), "");

    const XlsxSheet sheet(path);
    ASSERT_EQ(sheet.error, "");
    const QStringList fields = grid.visibleFieldNames();
    QStringList titles;
    for (const QString& f : fields)
        titles << grid.columns()[static_cast<std::size_t>(grid.columnOfField(f))].title();
    EXPECT_EQ(sheet.rowTexts(0), titles);
    grid::GridModel& model = *grid.model();
    ASSERT_EQ(sheet.rowCount(), 1 + model.rowCount());
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (int r = 0; r < model.rowCount(); ++r) {
        EXPECT_EQ(sheet.columnCount(r + 1), fields.size()) << r;
        for (int c = 0; c < fields.size(); ++c) {
            const QString& field = fields[c];
            if (field == kImprime)
                continue;
            const QString shownText = model.index(r, model.modelColumn(grid.columnOfField(field))).data().toString();
            const XlsxCell cell = sheet.cell(r + 1, c);
            if (field == QLatin1String("PESO") || field == QLatin1String("TOTAL_DESCONTOS") || field == QLatin1String("VALOR_TOTAL_GRID")) {
                ASSERT_TRUE(cell.number) << field.toStdString() << " " << shownText.toStdString();
                bool ok = false;
                EXPECT_NEAR(cell.text.toDouble(), brasil.toDouble(shownText, &ok), 0.005) << field.toStdString();
                EXPECT_TRUE(ok) << shownText.toStdString();
            } else if (field == QLatin1String("NUMERO_PEDIDO") || field == QLatin1String("NOME_CLIENTE") || field == kSituacao) {
                EXPECT_EQ(cell.text, shownText) << field.toStdString();
            }
        }
    }
}

} // namespace
} // namespace kw::testing

// The order list on a demo ERP database: creation and show, the search over the marker lines,
// the filter controls, the focused-order button rules and the rows' colours.
#include "tests/orders_list/OrderListFixture.h"

#include "orders/SituacaoPedido.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QSet>

namespace kw::testing {
namespace {

// On show the query is open but has no rows, so the grid has its columns before the first search.
// That search must then find at least one order of each known situation.
TEST_F(OrderListTest, OpensEmptyAndSearchListsEverySituation)
{
    TF_DigitacaoPedido& l = showList();
    EXPECT_EQ(l.origem, "CA");
    EXPECT_TRUE(l.MainTable->active());
    EXPECT_TRUE(l.MainTable->isEmpty());
    searchLastMonths(l);
    const QStringList situations = column("SITUACAO_PED");
    ASSERT_FALSE(situations.isEmpty());
    // The set reduces the rows to the situations that occur, which are then looked up one by one
    // from the table in SituacoesPedido().
    QSet<QString> seen(situations.begin(), situations.end());
    for (const SituacaoPedido& s : SituacoesPedido())
        EXPECT_TRUE(seen.contains(QString::fromUtf8(s.situacao))) << s.situacao;
}

} // namespace
} // namespace kw::testing

namespace kw::testing {
namespace {

QCheckBox* box(TF_DigitacaoPedido& l, const char* name) { return l.component<QCheckBox>(QString::fromLatin1(name)); }

// Follows the boxes through their states: all checked, one cleared, all checked again, none, and
// two. After each change that should alter the result, the search is run by hand.
TEST_F(OrderListTest, SituationBoxesFilterTheSearch)
{
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    const int all = l.MainTable->recordCount();
    ASSERT_GT(all, 8);
    // The number of cancelled orders gives the expected size later: with 30 orders, 4 of them
    // cancelled, clearing the box must leave 26.
    const int cancelled = static_cast<int>(column("SITUACAO_PED").count("Cancelado"));
    ASSERT_GT(cancelled, 0);

    box(l, "cbCancelados")->click();  // unchecking one unchecks "Todas Situações"
    EXPECT_FALSE(l.cbSituacoes->isChecked());
    EXPECT_EQ(l.MainTable->recordCount(), all) << "changing a box does not search";
    l.B_LocalizaClick();
    const QStringList withoutCancelled = column("SITUACAO_PED");
    EXPECT_FALSE(withoutCancelled.contains("Cancelado"));
    EXPECT_EQ(withoutCancelled.size(), all - cancelled);

    box(l, "cbCancelados")->click();  // the last unchecked one checks "Todas Situações" again
    EXPECT_TRUE(l.cbSituacoes->isChecked());

    l.cbSituacoes->click();  // none checked lists every situation, like all eight
    // Each entry points to the member that holds its check box, so the loop reaches all the boxes
    // without naming them.
    for (const SituacaoPedido& s : SituacoesPedido())
        EXPECT_FALSE((l.*s.caixa)->isChecked()) << s.situacao;
    l.B_LocalizaClick();
    EXPECT_EQ(l.MainTable->recordCount(), all);

    box(l, "cbExpedidos")->click();
    box(l, "cbFaturados")->click();
    l.B_LocalizaClick();
    const QStringList some = column("SITUACAO_PED");
    ASSERT_FALSE(some.isEmpty());
    // Both counts together must make up the whole list. Any order of a third situation would make
    // the list longer than their sum.
    EXPECT_EQ(some.count("Expedido") + some.count("Faturado"), some.size());
}

// A search by load list ignores the period and the situations, and the controls for them are
// disabled as long as a text is entered. The orders are prepared so that either filter, if still
// applied, would empty the result.
TEST_F(OrderListTest, LoadListTextDisablesAndSkipsPeriodAndSituations)
{
    // The load list and its number of orders are read from the table first, as the expected
    // result.
    const int loadList = scalar("SELECT MIN(SEQUENCIAL_ROMANEIO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND SEQUENCIAL_ROMANEIO IS NOT NULL").toInt();
    const int inList = scalar(QStringLiteral("SELECT COUNT(1) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND SEQUENCIAL_ROMANEIO = %1").arg(loadList)).toInt();
    ASSERT_GT(inList, 0);
    TF_DigitacaoPedido& l = showList();
    box(l, "cbSituacoes")->click();
    box(l, "cbIncompletos")->click();  // a situation none of a load list's orders has
    l.ComboPeriodo->setCurrentIndex(0);
    // Moves the orders 100 days back, out of the short period chosen above. Finding them all
    // afterwards proves that the period was skipped.
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET DATA_EMISSAO = DATA_EMISSAO - 100 WHERE SEQUENCIAL_ROMANEIO = %1").arg(loadList));
    // Fields 2 and 0 behave alike here: choosing the field sets the operator to "=" and disables
    // nothing yet; only a text does.
    for (int field : {2, 0}) {
        SCOPED_TRACE(field);
        l.ComboCampo->setCurrentIndex(field);
        l.ComboCampoCloseUp();
        EXPECT_EQ(l.ComboOperador->currentText(), "=");
        EXPECT_TRUE(l.ComboPeriodo->isEnabled());
        l.Word_Search->setText(field == 2 ? QString::number(loadList) : QStringLiteral("1"));
        for (const char* name : {"ComboPeriodo", "ComboTipoData", "Data", "DataFinal", "cb_somente_aguardando_liberacao", "cbSituacoes", "cbExpedidos"})
            EXPECT_FALSE(l.component<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
        // A single blank counts as no text, so the period and the situations come back.
        l.Word_Search->setText(QStringLiteral(" "));
        EXPECT_TRUE(l.ComboPeriodo->isEnabled());
        EXPECT_TRUE(box(l, "cbExpedidos")->isEnabled());
    }
    l.ComboCampo->setCurrentIndex(2);
    l.ComboCampoCloseUp();
    l.Word_Search->setText(QString::number(loadList));
    l.B_LocalizaClick();
    EXPECT_EQ(l.MainTable->recordCount(), inList);
    // The load list's marker was replaced by its condition, while the date marker is still in the
    // text because no date condition took its place.
    EXPECT_FALSE(l.MainTable->sql().text().contains("FILTRO_ROMANEIO*/"));
    EXPECT_TRUE(l.MainTable->sql().text().contains("/*FILTRO_DATA*/"));
    EXPECT_TRUE(l.MainTable->sql().text().contains(" AND ROMANEIO.SEQUENCIAL_ROMANEIO = :PESQUISA")) << "the value is bound, not written";
}

// A value that does not suit the field is refused before the list changes, so the rows, the open
// query and its SQL text must all be as they were.
TEST_F(OrderListTest, NumericSearchOfAnotherTypeLeavesTheListAsItWas)
{
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    const QStringList before = column("SEQUENCIAL_PEDIDO");
    const QString sqlBefore = l.MainTable->sql().text();
    struct Bad { int field; const char* typed; const char* message; };
    // The field is given by its position in the combo box. "1.5" is a number, but a sales region
    // needs a whole one, hence the different message.
    const Bad cases[] = {
        {3, "ABC", "O valor \"ABC\" não é um número válido para a pesquisa por Cliente."},
        {6, "1.5", "A região de venda \"1.5\" não é um número inteiro."},
    };
    for (const Bad& c : cases) {
        l.ComboCampo->setCurrentIndex(c.field);
        l.Word_Search->setText(QString::fromUtf8(c.typed));
        // The message is announced before the search that brings it up.
        dialogs->expect(QString::fromUtf8(c.message));
        l.B_LocalizaClick();
        EXPECT_TRUE(l.MainTable->active());
        EXPECT_EQ(column("SEQUENCIAL_PEDIDO"), before);
        EXPECT_EQ(l.MainTable->sql().text(), sqlBefore);
    }
    // A number for the same field searches.
    const int customer = scalar("SELECT MIN(CODIGO_CLIENTE) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1").toInt();
    l.ComboCampo->setCurrentIndex(3);
    l.Word_Search->setText(QString::number(customer));
    l.B_LocalizaClick();
    const QStringList customers = column("CODIGO_CLIENTE");
    ASSERT_FALSE(customers.isEmpty());
    EXPECT_EQ(customers.count(QString::number(customer)), customers.size());
}

// EqpVenda() gives the text as typed, but the search uses only its digits: "1.0" finds the orders
// of team 10, not of team 1.
TEST_F(OrderListTest, SalesTeamSearchKeepsTheDigits)
{
    TF_DigitacaoPedido& l = showList();
    l.ComboCampo->setCurrentIndex(5);
    l.Word_Search->setText(QStringLiteral("1.0"));
    EXPECT_EQ(l.EqpVenda(), "1.0");
    // With the team chosen as the field, the region gives "0", so just one of the two restricts
    // the search.
    EXPECT_EQ(l.RegVenda(), "0");
    searchLastMonths(l);
    const QStringList teams = column("CODIGO_EQUIPE_VENDA");
    ASSERT_FALSE(teams.isEmpty());
    EXPECT_EQ(teams.count("10"), teams.size());
}

// Stands in for the screens opened from the list. The function for changing an order counts its
// calls through this object, which must therefore outlive the list's use of it; the other two do
// nothing but have to exist, or their buttons would stay disabled.
struct OpenedScreens {
    int altera = 0;
    void install()
    {
        TelasPedido& t = TelasDoPedido();
        t.novoPedido = [](TF_DigitacaoPedido&) {};
        t.alteraPedido = [this](TF_DigitacaoPedido&) { ++altera; };
        t.carregamento = [](TF_DigitacaoPedido&) {};
    }
};

// Each case focuses one order and compares the buttons with what its situation, its contract and
// its load list allow. The data is changed before the search, so the listed rows already carry it.
TEST_F(OrderListTest, ButtonsFollowTheFocusedOrder)
{
    OpenedScreens screens;
    screens.install();
    const int contract = scalar("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'A'").toInt();
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_CONTRATO = 5 WHERE SEQUENCIAL_PEDIDO = %1").arg(contract));
    // Two load lists of the company: the first sent to shipping, the last not.
    const QString lists = "SELECT %1(SEQUENCIAL_ROMANEIO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'A'";
    // The lowest and the highest number give two different load lists. If they were the same, the
    // second update would undo the first and one of the cases would be lost.
    const int sent = scalar(lists.arg("MIN")).toInt(), notSent = scalar(lists.arg("MAX")).toInt();
    ASSERT_NE(sent, notSent);
    exec(QStringLiteral("UPDATE KORVO_VEN.ROMANEIO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ROMANEIO = %1").arg(sent));
    exec(QStringLiteral("UPDATE KORVO_VEN.ROMANEIO SET EXPEDIDO = 0 WHERE SEQUENCIAL_ROMANEIO = %1").arg(notSent));
    struct FocusCase { const char* name; QString where; bool altera, cancela, carregamento; };
    const FocusCase cases[] = {
        {"open order", "SITUACAO = 'E' AND SEQUENCIAL_ROMANEIO IS NULL", true, true, true},
        {"order with a contract", QStringLiteral("SEQUENCIAL_PEDIDO = %1").arg(contract), false, true, true},
        {"cancelled order", "SITUACAO = 'C'", true, false, false},
        {"order of a load list sent to shipping", QStringLiteral("SITUACAO = 'A' AND SEQUENCIAL_ROMANEIO = %1").arg(sent), true, true, false},
        {"order of a load list not yet sent", QStringLiteral("SITUACAO = 'A' AND SEQUENCIAL_ROMANEIO = %1").arg(notSent), true, true, true},
    };
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int key = scalar("SELECT MAX(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND " + c.where).toInt();
        // Some buttons depend on the focused record, so without a successful move the checks would
        // look at the previous case's order.
        ASSERT_TRUE(l.MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), key));
        // The handler is called by hand, since the dataset was moved in code and not by a click in
        // the grid.
        l.view_PedidoFocusedRecordChanged();
        EXPECT_EQ(l.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(l.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(l.B_Cancela->isEnabled(), c.cancela);
        EXPECT_EQ(l.B_Carregamento->isEnabled(), c.carregamento);
        l.B_AlteraClick();  // the contract lock holds for every way in (double click included)
    }
    // The click was made in all five cases, also where the button is disabled. Only the order with
    // a contract refuses it, so four calls remain.
    EXPECT_EQ(screens.altera, 4);

    // The order focused last could be cancelled a moment ago, so the button can now be disabled
    // only by the permission taken from the user. The handler has to read it again.
    exec("UPDATE KORVO_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 0 WHERE USERNAME = USER");
    l.view_PedidoFocusedRecordChanged();
    EXPECT_FALSE(l.B_Cancela->isEnabled());
}

// No functions are installed here, so even a focused order that could be changed must not enable
// the buttons or the menu items that would call them.
TEST_F(OrderListTest, ButtonsOfScreensNotYetThereStayDisabled)
{
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    l.view_PedidoFocusedRecordChanged();
    for (ui::SpeedButton* b : {l.B_Novo, l.B_Altera, l.B_Carregamento})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(l.Novo1->isEnabled());
    EXPECT_FALSE(l.Altera1->isEnabled());
}

// The text colour follows the order's situation until the row is selected; then every situation
// gets the same white on dark blue.
TEST_F(OrderListTest, RowsAreDrawnInTheirSituationsColour)
{
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    grid::GridModel& model = *l.grd_Pedido->model();
    const QStringList situations = column("SITUACAO_PED");
    for (const char* situation : {"Expedido", "Cancelado", "Em Expedição"}) {
        // Takes the first row with this situation. indexOf() gives -1 when there is none, which
        // the ASSERT catches before the model is asked for it.
        const int row = situations.indexOf(QString::fromUtf8(situation));
        ASSERT_GE(row, 0) << situation;
        const int col = l.grd_Pedido->columnOfField(QStringLiteral("NOME_CLIENTE"));
        EXPECT_EQ(model.cellStyle(model.indexOfRow(row, col), false).textColor, CorSituacao(QString::fromUtf8(situation))) << situation;
        const grid::GridCellStyle selected = model.cellStyle(model.indexOfRow(row, col), true);
        EXPECT_EQ(selected.textColor, QColor(Qt::white));
        EXPECT_EQ(selected.background, QColor(0x0A, 0x24, 0x6A));
    }
    // The loop takes its expected colours from CorSituacao() itself, so this line ties one of them
    // to a fixed value.
    EXPECT_EQ(CorSituacao(QStringLiteral("Expedido")), QColor(0, 0x80, 0)) << "green";
    // The footer counts the orders.
    EXPECT_EQ(model.summaryText(l.grd_Pedido->columnOfField(QStringLiteral("NUMERO_PEDIDO"))), QStringLiteral("%1 Pedidos").arg(situations.size()));
}

} // namespace
} // namespace kw::testing

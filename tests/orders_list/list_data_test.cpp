// What the list keeps beside its rows: the IN-list of the listed orders, the items of each order
// in the grid's item level, the footer, the restored situation boxes and the filter panels.
#include "tests/orders_list/OrderListFixture.h"

#include "platform/grid/FrozenColumns.h"
#include "platform/grid/GridView.h"
#include "platform/grid/HeaderStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QScrollBar>
#include <QTreeView>

namespace kw::testing {
namespace {

// The search only empties the rows kept under CHAVE 2, and asking the grid model for the first
// order's items fills them. The test checks the IN-list before and after that read, and compares
// each order's items with a count made directly in the database.
TEST_F(OrderListTest, TheListedOrdersGoIntoTheInListAndTheirItemsIntoTheItemLevel)
{
    TF_DigitacaoPedido& l = showList();
    grid::GridModel& model = *l.grd_Pedido->model();
    // The summary is read here before any search and again at the end. It goes from an empty
    // string to the number of listed orders followed by "Pedidos", so twelve orders give "12
    // Pedidos".
    EXPECT_EQ(model.summaryText(l.grd_Pedido->columnOfField(QStringLiteral("NUMERO_PEDIDO"))), QString()) << "no count for an empty list";
    // A row that the search failed to delete would make the next count 1 instead of 0, and would
    // leave the final count one above the number of listed orders.
    exec("INSERT INTO KORVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, -1)");  // left by an earlier search
    searchLastMonths(l);
    // The search does not walk the listed rows: the IN-list waits for the item level.
    EXPECT_EQ(scalar("SELECT COUNT(1) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 0);
    EXPECT_FALSE(l.Q_ItemPedido->active());
    // Filling the IN-list needs the key of every listed order. The record number is kept to prove
    // that collecting them leaves the user's current order where it was.
    const int current = l.MainTable->recNo();
    // Row 3 comes before row 0, so the first request is not for the top order and the second goes
    // backwards. The search must therefore list at least four orders.
    for (int row : {3, 0}) {
        SCOPED_TRACE(row);
        const QString key = l.MainTable->valueAt(row, *l.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))).toString();
        grid::GridRowSource* items = model.detailRows(row);
        ASSERT_NE(items, nullptr);
        // The expected number is counted in the table by the order's own key, not taken from the
        // dataset under test.
        EXPECT_EQ(items->rowCount(), scalar("SELECT COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + key).toInt());
        ASSERT_TRUE(l.Q_ItemPedido->active());
        // The dataset holds just the items of the order asked for last, not those of all the
        // orders in the IN-list. Without that restriction its count would be larger than the row
        // source's.
        EXPECT_EQ(l.Q_ItemPedido->recordCount(), items->rowCount());
    }
    EXPECT_EQ(l.MainTable->recNo(), current) << "reading the listed orders moved the list";
    const QStringList keys = column("SEQUENCIAL_PEDIDO");
    // The first count shows that there are as many rows as listed orders, the second that these
    // rows carry keys of listed orders. The leftover -1 would raise the first count but not the
    // second.
    EXPECT_EQ(scalar("SELECT COUNT(1) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2").toInt(), keys.size());
    EXPECT_EQ(scalar("SELECT COUNT(1) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO IN (" + keys.join(',') + ")").toInt(), keys.size());
    EXPECT_EQ(model.summaryText(l.grd_Pedido->columnOfField(QStringLiteral("NUMERO_PEDIDO"))), QStringLiteral("%1 Pedidos").arg(keys.size()));
    // The promotional discount is shown with six decimals, while the freight keeps two like an
    // ordinary amount.
    EXPECT_EQ(l.MainTable->fieldByName(QStringLiteral("DESCONTO_PROMOCIONAL"))->displayFormat(), ",0.000000");
    EXPECT_EQ(l.MainTable->fieldByName(QStringLiteral("VALOR_FRETE"))->displayFormat(), ",0.00");
}

// The grid is made too narrow for its columns and scrolled, then the fixed part that holds
// SELECIONA is compared with the right edge of the tree's viewport.
TEST_F(OrderListTest, ImprimeStaysAtTheRightWhileTheOtherBandsScroll)
{
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    l.grd_Pedido->resize(700, 300);
    // The resize has to reach the tree, its scroll bar and the fixed parts before their geometry
    // is read.
    QApplication::processEvents();
    EXPECT_EQ(l.grd_Pedido->visibleFieldNames().last(), "SELECIONA");
    // A field's grid column and its model column can differ, and the fixed parts and the tree work
    // with the model column, so the number is converted first.
    const int imprime = l.grd_Pedido->model()->modelColumn(l.grd_Pedido->columnOfField(QStringLiteral("SELECIONA")));
    const grid::FrozenColumns* right = nullptr;
    // A grid can have more than one fixed part and some of them can be hidden. The one wanted is
    // visible and has SELECIONA among its columns.
    for (const grid::FrozenColumns* f : l.grd_Pedido->findChildren<grid::FrozenColumns*>())
        if (!f->view()->isHidden() && f->isFixed(imprime))
            right = f;
    ASSERT_NE(right, nullptr);
    QTreeView* tree = l.grd_Pedido->tree();
    // Half way is the telling position: at the far end the last column would touch the right edge
    // even if nothing were fixed.
    tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->maximum() / 2);
    EXPECT_EQ(right->view()->geometry().right(), tree->viewport()->geometry().right());
    EXPECT_FALSE(right->view()->isColumnHidden(imprime));
}

// The footer is measured at one scroll position after another, because a sum or a count that moves
// with its column could cover the leading text at some positions only.
TEST_F(OrderListTest, TheFooterStartsWithItsTextBeforeTheOrderCount)
{
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    l.grd_Pedido->resize(700, 300);
    QApplication::processEvents();
    // The text in full, before the order count under "Nº Pedido", also while the sums of the
    // scrolling bands pass under the fixed columns.
    const auto* footer = l.grd_Pedido->findChild<grid::GridFooter*>();
    EXPECT_EQ(l.grd_Pedido->footerText(), QStringLiteral("Quantidade->"));
    QScrollBar* scroll = l.grd_Pedido->tree()->horizontalScrollBar();
    // The loop also runs at position 0, so the unscrolled footer is covered as well.
    for (int position = 0; position <= scroll->maximum(); position += 20) {
        SCOPED_TRACE(position);
        scroll->setValue(position);
        const QRect text = footer->leadingTextRect();
        // The rectangle has to be as wide as the whole text in the footer's font. A clipped text
        // would give a smaller width.
        EXPECT_EQ(text.width(), footer->fontMetrics().horizontalAdvance(QStringLiteral("Quantidade->")));
        const QRect count = footer->summaryTextRect(l.grd_Pedido->columnOfField(QStringLiteral("NUMERO_PEDIDO")));
        // An empty rectangle has no meaningful left edge, so the comparison after it would say
        // nothing.
        ASSERT_FALSE(count.isEmpty());
        EXPECT_LT(text.right(), count.left());
    }
    // With no scroll range the loop would have run once, at 0, and shown nothing about scrolling.
    // This proves that the 700 wide grid really scrolled.
    EXPECT_GT(scroll->maximum(), 0);
}

// One box is cleared and the group is stored under the form's name. The next show has to bring
// back that state instead of the default.
TEST_F(OrderListTest, ShowRestoresTheUsersSituationBoxes)
{
    {
        // The reference is confined to this block, so nothing can use it after the next
        // showList().
        TF_DigitacaoPedido& first = showList();
        first.component<QCheckBox>(QStringLiteral("cbFaturados"))->setChecked(false);
        GravaPreferencias(QStringLiteral("F_DigitacaoPedido"), *first.component<QWidget>(QStringLiteral("gbSituacoes")));
    }
    TF_DigitacaoPedido& l = showList();
    EXPECT_FALSE(l.component<QCheckBox>(QStringLiteral("cbFaturados"))->isChecked());
    // A box that was not touched must come back checked, which tells a real restore from one that
    // clears the whole group.
    EXPECT_TRUE(l.component<QCheckBox>(QStringLiteral("cbPendentes"))->isChecked());
}

// Two panels are covered: the price release panel depends on the employee's permission in the
// database, the date panel on the period chosen in the combo box.
TEST_F(OrderListTest, FilterPanelsFollowTheirChoices)
{
    // USER is the database's name for the connected user, so this changes the employee the list
    // runs for.
    exec("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 0 WHERE USERNAME = USER");
    TF_DigitacaoPedido& l = showList();
    EXPECT_FALSE(l.pnl_aguardando_liberacao_preco->isVisibleTo(&l));
    EXPECT_FALSE(l.pnData->isVisibleTo(&l));
    EXPECT_EQ(l.Data->date(), serverToday());
    EXPECT_EQ(l.DataFinal->date(), serverToday());
    // Setting the index in code closes no drop-down list, so the close-up handler is called by
    // hand. Index 6 opens the two dates, and index 2 below closes them again.
    l.ComboPeriodo->setCurrentIndex(6);
    l.ComboPeriodoCloseUp();
    EXPECT_TRUE(l.pnData->isVisibleTo(&l));
    l.ComboPeriodo->setCurrentIndex(2);
    l.ComboPeriodoCloseUp();
    EXPECT_FALSE(l.pnData->isVisibleTo(&l));

    exec("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 1 WHERE USERNAME = USER");
    // The permission was changed behind the open list, so the list is shown again before the panel
    // is checked. The earlier reference is not used from here on.
    TF_DigitacaoPedido& shown = showList();
    EXPECT_TRUE(shown.pnl_aguardando_liberacao_preco->isVisibleTo(&shown));
    EXPECT_FALSE(shown.cb_somente_aguardando_liberacao->isChecked());
}

// Ticking the box must bind 1 to the query's parameter and leave fewer orders than the unfiltered
// search, with something waiting in each one that remains.
TEST_F(OrderListTest, OnlyOrdersWaitingForPriceReleaseWhenAsked)
{
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    const int all = l.MainTable->recordCount();
    // click() acts like the user and runs the clicked handler, which setChecked() would not do.
    l.cb_somente_aguardando_liberacao->click();  // searches at once
    EXPECT_EQ(l.MainTable->params().byName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO")).value().toInt(), 1);
    EXPECT_LT(l.MainTable->recordCount(), all);
    for (const QString& waiting : column("QTDE_AGUARDANDO_LIBERACAO"))
        EXPECT_GT(waiting.toDouble(), 0);
}

} // namespace
} // namespace kw::testing

namespace kw::testing {
namespace {

// Ticking a row for printing writes SELECIONA through the same dataset as a real change, but must
// not run the check made when an order is saved. The hook counts the calls in both cases.
TEST_F(OrderListTest, TickingImprimeRunsNoOrderCheck)
{
    int checks = 0;
    TelasDoPedido().verificaGravacao = [&](TF_DigitacaoPedido&) { ++checks; };
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    grid::GridModel& model = *l.grd_Pedido->model();
    const QModelIndex imprime = model.indexOfRow(0, l.grd_Pedido->columnOfField(QStringLiteral("SELECIONA")));
    // The check state role is the way a click on the cell's check box writes its value. If the
    // model refused it, the zero calls checked below would prove nothing.
    ASSERT_TRUE(model.setData(imprime, Qt::Checked, Qt::CheckStateRole));
    // The tick was made on row 0, so the dataset is moved there before the field is read.
    l.MainTable->first();
    EXPECT_EQ(l.MainTable->fieldByName(QStringLiteral("SELECIONA"))->asString(), "1");
    EXPECT_EQ(checks, 0);
    // The counter-check: posting a change of OBSERVACAO runs the hook once. Without it, a hook
    // that was never called at all would also pass the zero above.
    l.MainTable->edit();
    l.MainTable->fieldByName(QStringLiteral("OBSERVACAO"))->setValue(QStringLiteral("NOVA"));
    l.MainTable->post();
    EXPECT_EQ(checks, 1);
}

} // namespace
} // namespace kw::testing

namespace kw::testing {
namespace {

// Deleting is offered neither in the menu nor as a button, and the menu's Localiza1 action has to
// run a search by itself.
TEST_F(OrderListTest, PopupMenuSearchesAndHidesDelete)
{
    TF_DigitacaoPedido& l = showList();
    EXPECT_FALSE(l.Exclui1->isVisible());
    EXPECT_FALSE(l.B_Exclui->isVisibleTo(&l));
    EXPECT_EQ(l.B_Pesquisa_Principal->text(), "Est&oque");
    EXPECT_TRUE(l.B_Pesquisa_Principal->isVisibleTo(&l));
    l.ComboPeriodo->setCurrentIndex(6);
    // The period starts 40 days back so that it takes in the recent demo orders. The list opens
    // empty, so the rows found below come from the menu action.
    l.Data->setDate(serverToday().addDays(-40));
    l.component<QAction>(QStringLiteral("Localiza1"))->trigger();
    EXPECT_GT(l.MainTable->recordCount(), 0);
}

} // namespace
} // namespace kw::testing

namespace kw::testing {
namespace {

// The parameter TIPO_NOME_CLIENTE decides the caption of the customer column, and the company
// chosen in the combo box decides whose orders and parameters are read.
TEST_F(OrderListTest, AnotherCompanySearchesItsOrdersAndNamesTheCustomerColumn)
{
    for (const auto& [kind, caption] : {std::pair{"F", "Nome Fantasia"}, std::pair{"R", "Razão Social"}}) {
        // The parameter is written before the list is shown, since the caption is checked right
        // after the show without any search: F gives "Nome Fantasia", R gives "Razão Social".
        exec(QStringLiteral("UPDATE KORVO_VEN.PARAMETROS SET TIPO_NOME_CLIENTE = '%1'").arg(QString::fromLatin1(kind)));
        TF_DigitacaoPedido& shown = showList();
        const int nome = shown.grd_Pedido->columnOfField(QStringLiteral("NOME_CLIENTE"));
        EXPECT_EQ(shown.grd_Pedido->columns().at(static_cast<std::size_t>(nome)).caption, QString::fromUtf8(caption));
    }
    // The references made in the loop ended with their pass, so the test goes on with the list
    // that the fixture holds now.
    TF_DigitacaoPedido& l = *list;
    l.ComboPeriodo->setCurrentIndex(6);
    l.Data->setDate(serverToday().addDays(-40));
    l.ComboEmpresa->setKeyValue(2);
    // Closing the company's drop-down searches at once; no click on the search button follows. The
    // period therefore has to be set before it.
    l.ComboEmpresaCloseUp();
    const QStringList companies = column("CODIGO_EMPRESA");
    // With no rows the comparison below would be 0 with 0 and pass.
    ASSERT_FALSE(companies.isEmpty());
    EXPECT_EQ(companies.count("2"), companies.size());
    EXPECT_EQ(l.Q_Parametros->params().byName(QStringLiteral("CODIGO_EMPRESA")).value().toInt(), 2);
}

// A container row turns an ordinary order into an export order. The normal list must leave it out,
// and the list opened with origin "CO" must show it.
TEST_F(OrderListTest, ExportOrdersAreListedOnlyForTheConsultation)
{
    // The newest order of the last weeks (the certificates' load lists are of June 2025).
    const int key = scalar("SELECT MAX(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND DATA_EMISSAO > SYSDATE - 40").toInt();
    exec(QStringLiteral("INSERT INTO KORVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (1, %1, 'C1')").arg(key));
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    EXPECT_FALSE(column("SEQUENCIAL_PEDIDO").contains(QString::number(key)));
    // The origin is changed on the open form, so the second search has to read it anew.
    l.origem = QStringLiteral("CO");
    l.B_LocalizaClick();
    EXPECT_TRUE(column("SEQUENCIAL_PEDIDO").contains(QString::number(key)));
}

// The form is created but never shown, and the caller puts its own conditions in place of the
// markers to get one order. A normal search afterwards must start from the text with its markers
// again.
TEST_F(OrderListTest, ACallerReplacesTheMarkersOfAListNotShownAndTheNextSearchRestoresThem)
{
    // The newest order of the last weeks (the certificates' load lists are of June 2025).
    const int key = scalar("SELECT MAX(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND DATA_EMISSAO > SYSDATE - 40").toInt();
    list.reset(ui::Form::create<TF_DigitacaoPedido>());
    TF_DigitacaoPedido& l = *list;
    l.origem = QStringLiteral("CA");
    // The markers are SQL comments, so those left in place do not disturb the statement. Each
    // replacement starts with AND because it continues an existing condition.
    SubstituiTextoSQL(*l.MainTable, QStringLiteral("/*FILTRO_DATA*/"), QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA "));
    SubstituiTextoSQL(*l.MainTable, QStringLiteral("/*FILTRO_PEDIDO*/"), QStringLiteral(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "));
    // The replacement texts bring in :DATA and :SEQUENCIAL_PEDIDO, so the markers are replaced
    // before these values are set.
    data::Params& p = l.MainTable->params();
    p.byName(QStringLiteral("DATA")).setValue(scalar(QStringLiteral("SELECT DATA_EMISSAO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(key)));
    p.byName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(key);
    // No search runs here to fill the remaining parameters, so the caller has to set each of them;
    // 0 stands for no restriction by team or region.
    for (const char* zero : {"CODIGO_EQUIPE_VENDA", "REGIAO_VENDA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA"})
        p.byName(QString::fromLatin1(zero)).setAsFloat(0);
    p.byName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
    l.MainTable->open();
    EXPECT_EQ(column("SEQUENCIAL_PEDIDO"), QStringList{QString::number(key)});
    searchLastMonths(l);
    // More than one row shows that the condition on the single order is gone, and the marker found
    // in the text shows that it can be replaced again.
    EXPECT_GT(l.MainTable->recordCount(), 1);
    EXPECT_TRUE(l.MainTable->sql().text().contains(QStringLiteral("/*FILTRO_PEDIDO*/")));
}

} // namespace
} // namespace kw::testing

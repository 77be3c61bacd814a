// The cuts list, opened from the order screen's item grid with its button and worked by clicks:
// what it lists (the customer's own cuts, what is left of each, in units and kilograms), the ticks
// and their buttons, the discard, and the reclaim with its limit checks, its stock and a failure
// midway that leaves the database as it was.
#include "tests/order_cuts/CortesFixture.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace kw::testing {
namespace {

// Fixture for the list tests. On top of the open order of CortesTest it builds a second order of
// the same customer with two pending cuts, one whose product the open order already has and one
// whose product it lacks, so a reclaim has to take both ways: adding to an existing item and
// creating a new one. The order's own items carry no cut until a test calls corteNoProprioPedido.
class ListaCortes : public CortesTest {
protected:
    void SetUp() override
    {
        // Has to run first: it clears the cut columns of every item, which would wipe the cuts
        // made below, and it chooses pedido, cliente and itemPeso, which the following statements
        // read.
        CortesTest::SetUp();
        produtoPeso = numeroNoBanco(itemPeso, "SEQUENCIAL_PRODUTO");
        // Another open order of the customer, with two items: one of the weight item's product,
        // one of a product the order does not have.
        outroPedido = scalar(doPedido(QStringLiteral("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = 1 AND "
                                                     "P.SEQUENCIAL_PEDIDO <> %1 AND (SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO I "
                                                     "WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) >= 2")))
                          .toDouble();
        // The list goes by customer, so the second order is handed to this one; its cuts then show
        // up beside those of the open order.
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET CODIGO_CLIENTE = %1, SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = %2").arg(cliente).arg(outroPedido));
        // The ascending order makes offsets 0 and 1 two different items, the same ones on each
        // run.
        const QString itens = QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 "
                                             "ORDER BY SEQUENCIAL_ITEM_PEDIDO LIMIT 1 OFFSET %2");
        origemMesmoProduto = scalar(itens.arg(outroPedido).arg(0)).toDouble();
        // Offset 1 gives the higher key of the two origins, so this is the item that qMax picks
        // for the trigger in the failure test.
        origemNovoProduto = scalar(itens.arg(outroPedido).arg(1)).toDouble();
        // The lowest product that no item of the open order has. A reclaim of it finds no item to
        // add to and must create one.
        produtoNovo = scalar(doPedido(QStringLiteral("SELECT MIN(SEQUENCIAL_PRODUTO) FROM KORVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO NOT IN "
                                                     "(SELECT SEQUENCIAL_PRODUTO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1)")))
                          .toDouble();
        // A weight item without an average weight: 2 kg cut, half a kilogram reclaimed already.
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = %1, TIPO_UNIDADE_MEDIDA = 'P', PESO_MEDIO_ESTOQUE = NULL, "
                            "VALOR_UNITARIO = 20, QUANTIDADE_CORTE = 2, QUANTIDADE_RESGATADA = 0.5, DATA_CORTE = SYSDATE - 2, USUARIO_CORTE = 'ANA' "
                            "WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                 .arg(produtoPeso)
                 .arg(origemMesmoProduto));
        // A unit item: 5 units cut, 3 kg each.
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = %1, TIPO_UNIDADE_MEDIDA = 'U', PESO_MEDIO_ESTOQUE = 3, "
                            "VALOR_UNITARIO = 7, MODO_EMBARQUE = 'B', VALOR_UNITARIO_TABELA = 6.5, QUANTIDADE_CORTE = 5, DATA_CORTE = SYSDATE - 1, "
                            "USUARIO_CORTE = 'ANA' WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                 .arg(produtoNovo)
                 .arg(origemNovoProduto));
        // No limit of the customer in the way.
        exec(QStringLiteral("UPDATE KORVO_FIN.CLIENTE SET BLOQUEIO_LIMITE = 0, LIMITE_PEDIDO = 0 WHERE CODIGO_CLIENTE = %1").arg(cliente));
        // Plenty of stock for both products.
        for (const double produto : {produtoPeso, produtoNovo})
            exec(QStringLiteral("INSERT INTO KORVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE, EXPEDIDO, CANCELADO) "
                                "VALUES (%1, %2, 100000, 0, 0)")
                     .arg(900000 + produto)
                     .arg(produto));
    }

    // Cuts of the order's own items: the weight item 12.5 kg (average 5), the unit item 4 units
    // (average 2.5).
    void corteNoProprioPedido()
    {
        // Only the cut, its date and the price are written; QUANTIDADE stays at the 10 of the base
        // fixture. 12.5 kg at an average of 5 kg is 2.5 units, a value that shows how the list
        // rounds.
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 12.5, DATA_CORTE = SYSDATE, VALOR_UNITARIO = 10 "
                            "WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                 .arg(itemPeso));
        // The average of 2.5 kg comes from the base fixture, so these 4 units are listed as 10 kg.
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 4, DATA_CORTE = SYSDATE, VALOR_UNITARIO = 3 "
                            "WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                 .arg(itemUnidade));
    }

    // Clicks "Lista de Cortes de Produtos" and runs the steps on the list.
    void naLista(TF_DigitacaoPedidoDetalhe& tela, std::function<void(TF_DigitacaoPedidoListaCortesProdutos&)> passos)
    {
        // The steps must end with the list closed, either by B_Sair or by a reclaim that goes
        // through. A list still visible 100 ms after the steps is reported as a failure and closed
        // by emDialogo.
        emDialogo<TF_DigitacaoPedidoListaCortesProdutos>(tela.btnListaCortesProdutos, passos);
    }

    // Keys of the pending rows in the query's order. marca uses a position in this list as the
    // grid row, and marcas returns its flags in the same order, so an index found here is valid
    // for both.
    static QStringList pendentes(TF_DigitacaoPedidoListaCortesProdutos& lista)
    {
        return columnValues(*lista.Q_Pendentes, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    }
    // Formats keys as marca does, for comparison with pendentes. QString::number writes a double
    // with six significant digits, so keys up to 999999 come out as plain digits.
    static QStringList chaves(std::initializer_list<double> itens)
    {
        QStringList lista;
        for (const double i : itens)
            lista << QString::number(i);
        return lista;
    }
    // Ticks the row of the item with a click on its box.
    static void marca(TF_DigitacaoPedidoListaCortesProdutos& lista, double item)
    {
        const int linha = pendentes(lista).indexOf(QString::number(item));
        // Inside a helper this assertion leaves only marca, not the calling test. The steps go on
        // with the row unticked, and the later expectations fail as well.
        ASSERT_GE(linha, 0) << "item " << item << " not listed";
        // Column 0 holds the tick box; the position in the query serves as the row, so the grid
        // has to show the rows in query order.
        clickCell(lista.grdPendentes->tree(), linha, 0);
    }
    // The ticks as text, "0" or "1", one for each pending row.
    static QStringList marcas(TF_DigitacaoPedidoListaCortesProdutos& lista) { return columnValues(*lista.Q_Pendentes, QStringLiteral("FLAG")); }

    // Counts in the database and not in the screen's query, so it also holds after the order
    // screen has been left.
    int itensDoPedido() const { return scalar(doPedido(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1"))).toInt(); }

    // produtoPeso is the product of itemPeso and is also given to origemMesmoProduto; produtoNovo
    // is given to origemNovoProduto.
    double produtoPeso = 0, produtoNovo = 0;
    // The second order and its two cut items: origemMesmoProduto has 2 kg cut with 0.5 kg already
    // reclaimed, origemNovoProduto has 5 units cut and none reclaimed.
    double outroPedido = 0, origemMesmoProduto = 0, origemNovoProduto = 0;
};

// Four cuts must be pending: two of the open order and two of the second one. The filter on the
// open order then has to narrow both pages.
TEST_F(ListaCortes, ListsWhatIsLeftOfTheCustomersCutsInUnitsAndKilograms)
{
    // Without this call only the two cuts of the second order would be pending, and the "Meu
    // Pedido" filter would have nothing left to show.
    corteNoProprioPedido();
    // Another customer's cut, and a discarded cut of this customer.
    const double alheio = scalar(QStringLiteral("SELECT MIN(I.SEQUENCIAL_ITEM_PEDIDO) FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PEDIDO P "
                                                "ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.CODIGO_CLIENTE <> %1")
                                     .arg(cliente))
                              .toDouble();
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(alheio));
    const double descartado = scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO NOT IN (%1, %2)")
                                         .arg(pedido)
                                         .arg(outroPedido))
                                  .toDouble();
    // The whole order changes customer so that the discarded cut belongs to the one on screen. Its
    // other items add nothing to the pending page, as the base fixture cleared their cuts.
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET CODIGO_CLIENTE = %1 WHERE SEQUENCIAL_PEDIDO = (SELECT SEQUENCIAL_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO "
                        "WHERE SEQUENCIAL_ITEM_PEDIDO = %2)")
             .arg(cliente)
             .arg(descartado));
    // The item has a cut quantity and the right customer, so the discard date alone must keep it
    // off the pending page and put it on the discarded one.
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 1, TIPO_UNIDADE_MEDIDA = 'U', DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = 'BIA' "
                        "WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
             .arg(descartado));
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             naLista(tela, [&](TF_DigitacaoPedidoListaCortesProdutos& lista) {
                                 EXPECT_EQ(lista.windowTitle(), "Lista de Cortes de Produtos");
                                 EXPECT_EQ(lista.pgCtlListaCortesProdutos->currentWidget(), lista.tabPendentes);
                                 QStringList todos = pendentes(lista);
                                 todos.sort();
                                 // Both key lists are sorted as text before they are compared,
                                 // because the rows come ordered by product code, which depends on
                                 // the demo data. The order itself is checked further down.
                                 QStringList esperados = chaves({itemPeso, itemUnidade, origemMesmoProduto, origemNovoProduto});
                                 esperados.sort();
                                 EXPECT_EQ(todos, esperados) << "only the customer's pending cuts";
                                 // What one pending row must show: the remaining quantity in
                                 // units, the same remainder in kilograms and the unit of the
                                 // item. The name goes into the trace, so a failure tells which
                                 // case it was.
                                 struct Caso {
                                     const char* nome;
                                     double item;
                                     double qtde, peso;
                                     const char* unidade;
                                 };
                                 // Adding 0.499 before rounding lifts nearly any started unit to a
                                 // whole one: 12.5 / 5 is 2.5, plus 0.499 is 2.999, so 3. The part
                                 // reclaimed leaves 2 - 0.5 = 1.5 kg, which without an average
                                 // weight cannot be turned into units and shows 0. For unit items
                                 // the weight follows from the count: 5 x 3 = 15 kg.
                                 const Caso casos[] = {
                                     {"12.5 kg at 5 kg a unit: 12.5 / 5 + 0.499 rounds to 3", itemPeso, 3, 12.5, "KG"},
                                     {"4 units at 2.5 kg: 10 kg", itemUnidade, 4, 10, "UN"},
                                     {"what is left of a part reclaimed; no average gives no units", origemMesmoProduto, 0, 1.5, "KG"},
                                     {"a unit item of 3 kg a unit", origemNovoProduto, 5, 15, "UN"},
                                 };
                                 data::Query& q = *lista.Q_Pendentes;
                                 for (const Caso& c : casos) {
                                     SCOPED_TRACE(c.nome);
                                     // locate moves the query to the row that the checks below
                                     // read. If the row is missing, the assertion ends the steps
                                     // rather than compare the values of some other row.
                                     ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), c.item));
                                     EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("QTDE_CORTE"))->asFloat(), c.qtde);
                                     EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("PESO_CORTE"))->asFloat(), c.peso);
                                     EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDO"))->asString(), QString::fromLatin1(c.unidade));
                                     EXPECT_EQ(q.fieldByName(QStringLiteral("FLAG"))->asInteger(), 0);
                                     // Valued by the product's unit: kilograms when it is sold by the kilogram.
                                     const bool quilo = q.fieldByName(QStringLiteral("UNIDADE_MEDIDA_PRODUTO"))->asString() == QLatin1String("KG");
                                     // The unit of the product decides, not that of the item. The
                                     // cut of itemUnidade, 4 units or 10 kg at a price of 3, is
                                     // worth 30 when the product is sold by the kilogram and 12
                                     // otherwise. The tolerance is half a cent.
                                     EXPECT_NEAR(q.fieldByName(QStringLiteral("VALOR_TOTAL_ITEM"))->asFloat(),
                                                 (quilo ? c.peso : c.qtde) * q.fieldByName(QStringLiteral("VALOR_UNITARIO"))->asFloat(), 0.005);
                                 }
                                 // Ordered by product code as a number, then by the cut's date.
                                 QStringList codigos = columnValues(q, QStringLiteral("CODIGO_PRODUTO"));
                                 // Compared as numbers, since as text "10" would come before "9".
                                 // Equal neighbours are allowed: itemPeso and origemMesmoProduto
                                 // share one product and so one code.
                                 for (int i = 1; i < codigos.size(); ++i)
                                     EXPECT_LE(codigos[i - 1].toDouble(), codigos[i].toDouble());
                                 // Exactly one row is expected. The base fixture cleared the
                                 // discards of the demo data, so only the one made above can
                                 // appear.
                                 EXPECT_EQ(columnValues(*lista.Q_Descartados, QStringLiteral("USUARIO_DESCARTE")), QStringList{QStringLiteral("BIA")});
                                 EXPECT_TRUE(lista.btnRecuperar->isEnabled());
                                 EXPECT_TRUE(lista.btnSelecionarTodos->isEnabled());
                                 saveScreenshot(lista, QStringLiteral("order_cuts_list"));
                                 // The discarded page.
                                 QTabBar* abas = lista.pgCtlListaCortesProdutos->tabBar();
                                 // A tab is not a widget of its own, so the click goes to the
                                 // middle of its rectangle on the tab bar.
                                 EXPECT_EQ(userinput::click(abas, abas->tabRect(lista.pgCtlListaCortesProdutos->indexOf(lista.tabDescartados)).center()), "");
                                 saveScreenshot(lista, QStringLiteral("order_cuts_list_discarded"));

                                 // "Meu Pedido": only the order's own cuts.
                                 QRadioButton* meuPedido = nullptr;
                                 // The button is found by its caption, so a changed caption stops
                                 // the test at the assertion below, before a null pointer is
                                 // clicked.
                                 for (QRadioButton* r : lista.rdgTipoFiltro->findChildren<QRadioButton*>())
                                     if (r->text() == QLatin1String("Meu Pedido"))
                                         meuPedido = r;
                                 ASSERT_TRUE(meuPedido);
                                 click(meuPedido);
                                 // Read again after the click: choosing the filter must reload the
                                 // rows by itself, with no further button.
                                 todos = pendentes(lista);
                                 todos.sort();
                                 esperados = chaves({itemPeso, itemUnidade});
                                 esperados.sort();
                                 EXPECT_EQ(todos, esperados);
                                 // The filter covers the discarded page too; the discarded cut
                                 // lies in another order and has to disappear.
                                 EXPECT_TRUE(columnValues(*lista.Q_Descartados, QStringLiteral("USUARIO_DESCARTE")).isEmpty());

                                 click(lista.B_Sair);
                             });
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

// Only the two cuts of the second order are pending here, because corteNoProprioPedido is not
// called. Every tick state is therefore a pair of flags, and a discard leaves exactly one row.
TEST_F(ListaCortes, TicksAreSetByClickAndByTheSelectionButtonsAndDiscardedAfterAYes)
{
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             naLista(tela, [&](TF_DigitacaoPedidoListaCortesProdutos& lista) {
                                 // The 1 - linha below names the other row only while there are
                                 // exactly two, so the test stops here if the count differs.
                                 ASSERT_EQ(pendentes(lista).size(), 2);
                                 dialogs->expect(QStringLiteral("Não há itens selecionados para realizar o descarte!"));
                                 click(lista.btnDescartar);
                                 marca(lista, origemNovoProduto);
                                 const int linha = pendentes(lista).indexOf(QString::number(origemNovoProduto));
                                 QStringList esperado{QStringLiteral("0"), QStringLiteral("0")};
                                 // The expected flags are set by position, as the order of the two
                                 // rows depends on their product codes.
                                 esperado[linha] = QStringLiteral("1");
                                 EXPECT_EQ(marcas(lista), esperado);
                                 // Inverting must flip both rows, not just clear the ticked one:
                                 // with the first row ticked, 1 and 0 become 0 and 1.
                                 click(lista.btnInverterSelecao);
                                 esperado[linha] = QStringLiteral("0");
                                 esperado[1 - linha] = QStringLiteral("1");
                                 EXPECT_EQ(marcas(lista), esperado);
                                 click(lista.btnSelecionarTodos);
                                 EXPECT_EQ(marcas(lista), QStringList({QStringLiteral("1"), QStringLiteral("1")}));
                                 click(lista.btnDesmarcarTodos);
                                 EXPECT_EQ(marcas(lista), QStringList({QStringLiteral("0"), QStringLiteral("0")}));

                                 marca(lista, origemNovoProduto);
                                 const QString pergunta = QStringLiteral(
                                     "Os itens selecionados serão descartados e não aparecerão mais como corte a ser resgatado. Confirma Operação?");
                                 // Answered with No first: nothing may be written. The row is not
                                 // ticked again before the second click, so the tick has to
                                 // survive the refusal.
                                 dialogs->expect(pergunta, ui::mrNo);
                                 click(lista.btnDescartar);
                                 EXPECT_TRUE(data::isNull(noBanco(origemNovoProduto, "DATA_DESCARTE")));
                                 dialogs->expect(pergunta, ui::mrYes);
                                 click(lista.btnDescartar);
                                 // The discarded row leaves the pending page at once, while the
                                 // row that was not ticked stays.
                                 EXPECT_EQ(pendentes(lista), chaves({origemMesmoProduto}));
                                 EXPECT_EQ(columnValues(*lista.Q_Descartados, QStringLiteral("NUMERO_PEDIDO")).size(), 1);
                                 EXPECT_EQ(noBanco(origemNovoProduto, "USUARIO_DESCARTE").toString(), scalar(QStringLiteral("SELECT USER FROM DUAL")).toString());
                                 EXPECT_FALSE(data::isNull(noBanco(origemNovoProduto, "DATA_DESCARTE")));
                                 EXPECT_TRUE(data::isNull(noBanco(origemMesmoProduto, "DATA_DESCARTE")));
                                 click(lista.B_Sair);
                             });
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

// Each limit the pending value passes refuses the reclaim with its own box; with no limit in the
// way, a reclaim with nothing ticked is refused after them.
TEST_F(ListaCortes, TheReclaimIsRefusedByEachLimitAndWithoutTicks)
{
    // One limit to run into: the statement that sets it up, with %1 for the customer, and the
    // message the refusal must show.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
    };
    // Each statement leaves a single limit in force: the credit case sets the order limit to 0,
    // which means none, and the other two switch the credit block off. A limit of 1 is surely
    // passed, as the 5 units at 7 are worth at least 35.
    const Caso casos[] = {
        {"credit", "UPDATE KORVO_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 0, LIMITE_PEDIDO = 0 WHERE CODIGO_CLIENTE = %1",
         "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"},
        {"per order", "UPDATE KORVO_FIN.CLIENTE SET BLOQUEIO_LIMITE = 0, LIMITE_PEDIDO = 1, TIPO_LIMITE_PEDIDO = 'P' WHERE CODIGO_CLIENTE = %1",
         "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
        {"per day", "UPDATE KORVO_FIN.CLIENTE SET BLOQUEIO_LIMITE = 0, LIMITE_PEDIDO = 1, TIPO_LIMITE_PEDIDO = 'D' WHERE CODIGO_CLIENTE = %1",
         "Valor do Pedido Ultrapassou o limite por Dia do Cliente !"},
    };
    // Set for all categories, so it applies whichever one the demo order belongs to.
    exec(QStringLiteral("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1"));
    const int itensAntes = itensDoPedido();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             // A precondition on the demo data: an order whose
                             // TIPO_ESPECIE_COBRANCA is C ends the test here, before any limit is
                             // tried.
                             ASSERT_FALSE(tela.Lista().MainTable->fieldByName(QStringLiteral("TIPO_ESPECIE_COBRANCA"))->asString() == QLatin1String("C"));
                             naLista(tela, [&](TF_DigitacaoPedidoListaCortesProdutos& lista) {
                                 // Ticked once for all three cases, so the ticks also have to
                                 // outlast each refusal.
                                 click(lista.btnSelecionarTodos);
                                 for (const Caso& c : casos) {
                                     SCOPED_TRACE(c.nome);
                                     // The limit changes while the list is open, so the reclaim
                                     // must read the customer at the click and not rely on what
                                     // held when the list opened.
                                     exec(QString::fromLatin1(c.preparo).arg(cliente));
                                     dialogs->expect(QString::fromUtf8(c.mensagem));
                                     click(lista.btnRecuperar);
                                     EXPECT_EQ(dialogs->messages().back().caption, ".:: Advertência ::.");
                                     EXPECT_TRUE(lista.isVisible());
                                 }
                                 // Resetting the order limit is enough, since the last case
                                 // already left the credit block off. Only now can the check for
                                 // ticks be reached.
                                 exec(QStringLiteral("UPDATE KORVO_FIN.CLIENTE SET LIMITE_PEDIDO = 0 WHERE CODIGO_CLIENTE = %1").arg(cliente));
                                 click(lista.btnDesmarcarTodos);
                                 dialogs->expect(QStringLiteral("Não há itens selecionados para recuperar!"));
                                 click(lista.btnRecuperar);
                                 EXPECT_TRUE(lista.isVisible());
                                 click(lista.B_Sair);
                             });
                             EXPECT_EQ(itensDoPedido(), itensAntes);
                             // The column text is pasted into the SELECT, so an expression works
                             // too. NVL is needed because this origin never had a reclaimed
                             // quantity and holds null.
                             EXPECT_DOUBLE_EQ(numeroNoBanco(origemNovoProduto, "NVL(QUANTIDADE_RESGATADA, 0)"), 0);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

// What is left of each ticked cut comes back once, as far as the stock goes: into the order's item
// of the same product (in that item's unit), or as a new item; a cut without stock stays pending.
TEST_F(ListaCortes, AReclaimBringsWhatIsLeftOfEachCutBackOnceAsFarAsTheStockGoes)
{
    // The unit item's product has 2 units in stock and nothing claimed by open orders.
    exec(QStringLiteral("UPDATE KORVO_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE SEQUENCIAL_PRODUTO = %1").arg(produtoNovo));
    // Unshipped items of the product would claim part of the stock. Marked as shipped, they leave
    // the 2 units of the lot below free in full.
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PRODUTO = %1").arg(produtoNovo));
    exec(QStringLiteral("INSERT INTO KORVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE, EXPEDIDO, CANCELADO) VALUES (990001, %1, 2, 0, 0)")
             .arg(produtoNovo));
    const int itensAntes = itensDoPedido();
    // The 10 kg set by the base fixture, so 11.5 kg are expected after the reclaim.
    const double pesoAntes = numeroNoBanco(itemPeso, "QUANTIDADE");
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             naLista(tela, [&](TF_DigitacaoPedidoListaCortesProdutos& lista) {
                                 click(lista.btnSelecionarTodos);
                                 // No B_Sair follows: a reclaim that goes through closes the list
                                 // itself, and emDialogo would report one left open.
                                 click(lista.btnRecuperar);
                             });
                             // The screen shows the new item at once.
                             EXPECT_EQ(tela.Q_Item_Pedido->recordCount(), itensAntes + 1);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    // 1.5 kg left of the weight cut, added once to the order's weight item of that product.
    EXPECT_DOUBLE_EQ(numeroNoBanco(itemPeso, "QUANTIDADE"), pesoAntes + 1.5);
    // The base fixture marked this item as shipped; the quantity that came back must make it
    // unshipped again.
    EXPECT_EQ(noBanco(itemPeso, "EXPEDIDO").toInt(), 0);
    // The 0.5 kg reclaimed before plus the 1.5 kg now make up the whole cut of 2 kg, so nothing of
    // it stays pending.
    EXPECT_DOUBLE_EQ(numeroNoBanco(origemMesmoProduto, "QUANTIDADE_RESGATADA"), 2);
    // 2 of the 5 units: as many as the stock holds, a new item at the origin's prices.
    ASSERT_EQ(itensDoPedido(), itensAntes + 1);
    // Item keys come from a sequence, so the highest key of the order is the new item. The
    // assertion above makes sure that there is one.
    const double novo = scalar(doPedido(QStringLiteral("SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1"))).toDouble();
    EXPECT_DOUBLE_EQ(numeroNoBanco(novo, "SEQUENCIAL_PRODUTO"), produtoNovo);
    EXPECT_DOUBLE_EQ(numeroNoBanco(novo, "QUANTIDADE"), 2);
    // The original quantity is what came back, 2, and not the quantity or the cut of the origin.
    EXPECT_DOUBLE_EQ(numeroNoBanco(novo, "QUANTIDADE_ORIGINAL"), 2);
    EXPECT_EQ(noBanco(novo, "TIPO_UNIDADE_MEDIDA").toString(), "U");
    EXPECT_DOUBLE_EQ(numeroNoBanco(novo, "VALOR_UNITARIO"), 7);
    EXPECT_DOUBLE_EQ(numeroNoBanco(novo, "VALOR_UNITARIO_TABELA"), 6.5);
    EXPECT_EQ(noBanco(novo, "MODO_EMBARQUE").toString(), "B");
    EXPECT_DOUBLE_EQ(numeroNoBanco(origemNovoProduto, "QUANTIDADE_RESGATADA"), 2);

    // The 3 units left stay pending. The stock gone meanwhile, a second reclaim leaves everything
    // as it is and still closes the list.
    exec(QStringLiteral("UPDATE KORVO_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = 990001"));
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             naLista(tela, [&](TF_DigitacaoPedidoListaCortesProdutos& lista) {
                                 // The weight cut is used up and must no longer be listed; the
                                 // unit cut has 5 - 2 = 3 units left.
                                 ASSERT_EQ(pendentes(lista), chaves({origemNovoProduto}));
                                 EXPECT_DOUBLE_EQ(lista.Q_Pendentes->fieldByName(QStringLiteral("QTDE_CORTE"))->asFloat(), 3);
                                 // At most 0 rather than exactly 0, since claims of open items can
                                 // push the available figure below zero once the lot is gone.
                                 EXPECT_LE(lista.Q_Pendentes->fieldByName(QStringLiteral("DISPONIVEL_CAIXA"))->asFloat(), 0);
                                 marca(lista, origemNovoProduto);
                                 click(lista.btnRecuperar);
                             });
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    EXPECT_EQ(itensDoPedido(), itensAntes + 1);
    EXPECT_DOUBLE_EQ(numeroNoBanco(novo, "QUANTIDADE"), 2);
    EXPECT_DOUBLE_EQ(numeroNoBanco(origemNovoProduto, "QUANTIDADE_RESGATADA"), 2);
}

// Both cuts are ticked and have stock, so the trigger is the only thing that stops the reclaim.
// All that was written before it fires has to be undone, in the other order's items as well as in
// this one.
TEST_F(ListaCortes, AFailureMidwayInTheReclaimLeavesTheDatabaseAsItWas)
{
    // Collects the errors of the click handlers in errors, where the steps below look for the
    // trigger's message.
    recordHandlerErrors();
    // The second origin's bookkeeping fails, after the first origin's writes and the second's item.
    exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_RESGATE BEFORE UPDATE OF QUANTIDADE_RESGATADA ON ITEM_PEDIDO WHEN NEW.SEQUENCIAL_ITEM_PEDIDO = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'resgate recusado'); END")
             .arg(qMax(origemMesmoProduto, origemNovoProduto)));
    // One text holding the item count, both quantity sums and the last value of the item key
    // sequence. A lost or extra row, a changed total or a key drawn and not given back makes it
    // differ.
    const QString retrato = QStringLiteral("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) || '/' || SUM(NVL(QUANTIDADE_RESGATADA, 0)) || '/' || "
                                           "(SELECT VALUE FROM KW_SEQUENCE WHERE NAME = 'KORVO_VEN.SQ_ITEM_PEDIDO') FROM KORVO_VEN.ITEM_PEDIDO");
    const QString antes = scalar(retrato).toString();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             naLista(tela, [&](TF_DigitacaoPedidoListaCortesProdutos& lista) {
                                 click(lista.btnSelecionarTodos);
                                 click(lista.btnRecuperar);
                                 ASSERT_EQ(errors.size(), 1);
                                 EXPECT_TRUE(errors.value(0).contains(QStringLiteral("resgate recusado"))) << errors.value(0).toStdString();
                                 // After a failure the list stays open, unlike after a reclaim
                                 // that goes through, so the steps have to close it with B_Sair.
                                 EXPECT_TRUE(lista.isVisible());
                                 EXPECT_EQ(scalar(retrato).toString(), antes);
                                 click(lista.B_Sair);
                             });
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    // Compared once more after the order screen has been left, so that leaving it cannot write
    // part of the reclaim after all.
    EXPECT_EQ(scalar(retrato).toString(), antes);
    // The session flag lies outside the snapshot and is checked on its own: a failed reclaim must
    // leave it at 0 too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT REPLICATION_MODE FROM temp.KW_SESSION")).toInt(), 0);
}

} // namespace
} // namespace kw::testing

// "Calcular" of a product mix worked through real input: the question when the items fall short of
// the forecast, every item priced at its minimum price in one unit with the order's total following,
// and a failure midway leaving prices and total as they were.
#include "tests/order_prices/PricesFixture.h"
#include "tests/support/Utf8.h"

namespace kw::testing {
namespace {

const QString kPergunta = U("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e prosseguir?\n"
                            "(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista).");

class Recalculation : public OrderPricesTest {};

// A forecast of 100 against items of 80 units: No changes nothing; Yes takes 80 as the forecast and
// prices product 1 at its minimum 18, while product 2, whose rules give no minimum, keeps its price.
TEST_F(Recalculation, AShortMixAsksThenPricesEveryItemAtItsMinimumWithTheOrdersTotal)
{
    const Pedido p = mixOrder(100);
    openList();
    changeOrder(p.chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                              EXPECT_DOUBLE_EQ(recordField(tela, "RESTANTE_MIX_PRODUTO"), 20);
                              ASSERT_TRUE(tela.btnCalcular->isEnabled());
                              dialogs->expect(kPergunta, ui::mrNo);
                              click(tela.btnCalcular);
                              EXPECT_DOUBLE_EQ(recordField(tela, "QUANTIDADE_PREVISTA"), 100);
                              EXPECT_DOUBLE_EQ(unitPrice(p.item1), 20);
                              EXPECT_DOUBLE_EQ(storedTotal(p.chave), 1300);

                              dialogs->expect(kPergunta, ui::mrYes);
                              click(tela.btnCalcular);
                              EXPECT_DOUBLE_EQ(recordField(tela, "QUANTIDADE_PREVISTA"), 80);
                              EXPECT_DOUBLE_EQ(recordField(tela, "RESTANTE_MIX_PRODUTO"), 0);
                              EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR_UNITARIO || '/' || VALOR_UNITARIO_TABELA || '/' || VALOR_UNITARIO_MINIMO"
                                                              " FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                                                   .arg(p.item1))
                                            .toString(),
                                        U("18/18/18"));
                              EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR_UNITARIO || '/' || NVL(VALOR_UNITARIO_MINIMO, -1)"
                                                              " FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                                                   .arg(p.item2))
                                            .toString(),
                                        U("10/-1"));
                              // 50 x 18 + 30 x 10, in the grid, in the order and in the stored items.
                              EXPECT_EQ(tela.cxGridItens->summaryText(QStringLiteral("VALOR_TOTAL")), U("1.200,00"));
                              EXPECT_DOUBLE_EQ(recordField(tela, "VALOR_TOTAL"), 1200);
                              EXPECT_DOUBLE_EQ(storedTotal(p.chave), 1200);
                              leaveWithoutSaving(tela);
                          }});
    // The list shows the order at its new prices.
    focusOrder(p.chave);
    EXPECT_DOUBLE_EQ(list->MainTable->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat(), 1200);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT QUANTIDADE_PREVISTA FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(p.chave)).toDouble(), 80);
}

// Both products have a minimum (18 and 9); the unit fails at the second item's price. The error
// reaches the clerk, and every price and the order's total are as before.
TEST_F(Recalculation, AFailureMidwayLeavesPricesAndTotalAsTheyWere)
{
    const Pedido p = mixOrder(80, 9);
    exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_RECALCULO BEFORE UPDATE OF VALOR_UNITARIO ON ITEM_PEDIDO WHEN NEW.SEQUENCIAL_ITEM_PEDIDO = %1"
                        " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
             .arg(p.item2));
    recordHandlerErrors();
    openList();
    changeOrder(p.chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                              ASSERT_TRUE(tela.btnCalcular->isEnabled());
                              click(tela.btnCalcular);
                              ASSERT_EQ(errors.size(), 1);
                              EXPECT_TRUE(errors.first().contains(U("falha injetada"))) << errors.first().toStdString();
                              EXPECT_DOUBLE_EQ(unitPrice(p.item1), 20);
                              EXPECT_DOUBLE_EQ(unitPrice(p.item2), 10);
                              EXPECT_DOUBLE_EQ(recordField(tela, "VALOR_TOTAL"), 1300);
                              EXPECT_EQ(tela.cxGridItens->summaryText(QStringLiteral("VALOR_TOTAL")), U("1.300,00"));
                              EXPECT_TRUE(tela.btnCalcular->isEnabled()) << "the screen goes on working";
                              leaveWithoutSaving(tela, false);
                          }});
}

} // namespace
} // namespace kw::testing

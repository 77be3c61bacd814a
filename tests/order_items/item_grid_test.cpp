// The item grid of the order screen: an existing order opened from the list shows its items with
// the columns its price table asks for, and the footer's sums.
#include "tests/order_screen/OrderScreenFixture.h"

namespace kw::testing {
namespace {

class ItemGrid : public OrderScreenTest {};

TEST_F(ItemGrid, AnOrderWithItemsShowsThemWithTheirTotals)
{
    const double chave = demoOrder(QStringLiteral("P.FECHADO = 0 AND P.SITUACAO = 'E' AND "
                                                  "(SELECT COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) >= 2"));
    ASSERT_GT(chave, 0);
    // A price table that prices by the units sold shows the count of items and the minimum price.
    exec(QStringLiteral("UPDATE KORVO_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'I' WHERE SEQUENCIAL_TABELA_PRECO = "
                        "(SELECT SEQUENCIAL_TABELA_PRECO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1)").arg(chave));
    const int itens = scalar(QStringLiteral("SELECT COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toInt();
    openList();
    changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                            EXPECT_EQ(tela.PageControl1->currentIndex(), 0);
                            data::DataSet& q = *tela.Q_Item_Pedido;
                            EXPECT_EQ(q.recordCount(), itens);
                            double soma = 0;
                            for (q.first(); !q.eof(); q.next())
                                soma += q.fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat();
                            q.first();
                            EXPECT_GT(soma, 0);
                            EXPECT_NEAR(q.fieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->asFloat(), soma, 1e-6);
                            EXPECT_NEAR(tela.cxGridItens->summaryValue(QStringLiteral("VALOR_TOTAL")).toDouble(), soma, 1e-6);
                            for (const char* coluna : {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO", "PESO_ITEM", "VALOR_TOTAL"})
                                EXPECT_TRUE(tela.cxGridItens->columnVisible(QLatin1String(coluna))) << coluna;
                            EXPECT_FALSE(tela.cxGridItens->columnVisible(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")));
                            saveScreenshot(tela, QStringLiteral("order_screen_items"));
                        },
                        [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

} // namespace
} // namespace kw::testing

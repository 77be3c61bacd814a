// The item buttons of the order screen worked through real input: an item added through the item
// screen with typed keys is written with its order's total, a refused save leaves the order's total and the
// database as they were (also after a retry), and a delete takes the item's value off the order.
#include "tests/order_screen/OrderScreenFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace kw::testing {
namespace {

class ItemButtons : public OrderScreenTest {
protected:
    double pedidoAberto()
    {
        return demoOrder(QStringLiteral("NVL(P.FECHADO, 0) = 0 AND P.SEQUENCIAL_PEDIDO_ORIGEM IS NULL AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = 1"
                                        " AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"));
    }
    // A product of the order's table in a line open to the order's agent, not yet in the order.
    QString produtoNovo(double pedido)
    {
        return scalar(QStringLiteral("SELECT MIN(PR.CODIGO_PRODUTO) FROM KORVO_VEN.PEDIDO P"
                                     " JOIN KORVO_VEN.ITEM_PRECO I ON I.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
                                     " JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                                     " JOIN KORVO_VEN.LINHA_REPRESENTANTE L ON L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA"
                                     "  AND L.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
                                     " WHERE P.SEQUENCIAL_PEDIDO = %1 AND NOT EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO X"
                                     "  WHERE X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND X.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO)")
                          .arg(pedido, 0, 'f', 0))
            .toString();
    }
    // The order's total in the record the screen edits.
    static double totalDoPedido(TF_DigitacaoPedidoDetalhe& tela) { return tela.Lista().MainTable->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat(); }
    int itens(double pedido)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido, 0, 'f', 0)).toInt();
    }
    static TF_DigitacaoPedidoDetalheProduto* telaItem() { return F_DigitacaoPedidoDetalheProduto.data(); }
};

TEST_F(ItemButtons, ARefusedSaveChangesNothingUntilTheItemIsWrittenOnce)
{
    openList();
    const double pedido = pedidoAberto();
    ASSERT_GT(pedido, 0);
    const QString codigo = produtoNovo(pedido);
    ASSERT_FALSE(codigo.isEmpty());
    exec(QStringLiteral("INSERT INTO KORVO_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) VALUES (90, 'PRECO FIXO', 0)"));
    exec(QStringLiteral("UPDATE KORVO_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 90"));
    const QString chave = QString::number(pedido, 'f', 0);
    const QString situacao = scalar(QStringLiteral("SELECT SITUACAO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave).toString();
    const int antes = itens(pedido);
    double totalAntes = 0;
    double somaItens = 0;
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             ASSERT_TRUE(tela.B_Adiciona->isEnabled());
                             somaItens = tela.Q_Item_Pedido->fieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->asFloat();
                             totalAntes = totalDoPedido(tela);
                             whenShownModally(&ItemButtons::telaItem, [&] {
                                 TF_DigitacaoPedidoDetalheProduto& item = *telaItem();
                                 // A second click on the order screen's button does nothing while the item screen is open.
                                 EXPECT_FALSE(tela.handler(tela.B_Adiciona, QStringLiteral("OnClick")));
                                 typeChars(codigo);
                                 press("Tab");
                                 typeInto(item.DBEdit2, "3");
                                 press("Tab");
                                 // The order was invoiced meanwhile: the save is refused after the price and limit checks.
                                 exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = ") + chave);
                                 const QString faturado = QStringLiteral("Alteração não permitida! O Pedido já foi faturado!");
                                 // The first click leaves the price, whose exit saves a new item, then saves by itself;
                                 // the retry saves once.
                                 for (int tentativa = 0; tentativa < 2; ++tentativa) {
                                     dialogs->expect(faturado);
                                     if (tentativa == 0)
                                         dialogs->expect(faturado);
                                     click(item.B_Grava);
                                     EXPECT_TRUE(item.isVisible()) << "a refused item keeps its screen open";
                                     EXPECT_EQ(item.Codigo_Produto->text(), codigo) << "the typed product stays";
                                     EXPECT_DOUBLE_EQ(tela.Q_Item_Pedido->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat(), 3);
                                     EXPECT_EQ(tela.Q_Item_Pedido->state(), data::DataSetState::Insert);
                                     EXPECT_DOUBLE_EQ(totalDoPedido(tela), totalAntes);
                                     EXPECT_EQ(itens(pedido), antes);
                                 }
                                 exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = '%1' WHERE SEQUENCIAL_PEDIDO = %2").arg(situacao, chave));
                                 click(item.B_Grava);
                             });
                             click(tela.B_Adiciona);
                             EXPECT_FALSE(telaItem());
                             EXPECT_EQ(itens(pedido), antes + 1);
                             EXPECT_EQ(tela.Q_Item_Pedido->recordCount(), antes + 1) << "the grid shows the written item";
                             const double somaDepois = tela.Q_Item_Pedido->fieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->asFloat();
                             EXPECT_GT(somaDepois, somaItens);
                             EXPECT_NEAR(totalDoPedido(tela) - totalAntes, somaDepois - somaItens, 0.011) << "the item's value is added once";
                             EXPECT_TRUE(tela.handler(tela.B_Adiciona, QStringLiteral("OnClick"))) << "the button works again";
                             const QString tipo = scalar(QStringLiteral("SELECT I.TIPO_UNIDADE_MEDIDA FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PRODUTO P"
                                                                        " ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = %1 AND P.CODIGO_PRODUTO = %2")
                                                         .arg(chave, codigo))
                                                      .toString();
                             EXPECT_TRUE(tipo == QLatin1String("U") || tipo == QLatin1String("P")) << "stored as its code: " << tipo.toStdString();
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

TEST_F(ItemButtons, DeleteTakesTheItemAndWhatHangsOnItWithItsValue)
{
    openList();
    const double pedido = pedidoAberto();
    ASSERT_GT(pedido, 0);
    const QString chave = QString::number(pedido, 'f', 0);
    const int antes = itens(pedido);
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             data::Query& q = *tela.Q_Item_Pedido;
                             q.first();
                             const double item = q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asFloat();
                             const double valor = q.fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat();
                             const QString id = QString::number(item, 'f', 0);
                             exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, %1)").arg(id));
                             exec(QStringLiteral("INSERT INTO KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, %1)").arg(id));
                             const double totalAntes = totalDoPedido(tela);
                             ASSERT_TRUE(tela.B_Exclui->isEnabled());
                             // Answering No leaves everything.
                             dialogs->answer(ui::mrNo);
                             click(tela.B_Exclui);
                             EXPECT_EQ(itens(pedido), antes);
                             EXPECT_DOUBLE_EQ(totalDoPedido(tela), totalAntes);
                             dialogs->answer(ui::mrYes);
                             click(tela.B_Exclui);
                             EXPECT_EQ(itens(pedido), antes - 1);
                             EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = ") + id).toInt(), 0);
                             EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = ") + id).toInt(), 0);
                             EXPECT_NEAR(totalDoPedido(tela), totalAntes - valor, 0.005);
                             EXPECT_EQ(q.recordCount(), antes - 1);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

} // namespace
} // namespace kw::testing

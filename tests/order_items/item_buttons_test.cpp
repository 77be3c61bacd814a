// The item buttons of the order screen worked through real input: an item added through the item
// screen with typed keys is written with its order's total, a refused save leaves the order's total
// and the database as they were (also after a retry), and a delete takes the item's value off the
// order with the rows that hang on the item.
#include "tests/order_screen/OrderScreenFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QLabel>

namespace kw::testing {
namespace {

class ItemButtons : public OrderScreenTest {
protected:
    int itens(const QString& pedido)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + pedido).toInt();
    }
    // The order's total in the record the screen edits.
    static double totalDoPedido(TF_DigitacaoPedidoDetalhe& tela) { return tela.Lista().MainTable->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat(); }
    static TF_DigitacaoPedidoDetalheProduto* telaItem() { return F_DigitacaoPedidoDetalheProduto.data(); }
};

// A new order whose header the customer completes asks for its first item by itself (the order is
// saved first). The item is refused while the order is invoiced elsewhere, by leaving the price and
// by "Grava" with the price still focused (whose leaving saves: one save, one message), and written
// once it is not; a change refused the same way shows its message once; then the item is deleted
// with what hangs on it.
TEST_F(ItemButtons, AnItemIsWrittenOnceAfterRefusalsAndDeletedWithWhatHangsOnIt)
{
    openList();
    QString chave;
    double totalAntes = 0;
    bool pediuItem = false;
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  whenShownModally(&ItemButtons::telaItem, [&] {
                      pediuItem = true;
                      TF_DigitacaoPedidoDetalheProduto& item = *telaItem();
                      chave = tela.Lista().MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asString();
                      EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave).toInt(), 1)
                          << "the order is saved before its first item";
                      // A second click on the order screen's button does nothing while the item screen is open.
                      EXPECT_FALSE(tela.handler(tela.B_Adiciona, QStringLiteral("OnClick")));
                      totalAntes = totalDoPedido(tela);
                      typeChars(QStringLiteral("1001"));
                      press("Tab");
                      typeInto(item.DBEdit2, "3");
                      press("Tab");
                      // The demo products name no shipping unit type: the item is sold by the unit
                      // on this screen as in the order.
                      EXPECT_EQ(tela.Q_Item_Pedido->fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->asString(), "U");
                      const QLabel* unidade = item.findChild<QLabel*>(QStringLiteral("DBText5"));
                      ASSERT_TRUE(unidade);
                      EXPECT_EQ(unidade->text(), "UNIDADE");
                      typeInto(item.DBEdit3, "69,90");
                      // The order was invoiced meanwhile: the save is refused after the price and limit checks.
                      exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = ") + chave);
                      const QString faturado = QStringLiteral("Alteração não permitida! O Pedido já foi faturado!");
                      for (int tentativa = 0; tentativa < 2; ++tentativa) {
                          dialogs->expect(faturado);
                          // Leaving the price saves a new item; the retry clicks the button while the
                          // price is still focused.
                          if (tentativa == 0) {
                              press("Tab");
                          } else {
                              typeInto(item.DBEdit3, "69,90");
                              click(item.B_Grava);
                          }
                          EXPECT_EQ(dialogs->unusedScript().toStdString(), "") << "the refusal shows";
                          EXPECT_TRUE(item.isVisible()) << "a refused item keeps its screen open";
                          EXPECT_EQ(item.Codigo_Produto->text(), "1001") << "the typed product stays";
                          EXPECT_DOUBLE_EQ(tela.Q_Item_Pedido->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat(), 3);
                          EXPECT_EQ(tela.Q_Item_Pedido->state(), data::DataSetState::Insert);
                          EXPECT_DOUBLE_EQ(totalDoPedido(tela), totalAntes);
                          EXPECT_EQ(itens(chave), 0);
                      }
                      exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = ") + chave);
                      // Saved by the price's leaving, which starts a blank next item: "Grava" closes
                      // the screen without it (and without asking for its product).
                      typeInto(item.DBEdit3, "69,90");
                      click(item.B_Grava);
                  });
                  typeInto(tela.DBEdit4, "9160");
                  press("Tab");
                  ASSERT_TRUE(pediuItem);
                  EXPECT_FALSE(telaItem());
                  ASSERT_EQ(itens(chave), 1);
                  data::Query& q = *tela.Q_Item_Pedido;
                  ASSERT_EQ(q.recordCount(), 1) << "the grid shows the written item";
                  // 3 units of 1,2 kg at 69,90 a kilo, added once to the order.
                  EXPECT_NEAR(q.fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat(), 251.64, 0.001);
                  EXPECT_NEAR(totalDoPedido(tela) - totalAntes, 251.64, 0.001);
                  EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO_UNIDADE_MEDIDA FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave).toString(), "U");
                  EXPECT_TRUE(tela.handler(tela.B_Adiciona, QStringLiteral("OnClick"))) << "the button works again";
                  EXPECT_FALSE(tela.DBEdit4->isEnabled()) << "an order with items keeps its customer";

                  // A change whose price leaving saves, refused: "Grava" with the price focused shows it once.
                  exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = ") + chave);
                  bool alterou = false;
                  whenShownModally(&ItemButtons::telaItem, [&] {
                      alterou = true;
                      TF_DigitacaoPedidoDetalheProduto& item = *telaItem();
                      dialogs->expect(QStringLiteral("Alteração não permitida! O Pedido já foi faturado!"));
                      typeInto(item.DBEdit3, "70,00");
                      click(item.B_Grava);
                      EXPECT_TRUE(item.isVisible()) << "a refused change keeps its screen open";
                      click(item.B_Sair);
                  });
                  click(tela.B_Altera);
                  ASSERT_TRUE(alterou);
                  EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR_UNITARIO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave).toDouble(), 69.9);
                  exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = ") + chave);

                  const QString id = q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asString();
                  exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, %1)").arg(id));
                  exec(QStringLiteral("INSERT INTO KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, %1)").arg(id));
                  const double comItem = totalDoPedido(tela);
                  ASSERT_TRUE(tela.B_Exclui->isEnabled());
                  // Answering No leaves everything.
                  dialogs->answer(ui::mrNo);
                  click(tela.B_Exclui);
                  EXPECT_EQ(itens(chave), 1);
                  EXPECT_DOUBLE_EQ(totalDoPedido(tela), comItem);
                  dialogs->answer(ui::mrYes);
                  click(tela.B_Exclui);
                  EXPECT_EQ(itens(chave), 0);
                  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = ") + id).toInt(), 0);
                  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = ") + id).toInt(), 0);
                  EXPECT_NEAR(totalDoPedido(tela), comItem - 251.64, 0.001);
                  EXPECT_EQ(q.recordCount(), 0);
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

} // namespace
} // namespace kw::testing

// The item screen opened over an order on the order screen and worked through real input: a product
// typed and left proposes its name and price, a quantity gives the total, leaving drops what was
// typed, Enter in an empty product closes the screen, and a closed order locks quantity and price.
#include "tests/order_item_screen/ItemScreenFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoRegras.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "shell/LibraryQuery.h"

#include <QLabel>
#include <QLineEdit>

namespace kw::testing {
namespace {

// Nothing typed here is ever saved. The proposed price and the total are read from the item
// dataset while the screen is open, and the item count taken beforehand is compared once the item
// screen has closed and again after the order screen has been left.
TEST_F(ItemScreen, ATypedProductBringsItsNamePriceAndTheQuantityItsTotal)
{
    openList();
    const double pedido = pedidoComItens();
    const QString codigo = produtoDaTabela(pedido);
    ASSERT_FALSE(codigo.isEmpty());
    // Tables whose type fixes the price: the screen proposes it.
    exec(QStringLiteral("INSERT INTO KORVO_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) VALUES (90, 'PRECO FIXO', 0)"));
    // The update has no WHERE, so whichever price table the order uses gets the fixed type. Both
    // statements run before the order is opened.
    exec(QStringLiteral("UPDATE KORVO_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 90"));
    const QString nome = scalar(QStringLiteral("SELECT DESCRICAO FROM KORVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = '%1'").arg(codigo)).toString();
    // The count is taken before any typing, as the baseline for both later comparisons. The key is
    // a double, so it is written with 'f' and no decimals: the default format would turn 1234567
    // into 1.23457e+06.
    const int itensAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido, 0, 'f', 0)).toInt();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             auto itens = itensDoPedido(pedido);
                             naTelaDeItem(tela, *itens, true, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                 expectOnScreen(item);
                                 EXPECT_EQ(item.windowTitle(), "Detalhe Itens");
                                 // typeChars names no target and the keys go to whatever has the
                                 // focus, so the product field must already hold it.
                                 EXPECT_TRUE(item.Codigo_Produto->hasFocus()) << focado().toStdString();
                                 typeChars(codigo);
                                 press("Tab");
                                 EXPECT_EQ(item.DBText1->text(), nome);
                                 // The price is read before the quantity is typed, because the
                                 // expected total is worked out from it below.
                                 const double preco = itens->fieldByName(QStringLiteral("VALOR_UNITARIO"))->asFloat();
                                 EXPECT_GT(preco, 0.0) << "the table's price is proposed";
                                 // Rounding the proposed price again to four decimals must not
                                 // change it, which shows that it arrived already rounded.
                                 EXPECT_EQ(preco, Arredonda(4, preco));
                                 EXPECT_EQ(item.v_preco_tabela > 0, true);
                                 typeInto(item.DBEdit2, "4");
                                 press("Tab");
                                 const double total = itens->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat();
                                 const QString tipo = itens->fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->asString();
                                 const QString unidade = itens->fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->asString();
                                 // The average weight counts only for an item in KG that is not
                                 // sold as "P": the quantity is then pieces and the price is per
                                 // kilo. At a price of 10 and an xPeso of 2.5, 4 pieces give 10 *
                                 // 4 * 2.5 = 100; in the other cases the factor is 1 and the total
                                 // is 40.
                                 const double base = preco * 4 * (tipo != QLatin1String("P") && unidade == QLatin1String("KG") ? item.xPeso : 1.0);
                                 EXPECT_DOUBLE_EQ(total, Arredonda(2, base));
                                 saveScreenshot(item, QStringLiteral("order_item_screen_new"));
                                 click(item.B_Sair);
                             });
                             // The dataset is created outside the item screen's callback, so it
                             // can still be examined after that screen has closed.
                             EXPECT_FALSE(itens->updatesPending()) << "leaving drops the typed item";
                             EXPECT_EQ(itens->recordCount(), itensAntes);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    // The database is counted as well, since the checks above only see the dataset in memory.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido, 0, 'f', 0)).toInt(), itensAntes);
}

TEST_F(ItemScreen, AProductOutsideThePriceTableIsRefusedAndCleared)
{
    openList();
    const double pedido = pedidoComItens();
    // The product exists but gets no price table row, so the refusal comes from the table and not
    // from an unknown code.
    exec(QStringLiteral("INSERT INTO KORVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (990001, '990001', 'FORA DA TABELA')"));
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             auto itens = itensDoPedido(pedido);
                             naTelaDeItem(tela, *itens, true, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                 // The message is announced before the keys that raise it, because
                                 // Tab opens the dialog while press is still running.
                                 dialogs->expect(QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "), ui::mrOk);
                                 typeChars(QStringLiteral("990001"));
                                 press("Tab");
                                 // The refused code must be gone from the record too, not only
                                 // from the screen. The focus must be back in the product field,
                                 // as the Enter below relies on it.
                                 EXPECT_TRUE(itens->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->isNull());
                                 EXPECT_TRUE(item.Codigo_Produto->hasFocus()) << focado().toStdString();
                                 // Enter in the empty product closes the screen without saving.
                                 press("Enter");
                             });
                             EXPECT_FALSE(itens->updatesPending());
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

TEST_F(ItemScreen, AClosedOrderLocksProductQuantityAndPrice)
{
    openList();
    // The filter picks an order that has items and is already closed, so the test needs no update
    // of its own to close one.
    const double pedido = pedidoComItens(QStringLiteral("P.FECHADO = 1"));
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             auto itens = itensDoPedido(pedido);
                             naTelaDeItem(tela, *itens, false, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                 // The casts give the braced list a single element type, which the
                                 // loop needs to go over different kinds of control.
                                 for (QWidget* w : {static_cast<QWidget*>(item.Codigo_Produto), static_cast<QWidget*>(item.DBEdit2),
                                                    static_cast<QWidget*>(item.DBEdit3), static_cast<QWidget*>(item.B_Produto)})
                                     EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
                                 // The exit button has to keep working on a locked item, as this
                                 // is how the test closes the screen.
                                 click(item.B_Sair);
                             });
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

} // namespace
} // namespace kw::testing

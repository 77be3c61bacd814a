// The item screen opened over an order on the order screen and worked through real input: a product
// typed and left proposes its name and price, a quantity gives the total, leaving drops what was
// typed, Enter in an empty product closes the screen, and a closed order locks quantity and price.
#include "tests/order_screen/OrderScreenFixture.h"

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

// The order's items with the columns the item screen edits.
std::unique_ptr<data::Query> itensDoPedido(double sequencialPedido)
{
    auto q = libraryQuery(QStringLiteral(
        "SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,\n"
        "       IT.TIPO_UNIDADE_MEDIDA, IT.MODO_EMBARQUE, IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_AUXILIAR, IT.VALOR_UNITARIO,\n"
        "       IT.DESCONTO, IT.COMISSAO, NVL(IT.EXPEDIDO, 0) EXPEDIDO_ITEM, NVL(IT.ID_CAMPANHA_FIFO, 0) ID_CAMPANHA_FIFO,\n"
        "       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, 'UNIDADE' DESC_UNIDADE, '' DESC_UNIDADE_PRODUTO,\n"
        "       IT.SEQUENCIAL_TABELA_PRECO, IT.OBSERVACAO, 0.0 VALOR_TOTAL, 0.0 VALOR_TOTAL_GERAL_PEDIDO, NVL(IT.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO\n"
        "  FROM KORVO_VEN.ITEM_PEDIDO IT JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
        " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO"));
    q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencialPedido);
    q->setCachedUpdates(true);
    q->open();
    return q;
}

QString focado() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"); }

class ItemScreen : public OrderScreenTest {
protected:
    // An open demo order with items whose first item's product is in the order's table and line.
    double pedidoComItens(const QString& condicao = QStringLiteral("NVL(P.FECHADO, 0) = 0"))
    {
        return demoOrder(condicao + QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"
                                                   " AND P.SEQUENCIAL_PEDIDO_ORIGEM IS NULL AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = 1"));
    }
    // Opens the item screen on the order screen's items (a new row or the first one) and runs the
    // steps while it is shown; the last step must close it.
    void naTelaDeItem(TF_DigitacaoPedidoDetalhe& tela, data::Query& itens, bool novo,
                      std::function<void(TF_DigitacaoPedidoDetalheProduto&)> passos)
    {
        ui::FormPtr<TF_DigitacaoPedidoDetalheProduto> item(ui::Form::create<TF_DigitacaoPedidoDetalheProduto>(&tela));
        F_DigitacaoPedidoDetalheProduto = item.get();
        bool rodou = false;
        whenShownModally([&]() -> QWidget* { return item.get(); },
                         [&] {
                             rodou = true;
                             passos(*item);
                         });
        if (novo) item->NovoRegistro(itens);
        else item->AlteraRegistro(itens);
        F_DigitacaoPedidoDetalheProduto = nullptr;
        EXPECT_TRUE(rodou);
    }
};

TEST_F(ItemScreen, ATypedProductBringsItsNamePriceAndTheQuantityItsTotal)
{
    openList();
    const double pedido = pedidoComItens();
    // A product of the order's table in a line open to the order's agent.
    const QString codigo = scalar(QStringLiteral("SELECT MIN(PR.CODIGO_PRODUTO) FROM KORVO_VEN.PEDIDO P"
                                                 " JOIN KORVO_VEN.ITEM_PRECO I ON I.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
                                                 " JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                                                 " JOIN KORVO_VEN.LINHA_REPRESENTANTE L ON L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA"
                                                 "  AND L.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
                                                 " WHERE P.SEQUENCIAL_PEDIDO = %1").arg(pedido, 0, 'f', 0)).toString();
    ASSERT_FALSE(codigo.isEmpty());
    // Tables whose type fixes the price: the screen proposes it.
    exec(QStringLiteral("INSERT INTO KORVO_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) VALUES (90, 'PRECO FIXO', 0)"));
    exec(QStringLiteral("UPDATE KORVO_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 90"));
    const QString nome = scalar(QStringLiteral("SELECT DESCRICAO FROM KORVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = '%1'").arg(codigo)).toString();
    const int itensAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido, 0, 'f', 0)).toInt();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             auto itens = itensDoPedido(pedido);
                             naTelaDeItem(tela, *itens, true, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                 expectOnScreen(item);
                                 EXPECT_EQ(item.windowTitle(), "Detalhe Itens");
                                 EXPECT_TRUE(item.Codigo_Produto->hasFocus()) << focado().toStdString();
                                 EXPECT_FALSE(item.B_Adiciona->isEnabled()) << "the criterion dialogs are not built";
                                 typeChars(codigo);
                                 press("Tab");
                                 EXPECT_EQ(item.DBText1->text(), nome);
                                 const double preco = itens->fieldByName(QStringLiteral("VALOR_UNITARIO"))->asFloat();
                                 EXPECT_GT(preco, 0.0) << "the table's price is proposed";
                                 EXPECT_EQ(preco, Arredonda(4, preco));
                                 EXPECT_EQ(item.v_preco_tabela > 0, true);
                                 typeInto(item.DBEdit2, "4");
                                 press("Tab");
                                 const double total = itens->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat();
                                 const QString tipo = itens->fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->asString();
                                 const QString unidade = itens->fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->asString();
                                 const double base = preco * 4 * (tipo != QLatin1String("P") && unidade == QLatin1String("KG") ? item.xPeso : 1.0);
                                 EXPECT_DOUBLE_EQ(total, Arredonda(2, base));
                                 saveScreenshot(item, QStringLiteral("order_item_screen_new"));
                                 click(item.B_Sair);
                             });
                             EXPECT_FALSE(itens->updatesPending()) << "leaving drops the typed item";
                             EXPECT_EQ(itens->recordCount(), itensAntes);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido, 0, 'f', 0)).toInt(), itensAntes);
}

TEST_F(ItemScreen, AProductOutsideThePriceTableIsRefusedAndCleared)
{
    openList();
    const double pedido = pedidoComItens();
    exec(QStringLiteral("INSERT INTO KORVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (990001, '990001', 'FORA DA TABELA')"));
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             auto itens = itensDoPedido(pedido);
                             naTelaDeItem(tela, *itens, true, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                 dialogs->expect(QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "), ui::mrOk);
                                 typeChars(QStringLiteral("990001"));
                                 press("Tab");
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
    const double pedido = pedidoComItens(QStringLiteral("P.FECHADO = 1"));
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             auto itens = itensDoPedido(pedido);
                             naTelaDeItem(tela, *itens, false, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                 for (QWidget* w : {static_cast<QWidget*>(item.Codigo_Produto), static_cast<QWidget*>(item.DBEdit2),
                                                    static_cast<QWidget*>(item.DBEdit3), static_cast<QWidget*>(item.B_Produto)})
                                     EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
                                 click(item.B_Sair);
                             });
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

} // namespace
} // namespace kw::testing

// The price release of an item asked for from the order screen's grid, through the release
// screens: the refusals with their messages, the release already made for the item opened for
// change (one bound to the item before one for no item), a new release carrying the order's
// entity codes and forecast, and the released price taken as the item's minimum afterwards.
#include "tests/order_prices/PricesFixture.h"

#include "platform/data/Field.h"
#include "release/U_LiberacaoPrecoDetalhe.h"
#include "tests/support/Utf8.h"

#include <QLineEdit>

namespace kw::testing {
namespace {

class GridRelease : public OrderPricesTest {
protected:
    // A release of product 1 for the order's customer, agent, table, company and day, for its
    // forecast of 80; bound to the item when given.
    static void release(int id, const Pedido& p, double preco, std::optional<double> item)
    {
        exec(QStringLiteral("INSERT INTO KORVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
                            " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO,"
                            " DATA_VENCIMENTO, PESO_MINIMO_LIBERACAO, SEQUENCIAL_ITEM_PEDIDO, REDE, USUARIO)"
                            " SELECT %1, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
                            " 1, 19, %2, DATA_EMISSAO, 80, %3, 0, 'OUTRO' FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %4")
                 .arg(id)
                 .arg(preco)
                 .arg(item ? QString::number(*item, 'f', 0) : QStringLiteral("NULL"))
                 .arg(p.chave, 0, 'f', 0));
    }
    static QString releaseRow(const QString& where)
    {
        return scalar(QStringLiteral("SELECT PRECO_LIBERADO || '/' || USUARIO || '/' || NVL(SEQUENCIAL_ITEM_PEDIDO, 0) || '/' || PESO_MINIMO_LIBERACAO"
                                     " FROM KORVO_VEN.LIBERACAO_PRECO WHERE ") + where)
            .toString();
    }
    static int releaseCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.LIBERACAO_PRECO")).toInt(); }

    // Clicks "Liberar Preço de Venda" on the current item; the steps run on the release screen when
    // it opens (the last must close it). False when it did not open.
    bool releaseFromGrid(TF_DigitacaoPedidoDetalhe& tela, std::deque<std::function<void(TF_LiberacaoPrecoDetalhe&)>> steps)
    {
        EXPECT_TRUE(tela.btnLiberarPrecoVenda->isVisible() && tela.btnLiberarPrecoVenda->isEnabled());
        return onDialog<TF_LiberacaoPrecoDetalhe>([&] { click(tela.btnLiberarPrecoVenda); }, std::move(steps));
    }
};

// Product 1 lists at 20; the user releases up to 15 % below the table.
TEST_F(GridRelease, RefusalsComeWithTheirMessagesAndWriteNoRelease)
{
    const QString semPermissao = U("Usuário não tem permissão de liberação de preço de 25%");
    struct Case {
        const char* what;
        double prevista;
        double precoItem;
        bool semDireito;
        QStringList mensagens;  // before the release screen (when it opens) or instead of it
        bool abre;
    };
    const Case cases[] = {
        {"a forecast the items fall short of", 100, 20, false,
         {U("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero")}, false},
        {"a user who may not add releases", 80, 20, true, {U("Usuário sem permissão para incluir o registro!")}, false},
        {"an item's price beyond the user's ranges", 80, 15, false, {semPermissao}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pedido p = mixOrder(c.prevista);
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = %1 WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(c.precoItem).arg(p.item1));
        setRights(c.semDireito ? 1 : 0, 0, 0, QStringLiteral("TF_LIBERACAOPRECO"));
        openList();
        changeOrder(p.chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                  for (const QString& m : c.mensagens) dialogs->expect(m);
                                  const bool abriu = releaseFromGrid(tela, {[&](TF_LiberacaoPrecoDetalhe& d) {
                                                                          dialogs->expect(semPermissao).expect(semPermissao);
                                                                          click(d.B_Grava);
                                                                          EXPECT_TRUE(d.isVisible()) << "a refused release stays open";
                                                                          dialogs->expect(semPermissao).expect(U("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                                                                          click(d.B_Sair);
                                                                      }});
                                  EXPECT_EQ(abriu, c.abre);
                                  EXPECT_EQ(releaseCount(), 0);
                                  leaveWithoutSaving(tela, false);
                              }});
    }
}

// Two releases fit the item: the one bound to it opens for change with the item's price; the clerk
// releases 17, which the grid then shows as the item's minimum and "Calcular" prices it at.
TEST_F(GridRelease, TheItemsOwnReleaseOpensForChangeAndItsPriceBecomesTheItemsMinimum)
{
    const Pedido p = mixOrder(80);
    release(71, p, 18.5, p.item1);
    release(70, p, 18.5, std::nullopt);
    openList();
    changeOrder(p.chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                              EXPECT_EQ(gridText(tela, p.item1, "PRECO_MINIMO"), U("18,5000"));
                              clickRow(tela, p.item1);
                              const bool abriu = releaseFromGrid(tela, {[&](TF_LiberacaoPrecoDetalhe& d) {
                                                                     EXPECT_EQ(d.DBEdit4->text(), U("20"));
                                                                     EXPECT_FALSE(d.DBEdit2->isEnabled()) << "the product is the item's";
                                                                     typeInto(d.DBEdit4, U("17"));
                                                                     click(d.B_Grava);
                                                                 }});
                              ASSERT_TRUE(abriu);
                              EXPECT_EQ(releaseRow(QStringLiteral("ID_LIBERACAO_PRECO = 71")), QStringLiteral("17/ADMIN/%1/80").arg(p.item1));
                              EXPECT_EQ(scalar(QStringLiteral("SELECT PRECO_LIBERADO FROM KORVO_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 70")).toDouble(), 18.5);
                              EXPECT_EQ(gridText(tela, p.item1, "PRECO_MINIMO"), U("17,0000"));
                              saveScreenshot(tela, QStringLiteral("order_items_released_minimum"));
                              click(tela.btnCalcular);
                              EXPECT_DOUBLE_EQ(unitPrice(p.item1), 17);
                              leaveWithoutSaving(tela);
                          }});
}

// Without a release the new one is filled from the order: the customer's and agent's entity
// codes, its table, the item's product and price, bound to the item for the order's forecast.
TEST_F(GridRelease, WithoutOneANewReleaseCarriesTheOrdersEntitiesAndForecast)
{
    const Pedido p = mixOrder(80);
    openList();
    changeOrder(p.chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                              const auto registro = [&](const char* campo) { return tela.Lista().MainTable->fieldByName(QString::fromLatin1(campo))->asString(); };
                              clickRow(tela, p.item1);
                              const bool abriu = releaseFromGrid(tela, {[&](TF_LiberacaoPrecoDetalhe& d) {
                                                                     EXPECT_EQ(d.DBEdit1->text(), registro("CODIGO_ENTIDADE_CLIENTE"));
                                                                     EXPECT_EQ(d.DBEdit3->text(), registro("CODIGO_ENTIDADE_REPRESENTANTE"));
                                                                     EXPECT_EQ(d.DBEdit5->text(), registro("NUMERO_TABELA"));
                                                                     EXPECT_EQ(d.DBEdit2->text(), tela.Q_Item_Pedido->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString());
                                                                     EXPECT_EQ(d.DBEdit4->text(), U("20"));
                                                                     typeInto(d.DBEdit4, U("17"));
                                                                     click(d.B_Grava);
                                                                 }});
                              ASSERT_TRUE(abriu);
                              EXPECT_EQ(releaseRow(QStringLiteral("SEQUENCIAL_PRODUTO = 1 AND CODIGO_CLIENTE = ") + registro("CODIGO_CLIENTE")),
                                        QStringLiteral("17/ADMIN/%1/80").arg(p.item1));
                              EXPECT_EQ(gridText(tela, p.item1, "PRECO_MINIMO"), U("17,0000"));
                              leaveWithoutSaving(tela, false);
                          }});
}

} // namespace
} // namespace kw::testing

// The item screen's FIFO campaign and shipping page worked through real keys: a campaign offered for
// the product, typed (refused when out of date or unknown) or picked with F3; the slaughter market
// typed (refused when inactive) or picked; the sales-order switch; the page shown by the user's flag.
#include "tests/order_item_screen/ItemScreenFixture.h"

#include <QCheckBox>

namespace kw::testing {
namespace {

// Reads the current row of the item query as text. The tests use it to see what the screen has put
// into the record, as opposed to what a control displays.
QString valor(data::Query& itens, const char* campo) { return itens.fieldByName(QString::fromLatin1(campo))->asString(); }

// Adds nothing to ItemScreen; it gives these tests their own suite name while they share its
// helpers.
class ItemCampaignAndShipping : public ItemScreen {};

// Campaign rows are inserted first, then the item screen is opened on a new row and driven by
// keys. The order is left without saving, so what is checked is the record in memory.
TEST_F(ItemCampaignAndShipping, ACampaignOfTheProductIsOfferedTypedOrPickedAndCheckedForItsDates)
{
    openList();
    const double pedido = pedidoComItens();
    const QString codigo = produtoDaTabela(pedido);
    // Without a product in both the order's table and the agent's lines, no campaign could be
    // linked below, so the test stops.
    ASSERT_FALSE(codigo.isEmpty());
    // Format 'f' with no decimals writes the number in full; the default format would turn a long
    // order number into exponent notation and spoil the SQL.
    const QString chave = QString::number(pedido, 'f', 0);
    // 7001 runs over the order's emission for its company, agent, table and the product; 7002 ended
    // before it.
    for (const auto& [id, descricao, inicio, fim] : {std::tuple{7001, "CAMPANHA VIGENTE", -10, 10}, std::tuple{7002, "CAMPANHA ANTIGA", -40, -20}}) {
        // The day offsets are added to the order's emission date, so the test does not depend on
        // today's date. The brackets keep a negative offset valid: -10 gives DATA_EMISSAO + (-10).
        exec(QStringLiteral("INSERT INTO KORVO_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL)"
                            " SELECT %1, CODIGO_EMPRESA, '%2', DATA_EMISSAO + (%3), DATA_EMISSAO + (%4) FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %5")
                 .arg(id).arg(QString::fromLatin1(descricao)).arg(inicio).arg(fim).arg(chave));
        // Both campaigns get the same product, agent and price table links, so the dates are what
        // tells 7001 from 7002. Dropping a link from one of them would let it be left out for the
        // wrong reason.
        exec(QStringLiteral("INSERT INTO KORVO_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO)"
                            " SELECT %1, SEQUENCIAL_PRODUTO FROM KORVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = '%2'").arg(id).arg(codigo));
        exec(QStringLiteral("INSERT INTO KORVO_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE)"
                            " SELECT %1, CODIGO_REPRESENTANTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(id).arg(chave));
        exec(QStringLiteral("INSERT INTO KORVO_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO)"
                            " SELECT %1, SEQUENCIAL_TABELA_PRECO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(id).arg(chave));
    }
    // Declared outside the callbacks because they are filled while the search is open and compared
    // after the screens have closed.
    QStringList oferecidas;
    QString titulo;
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             auto itens = itensDoPedido(pedido);
                             // The true asks for a new row, so the product is still empty and the
                             // campaign panel starts hidden.
                             naTelaDeItem(tela, *itens, true, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                 EXPECT_FALSE(item.PnlItemPedidoCampanhaFIFO->isVisible());
                                 // No control is named here: the keys go to whatever has the
                                 // focus, so the screen must open with the cursor in the product
                                 // code.
                                 typeChars(codigo);
                                 press("Tab");
                                 EXPECT_TRUE(item.PnlItemPedidoCampanhaFIFO->isVisible()) << "a campaign runs for the product";
                                 // Leaving the product code must take the user straight to the
                                 // campaign, ahead of the other fields.
                                 EXPECT_EQ(focado(), "edtI_CamanhaFIFO");
                                 struct Caso { const char* id; QString mensagem; };
                                 // Campaign 7002 exists but ended before the emission, while 7999
                                 // does not exist; each has its own message, and both leave the
                                 // focus in the field.
                                 for (const Caso& c : {Caso{"7002", QStringLiteral("Data de vigência da campanha 7002 está fora da data de emissão deste pedido!")},
                                                       Caso{"7999", QStringLiteral("Não foi localizado Campanha. Por favor verifique.")}}) {
                                     SCOPED_TRACE(c.id);
                                     // The expected message is registered before the Tab, because
                                     // the dialog opens while that key is still being handled.
                                     dialogs->expect(c.mensagem, ui::mrOk);
                                     typeInto(item.edtI_CamanhaFIFO, QString::fromLatin1(c.id));
                                     press("Tab");
                                     EXPECT_EQ(focado(), "edtI_CamanhaFIFO") << "the campaign is asked again";
                                     // A refused campaign must not leave a description behind in
                                     // the record.
                                     EXPECT_EQ(valor(*itens, "DESCRICAO_CAMPANHA"), "");
                                 }
                                 // Registered before F3 for the same reason: the search is modal,
                                 // so these steps have to be in place when it opens. Typing
                                 // "VIGENTE" and pressing Enter picks campaign 7001.
                                 whenSearchShown([&](TF_PesquisaGlobal5& pesquisa) {
                                     titulo = pesquisa.windowTitle();
                                     // The offered codes are taken before anything is typed, so
                                     // the list is the search's own and not one narrowed by the
                                     // typed word.
                                     oferecidas = columnValues(*pesquisa.Query, pesquisa.Query->field(0)->fieldName());
                                     typeInto(pesquisa.Word_Search, QStringLiteral("VIGENTE"));
                                     press("Enter");
                                 });
                                 press("F3");
                                 // Picking from the search fills both the number and the
                                 // description in the record.
                                 EXPECT_EQ(valor(*itens, "ID_CAMPANHA_FIFO"), "7001");
                                 EXPECT_EQ(valor(*itens, "DESCRICAO_CAMPANHA"), "CAMPANHA VIGENTE");
                                 EXPECT_GT(item.v_preco_tabela, 0.0) << "the price is proposed for the campaign";
                                 // The screen is modal, so it has to be closed here for control to
                                 // return to the order screen's steps.
                                 click(item.B_Sair);
                             });
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    EXPECT_EQ(titulo, "Pesquisa Campanha FIFO");
    EXPECT_EQ(oferecidas, QStringList{"7001"}) << "only the campaigns running at the order's emission";
}

TEST_F(ItemCampaignAndShipping, TheShippingPageTakesTheSlaughterMarketAndTheSalesOrderSwitch)
{
    openList();
    const double pedido = pedidoComItens();
    const QString chave = QString::number(pedido, 'f', 0);
    // A subquery in brackets that stands for the order's first item, reused as a value in the
    // statements below.
    const QString primeiro = QStringLiteral("(SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1)").arg(chave);
    // There is no WHERE, so the user running the screen has both permissions whoever it is: seeing
    // the shipping page and switching the sales-order check off.
    exec(QStringLiteral("UPDATE KORVO_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1, PERMITE_DESATIVAR_VALIDACAO = 1"));
    // This classification is what makes the market field appear. It has to be set before the item
    // query opens, since the query reads it along with the product.
    exec(QStringLiteral("UPDATE KORVO_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO ="
                        " (SELECT SEQUENCIAL_PRODUTO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1)").arg(primeiro));
    exec(QStringLiteral("INSERT INTO KORVO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA, ATIVO) VALUES (1, 'MERCADO INTERNO', 'MI', 1)"));
    // The inactive market exists in the table, so its refusal below is about the ATIVO flag and
    // not about a missing row.
    exec(QStringLiteral("INSERT INTO KORVO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA, ATIVO) VALUES (2, 'MERCADO EXTERNO', 'ME', 0)"));
    exec(QStringLiteral("INSERT INTO KORVO_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (55, 'ORDEM CINQUENTA E CINCO')"));
    // Starts the item with a sales order and the check still on, so that the click further down
    // has something to clear.
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET ID_ORDEM_VENDA = 55, DESATIVAR_CONTRATO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(primeiro));
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             auto itens = itensDoPedido(pedido);
                             // The false opens the existing first item for changing, the one
                             // prepared above, instead of adding a row.
                             naTelaDeItem(tela, *itens, false, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                 clickTab(item.PageControl1, item.TabSheet2);
                                 EXPECT_TRUE(item.dbedtDestinoAbate->isVisible()) << "a slaughter item takes its market";
                                 // The description comes from the item query's join on
                                 // ORDEM_VENDA, so it shows before anything is typed.
                                 EXPECT_EQ(item.DBText9->text(), "ORDEM CINQUENTA E CINCO");
                                 dialogs->expect(QStringLiteral("Destino Abate não cadastrado ou inativo!"), ui::mrOk);
                                 typeInto(item.dbedtDestinoAbate, QStringLiteral("2"));
                                 press("Tab");
                                 EXPECT_EQ(focado(), "dbedtDestinoAbate");
                                 // After the refusal the field is null again: the typed 2 must not
                                 // stay in the record.
                                 EXPECT_TRUE(itens->fieldByName(QStringLiteral("ID_DESTINO_ABATE"))->isNull());
                                 whenSearchShown([&](TF_PesquisaGlobal5& pesquisa) {
                                     // Just market 1 is active, so the search and the typed entry
                                     // apply the same rule.
                                     EXPECT_EQ(columnValues(*pesquisa.Query, pesquisa.Query->field(0)->fieldName()), QStringList{"1"})
                                         << "inactive markets are not offered";
                                     typeInto(pesquisa.Word_Search, QStringLiteral("INTERNO"));
                                     press("Enter");
                                 });
                                 press("F3");
                                 EXPECT_EQ(valor(*itens, "ID_DESTINO_ABATE"), "1");
                                 EXPECT_EQ(item.DBText15->text(), "MERCADO INTERNO");
                                 // Switching the sales-order check off drops the item's sales order.
                                 ASSERT_TRUE(item.pnlDesativarValidacaoOrdemVenda->isVisible());
                                 click(item.DBCheckBox2);
                                 // One click has to do several things together: set the flag,
                                 // empty the sales order, and disable both the field and its
                                 // search button, so that no new order can be entered while the
                                 // check is off.
                                 EXPECT_EQ(valor(*itens, "DESATIVAR_CONTRATO"), "1");
                                 EXPECT_TRUE(itens->fieldByName(QStringLiteral("ID_ORDEM_VENDA"))->isNull());
                                 EXPECT_FALSE(item.DBEdit9->isEnabled());
                                 EXPECT_FALSE(item.b_OrdemVenda->isEnabled());
                                 // Taken after the click, so the picture shows the page with the
                                 // market chosen and the sales order switched off.
                                 saveScreenshot(item, QStringLiteral("order_item_screen_shipping"));
                                 click(item.B_Sair);
                             });
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

TEST_F(ItemCampaignAndShipping, TheShippingPageShowsOnlyToUsersWhoSeeTheCriteria)
{
    openList();
    const double pedido = pedidoComItens();
    // The same order is opened twice, first with the flag off and then with it on. Nothing is
    // saved in between, so both passes start from the same items.
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        // The permission is changed before the order and item screens are opened, so that the new
        // screens find it in place.
        exec(QStringLiteral("UPDATE KORVO_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = %1").arg(flag));
        changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                 auto itens = itensDoPedido(pedido);
                                 naTelaDeItem(tela, *itens, false, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                     // The tab widget answers by index, so the page is first
                                     // looked up; with flag 0 its tab must be hidden, with flag 1
                                     // shown.
                                     EXPECT_EQ(item.PageControl1->isTabVisible(item.PageControl1->indexOf(item.TabSheet2)), flag == 1);
                                     // The page has not been clicked, so isVisible would be false
                                     // here whatever the permission. isVisibleTo asks whether the
                                     // panel would show once its page does. The right to turn the
                                     // check off is not granted in this test, so the panel stays
                                     // hidden even when the page is available.
                                     EXPECT_FALSE(item.pnlDesativarValidacaoOrdemVenda->isVisibleTo(item.TabSheet2))
                                         << "the switch is for users allowed to turn the check off";
                                     click(item.B_Sair);
                                 });
                             },
                             [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    }
}

} // namespace
} // namespace kw::testing

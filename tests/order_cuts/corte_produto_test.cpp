// The cut of an order item, opened from the order screen's item grid with its button and worked by
// keys and clicks: each refusal with its message, Enter that cuts once quantity and justification
// are there, the cut taken from the item as stored, and a failing bookkeeping write that leaves the
// item as it was.
#include "tests/order_cuts/CortesFixture.h"

#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "platform/ui/TNumEdit.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kw::testing {
namespace {

class CorteProduto : public CortesTest {
protected:
    // Chooses the item in the grid, clicks "Cortar Produto do Pedido" and runs the steps on the dialog.
    void noCorte(TF_DigitacaoPedidoDetalhe& tela, double item, std::function<void(TF_DigitacaoPedidoCorteProduto&)> passos)
    {
        escolheItem(tela, item);
        emDialogo<TF_DigitacaoPedidoCorteProduto>(tela.btnCortarProdutoPedido, passos);
    }
};

TEST_F(CorteProduto, EachRefusalSaysWhyAndEnterCutsWithTheJustification)
{
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             EXPECT_TRUE(tela.btnCortarProdutoPedido->isVisible());
                             EXPECT_TRUE(tela.btnListaCortesProdutos->isEnabled());
                             noCorte(tela, itemPeso, [&](TF_DigitacaoPedidoCorteProduto& corte) {
                                 EXPECT_EQ(corte.windowTitle(), "Cortar Produto do Pedido");
                                 // A weight item's quantities in kilograms with three decimals.
                                 EXPECT_EQ(corte.dbQuantidade->text(), "10,000");
                                 EXPECT_EQ(corte.dbQuantidadeOriginal->text(), "10,000");
                                 EXPECT_EQ(corte.dbQuantidadeCorte->text(), "0,000");
                                 EXPECT_EQ(corte.dbUnidade1->text(), "QUILOS");
                                 dialogs->expect(QStringLiteral("A quantidade à cortar deve ser maior que zero!"));
                                 click(corte.btnCortarProduto);
                                 typeInto(corte.nedtQtdeCortar, QStringLiteral("4,5"));
                                 dialogs->expect(QStringLiteral("A Justificativa deve ser preenchida!"));
                                 click(corte.btnCortarProduto);
                                 EXPECT_TRUE(corte.mmJustificativa->hasFocus());
                                 typeChars(QStringLiteral("SEM PRODUCAO NO DIA ") + QString(100, QLatin1Char('X')));
                                 EXPECT_EQ(corte.mmJustificativa->toPlainText().size(), TF_DigitacaoPedidoCorteProduto::kTamanhoJustificativa);
                                 typeInto(corte.nedtQtdeCortar, QStringLiteral("10,001"));
                                 dialogs->expect(QStringLiteral(
                                     "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do pedido!"));
                                 click(corte.btnCortarProduto);
                                 EXPECT_DOUBLE_EQ(numeroNoBanco(itemPeso, "QUANTIDADE"), 10);
                                 EXPECT_TRUE(corte.isVisible());
                                 typeInto(corte.nedtQtdeCortar, QStringLiteral("4,5"));
                                 saveScreenshot(corte, QStringLiteral("order_item_cut"));
                                 // Enter on the quantity: its release cuts, quantity and justification being there.
                                 press(QStringLiteral("Enter"));
                             });
                             EXPECT_DOUBLE_EQ(numeroNoBanco(itemPeso, "QUANTIDADE"), 5.5);
                             EXPECT_DOUBLE_EQ(numeroNoBanco(itemPeso, "QUANTIDADE_CORTE"), 4.5);
                             EXPECT_EQ(noBanco(itemPeso, "EXPEDIDO").toInt(), 0) << "a cut that leaves some quantity makes the item unshipped";
                             EXPECT_EQ(noBanco(itemPeso, "JUSTIFICATIVA_CORTE").toString(),
                                       (QStringLiteral("SEM PRODUCAO NO DIA ") + QString(100, QLatin1Char('X'))).left(100));
                             EXPECT_EQ(noBanco(itemPeso, "USUARIO_CORTE").toString(), scalar(QStringLiteral("SELECT USER FROM DUAL")).toString());
                             EXPECT_FALSE(data::isNull(noBanco(itemPeso, "DATA_CORTE")));
                             // The screen shows the items again as they are now.
                             EXPECT_DOUBLE_EQ(tela.Q_Item_Pedido->fieldByName(QStringLiteral("QUANTIDADE_CORTE"))->asFloat(), 4.5);
                             // A second cut takes what is left of the original quantity at most.
                             noCorte(tela, itemPeso, [&](TF_DigitacaoPedidoCorteProduto& corte) {
                                 EXPECT_EQ(corte.dbQuantidadeCorte->text(), "4,500");
                                 typeInto(corte.mmJustificativa, QStringLiteral("FALTA"));
                                 typeInto(corte.nedtQtdeCortar, QStringLiteral("5,501"));
                                 dialogs->expect(QStringLiteral(
                                     "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do pedido!"));
                                 click(corte.btnCortarProduto);
                                 typeInto(corte.nedtQtdeCortar, QStringLiteral("5,5"));
                                 click(corte.btnCortarProduto);
                             });
                             EXPECT_DOUBLE_EQ(numeroNoBanco(itemPeso, "QUANTIDADE"), 0);
                             EXPECT_DOUBLE_EQ(numeroNoBanco(itemPeso, "QUANTIDADE_CORTE"), 10);
                             EXPECT_EQ(noBanco(itemPeso, "EXPEDIDO").toInt(), 1) << "the whole remainder cut leaves the item shipped";
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

// Reduced by hand after the screen read it, the item still may lose its original quantity less
// what was cut: the quantity stops at 0 while the cut grows by the whole amount. A justification
// of blanks is one.
TEST_F(CorteProduto, TheCutIsTakenFromTheItemAsStored)
{
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(itemUnidade));
                             noCorte(tela, itemUnidade, [&](TF_DigitacaoPedidoCorteProduto& corte) {
                                 // A unit item's quantities without decimals.
                                 EXPECT_EQ(corte.dbQuantidadeOriginal->text(), "6");
                                 EXPECT_EQ(corte.dbUnidade3->text(), "UNIDADE");
                                 typeInto(corte.mmJustificativa, QStringLiteral("   "));
                                 typeInto(corte.nedtQtdeCortar, QStringLiteral("4"));
                                 click(corte.btnCortarProduto);
                             });
                             EXPECT_DOUBLE_EQ(numeroNoBanco(itemUnidade, "QUANTIDADE"), 0);
                             EXPECT_DOUBLE_EQ(numeroNoBanco(itemUnidade, "QUANTIDADE_CORTE"), 4);
                             EXPECT_EQ(noBanco(itemUnidade, "EXPEDIDO").toInt(), 1);
                             EXPECT_EQ(noBanco(itemUnidade, "JUSTIFICATIVA_CORTE").toString(), "   ");
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

TEST_F(CorteProduto, AFailingBookkeepingWriteLeavesTheItemAsItWas)
{
    recordHandlerErrors();
    exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_CORTE BEFORE UPDATE OF QUANTIDADE_CORTE ON ITEM_PEDIDO "
                        "BEGIN SELECT RAISE(ABORT, 'corte recusado'); END"));
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             noCorte(tela, itemPeso, [&](TF_DigitacaoPedidoCorteProduto& corte) {
                                 typeInto(corte.mmJustificativa, QStringLiteral("SEM PRODUCAO"));
                                 typeInto(corte.nedtQtdeCortar, QStringLiteral("2"));
                                 click(corte.btnCortarProduto);
                                 EXPECT_TRUE(corte.isVisible());
                                 ASSERT_EQ(errors.size(), 1);
                                 EXPECT_TRUE(errors.value(0).contains(QStringLiteral("corte recusado"))) << errors.value(0).toStdString();
                                 // The quantity's write before it is undone with it.
                                 EXPECT_DOUBLE_EQ(numeroNoBanco(itemPeso, "QUANTIDADE"), 10);
                                 click(corte.B_Sair);
                             });
                             EXPECT_DOUBLE_EQ(numeroNoBanco(itemPeso, "QUANTIDADE"), 10);
                             EXPECT_TRUE(data::isNull(noBanco(itemPeso, "QUANTIDADE_CORTE")));
                             EXPECT_EQ(noBanco(itemPeso, "EXPEDIDO").toInt(), 1);
                             EXPECT_EQ(scalar(QStringLiteral("SELECT REPLICATION_MODE FROM temp.KW_SESSION")).toInt(), 0);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

} // namespace
} // namespace kw::testing

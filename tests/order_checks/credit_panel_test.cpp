// The credit panel of the order screen as a clerk sees it: the customer's figures when a customer is
// typed, the network column for a branch, the replicated history refreshed once per customer typed unless the
// clerk asks again, and a customer analysed by an outside provider.
#include "tests/order_screen/OrderScreenFixture.h"

#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "shell/LibraryQuery.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kw::testing {
namespace {

class CreditPanel : public OrderScreenTest {
protected:
    int historyRows(int cliente = 160)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.HISTORICO_LIMITE_CREDITO_RPL WHERE CODIGO_CLIENTE = %1").arg(cliente)).toInt();
    }
    static QString texto(QWidget* w) { return qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : QString(); }
};

TEST_F(CreditPanel, ACustomersFiguresShowInItsColumn)
{
    exec("INSERT INTO KORVO_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, CODIGO_CLIENTE, VALOR) VALUES (9901, 160, 1234.5)");
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeCustomer(tela);
                  EXPECT_EQ(texto(tela.dbLimiteCreditoC), "200.000,00");
                  EXPECT_EQ(texto(tela.dbDebitoC), "1.234,50");
                  EXPECT_EQ(texto(tela.dbLimitePedidoC), "50.000,00");
                  EXPECT_TRUE(tela.dbSaldoC->isVisible());
                  EXPECT_FALSE(tela.dbSaldoR->isVisible());
                  EXPECT_EQ(tela.dbSaldoC->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
                  EXPECT_FALSE(tela.btnAtualizaLimiteCredito->isVisible()) << "live figures need no refresh";
                  saveScreenshot(tela, QStringLiteral("order_credit_panel"));
                  // Saved as its first item was asked for, and unchanged since: leaving asks nothing.
                  leaveWithoutSaving(tela, false);
              }});
}

TEST_F(CreditPanel, TheReplicatedHistoryIsRefreshedOncePerCustomerTypedUnlessTheClerkAsksAgain)
{
    exec("UPDATE KORVO_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    openList();
    const int antes = historyRows();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeCustomer(tela);
                  const int refrescado = historyRows();
                  EXPECT_EQ(refrescado, antes + 1) << "a customer typed has its history refreshed, once";
                  EXPECT_TRUE(tela.btnAtualizaLimiteCredito->isVisible());
                  EXPECT_TRUE(tela.dbObsAtualizacaoLimiteCredito->isVisible());
                  // Asked again without confirming the second question: the figures are read again only.
                  dialogs->expect(QStringLiteral("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"), ui::mrYes);
                  dialogs->expect(QStringLiteral("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?"),
                                  ui::mrNo);
                  click(tela.btnAtualizaLimiteCredito);
                  EXPECT_EQ(historyRows(), refrescado);
                  dialogs->expect(QStringLiteral("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"), ui::mrYes);
                  dialogs->expect(QStringLiteral("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?"),
                                  ui::mrYes);
                  click(tela.btnAtualizaLimiteCredito);
                  EXPECT_EQ(historyRows(), refrescado + 1);
                  EXPECT_EQ(texto(tela.dbLimiteCreditoC), "200.000,00") << "the history's limit";
                  // Another customer typed has its own history refreshed, once; the first one's is left alone.
                  const int outro = historyRows(161);
                  typeCustomer(tela, QStringLiteral("9161"));
                  EXPECT_EQ(historyRows(161), outro + 1);
                  EXPECT_EQ(historyRows(), refrescado + 1);
                  leaveWithoutSaving(tela);
              }});
}

TEST_F(CreditPanel, TheHistoryRefreshCommitsNothingTheSessionHasPending)
{
    exec("UPDATE KORVO_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeCustomer(tela);
                  const int refrescado = historyRows();
                  // Work of the session under way when the clerk asks for the refresh: it stays the
                  // session's to commit or undo, the refresh with it.
                  const data::Variant limite = scalar("SELECT LIMITE_PEDIDO FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 161");
                  data::Database& banco = libraryDatabase();
                  banco.startTransaction();
                  exec("UPDATE KORVO_FIN.CLIENTE SET LIMITE_PEDIDO = 1 WHERE CODIGO_CLIENTE = 161");
                  dialogs->expect(QStringLiteral("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"), ui::mrYes);
                  dialogs->expect(QStringLiteral("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?"),
                                  ui::mrYes);
                  click(tela.btnAtualizaLimiteCredito);
                  EXPECT_EQ(historyRows(), refrescado + 1);
                  ASSERT_TRUE(banco.inTransaction()) << "the refresh committed the session's transaction";
                  banco.rollback();
                  EXPECT_EQ(scalar("SELECT LIMITE_PEDIDO FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 161"), limite);
                  EXPECT_EQ(historyRows(), refrescado);
                  // Saved as its first item was asked for, and unchanged since: leaving asks nothing.
                  leaveWithoutSaving(tela, false);
              }});
}

TEST_F(CreditPanel, AnOutsideProvidersCustomerShowsItsLogoAndNoButtons)
{
    exec("INSERT INTO KORVO_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO) VALUES (1, 'BUREAU')");
    exec("UPDATE KORVO_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2, ID_TIPO_ANALISE_CREDITO = 1 WHERE CODIGO_CLIENTE = 160");
    exec("UPDATE KORVO_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeCustomer(tela);
                  EXPECT_TRUE(tela.pnlLogoAnaliseCredito->isVisible());
                  EXPECT_FALSE(tela.btnAtualizaLimiteCredito->isVisible());
                  EXPECT_FALSE(tela.B_SolicitaCredito->isVisible());
                  EXPECT_FALSE(tela.dbObsAtualizacaoLimiteCredito->isVisible());
                  leaveWithoutSaving(tela, false);
              }});
}

} // namespace
} // namespace kw::testing

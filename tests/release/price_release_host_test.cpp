// Price release and credit requests through the host stand-in and libpedidoext, as a clerk works
// them from the order screen.
#include "tests/support/ErpHostRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kw::testing::HostRun;
using kw::testing::runErpHost;

// Customer 169 (entity 9169) is over its credit in category 1, which blocks by limit: its order
// moved there is refused, and the clerk files a credit-limit request from the same screen.
TEST(CreditRequestHost, ACustomerOverItsLimitFilesACreditRequestFromTheRefusedOrder)
{
    QTemporaryDir dir;
    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/credit_request_host.png");
    QFile::remove(picture);
    const QString script =
        QStringLiteral("wait-for grd_Pedido\n"
                       "click B_Novo\n"
                       "wait-for %1\n"
                       "set %1.DBEdit4 9169\n"
                       "key %1.DBEdit4 Tab\n"
                       "expect-no-message\n"
                       "set %1.DBEdit3 2\n"
                       "key %1.DBEdit3 Tab\n"
                       "expect-no-message\n"
                       "click %1.B_Grava\n"
                       "expect-message \"Fechar o pedido?\"\n"
                       "answer No\n"
                       "expect-closed %1\n"
                       // Moved into a category that blocks by limit, the order is refused.
                       "click B_Altera\n"
                       "wait-for %1\n"
                       "set %1.DBEdit3 1\n"
                       "key %1.DBEdit3 Tab\n"
                       "expect-no-message\n"
                       "click %1.B_Grava\n"
                       "expect-message \"Fechar o pedido?\"\n"
                       "answer No\n"
                       "expect-message \"Valor do Pedido Ultrapassou o limite de Crédito do Cliente !\"\n"
                       "answer OK\n"
                       "click %1.B_SolicitaCredito\n"
                       "wait-for %2\n"
                       "expect-on-screen %2\n"
                       "expect %2.DBE_Codigo enabled false\n"
                       "expect %2.DBE_Codigo text 169\n"
                       "set %2.DBE_LimiteSolicitado 50000\n"
                       "set %2.DBM_Motivo \"PEDIDO ACIMA DO LIMITE\"\n"
                       "screenshot %2 \"%3\"\n"
                       "click %2.B_Grava\n"
                       "expect-closed %2\n"
                       "expect-sql \"SELECT ORIGEM || '/' || SITUACAO || '/' || VALOR_SOLICITADO || '/' || USUARIO || '/' || MOTIVO"
                       " FROM KORVO_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 169\" \"PD/P/50000/ADMIN/PEDIDO ACIMA DO LIMITE\"\n"
                       "click %1.B_Sair\n"
                       "expect-message \"Dados alterados. Deseja gravar o registro?\"\n"
                       "answer No\n"
                       "expect-closed %1\n"
                       "close TF_DigitacaoPedido\n")
            .arg(QStringLiteral("TF_DigitacaoPedidoDetalhe"), QStringLiteral("TF_Solicita_Alteracao_Limite_Credito_Detalhe"), picture);
    const HostRun run = runErpHost(dir, script, {"--screen", "1366x768", "--entry", "Ex_F_DigitacaoPedido", "--modal"});
    ASSERT_EQ(run.exitCode, 0) << run.err << "\n" << run.out;
    EXPECT_TRUE(QFile::exists(picture));
}

// Customer 160 (entity 9160) buys from table 101: picanha (1001) at 69,90, no less than 62,91. An
// item typed below that is refused; saved at the table price, its price is released from the order
// screen on the release screen, and the item then saves at the released price.
TEST(PriceReleaseHost, AnItemBelowTheTableSavesOnceItsPriceIsReleased)
{
    QTemporaryDir dir;
    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/price_release_host.png");
    QFile::remove(picture);
    const QString script =
        QStringLiteral("wait-for grd_Pedido\n"
                       "click B_Novo\n"
                       "wait-for %1\n"
                       "set %1.DBEdit4 9160\n"
                       "key %1.DBEdit4 Tab\n"
                       "wait-for %2\n"
                       "expect-focus %2.Codigo_Produto\n"
                       "set %2.Codigo_Produto 1001\n"
                       "key %2.Codigo_Produto Tab\n"
                       "set %2.DBEdit2 3\n"
                       "key %2.DBEdit2 Tab\n"
                       "set %2.DBEdit3 60,00\n"
                       "key %2.DBEdit3 Tab\n"
                       "expect-message \"Valor unitário não pode ser menor que 62,9100 !\"\n"
                       "answer OK\n"
                       "set %2.DBEdit3 69,90\n"
                       "key %2.DBEdit3 Tab\n"
                       "expect-no-message\n"
                       "expect-sql \"SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
                       " WHERE P.CODIGO_CLIENTE = 160\" 1\n"
                       "click %2.B_Sair\n"
                       "expect-closed %2\n"
                       // The release of the item: filled from the order, only the price is the clerk's.
                       "click %1.btnLiberarPrecoVenda\n"
                       "wait-for %3\n"
                       "expect-on-screen %3\n"
                       "expect %3.DBEdit1 enabled false\n"
                       "expect %3.DBText4 text 69,9000\n"
                       "set %3.DBEdit4 60\n"
                       "screenshot %3 \"%4\"\n"
                       "click %3.B_Grava\n"
                       "expect-closed %3\n"
                       "expect-sql \"SELECT PRECO_LIBERADO || '/' || USUARIO FROM KORVO_VEN.LIBERACAO_PRECO WHERE CODIGO_CLIENTE = 160\" 60/ADMIN\n"
                       // The item now saves at the released price.
                       "click %1.B_Altera\n"
                       "wait-for %2\n"
                       "set %2.DBEdit3 60,00\n"
                       "key %2.DBEdit3 Tab\n"
                       "expect-no-message\n"
                       "expect-sql \"SELECT I.VALOR_UNITARIO FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
                       " WHERE P.CODIGO_CLIENTE = 160\" 60\n"
                       "expect-closed %2\n"
                       "click %1.B_Grava\n"
                       "expect-message \"Fechar o pedido?\"\n"
                       "answer No\n"
                       "expect-closed %1\n"
                       "close TF_DigitacaoPedido\n")
            .arg(QStringLiteral("TF_DigitacaoPedidoDetalhe"), QStringLiteral("TF_DigitacaoPedidoDetalheProduto"),
                 QStringLiteral("TF_LiberacaoPrecoDetalhe"), picture);
    const HostRun run = runErpHost(dir, script, {"--screen", "1366x768", "--entry", "Ex_F_DigitacaoPedido", "--modal"});
    ASSERT_EQ(run.exitCode, 0) << run.err << "\n" << run.out;
    EXPECT_TRUE(QFile::exists(picture));
}

} // namespace

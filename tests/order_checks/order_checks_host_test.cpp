// The acceptance run of the order checks through the host stand-in and libpedidoext: a new order of
// the customer over its credit limit (demo customer 169, entity 9169) saved in category 2, which
// does not block by limit; the same order moved into category 1, which does, refused with the
// credit message and left unsaved; the credit panel looked at while the order is open.
#include "tests/support/ErpHostRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kw::testing::HostRun;
using kw::testing::outputPicture;
using kw::testing::runErpHost;

TEST(OrderChecksHost, AnOrderOverTheCustomersCreditIsRefusedAndOneWithinIsSaved)
{
    // Passed to the run below, and removed with its contents when the test ends.
    QTemporaryDir dir;
    const QString picture = outputPicture(QStringLiteral("order_credit_refused.png"));
    // The first SQL result 1/2 reads as one order for customer 169 with highest category 2. After
    // the refusal the screen still holds the typed 1 while the table must answer 2, and it must
    // answer 2 again once the clerk leaves without saving. That pair of checks separates a refused
    // save from one that wrote first and complained later.
    const QString script = QStringLiteral(
                               "wait-for grd_Pedido\n"
                               "click B_Novo\n"
                               "wait-for TF_DigitacaoPedidoDetalhe\n"
                               "set TF_DigitacaoPedidoDetalhe.DBEdit4 9169\n"
                               "key TF_DigitacaoPedidoDetalhe.DBEdit4 Tab\n"
                               "expect-no-message\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit1 text 901\n"
                               "set TF_DigitacaoPedidoDetalhe.DBEdit3 2\n"
                               "key TF_DigitacaoPedidoDetalhe.DBEdit3 Tab\n"
                               "expect-no-message\n"
                               "click TF_DigitacaoPedidoDetalhe.B_Grava\n"
                               "expect-message \"Fechar o pedido?\"\n"
                               "answer No\n"
                               "expect-closed TF_DigitacaoPedidoDetalhe\n"
                               "expect-sql \"SELECT COUNT(*) || '/' || MAX(SEQUENCIAL_CATEGORIA_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = 169\" 1/2\n"
                               "grid-cell grd_Pedido 0 \"Cliente\"\n"
                               "click B_Altera\n"
                               "wait-for TF_DigitacaoPedidoDetalhe\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit3 text 2\n"
                               "set TF_DigitacaoPedidoDetalhe.DBEdit3 1\n"
                               "key TF_DigitacaoPedidoDetalhe.DBEdit3 Tab\n"
                               "expect-no-message\n"
                               "click TF_DigitacaoPedidoDetalhe.B_Grava\n"
                               "expect-message \"Fechar o pedido?\"\n"
                               "answer No\n"
                               "expect-message \"Valor do Pedido Ultrapassou o limite de Crédito do Cliente !\"\n"
                               "answer OK\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit3 text 1\n"
                               "screenshot TF_DigitacaoPedidoDetalhe \"%1\"\n"
                               "expect-sql \"SELECT MAX(SEQUENCIAL_CATEGORIA_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = 169\" 2\n"
                               "click TF_DigitacaoPedidoDetalhe.B_Sair\n"
                               "expect-message \"Dados alterados. Deseja gravar o registro?\"\n"
                               "answer No\n"
                               "expect-closed TF_DigitacaoPedidoDetalhe\n"
                               "expect-sql \"SELECT MAX(SEQUENCIAL_CATEGORIA_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = 169\" 2\n"
                               "close TF_DigitacaoPedido\n")
                               .arg(picture);
    // A non-zero exit ends the test here, with the run's error text and output in the failure
    // message, before the checks that rely on a finished script.
    const HostRun run = runErpHost(dir, script, {"--screen", "1366x768", "--entry", "Ex_F_DigitacaoPedido", "--modal"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    // The script typed entity 9169, yet the list must show customer 169, so this also covers the
    // step from entity to customer.
    EXPECT_TRUE(QString::fromStdString(run.out).contains("grid-cell grd_Pedido 0 \"Cliente\" = 169")) << run.out;
    // The screenshot is taken while the refused order is still open.
    EXPECT_TRUE(QFile::exists(picture));
}

} // namespace

// The order screen through the host stand-in and libpedidoext, as a clerk works it: the order list,
// "Novo", a customer's code typed into the new order, the customer's defaults filling the header,
// the save, and the new order found at the top of the list.
#include "tests/support/ErpHostRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kw::testing::HostRun;
using kw::testing::outputPicture;
using kw::testing::leavesTheFirstItem;
using kw::testing::printedValues;
using kw::testing::runErpHost;

TEST(OrderScreenHost, ANewOrderTypedWithACustomerCodeIsSavedAndListed)
{
    QTemporaryDir dir;
    const QString picture = outputPicture(QStringLiteral("order_screen_host.png"));
    const QString script = QStringLiteral(
                               "wait-for grd_Pedido\n"
                               "click B_Novo\n"
                               "wait-for TF_DigitacaoPedidoDetalhe\n"
                               "expect-on-screen TF_DigitacaoPedidoDetalhe\n"
                               "expect TF_DigitacaoPedidoDetalhe.txtSituacaoPedido text Incompleto\n"
                               "set TF_DigitacaoPedidoDetalhe.DBEdit4 9160\n"
                               "key TF_DigitacaoPedidoDetalhe.DBEdit4 Tab\n")
                           + leavesTheFirstItem()
                           + QStringLiteral("expect-no-message\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit1 text 9060\n"
                               "expect TF_DigitacaoPedidoDetalhe.dbNomeCliente text \"SUPERMERCADO PADRAO UNICO LTDA\"\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit3 text 1\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit5 text 101\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit6 text 001\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit11 text 2\n"
                               "screenshot TF_DigitacaoPedidoDetalhe \"%1\"\n"
                               "click TF_DigitacaoPedidoDetalhe.B_Grava\n"
                               "expect-message \"Fechar o pedido?\"\n"
                               "answer No\n"
                               "expect-closed TF_DigitacaoPedidoDetalhe\n"
                               "expect-sql \"SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = 160\" 1\n"
                               "grid-cell grd_Pedido 0 \"Cliente\"\n"
                               "grid-cell grd_Pedido 0 \"Situação\"\n"
                               "close TF_DigitacaoPedido\n")
                               .arg(picture);
    const HostRun run = runErpHost(dir, script, {"--screen", "1366x768", "--entry", "Ex_F_DigitacaoPedido", "--modal"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The list searched again when the screen closed: the new order is the newest, at the top.
    EXPECT_EQ(printedValues(run, QStringLiteral("grid-cell grd_Pedido 0 \"Cliente\"")), QStringList{"160"}) << run.out;
    EXPECT_EQ(printedValues(run, QStringLiteral("grid-cell grd_Pedido 0 \"Situação\"")), QStringList{"Incompleto"}) << run.out;
    EXPECT_TRUE(QFile::exists(picture));
}

} // namespace

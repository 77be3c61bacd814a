// The order list through libpedidoext in erp-host, as a clerk makes a new order: "&Novo", the sales
// team, the agent and the customer typed, the customer's defaults filled in, saved, and the new
// order found in the list by its customer.
#include "tests/support/ErpHostRun.h"

#include <QImage>

namespace {

// A script drives the real screens in a separate host process, and the test then judges the exit
// code, the printed output and a screenshot. Leaving each field with Tab triggers the filling that
// the following expectations read, so the order of the script's steps matters. The saved order is
// checked twice, by SQL and through the list's own search.
TEST(NewOrderHost, CustomerDefaultsFillTheOrderThatTheListThenFinds)
{
    QTemporaryDir dir;
    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/order_new_customer.png");
    // A picture left by an earlier run would otherwise satisfy the last check even if this run
    // took none.
    QFile::remove(picture);
    // The agent and customer are typed by entity code, 9060 and 9160, while the SQL and the list
    // search use customer code 160. Both expect exactly one order, so the demo data must hold none
    // for this customer beforehand.
    const QString script = QStringLiteral(
                               "wait-for grd_Pedido\n"
                               "click B_Novo\n"
                               "wait-for TF_DigitacaoPedidoDetalhe\n"
                               "set TF_DigitacaoPedidoDetalhe.dbEquipeVenda 10\n"
                               "key TF_DigitacaoPedidoDetalhe.dbEquipeVenda Tab\n"
                               "set TF_DigitacaoPedidoDetalhe.DBEdit1 9060\n"
                               "key TF_DigitacaoPedidoDetalhe.DBEdit1 Tab\n"
                               "set TF_DigitacaoPedidoDetalhe.DBEdit4 9160\n"
                               "key TF_DigitacaoPedidoDetalhe.DBEdit4 Tab\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit3 text 1\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit5 text 101\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit6 text 001\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit11 text 2\n"
                               "expect TF_DigitacaoPedidoDetalhe.DBEdit5 enabled false\n"
                               "screenshot TF_DigitacaoPedidoDetalhe \"%1\"\n"
                               "click TF_DigitacaoPedidoDetalhe.B_Grava\n"
                               "expect-closed TF_DigitacaoPedidoDetalhe\n"
                               "expect-sql \"SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = 160\" 1\n"
                               "choose ComboCampo Cliente\n"
                               "choose ComboOperador =\n"
                               "set Word_Search 160\n"
                               "click B_Localiza\n"
                               "grid-rows grd_Pedido 1\n"
                               "grid-cell grd_Pedido 0 \"Cliente\"\n"
                               "close TF_DigitacaoPedido\n")
                               .arg(picture);
    const kw::testing::HostRun run = kw::testing::runErpHost(dir, script, {"--screen", "1366x768", "--entry", "Ex_F_DigitacaoPedido", "--modal"}, 120000);
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    // The script's grid-cell step names no expected value; it prints the cell, and the comparison
    // with 160 happens here.
    EXPECT_NE(run.out.find("grid-cell grd_Pedido 0 \"Cliente\" = 160\n"), std::string::npos) << run.out;
    // QImage is null when the file is missing or cannot be decoded, so this covers both.
    EXPECT_FALSE(QImage(picture).isNull());
}

} // namespace

// erp-host opens the order list through libpedidoext, searches every order and prints the current
// one from the list through the order print screen and the printer dialog into a PDF file, which
// is then read back.
#include "tests/report/PdfText.h"
#include "tests/support/ErpHostRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kw::testing::HostRun;
using kw::testing::runErpHost;

TEST(ReportHost, TheOrderListPrintsItsOrderToAPdfFile)
{
    QTemporaryDir dir;
    // The path lies in dir, which QTemporaryDir deletes with its contents when the test ends, so
    // the PDF has to be read back before that.
    const QString pdf = dir.filePath(QStringLiteral("pedido.pdf"));
    // arg puts the PDF path in place of %1, the only placeholder in the script. The search for
    // order 3 and the check for a single row come before B_Print, so the list holds just that
    // order when it is printed.
    const QString script = QStringLiteral(
                               "wait-for grd_Pedido\n"
                               "choose ComboOperador \"=\"\n"
                               "set Word_Search 3\n"
                               "click B_Localiza\n"
                               "grid-rows grd_Pedido 1\n"
                               "click B_Print\n"
                               "wait-for TF_DigitacaoPedidoParametroRelatorio.B_Imprime\n"
                               "expect TF_DigitacaoPedidoParametroRelatorio.lblEmpresa text \"(01) FRIGORIFICO BOI FORTE LTDA\"\n"
                               "click TF_DigitacaoPedidoParametroRelatorio.B_Imprime\n"
                               "wait-for filename\n"
                               "set filename \"%1\"\n"
                               "key filename Enter\n"
                               "expect-closed filename\n"
                               "click TF_DigitacaoPedidoParametroRelatorio.B_Sair\n"
                               "expect-closed TF_DigitacaoPedidoParametroRelatorio\n"
                               "close TF_DigitacaoPedido\n")
                               .arg(pdf);
    const HostRun run = runErpHost(dir, script, {"--entry", "Ex_F_DigitacaoPedido", "--modal"});
    // A failed run shows the host's error text and output, and the test still goes on to the PDF
    // checks.
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;

    const QStringList pages = kw::report::testing::pdfPages(pdf);
    // This check has to stop the test, because pages[0] below does not exist in an empty list.
    ASSERT_EQ(pages.size(), 1);
    for (const QString& expected : {QStringLiteral("Pedidos de Venda"), QStringLiteral("Número Pedido:"), QStringLiteral("3"),
                                    QStringLiteral("Val.Unitário"), QStringLiteral("TOTAL"), QStringLiteral("1 de 1")})
        EXPECT_TRUE(pages[0].contains(expected)) << expected.toStdString();
}

} // namespace

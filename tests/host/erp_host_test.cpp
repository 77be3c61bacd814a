// erp-host end to end: runs against a built library, driven by a script, without a display.
#include "tests/support/ErpHostRun.h"

#include "erp/DemoData.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kw::testing::HostRun;
using kw::testing::outputPicture;
using kw::testing::printedValues;
using kw::testing::runErpHost;
using kw::testing::runErpHostWithoutScript;

TEST(ErpHost, DBSyncConsumesTheSessionRowsAndLibExitRuns)
{
    QTemporaryDir dir;
    const HostRun run = runErpHost(dir, "expect-sql \"SELECT COUNT(*) FROM KORVO.KORVO_SESSION\" 0\n",
                                   {"--param", "USER NAME=ADMIN", "--param", "LANGUAGE=3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(QFile::exists(dir.filePath("erp.db")));  // made with demo data on first use
}

TEST(ErpHost, AFailedLineEndsTheRunWithItsReport)
{
    QTemporaryDir dir;
    const HostRun run = runErpHost(dir, "# rows are gone after DBSync\nexpect-sql \"SELECT COUNT(*) FROM KORVO.KORVO_SESSION\" 2\n",
                                   {"--timeout", "0.1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("script line 2: expect-sql \"SELECT COUNT(*) FROM KORVO.KORVO_SESSION\" 2: timed out; found \"0\""),
              std::string::npos)
        << run.err;
}

TEST(ErpHost, AMissingEntryExportIsAnError)
{
    QTemporaryDir dir;
    const HostRun run = runErpHost(dir, "", {"--entry", "Ex_F_Inexistente"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("has no export Ex_F_Inexistente"), std::string::npos) << run.err;
}

// The order list through the real library, as a clerk uses it: every order searched (number > "0"),
// the grid scrolled
// right to its end (the fixed bands and the footer stay under their titles), an order expanded by
// the Right key (its items under their own titles, with their sums). Pictures of both states at the
// design size are left in the build directory.
TEST(ErpHost, OrderListScrolledAndExpandedUnderARealKeyboardAndMouse)
{
    QTemporaryDir dir;
    const QString scrolled = outputPicture(QStringLiteral("order_list_scrolled.png"));
    const QString expanded = outputPicture(QStringLiteral("order_list_expanded.png"));
    const QString script = QStringLiteral(R"(wait-for grd_Pedido
choose ComboOperador ">"
set Word_Search 0
click B_Localiza
grid-rows grd_Pedido
grid-cell grd_Pedido 0 "Nº Pedido"
footer grd_Pedido "Valor Total"
scroll grd_Pedido right 1
footer grd_Pedido "Valor Total"
scroll grd_Pedido right end
grid-cell grd_Pedido 0 "Nº Pedido"
grid-cell grd_Pedido 0 Imprime
footer grd_Pedido "Nº Pedido"
screenshot TF_DigitacaoPedido "%1"
scroll grd_Pedido left end
focus-row grd_Pedido 0
key grd_Pedido Right
grid-cell grd_Pedido 0/0 Produto
grid-cell grd_Pedido 0/footer Total
screenshot TF_DigitacaoPedido "%2"
close TF_DigitacaoPedido
)")
                               .arg(scrolled, expanded);
    const HostRun run = runErpHost(dir, script, {"--entry", "Ex_F_DigitacaoPedido", "--modal"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const auto printed = [&run](const QString& line) { return printedValues(run, line); };
    const int rows = printed("grid-rows grd_Pedido").value(0).toInt();
    ASSERT_GE(rows, 8) << run.out;
    const QStringList number = printed("grid-cell grd_Pedido 0 \"Nº Pedido\"");
    ASSERT_EQ(number.size(), 2) << run.out;
    EXPECT_EQ(number[0], number[1]) << "the fixed band's cell scrolled away";
    // Unscrolled, the "Pedido" band ends before the fixed "Imprime" band: the sum reads whole, as
    // it does one notch to the right.
    const QStringList sum = printed("footer grd_Pedido \"Valor Total\"");
    ASSERT_EQ(sum.size(), 2) << run.out;
    for (const QString& shown : sum)
        EXPECT_TRUE(QRegularExpression("^\\d{1,3}(\\.\\d{3})*,\\d\\d$").match(shown).hasMatch()) << run.out;
    EXPECT_EQ(printed("footer grd_Pedido \"Nº Pedido\"").value(0), QStringLiteral("%1 Pedidos").arg(rows));
    EXPECT_TRUE(QRegularExpression("^(checked|unchecked)$").match(printed("grid-cell grd_Pedido 0 Imprime").value(0)).hasMatch()) << run.out;
    EXPECT_FALSE(printed("grid-cell grd_Pedido 0/0 Produto").value(0).isEmpty()) << run.out;
    EXPECT_TRUE(QRegularExpression("^\\d{1,3}(\\.\\d{3})*,\\d\\d$").match(printed("grid-cell grd_Pedido 0/footer Total").value(0)).hasMatch()) << run.out;
    for (const QString& picture : {scrolled, expanded})
        EXPECT_EQ(QImage(picture).size(), QSize(1000, 600)) << picture.toStdString();
}

// The demo routine (which erp-db create --demo runs too) makes the certificates' load lists; on
// the one without products the printer's message comes up, and with no display and no script
// nobody can answer it: the run reports its text and ends at once, with nothing printed.
TEST(ErpHost, WithoutADisplayOrAScriptAMessageEndsTheRunWithItsText)
{
    QTemporaryDir dir;
    kw::erp::createDemoDatabase(dir.filePath("erp.db").toStdString(), kw::erp::DemoOptions());
    const HostRun printed = runErpHostWithoutScript(dir, {"--print-export", "ex_impressao_guia_transito_fendolo", "--out", dir.filePath("guia")});
    EXPECT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_NE(printed.out.find("print-export ex_impressao_guia_transito_fendolo: 1 page(s), 0 skipped call(s)"), std::string::npos) << printed.out;

    const HostRun refused = runErpHostWithoutScript(
        dir, {"--print-export", "ex_impressao_guia_transito_fendolo", "--out", dir.filePath("vazio"), "--load-list", "9000004"}, 30000);
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_NE(refused.err.find("message \"Não há produtos para imprimir!\" waits for an answer"), std::string::npos) << refused.err;
    EXPECT_FALSE(QFile::exists(dir.filePath("vazio.txt")));
}

} // namespace

// A print export of the certificate screen through the real library: the host's screen over a
// demo load list, the job written as text and PDF; a load without products ends in the printer's
// message and a silent abort the host catches, with no batch stamped.
TEST(ErpHost, PrintExportWritesTheJobAsTextAndPdf)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("vorlaz");
    const HostRun run = runErpHost(dir, "", {"--print-export", "ex_impressao_certificado_sanitario_vorlaz", "--out", out, "--document", "45"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("print-export ex_impressao_certificado_sanitario_vorlaz: 1 page(s), 0 skipped call(s)"), std::string::npos) << run.out;
    QFile text(out + ".txt");
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(page.contains("ROD: HQX4512 / HQX4513")) << page.toStdString();
    EXPECT_TRUE(page.contains("DIVERSOS"));
    // The city-and-date row whole, its year at column 150 included.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("09 +Junho +2025\n")))) << page.toStdString();
    QFile pdf(out + ".pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    const HostRun empty = runErpHost(dir,
                                     "expect-message \"Não há produtos para imprimir!\"\nanswer OK\n"
                                     "expect-sql \"SELECT COUNT(*) FROM KORVO_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL\" 5\n",
                                     {"--print-export", "ex_impressao_guia_transito_fendolo", "--out", dir.filePath("vazio"), "--load-list", "9000004"});
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_NE(empty.out.find("print-export ex_impressao_guia_transito_fendolo: aborted, nothing printed"), std::string::npos) << empty.out;
    EXPECT_FALSE(QFile::exists(dir.filePath("vazio.txt")));
}

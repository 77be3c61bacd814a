// erp-host opens the order list through libpedidoext on a new demo database, searches a period,
// reads the grid's rows and saves a picture of the list in the build directory.
#include <QDate>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(OrderListHost, SearchesAPeriodAndReadsTheGrid)
{
    QTemporaryDir dir;
    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/order_list.png");
    QFile::remove(picture);
    const QDate today = QDate::currentDate();
    const QString script = QStringLiteral(
                               "wait-for grd_Pedido\n"
                               "grid-rows grd_Pedido\n"
                               "choose ComboPeriodo \"Periodo Personalizado\"\n"
                               "set Data %1\n"
                               "set DataFinal %2\n"
                               "click B_Localiza\n"
                               "grid-rows grd_Pedido\n"
                               "grid-cell grd_Pedido 0 \"Situação\"\n"
                               "screenshot TF_DigitacaoPedido \"%3\"\n"
                               "close TF_DigitacaoPedido\n")
                               .arg(today.addDays(-40).toString("dd/MM/yyyy"), today.addDays(1).toString("dd/MM/yyyy"), picture);
    QFile file(dir.filePath("script.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    QProcess host;
    host.start(QStringLiteral(KW_ERP_HOST_PATH), {"--offscreen", "--db", dir.filePath("erp.db"), "--lib", QStringLiteral(KW_PEDIDOEXT_PATH), "--entry",
                                                  "Ex_F_DigitacaoPedido", "--modal", "--script", file.fileName()});
    ASSERT_TRUE(host.waitForFinished(60000));
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    const QRegularExpressionMatchIterator rows = QRegularExpression("grid-rows grd_Pedido = (\\d+)").globalMatch(out);
    QList<int> counts;
    for (auto it = rows; it.hasNext();)
        counts << it.next().captured(1).toInt();
    ASSERT_EQ(counts.size(), 2) << out.toStdString();
    EXPECT_EQ(counts[0], 0) << "the list opens empty";
    EXPECT_GE(counts[1], 8) << "the demo orders of the period";
    EXPECT_TRUE(QRegularExpression("Situação\" = (Incompleto|Pendente|Aprovado|Em Expedição|Expedido|Faturado|Cancelado|Reprovado)\n")
                    .match(out)
                    .hasMatch())
        << out.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());
}

} // namespace

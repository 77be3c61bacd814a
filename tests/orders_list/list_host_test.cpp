// erp-host opens the order list through libpedidoext on a new demo database, searches every order,
// reads the grid's rows and saves a picture of the list in the build directory.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(OrderListHost, SearchesEveryOrderAndReadsTheGrid)
{
    QTemporaryDir dir;
    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/order_list.png");
    QFile::remove(picture);
    const QString script = QStringLiteral(
                               "wait-for grd_Pedido\n"
                               "grid-rows grd_Pedido\n"
                               "choose ComboOperador \">\"\n"
                               "set Word_Search 0\n"
                               "click B_Localiza\n"
                               "grid-rows grd_Pedido\n"
                               "grid-cell grd_Pedido 0 \"Situação\"\n"
                               "screenshot TF_DigitacaoPedido \"%1\"\n"
                               "close TF_DigitacaoPedido\n")
                               .arg(picture);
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
    EXPECT_GE(counts[1], 8) << "every demo order (number > \"0\")";
    EXPECT_TRUE(QRegularExpression("Situação\" = (Incompleto|Pendente|Aprovado|Em Expedição|Expedido|Faturado|Cancelado|Reprovado)\n")
                    .match(out)
                    .hasMatch())
        << out.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());
}

} // namespace

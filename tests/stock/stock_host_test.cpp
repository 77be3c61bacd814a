// erp-host opens the stock query through libestoqueext on a new demo database and runs the
// acceptance script (tests/stock/consulta_estoque.script): the chamber's stock searched, the
// product grid's footer sums and the focused product's order items read, a picture saved.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StockQueryHost, SearchesTheChambersStock)
{
    QTemporaryDir dir;
    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/stock_query.png");
    QFile::remove(picture);
    QFile acceptance(QStringLiteral(KW_STOCK_SCRIPT));
    ASSERT_TRUE(acceptance.open(QIODevice::ReadOnly)) << acceptance.fileName().toStdString();
    QString script = QString::fromUtf8(acceptance.readAll());
    script += QStringLiteral("screenshot TF_ConsultaEstoqueVendas \"%1\"\nclose TF_ConsultaEstoqueVendas\n").arg(picture);
    QFile file(dir.filePath(QStringLiteral("script.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();

    QProcess host;
    host.start(QStringLiteral(KW_ERP_HOST_PATH), {"--offscreen", "--screen", "1000x640", "--db", dir.filePath("erp.db"), "--lib",
                                                  QStringLiteral(KW_ESTOQUEEXT_PATH), "--entry", "Ex_F_ConsultaEstoqueVendas", "--modal",
                                                  "--script", file.fileName()});
    ASSERT_TRUE(host.waitForFinished(90000));
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString() << out.toStdString();
    const QRegularExpressionMatch rows = QRegularExpression("grid-rows grdFamiliaGrupo = (\\d+)").match(out);
    ASSERT_TRUE(rows.hasMatch()) << out.toStdString();
    EXPECT_GE(rows.captured(1).toInt(), 2) << "the families of the listed products";
    // The stock's sums in the footer: boxes and weight, as the view formats them.
    EXPECT_TRUE(QRegularExpression("footer grdFamiliaGrupo \"Volumes\" = [1-9][0-9.]*\n").match(out).hasMatch()) << out.toStdString();
    EXPECT_TRUE(QRegularExpression("footer grdFamiliaGrupo \"Quantidade\" = [0-9.]+,\\d{3}\n").match(out).hasMatch()) << out.toStdString();
    EXPECT_TRUE(QRegularExpression("grid-rows grdPedidos = [1-9]").match(out).hasMatch()) << out.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());
}

} // namespace

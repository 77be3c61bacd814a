// erp-host opens the stock query through libestoqueext on a new demo database and runs the
// acceptance script (tests/stock/consulta_estoque.script): the chamber's stock searched, the
// product grid's footer sums and the focused product's order items read, the base switched to the
// quota and back by a click on its item (the sums of each base read), a picture saved.
#include "tests/support/ErpHostRun.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kw::testing::HostRun;
using kw::testing::outputPicture;
using kw::testing::printedValues;
using kw::testing::runErpHost;

TEST(StockQueryHost, SearchesTheChambersStock)
{
    QTemporaryDir dir;
    const QString picture = outputPicture(QStringLiteral("stock_query.png"));
    QFile acceptance(QStringLiteral(KW_STOCK_SCRIPT));
    ASSERT_TRUE(acceptance.open(QIODevice::ReadOnly)) << acceptance.fileName().toStdString();
    QString script = QString::fromUtf8(acceptance.readAll());
    script += QStringLiteral("screenshot TF_ConsultaEstoqueVendas \"%1\"\nclose TF_ConsultaEstoqueVendas\n").arg(picture);

    const HostRun run = runErpHost(dir, script, {"--screen", "1000x640", "--entry", "Ex_F_ConsultaEstoqueVendas", "--modal"}, 90000,
                                   QStringLiteral(KW_ESTOQUEEXT_PATH));
    const QString out = QString::fromStdString(run.out);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const QRegularExpressionMatch rows = QRegularExpression("grid-rows grdFamiliaGrupo = (\\d+)").match(out);
    ASSERT_TRUE(rows.hasMatch()) << out.toStdString();
    EXPECT_GE(rows.captured(1).toInt(), 2) << "the families of the listed products";
    // The stock's sums in the footer: boxes and weight, as the view formats them; the same after the
    // quota's (another figure, its own sums) and back.
    const QStringList volumes = printedValues(run, QStringLiteral("footer grdFamiliaGrupo \"Volumes\""));
    const QStringList pesos = printedValues(run, QStringLiteral("footer grdFamiliaGrupo \"Quantidade\""));
    ASSERT_EQ(volumes.size(), 3) << out.toStdString();
    ASSERT_EQ(pesos.size(), 3) << out.toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(QRegularExpression("^[1-9][0-9.]*$").match(volumes[i]).hasMatch()) << i << ": " << volumes[i].toStdString();
        EXPECT_TRUE(QRegularExpression("^[0-9.]+,\\d{3}$").match(pesos[i]).hasMatch()) << i << ": " << pesos[i].toStdString();
    }
    EXPECT_NE(volumes[1], volumes[0]) << "the quota's boxes, not the stock's";
    EXPECT_EQ(volumes[2], volumes[0]);
    EXPECT_EQ(pesos[2], pesos[0]);
    EXPECT_TRUE(QRegularExpression("grid-rows grdPedidos = [1-9]").match(out).hasMatch()) << out.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());
}

} // namespace

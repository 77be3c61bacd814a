// erp-host opens the order list through libpedidoext on a new demo database, searches every order,
// reads the grid's rows and saves a picture of the list in the build directory.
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

// The whole path runs in a separate process, driven by a script whose printed values are read
// back: the list is counted empty, searched, counted again, one cell is read and a picture is
// taken.
TEST(OrderListHost, SearchesEveryOrderAndReadsTheGrid)
{
    QTemporaryDir dir;
    const QString picture = outputPicture(QStringLiteral("order_list.png"));
    // The commands run in order, so the same grid-rows line prints the count before and after the
    // search. Searching for numbers greater than 0 takes in every order.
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
    const HostRun run = runErpHost(dir, script, {"--entry", "Ex_F_DigitacaoPedido", "--modal"});
    const QString out = QString::fromStdString(run.out);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QStringList counts = printedValues(run, QStringLiteral("grid-rows grd_Pedido"));
    // Both values are read by index below, so a missing one has to stop the test here.
    ASSERT_EQ(counts.size(), 2) << run.out;
    EXPECT_EQ(counts[0].toInt(), 0) << "the list opens empty";
    EXPECT_GE(counts[1].toInt(), 8) << "every demo order (number > \"0\")";
    // The line end after the group makes the cell match a whole situation name, not just its
    // beginning.
    EXPECT_TRUE(QRegularExpression("Situação\" = (Incompleto|Pendente|Aprovado|Em Expedição|Expedido|Faturado|Cancelado|Reprovado)\n")
                    .match(out)
                    .hasMatch())
        << out.toStdString();
    // QImage stays null when the file is missing or is no readable picture.
    EXPECT_FALSE(QImage(picture).isNull());
}

} // namespace

// The order items through the host stand-in and libpedidoext, as a clerk works them: a new order
// typed with a customer's code, whose complete header opens the item screen, two items typed there
// with real keys, the items' grid and its footer read back, the order saved and the order's total
// read from the order list.
#include "tests/support/ErpHostRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kw::testing::HostRun;
using kw::testing::runErpHost;

// The first value the run printed for a reading line, "<not read>" when it printed none.
QString lido(const HostRun& run, const QString& comando)
{
    return kw::testing::printedValues(run, comando).value(0, QStringLiteral("<not read>")).trimmed();
}

TEST(OrderItemsHost, TwoItemsTypedOnTheItemScreenAreSavedWithTheirOrder)
{
    QTemporaryDir dir;
    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/order_items_host.png");
    QFile::remove(picture);
    const QString tela = QStringLiteral("TF_DigitacaoPedidoDetalhe");
    const QString item = QStringLiteral("TF_DigitacaoPedidoDetalheProduto");
    // An item is typed as product, quantity and price; leaving the price saves it and starts the next.
    const auto digitaItem = [&item](const char* produto, const char* quantidade, const char* preco) {
        return QStringLiteral("expect-focus %1.Codigo_Produto\n"
                              "set %1.Codigo_Produto %2\n"
                              "key %1.Codigo_Produto Tab\n"
                              "expect-no-message\n"
                              "set %1.DBEdit2 %3\n"
                              "key %1.DBEdit2 Tab\n"
                              "set %1.DBEdit3 %4\n"
                              "key %1.DBEdit3 Tab\n"
                              "expect-no-message\n")
            .arg(item, QLatin1String(produto), QLatin1String(quantidade), QLatin1String(preco));
    };
    const QString script = QStringLiteral("wait-for grd_Pedido\n"
                                          "click B_Novo\n"
                                          "wait-for %1\n"
                                          "set %1.DBEdit4 9160\n"
                                          "key %1.DBEdit4 Tab\n"
                                          "wait-for %2\n"
                                          "expect-on-screen %2\n")
                               .arg(tela, item)
                           + digitaItem("1001", "3", "69,90") + digitaItem("1002", "2", "42,50")
                           + QStringLiteral("expect-sql \"SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = "
                                            "I.SEQUENCIAL_PEDIDO WHERE P.CODIGO_CLIENTE = 160\" 2\n"
                                            "click %2.B_Sair\n"
                                            "expect-closed %2\n"
                                            "grid-rows %1.cxGridItens 2\n"
                                            "grid-cell %1.cxGridItens 0 \"Produto\"\n"
                                            "grid-cell %1.cxGridItens 0 \"Quantidade\"\n"
                                            "grid-cell %1.cxGridItens 0 \"Total\"\n"
                                            "grid-cell %1.cxGridItens 1 \"Produto\"\n"
                                            "grid-cell %1.cxGridItens 1 \"Quantidade\"\n"
                                            "grid-cell %1.cxGridItens 1 \"Total\"\n"
                                            "footer %1.cxGridItens \"Total\"\n"
                                            "expect-on-screen %1\n"
                                            "screenshot %1 \"%3\"\n"
                                            "click %1.B_Grava\n"
                                            "expect-message \"Fechar o pedido?\"\n"
                                            "answer No\n"
                                            "expect-closed %1\n"
                                            "grid-cell grd_Pedido 0 \"Cliente\"\n"
                                            "grid-cell grd_Pedido 0 \"Valor Total\"\n"
                                            "close TF_DigitacaoPedido\n")
                                 .arg(tela, item, picture);
    const HostRun run = runErpHost(dir, script, {"--screen", "1366x768", "--entry", "Ex_F_DigitacaoPedido", "--modal"});
    ASSERT_EQ(run.exitCode, 0) << run.err << "\n" << run.out;
    const auto celula = [&run, &tela](int linha, const char* coluna) {
        return lido(run, QStringLiteral("grid-cell %1.cxGridItens %2 \"%3\"").arg(tela).arg(linha).arg(QString::fromUtf8(coluna)));
    };
    EXPECT_EQ(celula(0, "Produto"), "1001");
    EXPECT_EQ(celula(0, "Quantidade"), "3");
    EXPECT_EQ(celula(1, "Produto"), "1002");
    EXPECT_EQ(celula(1, "Quantidade"), "2");
    // Each item's value is its quantity of units at their average weight times the price per kilo,
    // and the footer and the order in the list sum them.
    const QString total0 = celula(0, "Total");
    const QString total1 = celula(1, "Total");
    EXPECT_EQ(total0, "251,64") << "3 x 1,2 kg x 69,90";
    EXPECT_EQ(total1, "382,50") << "2 x 4,5 kg x 42,50";
    EXPECT_EQ(lido(run, QStringLiteral("footer %1.cxGridItens \"Total\"").arg(tela)), "634,14");
    EXPECT_EQ(lido(run, QStringLiteral("grid-cell grd_Pedido 0 \"Cliente\"")), "160");
    EXPECT_EQ(lido(run, QStringLiteral("grid-cell grd_Pedido 0 \"Valor Total\"")), "634,14");
    EXPECT_TRUE(QFile::exists(picture));
}

} // namespace

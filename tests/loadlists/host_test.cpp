// Acceptance through the host: the clerk searches the last two days' orders on the order list,
// generates a load list from them ("&Gerar Romaneio", the screen with loading order of the demo
// company), adds them all, moves the first one down the truck, types the observations and sends
// the load list; the customers cannot be checked (the registry's service is out of reach), so the release
// is confirmed with the password. Then the order list, searched by one of the orders, shows its
// load list and no longer offers "&Gerar Romaneio" for it.
#include "tests/support/ErpHostRun.h"

#include "erp/DemoData.h"

#include <QDate>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

using kw::testing::HostRun;
using kw::testing::printedValues;
using kw::testing::runErpHost;

// The host's demo database, with the electronic-invoice service on a port where nothing listens:
// the registry cannot be reached and every firm stays unchecked.
void criaBanco(const QTemporaryDir& dir)
{
    kw::erp::createDemoDatabase(dir.filePath(QStringLiteral("erp.db")).toStdString(), kw::erp::DemoOptions());
    sqlite3* nfe = nullptr;
    ASSERT_EQ(sqlite3_open(dir.filePath(QStringLiteral("erp.KORVO_NFE.db")).toUtf8().constData(), &nfe), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(nfe, "UPDATE PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(nfe);
}

TEST(LoadListHost, GeneratesOrdersSendsAndReadsTheStateBackOnTheList)
{
    QTemporaryDir dir;
    criaBanco(dir);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString tela = QStringLiteral("TF_AdicionaPedidoRomaneioCarregamento");
    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/loadlist_host.png");
    const QString envio = QString::fromUtf8(
                              "wait-for grd_Pedido\n"
                              "choose ComboPeriodo \"Periodo Personalizado\"\n"
                              "set Data %1\n"
                              "set DataFinal %2\n"
                              "click B_Localiza\n"
                              "click-cell grd_Pedido 1 \"Nº Pedido\"\n"
                              "click B_Carregamento\n"
                              "wait-for %3.DBGrid1\n"
                              "grid-rows %3.DBGrid1\n"
                              "click %3.b_Adiciona_Todos\n"
                              "expect-message \"Deseja gerar um novo romaneio? \"\n"
                              "answer Yes\n"
                              "grid-rows %3.DBGrid1 0\n"
                              "grid-rows %3.DBGrid2\n"
                              "grid-cell %3.DBGrid2 0 Pedido\n"
                              "click-cell %3.DBGrid2 0 Pedido\n"
                              "click %3.b_Desce\n"
                              "grid-cell %3.DBGrid2 0 Pedido\n"
                              "grid-cell %3.DBGrid2 1 Pedido\n"
                              "set %3.Edit1 ACEITE\n"
                              "screenshot %3 \"%4\"\n"
                              "click %3.b_enviar\n"
                              "wait-for RichEdit1\n"
                              "key RichEdit1 Escape\n"
                              "expect-message \"Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?\"\n"
                              "answer Yes\n"
                              "wait-for Senha\n"
                              "set Senha demo\n"
                              "key Senha Enter\n"
                              "expect-sql \"SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO WHERE OBSERVACOES = 'ACEITE' AND EXPEDIDO = 1\" 1\n"
                              "expect %3.b_enviar enabled false\n"
                              "click %3.B_Sair\n"
                              "expect-closed %3\n"
                              "close TF_DigitacaoPedido\n")
                              .arg(ontem, hoje, tela, picture);
    // The release login opens its own connection on the server the session names.
    const HostRun primeira =
        runErpHost(dir, envio, {"--entry", "Ex_F_DigitacaoPedido", "--modal", "--param", QStringLiteral("SERVER NAME=") + dir.filePath("erp.db")});
    const QString out = QString::fromStdString(primeira.out);
    ASSERT_EQ(primeira.exitCode, 0) << primeira.err << "\n" << primeira.out;
    EXPECT_GE(printedValues(primeira, QStringLiteral("grid-rows %1.DBGrid1").arg(tela)).value(0).toInt(), 2) << out.toStdString();
    // Down one place: the first order became the second.
    QStringList celulas;
    for (auto it = QRegularExpression(QStringLiteral("grid-cell %1.DBGrid2 (\\d) Pedido = ([^\n]*)\n").arg(tela)).globalMatch(out); it.hasNext();)
        celulas << it.next().captured(2);
    ASSERT_EQ(celulas.size(), 3) << out.toStdString();
    const QString pedido = celulas[0];
    EXPECT_EQ(celulas[2], pedido) << "the moved order is now second";
    EXPECT_NE(celulas[1], pedido);
    EXPECT_FALSE(QImage(picture).isNull());

    const QString leitura = QString::fromUtf8(
                                "wait-for grd_Pedido\n"
                                "choose ComboCampo \"Número Pedido\"\n"
                                "set Word_Search %1\n"
                                "click B_Localiza\n"
                                "grid-rows grd_Pedido 1\n"
                                "grid-cell grd_Pedido 0 Romaneio\n"
                                "click-cell grd_Pedido 0 \"Nº Pedido\"\n"
                                "expect B_Carregamento enabled false\n"
                                "close TF_DigitacaoPedido\n")
                                .arg(pedido);
    const HostRun segunda = runErpHost(dir, leitura, {"--entry", "Ex_F_DigitacaoPedido", "--modal"});
    const QString lido = QString::fromStdString(segunda.out);
    ASSERT_EQ(segunda.exitCode, 0) << segunda.err << "\n" << segunda.out;
    EXPECT_FALSE(printedValues(segunda, QStringLiteral("grid-cell grd_Pedido 0 Romaneio")).value(0).isEmpty()) << lido.toStdString();
}

} // namespace

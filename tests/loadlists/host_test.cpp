// Acceptance through the host, on the demo as the README starts it: the clerk searches the last 30
// days' orders on the order list, generates a load list ("&Gerar Romaneio", the screen with loading
// order of the demo company), adds three orders, moves the first one down the truck, types the
// observations and sends the load list; the customers cannot be checked (the registry's service is
// out of reach), so the release is confirmed with the demo password. The database holds the load
// list sent with its three orders, and the screen showed its count and weight. Then the order list,
// searched by one of the orders, shows its load list and no longer offers "&Gerar Romaneio" for it.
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

// A number the demo database holds (the first column of the first row), read with sqlite.
QString valor(const QTemporaryDir& dir, const char* sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(dir.filePath(QStringLiteral("erp.db")).toUtf8().constData(), &db), SQLITE_OK);
    for (const char* schema : {"KORVO_VEN", "KORVO_MAT"}) {
        const QByteArray attach = QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(dir.filePath(QStringLiteral("erp.%1.db").arg(QLatin1String(schema))), QLatin1String(schema)).toUtf8();
        EXPECT_EQ(sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    QString out;
    if (st && sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// "1.234,500 KG", as the screen writes a weight.
QString pesoBrasileiro(double peso)
{
    const QString inteiro = QString::number(static_cast<qlonglong>(peso));
    QString agrupado;
    for (int i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado += QLatin1Char('.');
        agrupado += inteiro[i];
    }
    return agrupado + QLatin1Char(',') + QString::number(peso, 'f', 3).section(QLatin1Char('.'), 1) + QStringLiteral(" KG");
}

TEST(LoadListHost, GeneratesOrdersSendsAndReadsTheStateBackOnTheList)
{
    QTemporaryDir dir;
    criaBanco(dir);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString inicio = QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy"));
    const QString tela = QStringLiteral("TF_AdicionaPedidoRomaneioCarregamento");
    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/loadlist_host.png");
    const QString enviado = QStringLiteral(KW_TEST_OUTPUT_DIR "/loadlist_host_sent.png");
    const QString numero = QString::number(valor(dir, "SELECT VALUE + 1 FROM KW_SEQUENCE WHERE NAME = 'KORVO_VEN.SQ_ROMANEIO'").toInt());
    // Three orders added one by one (the first asks for a new load list), the first moved down the
    // truck, the observations typed, then sent: the customers cannot be checked, so the release is
    // confirmed with the demo password.
    QString adiciona;
    for (int i = 1; i <= 3; ++i) {
        adiciona += QStringLiteral("grid-cell %1.DBGrid1 0 Pedido\nclick-cell %1.DBGrid1 0 Pedido\nclick %1.b_Adiciona\n").arg(tela);
        if (i == 1)
            adiciona += QStringLiteral("expect-message \"Deseja gerar um novo romaneio? \"\nanswer Yes\n");
        adiciona += QStringLiteral("grid-rows %1.DBGrid2 %2\n").arg(tela).arg(i);
    }
    const QString envio = QString::fromUtf8(
                              "wait-for grd_Pedido\n"
                              "choose ComboPeriodo \"Periodo Personalizado\"\n"
                              "set Data %1\n"
                              "set DataFinal %2\n"
                              "click B_Localiza\n"
                              "click-cell grd_Pedido 1 \"Nº Pedido\"\n"
                              "click B_Carregamento\n"
                              "wait-for %3.DBGrid1\n")
                              .arg(inicio, hoje, tela) +
                          adiciona +
                          QString::fromUtf8(
                              "grid-cell %1.DBGrid2 0 Pedido\n"
                              "click-cell %1.DBGrid2 0 Pedido\n"
                              "click %1.b_Desce\n"
                              "grid-cell %1.DBGrid2 0 Pedido\n"
                              "grid-cell %1.DBGrid2 1 Pedido\n"
                              "print %1.Label4 text\n"
                              "print %1.Label5 text\n"
                              "set %1.Edit1 ACEITE\n"
                              "screenshot %1 \"%2\"\n"
                              "click %1.b_enviar\n"
                              "wait-for RichEdit1\n"
                              "key RichEdit1 Escape\n"
                              "expect-message \"Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?\"\n"
                              "answer Yes\n"
                              "wait-for Senha\n"
                              "set Senha demo\n"
                              "key Senha Enter\n"
                              "expect-message \"Romaneio %3 enviado para a expedição.\"\n"
                              "answer OK\n"
                              "expect-sql \"SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %3 AND OBSERVACOES = 'ACEITE' AND EXPEDIDO = 1\" 1\n"
                              "expect %1.b_enviar enabled false\n"
                              "print %1.Label4 text\n"
                              "print %1.Label5 text\n"
                              "screenshot %1 \"%4\"\n"
                              "click %1.B_Sair\n"
                              "expect-closed %1\n"
                              "close TF_DigitacaoPedido\n")
                              .arg(tela, picture, numero, enviado);
    // Started as the README starts it: the host's session names the server the release login uses.
    const HostRun primeira = runErpHost(dir, envio, {"--screen", "1000x600", "--entry", "Ex_F_DigitacaoPedido", "--modal"});
    const QString out = QString::fromStdString(primeira.out);
    ASSERT_EQ(primeira.exitCode, 0) << primeira.err << "\n" << primeira.out;
    const QStringList adicionados = printedValues(primeira, QStringLiteral("grid-cell %1.DBGrid1 0 Pedido").arg(tela));
    ASSERT_EQ(adicionados.size(), 3) << out.toStdString();
    // Down one place: the first order became the second.
    QStringList celulas;
    for (auto it = QRegularExpression(QStringLiteral("grid-cell %1.DBGrid2 (\\d) Pedido = ([^\n]*)\n").arg(tela)).globalMatch(out); it.hasNext();)
        celulas << it.next().captured(2);
    ASSERT_EQ(celulas.size(), 3) << out.toStdString();
    const QString pedido = celulas[0];
    EXPECT_EQ(celulas[2], pedido) << "the moved order is now second";
    EXPECT_NE(celulas[1], pedido);
    EXPECT_FALSE(QImage(picture).isNull());

    // The database holds the three orders on the sent load list; the screen showed its totals, before
    // and after the sending.
    const QString condicao = QStringLiteral("P.SEQUENCIAL_ROMANEIO = %1").arg(numero);
    EXPECT_EQ(valor(dir, QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO P WHERE %1").arg(condicao).toUtf8().constData()), QStringLiteral("3"));
    const double peso = valor(dir, QStringLiteral("SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE ELSE PR.PESO_BRUTO * I.QUANTIDADE END)"
                                                  " FROM KORVO_VEN.PEDIDO P JOIN KORVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                                                  " JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE %1")
                                       .arg(condicao)
                                       .toUtf8()
                                       .constData())
                            .toDouble();
    EXPECT_EQ(printedValues(primeira, QStringLiteral("print %1.Label4 text").arg(tela)), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
    EXPECT_EQ(printedValues(primeira, QStringLiteral("print %1.Label5 text").arg(tela)), (QStringList{pesoBrasileiro(peso), pesoBrasileiro(peso)}));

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

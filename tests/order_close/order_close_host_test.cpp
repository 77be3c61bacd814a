// Acceptance: through the host stand-in and libpedidoext a clerk opens a card order of the demo
// database by its number, closes it, and reads its payment link back on the order screen and in
// the card transaction history. The acquirer is a scripted peer on the loopback address; the
// integration table's API address points there, as an installation points it at its acquirer.
#include "erp/DemoData.h"
#include "erp/ServerSession.h"
#include "tests/support/ErpHostRun.h"
#include "tests/support/FakeHttpServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

using kw::testing::FakeAnswer;
using kw::testing::FakeHttpServer;
using kw::testing::HostRun;
using kw::testing::runErpHost;

QString valor(sqlite3* db, const QString& sql)
{
    // Starts as null so that the finalize below is harmless when the prepare fails.
    sqlite3_stmt* st = nullptr;
    // EXPECT rather than ASSERT, because a fatal GoogleTest assertion cannot be used in a function
    // that returns a value.
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    QString v;
    // No row and a NULL column both end as an empty string, which the caller tests with isEmpty().
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // An unfinalized statement would keep the connection from closing properly.
    sqlite3_finalize(st);
    return v;
}

// ASSERT leaves this helper only; the calling test records the failure and goes on with its next
// statement.
void executa(sqlite3* db, const QString& sql) { ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }

TEST(OrderCloseHost, ACardOrderClosedThroughTheHostGetsItsLinkShownOnTheScreen)
{
    QTemporaryDir dir;
    const std::string banco = dir.filePath("erp.db").toStdString();
    // Creates the file that both the preparing session and the host run open, so it must come
    // before either.
    kw::erp::createDemoDatabase(banco, kw::erp::DemoOptions());
    FakeHttpServer acquirer(QStringLiteral("127.0.0.1"));  // https: the credentials go only over it
    acquirer.on("/api/token", FakeAnswer::text(200, R"({"access_token":"tok-host","token_type":"bearer","expires_in":3600})"));
    // The price is in cents: 4321 here has to appear as 43,21 in the history grid.
    acquirer.on("/api/links", FakeAnswer::text(201, R"({"id":"lnk-host","shortUrl":"https://pay.test/h","price":"4321"})"));

    // Declared outside the block because the script needs both values after the session is gone.
    QString sequencial, numero;
    {
        // The session lives only in this block, so it is released before the host opens the same
        // file.
        auto sessao = kw::erp::ServerSession::open(banco, QStringLiteral("ADMIN"), 1);
        sqlite3* db = sessao->db();
        // Takes the lowest key among company 1's open orders that have a sales team and at least
        // one item, and neither an origin order nor a load list. An order with one of the last two
        // could be refused for reasons this test is not about.
        sequencial = valor(db, "SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = 1 AND P.FECHADO = 0 "
                               "AND P.SITUACAO = 'E' AND P.SEQUENCIAL_PEDIDO_ORIGEM IS NULL AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.ID_EQUIPE_VENDA IS NOT NULL "
                               "AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)");
        // The key is joined into the statements below; an empty one would break their SQL, so the
        // test stops here.
        ASSERT_FALSE(sequencial.isEmpty());
        // The clerk searches by this number, while the SQL checks use the key.
        numero = valor(db, "SELECT NUMERO_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + sequencial);
        // The installation's settings of the acquirer's API, and the order paid by card.
        executa(db, "UPDATE KORVO_MAT.INTEGRACAO_API SET URL = '" + acquirer.url("/api/") + "', USUARIO = 'loja', SENHA = 'segredo-host' "
                    "WHERE ID_INTEGRACAO_API = 1");
        // Species 3 is the one for which the closing asks the acquirer for a link.
        executa(db, "UPDATE KORVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3 WHERE SEQUENCIAL_PEDIDO = " + sequencial);
        // Agent, user and customer are tied to the order's team and agent by these three inserts.
        // OR IGNORE keeps rows that the demo data already has.
        executa(db, "INSERT OR IGNORE INTO KORVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) "
                    "SELECT ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + sequencial);
        executa(db, "INSERT OR IGNORE INTO KORVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) "
                    "SELECT ID_EQUIPE_VENDA, 'ADMIN' FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + sequencial);
        executa(db, "INSERT OR IGNORE INTO KORVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
                    "SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + sequencial);
        executa(db, "UPDATE KORVO_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 0");
        // A customer with payment species of its own would not go by the agent's terms, which the
        // next statement sets.
        executa(db, "DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM KORVO_VEN.PEDIDO "
                    "WHERE SEQUENCIAL_PEDIDO = " + sequencial + ")");
        // Gives the order's agent species 3 with minimum 0, so the order's value cannot stop the
        // closing. OR REPLACE also covers an agent that already has such terms.
        executa(db, "INSERT OR REPLACE INTO KORVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, PEDIDO_MINIMO) "
                    "SELECT 3, CODIGO_REPRESENTANTE, 0 FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + sequencial);
    }

    const QString picture = QStringLiteral(KW_TEST_OUTPUT_DIR "/card_history_host.png");
    // A picture left by an earlier run would satisfy the existence check at the end.
    QFile::remove(picture);
    // The trailing dot lets %3B_Sair in the script become TF_DigitacaoPedidoDetalhe.B_Sair.
    const QString tela = QStringLiteral("TF_DigitacaoPedidoDetalhe.");
    const QString historico = QStringLiteral("TF_HistoricoTransacaoPagamento.cxGrid1DBTableView1");
    // The SQL result 1Plnk-host is three columns run together: FECHADO 1, CARTAO_SITUACAO P and
    // ID_LINK lnk-host. It is read before the captions are checked, so the database and the screen
    // are each confirmed.
    const QString script = QStringLiteral("wait-for grd_Pedido\n"
                                          "set Word_Search %1\n"
                                          "key Word_Search Enter\n"
                                          "wait-for TF_DigitacaoPedidoDetalhe\n"
                                          "expect %3B_FecharPedido text &Fechar\n"
                                          "click %3B_FecharPedido\n"
                                          "expect-sql \"SELECT FECHADO || CARTAO_SITUACAO || ID_LINK FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2\" 1Plnk-host\n"
                                          "expect-no-message\n"
                                          "expect %3B_FecharPedido text &Reabrir\n"
                                          "expect %3dbCartaoSituacao text \"Aguardando Aprovação Financeira\"\n"
                                          "click %3btnSituacaoPagamento\n"
                                          "wait-for TF_HistoricoTransacaoPagamento\n"
                                          "expect-on-screen TF_HistoricoTransacaoPagamento\n"
                                          "grid-rows %4 1\n"
                                          "grid-cell %4 0 \"Operação\"\n"
                                          "grid-cell %4 0 \"Status\"\n"
                                          "grid-cell %4 0 \"Valor\"\n"
                                          "screenshot TF_HistoricoTransacaoPagamento \"%5\"\n"
                                          "key %4 Escape\n"
                                          "expect-closed TF_HistoricoTransacaoPagamento\n"
                                          "click %3B_Sair\n"
                                          "expect-closed TF_DigitacaoPedidoDetalhe\n"
                                          "close TF_DigitacaoPedido\n")
                                .arg(numero, sequencial, tela, historico, picture);
    // Both variables are set just before the run and removed right after it, ahead of the first
    // ASSERT, so a failed run does not leave them to later tests in this process.
    qputenv("KORVO_ROLE_PASSWORD", "papel-host");
    // The acquirer answers over https with its own certificate, which the run is given here as its
    // CA file.
    qputenv("KORVO_CA_FILE", acquirer.certificateFile().toUtf8());
    // SERVER NAME is the path of the prepared database file, and the user is the ADMIN who was
    // added to the sales team above.
    const HostRun run = runErpHost(dir, script,
                                   {"--screen", "1366x768", "--entry", "Ex_F_DigitacaoPedido", "--modal", "--param",
                                    "SERVER NAME=" + dir.filePath("erp.db"), "--param", "USER NAME=ADMIN", "--param", "PASSWORD=demo"});
    qunsetenv("KORVO_ROLE_PASSWORD");
    qunsetenv("KORVO_CA_FILE");
    const QString out = QString::fromStdString(run.out);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    // The script only prints the grid cells; their values are compared here, in the output.
    EXPECT_TRUE(out.contains("\"Operação\" = Pré-Autorização Crédito")) << out.toStdString();
    EXPECT_TRUE(out.contains("\"Status\" = Pendente")) << out.toStdString();
    EXPECT_TRUE(out.contains("\"Valor\" = 43,21")) << out.toStdString();
    // One token and one link request: closing must not ask twice, since each link is a charge
    // offered to the customer.
    EXPECT_EQ(acquirer.requestCount("/api/token"), 1);
    EXPECT_EQ(acquirer.requestCount("/api/links"), 1);
    EXPECT_TRUE(QFile::exists(picture));
}

} // namespace

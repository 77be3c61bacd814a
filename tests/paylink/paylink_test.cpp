// The connector and the payment-link client against a scripted acquirer on the loopback address:
// what each operation sends, what it writes into the order and its history, and the integration
// log rows every exchange leaves (the token renewal leaves none).
#include "tests/support/Printing.h"

#include "erp/ServerSession.h"
#include "services/CieloCheckout.h"
#include "services/MirandelCheckoutConn.h"
#include "shell/LibraryQuery.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/ScreenFixture.h"

#include <QElapsedTimer>
#include <QTimeZone>

#include <cmath>
#include <QJsonDocument>
#include <QJsonObject>

namespace kw::testing {
namespace {

// Paths as the scripted acquirer sees them: the base address set in SetUp ends in /api/, and the
// connector appends the resource's name to it.
const QByteArray kLinks = "/api/links";
const QByteArray kToken = "/api/token";

// One row of KORVO_MAT.INTEGRACAO_LOG. log() fills it by position, so the order of these fields
// must match the braces there: resolve comes after the five texts and before mensagem.
struct LinhaLog {
    QString identificador, chave, situacao, envio, retorno;
    // 0 on a concluded exchange, 1 on one that still has to be dealt with, as the tests below
    // expect of RESOLVE_INTEGRACAO.
    int resolve = 0;
    QString mensagem;
};

// Prepares one real order and the API row for each test. The client under test opens its own
// connection, so the tests arrange and check everything through the database and through the
// requests the scripted acquirer received, not through shared objects.
class PayLinkTest : public ScreenTest {
protected:
    // The base SetUp must run first, because module, database and session come from it. The
    // environment and the connection parameters are in place before a test calls the client, which
    // reads them when it connects.
    void SetUp() override
    {
        ScreenTest::SetUp();
        qputenv("KORVO_ROLE_PASSWORD", "papel-teste");
        // The acquirer speaks https with a certificate of the test's own.
        qputenv("KORVO_CA_FILE", acquirer.certificateFile().toUtf8());
        // The connector connects by itself with the session's server, user and password.
        module->Database1->setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.path()), QStringLiteral("USER NAME=ADMIN"),
                                      QStringLiteral("PASSWORD=demo")});
        module->Database1->bindHandle(session->handle());
        apontaApi(acquirer.url("/api/"));
        // Takes the lowest order of company 1 that is not in situation C and has at least one
        // item. With no such order MIN gives null, which reads as 0, and the assertion after it
        // stops the test before its body runs.
        pedido = scalar("SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = 1 AND P.SITUACAO <> 'C' "
                        "AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)")
                     .toDouble();
        ASSERT_GT(pedido, 0);
        // Written with no decimals and no exponent, since the same text is spliced into SQL and
        // handed to the client as the order's key.
        chave = QString::number(pedido, 'f', 0);
        // Brings the order to a known start whatever the demo data held: open, no link, no card
        // situation. Charge kind 3 is one the client accepts; kind 1 is refused in
        // OrdersTheClientCannotServeAreRefusedWithTheirReason.
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3, ID_LINK = NULL, URL_LINK = NULL, ORDER_NUMBER_LINK = NULL, "
                            "CARTAO_SITUACAO = NULL, SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = %1")
                 .arg(chave));
        // Default answer to a renewal, which a test can replace by registering the same path
        // again. The 1200 seconds are the base of the validity window checked in the first test.
        acquirer.on(kToken, FakeAnswer::text(200, R"({"access_token":"tok-novo","token_type":"bearer","expires_in":1200})", "application/json"));
    }
    // The variables belong to the whole process, so they are removed here or they would reach the
    // tests that run afterwards.
    void TearDown() override
    {
        acquirer.stop();
        qunsetenv("KORVO_ROLE_PASSWORD");
        qunsetenv("KORVO_CA_FILE");
        ScreenTest::TearDown();
    }

    // Rewrites the API row with the given address and drops its token, so the next call that needs
    // one has to renew it. The blanks around user and password are deliberate: the first test
    // expects the credentials to arrive trimmed.
    void apontaApi(const QString& url)
    {
        exec(QStringLiteral("UPDATE KORVO_MAT.INTEGRACAO_API SET URL = '%1', USUARIO = '  loja-1 ', SENHA = ' s3nha-api ', TOKEN = NULL, "
                            "VALIDADE_TOKEN = NULL WHERE ID_INTEGRACAO_API = 1")
                 .arg(url));
    }
    // Gives the API row a token good for one day by the database's clock, so a test sees only the
    // exchange it is about. Its text differs from the renewed one, which lets the Authorization
    // header tell which was used.
    void tokenValido()
    {
        exec(QStringLiteral("UPDATE KORVO_MAT.INTEGRACAO_API SET TOKEN = 'tok-vigente', VALIDADE_TOKEN = SYSDATE + 1 WHERE ID_INTEGRACAO_API = 1"));
    }
    // Puts the order in the state of a link awaiting payment: situation E, card situation P, and
    // an A row of 150 in the history. The argument is an SQL expression, not a date text. Each
    // call adds another history row, so loops that count or read the history empty it first.
    void comLink(const QString& vigencia = QStringLiteral("SYSDATE + 5"))
    {
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_LINK = 'lnk-1', URL_LINK = 'https://pay.test/x', ORDER_NUMBER_LINK = 'ord-9', "
                            "CARTAO_SITUACAO = 'P', SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = %1")
                 .arg(chave));
        // Both texts go in through a single arg call, which replaces %1 and %2 in one pass.
        exec(QStringLiteral("INSERT INTO KORVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
                            "DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS) VALUES (KORVO_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, %1, 'A', "
                            "SYSDATE - 1, SYSDATE - 1, %2, 150, 1)")
                 .arg(chave, vigencia));
    }

    // A null column reads as empty text. The tests use this to check several columns in one
    // comparison: "EP" is SITUACAO E followed by CARTAO_SITUACAO P, and "" means that all the
    // joined columns are empty.
    QString coluna(const char* nome) { return scalar(QStringLiteral("SELECT %1 FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(QLatin1String(nome), chave)).toString(); }
    int historicos() { return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toInt(); }
    // Condenses the order's newest history row, the one with the highest id, into
    // operation/status/value, such as "A/1/150". Decimals come with a comma, and a null value
    // leaves the last part empty, as in "C/5/".
    QString ultimoHistorico()
    {
        return scalar(QStringLiteral("SELECT OPERACAO || '/' || STATUS || '/' || VALOR FROM KORVO_VEN.HISTORICO_TRANSACAO_CARTAO "
                                     "WHERE ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(ID_HISTORICO_TRANSACAO_CARTAO) FROM KORVO_VEN.HISTORICO_TRANSACAO_CARTAO "
                                     "WHERE SEQUENCIAL_PEDIDO = %1)")
                          .arg(chave))
            .toString();
    }
    // Reads the whole log anew on each call, oldest row first, so back() is the latest exchange.
    // Rows from earlier calls in the same test stay in it unless the test deletes them.
    std::vector<LinhaLog> log()
    {
        auto q = libraryQuery(QStringLiteral("SELECT IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO "
                                             "FROM KORVO_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG"));
        q->open();
        std::vector<LinhaLog> linhas;
        for (q->first(); !q->eof(); q->next()) {
            const auto t = [&q](const char* n) { return q->fieldByName(QString::fromLatin1(n))->asString(); };
            // The order follows the declaration of LinhaLog, not that of the SELECT, where
            // RESOLVE_INTEGRACAO comes before the two JSON columns.
            linhas.push_back({t("IDENTIFICADOR"), t("CHAVE"), t("SITUACAO"), t("JSON_ENVIO"), t("JSON_RETORNO"),
                              q->fieldByName(QStringLiteral("RESOLVE_INTEGRACAO"))->asInteger(), t("MENSAGEM_RETORNO")});
        }
        return linhas;
    }
    // No secret of the API row ever reaches the log.
    void semSegredosNoLog()
    {
        // Looks through what was sent, what came back and the message of each row for the
        // password, the user, both tokens and the header's name. The text streamed after each
        // check names the one that was found.
        for (const LinhaLog& l : log())
            for (const char* segredo : {"s3nha-api", "loja-1", "tok-novo", "tok-vigente", "Authorization"}) {
                EXPECT_FALSE(l.envio.contains(QLatin1String(segredo))) << segredo;
                EXPECT_FALSE(l.retorno.contains(QLatin1String(segredo))) << segredo;
                EXPECT_FALSE(l.mensagem.contains(QLatin1String(segredo))) << segredo;
            }
    }

    FakeHttpServer acquirer{QStringLiteral("127.0.0.1")};
    double pedido = 0;
    QString chave;
    // Built with the fixture, before SetUp runs, so the client must not need the environment or
    // the connection parameters until its first operation.
    TCieloCheckout cielo;
    // Output argument of the client's and connector's calls. After a failed exchange the client
    // leaves in it a JSON object with errorCode and message, while the function's result holds the
    // plain message.
    QString retorno;
};

// A successful creation. The price is a text in cents: "12345" ends up in the history as 123,45.
FakeAnswer linkCriado()
{
    return FakeAnswer::text(201, R"({"id":"lnk-77","shortUrl":"https://pay.test/abc","price":"12345","expirationDate":"2030-01-02T03:04:05Z"})",
                            "application/json");
}

// Follows a creation from end to end: token request, link request, order, history, API row and
// log. SetUp left the token null, so the renewal has to come first.
TEST_F(PayLinkTest, CreatingALinkRenewsTheExpiredTokenAndRecordsTheLinkInTheOrder)
{
    acquirer.on(kLinks, linkCriado());
    ASSERT_EQ(cielo.CriarLinkPagamento(chave, retorno), QStringLiteral("OK"));

    const auto pedidos = acquirer.requests();
    // Fatal on purpose: the lines below index both requests.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].path, kToken);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].basicAuth(), std::make_pair(QStringLiteral("loja-1"), QStringLiteral("s3nha-api")));
    EXPECT_EQ(pedidos[1].path, kLinks);
    EXPECT_EQ(pedidos[1].method, "POST");
    EXPECT_EQ(pedidos[1].header("Authorization"), "Bearer tok-novo");
    EXPECT_EQ(pedidos[1].header("Content-Type"), "application/json");
    const QJsonObject corpo = QJsonDocument::fromJson(pedidos[1].body).object();
    const QString numero = coluna("NUMERO_PEDIDO");
    EXPECT_EQ(corpo.value("name").toString(), "Pedido (" + numero + ")");
    EXPECT_EQ(corpo.value("SoftDescriptor").toString(), "Pedido" + numero);
    EXPECT_EQ(corpo.value("showDescription").toString(), "true");
    // The expected price comes from the same database function rather than a fixed number, so the
    // demo data may change. Rounding matters when going to cents: 1.15 * 100 is 114.999... in a
    // double, and cutting it would give 114 instead of 115.
    const double valor = scalar("SELECT KORVO_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(" + chave + ") FROM DUAL").toDouble();
    EXPECT_EQ(corpo.value("price").toString(), QString::number(std::llround(valor * 100)));
    EXPECT_TRUE(corpo.value("description").toString().endsWith('|'));
    // The weight travels as text. A blank or a value with decimals does not convert and gives 0,
    // so this also demands a whole number.
    EXPECT_GT(corpo.value("weight").toString().toLongLong(), 0);

    EXPECT_EQ(coluna("ID_LINK"), "lnk-77");
    EXPECT_EQ(coluna("URL_LINK"), "https://pay.test/abc");
    EXPECT_EQ(coluna("SITUACAO") + coluna("CARTAO_SITUACAO"), "EP");
    EXPECT_EQ(ultimoHistorico(), "A/1/123,45");
    EXPECT_EQ(scalar("SELECT TOKEN FROM KORVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 1").toString(), "tok-novo");
    // 1200 s divided by 86400 s a day is about 0.0139 day. The window from 0.013 to 0.015 (about
    // 1123 to 1296 s) leaves room for the time the test takes. Outside it the CASE gives null,
    // which reads as 0.
    EXPECT_EQ(scalar("SELECT CASE WHEN VALIDADE_TOKEN > SYSDATE + 0.013 AND VALIDADE_TOKEN < SYSDATE + 0.015 THEN 1 END "
                     "FROM KORVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 1").toInt(),
              1);

    const auto linhas = log();
    ASSERT_EQ(linhas.size(), 1u) << "the token renewal is not logged";
    EXPECT_EQ(linhas[0].identificador, "INCLUSÃO");
    EXPECT_EQ(linhas[0].chave, chave);
    EXPECT_EQ(linhas[0].situacao, "Integração Concluida");
    EXPECT_EQ(linhas[0].resolve, 0);
    // On success the message column simply repeats the answer; only failures put an explanation of
    // their own there.
    EXPECT_EQ(linhas[0].mensagem, linhas[0].retorno);
    // The logged text must match the bytes that were sent, not merely be equivalent JSON.
    EXPECT_EQ(linhas[0].envio.toUtf8(), pedidos[1].body);
    EXPECT_TRUE(linhas[0].retorno.contains("lnk-77"));
    EXPECT_EQ(scalar("SELECT ULTIMA_MENSAGEM FROM KORVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'CriarLinkPagamento'").toString(), "Integração OK");
    semSegredosNoLog();
}

// Runs the same query three times: with the stored token, after it lapsed, and with the renewed
// one.
TEST_F(PayLinkTest, AValidTokenIsUsedUntilItExpiresThenRenewed)
{
    comLink();
    tokenValido();
    acquirer.on(kLinks + "/lnk-1", FakeAnswer::text(200, R"({"id":"lnk-1","shortUrl":"https://pay.test/x","price":"15000"})"));
    ASSERT_EQ(cielo.ConsultarLinkPagamento(chave, retorno), "OK");
    EXPECT_EQ(acquirer.requestCount(kToken), 0);
    EXPECT_EQ(acquirer.requests().back().header("Authorization"), "Bearer tok-vigente");
    EXPECT_EQ(acquirer.requests().back().method, "GET");
    EXPECT_TRUE(acquirer.requests().back().body.isEmpty());

    // The stored token was good for one day, so two days later it has lapsed. The renewed one
    // counts its 1200 s from the moved clock, which is why the third query must not ask for
    // another.
    erp::setClockOffsetDays(session->db(), 2);
    ASSERT_EQ(cielo.ConsultarLinkPagamento(chave, retorno), "OK");
    EXPECT_EQ(acquirer.requestCount(kToken), 1);
    EXPECT_EQ(acquirer.requests().back().header("Authorization"), "Bearer tok-novo");
    ASSERT_EQ(cielo.ConsultarLinkPagamento(chave, retorno), "OK");
    EXPECT_EQ(acquirer.requestCount(kToken), 1) << "the renewed token is kept while valid";
    // Three queries give three rows although four requests were made.
    EXPECT_EQ(log().size(), 3u);
    EXPECT_EQ(log().back().identificador, "CONSULTA");
}

// Tries the three ways a renewal can fail: refused by status, an answer that is not JSON, and
// valid JSON without access_token. SetUp's null token forces the renewal in each case.
TEST_F(PayLinkTest, AFailedRenewalStopsTheOperationBeforeAnythingIsSentAndSaysWhy)
{
    const std::pair<FakeAnswer, const char*> cases[] = {
        {FakeAnswer::text(401, R"({"error":"invalid_client"})"), "respondeu HTTP 401 Unauthorized: invalid_client"},
        {FakeAnswer::text(200, "{not json"), "não pôde ser lida (não é JSON)"},
        {FakeAnswer::text(200, R"({"token_type":"bearer"})"), "A resposta não trouxe o token"},
    };
    for (const auto& [negado, causa] : cases) {
        SCOPED_TRACE(causa);
        acquirer.on(kToken, negado);
        acquirer.clearRequests();
        const QString resultado = cielo.CriarLinkPagamento(chave, retorno);
        // The fixed opening says which step failed and the cause follows it, so the two are
        // checked apart.
        EXPECT_TRUE(resultado.startsWith("Falha ao gerar novo token. Falha ao gerar o Token de Autenticação.")) << resultado.toStdString();
        EXPECT_TRUE(resultado.contains(QString::fromUtf8(causa))) << resultado.toStdString();
        EXPECT_FALSE(resultado.contains("s3nha-api"));
        EXPECT_EQ(acquirer.requestCount(kLinks), 0);
        EXPECT_EQ(coluna("CARTAO_SITUACAO"), "");
        EXPECT_EQ(historicos(), 0);
        EXPECT_TRUE(log().empty());
    }
}

// One creation per row of the table, each with a different faulty answer. Whatever the fault, the
// order and history stay untouched, and the clerk's message, the error object and the log row must
// agree on the cause.
TEST_F(PayLinkTest, FailedExchangesLeaveTheOrderAsItWasAndLogTheirSituation)
{
    // Target of the redirect case. It would answer with a valid link, so following the redirect
    // would show up as a success and as a request here.
    FakeHttpServer outro(QStringLiteral("127.0.0.1"));
    outro.on(kLinks, linkCriado());
    // Messages name the peer as host:port, and the port is only known at run time.
    const QString host = QStringLiteral("127.0.0.1:%1").arg(acquirer.port());
    struct Case {
        const char* nome;
        FakeAnswer resposta;
        int tempoLimiteMs;
        QString resultado;  // part of the clerk's message
        // The HTTP status as text, or "0" when the exchange ended without a usable answer: not
        // HTTP, too long or too late. Malformed JSON keeps its 200, because the status itself was
        // read.
        const char* codigo;  // the error object's code
        // In these rows 500, 503 and an unreadable 200 are pending on the server's side, 404 and
        // 302 on the client's side, and 415 or no status at all is unknown.
        const char* situacao;
    } cases[] = {
        {"server error", FakeAnswer::text(503, R"({"message":"fora do ar"})"), 5000,
         QStringLiteral("O servidor %1 respondeu HTTP 503 Service Unavailable: fora do ar").arg(host), "503", "Integração Pendente (Servidor)"},
        {"500 in plain text", FakeAnswer::text(500, "falha interna"), 5000, QStringLiteral("respondeu HTTP 500 Internal Server Error: falha interna"), "500",
         "Integração Pendente (Servidor)"},
        {"404 empty", FakeAnswer::text(404, ""), 5000, QStringLiteral("respondeu HTTP 404 Not Found"), "404", "Integração Pendente (Cliente)"},
        {"415", FakeAnswer::text(415, "tipo"), 5000, QStringLiteral("respondeu HTTP 415"), "415", "ERRO DESCONHECIDO"},
        {"malformed JSON", FakeAnswer::text(200, "{\"id\":"), 5000, QStringLiteral("não pôde ser lida (não é JSON)"), "200", "Integração Pendente (Servidor)"},
        {"not HTTP", FakeAnswer::raw("lixo sem status\r\n\r\n"), 5000, QStringLiteral("não pôde ser lida"), "0", "ERRO DESCONHECIDO"},
        {"oversized", FakeAnswer::text(201, QByteArray(70 * 1024, ' ') + "{}"), 5000, QStringLiteral("passou do tamanho máximo aceito (64 KB)"), "0",
         "ERRO DESCONHECIDO"},
        {"slow answer", linkCriado().delayedBy(3000), 300, QStringLiteral("O servidor %1 não respondeu em 0,3 s").arg(host), "0", "ERRO DESCONHECIDO"},
        {"redirected to another host", FakeAnswer::redirect(302, outro.url("/api/links").toUtf8()), 5000,
         QStringLiteral("respondeu HTTP 302 redirecionando para 127.0.0.1:%1").arg(outro.port()), "302", "Integração Pendente (Cliente)"},
    };
    // 65536 bytes. The oversized case sends 70 * 1024 + 2 = 71682, and as its content is blanks
    // followed by valid JSON, only the size can make it fail.
    cielo.tamanhoMaximoResposta = 64 * 1024;
    // The log is not emptied between cases, so the expected number of rows grows by one each time.
    int esperado = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // With a valid token the failure can only come from the link request.
        tokenValido();
        acquirer.on(kLinks, c.resposta);
        cielo.tempoLimiteMs = c.tempoLimiteMs;
        QElapsedTimer relogio;
        relogio.start();
        const QString resultado = cielo.CriarLinkPagamento(chave, retorno);
        // Only the slow case sets a limit under a second. Giving up at 300 ms must end the call
        // well before the answer is due, so 2.5 s tells a real time limit from a client that
        // waited.
        if (c.tempoLimiteMs < 1000) {
            EXPECT_LT(relogio.elapsed(), 2500) << "the slow answer comes after 3 s";
        }
        EXPECT_TRUE(resultado.startsWith("Erro ao executar CriarLinkPagamento: ")) << resultado.toStdString();
        EXPECT_TRUE(resultado.contains(c.resultado)) << resultado.toStdString();
        // The clerk gets the sentence, not the error object, which goes to retorno.
        EXPECT_FALSE(resultado.contains("errorCode"));
        const QJsonObject erro = QJsonDocument::fromJson(retorno.toUtf8()).object();
        EXPECT_EQ(erro.value("errorCode").toString(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(erro.value("message").toString(), resultado);
        // The order stays open and without a link; the failure is logged as what it was.
        EXPECT_EQ(coluna("ID_LINK") + coluna("URL_LINK") + coluna("CARTAO_SITUACAO"), "");
        EXPECT_EQ(historicos(), 0);
        const auto linhas = log();
        // The increment inside the assertion is safe to keep, as the macro evaluates its arguments
        // once.
        ASSERT_EQ(linhas.size(), static_cast<size_t>(++esperado));
        EXPECT_EQ(linhas.back().situacao, QString::fromUtf8(c.situacao));
        EXPECT_EQ(linhas.back().resolve, 1);
        EXPECT_TRUE(linhas.back().mensagem.contains(c.resultado)) << linhas.back().mensagem.toStdString();
    }
    EXPECT_TRUE(outro.requests().empty()) << "the link creation was not sent to the other host";
    semSegredosNoLog();
}

// The status says created, but without an id there is nothing to store in the order. The exchange
// therefore counts as pending even though HTTP succeeded, and both the log and the resource's last
// message must say so.
TEST_F(PayLinkTest, AnAnswerThatCannotBeAppliedIsNoConcludedIntegration)
{
    tokenValido();
    acquirer.on(kLinks, FakeAnswer::text(201, R"({"shortUrl":"https://pay.test/sem-id"})", "application/json"));
    EXPECT_EQ(cielo.CriarLinkPagamento(chave, retorno), "Retorno da API sem o identificador do link. Por favor verifique.");
    EXPECT_EQ(coluna("ID_LINK") + coluna("CARTAO_SITUACAO"), "");
    EXPECT_EQ(historicos(), 0);
    const auto linhas = log();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].situacao, "Integração Pendente (Servidor)");
    EXPECT_EQ(linhas[0].resolve, 1);
    EXPECT_TRUE(linhas[0].retorno.contains("sem-id")) << "the answer as it came";
    EXPECT_TRUE(linhas[0].mensagem.contains("Retorno da API sem o identificador do link")) << linhas[0].mensagem.toStdString();
    EXPECT_EQ(scalar("SELECT ULTIMA_MENSAGEM FROM KORVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'CriarLinkPagamento'").toString(),
              "Integração com pendências");
}

// Calls the connector directly, without the payment-link client, to see the status and the text it
// gives when no HTTP answer exists.
TEST_F(PayLinkTest, AnApiWithoutAddressOrAPeerThatRefusesIsLoggedAsSuch)
{
    struct Case {
        const char* nome;
        QString url;
        const char* mensagem;
        const char* situacao;
    } cases[] = {{"no address", QString(), "URL API não informado.", "Integração Pendente (Servidor)"},
                 {"refused", FakeHttpServer::refusedUrl("/api").replace("http:", "https:"), "recusou a conexão",
                  "Conexão Recusada (Servidor não está online)"},
                 {"plain http", acquirer.url("/api").replace("https:", "http:"), "só são enviadas por conexão segura (https)", "ERRO DESCONHECIDO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // These addresses end without a slash while SetUp's ends with one; both forms have to
        // work.
        apontaApi(c.url);
        // Emptied for each case so that exactly one row can be demanded.
        exec("DELETE FROM KORVO_MAT.INTEGRACAO_LOG");
        TMirandelCheckoutConn conn;
        int status = 0;
        const QString resultado = conn.RequestJson("1", "G", "links", "ConsultarLinkPagamento", chave, QJsonObject(), "lnk-1", status, retorno, "G",
                                                   TAutenticacao::OAUTH2);
        EXPECT_TRUE(resultado.contains(QString::fromUtf8(c.mensagem))) << resultado.toStdString();
        EXPECT_EQ(retorno, resultado);
        // With no address the connector reports 500 on its own, though nothing was contacted. A
        // refused connection and a refused scheme leave 0.
        EXPECT_EQ(status, c.url.isEmpty() ? 500 : 0);
        const auto linhas = log();
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].situacao, QString::fromUtf8(c.situacao));
    }
    EXPECT_TRUE(acquirer.requests().empty()) << "no token went over plain http";
    // A resource the API does not hold is still sent, but not logged; one slash joins base and path.
    apontaApi(acquirer.url("/api//"));
    exec("DELETE FROM KORVO_MAT.INTEGRACAO_LOG");
    acquirer.on("/api/outro/x", FakeAnswer::text(200, "{}"));
    TMirandelCheckoutConn conn;
    int status = 0;
    // The base ends in two slashes, yet the target below has one: "/api//" with "outro" and "x"
    // gives /api/outro/x.
    EXPECT_EQ(conn.RequestJson("1", "G", "outro", "NaoCadastrado", chave, QJsonObject(), "x", status, retorno, "G", TAutenticacao::BASIC), "OK");
    EXPECT_EQ(acquirer.requests().back().target, "/api/outro/x");
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(log().empty());
}

// The same empty 404 has two meanings, told apart by the authorization's validity in the history:
// past it, the payment is recorded as expired and the call succeeds; before it, the 404 is an
// ordinary error.
TEST_F(PayLinkTest, PaymentsOfALapsedLinkAnsweredByAnEmpty404AreAnExpiredPayment)
{
    struct Case {
        const char* nome;
        const char* vigencia;
        bool expirado;
    } cases[] = {{"lapsed", "SYSDATE - 1", true}, {"still valid", "SYSDATE + 1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // comLink adds a row per call, so the previous case's validity has to go, and the count of
        // 1 below depends on it too.
        exec("DELETE FROM KORVO_VEN.HISTORICO_TRANSACAO_CARTAO");
        comLink(QString::fromLatin1(c.vigencia));
        tokenValido();
        acquirer.on(kLinks + "/lnk-1/payments", FakeAnswer::text(404, ""));
        const QString resultado = cielo.ConsultarPagamentoIDLink(chave, retorno);
        if (c.expirado) {
            EXPECT_EQ(resultado, "OK");
            EXPECT_EQ(coluna("SITUACAO") + coluna("CARTAO_SITUACAO"), "CC");
            // Operation C with status 4 and value 0 marks the expiry, unlike the 5 recorded when a
            // link is deleted or a payment voided.
            EXPECT_EQ(ultimoHistorico(), "C/4/0");
        } else {
            EXPECT_TRUE(resultado.startsWith("Erro ao executar ConsultarPagamentoIDLink: ")) << resultado.toStdString();
            EXPECT_TRUE(resultado.contains("respondeu HTTP 404 Not Found")) << resultado.toStdString();
            EXPECT_EQ(coluna("SITUACAO") + coluna("CARTAO_SITUACAO"), "EP");
            // Just the row comLink wrote: the error added nothing.
            EXPECT_EQ(historicos(), 1);
        }
        // Holds in both cases. The log describes the HTTP exchange, so it shows a pending 404 even
        // where the operation returned OK.
        EXPECT_EQ(log().back().situacao, "Integração Pendente (Cliente)");
    }
}

// The link has a paid and a denied order. Number, situation and last history row must all come
// from the paid one: ord-55 replaces ord-9, and 15000 cents are recorded as 150.
TEST_F(PayLinkTest, PaymentsFoundOnTheLinkUpdateTheOrder)
{
    comLink();
    tokenValido();
    acquirer.on(kLinks + "/lnk-1/payments",
                FakeAnswer::text(200, R"({"orders":[{"orderNumber":"ord-55","payment":{"status":"paid","price":"15000","createdDate":"2030-01-02T03:04:05Z"}},)"
                                      R"({"orderNumber":"ord-66","payment":{"status":"Denied"}}]})"));
    ASSERT_EQ(cielo.ConsultarPagamentoIDLink(chave, retorno), "OK");
    EXPECT_EQ(coluna("ORDER_NUMBER_LINK"), "ord-55");
    EXPECT_EQ(coluna("SITUACAO") + coluna("CARTAO_SITUACAO"), "AA");
    EXPECT_EQ(ultimoHistorico(), "P/2/150");
}

// First a deletion the acquirer confirms with an empty 204, then one that cannot be sent.
TEST_F(PayLinkTest, DeletingALinkEmptiesItOnlyWhenTheRequestWasSent)
{
    comLink();
    tokenValido();
    acquirer.on(kLinks + "/lnk-1", FakeAnswer::text(204, ""));
    ASSERT_EQ(cielo.ExcluirLinkPagamento(chave, retorno), "OK");
    EXPECT_EQ(acquirer.requests().back().method, "DELETE");
    EXPECT_TRUE(acquirer.requests().back().body.isEmpty());
    // Three columns joined: the result is just C when id and address are empty and only the card
    // situation has a value.
    EXPECT_EQ(coluna("ID_LINK") + coluna("URL_LINK") + coluna("CARTAO_SITUACAO"), "C");
    // No value is recorded for a deleted link, hence nothing after the last slash.
    EXPECT_EQ(ultimoHistorico(), "C/5/");
    EXPECT_EQ(log().back().identificador, "EXCLUSÃO");

    // Without the resource nothing is sent: the link stays payable, so nothing is recorded either.
    comLink();
    exec("DELETE FROM KORVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'ExcluirLinkPagamento'");
    acquirer.clearRequests();
    // Counted after comLink, which has just added a row of its own.
    const int antes = historicos();
    EXPECT_NE(cielo.ExcluirLinkPagamento(chave, retorno), "OK");
    EXPECT_TRUE(acquirer.requests().empty());
    EXPECT_EQ(coluna("ID_LINK") + coluna("CARTAO_SITUACAO"), "lnk-1P");
    EXPECT_EQ(historicos(), antes);
}

// HTTP answers 200 in every row, so only the status in the body decides: 5 confirms a void and 2 a
// capture. Anything else in the table leaves the order pending, with comLink's history row still
// the last.
TEST_F(PayLinkTest, CaptureAndVoidSendTheInvoiceTotalOnlyWhenItDiffersAndStandOnlyOnTheirStatus)
{
    struct Case {
        const char* nome;
        bool captura;
        // Compared with the 150 that comLink records. At 0 no title exists and the target carries
        // no amount; at 120.5 it carries amount=12050, in cents.
        double titulos;       // receivable titles of the order, 0: none
        int status;           // answered
        const char* alvo;     // the request's target after /api/orders/
        const char* resultado;
        const char* cartao;   // CARTAO_SITUACAO after
        const char* historico;
    } cases[] = {
        {"void of the whole amount", false, 0, 5, "ord-9/void", "OK", "C", "C/5/150"},
        {"void of a lower invoice", false, 120.5, 5, "ord-9/void?amount=12050", "OK", "C", "C/5/120,5"},
        {"void answered as paid", false, 0, 2, "ord-9/void", "A Cielo não confirmou o cancelamento da transação (situação 2), Verifique.", "P", "A/1/150"},
        {"capture", true, 0, 2, "ord-9/capture", "OK", "A", "V/2/150"},
        {"capture in processing", true, 0, 6, "ord-9/capture", "Erro ao capturar a transação: Transação em processamento", "P", "A/1/150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM KORVO_VEN.HISTORICO_TRANSACAO_CARTAO");
        // The link row of an earlier case outlives its title, which is deleted at the end of the
        // loop. Removing it here frees id 990001 and keeps the old invoice out of this case.
        exec("DELETE FROM KORVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_PEDIDO = " + chave);
        comLink();
        tokenValido();
        if (c.titulos > 0) {
            // QString::number writes a decimal point in any locale, as the SQL literal needs.
            exec("INSERT INTO KORVO_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR) VALUES (990001, " + QString::number(c.titulos) + ")");
            exec("INSERT INTO KORVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO, SEQUENCIAL_PEDIDO, ID_TITULO_RECEBER) VALUES (990001, " +
                 chave + ", 990001)");
        }
        // The answer is registered by path alone; the query part, when there is one, is checked
        // afterwards through target.
        const QByteArray caminho = "/api/orders/ord-9/" + QByteArray(c.captura ? "capture" : "void");
        acquirer.on(caminho, FakeAnswer::text(200, QByteArray(R"({"status":)") + QByteArray::number(c.status) + "}"));
        const QString resultado = c.captura ? cielo.CapturarTransacao(chave, retorno) : cielo.CancelarTransacao(chave, retorno);
        EXPECT_EQ(resultado, QString::fromUtf8(c.resultado));
        EXPECT_EQ(acquirer.requests().back().target, "/api/orders/" + QByteArray(c.alvo));
        EXPECT_EQ(acquirer.requests().back().method, "PUT");
        EXPECT_EQ(coluna("CARTAO_SITUACAO"), QString::fromLatin1(c.cartao));
        EXPECT_EQ(ultimoHistorico(), QString::fromLatin1(c.historico));
        EXPECT_EQ(log().back().identificador, "ALTERAÇÃO");
        exec("DELETE FROM KORVO_FIN.TITULO_RECEBER WHERE ID_TITULO_RECEBER = 990001");
    }
    // An invoice above what was sent is refused before anything is sent; so is a second void.
    exec("INSERT INTO KORVO_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR) VALUES (990002, 999)");
    exec("INSERT INTO KORVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO, SEQUENCIAL_PEDIDO, ID_TITULO_RECEBER) VALUES (990002, " + chave + ", 990002)");
    acquirer.clearRequests();
    EXPECT_EQ(cielo.CapturarTransacao(chave, retorno),
              "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.");
    // Set by hand, as no void was confirmed for this round. The 999 title is still there, yet the
    // reason given must be the order's state.
    exec("UPDATE KORVO_VEN.PEDIDO SET CARTAO_SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = " + chave);
    EXPECT_EQ(cielo.CancelarTransacao(chave, retorno), "A Transação já está cancelado no sistema Cielo, Verifique.");
    EXPECT_TRUE(acquirer.requests().empty());
}

// SetUp leaves the order with neither link nor order number, so the first two calls have nothing
// to ask about. A key that is not a number must end as an order not found, not as a database
// error.
TEST_F(PayLinkTest, OrdersTheClientCannotServeAreRefusedWithTheirReason)
{
    EXPECT_EQ(cielo.ConsultarLinkPagamento(chave, retorno), "ID Link Checkout Cielo não localizado, Verifique.");
    EXPECT_EQ(cielo.ConsultarPagamentoCheckoutOrderNumber(chave, retorno), "Order Number Link não gerado para o pedido, Verifique.");
    EXPECT_EQ(cielo.CriarLinkPagamento("abc", retorno), "Pedido não foi encontrado, Verifique.");
    exec("UPDATE KORVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_PEDIDO = " + chave);
    EXPECT_EQ(cielo.CriarLinkPagamento(chave, retorno), "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    EXPECT_TRUE(acquirer.requests().empty());
}

// The acquirer creates the link but the order cannot be written. A link nobody recorded could
// still be paid, so the client has to delete it again and say so.
TEST_F(PayLinkTest, ALockedDatabaseIsReportedAndTheUnrecordedLinkIsDeleted)
{
    tokenValido();
    acquirer.on(kLinks, linkCriado());
    // The id is the one in linkCriado's answer; the deletion has to use it, since the order never
    // received it.
    acquirer.on(kLinks + "/lnk-77", FakeAnswer::text(204, ""));
    // The host's session holds a write transaction on the order.
    libraryDatabase().startTransaction();
    exec("UPDATE KORVO_VEN.PEDIDO SET OBS_CONT = 'em edição' WHERE SEQUENCIAL_PEDIDO = " + chave);
    // Shortens the wait for the lock so the test stays quick; the 3 s bound below shows that the
    // setting is obeyed.
    cielo.esperaBloqueioMs = 100;
    QElapsedTimer relogio;
    relogio.start();
    const QString resultado = cielo.CriarLinkPagamento(chave, retorno);
    EXPECT_LT(relogio.elapsed(), 3000);
    // Releases the lock and drops the test's own edit before the order is checked.
    libraryDatabase().rollback();
    EXPECT_NE(resultado, "OK");
    EXPECT_TRUE(resultado.contains("O link criado na Cielo foi excluído.")) << resultado.toStdString();
    EXPECT_EQ(acquirer.requests().back().method, "DELETE");
    EXPECT_EQ(acquirer.requests().back().path, kLinks + "/lnk-77");
    EXPECT_EQ(coluna("ID_LINK") + coluna("CARTAO_SITUACAO"), "");
    EXPECT_EQ(historicos(), 0);
}

} // namespace
} // namespace kw::testing

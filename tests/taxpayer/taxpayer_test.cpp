// The taxpayer-registry check against a scripted management service on the loopback address: the
// request it sends, each kind of answer and failure, and the one-day answer cache.
#include "services/U_SEFAZ.h"
#include "tests/support/FakeCepService.h"
#include "tests/support/ScreenFixture.h"

#include "platform/ui/Controls.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QUrl>

using namespace kw;
using namespace kw::testing;

namespace {

// Answers are scripted and requests counted under this path, so it must equal the one the form
// asks for.
const QByteArray kPath = "/ManagerAPIWeb/nfe/conscad";
// Digits only, as it is sent and cached. bloco() repeats the number as a literal, so the two must
// change together.
const QString kCnpj = QStringLiteral("11222333000181");

// The parts of a registration that the tests vary. The defaults describe one enabled registration
// with a full address. The values go into the XML as they are, so the name is written escaped and
// the tests expect it back as "FRIGORIFICO A & B LTDA".
struct Bloco {
    QString cSit = QStringLiteral("1");
    QString ie = QStringLiteral("283456789");
    QString nome = QStringLiteral("FRIGORIFICO A &amp; B LTDA");
    QString ender = QStringLiteral("<ender><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xCpl>SALA 2</xCpl>"
                                   "<xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><CEP>79002000</CEP></ender>");
};

// All four values go in through a single arg call, which fills the places in one pass, so a
// percent sign inside a value is not taken for a place of its own.
QString bloco(const Bloco& b)
{
    return QStringLiteral("<infCad><IE>%1</IE><CNPJ>11222333000181</CNPJ><UF>MS</UF><cSit>%2</cSit><xNome>%3</xNome>"
                          "<xFant>BOI</xFant><xRegApur>NORMAL</xRegApur><CNAE>1011201</CNAE>%4</infCad>")
        .arg(b.ie, b.cSit, b.nome, b.ender);
}

// Wraps any number of registration blocks, or none, in an answer with the given status. The state
// in the envelope is MS whatever state was asked for.
QByteArray resposta(const QString& cStat, const QString& blocos, const QString& motivo = QStringLiteral("Consulta cadastro"))
{
    return QStringLiteral("<retConsCad><infCons><cStat>%1</cStat><xMotivo>%2</xMotivo><UF>MS</UF>%3</infCons></retConsCad>")
        .arg(cStat, motivo, blocos)
        .toUtf8();
}

} // namespace

// Each test gets a form of its own, pointed by the settings table and two environment variables at
// one loopback peer, which plays both the registry and the postal code service. A test scripts the
// peer with on(), runs a query and then looks at the result, at XMLCadastro and at the requests
// the peer recorded.
class TaxpayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The host has no scheme, so the form asks over https. The blank and the ampersand in the
        // group are there to show whether the query string is encoded.
        exec(QStringLiteral("UPDATE KORVO_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = %1, EDOC_GRUPO = 'GRUPO 1&A',"
                            " EDOC_USUARIO = 'edoc', EDOC_SENHA = 'Segr3do!'")
                 .arg(peer.port()));
        sefaz.reset(ui::Form::create<TF_SEFAZ>());
        // Short limits keep the tests of slow answers quick; the timeout case below expects this
        // value in its message, as "0,4 s".
        sefaz->tempoLimiteMs = 400;
        sefaz->cep()->tempoLimiteMs = 400;
        qputenv("KORVO_CEP_HOST", peer.url().toUtf8());
        // The service speaks https (a host without a scheme means it) with a certificate of the test's own.
        qputenv("KORVO_CA_FILE", peer.certificateFile().toUtf8());
    }
    void TearDown() override
    {
        // The form goes first, while the peer and the base fixture it was built on are still
        // there.
        sefaz.reset();
        qunsetenv("KORVO_CEP_HOST");
        qunsetenv("KORVO_CA_FILE");
        // Set by the deadline test alone, but removed here because environment variables belong to
        // the process and would reach the tests that follow.
        qunsetenv("KORVO_SEFAZ_DEADLINE");
        ScreenTest::TearDown();
    }

    // Queries without showing the form. The result code is returned and the details are left in
    // sefaz->XMLCadastro.
    int consulta(const QString& uf = QStringLiteral("MS")) { return sefaz->ConsultaCNPJ(kCnpj, uf, 1); }
    int cacheRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO.CACHE_CADASTRO")).toInt(); }

    // Declared before the form, so that it is destroyed after it.
    FakeHttpServer peer{QStringLiteral("127.0.0.1")};
    ui::FormPtr<TF_SEFAZ> sefaz;
};

// Two numbers travel in each request: cnpj is the company that asks, CNPJConsCad the one asked
// about. The company and the group are also repeated as headers.
TEST_F(TaxpayerTest, TheRequestCarriesTheSettingsEncodedAndAuthenticated)
{
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))));
    ASSERT_EQ(consulta(), ResultadoSefaz::Habilitado);

    const auto requests = peer.requests();
    // Must stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    // Reads the company number through the database, reduced to digits, so the test does not
    // depend on which company the demo data holds.
    const QString empresa = scalar(QStringLiteral("SELECT KORVO.SO_NUMERO(CGC) FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = KORVO.PKG_KORVO.GET_EMPRESA")).toString();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.query(QStringLiteral("grupo")), QStringLiteral("GRUPO 1&A"));
    EXPECT_EQ(r.query(QStringLiteral("cnpj")), empresa);
    EXPECT_EQ(r.query(QStringLiteral("CNPJConsCad")), kCnpj);
    EXPECT_EQ(r.query(QStringLiteral("UF")), QStringLiteral("MS"));
    // In the raw query the blank is %20 and the ampersand %26. Left bare, the ampersand would end
    // the group after "GRUPO 1" and start another parameter.
    EXPECT_TRUE(r.rawQuery().startsWith("grupo=GRUPO%201%26A&cnpj="));
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), empresa.toUtf8());
    // A header needs no URL encoding, so the group arrives here as it was stored.
    EXPECT_EQ(r.header("grupo"), "GRUPO 1&A");
    EXPECT_EQ(r.basicAuth(), std::make_pair(QStringLiteral("edoc"), QStringLiteral("Segr3do!")));
}

TEST_F(TaxpayerTest, AnswersAndFailures)
{
    Bloco desabilitado;
    desabilitado.cSit = QStringLiteral("0");
    Bloco semSituacao;
    semSituacao.cSit = QString();
    QByteArray longa = resposta("111", bloco({}));
    // Blanks before the last closing tag bring the answer to exactly 4001 bytes: one of 600 bytes
    // would get 3401 of them. The XML stays well formed, and the text is plain ASCII, so bytes and
    // characters agree.
    longa.insert(longa.indexOf("</retConsCad>"), QByteArray(4001 - longa.size(), ' '));
    // The service's own error text, which arrives with HTTP 200 and so can only be told from an
    // answer by its content.
    const QByteArray erro = "EspdManNFeException|Erro ao consultar; EXCEPTION: SEFAZ MS fora do ar|";

    // An empty motivo skips the comparison of the reason, while an empty situacao or nome_ is
    // compared and demands an empty field.
    struct Case {
        const char* nome;
        FakeAnswer answer;
        int resultado;
        QString situacao;  // SituacaoRetorno
        QString motivo;    // MotivoRetorno, when given
        QString nome_;     // Nome, when the answer has one
    };
    // Result 0 is an enabled registration, 1 one that is not enabled, -1 an answer with no
    // registration to read, and 9 a query without a usable answer. The incomplete case lacks the
    // closing infCad tag, so its block is not read. In the oversized case the blanks alone are
    // 4194305 bytes, one more than the 4096 KB named in the message.
    const Case cases[] = {
        {"one enabled registration", FakeAnswer::text(200, resposta("111", bloco({}))), 0, "111", "Consulta cadastro", "FRIGORIFICO A & B LTDA"},
        {"registered, blocked", FakeAnswer::text(200, resposta("111", bloco(desabilitado))), 1, "111", {}, "FRIGORIFICO A & B LTDA"},
        {"registered, no situation", FakeAnswer::text(200, resposta("111", bloco(semSituacao))), 1, "111", {}, "FRIGORIFICO A & B LTDA"},
        {"answer of 4001 characters", FakeAnswer::text(200, longa), 0, "111", {}, "FRIGORIFICO A & B LTDA"},
        {"not a taxpayer in the state", FakeAnswer::text(200, resposta("259", {}, "Rejeicao: CNPJ nao cadastrado")), -1, "259",
         "Rejeicao: CNPJ nao cadastrado", {}},
        {"several, none complete", FakeAnswer::text(200, resposta("112", "<infCad><IE>1</IE>")), -1, "112", {}, {}},
        {"error answer of the service", FakeAnswer::text(200, erro), 9, {}, "Erro ao consultar : SEFAZ MS fora do ar", {}},
        {"malformed answer", FakeAnswer::text(200, "<html><body>Bad gateway</body></html>"), 9, {}, "Resposta do serviço sem situação (cStat)", {}},
        {"HTTP 5xx", FakeAnswer::text(503, "indisponivel"), 9, {}, "respondeu HTTP 503 Service Unavailable: indisponivel", {}},
        {"credentials refused", FakeAnswer::text(401, "unauthorized"), 9, {}, "respondeu HTTP 401 Unauthorized: unauthorized", {}},
        {"slower than the timeout", FakeAnswer::text(200, resposta("111", bloco({}))).delayedBy(3000), 9, {}, "não respondeu em 0,4 s", {}},
        {"closed without answer", FakeAnswer::closeWithoutAnswer(), 9, {}, "fechou a conexão sem responder", {}},
        {"not HTTP at all", FakeAnswer::raw("<cStat>111</cStat>"), 9, {}, "não pôde ser lida", {}},
        {"oversized", FakeAnswer::text(200, QByteArray(4 * 1024 * 1024 + 1, ' ') + resposta("111", bloco({}))), 9, {},
         "passou do tamanho máximo aceito (4096 KB)", {}},
        {"redirected elsewhere", FakeAnswer::redirect(302, "https://outro.example:8443/conscad"), 9, {},
         "respondeu HTTP 302 redirecionando para outro.example:8443", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // The cases all ask for the same number and state, so a kept answer from an earlier case
        // would be served in place of the one scripted next.
        exec(QStringLiteral("DELETE FROM KORVO.CACHE_CADASTRO"));
        peer.on(kPath, c.answer);
        EXPECT_EQ(consulta(), c.resultado);
        const TXMLCadastro& x = sefaz->XMLCadastro;
        EXPECT_EQ(x.SituacaoRetorno, c.situacao);
        if (!c.motivo.isEmpty()) {
            // Only a part is compared, because a connection message may also carry details such as
            // the address.
            EXPECT_TRUE(x.MotivoRetorno.contains(c.motivo)) << x.MotivoRetorno.toStdString();
        }
        EXPECT_FALSE(x.MotivoRetorno.isEmpty());
        // The form is shared by the cases, so this also shows that a query clears the last record:
        // the case with status 259 follows one that filled the name.
        EXPECT_EQ(x.Nome, c.nome_);
        // The password must not reach the clerk, neither through the reason nor through the
        // progress label.
        EXPECT_FALSE(x.MotivoRetorno.contains(QStringLiteral("Segr3do!")));
        EXPECT_FALSE(sefaz->lbProgresso->text().contains(QStringLiteral("Segr3do!")));
        // A failure never leaves a registration behind it.
        if (c.resultado == 9) {
            EXPECT_TRUE(x.SituacaoCadastro.isEmpty() && x.CNPJ.isEmpty());
        }
    }
    EXPECT_EQ(cacheRows(), 0) << "neither failures nor the long answer are kept";
}

TEST_F(TaxpayerTest, OneRegistrationFillsTheRecord)
{
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))));
    ASSERT_EQ(consulta(), 0);
    const TXMLCadastro& x = sefaz->XMLCadastro;
    // The answer is kept as received, with its entities still encoded; only the single fields are
    // decoded.
    EXPECT_EQ(x.XML, QString::fromUtf8(resposta("111", bloco({}))));
    EXPECT_EQ(x.SituacaoCadastro, "1");
    EXPECT_EQ(x.Fantasia, "BOI");
    EXPECT_EQ(x.CNPJ, kCnpj);
    EXPECT_EQ(x.IE, "283456789");
    // Street and complement are joined with a comma, while the house number stays in a field of
    // its own.
    EXPECT_EQ(x.Endereco, "RUA DAS FLORES, SALA 2");
    EXPECT_EQ(x.Numero, "100");
    EXPECT_EQ(x.Bairro, "CENTRO");
    EXPECT_EQ(x.Cidade, "CAMPO GRANDE");
    EXPECT_EQ(x.CEP, "79002-000");
    EXPECT_EQ(x.UF, "MS");
    EXPECT_EQ(x.RegimeApuracao, "NORMAL");
    EXPECT_EQ(x.CNAE, "1011201");
    EXPECT_EQ(sefaz->lbNome->text(), "FRIGORIFICO A & B LTDA");
    // Address, number, district and city are joined with blanks, and the state follows the city
    // after a hyphen.
    EXPECT_EQ(sefaz->rbEnderecoSefaz->text(), "RUA DAS FLORES, SALA 2 100 CENTRO CAMPO GRANDE-MS");
    EXPECT_EQ(sefaz->lbCEP->text(), "79002-000");
    EXPECT_EQ(sefaz->lbProgresso->text(), "Retorno: 111 - Consulta cadastro");
}

// A hyphen, an empty element and no element at all each count as a missing city, which is then
// found through the code in cMun.
TEST_F(TaxpayerTest, TheCityComesFromTheTableWhenTheAnswerLacksIt)
{
    // Demo city 2 is DOURADOS-MS, IBGE code 5003702.
    for (const char* xMun : {"<xMun>-</xMun>", "<xMun></xMun>", ""}) {
        SCOPED_TRACE(xMun);
        // Without this the second and third variant would be served the answer kept from the
        // first.
        exec(QStringLiteral("DELETE FROM KORVO.CACHE_CADASTRO"));
        Bloco b;
        b.ender = QStringLiteral("<ender><xLgr>RUA A</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>5003702</cMun>%1<CEP>79800000</CEP></ender>")
                      .arg(QLatin1String(xMun));
        peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco(b))));
        ASSERT_EQ(consulta(), 0);
        EXPECT_EQ(sefaz->XMLCadastro.Cidade, "DOURADOS");
        // This address has no xCpl, so no comma may be left after the street.
        EXPECT_EQ(sefaz->XMLCadastro.Endereco, "RUA A");
    }
}

TEST_F(TaxpayerTest, SeveralRegistrationsPickTheEnabledOrTheCustomersOwn)
{
    // Makes the first customer the owner of the number asked about, with a state registration that
    // equals 281111111 once its punctuation is removed. The second case depends on that match.
    exec(QStringLiteral("UPDATE KORVO_FIN.CLIENTE SET CGC = '11.222.333/0001-81', INSCRICAO_ESTADUAL = '28.111.111-1'"
                        " WHERE CODIGO_CLIENTE = (SELECT MIN(CODIGO_CLIENTE) FROM KORVO_FIN.CLIENTE)"));
    // Builds a block that differs only in registration, situation and name. The address is the
    // default one, so the postal code checked below is the same whichever block is chosen.
    auto b = [](const char* ie, const char* cSit, const char* nome) {
        Bloco x;
        x.ie = QLatin1String(ie);
        x.cSit = QLatin1String(cSit);
        x.nome = QLatin1String(nome);
        return bloco(x);
    };
    struct Case {
        const char* nome;
        QString blocos;
        int resultado;
        QString escolhido;
    };
    // In the first case no block is the customer's, so the enabled one is taken. In the second the
    // customer's own block wins although it is disabled and another is enabled, hence result 1. In
    // the third neither rule applies and the last block is taken.
    const Case cases[] = {
        {"the enabled third", b("99", "0", "PRIMEIRA") + b("98", "0", "SEGUNDA") + b("97", "1", "TERCEIRA"), 0, "TERCEIRA"},
        {"the customer's own, disabled", b("281111111", "0", "PRIMEIRA") + b("98", "1", "SEGUNDA"), 1, "PRIMEIRA"},
        {"all disabled and foreign", b("99", "0", "PRIMEIRA") + b("98", "0", "SEGUNDA"), 1, "SEGUNDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM KORVO.CACHE_CADASTRO"));
        peer.on(kPath, FakeAnswer::text(200, resposta("112", c.blocos)));
        EXPECT_EQ(consulta(), c.resultado);
        EXPECT_EQ(sefaz->XMLCadastro.Nome, c.escolhido);
        EXPECT_EQ(sefaz->XMLCadastro.SituacaoRetorno, "112");
        EXPECT_EQ(sefaz->XMLCadastro.CEP, "79002-000");
        EXPECT_EQ(sefaz->lbNome->text(), c.escolhido);
    }
}

TEST_F(TaxpayerTest, SettingsAndAddressFailuresAreNotChecked)
{
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))));

    // Only the port is changed, to one where connections are refused; the host is still the
    // loopback address.
    exec(QStringLiteral("UPDATE KORVO_NFE.PARAMETROS SET EDOC_PORTA = %1").arg(QUrl(FakeHttpServer::refusedUrl()).port()));
    EXPECT_EQ(consulta(), ResultadoSefaz::NaoConsultado);
    EXPECT_TRUE(sefaz->XMLCadastro.MotivoRetorno.contains(QStringLiteral("recusou a conexão"))) << sefaz->XMLCadastro.MotivoRetorno.toStdString();

    // Without a settings row there is no address to ask, and the query must end with a reason of
    // its own.
    exec(QStringLiteral("DELETE FROM KORVO_NFE.PARAMETROS"));
    EXPECT_EQ(consulta(), ResultadoSefaz::NaoConsultado);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    // The peer had a good answer ready throughout, so an empty list shows that neither query
    // reached it.
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(TaxpayerTest, TheCredentialsGoOnlyOverHttps)
{
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))));
    // A host with its scheme keeps it: https is asked, plain http is refused before anything is sent.
    exec(QStringLiteral("UPDATE KORVO_NFE.PARAMETROS SET EDOC_HOST = '  https://127.0.0.1 '"));
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(peer.requestCount(kPath), 1);

    // The https query above left its answer in the cache, which would hide the refusal of plain
    // http.
    exec(QStringLiteral("DELETE FROM KORVO.CACHE_CADASTRO"));
    exec(QStringLiteral("UPDATE KORVO_NFE.PARAMETROS SET EDOC_HOST = 'http://127.0.0.1'"));
    EXPECT_EQ(consulta(), ResultadoSefaz::NaoConsultado);
    EXPECT_TRUE(sefaz->XMLCadastro.MotivoRetorno.contains(QStringLiteral("só são enviadas por conexão segura (https)")))
        << sefaz->XMLCadastro.MotivoRetorno.toStdString();
    EXPECT_FALSE(sefaz->XMLCadastro.MotivoRetorno.contains(QStringLiteral("Segr3do!")));
    // Still the one https request, so nothing was sent to the http address.
    EXPECT_EQ(peer.requestCount(kPath), 1);
}

TEST_F(TaxpayerTest, TheActionsDeadlineAndTheClerksCancelStopAQuery)
{
    // Longer than every limit used below, so no query here can end because the peer answered.
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))).delayedBy(10000));
    QElapsedTimer relogio;

    // The deadline of its own (the setting) cuts the query short of its 12 s and says so.
    qputenv("KORVO_SEFAZ_DEADLINE", "0,3");
    relogio.start();
    // The setting takes a decimal comma. At 0,3 s it runs out before the form's own 400 ms, so the
    // message must name the deadline and not the timeout of the single query.
    EXPECT_EQ(consulta(), ResultadoSefaz::NaoConsultado);
    EXPECT_LT(relogio.elapsed(), 8000); // the peer answers only after 10 s
    EXPECT_TRUE(sefaz->XMLCadastro.MotivoRetorno.endsWith(QStringLiteral(" não respondeu: tempo limite de 0,3 s das consultas esgotado")))
        << sefaz->XMLCadastro.MotivoRetorno.toStdString();

    // An action whose deadline is used up sends nothing more.
    PrazoConsultas esgotado(0);
    // The form keeps a bare pointer, so the object must live for as long as it is set.
    sefaz->prazo = &esgotado;
    // The query above did reach the peer; its request must go before the list can be expected to
    // be empty.
    peer.clearRequests();
    EXPECT_EQ(consulta(), ResultadoSefaz::NaoConsultado);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QStringLiteral("Consulta não enviada: tempo limite de 0 s das consultas esgotado"));
    EXPECT_TRUE(peer.requests().empty());

    // The clerk cancels while the query waits.
    PrazoConsultas prazo(30000);
    // The callback runs again and again while the form waits. Cancelling at the third call makes
    // sure that the query is already under way.
    int esperas = 0;
    prazo.aguardando = [&] {
        if (++esperas == 3)
            prazo.cancela();
    };
    sefaz->prazo = &prazo;
    relogio.restart();
    EXPECT_EQ(consulta(), ResultadoSefaz::NaoConsultado);
    EXPECT_LT(relogio.elapsed(), 8000); // the peer answers only after 10 s
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QStringLiteral("Operação cancelada pelo usuário"));
    // The same object stays cancelled, so the next query is not sent at all and gives a different
    // reason.
    EXPECT_EQ(consulta(), ResultadoSefaz::NaoConsultado);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QStringLiteral("Consulta não enviada: consulta cancelada pelo usuário"));

    // What was answered before stays in the cache and still serves.
    exec(QStringLiteral("INSERT INTO KORVO.CACHE_CADASTRO (CNPJ, UF, XML) VALUES ('%1', 'MS', '%2')").arg(kCnpj, QString::fromUtf8(resposta("111", bloco({})))));
    // The cancelled deadline is still set here, yet the query succeeds: a kept answer needs no
    // request, so the deadline does not block it.
    EXPECT_EQ(consulta(), ResultadoSefaz::Habilitado);
    // The deadline objects are locals that end with this test, before TearDown destroys the form
    // that points at them.
    sefaz->prazo = nullptr;
}

TEST_F(TaxpayerTest, WhatTheRegistryCannotBeAskedAboutIsNotSent)
{
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))));
    struct Case {
        const char* cnpj;
        const char* uf;
        int resultado;
        const char* motivo;
    };
    // EX is a known answer and not a failure, so it has its own result. The state is compared
    // exactly, so "ms" is refused, and "MS&UF=SP" would otherwise add a second UF to the query.
    // "./-" holds no digit and counts as an empty number.
    const Case cases[] = {
        {"11222333000181", "EX", ResultadoSefaz::OutraSituacao, "Cliente do exterior não é consultado na SEFAZ"},
        {"11222333000181", "ms", ResultadoSefaz::NaoConsultado, "UF inválida para consulta: ms"},
        {"11222333000181", "MS&UF=SP", ResultadoSefaz::NaoConsultado, "UF inválida para consulta: MS&UF=SP"},
        {"11222333000181", "", ResultadoSefaz::NaoConsultado, "UF inválida para consulta: "},
        {"", "MS", ResultadoSefaz::NaoConsultado, "CNPJ não informado para consulta"},
        {"./-", "MS", ResultadoSefaz::NaoConsultado, "CNPJ não informado para consulta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uf);
        EXPECT_EQ(sefaz->ConsultaCNPJ(QString::fromUtf8(c.cnpj), QString::fromUtf8(c.uf), 1), c.resultado);
        EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QString::fromUtf8(c.motivo));
    }
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(TaxpayerTest, ACnpjIsAskedAndKeptByItsDigits)
{
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))));
    // Gives the company a punctuated number, to show that the asking side is reduced to digits as
    // well.
    exec(QStringLiteral("UPDATE KORVO_FIS.EMPRESA SET CGC = '99.888.777/0001-66'"));
    ASSERT_EQ(sefaz->ConsultaCNPJ(QStringLiteral("11.222.333/0001-81"), QStringLiteral("MS"), 1), 0);
    const FakeRequest r = peer.requests().at(0);
    EXPECT_EQ(r.query(QStringLiteral("CNPJConsCad")), kCnpj);
    EXPECT_EQ(r.query(QStringLiteral("cnpj")), "99888777000166");
    EXPECT_EQ(r.header("cnpj"), "99888777000166");
    // The same firm written either way is one cache entry.
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(peer.requestCount(kPath), 1);
}

// One story told in steps: each step relies on the cache row and the request count left by the one
// before, so the steps cannot be reordered.
TEST_F(TaxpayerTest, AnswersAreKeptForADay)
{
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))));

    // Miss: asked and kept.
    ASSERT_EQ(consulta(), 0);
    EXPECT_EQ(peer.requestCount(kPath), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO.CACHE_CADASTRO WHERE CNPJ = '%1' AND UF = 'MS'").arg(kCnpj)).toInt(), 1);

    // Hit: the same answer without asking; another state is a miss of its own.
    peer.on(kPath, FakeAnswer::text(500, "fora"));
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(sefaz->XMLCadastro.Nome, "FRIGORIFICO A & B LTDA");
    EXPECT_EQ(peer.requestCount(kPath), 1);
    // The state is part of the cache key, so SP goes to the peer and meets the error.
    EXPECT_EQ(consulta(QStringLiteral("SP")), ResultadoSefaz::NaoConsultado);
    EXPECT_EQ(peer.requestCount(kPath), 2);

    // Older than a day: asked again and replaced.
    Bloco desabilitado;
    desabilitado.cSit = QStringLiteral("0");
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco(desabilitado))));
    // In Oracle date arithmetic 1.01 is a day and about 14 minutes, just past the limit.
    exec(QStringLiteral("UPDATE KORVO.CACHE_CADASTRO SET DATA = SYSDATE - 1.01"));
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(peer.requestCount(kPath), 3);
    // The new answer took the place of the old row and was not added beside it.
    EXPECT_EQ(cacheRows(), 1);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT XML FROM KORVO.CACHE_CADASTRO")).toString().contains(QStringLiteral("<cSit>0</cSit>")));

    // A kept text without a status is passed over.
    exec(QStringLiteral("UPDATE KORVO.CACHE_CADASTRO SET XML = '<infCad/>'"));
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(peer.requestCount(kPath), 4);

    // Each insert first purges what was written up to the start of the day before yesterday.
    exec(QStringLiteral("INSERT INTO KORVO.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('1', 'SP', '<cStat>111</cStat>', TRUNC(SYSDATE - 2))"));
    exec(QStringLiteral("INSERT INTO KORVO.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('2', 'SP', '<cStat>111</cStat>', SYSDATE - 1.5)"));
    // Ages the tested number's row, because only a query that asks and stores again triggers the
    // purge.
    exec(QStringLiteral("UPDATE KORVO.CACHE_CADASTRO SET DATA = SYSDATE - 1.01 WHERE CNPJ = '%1'").arg(kCnpj));
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO.CACHE_CADASTRO WHERE CNPJ = '1'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO.CACHE_CADASTRO WHERE CNPJ = '2'")).toInt(), 1);
    // Number 2 and the renewed row of the number just asked about.
    EXPECT_EQ(cacheRows(), 2);
}

// The form is shown modally, so ConsultaNovoCNPJ returns only when it closes. The clerk's steps
// are therefore handed to whenModal first and run while that call is waiting.
TEST_F(TaxpayerTest, InteractivelyTheLookupsAddressMayReplaceTheRegistrys)
{
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))));
    peer.on(kCepPath, cep({{"5002704", "79002000", "AV AFONSO PENA", "MS", "CAMPO GRANDE", "CENTRO"}}));

    whenModal([&] {
        activate(sefaz.get());
        EXPECT_FALSE(sefaz->pnResultado->isVisible());
        EXPECT_EQ(sefaz->lbDocumento->text(), "CNPJ");
        EXPECT_EQ(sefaz->edDocumento->text(), kCnpj);
        // While the result panel is hidden the form is shorter by its height; after the query it
        // grows back to the full 290.
        EXPECT_EQ(sefaz->height(), 290 - sefaz->pnResultado->height());
        saveScreenshot(*sefaz, QStringLiteral("taxpayer_before_query"));
        pick(sefaz->cbUF, QStringLiteral("MS"), userinput::PickBy::Keys);
        click(sefaz->B_Prosseguir);
        ASSERT_TRUE(sefaz->pnResultado->isVisible());
        EXPECT_EQ(sefaz->height(), 290);
        EXPECT_EQ(sefaz->lbProgresso->text(), QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
        EXPECT_EQ(sefaz->rbEnderecoCEP->text(), "AV AFONSO PENA CENTRO CAMPO GRANDE-MS");
        saveScreenshot(*sefaz, QStringLiteral("taxpayer_interactive"));
        // Chooses the address found by postal code in place of the registry's, which is what the
        // checks after the dialog look for.
        click(sefaz->rbEnderecoCEP);
        click(sefaz->B_Confirmar);
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(kCnpj, 1), ResultadoSefaz::Habilitado);
    EXPECT_EQ(sefaz->modalResult(), ui::mrOk);
    const TXMLCadastro& x = sefaz->XMLCadastro;
    EXPECT_EQ(x.Endereco, "AV AFONSO PENA");
    EXPECT_EQ(x.Bairro, "CENTRO");
    EXPECT_EQ(x.Cidade, "CAMPO GRANDE");
    // The lookup knows no house number, and the registry's 100 must not be carried over to a
    // different street.
    EXPECT_EQ(x.Numero, "");
    EXPECT_EQ(peer.requests().front().query(QStringLiteral("UF")), "MS");
}

TEST_F(TaxpayerTest, InteractivelyAnUnknownCepKeepsTheRegistrysAddress)
{
    peer.on(kPath, FakeAnswer::text(200, resposta("111", bloco({}))));
    // An empty list makes the service answer that it does not know the postal code.
    peer.on(kCepPath, cep({}));
    whenModal([&] {
        activate(sefaz.get());
        pick(sefaz->cbUF, QStringLiteral("MS"), userinput::PickBy::Keys);
        click(sefaz->B_Prosseguir);
        EXPECT_EQ(sefaz->rbEnderecoCEP->text(), QStringLiteral("CEP não encontrado!"));
        // With nothing found this choice cannot be picked, so confirming takes the registry's
        // address.
        EXPECT_FALSE(sefaz->rbEnderecoCEP->isEnabled());
        click(sefaz->B_Confirmar);
    });
    // The registration is enabled, but the result tells the caller that its postal code was not
    // found.
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(kCnpj, 1), ResultadoSefaz::CepNaoEncontrado);
    EXPECT_EQ(sefaz->XMLCadastro.Endereco, "RUA DAS FLORES, SALA 2");
    EXPECT_EQ(sefaz->XMLCadastro.Numero, "100");
}

TEST_F(TaxpayerTest, InteractivelyAFailureOffersAnotherQuery)
{
    // The answers are given in order, one for each request: first a failure, then a number that is
    // not registered.
    peer.on(kPath, std::vector<FakeAnswer>{FakeAnswer::text(503, "fora"), FakeAnswer::text(200, resposta("259", {}))});
    // The question comes after both queries. Yes returns to the form for another try, No closes
    // it.
    dialogs->expect(QStringLiteral("Deseja efetuar nova consulta?"), ui::mrYes);
    dialogs->expect(QStringLiteral("Deseja efetuar nova consulta?"), ui::mrNo);
    whenModal([&] {
        activate(sefaz.get());
        pick(sefaz->cbUF, QStringLiteral("SP"), userinput::PickBy::Keys);
        click(sefaz->B_Prosseguir);   // 503: not checked, asked again
        // After Yes the focus is back on the state, ready for another choice.
        EXPECT_EQ(QApplication::focusWidget(), sefaz->cbUF);
        click(sefaz->B_Prosseguir);   // not a taxpayer: asked, No closes
    });
    // The result is that of the last query, not of the failed first one, and the form counts as
    // cancelled because nothing was confirmed.
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(kCnpj, 1), ResultadoSefaz::OutraSituacao);
    EXPECT_EQ(sefaz->modalResult(), ui::mrCancel);
    EXPECT_EQ(peer.requestCount(kPath), 2);
}

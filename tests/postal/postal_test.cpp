// The postal-code lookup against a scripted SOAP service on the loopback address: what it sends,
// each kind of answer, what reaches the city and CEP tables, and the address search dialog.
#include "services/U_CEP.h"
#include "tests/support/FakeCepService.h"
#include "tests/support/ScreenFixture.h"

#include "platform/data/MemTable.h"
#include "platform/ui/Controls.h"

using namespace kw;
using namespace kw::testing;

namespace {

// Fields are positional: municipality code, eight-digit CEP, street, state, city and district.
// Neither this city nor its CEP may be in the demo tables, since the first test expects both rows
// to be added.
const CepStruct kNova{"5099999", "79999000", "RUA NOVA", "MS", "NOVA ALVORADA", "JARDIM"};
// The opposite case: Campo Grande in MS and CEP 79002-000 must already be in the demo tables, or
// the reuse test would see its counts grow.
const CepStruct kCampoGrande{"5002704", "79002000", "RUA CENTRAL", "MS", "CAMPO GRANDE", "CENTRO"};

} // namespace

// Each test gets its own scripted server and its own form. The two are joined only through
// environment variables, so a test can script an answer, call the form and then read what the
// server recorded.
class PostalTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The address is looked up at query time and not kept from the form's creation:
        // AnswersAndFailures changes this variable on a living form and expects the next query to
        // follow it.
        qputenv("KORVO_CEP_HOST", peer.url().toUtf8());
        qputenv("KORVO_CEP_HASHAUT", "hash-123");
        qputenv("KORVO_CEP_INFO", "info-x");
        form.reset(ui::Form::create<TF_CEP>());
        // Must stay well under the 3000 ms of the slow answer in AnswersAndFailures, yet long
        // enough for the loopback server to answer the other queries.
        form->tempoLimiteMs = 400;
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the form goes while the screen fixture beneath
        // it still stands.
        form.reset();
        // The environment belongs to the whole process, so values left here would reach the tests
        // that run later in it.
        for (const char* v : {"KORVO_CEP_HOST", "KORVO_CEP_HASHAUT", "KORVO_CEP_INFO"})
            qunsetenv(v);
        ScreenTest::TearDown();
    }
    static int count(const QString& sql) { return scalar(sql).toInt(); }

    // Declared before the form, so that it is destroyed after it.
    FakeHttpServer peer;
    ui::FormPtr<TF_CEP> form;
};

TEST_F(PostalTest, ANewAddressIsSentAsDigitsAndStoredWithItsCity)
{
    // Two records in one answer: the checks on Dados below hold only if the first is taken and the
    // second ignored.
    peer.on(kCepPath, cep({kNova, kCampoGrande}));
    // Read before the query because the new city must take the next value. With 500 in the
    // sequence, ID_CIDADE, CODIGO and the CEP row's CODIGO_CIDADE must all be 501.
    const double seq = scalar(QStringLiteral("SELECT VALUE FROM KW_SEQUENCE WHERE NAME = 'KORVO_FIN.SQ_CIDADE'")).toDouble();

    ASSERT_EQ(form->Consulta(QStringLiteral("79999-000")), ResultadoCep::Encontrado) << form->ultimaFalha.toStdString();

    const auto requests = peer.requests();
    // An assertion and not an expectation, because requests[0] is read next. It also shows that
    // one lookup costs exactly one call.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("SOAPAction"), "\"urn:U_QXT-IQXTCep#ConsultaCep\"");
    const auto p = parametros(requests[0]);
    EXPECT_EQ(p.value(QStringLiteral("pHashAut")), "hash-123");
    // The CEP changes its form on the way: typed as 79999-000, sent as 79999000, answered as
    // 79999000, and held in Dados and in the table as 79999-000.
    EXPECT_EQ(p.value(QStringLiteral("cep")), "79999000");
    EXPECT_EQ(p.value(QStringLiteral("pInfo")), "info-x");

    const TDadosCEP& d = form->Dados;  // the first record
    EXPECT_EQ(d.CEP, "79999-000");
    EXPECT_EQ(d.CodigoMunicipio, "5099999");
    EXPECT_EQ(d.Endereco, "RUA NOVA");
    EXPECT_EQ(d.Municipio, "NOVA ALVORADA");
    EXPECT_EQ(d.Bairro, "JARDIM");
    EXPECT_EQ(d.UF, "MS");
    EXPECT_EQ(d.IDCidade, seq + 1);
    // One arg() fills both places of %1, which also ties ID_CIDADE and CODIGO to the same number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CIDADE WHERE ID_CIDADE = %1 AND CODIGO = %1 AND DESCRICAO = 'NOVA ALVORADA'"
                                   " AND UF = 'MS' AND CODIGO_MUNICIPIO_IBGE = 5099999").arg(seq + 1)),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CEP WHERE CEP = '79999-000' AND LOGRADOURO = 'RUA NOVA'"
                                   " AND CODIGO_CIDADE = %1 AND BAIRRO = 'JARDIM'").arg(seq + 1)),
              1);
}

TEST_F(PostalTest, AKnownCityAndCepAreReused)
{
    peer.on(kCepPath, cep({kCampoGrande}));
    // Counts taken before the query keep the test independent of how many rows the demo data
    // holds.
    const int cidades = count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CIDADE"));
    const int ceps = count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CEP"));
    const double id = scalar(QStringLiteral("SELECT ID_CIDADE FROM KORVO_FIN.CIDADE WHERE DESCRICAO = 'CAMPO GRANDE' AND UF = 'MS'")).toDouble();

    ASSERT_EQ(form->Consulta(QStringLiteral("79002-000")), ResultadoCep::Encontrado);
    EXPECT_EQ(form->Dados.IDCidade, id);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CIDADE")), cidades);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CEP")), ceps);

    // A known city with a new CEP: only the CEP is added, under the city's id.
    CepStruct outra = kCampoGrande;
    outra.cep = QStringLiteral("79002111");
    // Scripting the same path again replaces its earlier answer.
    peer.on(kCepPath, cep({outra}));
    ASSERT_EQ(form->Consulta(QStringLiteral("79002-111")), ResultadoCep::Encontrado);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CIDADE")), cidades);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CEP WHERE CEP = '79002-111' AND CODIGO_CIDADE = %1").arg(id)), 1);
}

TEST_F(PostalTest, CepsNotWrittenAsFiveDigitsHyphenThreeAreNotAsked)
{
    // A good answer is scripted on purpose: a malformed CEP that got through would be found and
    // recorded, and both checks below would notice it.
    peer.on(kCepPath, cep({kCampoGrande}));
    // Several of these are nine characters long like a good CEP, so length alone cannot decide:
    // 7900-2000 has its hyphen one place early, ABCDE-FGH has it in the right place between
    // letters, and the last one begins with a space.
    for (const char* c : {"79002000", "7900-2000", "79002-00", "79002-0000", "", "ABCDE-FGH", " 79002-00"}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(form->Consulta(QLatin1String(c)), ResultadoCep::NaoEncontrado);
    }
    // The refusal comes before any network call, and it counts as not found rather than as a
    // failure.
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(PostalTest, AnswersAndFailures)
{
    // Each variant spoils a single field of kNova, so a refusal can only come from the check on
    // that field.
    CepStruct semCep = kNova;
    semCep.cep = QStringLiteral("7999");
    CepStruct ufEstranha = kNova;
    ufEstranha.uf = QStringLiteral("XX");
    CepStruct codigoEstranho = kNova;
    // Begins with digits, so a conversion that stopped at the first other character would accept
    // it as 50.
    codigoEstranho.cod_munic = QStringLiteral("50; DROP");
    CepStruct longo = kNova;
    longo.endereco = QString(201, u'A');
    const QByteArray fault = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                             "<faultstring>Hash inválido</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    struct Case {
        const char* nome;
        FakeAnswer answer;
        int resultado;
    };
    // Only the answer without records means not found; the other eight are failures. The slow one
    // carries a good record, so nothing but the time limit can make it fail.
    const Case cases[] = {
        {"no record", cep({}), ResultadoCep::NaoEncontrado},
        {"SOAP fault", FakeAnswer::text(500, fault, "text/xml"), ResultadoCep::Falha},
        {"HTTP 5xx", FakeAnswer::text(503, "fora"), ResultadoCep::Falha},
        {"malformed", FakeAnswer::text(200, "<SOAP-ENV:Envelope"), ResultadoCep::Falha},
        {"slower than the timeout", cep({kNova}).delayedBy(3000), ResultadoCep::Falha},
        {"CEP of the answer not eight digits", cep({semCep}), ResultadoCep::Falha},
        {"state outside the 27", cep({ufEstranha}), ResultadoCep::Falha},
        {"municipality code not a number", cep({codigoEstranho}), ResultadoCep::Falha},
        {"street longer than its column", cep({longo}), ResultadoCep::Falha},
    };
    const int cidades = count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CIDADE"));
    const int ceps = count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CEP"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        peer.on(kCepPath, c.answer);
        // One form serves all the cases, so each of them must leave Dados blank for the next.
        EXPECT_EQ(form->Consulta(QStringLiteral("79999-000")), c.resultado);
        EXPECT_EQ(form->Dados.IDCidade, 0);
        EXPECT_EQ(form->Dados.CEP, QString());
        if (c.resultado == ResultadoCep::Falha) {
            EXPECT_FALSE(form->ultimaFalha.isEmpty());
        }
    }
    // Counted once after the loop, as a row written by any of the cases would show. The overlong
    // street comes with a valid new city, so a city stored before its street was checked would be
    // caught here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CIDADE")), cidades);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.CEP")), ceps);

    qputenv("KORVO_CEP_HOST", FakeHttpServer::refusedUrl().toUtf8());
    EXPECT_EQ(form->Consulta(QStringLiteral("79999-000")), ResultadoCep::Falha);
    qputenv("KORVO_CEP_HOST", "");
    EXPECT_EQ(form->Consulta(QStringLiteral("79999-000")), ResultadoCep::Falha);
    // The loop only asks for some failure text; this message is compared word for word.
    EXPECT_EQ(form->ultimaFalha, QStringLiteral("Endereço do serviço de CEP não configurado"));
}

TEST_F(PostalTest, TheAddressSearchListsTheServicesCepsAndTakesTheChosenOne)
{
    // Same city as the first record but another CEP and street, so Dados.CEP tells which of the
    // two was chosen.
    CepStruct segunda = kCampoGrande;
    segunda.cep = QStringLiteral("79002111");
    segunda.endereco = QStringLiteral("RUA CENTRAL - ATE 500");
    // Both operations arrive on one path and are told apart by SOAPAction: the search gets two
    // records, the lookup that follows gets the chosen one. The lambda holds segunda by reference,
    // so segunda must live until the last request.
    peer.on(kCepPath, [&](const FakeRequest& r) {
        if (r.header("SOAPAction").contains("ConsultaEndereco"))
            return FakeAnswer::text(200, respostaCep(QStringLiteral("ConsultaEndereco"), {kCampoGrande, segunda}));
        return cep({segunda});
    });

    int resultado = 0;
    // Registered before Pesquisa is called, because Pesquisa returns only when these steps have
    // closed the screen.
    whenModal([&] {
        activate(form.get());
        // Typed in lower case; the request is expected to carry RUA CENTRAL, CAMPO GRANDE and MS.
        typeInto(form->edtEnd, QStringLiteral("rua central"));
        typeInto(form->edtMunic, QStringLiteral("campo grande"));
        typeInto(form->edtUf, QStringLiteral("ms"));
        press(QStringLiteral("F3"));
        ASSERT_EQ(form->mtEndereco->recordCount(), 2);
        EXPECT_EQ(columnValues(*form->mtEndereco, QStringLiteral("Cep")), QStringList({"79002-000", "79002-111"}));
        saveScreenshot(*form, QStringLiteral("postal_search"));
        // Rows count from zero, so row 1 is the second record. Taking the first one by default
        // would fail the check on Dados.CEP.
        clickCell(form->DBGrid1->tree(), 1, form->DBGrid1->model()->modelColumn(0));
        press(QStringLiteral("Enter"));
    });
    resultado = form->Pesquisa();
    EXPECT_EQ(resultado, ResultadoCep::Encontrado);
    EXPECT_EQ(form->Dados.CEP, "79002-111");

    const auto requests = peer.requests();
    // One request for the search, then one that looks up the chosen CEP by its digits, 79002111,
    // as if it had been typed.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("SOAPAction"), "\"urn:U_QXT-IQXTCep#ConsultaEndereco\"");
    const auto p = parametros(requests[0]);
    EXPECT_EQ(p.value(QStringLiteral("endereco")), "RUA CENTRAL");
    EXPECT_EQ(p.value(QStringLiteral("bairro")), "");
    EXPECT_EQ(p.value(QStringLiteral("nome_munic")), "CAMPO GRANDE");
    EXPECT_EQ(p.value(QStringLiteral("uf")), "MS");
    EXPECT_EQ(p.value(QStringLiteral("limit")), "30");
    EXPECT_EQ(p.value(QStringLiteral("pHashAut")), "hash-123");
    EXPECT_EQ(parametros(requests[1]).value(QStringLiteral("cep")), "79002111");
}

TEST_F(PostalTest, TheAddressSearchClosedWithoutChoiceAsksNothingMore)
{
    peer.on(kCepPath, FakeAnswer::text(200, respostaCep(QStringLiteral("ConsultaEndereco"), {})));
    whenModal([&] {
        activate(form.get());
        typeInto(form->edtEnd, QStringLiteral("RUA QUE NAO HA"));
        press(QStringLiteral("F3"));
        EXPECT_TRUE(form->mtEndereco->isEmpty());
        press(QStringLiteral("Escape"));
    });
    EXPECT_EQ(form->Pesquisa(), ResultadoCep::Cancelado);
    // The single request is the search itself; leaving with Escape sends no lookup.
    EXPECT_EQ(peer.requests().size(), 1u);
}

TEST_F(PostalTest, TheServiceDescriptionNamesTheEndpoint)
{
    // Builds a description with two decoys that lead to /errado: the right port name under another
    // service, and another port under the right service. Only a match on both names reaches
    // /ws/soap.
    auto descricao = [&](const QString& servico, const QString& porta) {
        return QStringLiteral(
                   "<?xml version=\"1.0\"?><definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\""
                   " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" name=\"IQXTCepservice\">"
                   "<service name=\"Outro\"><port name=\"IQXTCepPort\"><soap:address location=\"%1\"/></port></service>"
                   "<service name=\"%2\"><port name=\"Outra\"><soap:address location=\"%1\"/></port>"
                   "<port name=\"%3\"><soap:address location=\"%4\"/></port></service></definitions>")
            .arg(peer.url(QStringLiteral("/errado")), servico, porta, peer.url(QStringLiteral("/ws/soap")))
            .toUtf8();
    };
    const QByteArray wsdlPath = kCaminhoWsdlCep;
    peer.on(wsdlPath, FakeAnswer::text(200, descricao(QStringLiteral("IQXTCepservice"), QStringLiteral("IQXTCepPort")), "text/xml"));
    peer.on("/ws/soap", cep({kCampoGrande}));
    // No address is given, so the description is fetched from kCaminhoWsdlCep on the host set in
    // SetUp, and the query then goes to the endpoint it names.
    const CepStructArray r = ObtemServicoCep(true, {}, 2000)->ConsultaCep(QStringLiteral("h"), QStringLiteral("79002000"), QStringLiteral("i"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].nome_munic, "CAMPO GRANDE");
    EXPECT_EQ(peer.requestCount("/ws/soap"), 1);
    EXPECT_EQ(peer.requestCount("/errado"), 0);

    // An explicit address is the description's; one without the port, or none at all, is refused.
    peer.on("/outra.wsdl", FakeAnswer::text(200, descricao(QStringLiteral("IQXTCepservice"), QStringLiteral("OutraPort")), "text/xml"));
    // The refusal comes while the service is being obtained, before any query is made.
    EXPECT_THROW(ObtemServicoCep(true, peer.url(QStringLiteral("/outra.wsdl")), 2000), ErroServicoCep);
    EXPECT_THROW(ObtemServicoCep(true, peer.url(QStringLiteral("/nada.wsdl")), 2000), ErroServicoCep);
    // Still the one call made above, although the refused description also names /ws/soap under
    // its other port.
    EXPECT_EQ(peer.requestCount("/ws/soap"), 1);
}

// The SOAP call against the scripted loopback peer: the envelope it sends and how answers, faults
// and broken answers come back.
#include "platform/net/SoapCall.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/SoapRequest.h"

#include <gtest/gtest.h>

using namespace kw;
using kw::testing::FakeAnswer;
using kw::testing::FakeHttpServer;
using kw::testing::SoapParameter;

namespace {

const QString kNs = QStringLiteral("urn:Exemplo-IServico");

QByteArray envelope(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
           " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
           "<SOAP-ENV:Header><x>ignored</x></SOAP-ENV:Header>"
           "<SOAP-ENV:Body>"
        + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

} // namespace

TEST(SoapCall, TheEnvelopeCarriesOperationNamespaceActionAndEscapedValues)
{
    FakeHttpServer peer;
    peer.on("/soap", FakeAnswer::text(200, envelope("<NS1:OpResponse xmlns:NS1=\"urn:Exemplo-IServico\"><return>ok</return></NS1:OpResponse>"),
                                      "text/xml"));
    net::SoapCall call(peer.url("/soap"), kNs, kNs + QStringLiteral("#"));
    const net::SoapResult r = call.invoke(QStringLiteral("Op"), {{QStringLiteral("texto"), QStringLiteral("a<b>&\"c\" ção")},
                                                                 {QStringLiteral("limite"), QStringLiteral("30"), QStringLiteral("xsd:int")}});
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(r.value.name, QStringLiteral("return"));
    EXPECT_EQ(r.value.text, QStringLiteral("ok"));

    const auto got = peer.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].header("SOAPAction"), "\"urn:Exemplo-IServico#Op\"");
    EXPECT_EQ(got[0].header("Content-Type"), "text/xml; charset=utf-8");

    // Read the envelope back as XML: operation in its namespace, parameters typed, values intact.
    const kw::testing::SoapRequest sent = kw::testing::readSoapRequest(got[0]);
    ASSERT_TRUE(sent.error.isEmpty()) << sent.error.toStdString();
    EXPECT_EQ(sent.operation, QStringLiteral("Op"));
    EXPECT_EQ(sent.operationNamespace, kNs);
    EXPECT_EQ(sent.encodingStyle, QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"));
    EXPECT_EQ(sent.parameters.value(QStringLiteral("texto")), (SoapParameter{QStringLiteral("xsd:string"), QStringLiteral("a<b>&\"c\" ção")}));
    EXPECT_EQ(sent.parameters.value(QStringLiteral("limite")), (SoapParameter{QStringLiteral("xsd:int"), QStringLiteral("30")}));
}

TEST(SoapCall, AnswersInlineOrByReferenceReadTheSame)
{
    const QByteArray inlineAnswer = envelope(
        "<NS1:R xmlns:NS1=\"urn:x\"><return SOAP-ENC:arrayType=\"NS2:S[2]\">"
        "<item><a>1</a><b>um</b></item><item><a>2</a><b>&lt;dois&gt;</b></item></return></NS1:R>");
    const QByteArray byReference = envelope(
        "<NS1:R xmlns:NS1=\"urn:x\"><return href=\"#1\"/></NS1:R>"
        "<SOAP-ENC:Array id=\"1\"><item href=\"#2\"/><item href=\"#3\"/></SOAP-ENC:Array>"
        "<NS2:S id=\"2\" xmlns:NS2=\"urn:y\"><a>1</a><b>um</b></NS2:S>"
        "<NS2:S id=\"3\" xmlns:NS2=\"urn:y\"><a>2</a><b>&lt;dois&gt;</b></NS2:S>");
    for (const QByteArray& answer : {inlineAnswer, byReference}) {
        const net::SoapResult r = net::readSoapAnswer(answer);
        ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
        EXPECT_EQ(r.response.name, QStringLiteral("R"));
        ASSERT_EQ(r.value.children.size(), 2u);
        EXPECT_EQ(r.value.children[0].childText(QStringLiteral("b")), QStringLiteral("um"));
        EXPECT_EQ(r.value.children[1].childText(QStringLiteral("a")), QStringLiteral("2"));
        EXPECT_EQ(r.value.children[1].childText(QStringLiteral("b")), QStringLiteral("<dois>"));
        EXPECT_EQ(r.value.children[1].childText(QStringLiteral("nada")), QString());
    }
    // An empty array is an answer, not a failure.
    const net::SoapResult empty = net::readSoapAnswer(envelope("<NS1:R xmlns:NS1=\"urn:x\"><return/></NS1:R>"));
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value.children.empty());
}

TEST(SoapCall, FaultsAndBrokenAnswers)
{
    FakeHttpServer peer;
    const QByteArray fault = envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                      "<faultstring>Hash de autenticação inválido</faultstring></SOAP-ENV:Fault>");
    peer.on("/fault", FakeAnswer::text(500, fault, "text/xml"));
    peer.on("/500", FakeAnswer::text(500, "<html>erro interno</html>"));
    peer.on("/garbage", FakeAnswer::text(200, "isto nao e XML <"));
    peer.on("/notsoap", FakeAnswer::text(200, "<a><b/></a>"));
    peer.on("/empty", FakeAnswer::text(200, envelope("")));
    peer.on("/dtd", FakeAnswer::text(200, "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"boom\">]>"
                                          "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                          "<SOAP-ENV:Body><R><return>&e;</return></R></SOAP-ENV:Body></SOAP-ENV:Envelope>"));

    struct Case {
        const char* name;
        QString url;
        net::SoapError error;
    };
    const Case cases[] = {
        {"fault", peer.url("/fault"), net::SoapError::Fault},
        {"500 without an envelope", peer.url("/500"), net::SoapError::Http},
        {"not XML", peer.url("/garbage"), net::SoapError::BadAnswer},
        {"not an envelope", peer.url("/notsoap"), net::SoapError::BadAnswer},
        {"an empty body", peer.url("/empty"), net::SoapError::BadAnswer},
        {"a document type", peer.url("/dtd"), net::SoapError::BadAnswer},
        {"not found", peer.url("/nothing"), net::SoapError::Http},
        {"refused", FakeHttpServer::refusedUrl("/soap"), net::SoapError::Http},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::SoapCall call(c.url, kNs, kNs + QStringLiteral("#"));
        call.timeoutMs = 2000;
        const net::SoapResult r = call.invoke(QStringLiteral("Op"), {});
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.errorText.isEmpty());
    }
    net::SoapCall call(peer.url("/fault"), kNs, kNs + QStringLiteral("#"));
    const net::SoapResult r = call.invoke(QStringLiteral("Op"), {});
    EXPECT_EQ(r.faultCode, QStringLiteral("SOAP-ENV:Server"));
    EXPECT_EQ(r.errorText, QStringLiteral("Hash de autenticação inválido"));
}

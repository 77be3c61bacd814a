// The HTTP client against the scripted loopback peer: what goes on the wire, what comes back, and
// how each kind of failure is told apart.
#include "platform/net/HttpClient.h"
#include "tests/support/FakeHttpServer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kw;
using kw::testing::FakeAnswer;
using kw::testing::FakeHttpServer;

namespace {

net::HttpResponse get(const QString& url, int timeoutMs = 5000)
{
    net::HttpRequest req;
    req.url = url;
    req.timeoutMs = timeoutMs;
    return net::HttpClient().send(req);
}

} // namespace

TEST(HttpClient, GetSendsHeadersBasicAuthAndEncodedQuery)
{
    FakeHttpServer peer(QStringLiteral("127.0.0.1"));
    peer.on("/api/x", FakeAnswer::text(200, "corpo").withHeader("X-Answer", "sim"));

    net::HttpRequest req;
    req.caFile = peer.certificateFile();
    req.url = net::withQuery(peer.url("/api/x"), {{"cnpj", "12.345/0001-99"}, {"nome", "A&B=C #1 ção"}});
    req.headers = {{"encode", "true"}, {"grupo", "G1"}};
    req.auth = net::HttpAuth::basic("usuario", "s3nh@:x");
    const net::HttpResponse res = net::HttpClient().send(req);

    ASSERT_TRUE(res.succeeded()) << res.errorText.toStdString();
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, "corpo");
    EXPECT_EQ(res.header("x-answer"), "sim");
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& got = requests[0];
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.path, "/api/x");
    EXPECT_EQ(got.query("cnpj"), "12.345/0001-99");
    EXPECT_EQ(got.query("nome"), QStringLiteral("A&B=C #1 ção"));
    EXPECT_FALSE(got.rawQuery().contains(' '));
    EXPECT_FALSE(got.rawQuery().contains('#'));
    EXPECT_EQ(got.header("encode"), "true");
    EXPECT_EQ(got.header("grupo"), "G1");
    EXPECT_EQ(got.basicAuth(), std::make_pair(QStringLiteral("usuario"), QStringLiteral("s3nh@:x")));
    EXPECT_TRUE(got.body.isEmpty());
}

TEST(HttpClient, MethodsCarryTheBodyOnlyWhereItBelongs)
{
    struct Case {
        net::HttpMethod method;
        QByteArray wire;
        bool body;
    };
    const Case cases[] = {
        {net::HttpMethod::Get, "GET", false},     {net::HttpMethod::Post, "POST", true},
        {net::HttpMethod::Put, "PUT", true},      {net::HttpMethod::Patch, "PATCH", true},
        {net::HttpMethod::Delete, "DELETE", false},
    };
    FakeHttpServer peer(QStringLiteral("127.0.0.1"));
    peer.on("/r", FakeAnswer::text(201, "{}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire.toStdString());
        peer.clearRequests();
        net::HttpRequest req;
        req.caFile = peer.certificateFile();
        req.method = c.method;
        req.url = peer.url("/r");
        req.body = c.body ? QByteArray(3000, 'j') : QByteArray();  // above curl's 100-continue size
        req.contentType = "application/json";
        req.auth = net::HttpAuth::bearer("tok-123");
        const net::HttpResponse res = net::HttpClient().send(req);
        EXPECT_TRUE(res.succeeded());
        EXPECT_EQ(res.status, 201);
        const auto got = peer.requests();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, c.wire);
        EXPECT_EQ(got[0].body, req.body);
        EXPECT_EQ(got[0].header("Content-Type"), c.body ? QByteArray("application/json") : QByteArray());
        EXPECT_EQ(got[0].header("Authorization"), "Bearer tok-123");
    }
}

TEST(HttpClient, FailuresAreToldApart)
{
    FakeHttpServer peer;
    peer.on("/500", FakeAnswer::text(500, R"({"message":"falhou no servidor","code":17})", "application/json"));
    peer.on("/slow", FakeAnswer::text(200, "tarde").delayedBy(3000));
    peer.on("/closed", FakeAnswer::closeWithoutAnswer());
    peer.on("/garbage", FakeAnswer::raw("isto nao e HTTP\r\n\r\n"));
    peer.on("/short", FakeAnswer::shortBody("metade"));
    peer.on("/big", FakeAnswer::text(200, QByteArray(64 * 1024, 'x')));
    const QString host = QStringLiteral("127.0.0.1:%1").arg(peer.port());

    struct Case {
        const char* name;
        QString url;
        net::HttpError error;
        QString says;  // part of the message
        net::HttpHeaders headers = {};
        net::HttpAuth auth = {};
    };
    const Case cases[] = {
        {"HTTP 5xx with the peer's words", peer.url("/500"), net::HttpError::HttpStatus,
         QStringLiteral("O servidor %1 respondeu HTTP 500 Internal Server Error: falhou no servidor").arg(host)},
        {"unscripted path", peer.url("/nothing"), net::HttpError::HttpStatus, QStringLiteral("HTTP 404 Not Found: not found")},
        {"slower than the timeout", peer.url("/slow"), net::HttpError::Timeout, QStringLiteral("O servidor %1 não respondeu em 0,3 s").arg(host)},
        {"closed without answer", peer.url("/closed"), net::HttpError::Transport, QStringLiteral("fechou a conexão sem responder")},
        {"not HTTP", peer.url("/garbage"), net::HttpError::BadAnswer, QStringLiteral("não pôde ser lida")},
        {"body shorter than announced", peer.url("/short"), net::HttpError::BadAnswer, QStringLiteral("não pôde ser lida")},
        {"longer than allowed", peer.url("/big"), net::HttpError::TooLarge, QStringLiteral("passou do tamanho máximo aceito (16 KB)")},
        {"connection refused", FakeHttpServer::refusedUrl("/x"), net::HttpError::ConnectFailed, QStringLiteral("recusou a conexão")},
        {"credentials over plain http", peer.url("/500"), net::HttpError::Insecure, QStringLiteral("só são enviadas por conexão segura (https)"), {},
         net::HttpAuth::basic("u", "segredo")},
        {"a token over plain http", peer.url("/500"), net::HttpError::Insecure, host, {}, net::HttpAuth::bearer("segredo")},
        {"not http(s)", QStringLiteral("ftp://127.0.0.1/x"), net::HttpError::InvalidRequest, QStringLiteral("inválido")},
        {"relative", QStringLiteral("/x"), net::HttpError::InvalidRequest, QStringLiteral("inválido")},
        {"credentials in the address", QStringLiteral("https://u:segredo@127.0.0.1:1/"), net::HttpError::InvalidRequest, QStringLiteral("usuário ou senha")},
        {"a header value that would start another", peer.url("/500"), net::HttpError::InvalidRequest, QStringLiteral("inválido"),
         {{"cnpj", "1\r\nX-Evil: 1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::HttpRequest req;
        req.url = c.url;
        req.timeoutMs = 300;
        req.maxResponseBytes = 16 * 1024;
        req.headers = c.headers;
        req.auth = c.auth;
        const net::HttpResponse res = net::HttpClient().send(req);
        EXPECT_EQ(res.error, c.error) << res.errorText.toStdString();
        EXPECT_FALSE(res.succeeded());
        EXPECT_EQ(res.transportFailed(), c.error != net::HttpError::HttpStatus);
        EXPECT_TRUE(res.errorText.contains(c.says)) << res.errorText.toStdString();
        EXPECT_FALSE(res.errorText.contains(QStringLiteral("segredo")));
    }
    const net::HttpResponse five = get(peer.url("/500"));
    EXPECT_EQ(five.status, 500);
    EXPECT_EQ(five.body, R"({"message":"falhou no servidor","code":17})");
    EXPECT_EQ(peer.requestCount("/500"), 2) << "neither the refused header nor the credentials over http reached the peer";
}

TEST(HttpClient, AWaitingCallerMayRepaintAndCancel)
{
    FakeHttpServer peer;
    peer.on("/hang", FakeAnswer::text(200, "tarde").delayedBy(10000));
    peer.on("/ok", FakeAnswer::text(200, "pronto").delayedBy(200));

    int calls = 0;
    net::HttpRequest req;
    req.url = peer.url("/ok");
    req.onWait = [&calls] { return ++calls > 0; };
    net::HttpResponse res = net::HttpClient().send(req);
    EXPECT_TRUE(res.succeeded()) << res.errorText.toStdString();
    EXPECT_EQ(res.body, "pronto");
    EXPECT_GE(calls, 2) << "called while the answer was on its way";

    calls = 0;
    req.url = peer.url("/hang");
    req.onWait = [&calls] { return ++calls < 4; };
    QElapsedTimer clock;
    clock.start();
    res = net::HttpClient().send(req);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(res.error, net::HttpError::Cancelled);
    EXPECT_EQ(res.errorText, QStringLiteral("Operação cancelada pelo usuário"));
    EXPECT_EQ(calls, 4);
}

TEST(HttpClient, ThePeersOwnWords)
{
    const std::pair<QByteArray, QString> cases[] = {
        {R"({"message":"  link   expirado "})", QStringLiteral("link expirado")},
        {R"({"code":1,"error":"invalid_client","error_description":"cliente desconhecido"})", QStringLiteral("cliente desconhecido")},
        {R"({"mensagem":"CNPJ inválido"})", QStringLiteral("CNPJ inválido")},
        {"<html><body><h1>502</h1> Bad gateway</body></html>", QStringLiteral("502 Bad gateway")},
        {"fora do ar\r\n", QStringLiteral("fora do ar")},
        {R"({"id":7})", QString()},
        {R"([1,2])", QString()},
        {"", QString()},
    };
    for (const auto& [body, want] : cases)
        EXPECT_EQ(net::peerMessage(body), want) << body.toStdString();
    EXPECT_EQ(net::peerMessage(QByteArray(500, 'a'), 10), QStringLiteral("aaaaaaaaa") + QChar(0x2026));
}

TEST(HttpClient, OnlyAGetFollowsARedirectAndOnlyWithinItsOrigin)
{
    FakeHttpServer home(QStringLiteral("127.0.0.1"));
    FakeHttpServer other(QStringLiteral("127.0.0.1"));  // another port: another origin
    home.on("/same", FakeAnswer::redirect(302, "/final"));
    home.on("/away", FakeAnswer::redirect(302, other.url("/final").toUtf8()));
    home.on("/keep", FakeAnswer::redirect(307, "/final"));
    home.on("/loop", FakeAnswer::redirect(302, "/loop"));
    home.on("/final", FakeAnswer::text(200, "home"));
    other.on("/final", FakeAnswer::text(200, "other"));
    const QString homeHost = QStringLiteral("127.0.0.1:%1").arg(home.port());
    const QString otherHost = QStringLiteral("127.0.0.1:%1").arg(other.port());

    auto send = [&home](net::HttpMethod method, const QString& path, int maxRedirects = 5) {
        net::HttpRequest req;
        req.method = method;
        req.url = home.url(path);
        req.caFile = home.certificateFile();
        req.body = "{\"a\":1}";
        req.maxRedirects = maxRedirects;
        req.auth = net::HttpAuth::basic("u", "segredo");
        return net::HttpClient().send(req);
    };

    // Within the origin a GET follows, credentials and all.
    net::HttpResponse r = send(net::HttpMethod::Get, QStringLiteral("/same"));
    ASSERT_TRUE(r.succeeded()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, "home");
    EXPECT_EQ(r.finalUrl, home.url("/final"));
    EXPECT_EQ(home.requests().back().basicAuth().second, QStringLiteral("segredo"));

    struct Case {
        const char* name;
        net::HttpMethod method;
        const char* path;
        int status;
        QString says;
    };
    const Case cases[] = {
        {"a GET to another origin", net::HttpMethod::Get, "/away", 302, QStringLiteral("redirecionando para %1").arg(otherHost)},
        {"a POST to another origin", net::HttpMethod::Post, "/away", 302, QStringLiteral("respondeu HTTP 302 redirecionando para %1").arg(otherHost)},
        {"a POST within the origin", net::HttpMethod::Post, "/keep", 307, QStringLiteral("não são reenviadas")},
        {"a PUT", net::HttpMethod::Put, "/keep", 307, QStringLiteral("não são reenviadas")},
        {"a PATCH", net::HttpMethod::Patch, "/keep", 307, QStringLiteral("não são reenviadas")},
        {"a DELETE", net::HttpMethod::Delete, "/keep", 307, QStringLiteral("não são reenviadas")},
        {"a loop", net::HttpMethod::Get, "/loop", 302, QStringLiteral("redirecionamentos demais")},
    };
    home.clearRequests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r = send(c.method, QString::fromLatin1(c.path), 3);
        EXPECT_EQ(r.error, net::HttpError::RedirectRefused);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.errorText.startsWith(QStringLiteral("O servidor %1 respondeu HTTP %2").arg(homeHost).arg(c.status))) << r.errorText.toStdString();
        EXPECT_TRUE(r.errorText.contains(c.says)) << r.errorText.toStdString();
    }
    EXPECT_TRUE(other.requests().empty()) << "nothing went to the other origin";
    EXPECT_EQ(home.requestCount("/final"), 0) << "nothing was resent";

    r = send(net::HttpMethod::Get, QStringLiteral("/same"), 0);
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.error, net::HttpError::HttpStatus);
    EXPECT_EQ(r.header("Location"), "/final");
}

TEST(HttpClient, HttpsNeverFallsBackToPlainText)
{
    // A plain-text peer behind an https address: the handshake fails and the peer never sees a
    // readable request (so no credentials in the clear).
    FakeHttpServer peer;
    peer.on("/x", FakeAnswer::text(200, "plain"));
    net::HttpRequest req;
    req.url = QStringLiteral("https://127.0.0.1:%1/x").arg(peer.port());
    req.timeoutMs = 500;
    req.auth = net::HttpAuth::basic("u", "segredo");
    const net::HttpResponse res = net::HttpClient().send(req);
    EXPECT_TRUE(res.transportFailed());
    EXPECT_TRUE(peer.requests().empty());
}

TEST(HttpClient, PercentEncodingAndOrigins)
{
    const std::pair<QString, QString> encoded[] = {
        {QStringLiteral("abcXYZ019-._~"), QStringLiteral("abcXYZ019-._~")},
        {QStringLiteral("a&b=c#d e+f/g?"), QStringLiteral("a%26b%3Dc%23d%20e%2Bf%2Fg%3F")},
        {QStringLiteral("ção"), QStringLiteral("%C3%A7%C3%A3o")},
        {QString(), QString()},
    };
    for (const auto& [value, want] : encoded)
        EXPECT_EQ(net::percentEncode(value), want) << value.toStdString();

    EXPECT_EQ(net::withQuery(QStringLiteral("http://h/p"), {{"a", "1 2"}, {"b c", "&"}}),
              QStringLiteral("http://h/p?a=1%202&b%20c=%26"));
    EXPECT_EQ(net::withQuery(QStringLiteral("http://h/p?x=1"), {{"a", "2"}}), QStringLiteral("http://h/p?x=1&a=2"));

    const std::pair<QString, QString> origins[] = {
        {QStringLiteral("http://Host.Example/x"), QStringLiteral("http://host.example:80")},
        {QStringLiteral("https://h:8443/x?y"), QStringLiteral("https://h:8443")},
        {QStringLiteral("HTTPS://h/"), QStringLiteral("https://h:443")},
        {QStringLiteral("ftp://h/"), QString()},
        {QStringLiteral("h:80/x"), QString()},
    };
    for (const auto& [url, want] : origins)
        EXPECT_EQ(net::originOf(url), want) << url.toStdString();
}

TEST(HttpClient, HttpsPeersAreVerified)
{
    FakeHttpServer trusted(QStringLiteral("127.0.0.1"));
    FakeHttpServer otherName(QStringLiteral("outro.example"));
    FakeHttpServer plain;
    trusted.on("/x", FakeAnswer::text(200, "seguro"));
    trusted.on("/down", FakeAnswer::redirect(302, plain.url("/x").toUtf8()));
    otherName.on("/x", FakeAnswer::text(200, "seguro"));
    plain.on("/x", FakeAnswer::text(200, "aberto"));

    auto send = [](const QString& url, const QString& caFile) {
        net::HttpRequest req;
        req.url = url;
        req.caFile = caFile;
        req.timeoutMs = 2000;
        req.auth = net::HttpAuth::basic("u", "segredo");
        return net::HttpClient().send(req);
    };

    net::HttpResponse r = send(trusted.url("/x"), trusted.certificateFile());
    ASSERT_TRUE(r.succeeded()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, "seguro");
    EXPECT_EQ(trusted.requests().at(0).basicAuth().second, QStringLiteral("segredo"));

    struct Case {
        const char* name;
        QString url;
        QString caFile;
        net::HttpError error;
    };
    const Case cases[] = {
        {"a certificate nobody vouches for", trusted.url("/x"), QString(), net::HttpError::Tls},
        {"a certificate for another name", otherName.url("/x"), otherName.certificateFile(), net::HttpError::Tls},
        {"a redirect down to plain http", trusted.url("/down"), trusted.certificateFile(), net::HttpError::RedirectRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r = send(c.url, c.caFile);
        EXPECT_EQ(r.error, c.error) << r.errorText.toStdString();
    }
    EXPECT_EQ(trusted.requestCount("/x"), 1) << "no credentials went to an unverified peer";
    EXPECT_TRUE(otherName.requests().empty());
    EXPECT_TRUE(plain.requests().empty());
}

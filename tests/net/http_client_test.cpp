// The HTTP client against the scripted loopback peer: what goes on the wire, what comes back, and
// how each kind of failure is told apart.
#include "platform/net/HttpClient.h"
#include "tests/support/FakeHttpServer.h"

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
    FakeHttpServer peer;
    peer.on("/api/x", FakeAnswer::text(200, "corpo").withHeader("X-Answer", "sim"));

    net::HttpRequest req;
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
    FakeHttpServer peer;
    peer.on("/r", FakeAnswer::text(201, "{}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire.toStdString());
        peer.clearRequests();
        net::HttpRequest req;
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
    peer.on("/500", FakeAnswer::text(500, "falhou no servidor"));
    peer.on("/slow", FakeAnswer::text(200, "tarde").delayedBy(3000));
    peer.on("/closed", FakeAnswer::closeWithoutAnswer());
    peer.on("/garbage", FakeAnswer::raw("isto nao e HTTP\r\n\r\n"));
    peer.on("/short", FakeAnswer::shortBody("metade"));
    peer.on("/big", FakeAnswer::text(200, QByteArray(64 * 1024, 'x')));

    struct Case {
        const char* name;
        QString url;
        net::HttpError error;
        net::HttpHeaders headers = {};
    };
    const Case cases[] = {
        {"HTTP 5xx keeps the answer", peer.url("/500"), net::HttpError::HttpStatus},
        {"unscripted path", peer.url("/nothing"), net::HttpError::HttpStatus},
        {"slower than the timeout", peer.url("/slow"), net::HttpError::Timeout},
        {"closed without answer", peer.url("/closed"), net::HttpError::Transport},
        {"not HTTP", peer.url("/garbage"), net::HttpError::Transport},
        {"body shorter than announced", peer.url("/short"), net::HttpError::Transport},
        {"longer than allowed", peer.url("/big"), net::HttpError::TooLarge},
        {"connection refused", FakeHttpServer::refusedUrl("/x"), net::HttpError::ConnectFailed},
        {"not http(s)", QStringLiteral("ftp://127.0.0.1/x"), net::HttpError::InvalidRequest},
        {"relative", QStringLiteral("/x"), net::HttpError::InvalidRequest},
        {"credentials in the address", QStringLiteral("http://u:segredo@127.0.0.1:1/"), net::HttpError::InvalidRequest},
        {"a header value that would start another", peer.url("/500"), net::HttpError::InvalidRequest, {{"cnpj", "1\r\nX-Evil: 1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::HttpRequest req;
        req.url = c.url;
        req.timeoutMs = 300;
        req.maxResponseBytes = 16 * 1024;
        req.headers = c.headers;
        req.auth = net::HttpAuth::basic("u", "segredo");
        const net::HttpResponse res = net::HttpClient().send(req);
        EXPECT_EQ(res.error, c.error) << res.errorText.toStdString();
        EXPECT_FALSE(res.succeeded());
        EXPECT_EQ(res.transportFailed(), c.error != net::HttpError::HttpStatus);
        EXPECT_FALSE(res.errorText.isEmpty());
        EXPECT_FALSE(res.errorText.contains(QStringLiteral("segredo")));
    }
    const net::HttpResponse five = get(peer.url("/500"));
    EXPECT_EQ(five.status, 500);
    EXPECT_EQ(five.body, "falhou no servidor");
    EXPECT_EQ(five.errorText, QStringLiteral("HTTP 500 Internal Server Error"));
    EXPECT_EQ(peer.requestCount("/500"), 2) << "the refused header never reached the peer";
}

TEST(HttpClient, RedirectsKeepCredentialsAtHome)
{
    FakeHttpServer home;
    FakeHttpServer other;  // another port: another origin
    home.on("/same", FakeAnswer::redirect(302, "/final"));
    home.on("/away", FakeAnswer::redirect(307, other.url("/final").toUtf8()));
    home.on("/post", FakeAnswer::redirect(303, "/final"));
    home.on("/loop", FakeAnswer::redirect(302, "/loop"));
    home.on("/final", FakeAnswer::text(200, "home"));
    other.on("/final", FakeAnswer::text(200, "other"));

    auto send = [](net::HttpMethod method, const QString& url, int maxRedirects = 5) {
        net::HttpRequest req;
        req.method = method;
        req.url = url;
        req.body = "{\"a\":1}";
        req.maxRedirects = maxRedirects;
        req.headers = {{"Cookie", "sessao=1"}, {"X-Keep", "1"}};
        req.auth = net::HttpAuth::basic("u", "segredo");
        return net::HttpClient().send(req);
    };

    net::HttpResponse r = send(net::HttpMethod::Get, home.url("/same"));
    EXPECT_EQ(r.body, "home");
    EXPECT_EQ(r.finalUrl, home.url("/final"));
    EXPECT_EQ(home.requests().back().basicAuth().second, QStringLiteral("segredo"));
    EXPECT_EQ(home.requests().back().header("Cookie"), "sessao=1");

    r = send(net::HttpMethod::Put, home.url("/away"));
    ASSERT_TRUE(r.succeeded());
    EXPECT_EQ(r.body, "other");
    ASSERT_EQ(other.requests().size(), 1u);
    EXPECT_EQ(other.requests()[0].method, "PUT");           // 307 keeps the method and the body
    EXPECT_EQ(other.requests()[0].body, "{\"a\":1}");
    EXPECT_TRUE(other.requests()[0].header("Authorization").isEmpty());
    EXPECT_TRUE(other.requests()[0].header("Cookie").isEmpty());
    EXPECT_EQ(other.requests()[0].header("X-Keep"), "1");

    home.clearRequests();
    r = send(net::HttpMethod::Post, home.url("/post"));
    ASSERT_EQ(home.requests().size(), 2u);
    EXPECT_EQ(home.requests()[1].method, "GET");
    EXPECT_TRUE(home.requests()[1].body.isEmpty());

    r = send(net::HttpMethod::Get, home.url("/loop"), 3);
    EXPECT_EQ(r.error, net::HttpError::RedirectRefused);

    r = send(net::HttpMethod::Get, home.url("/same"), 0);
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

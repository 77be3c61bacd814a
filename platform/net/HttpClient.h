#pragma once
// A small blocking HTTP client over libcurl, for the outside services (taxpayer registry, postal-code
// SOAP service, REST connectors). One call sends one request and waits for its answer on the
// calling thread, as the screens that use it expect.
//
//     net::HttpRequest req;
//     req.url = net::withQuery(base + "/path", {{"cnpj", cnpj}, {"UF", uf}});   // values encoded
//     req.auth = net::HttpAuth::basic(user, password);
//     req.timeoutMs = 12000;
//     net::HttpResponse res = net::HttpClient().send(req);
//     if (res.transportFailed()) ...   // nothing usable came back (refused, timeout, TLS, ...)
//     else if (!res.succeeded()) ...   // the peer answered with a status outside 200-299
//     ... res.errorText ...            // what went wrong, for the user (Portuguese, names the host)
//
// What it guarantees:
// - https peers are verified (certificate chain and host name); there is no switch to turn it off.
//   `caFile` adds a trust anchor file (a private CA) in place of the system's store.
// - Credentials (basic or bearer) are sent only over https: a request that carries them to a plain
//   http address is refused before anything is sent. Only http and https are spoken.
// - A redirect is followed only by a GET and only within the request's own origin (scheme, host,
//   port), so credentials never leave it and https never steps down to http. A redirect of any other
//   method (POST, PUT, PATCH, DELETE: something is created or changed) is never followed: it is a
//   failure (RedirectRefused) naming the status and the host it pointed to, and nothing is resent.
// - Query values are percent-encoded by withQuery / percentEncode; nothing else rewrites a URL.
// - A body larger than `maxResponseBytes` is a failure of its own (TooLarge), not a truncated text.
// - Passwords and tokens are never put in an error text or a URL.
// - While the exchange waits, `onWait` (when set) is called about every 50 ms on the calling thread:
//   the caller may repaint its screen there, and returning false abandons the exchange (Cancelled).
#include "platform/common/Namespace.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

KW_NS_BEGIN
namespace net {

enum class HttpMethod { Get, Post, Put, Patch, Delete };

// Credentials of a request: none, HTTP basic (sent with the first request) or a bearer token.
struct HttpAuth {
    enum class Kind { None, Basic, Bearer };
    Kind kind = Kind::None;
    QString user;
    QString secret;  // the password or the token

    static HttpAuth basic(const QString& user, const QString& password) { return {Kind::Basic, user, password}; }
    static HttpAuth bearer(const QString& token) { return {Kind::Bearer, {}, token}; }
};

using HttpHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QString url;             // absolute http:// or https:// address, query already encoded
    HttpHeaders headers;     // extra headers, sent as given (name, value)
    QByteArray body;         // sent for POST, PUT and PATCH (also when empty)
    QByteArray contentType;  // Content-Type of the body, when not empty
    HttpAuth auth;
    int connectTimeoutMs = 10000;
    int timeoutMs = 30000;   // the whole exchange, redirects included
    int maxRedirects = 5;    // same-origin redirects a GET follows; 0: a redirect answer is returned as it is
    qint64 maxResponseBytes = 16 * 1024 * 1024;
    QString caFile;          // trust anchors in place of the system's (tests, private CAs)
    std::function<bool()> onWait;  // see above; false abandons the exchange
};

// Why a request gave no usable answer. HttpStatus is the only kind where the peer answered.
enum class HttpError {
    None,
    InvalidRequest,   // not an absolute http(s) address, or a header with a line break
    Insecure,         // credentials for a plain http address: nothing was sent
    ConnectFailed,    // refused, unreachable, name not resolved
    Timeout,
    Tls,              // handshake or certificate verification failed
    TooLarge,         // the answer exceeded maxResponseBytes
    BadAnswer,        // what came back is no HTTP answer, or it was cut short
    Transport,        // any other failure on the wire (closed without answering, reset, ...)
    RedirectRefused,  // a redirect that is not followed (method, origin, too many); status kept
    Cancelled,        // onWait said to stop
    HttpStatus,       // an answer came with a status outside 200-299
};

struct HttpResponse {
    int status = 0;           // 0 when no answer came (a refused redirect keeps its 3xx)
    QByteArray reason;        // the status line's reason phrase
    HttpHeaders headers;      // of the final answer; names as sent by the peer
    QByteArray body;
    HttpError error = HttpError::None;
    QString errorText;        // for the user: what failed, without credentials
    QString finalUrl;         // after redirects

    bool succeeded() const { return error == HttpError::None; }
    bool transportFailed() const { return error != HttpError::None && error != HttpError::HttpStatus; }
    // The first header of that name (case-insensitive), empty when none.
    QByteArray header(const QByteArray& name) const;
    QString bodyText() const { return QString::fromUtf8(body); }
};

class HttpClient {
public:
    HttpResponse send(const HttpRequest& request) const;
};

// The peer's own words in an answer body, for a message: the "message" (or "mensagem", "error_description",
// "error", "detail", "title") of a JSON object, else the text without markup, on one line and cut to
// `maxChars`. Empty when the body says nothing readable.
QString peerMessage(const QByteArray& body, int maxChars = 200);

// RFC 3986 percent-encoding of one value (UTF-8; only unreserved characters stay as they are).
QString percentEncode(const QString& value);

// base + "?" (or "&" when base already has a query) + name=value pairs, names and values encoded.
QString withQuery(const QString& base, const std::vector<std::pair<QString, QString>>& query);

// The origin of an absolute URL: "scheme://host:port" in lower case with the default port filled in;
// empty for anything that is not an absolute http(s) URL.
QString originOf(const QString& url);

} // namespace net
KW_NS_END

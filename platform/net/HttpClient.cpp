#include "platform/net/HttpClient.h"

#include <QElapsedTimer>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

KW_NS_BEGIN
namespace net {

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlDeleter>;

// What one exchange (one hop of a redirect chain) brings back.
struct Exchange {
    QByteArray body;
    HttpHeaders headers;
    QByteArray reason;
    qint64 limit = 0;
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* ex = static_cast<Exchange*>(user);
    const size_t n = size * count;
    if (ex->body.size() + qint64(n) > ex->limit) {
        ex->tooLarge = true;
        return 0;  // aborts the transfer with a write error
    }
    ex->body.append(data, qsizetype(n));
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* ex = static_cast<Exchange*>(user);
    const size_t n = size * count;
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new status line (an interim 1xx answer came first): the headers start over.
        ex->headers.clear();
        const QList<QByteArray> parts = line.split(' ');
        ex->reason = parts.size() > 2 ? line.mid(parts[0].size() + parts[1].size() + 2) : QByteArray();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        ex->headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return n;
}

const char* methodName(HttpMethod m)
{
    switch (m) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Patch: return "PATCH";
    case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

bool carriesBody(HttpMethod m)
{
    return m == HttpMethod::Post || m == HttpMethod::Put || m == HttpMethod::Patch;
}

HttpError errorOf(CURLcode code)
{
    switch (code) {
    case CURLE_URL_MALFORMAT:
        return HttpError::InvalidRequest;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return HttpError::Tls;
    default:
        return HttpError::Transport;
    }
}

QString describe(HttpError e)
{
    switch (e) {
    case HttpError::InvalidRequest: return QStringLiteral("Requisição inválida");
    case HttpError::ConnectFailed: return QStringLiteral("Não foi possível conectar ao servidor");
    case HttpError::Timeout: return QStringLiteral("Tempo de espera esgotado");
    case HttpError::Tls: return QStringLiteral("Falha na conexão segura (certificado do servidor)");
    case HttpError::TooLarge: return QStringLiteral("Resposta do servidor grande demais");
    case HttpError::RedirectRefused: return QStringLiteral("Redirecionamento recusado");
    case HttpError::Transport: return QStringLiteral("Falha de comunicação com o servidor");
    case HttpError::HttpStatus:
    case HttpError::None: break;
    }
    return {};
}

bool isRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QByteArray lower(QByteArray s)
{
    return s.toLower();
}

bool isCredentialHeader(const QByteArray& name)
{
    const QByteArray n = lower(name.trimmed());
    return n == "authorization" || n == "cookie" || n == "proxy-authorization";
}

HttpResponse failure(HttpError e, const QString& detail, const QString& url)
{
    HttpResponse r;
    r.error = e;
    r.errorText = detail.isEmpty() ? describe(e) : describe(e) + QStringLiteral(": ") + detail;
    r.finalUrl = url;
    return r;
}

} // namespace

QByteArray HttpResponse::header(const QByteArray& name) const
{
    const QByteArray wanted = lower(name);
    for (const auto& [n, v] : headers)
        if (lower(n) == wanted)
            return v;
    return {};
}

QString percentEncode(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString withQuery(const QString& base, const std::vector<std::pair<QString, QString>>& query)
{
    QString url = base;
    QChar sep = base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    for (const auto& [name, value] : query) {
        url += sep + percentEncode(name) + QLatin1Char('=') + percentEncode(value);
        sep = QLatin1Char('&');
    }
    return url;
}

QString originOf(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    const int port = u.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QStringLiteral("://") + u.host().toLower() + QLatin1Char(':') + QString::number(port);
}

HttpResponse HttpClient::send(const HttpRequest& request) const
{
    globalInit();
    const QString origin = originOf(request.url);
    if (origin.isEmpty())
        return failure(HttpError::InvalidRequest, {}, request.url);
    if (!QUrl(request.url).userInfo().isEmpty())
        return failure(HttpError::InvalidRequest, QStringLiteral("credenciais não são aceitas no endereço"), {});

    for (const auto& [name, value] : request.headers)
        if (name.contains('\r') || name.contains('\n') || value.contains('\r') || value.contains('\n') || name.contains(':'))
            return failure(HttpError::InvalidRequest, QStringLiteral("cabeçalho inválido"), request.url);
    if (request.contentType.contains('\r') || request.contentType.contains('\n'))
        return failure(HttpError::InvalidRequest, QStringLiteral("cabeçalho inválido"), request.url);

    CurlHandle curl(curl_easy_init());
    if (!curl)
        return failure(HttpError::Transport, QStringLiteral("libcurl"), request.url);

    QElapsedTimer clock;
    clock.start();
    QString url = request.url;
    HttpMethod method = request.method;
    QByteArray body = request.body;
    bool sendCredentials = true;

    for (int hop = 0;; ++hop) {
        CURL* c = curl.get();
        curl_easy_reset(c);
        char errorBuffer[CURL_ERROR_SIZE] = {};
        Exchange ex;
        ex.limit = request.maxResponseBytes;

        const QByteArray urlBytes = url.toUtf8();
        curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        const QByteArray caFile = request.caFile.toLocal8Bit();
        if (!caFile.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
        const qint64 left = request.timeoutMs - clock.elapsed();
        if (left <= 0)
            return failure(HttpError::Timeout, {}, url);
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(left));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &ex);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &ex);

        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, methodName(method));
        if (method == HttpMethod::Get)
            curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        if (carriesBody(method)) {
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        }

        // Headers: the caller's, the content type, and no "Expect: 100-continue" round trip.
        curl_slist* list = nullptr;
        for (const auto& [name, value] : request.headers) {
            if (!sendCredentials && isCredentialHeader(name))
                continue;
            list = curl_slist_append(list, (name + ": " + value).constData());
        }
        if (carriesBody(method) && !request.contentType.isEmpty())
            list = curl_slist_append(list, ("Content-Type: " + request.contentType).constData());
        list = curl_slist_append(list, "Expect:");
        CurlList headerList(list);
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());

        const QByteArray user = request.auth.user.toUtf8();
        const QByteArray secret = request.auth.secret.toUtf8();
        if (sendCredentials && request.auth.kind == HttpAuth::Kind::Basic) {
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
            curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, secret.constData());
        } else if (sendCredentials && request.auth.kind == HttpAuth::Kind::Bearer) {
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BEARER));
            curl_easy_setopt(c, CURLOPT_XOAUTH2_BEARER, secret.constData());
        }

        const CURLcode code = curl_easy_perform(c);
        if (code != CURLE_OK) {
            const HttpError e = ex.tooLarge ? HttpError::TooLarge : errorOf(code);
            return failure(e, ex.tooLarge ? QString() : QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)), url);
        }

        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        if (isRedirect(status) && request.maxRedirects > 0) {
            char* location = nullptr;
            curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
            if (location) {
                // libcurl writes the request's user and password into the address it resolved:
                // they never travel in an address.
                QUrl target(QString::fromUtf8(location));
                target.setUserInfo({});
                const QString next = target.toString(QUrl::FullyEncoded);
                const QString nextOrigin = originOf(next);
                if (hop >= request.maxRedirects)
                    return failure(HttpError::RedirectRefused, QStringLiteral("redirecionamentos demais"), url);
                if (nextOrigin.isEmpty() || (originOf(url).startsWith(QLatin1String("https:")) && nextOrigin.startsWith(QLatin1String("http:"))))
                    return failure(HttpError::RedirectRefused, QStringLiteral("destino não seguro"), url);
                if (nextOrigin != origin)
                    sendCredentials = false;
                // 303, and 301/302 after a POST, continue as a GET without the body (as browsers do).
                if (status == 303 || ((status == 301 || status == 302) && method == HttpMethod::Post)) {
                    method = HttpMethod::Get;
                    body.clear();
                }
                url = next;
                continue;
            }
        }

        HttpResponse r;
        r.status = int(status);
        r.reason = ex.reason;
        r.headers = std::move(ex.headers);
        r.body = std::move(ex.body);
        r.finalUrl = url;
        if (status < 200 || status > 299) {
            r.error = HttpError::HttpStatus;
            r.errorText = QStringLiteral("HTTP %1 %2").arg(status).arg(QString::fromUtf8(r.reason)).trimmed();
        }
        return r;
    }
}

} // namespace net
KW_NS_END

/*
 * Sends one HTTP request through libcurl and waits for the final answer, following permitted
 * redirects itself. send() first checks the address, credentials and headers, then loops once per
 * hop: it sets up the curl handle afresh, perform() drives the transfer, and the onHeader and
 * onBody callbacks fill that hop's Exchange. A hop ends in a finished response, a failure with a
 * text for the user, or a new address for the next turn. One clock and one origin, both taken
 * before the loop, bind all hops.
 */
#include "platform/net/HttpClient.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

KW_NS_BEGIN
namespace net {

namespace {

void globalInit()
{
    // libcurl's global setup must be done before handles are made; call_once keeps two threads
    // sending their first request together from running it twice.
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
    // Tells the abort made by onBody from other write failures, since curl reports both with the
    // same code.
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* ex = static_cast<Exchange*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the limit. With a limit of 100 and 90
    // bytes held, a chunk of 10 is taken and one of 11 stops the transfer.
    if (ex->body.size() + qint64(n) > ex->limit) {
        ex->tooLarge = true;
        return 0;  // aborts the transfer with a write error
    }
    ex->body.append(data, qsizetype(n));
    return n;
}

// curl calls this once per header line, line ending included; the blank line that closes the
// headers matches neither branch. Returning less than the full length would abort the transfer.
size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* ex = static_cast<Exchange*>(user);
    const size_t n = size * count;
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new status line (an interim 1xx answer came first): the headers start over.
        ex->headers.clear();
        const QList<QByteArray> parts = line.split(' ');
        // The reason phrase may contain blanks, so it is cut by position: in "HTTP/1.1 404 Not
        // Found" it starts at 8 + 3 + 2 = 13. An HTTP/2 status line has no phrase and gives an
        // empty one.
        ex->reason = parts.size() > 2 ? line.mid(parts[0].size() + parts[1].size() + 2) : QByteArray();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        // Splitting at the first colon only keeps values that contain colons themselves, such as a
        // Location address, in one piece.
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

// For the other methods send() ignores both the body and the content type of the request.
bool carriesBody(HttpMethod m)
{
    return m == HttpMethod::Post || m == HttpMethod::Put || m == HttpMethod::Patch;
}

// Sorts curl's codes into the kinds a caller can act on. A cancelled or oversized transfer would
// fall to Transport here, so send() tests for those two before asking.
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
    case CURLE_UNSUPPORTED_PROTOCOL:  // an HTTP/0.9-like answer: bytes without a status line
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
        return HttpError::BadAnswer;
    default:
        return HttpError::Transport;
    }
}

// "host" or "host:port" of an address, as a clerk reads it on a message.
QString hostOf(const QString& url)
{
    const QUrl u(url);
    if (u.host().isEmpty())
        return url.left(80);
    // port() is -1 when the address names none, so a default port is not shown.
    return u.port() > 0 ? u.host() + QLatin1Char(':') + QString::number(u.port()) : u.host();
}

// The curl code only refines the ConnectFailed and Transport texts. RedirectRefused and HttpStatus
// give an empty text here because send() words them from the answer itself.
QString describe(HttpError e, const QString& host, const HttpRequest& request, CURLcode code = CURLE_OK)
{
    switch (e) {
    case HttpError::InvalidRequest:
        return QStringLiteral("Endereço ou cabeçalho inválido para o serviço (%1)").arg(host);
    case HttpError::Insecure:
        return QStringLiteral("As credenciais só são enviadas por conexão segura (https): o endereço do serviço (%1) usa http. "
                              "Corrija o endereço nas configurações.")
            .arg(host);
    case HttpError::ConnectFailed:
        if (code == CURLE_COULDNT_RESOLVE_HOST)
            return QStringLiteral("O servidor %1 não foi encontrado (verifique o endereço e a conexão com a Internet)").arg(host);
        return QStringLiteral("O servidor %1 recusou a conexão (o serviço está fora do ar?)").arg(host);
    case HttpError::Timeout:
        // Whole seconds are shown without decimals, others with one and a decimal comma: 12000 ms
        // reads "12" and 1500 ms reads "1,5".
        return QStringLiteral("O servidor %1 não respondeu em %2 s (tempo de espera esgotado)")
            .arg(host)
            .arg(QString::number(request.timeoutMs / 1000.0, 'f', request.timeoutMs % 1000 ? 1 : 0).replace(QLatin1Char('.'), QLatin1Char(',')));
    case HttpError::Tls:
        return QStringLiteral("Falha na conexão segura com %1: o certificado do servidor não foi aceito").arg(host);
    case HttpError::TooLarge:
        return QStringLiteral("A resposta de %1 passou do tamanho máximo aceito (%2 KB)").arg(host).arg(request.maxResponseBytes / 1024);
    case HttpError::BadAnswer:
        return QStringLiteral("A resposta de %1 não pôde ser lida (não é uma resposta HTTP válida ou veio incompleta)").arg(host);
    case HttpError::Transport:
        if (code == CURLE_GOT_NOTHING)
            return QStringLiteral("O servidor %1 fechou a conexão sem responder").arg(host);
        return QStringLiteral("Falha de comunicação com o servidor %1").arg(host);
    case HttpError::Cancelled:
        return QStringLiteral("Operação cancelada pelo usuário");
    case HttpError::RedirectRefused:
    case HttpError::HttpStatus:
    case HttpError::None:
        break;
    }
    return {};
}

// Other 3xx answers, such as 304, are not treated as redirects and end as HttpStatus in send().
bool isRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QByteArray lower(QByteArray s)
{
    return s.toLower();
}

HttpResponse failure(HttpError e, const QString& text, const QString& url)
{
    HttpResponse r;
    r.error = e;
    r.errorText = text;
    r.finalUrl = url;
    return r;
}

// Drives one transfer to its end, calling onWait while it waits; a false from onWait abandons it.
CURLcode perform(CURL* c, const HttpRequest& request, bool& cancelled)
{
    // Without a callback there is nothing to do while waiting, so the plain blocking call is
    // enough.
    if (!request.onWait)
        return curl_easy_perform(c);
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, c);
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            // A failure of the multi interface itself carries no transfer result; this code stands
            // in for one and becomes Transport in errorOf().
            result = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0) {
            int left = 0;
            // curl_multi_perform only says that nothing is running any more; how the transfer
            // ended comes through the message queue. The result is copied out because the message
            // does not outlive the removal of the handle below.
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE)
                    result = msg->data.result;
            break;
        }
        if (!request.onWait()) {
            // The flag, not the result code, is what makes send() report Cancelled.
            cancelled = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Sleeps until there is network activity or 50 ms have passed, so onWait can also be
        // called sooner than that.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    // The easy handle belongs to the caller, who still reads the status from it and may use it for
    // another hop; it has to be detached before the multi handle is destroyed.
    curl_multi_remove_handle(multi, c);
    curl_multi_cleanup(multi);
    return result;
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

QString peerMessage(const QByteArray& body, int maxChars)
{
    QString text;
    const QJsonDocument json = QJsonDocument::fromJson(body);
    if (json.isObject()) {
        const QJsonObject o = json.object();
        // The keys are tried in this order and blank or non-string values are passed over:
        // {"message": "", "error": "x"} gives "x". An object with none of them gives an empty text
        // rather than raw JSON, and so does an array.
        for (const char* key : {"message", "mensagem", "Message", "error_description", "error", "detail", "title"}) {
            const QJsonValue v = o.value(QLatin1String(key));
            if (v.isString() && !v.toString().trimmed().isEmpty()) {
                text = v.toString();
                break;
            }
        }
    } else if (!json.isArray()) {
        text = QString::fromUtf8(body);
        // Tags become blanks, not nothing, so that words on either side do not run together;
        // simplified() then folds the extra blanks.
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        text.replace(markup, QStringLiteral(" "));
    }
    text = text.simplified();
    // The ellipsis counts towards the limit: at 200, a longer text keeps 199 characters.
    if (text.size() > maxChars)
        text = text.left(maxChars - 1) + QChar(0x2026);
    return text;
}

QString percentEncode(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString withQuery(const QString& base, const std::vector<std::pair<QString, QString>>& query)
{
    QString url = base;
    // Only the first pair may need '?'; once a pair is written the separator is '&'. An empty list
    // returns the base unchanged.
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
    // Filling in the default port makes an https address without a port equal to the same one with
    // :443, so comparing two origins is a plain string comparison.
    const int port = u.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QStringLiteral("://") + u.host().toLower() + QLatin1Char(':') + QString::number(port);
}

// The checks up to the creation of the curl handle touch no network, so a request they refuse has
// sent nothing.
HttpResponse HttpClient::send(const HttpRequest& request) const
{
    globalInit();
    const QString origin = originOf(request.url);
    const QString host = hostOf(request.url);
    if (origin.isEmpty())
        return failure(HttpError::InvalidRequest, describe(HttpError::InvalidRequest, host, request), request.url);
    // The final address is left empty here, unlike in the other failures, because it would carry
    // the user and password into the response.
    if (!QUrl(request.url).userInfo().isEmpty())
        return failure(HttpError::InvalidRequest, QStringLiteral("O endereço do serviço não pode conter usuário ou senha"), {});
    // The scheme in the origin is already in lower case, so an address written with "HTTPS:"
    // passes too.
    if (request.auth.kind != HttpAuth::Kind::None && !origin.startsWith(QLatin1String("https:")))
        return failure(HttpError::Insecure, describe(HttpError::Insecure, host, request), request.url);

    // A line break would start a new header line inside a value, and a colon in a name would move
    // the point where name and value are split.
    for (const auto& [name, value] : request.headers)
        if (name.contains('\r') || name.contains('\n') || value.contains('\r') || value.contains('\n') || name.contains(':'))
            return failure(HttpError::InvalidRequest, describe(HttpError::InvalidRequest, host, request), request.url);
    if (request.contentType.contains('\r') || request.contentType.contains('\n'))
        return failure(HttpError::InvalidRequest, describe(HttpError::InvalidRequest, host, request), request.url);

    CurlHandle curl(curl_easy_init());
    if (!curl)
        return failure(HttpError::Transport, describe(HttpError::Transport, host, request), request.url);

    // Started once for all hops, which makes timeoutMs a limit for the whole chain and not for
    // each request.
    QElapsedTimer clock;
    clock.start();
    QString url = request.url;
    const char* const method = methodName(request.method);

    for (int hop = 0;; ++hop) {
        CURL* c = curl.get();
        // Drops the previous hop's options, among them pointers to its Exchange and header list,
        // which no longer exist. Open connections survive the reset and can be used again.
        curl_easy_reset(c);
        Exchange ex;
        ex.limit = request.maxResponseBytes;

        const QByteArray urlBytes = url.toUtf8();
        curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        // Redirects are left to the loop below, which checks method, origin and count before it
        // goes on.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate match the host name.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        const QByteArray caFile = request.caFile.toLocal8Bit();
        if (!caFile.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
        // Each hop gets what is left: after 12000 of 30000 ms, 18000. Zero must be caught here
        // because curl takes a timeout of 0 as no limit.
        const qint64 left = request.timeoutMs - clock.elapsed();
        if (left <= 0)
            return failure(HttpError::Timeout, describe(HttpError::Timeout, host, request), url);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(std::min<qint64>(request.connectTimeoutMs, left)));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(left));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &ex);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &ex);

        // Names the method explicitly, since setting POSTFIELDS alone would send PUT and PATCH as
        // POST.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method);
        if (request.method == HttpMethod::Get)
            curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        if (carriesBody(request.method)) {
            // curl does not copy this data; the caller's request outlives the transfer, so the
            // pointer holds. The size is given separately so that zero bytes do not end the body.
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        }

        // Headers: the caller's, the content type, and no "Expect: 100-continue" round trip.
        curl_slist* list = nullptr;
        for (const auto& [name, value] : request.headers)
            list = curl_slist_append(list, (name + ": " + value).constData());
        if (carriesBody(request.method) && !request.contentType.isEmpty())
            list = curl_slist_append(list, ("Content-Type: " + request.contentType).constData());
        // A name with nothing after the colon tells curl to leave out the header it would add
        // itself.
        list = curl_slist_append(list, "Expect:");
        // curl keeps only the pointer to the list, so its owner must live until perform() returns.
        // The strings were copied on append.
        CurlList headerList(list);
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());

        const QByteArray user = request.auth.user.toUtf8();
        const QByteArray secret = request.auth.secret.toUtf8();
        // Set again on every hop after the reset; a followed redirect stays within the origin that
        // was checked for https.
        if (request.auth.kind == HttpAuth::Kind::Basic) {
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
            curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, secret.constData());
        } else if (request.auth.kind == HttpAuth::Kind::Bearer) {
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BEARER));
            curl_easy_setopt(c, CURLOPT_XOAUTH2_BEARER, secret.constData());
        }

        bool cancelled = false;
        const CURLcode code = perform(c, request, cancelled);
        if (code != CURLE_OK) {
            // The order matters: cancelling and exceeding the limit also end with a curl error,
            // which errorOf() would call Transport.
            const HttpError e = cancelled ? HttpError::Cancelled : ex.tooLarge ? HttpError::TooLarge : errorOf(code);
            return failure(e, describe(e, hostOf(url), request, code), url);
        }

        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse r;
        r.status = int(status);
        r.reason = ex.reason;
        r.headers = std::move(ex.headers);
        r.body = std::move(ex.body);
        r.finalUrl = url;
        // With maxRedirects at 0 this block is skipped and the 3xx answer falls to the status
        // check below, which marks it HttpStatus.
        if (isRedirect(status) && request.maxRedirects > 0) {
            // The target as the answer gives it, resolved against this address; never with a user
            // and password in it.
            QUrl target = QUrl(url).resolved(QUrl(QString::fromUtf8(r.header("Location"))));
            target.setUserInfo({});
            const QString next = target.toString(QUrl::FullyEncoded);
            // The first reason that applies is reported. An invalid target has an empty origin and
            // so counts as outside. With a maximum of 5, the redirects of hops 0 to 4 are followed
            // and that of hop 5 is refused, after six requests.
            const QString why = request.method != HttpMethod::Get ? QStringLiteral("requisições que criam ou alteram dados não são reenviadas")
                                : originOf(next) != origin     ? QStringLiteral("o destino está fora do endereço configurado")
                                : hop >= request.maxRedirects  ? QStringLiteral("redirecionamentos demais")
                                                               : QString();
            if (why.isEmpty()) {
                url = next;
                continue;
            }
            // The status, headers and body already stored in the response stay available to the
            // caller.
            r.error = HttpError::RedirectRefused;
            r.errorText = QStringLiteral("O servidor %1 respondeu HTTP %2 redirecionando para %3; o redirecionamento não foi seguido (%4)")
                              .arg(hostOf(url))
                              .arg(status)
                              .arg(target.isValid() && !target.host().isEmpty() ? hostOf(next) : QStringLiteral("um endereço inválido"), why);
            return r;
        }
        if (status < 200 || status > 299) {
            r.error = HttpError::HttpStatus;
            const QString said = peerMessage(r.body);
            // trimmed() removes the blank left at the end when there is no reason phrase.
            r.errorText = QStringLiteral("O servidor %1 respondeu HTTP %2 %3").arg(hostOf(url)).arg(status).arg(QString::fromUtf8(r.reason)).trimmed();
            if (!said.isEmpty())
                r.errorText += QStringLiteral(": ") + said;
        }
        return r;
    }
}

} // namespace net
KW_NS_END

#include "tests/support/FakeHttpServer.h"

#include <QTemporaryFile>
#include <QUrlQuery>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

namespace kw::testing {

namespace {

const char* reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Binds to port 0, so the system picks a free port, and reads the chosen number back into `port`.
// The socket is not listening yet, and the caller must close it.
int bindLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("fake server: socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        throw std::runtime_error("fake server: bind");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// One accepted connection, plain or over TLS.
struct Channel {
    // Both members are borrowed: `serve` frees the SSL object and the worker thread closes the
    // descriptor.
    int fd;
    SSL* ssl = nullptr;

    // Either branch gives zero or less at the end of the stream or on failure, so callers need a
    // single test for plain and TLS connections.
    ssize_t read(char* buf, size_t n) const { return ssl ? SSL_read(ssl, buf, int(n)) : ::recv(fd, buf, n, 0); }
    // MSG_NOSIGNAL covers only the plain branch; SSL_write has no such flag and relies on SIGPIPE
    // being ignored in `start`.
    ssize_t write(const char* buf, size_t n) const { return ssl ? SSL_write(ssl, buf, int(n)) : ::send(fd, buf, n, MSG_NOSIGNAL); }
};

void sendAll(const Channel& ch, const QByteArray& bytes)
{
    // One write may take only part of the bytes, so the loop goes on from the offset reached.
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ch.write(bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n <= 0)
            return;  // the client went away (a timed-out client, for instance)
        sent += n;
    }
}

// Reads one request (head and a Content-Length body); false when the client closed or sent garbage.
bool readRequest(const Channel& ch, FakeRequest& request)
{
    QByteArray data;
    char buf[8192];
    qsizetype headEnd = -1;
    // A read can end anywhere, even inside the blank line, so the search runs over everything
    // gathered so far. Bytes after the blank line already belong to the body.
    while ((headEnd = data.indexOf("\r\n\r\n")) < 0) {
        const ssize_t n = ch.read(buf, sizeof buf);
        if (n <= 0)
            return false;
        data.append(buf, n);
    }
    // Splitting at the line feed leaves a carriage return on each line, which the `trimmed` calls
    // below remove.
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    if (start.size() < 2)
        return false;
    request.method = start[0];
    request.target = start[1];
    // Answers are matched on the path alone: target "/a?b=1" gives path "/a", while `target` keeps
    // the query.
    const qsizetype q = request.target.indexOf('?');
    request.path = q < 0 ? request.target : request.target.left(q);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    // Without the header the conversion yields 0, so the request counts as having no body and the
    // loop below does not wait for one.
    const qsizetype length = request.header("Content-Length").toLongLong();
    // Starts with what came along with the head; the 4 skips the blank line's two CR LF pairs.
    request.body = data.mid(headEnd + 4);
    while (request.body.size() < length) {
        const ssize_t n = ch.read(buf, sizeof buf);
        if (n <= 0)
            return false;
        request.body.append(buf, n);
    }
    request.body.truncate(length);
    return true;
}

} // namespace

// Names compare without regard to case and the first match wins; an absent header gives an empty
// array.
QByteArray FakeRequest::header(const QByteArray& name) const
{
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QByteArray FakeRequest::rawQuery() const
{
    const qsizetype q = target.indexOf('?');
    return q < 0 ? QByteArray() : target.mid(q + 1);
}

// Gives a null string when the parameter is absent. Percent sequences are decoded, but a plus sign
// stays a plus sign.
QString FakeRequest::query(const QString& name) const
{
    const QUrlQuery query(QString::fromLatin1(rawQuery()));
    if (!query.hasQueryItem(name))
        return {};
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

std::pair<QString, QString> FakeRequest::basicAuth() const
{
    const QByteArray value = header("Authorization");
    if (!value.startsWith("Basic "))
        return {QStringLiteral(""), QStringLiteral("")};
    const QString pair = QString::fromUtf8(QByteArray::fromBase64(value.mid(6)));
    // Only the first colon separates, so "ana:x:y" gives user "ana" and password "x:y".
    const qsizetype colon = pair.indexOf(QLatin1Char(':'));
    return {pair.left(colon), pair.mid(colon + 1)};
}

FakeAnswer FakeAnswer::text(int status, const QByteArray& body, const QByteArray& contentType)
{
    FakeAnswer a;
    a.status = status;
    a.body = body;
    a.headers.emplace_back("Content-Type", contentType);
    return a;
}

FakeAnswer FakeAnswer::redirect(int status, const QByteArray& location)
{
    FakeAnswer a;
    a.status = status;
    a.headers.emplace_back("Location", location);
    return a;
}

FakeAnswer FakeAnswer::closeWithoutAnswer()
{
    FakeAnswer a;
    a.kind = Kind::CloseWithoutAnswer;
    return a;
}

// The bytes go out exactly as given, so they must hold the status line and headers too if the
// client is to see any.
FakeAnswer FakeAnswer::raw(const QByteArray& bytes)
{
    FakeAnswer a;
    a.kind = Kind::Raw;
    a.body = bytes;
    return a;
}

// `serve` announces 100 bytes more than it sends: a 3-byte body goes out with Content-Length 103,
// and the client sees the connection end too early.
FakeAnswer FakeAnswer::shortBody(const QByteArray& body)
{
    FakeAnswer a;
    a.kind = Kind::ShortBody;
    a.body = body;
    return a;
}

// Works on a copy, so the answer it is called on stays unchanged and calls can be chained. The
// wait takes place in the connection's own worker and does not hold up other clients.
FakeAnswer FakeAnswer::delayedBy(int ms) const
{
    FakeAnswer a = *this;
    a.delayMs = ms;
    return a;
}

FakeAnswer FakeAnswer::withHeader(const QByteArray& name, const QByteArray& value) const
{
    FakeAnswer a = *this;
    a.headers.emplace_back(name, value);
    return a;
}

// A key and a self-signed certificate for the name (an IP address or a host name), made for the run.
struct FakeHttpServer::Tls {
    SSL_CTX* context = nullptr;
    // Holds the certificate as PEM for clients to trust; the file is removed together with this
    // object.
    QTemporaryFile certificateFile;

    explicit Tls(const QString& name)
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* subject = X509_get_subject_name(cert);
        const QByteArray cn = name.toUtf8();
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-signed.
        X509_set_issuer_name(cert, subject);
        const bool ip = isIpv4Address(name);
        const QByteArray san = (ip ? "IP:" : "DNS:") + cn;
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair<int, QByteArray>{NID_subject_alt_name, san},
                                         std::pair<int, QByteArray>{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData());
            // The certificate takes a copy of the extension, so ours is freed right after.
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers all fields and extensions, so nothing in the certificate may change
        // after this step.
        X509_sign(cert, key, EVP_sha256());

        context = SSL_CTX_new(TLS_server_method());
        // The context takes its own references to certificate and key, which is why both can be
        // freed below.
        SSL_CTX_use_certificate(context, cert);
        SSL_CTX_use_PrivateKey(context, key);

        certificateFile.open();
        BIO* out = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(out, cert);
        char* data = nullptr;
        // `data` points into the BIO's own memory, so it must be written out before BIO_free.
        const long size = BIO_get_mem_data(out, &data);
        certificateFile.write(data, size);
        // Clients open the file by name, so the bytes must have left Qt's buffer.
        certificateFile.flush();
        BIO_free(out);
        X509_free(cert);
        EVP_PKEY_free(key);
        if (!SSL_CTX_check_private_key(context))
            throw std::runtime_error("fake server: TLS set-up");
    }
    ~Tls() { SSL_CTX_free(context); }

    static bool isIpv4Address(const QString& name)
    {
        in_addr a{};
        return ::inet_pton(AF_INET, name.toLatin1().constData(), &a) == 1;
    }
};

// The TLS set-up is ready before the accept thread starts, because workers read `tls_` without a
// lock.
FakeHttpServer::FakeHttpServer(const QString& tlsName) : tls_(std::make_unique<Tls>(tlsName))
{
    start();
}

QString FakeHttpServer::certificateFile() const
{
    return tls_ ? tls_->certificateFile.fileName() : QString();
}

FakeHttpServer::FakeHttpServer()
{
    start();
}

void FakeHttpServer::start()
{
    // TLS writes to a client that already left must fail, not end the test process.
    static const bool sigpipeIgnored = [] { return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)sigpipeIgnored;
    listenFd_ = bindLoopback(port_);
    if (::listen(listenFd_, 16) != 0 || ::pipe(wakeFd_) != 0)
        throw std::runtime_error("fake server: listen");
    // The socket already listens here, so a client may connect as soon as the constructor returns.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FakeHttpServer::~FakeHttpServer()
{
    stop();
}

QString FakeHttpServer::url(const QString& pathAndQuery) const
{
    // The path is put in last, so a "%20" in it is not taken for a place marker.
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_).arg(pathAndQuery);
}

QString FakeHttpServer::refusedUrl(const QString& pathAndQuery)
{
    // A port the system just gave out and nobody listens on any more.
    int port = 0;
    ::close(bindLoopback(port));
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery);
}

// Answers are given in turn and the last one repeats: with A and B, three requests get A, B, B.
// Setting a path again restarts at its first answer and drops a responder, which would otherwise
// win.
void FakeHttpServer::on(const QByteArray& path, std::vector<FakeAnswer> answers)
{
    std::lock_guard lock(mutex_);
    responders_.erase(path);
    scripts_[path] = std::move(answers);
    served_[path] = 0;
}

void FakeHttpServer::on(const QByteArray& path, std::function<FakeAnswer(const FakeRequest&)> respond)
{
    std::lock_guard lock(mutex_);
    scripts_.erase(path);
    responders_[path] = std::move(respond);
}

std::vector<FakeRequest> FakeHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int FakeHttpServer::requestCount(const QByteArray& path) const
{
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const FakeRequest& r : requests_)
        n += r.path == path;
    return n;
}

// Empties only the log; scripted answers go on from where they were.
void FakeHttpServer::clearRequests()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// Later calls return at once, so the destructor may follow an explicit stop. The mutex is released
// before joining because workers need it to finish. The accept thread is joined first, so that
// `workers_` no longer grows while it is walked.
void FakeHttpServer::stop()
{
    {
        std::lock_guard lock(mutex_);
        if (stopped_)
            return;
        stopped_ = true;
    }
    stopping_.notify_all();
    const char wake = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd_[1], &wake, 1);
    acceptor_.join();
    for (std::thread& t : workers_)
        t.join();
    ::close(listenFd_);
    ::close(wakeFd_[0]);
    ::close(wakeFd_[1]);
}

void FakeHttpServer::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        // The wake byte is left unread, since its arrival alone ends the loop.
        if (fds[1].revents)
            return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // A client that connects and never sends must not hold the server's stop.
        timeval wait{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

// True when the full time passed, false when the server stopped. The predicate also catches a stop
// that came before the wait began.
bool FakeHttpServer::waitOrStop(int ms)
{
    std::unique_lock lock(mutex_);
    return !stopping_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopped_; });
}

FakeAnswer FakeHttpServer::answerFor(const FakeRequest& request)
{
    std::function<FakeAnswer(const FakeRequest&)> respond;
    {
        std::lock_guard lock(mutex_);
        // Logged before an answer is chosen, so requests that end in a 404 are recorded too.
        requests_.push_back(request);
        if (auto r = responders_.find(request.path); r != responders_.end()) {
            respond = r->second;
        } else if (auto s = scripts_.find(request.path); s != scripts_.end() && !s->second.empty()) {
            std::size_t& next = served_[request.path];
            // The index stays on the last answer: with two answers, the fourth request has `next`
            // at 3 and takes index 1.
            const FakeAnswer answer = s->second[std::min(next, s->second.size() - 1)];
            ++next;
            return answer;
        } else {
            return FakeAnswer::text(404, "not found");
        }
    }
    // Runs on a copy and without the lock, so a responder may itself call `requests` or `on`.
    // Several workers can be inside it at once.
    return respond(request);
}

void FakeHttpServer::serve(int fd)
{
    Channel ch{fd};
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(nullptr, SSL_free);
    if (tls_) {
        ssl.reset(SSL_new(tls_->context));
        SSL_set_fd(ssl.get(), fd);
        if (SSL_accept(ssl.get()) != 1)
            return;  // the client refused the certificate (or spoke plain text)
        ch.ssl = ssl.get();
    }
    FakeRequest request;
    if (!readRequest(ch, request))
        return;
    const FakeAnswer answer = answerFor(request);
    // A stop during the delay ends the connection without an answer.
    if (answer.delayMs > 0 && !waitOrStop(answer.delayMs))
        return;
    switch (answer.kind) {
    case FakeAnswer::Kind::CloseWithoutAnswer:
        return;
    case FakeAnswer::Kind::Raw:
        sendAll(ch, answer.body);
        return;
    case FakeAnswer::Kind::Normal:
    case FakeAnswer::Kind::ShortBody: {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonOf(answer.status) + "\r\n";
        for (const auto& [name, value] : answer.headers)
            head += name + ": " + value + "\r\n";
        const qsizetype announced = answer.body.size() + (answer.kind == FakeAnswer::Kind::ShortBody ? 100 : 0);
        // Each connection serves one request, and this header tells the client not to reuse it.
        head += "Content-Length: " + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n";
        sendAll(ch, head + answer.body);
        if (ch.ssl)
            SSL_shutdown(ch.ssl);
        return;
    }
    }
}

} // namespace kw::testing

#pragma once
// A scripted HTTP peer for the tests of the outside services. It listens on 127.0.0.1 on a free port
// (never another address), answers each request from the script of its path, and records every
// request it got. It serves from threads of its own, so the code under test may block on it.
//
//     kw::testing::FakeHttpServer peer;
//     peer.on("/ManagerAPIWeb/nfe/conscad", FakeAnswer::text(200, "<cStat>111</cStat>..."));
//     peer.on("/slow", FakeAnswer::text(200, "late").delayedBy(500));
//     peer.on("/gone", FakeAnswer::closeWithoutAnswer());
//     ... client.send(peer.url("/ManagerAPIWeb/nfe/conscad?UF=SP")) ...
//     EXPECT_EQ(peer.requests().at(0).query("UF"), "SP");
//
// Made with a name (FakeHttpServer tls("127.0.0.1")), it speaks https with a certificate for that name
// made for the run; certificateFile() is the file a client trusts it by.
//
// A path without a script gets 404. Several answers queued for one path are served in turn, the last
// one again for every further request. A delayed answer is cut short when the server stops.
#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kw::testing {

struct FakeRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    QByteArray path;    // without the query
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;  // case-insensitive; empty when absent
    QString query(const QString& name) const;          // the decoded value; null when absent
    QByteArray rawQuery() const;                       // the query as sent, without '?'
    // The user and password of a basic Authorization header ("" when none).
    std::pair<QString, QString> basicAuth() const;
};

struct FakeAnswer {
    enum class Kind { Normal, CloseWithoutAnswer, Raw, ShortBody };
    Kind kind = Kind::Normal;
    int status = 200;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;  // for Raw: the bytes sent as they are, nothing else
    int delayMs = 0;  // before anything is sent

    static FakeAnswer text(int status, const QByteArray& body, const QByteArray& contentType = "text/plain; charset=utf-8");
    static FakeAnswer redirect(int status, const QByteArray& location);
    static FakeAnswer closeWithoutAnswer();
    // Bytes that are not an HTTP answer at all.
    static FakeAnswer raw(const QByteArray& bytes);
    // Announces a longer body than it sends, then closes.
    static FakeAnswer shortBody(const QByteArray& body);

    FakeAnswer delayedBy(int ms) const;
    FakeAnswer withHeader(const QByteArray& name, const QByteArray& value) const;
};

class FakeHttpServer {
public:
    FakeHttpServer();
    // Over TLS, with a self-signed certificate for the name (an IPv4 address or a host name).
    explicit FakeHttpServer(const QString& tlsName);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    int port() const { return port_; }
    // The certificate to trust (PEM), empty for a plain-text server.
    QString certificateFile() const;
    // "http://127.0.0.1:<port>" + path ("https://" over TLS).
    QString url(const QString& pathAndQuery = {}) const;

    // Replaces the script of a path by these answers.
    void on(const QByteArray& path, std::vector<FakeAnswer> answers);
    void on(const QByteArray& path, FakeAnswer answer) { on(path, std::vector<FakeAnswer>{std::move(answer)}); }
    // Answers a path by a function of the request.
    void on(const QByteArray& path, std::function<FakeAnswer(const FakeRequest&)> respond);

    std::vector<FakeRequest> requests() const;
    int requestCount(const QByteArray& path) const;
    void clearRequests();

    // Stops listening and ends every open exchange (also done by the destructor).
    void stop();

    // An address on the loopback where nothing listens: connecting to it is refused.
    static QString refusedUrl(const QString& pathAndQuery = {});

private:
    void start();
    void acceptLoop();
    void serve(int fd);
    FakeAnswer answerFor(const FakeRequest& request);
    bool waitOrStop(int ms);

    struct Tls;
    std::unique_ptr<Tls> tls_;
    int listenFd_ = -1;
    int wakeFd_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::vector<std::thread> workers_;
    std::map<QByteArray, std::vector<FakeAnswer>> scripts_;
    std::map<QByteArray, std::size_t> served_;
    std::map<QByteArray, std::function<FakeAnswer(const FakeRequest&)>> responders_;
    std::vector<FakeRequest> requests_;
};

} // namespace kw::testing

#pragma once
// A scripted HTTP peer on loopback for tests: a port of its own (chosen by the system), routes
// with their status and body (an answer may be held until the test releases it), and a record
// of every request received.
//
//   HttpDouble peer;
//   peer.route("/config_db.php", {200, R"({"data":"..."})"});
//   peer.route("/lento", {200, "{}", "application/json", true});   // held ...
//   peer.release("/lento");                                        // ... until now
//   LocalSettings::setValue("Configuracao", "URL1", peer.url("/config_db.php").toString());
//   ... run the code under test ...
//   EXPECT_EQ(peer.hits("/config_db.php"), 1);
//
// The peer runs on a thread of its own, so it answers while the test's thread is blocked in a
// synchronous request, and a held answer holds only its own connection (other requests, and
// the test's event loop, go on). A path without a route answers 404.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <map>

class QThread;
class QObject;

class HttpDouble
{
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        bool held = false; // answered once the test calls release(path), never before
        QList<QPair<QByteArray, QByteArray>> headers = {};
    };

    struct Request {
        QByteArray method; // "GET", "POST" ...
        QString path;
        QUrlQuery query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    };

    using Handler = std::function<Response(const Request &)>;

    HttpDouble();
    ~HttpDouble();
    HttpDouble(const HttpDouble &) = delete;
    HttpDouble &operator=(const HttpDouble &) = delete;

    quint16 port() const { return m_port; }
    // http://127.0.0.1:<port><path>
    QUrl url(const QString &path) const;

    // The answer of a path (any method); replaces what the path had.
    void route(const QString &path, const Response &response);
    // Answers in turn; the last one repeats.
    void routeSequence(const QString &path, const QList<Response> &responses);
    // Computed answers (runs on the peer's thread).
    void routeHandler(const QString &path, Handler handler);
    void removeRoute(const QString &path);
    // Sends the held answers of a path, and answers its later requests at once (also when
    // called before the request arrived). Does not wait.
    void release(const QString &path);

    QList<Request> requests() const;
    int hits(const QString &path) const;
    void clearRequests();
    // Lets the calling thread's event loop run until `count` requests arrived (or the time is up).
    bool waitForRequests(int count, int timeoutMs = 5000) const;
    // Blocks until `count` answers of routes were written or dropped (a held answer whose client
    // had gone), counting from the peer's start (or the time is up).
    bool waitForAnswers(int count, int timeoutMs = 10000) const;

    // Used by the peer's server.
    Response answer(const Request &request);

private:
    class Server;

    struct Route {
        QList<Response> sequence;
        int next = 0;
        Handler handler;
    };

    mutable QMutex m_mutex;
    std::map<QString, Route> m_routes;
    QList<Request> m_requests;
    int m_answered = 0;
    mutable QWaitCondition m_changed; // a request arrived or an answer went
    QThread *m_thread = nullptr;
    QObject *m_context = nullptr;
    Server *m_server = nullptr;
    quint16 m_port = 0;
};

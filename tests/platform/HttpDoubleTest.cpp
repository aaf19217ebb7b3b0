/*
 * Checks HttpDouble over real local connections, with Qt's network client and with a plain
 * blocking socket. A test sets routes on the fixture's peer, sends requests, then compares what
 * the client received with what the peer recorded. Held answers are let go with release, and the
 * peer's own wait calls settle the order of events before an assertion depends on it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "HttpDouble.h"

namespace {

struct Result {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

// Starts a request and returns its reply; the caller runs the event loop.
QNetworkReply *start(QNetworkAccessManager &nam, const QUrl &url, const QByteArray &postBody = {})
{
    QNetworkRequest req(url);
    // A null body means GET, so the default argument gives one; an empty but non-null body is
    // still sent as a POST.
    if (postBody.isNull())
        return nam.get(req);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    return nam.post(req, postBody);
}

// Waits at most 10 seconds, then copies out what the reply holds and schedules its deletion, so
// callers must not use the pointer afterwards. A request that got no HTTP answer shows status 0,
// since the missing attribute converts to 0.
Result finish(QNetworkReply *reply)
{
    // A reply that has already finished will not emit the signal again, and the loop would then
    // sit until its timer.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    Result r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    reply->deleteLater();
    return r;
}

class HttpDoubleTest : public ::testing::Test
{
protected:
    void SetUp() override { nam.setProxy(QNetworkProxy::NoProxy); }
    Result get(const QString &path) { return finish(start(nam, peer.url(path))); }

    HttpDouble peer;
    QNetworkAccessManager nam;
};

} // namespace

TEST_F(HttpDoubleTest, AnswersRoutesAndRecordsRequests)
{
    peer.route(QStringLiteral("/config_db.php"), {200, R"({"data":"abc"})"});
    peer.route(QStringLiteral("/api/meuip.php"), {200, "203.0.113.7", "text/plain"});
    // The last answer of a sequence repeats: three gets see 503, 200, 200.
    peer.routeSequence(QStringLiteral("/instavel"), {{503, "fora"}, {200, "ok"}});

    const Result config = get(QStringLiteral("/config_db.php"));
    EXPECT_EQ(config.status, 200);
    EXPECT_EQ(config.body, QByteArray(R"({"data":"abc"})"));
    EXPECT_EQ(config.contentType, QByteArray("application/json"));
    EXPECT_EQ(get(QStringLiteral("/api/meuip.php")).body, QByteArray("203.0.113.7"));
    EXPECT_EQ(get(QStringLiteral("/nao-ha")).status, 404);
    EXPECT_EQ(get(QStringLiteral("/instavel")).status, 503);
    EXPECT_EQ(get(QStringLiteral("/instavel")).status, 200);
    EXPECT_EQ(get(QStringLiteral("/instavel")).status, 200);

    const Result posted =
        finish(start(nam, peer.url(QStringLiteral("/pdf/index.php?x=1")), "pCliID=35&nome=Jos%C3%A9"));
    EXPECT_EQ(posted.status, 404);
    const QList<HttpDouble::Request> requests = peer.requests();
    // Three gets of other paths, three of /instavel and one post make 7; unrouted paths are
    // recorded too, though answered with 404.
    ASSERT_EQ(requests.size(), 7);
    const HttpDouble::Request &last = requests.last();
    EXPECT_EQ(last.method, QByteArray("POST"));
    EXPECT_EQ(last.path, QStringLiteral("/pdf/index.php"));
    EXPECT_EQ(last.query.queryItemValue(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(last.body, QByteArray("pCliID=35&nome=Jos%C3%A9"));
    EXPECT_EQ(last.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(peer.hits(QStringLiteral("/instavel")), 3);
}

TEST_F(HttpDoubleTest, AHeldAnswerHoldsOnlyItsOwnRequest)
{
    peer.route(QStringLiteral("/lento"), {200, "devagar", "text/plain", true});
    peer.route(QStringLiteral("/rapido"), {200, "ja", "text/plain"});

    QNetworkReply *slow = start(nam, peer.url(QStringLiteral("/lento")));
    bool timerRan = false;
    // A zero timer fires only from a running event loop, which the get below supplies.
    QTimer::singleShot(0, [&] { timerRan = true; });
    const Result fast = get(QStringLiteral("/rapido"));
    EXPECT_EQ(fast.body, QByteArray("ja"));
    EXPECT_TRUE(timerRan) << "the test's own event loop kept running";
    // Both requests must have reached the peer first, or an unfinished slow reply would prove
    // nothing about holding.
    ASSERT_TRUE(peer.waitForRequests(2));
    EXPECT_FALSE(slow->isFinished()) << "held until released";

    peer.release(QStringLiteral("/lento"));
    const Result held = finish(slow);
    EXPECT_EQ(held.status, 200);
    EXPECT_EQ(held.body, QByteArray("devagar"));
    // released once, the path answers its later requests at once
    EXPECT_EQ(get(QStringLiteral("/lento")).body, QByteArray("devagar"));
}

TEST_F(HttpDoubleTest, AnswersAClientThatBlocksTheTestsThread)
{
    peer.route(QStringLiteral("/config_db.php"), {200, "{}"});
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), peer.port());
    ASSERT_TRUE(socket.waitForConnected(3000));
    socket.write("GET /config_db.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray response;
    // Blocking waits do not run this thread's event loop, so the peer has to answer without it.
    // The loop ends once the connection closes or 3 seconds bring no data.
    while (socket.waitForReadyRead(3000))
        response += socket.readAll();
    EXPECT_TRUE(response.startsWith("HTTP/1.1 200")) << response.constData();
    EXPECT_TRUE(response.endsWith("\r\n\r\n{}")) << response.constData();

    // A client that gives up before a held answer leaves the peer working.
    peer.route(QStringLiteral("/lento"), {200, "tarde", "text/plain", true});
    {
        QTcpSocket impatient;
        impatient.connectToHost(QStringLiteral("127.0.0.1"), peer.port());
        ASSERT_TRUE(impatient.waitForConnected(3000));
        impatient.write("GET /lento HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        impatient.waitForBytesWritten(1000);
        // Leaving this scope destroys the socket, so the held request, second after
        // /config_db.php, must be recorded before that.
        ASSERT_TRUE(peer.waitForRequests(2));
    }
    peer.release(QStringLiteral("/lento"));
    ASSERT_TRUE(peer.waitForAnswers(2)) << "the held answer found its client gone";
    EXPECT_EQ(get(QStringLiteral("/config_db.php")).status, 200);
}

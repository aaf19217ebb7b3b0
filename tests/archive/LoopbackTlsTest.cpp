// The loopback TLS set-up itself: the client that trusts the test authority reaches the server
// by address and by name; every other certificate is refused before any request arrives.
#include "LoopbackTls.h"

#include "platform/BlockingHttp.h"

#include <QAtomicInt>
#include <QHttpServer>

#include <gtest/gtest.h>

namespace {

// The handler holds a raw pointer to this counter, so each test declares its Served before the
// ServerThread and the counter is destroyed after it.
struct Served
{
    QAtomicInt hits;
};

std::function<QAbstractHttpServer *()> pingServer(Served *served)
{
    // Nothing is built here: the QHttpServer is created when the returned function runs, so as a
    // QObject it belongs to the thread that makes that call.
    return [served] {
        auto *server = new QHttpServer;
        server->route(QStringLiteral("/ping"), [served] {
            served->hits.fetchAndAddOrdered(1);
            return QStringLiteral("pong");
        });
        return server;
    };
}

BlockingHttp::Response ping(const QUrl &url)
{
    BlockingHttp::Request r;
    r.url = url;
    r.ssl = LoopbackTls::clientTrustingTestAuthority();
    return BlockingHttp::send(r);
}

} // namespace

TEST(LoopbackTls, TrustedServerAnswersByAddressAndName)
{
    Served served;
    LoopbackTls::ServerThread host(pingServer(&served));
    for (const QString &name : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
        const auto response = ping(host.url(QStringLiteral("/ping"), name));
        EXPECT_EQ(response.status, 200) << name.toStdString() << ' ' << response.error.toStdString();
        EXPECT_EQ(response.body, "pong");
        // A fatal check, because first() on the next line must not be called on an empty chain.
        ASSERT_FALSE(response.peerCertificateChain.isEmpty());
        EXPECT_EQ(response.peerCertificateChain.first().issuerDisplayName(), QStringLiteral("Vestrel Test CA"));
    }
    // One hit for each of the two names in the loop.
    EXPECT_EQ(served.hits.loadAcquire(), 2);
}

TEST(LoopbackTls, OtherCertificatesAreRefusedBeforeTheRequest)
{
    for (auto certificate : {LoopbackTls::Certificate::OtherHost, LoopbackTls::Certificate::Unknown,
                             LoopbackTls::Certificate::LookAlike}) {
        // A new counter for each certificate, so a hit under one cannot be taken for a hit under
        // the next.
        Served served;
        LoopbackTls::ServerThread host(pingServer(&served), certificate);
        const auto response = ping(host.url(QStringLiteral("/ping")));
        // Status 0 with an error text means no HTTP answer came back; the zero hits below show
        // that the /ping handler never ran either.
        EXPECT_EQ(response.status, 0) << int(certificate);
        EXPECT_FALSE(response.error.isEmpty()) << int(certificate);
        EXPECT_EQ(served.hits.loadAcquire(), 0) << int(certificate);
    }
}

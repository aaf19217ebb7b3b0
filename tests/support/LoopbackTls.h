#pragma once
// HTTPS on loopback for tests: a QAbstractHttpServer (QHttpServer or a subclass) put under TLS
// on 127.0.0.1 with a fixture certificate, and the client-side configuration that trusts the
// test authority only (not the system's authorities).
//
//   LoopbackTls::ServerThread host([] { auto *s = new QHttpServer; s->route(...); return s; });
//   BlockingHttp::Request r;
//   r.url = host.url("/ping");                             // https://127.0.0.1:<port>/ping
//   r.ssl = LoopbackTls::clientTrustingTestAuthority();
//   BlockingHttp::send(r);
//
// Certificates (valid for a century, made with openssl): the test authority is
// tests/support/smtp/ca.pem ("CN=Vestrel Test CA"), shared with the mail double.
//   Server      "CN=localhost", for localhost and 127.0.0.1, signed by the test authority;
//   OtherHost   "CN=outro.example", for that name only, signed by the test authority;
//   Unknown     "CN=localhost", for localhost and 127.0.0.1, signed by "CN=Unknown CA";
//   LookAlike   "CN=localhost", for localhost and 127.0.0.1, signed by another authority that is
//               also named "CN=Vestrel Test CA" (same names as Server, other keys).
#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>

class QAbstractHttpServer;
class QObject;
class QThread;

namespace LoopbackTls {

enum class Certificate { Server, OtherHost, Unknown, LookAlike };

// Path of a fixture file by name ("ca.pem", "server.key", "imitacao.pem" ...); throws when missing.
QString fixturePath(const QString &name);
QByteArray fixture(const QString &name);

// The test authority, as a certificate and as the path of its PEM file.
QSslCertificate authority();
QString authorityFile();

// The server side: local certificate and key of `certificate`, the peer not asked for one.
QSslConfiguration serverConfiguration(Certificate certificate = Certificate::Server);

// Client side: Qt's defaults with the test authority as the only trusted authority.
QSslConfiguration clientTrustingTestAuthority();

// Puts `server` under TLS with `certificate` and listens on 127.0.0.1 (a port chosen by the
// system); returns the port, 0 when it could not listen. Call on the server's thread.
quint16 listen(QAbstractHttpServer &server, Certificate certificate = Certificate::Server);

// https://<host>:<port><path>; `path` may carry a query ("/x?a=1").
QUrl url(quint16 port, const QString &path = {}, const QString &host = QStringLiteral("127.0.0.1"));

// A server on a thread of its own, so it answers while the test's thread waits in a blocking
// request. `make` runs on that thread; the server it returns lives there until the destructor.
class ServerThread
{
public:
    explicit ServerThread(std::function<QAbstractHttpServer *()> make,
                          Certificate certificate = Certificate::Server);
    ~ServerThread();
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    quint16 port() const { return m_port; }
    QUrl url(const QString &path = {}, const QString &host = QStringLiteral("127.0.0.1")) const;
    QAbstractHttpServer *server() const { return m_server; }
    QThread *thread() const { return m_thread; }
    // Runs `work` on the server's thread and waits for it.
    void run(const std::function<void()> &work) const;

private:
    void stop();
    QThread *m_thread = nullptr;
    QObject *m_context = nullptr;
    QAbstractHttpServer *m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace LoopbackTls

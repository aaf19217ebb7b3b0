/*
 * Builds TLS configurations from fixture files and runs an HTTP server with them on a separate
 * thread. ServerThread starts the thread, then has it create the server, put it under TLS and
 * listen; stop() undoes this in reverse. Creation, deletion and callers' work pass through run(),
 * which blocks until the server's thread has done them.
 */
#include "LoopbackTls.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHostAddress>
#include <QSslKey>
#include <QThread>

#include <stdexcept>

namespace LoopbackTls {

namespace {

QString baseName(Certificate certificate)
{
    switch (certificate) {
    case Certificate::Server: return QStringLiteral("server");
    case Certificate::OtherHost: return QStringLiteral("outro-host");
    case Certificate::Unknown: return QStringLiteral("desconhecido");
    case Certificate::LookAlike: return QStringLiteral("imitacao");
    }
    return {};
}

} // namespace

QString fixturePath(const QString &name)
{
    // The first folder that has the file wins, so a name present in both comes from smtp.
    for (const char *folder : {"/tests/support/smtp/", "/tests/support/tls/"}) {
        const QString path = QStringLiteral(VESTREL_SOURCE_DIR) + QLatin1String(folder) + name;
        if (QFile::exists(path))
            return path;
    }
    throw std::runtime_error("LoopbackTls: missing fixture " + name.toStdString());
}

QByteArray fixture(const QString &name)
{
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("LoopbackTls: cannot read fixture " + name.toStdString());
    return file.readAll();
}

QSslCertificate authority()
{
    return QSslCertificate(fixture(QStringLiteral("ca.pem")));
}

QString authorityFile()
{
    return fixturePath(QStringLiteral("ca.pem"));
}

QSslConfiguration serverConfiguration(Certificate certificate)
{
    const QString base = baseName(certificate);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(fixture(base + QStringLiteral(".pem"))));
    // The key is read as RSA in PEM form; a fixture made with another algorithm wouldn't load.
    config.setPrivateKey(QSslKey(fixture(base + QStringLiteral(".key")), QSsl::Rsa));
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    return config;
}

QSslConfiguration clientTrustingTestAuthority()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // This replaces the list of authorities instead of adding to it.
    config.setCaCertificates({authority()});
    return config;
}

quint16 listen(QAbstractHttpServer &server, Certificate certificate)
{
    // TLS has to be set up before listening, or the port would serve plain HTTP.
    server.sslSetup(serverConfiguration(certificate));
    return server.listen(QHostAddress::LocalHost, 0);
}

QUrl url(quint16 port, const QString &path, const QString &host)
{
    QUrl u;
    u.setScheme(QStringLiteral("https"));
    u.setHost(host);
    u.setPort(port);
    const qsizetype q = path.indexOf(QLatin1Char('?'));
    u.setPath(q < 0 ? path : path.left(q));
    if (q >= 0)
        u.setQuery(path.mid(q + 1));
    return u;
}

ServerThread::ServerThread(std::function<QAbstractHttpServer *()> make, Certificate certificate)
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("LoopbackTls"));
    m_thread->start();
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    run([&] {
        m_server = make();
        // A null server takes the same path as a failed listen: port 0, then the exception below.
        m_port = m_server ? listen(*m_server, certificate) : 0;
    });
    if (m_port == 0) {
        // A constructor that throws gets no destructor call, so the thread is stopped here.
        stop();
        throw std::runtime_error("LoopbackTls: cannot listen on 127.0.0.1");
    }
}

ServerThread::~ServerThread()
{
    stop();
}

void ServerThread::stop()
{
    // A null m_thread marks a server already stopped, which makes a repeated call harmless.
    if (!m_thread)
        return;
    // Must come before quit(): run() waits for the thread's event loop, which has to be still
    // running.
    run([this] {
        delete m_server;
        m_server = nullptr;
    });
    m_thread->quit();
    m_thread->wait();
    // The thread has ended by now, so its object can be deleted from this one.
    delete m_context;
    delete m_thread;
    m_context = nullptr;
    m_thread = nullptr;
}

QUrl ServerThread::url(const QString &path, const QString &host) const
{
    // Qualified, since a plain url would find this member instead of the free function.
    return LoopbackTls::url(m_port, path, host);
}

void ServerThread::run(const std::function<void()> &work) const
{
    // Calling this from the server's own thread would deadlock, as it would wait for itself.
    // Because it waits, callers may capture locals by reference.
    QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

} // namespace LoopbackTls

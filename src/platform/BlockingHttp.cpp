#include "BlockingHttp.h"

#include "DeferredTimer.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>

namespace BlockingHttp {

namespace {
QString cancelledText()
{
    return QStringLiteral("Operação cancelada.");
}
} // namespace

void Cancel::cancel()
{
    const QMutexLocker lock(&m_mutex);
    m_cancelled = true;
    if (m_abort)
        m_abort(); // only posts to the sending thread: send() clears it under this lock first
}

bool Cancel::cancelled() const
{
    const QMutexLocker lock(&m_mutex);
    return m_cancelled;
}

// Lets a Cancel reach the request in flight for the scope's life.
struct CancelScope
{
    CancelScope(Cancel *cancel, std::function<void()> abort) : m_cancel(cancel)
    {
        if (m_cancel) {
            const QMutexLocker lock(&m_cancel->m_mutex);
            m_cancel->m_abort = std::move(abort);
        }
    }
    ~CancelScope()
    {
        if (m_cancel) {
            const QMutexLocker lock(&m_cancel->m_mutex);
            m_cancel->m_abort = nullptr;
        }
    }
    CancelScope(const CancelScope &) = delete;
    CancelScope &operator=(const CancelScope &) = delete;
    Cancel *m_cancel;
};

QByteArray Response::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

bool isAllowedUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

Response send(const Request &request)
{
    Response response;
    if (!isAllowedUrl(request.url)) {
        response.error = QStringLiteral("Endereço não permitido: %1").arg(request.url.toString());
        return response;
    }

    if (request.cancel && request.cancel->cancelled()) {
        response.error = cancelledText();
        return response;
    }

    QNetworkAccessManager manager;
    QNetworkRequest req(request.url);
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);
    if (request.ssl || !request.addedAuthorities.isEmpty()) {
        QSslConfiguration ssl = request.ssl ? *request.ssl : QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(request.addedAuthorities);
        req.setSslConfiguration(ssl);
    }
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply *reply = nullptr;
    const QByteArray method = request.method.toUpper();
    if (method == "GET")
        reply = manager.get(req);
    else if (method == "POST")
        reply = manager.post(req, request.body);
    else if (method == "PUT")
        reply = manager.put(req, request.body);
    else if (method == "DELETE")
        reply = manager.deleteResource(req);
    else if (method == "HEAD")
        reply = manager.head(req);
    else
        reply = manager.sendCustomRequest(req, method, request.body);

    QObject context; // receives the cancel posted from another thread
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool sent = false;
    bool answered = false;
    bool cancelled = false;
    QString peerRefused;

    const CancelScope cancelScope(request.cancel.get(), [&context, &cancelled, reply] {
        QMetaObject::invokeMethod(
            &context,
            [&cancelled, reply] {
                cancelled = true;
                reply->abort();
            },
            Qt::QueuedConnection);
    });
    if (request.checkPeer) {
        // The reply's encrypted() comes before any request data leaves (the network thread
        // waits for this slot), so a refusal here sends nothing.
        QObject::connect(reply, &QNetworkReply::encrypted, &loop, [&] {
            peerRefused = request.checkPeer(reply->sslConfiguration().peerCertificateChain());
            if (!peerRefused.isEmpty())
                reply->abort();
        });
    }

    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
        if (!sent) {
            sent = true;
            timer.start(std::max(1, request.responseTimeoutMs));
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        if (!answered) {
            answered = true;
            sent = true;
            timer.start(std::max(1, request.responseTimeoutMs)); // now the longest pause
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (answered)
            timer.start(std::max(1, request.responseTimeoutMs));
        if (request.progress)
            request.progress(received, total);
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&](qint64, qint64) {
        if (sent)
            timer.start(std::max(1, request.responseTimeoutMs));
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    timer.start(std::max(1, request.connectTimeoutMs));
    if (!reply->isFinished()) {
        const NestedWait wait; // timer-driven work waits until the answer is in
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.status = status.isValid() ? status.toInt() : 0;
    if (reply->isOpen())
        response.body = reply->readAll();
    for (const auto &h : reply->rawHeaderPairs())
        response.headers.append(h);
    response.peerCertificateChain = reply->sslConfiguration().peerCertificateChain();
    response.timedOut = timedOut;
    // An error of the connection itself (codes below 100) after the status line means the
    // answer was cut: that is a failure, not an answer.
    const bool connectionError = reply->error() != QNetworkReply::NoError
                                 && reply->error() < QNetworkReply::ProxyConnectionRefusedError;
    if (cancelled || (request.cancel && request.cancel->cancelled() && connectionError)) {
        response.error = cancelledText();
        response.status = 0;
    } else if (!peerRefused.isEmpty()) {
        response.error = peerRefused;
        response.status = 0;
    } else if (timedOut) {
        response.error = QStringLiteral("Tempo esgotado ao acessar %1").arg(request.url.toString());
        response.status = 0;
    } else if (reply->error() != QNetworkReply::NoError && (response.status == 0 || connectionError)) {
        response.error = reply->errorString();
        response.status = 0;
    }
    delete reply;
    return response;
}

Response get(const QUrl &url, int connectTimeoutMs, int responseTimeoutMs)
{
    Request r;
    r.url = url;
    r.connectTimeoutMs = connectTimeoutMs;
    r.responseTimeoutMs = responseTimeoutMs;
    return send(r);
}

} // namespace BlockingHttp

/*
 * Sends one HTTP request through QNetworkAccessManager and turns its signals into a plain blocking
 * call. send() checks the URL and the Cancel, builds the request, then waits in a local event loop
 * while handlers on the reply restart one timer from stage to stage, stream the body and look for
 * cancellation. Whatever stops the request early records its own flag or text and calls abort(),
 * which finishes the reply and ends the loop; those records are read afterwards to choose the
 * error. A Cancel may be used from other threads, so its mutex guards both the flag and the abort
 * callback.
 */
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

// Nothing clears the flag again, so a cancelled Cancel is spent: a later send() given it ends
// unsent. It holds a single abort callback and so serves one request in flight at a time.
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
    // Taking the lock waits out a cancel() that is just running the callback; after that none can
    // reach the locals of send() that the callback refers to.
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
    // Plain http passes for the name localhost or a literal loopback IP. Any other name gives a
    // null QHostAddress and is refused, without a lookup.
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
    if (request.proxy)
        manager.setProxy(*request.proxy);
    QNetworkRequest req(request.url);
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);
    // Added authorities join a copy of the configuration in use, so they extend its trusted list
    // instead of replacing it.
    if (request.ssl || !request.addedAuthorities.isEmpty()) {
        QSslConfiguration ssl = request.ssl ? *request.ssl : QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(request.addedAuthorities);
        req.setSslConfiguration(ssl);
    }
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QIODevice *const source = request.bodyDevice;
    if (source) {
        // Only a seekable device can be rewound and measured. A Content-Length given by the caller
        // stands; otherwise the device's whole size is announced.
        if (!source->isSequential()) {
            source->seek(0);
            if (!req.header(QNetworkRequest::ContentLengthHeader).isValid())
                req.setHeader(QNetworkRequest::ContentLengthHeader, source->size());
        }
    }

    QNetworkReply *reply = nullptr;
    // Upper-casing lets "get" match the branches below. A DELETE with a body falls through to
    // sendCustomRequest(), because deleteResource() carries none; GET and HEAD ignore a body.
    const QByteArray method = request.method.toUpper();
    if (method == "GET")
        reply = manager.get(req);
    else if (method == "POST")
        reply = source ? manager.post(req, source) : manager.post(req, request.body);
    else if (method == "PUT")
        reply = source ? manager.put(req, source) : manager.put(req, request.body);
    else if (method == "DELETE" && !source && request.body.isEmpty())
        reply = manager.deleteResource(req);
    else if (method == "HEAD")
        reply = manager.head(req);
    else if (source)
        reply = manager.sendCustomRequest(req, method, source);
    else
        reply = manager.sendCustomRequest(req, method, request.body);
    if (request.responseDevice)
        reply->setReadBufferSize(256 * 1024); // streamed: never the whole answer in memory

    QObject context; // receives the cancel posted from another thread
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool sent = false;
    bool answered = false;
    bool cancelled = false;
    QString peerRefused;

    // The outer lambda runs on the cancelling thread, under the Cancel's lock, and only queues the
    // abort, since the reply may be touched only on its own thread. This scope is declared after
    // context and so is destroyed first: no new call can be posted to a dead context, and one
    // still queued is dropped with it.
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
    bool streaming = false; // a 2xx answer goes into the response device
    qint64 written = 0;
    QString writeError;
    const auto checkCancel = [&] {
        if (!cancelled && request.cancelRequested && request.cancelRequested()) {
            cancelled = true;
            reply->abort();
        }
    };
    // A streamed answer reports its progress as it reaches the device, chunk by chunk.
    const auto drain = [&] {
        // After a failed write or a cancel nothing more may reach the device, yet readyRead or the
        // final call below can still come here.
        if (!streaming || !writeError.isEmpty() || cancelled)
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 total = length.isValid() ? length.toLongLong() : -1;
        while (reply->bytesAvailable() > 0 && !cancelled) {
            const QByteArray chunk = reply->read(64 * 1024);
            if (request.responseDevice->write(chunk) != chunk.size()) {
                writeError = request.responseDevice->errorString();
                reply->abort();
                return;
            }
            written += chunk.size();
            if (request.progress)
                request.progress(written, total);
            checkCancel();
        }
    };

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
            const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            streaming = request.responseDevice && code >= 200 && code < 300;
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, drain);
    // Each report restarts the timer, so the limit bounds a pause and not the whole download: with
    // 3000 ms, a ten-second answer arriving in steady pieces passes. While streaming, drain()
    // reports the progress, and reporting here too would count it twice.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (answered)
            timer.start(std::max(1, request.responseTimeoutMs));
        if (request.progress && !streaming)
            request.progress(received, total);
        checkCancel();
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&](qint64 done, qint64 total) {
        // A report of 0 bytes before the request is sent leaves the connection limit running.
        if (sent || done > 0) // data is moving: the pause limit, not the connection's, applies
            timer.start(std::max(1, request.responseTimeoutMs));
        if (request.uploadProgress)
            request.uploadProgress(done, total);
        checkCancel();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    timer.start(std::max(1, request.connectTimeoutMs));
    // A quit() that comes before exec() is lost, so entering the loop with a finished reply would
    // wait for a signal already gone.
    if (!reply->isFinished()) {
        const NestedWait wait; // timer-driven work waits until the answer is in
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.status = status.isValid() ? status.toInt() : 0;
    // Data can still sit in the reply's buffer when it finishes; this last pass writes it out
    // before the count is taken.
    if (streaming)
        drain();
    else if (reply->isOpen())
        response.body = reply->readAll();
    response.written = written;
    for (const auto &h : reply->rawHeaderPairs())
        response.headers.append(h);
    response.peerCertificateChain = reply->sslConfiguration().peerCertificateChain();
    response.timedOut = timedOut;
    response.cancelled = cancelled;
    // Errors that an HTTP status explains (4xx, 5xx) leave the answer to the caller; an error of
    // the connection itself (codes below 100) after the status line means the answer was cut:
    // that is a failure, not an answer.
    const int e = reply->error();
    // Qt's codes 201-299 and 401-499 stand for HTTP statuses. A 404 gives 203
    // (ContentNotFoundError), so status 404 is kept and error stays empty; a connection closed in
    // mid-answer gives 2 (RemoteHostClosedError), so even a status of 200 becomes 0 with an error
    // text.
    const bool statusError = (e >= 201 && e <= 299) || (e >= 401 && e <= 499);
    const bool connectionError = e != QNetworkReply::NoError && e < QNetworkReply::ProxyConnectionRefusedError;
    // The specific causes are tested before the reply's own error, because abort() leaves just
    // "operation canceled" there. A Cancel set after a whole answer came does not discard it: that
    // needs a connection error as well.
    if (cancelled || (request.cancel && request.cancel->cancelled() && connectionError)) {
        response.cancelled = true;
        response.error = cancelledText();
        response.status = 0;
    } else if (!peerRefused.isEmpty()) {
        response.error = peerRefused;
        response.status = 0;
    } else if (timedOut) {
        response.error = QStringLiteral("Tempo esgotado ao acessar %1").arg(request.url.toString());
        response.status = 0;
    } else if (!writeError.isEmpty()) {
        response.error = writeError;
    } else if (e != QNetworkReply::NoError && (response.status == 0 || !statusError)) {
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

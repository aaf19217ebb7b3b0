#pragma once
// Blocking HTTP for the few places that call the web inline (configuration endpoint, IP
// lookup, postal codes, archive server). The call waits in a local event loop that excludes
// user input, so no click re-enters the form while it waits; timers and network keep running,
// but the wait is a NestedWait: the work of DeferredTimers waits until it ends.
//
// TLS certificates are verified (Qt's defaults, or the configuration given). Plain http is
// refused except towards the loopback address (local test doubles).
#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QMutex>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace BlockingHttp {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Stops a request in flight from any thread: send() then ends at once with the failure
// "Operação cancelada." (a request started after cancel() ends the same way, unsent).
class Cancel
{
public:
    void cancel();
    bool cancelled() const;

private:
    friend struct CancelScope;
    mutable QMutex m_mutex;
    bool m_cancelled = false;
    std::function<void()> m_abort; // set by send() while its request is in flight
};

struct Request
{
    QUrl url;
    QByteArray method = "GET";
    QByteArray body;                 // sent for POST/PUT
    Headers headers;                 // e.g. {"Content-Type", "application/json"}
    int connectTimeoutMs = 3000;     // until the request is on the wire
    int responseTimeoutMs = 3000;    // until the answer starts, and the longest pause after it
    std::optional<QSslConfiguration> ssl; // replaces the default TLS configuration
    std::function<void(qint64 received, qint64 total)> progress; // download progress
    // Authorities trusted besides those of the configuration in use (the system's by default).
    QList<QSslCertificate> addedAuthorities;
    // Runs when the TLS handshake succeeded, before any request data leaves, with the server's
    // certificate chain (leaf first); a non-empty text refuses the connection and becomes the
    // failure's text. Runs on the calling thread.
    std::function<QString(const QList<QSslCertificate> &chain)> checkPeer;
    std::shared_ptr<Cancel> cancel;
    std::function<void(qint64 sent, qint64 total)> uploadProgress;
    // Streams: the body is read from bodyDevice (from its start when it can seek; the caller
    // keeps it open and alive) in place of `body`; a 2xx answer is written into responseDevice
    // as it arrives in place of Response::body (any other answer still lands in the body).
    QIODevice *bodyDevice = nullptr;
    QIODevice *responseDevice = nullptr;
    // Asked after every progress report; true aborts the request (Response::cancelled).
    std::function<bool()> cancelRequested;
    std::optional<QNetworkProxy> proxy; // replaces the application's proxy
};

struct Response
{
    int status = 0;                  // HTTP status; 0 when no answer came
    QByteArray body;
    Headers headers;
    QString error;                   // empty when a whole answer came (whatever its status)
    bool timedOut = false;
    bool cancelled = false;          // aborted through Request::cancelRequested
    qint64 written = 0;              // bytes written into Request::responseDevice
    QList<QSslCertificate> peerCertificateChain; // of an https answer
    bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
    QByteArray header(const QByteArray &name) const;
};

// Sends the request and waits for the answer; never throws.
Response send(const Request &request);
Response get(const QUrl &url, int connectTimeoutMs = 3000, int responseTimeoutMs = 3000);

// True for http(s) URLs allowed by the policy above.
bool isAllowedUrl(const QUrl &url);

} // namespace BlockingHttp

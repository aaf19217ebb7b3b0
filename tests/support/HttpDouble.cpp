/*
 * Serves scripted answers from a thread of its own while tests set routes and read the record from
 * theirs. A request enters Server::handleRequest(), which copies it and calls answer(); that
 * records it and picks the response, which is then written to the socket or stored until
 * release(). m_mutex guards the routes, the record and the answer count, and m_changed wakes the
 * waiting methods. The server and its held answers are touched on the peer's thread only, so calls
 * that need them are posted to m_context.
 */
#include "HttpDouble.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QHttpServerRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTcpSocket>
#include <QThread>

#include <stdexcept>

namespace {

QByteArray methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // The status line gets a phrase even for a status not listed: 418 goes out as "418 Status".
    default: return "Status";
    }
}

} // namespace

// The responses are written on the socket directly (with "Connection: close"), so a held
// answer only needs the socket to be alive when its time comes.
class HttpDouble::Server : public QAbstractHttpServer
{
public:
    explicit Server(HttpDouble *owner) : m_owner(owner) {}

    void release(const QString &path)
    {
        // Paths are never taken out again, so a later request for this one is answered at once
        // even if its route is replaced by another held response.
        m_released.insert(path);
        // take() empties the path's list, so a second release finds nothing to send twice.
        for (const auto &send : m_held.take(path))
            send();
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        Request r;
        r.method = methodName(request.method());
        r.path = request.url().path();
        r.query = request.query();
        r.headers = request.headers();
        r.body = request.body();
        const Response response = m_owner->answer(r);

        // A held answer can outlast its connection; the QPointer turns null once the socket is
        // deleted.
        QPointer<QTcpSocket> target(socket);
        const bool head = r.method == "HEAD";
        HttpDouble *owner = m_owner;
        const auto send = [target, response, head, owner] {
            // Declared first, the guard runs last and on both ways out, so a dropped answer counts
            // too and waitForAnswers() doesn't wait for it in vain. A count means the bytes were
            // handed to the socket, not that the client has read them.
            const auto done = qScopeGuard([owner] {
                QMutexLocker lock(&owner->m_mutex);
                ++owner->m_answered;
                owner->m_changed.wakeAll();
            });
            if (!target || target->state() != QAbstractSocket::ConnectedState)
                return; // the client gave up
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
                             + "\r\n";
            if (!response.contentType.isEmpty())
                out += "Content-Type: " + response.contentType + "\r\n";
            // Counts bytes, so a body of "{}" announces 2. A HEAD answer announces the same length
            // but leaves the body out.
            out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            for (const auto &h : response.headers)
                out += h.first + ": " + h.second + "\r\n";
            out += "Connection: close\r\n\r\n";
            if (!head)
                out += response.body;
            target->write(out);
            // The socket closes only after its pending bytes are written, so the response isn't
            // cut short.
            target->disconnectFromHost();
        };
        if (response.held && !m_released.contains(r.path))
            m_held[r.path].append(send);
        else
            send();
        // The request counts as handled even while its answer is held; false would make the server
        // call missingHandler().
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *socket) override
    {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

private:
    HttpDouble *m_owner;
    // Used on the peer's thread only.
    QHash<QString, QList<std::function<void()>>> m_held;
    QSet<QString> m_released;
};

QByteArray HttpDouble::Request::header(const QByteArray &name) const
{
    // When a header is repeated, the first one wins.
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

HttpDouble::HttpDouble()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("HttpDouble"));
    m_thread->start();
    // An object living on the new thread gives invokeMethod() a target there before the server
    // exists.
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    // The server must be created on the thread whose event loop serves its sockets. Blocking
    // ensures that m_port is set before it is checked below.
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_server = new Server(this);
            m_port = m_server->listen(QHostAddress::LocalHost, 0);
        },
        Qt::BlockingQueuedConnection);
    if (m_port == 0)
        throw std::runtime_error("HttpDouble: cannot listen on 127.0.0.1");
}

HttpDouble::~HttpDouble()
{
    // The server is deleted on its own thread while that thread's loop still runs; after quit()
    // this blocking call would never return. A release() posted earlier runs first, since calls
    // posted to one object keep their order. Answers still held are discarded unsent.
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_context;
    delete m_thread;
}

QUrl HttpDouble::url(const QString &path) const
{
    QUrl u;
    u.setScheme(QStringLiteral("http"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(m_port);
    const qsizetype q = path.indexOf(QLatin1Char('?'));
    // setPath() would encode a "?" as part of the path, so "/x?a=1" is split into path "/x" and
    // query "a=1".
    u.setPath(q < 0 ? path : path.left(q));
    if (q >= 0)
        u.setQuery(path.mid(q + 1));
    return u;
}

void HttpDouble::route(const QString &path, const Response &response)
{
    routeSequence(path, {response});
}

void HttpDouble::routeSequence(const QString &path, const QList<Response> &responses)
{
    QMutexLocker lock(&m_mutex);
    Route r;
    r.sequence = responses;
    // The new Route starts with next at 0, so setting a path again restarts its sequence.
    m_routes[path] = r;
}

void HttpDouble::routeHandler(const QString &path, Handler handler)
{
    QMutexLocker lock(&m_mutex);
    Route r;
    r.handler = std::move(handler);
    m_routes[path] = r;
}

void HttpDouble::release(const QString &path)
{
    // The call may run after this method has returned, so the path is captured by value.
    QMetaObject::invokeMethod(
        m_context, [this, path] { m_server->release(path); }, Qt::QueuedConnection);
}

void HttpDouble::removeRoute(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_routes.erase(path);
}

HttpDouble::Response HttpDouble::answer(const Request &request)
{
    // The handler is copied out and called after the lock is let go, so it may itself call route()
    // or requests(); the mutex isn't recursive.
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        m_requests.append(request);
        m_changed.wakeAll();
        auto it = m_routes.find(request.path);
        // The request is already recorded, so hits() counts paths without a route as well.
        if (it == m_routes.end())
            return Response{404, "Not Found", "text/plain"};
        Route &r = it->second;
        if (!r.handler) {
            if (r.sequence.isEmpty())
                return Response{204, {}, {}};
            // The index stops at the last response: with two in the sequence, requests one to four
            // get 0, 1, 1, 1.
            const Response resp = r.sequence.at(qMin<qsizetype>(r.next, r.sequence.size() - 1));
            ++r.next;
            return resp;
        }
        handler = r.handler;
    }
    return handler(request);
}

QList<HttpDouble::Request> HttpDouble::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int HttpDouble::hits(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    int n = 0;
    for (const Request &r : m_requests)
        n += r.path == path ? 1 : 0;
    return n;
}

void HttpDouble::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    // The answer count is left alone: waitForRequests() starts again from zero, waitForAnswers()
    // doesn't.
    m_requests.clear();
}

bool HttpDouble::waitForRequests(int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        // Events run before the lock is taken, because a slot called here may use this object and
        // would block on its mutex.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QMutexLocker lock(&m_mutex);
        // Checked before the deadline, so requests that have already arrived succeed even with a
        // time-out of 0.
        if (m_requests.size() >= count)
            return true;
        if (deadline.hasExpired())
            return false;
        // woken as soon as a request arrives; the calling thread's events are looked at meanwhile
        m_changed.wait(&m_mutex, QDeadlineTimer(10));
    }
}

bool HttpDouble::waitForAnswers(int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    // m_changed also signals new requests, so each wake-up has to check the count again. The
    // calling thread's events don't run meanwhile; a client that depends on them makes no progress
    // here.
    while (m_answered < count)
        if (!m_changed.wait(&m_mutex, deadline))
            return false;
    return true;
}

/*
 * Plays the part of the Google Drive v3 and OAuth endpoints for tests, with files, account and
 * tokens held in memory. Server turns each request into a Received; State::handle() names its
 * route, checks the token, applies the disturbances a test has planned, and lets work() or
 * signIn() make the answer, which Server writes to the socket by hand. One mutex guards State,
 * which the public functions and the server share. Some requests build on earlier ones: an upload
 * opens a session that the content request uses up, and a consent gives a code that the token
 * request exchanges.
 */
#include "DriveLocal.h"

#include <QAbstractHttpServer>
#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

#include <stdexcept>

namespace {

// routeOf() compares these texts. HEAD and OTHER match no route there, so such requests are
// answered 400.
QByteArray methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Head: return "HEAD";
    default: return "OTHER";
    }
}

QString formDecode(QByteArray part)
{
    // The plus signs must go before the percent decoding, or an encoded plus would turn into a
    // blank too: "a+b%2Bc" gives "a b+c".
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

// Splits a query string, or the form body of the token request, before decoding, so an encoded "&"
// or "=" stays inside its value. When a name comes twice the last one wins.
QMap<QString, QString> decodeQuery(const QString &raw)
{
    QMap<QString, QString> out;
    for (const QString &pair : raw.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates: "q=name='x'" gives the key q and the value "name='x'". A
        // name without "=" gets an empty value.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QByteArray key = (eq < 0 ? pair : pair.left(eq)).toUtf8();
        out.insert(formDecode(key), eq < 0 ? QString() : formDecode(pair.mid(eq + 1).toUtf8()));
    }
    return out;
}

// One term of a listing query.
struct Term
{
    enum Kind { InParents, NotTrashed, SharedWithMe, Name } kind;
    // The folder id for InParents and the name for Name; empty for the other kinds.
    QString value;
};

// Reads a quoted text at i ("'" ... "'", with \' and \\); false on anything else.
bool quoted(const QString &q, qsizetype &i, QString &out)
{
    // On success i stands just after the closing quote. On failure i and out may be left half-way,
    // so the caller has to give up the whole query.
    if (i >= q.size() || q[i] != QLatin1Char('\''))
        return false;
    ++i;
    out.clear();
    while (i < q.size()) {
        const QChar c = q[i];
        if (c == QLatin1Char('\\')) {
            // A backslash may stand only before a quote or another backslash; before anything
            // else, or at the end of the text, the query is refused.
            if (i + 1 >= q.size() || (q[i + 1] != QLatin1Char('\'') && q[i + 1] != QLatin1Char('\\')))
                return false;
            out.append(q[i + 1]);
            i += 2;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            ++i;
            return true;
        }
        out.append(c);
        ++i;
    }
    return false;
}

// Reads terms joined by " and ", spelt exactly as below, with no blanks around "=". "'root' in
// parents and trashed=false" moves i to 6 after the quoted id, 17 after " in parents", 22 after "
// and " and 35 at the end, giving InParents "root" and NotTrashed. An empty query, or one ending
// in " and ", is false.
bool parseQuery(const QString &q, QList<Term> &terms)
{
    qsizetype i = 0;
    while (true) {
        QString value;
        if (q.mid(i).startsWith(QLatin1String("trashed=false"))) {
            terms.append(Term{Term::NotTrashed, {}});
            // The steps added to i here and below are the lengths of the texts just matched;
            // change them together.
            i += 13;
        } else if (q.mid(i).startsWith(QLatin1String("sharedWithMe=true"))) {
            terms.append(Term{Term::SharedWithMe, {}});
            i += 17;
        } else if (q.mid(i).startsWith(QLatin1String("name="))) {
            i += 5;
            if (!quoted(q, i, value))
                return false;
            terms.append(Term{Term::Name, value});
        } else if (quoted(q, i, value)) {
            if (!q.mid(i).startsWith(QLatin1String(" in parents")))
                return false;
            i += 11;
            terms.append(Term{Term::InParents, value});
        } else {
            return false;
        }
        if (i == q.size())
            return true;
        if (!q.mid(i).startsWith(QLatin1String(" and ")))
            return false;
        i += 5;
    }
}

// The error shape of the Drive routes. The token endpoint's own refusals carry a plain "error"
// text instead.
QByteArray errorBody(int status, const QString &message)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("error"),
                                      QJsonObject{{QStringLiteral("code"), status},
                                                  {QStringLiteral("message"), message}}}})
        .toJson(QJsonDocument::Compact);
}

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    default: return "Status";
    }
}

// Bytes of a generated content at a given offset (a repeating pattern).
QByteArray generated(qint64 offset, qint64 size)
{
    // The pattern is 26 bytes longer than the largest piece, so a copy may start at any offset %
    // 26 and still find 256 KiB. The byte at a position is therefore the same however the content
    // is cut: at 262144 the remainder is 12, which gives 'm'.
    static const QByteArray pattern = [] {
        QByteArray p(256 * 1024 + 26, Qt::Uninitialized);
        for (qsizetype i = 0; i < p.size(); ++i)
            p[i] = char('a' + i % 26);
        return p;
    }();
    QByteArray out;
    out.reserve(size);
    while (size > 0) {
        const qint64 n = std::min<qint64>(size, 256 * 1024);
        out.append(pattern.constData() + offset % 26, n);
        offset += n;
        size -= n;
    }
    return out;
}

} // namespace

// Gives the first header of that name, whatever its case, and an empty value when there is none;
// handle() counts on this to refuse a request without Authorization.
QByteArray DriveLocal::Received::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

// Everything the server knows, with the rules that change it. Its functions do not lock:
// Server::handleRequest() and the public functions of DriveLocal take the mutex first. Locking
// again in here would deadlock, as QMutex is not recursive.
struct DriveLocal::State
{
    // An upload between its two requests: the metadata waits here until the content arrives.
    struct Session
    {
        QJsonObject meta;
        QString updateId; // empty: a new file
    };
    // What Server writes back. Many places fill it by position as {status, body, contentType}, so
    // the order of the first fields matters.
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=UTF-8";
        QList<QPair<QByteArray, QByteArray>> headers;
        // From 0 up it takes the place of body, both for the bytes sent and for Content-Length.
        qint64 generatedSize = -1; // stream this many generated bytes as the body
        bool dropHalf = false;     // send half the body, then close
        int delayMs = 0;
    };

    mutable QMutex mutex;
    QList<Item> items;
    Account account;
    QStringList tokens;
    int tokenCounter = 0;
    // Shared by items, permissions, consent codes and refresh tokens, so the numbers within one
    // kind may have gaps. reset() leaves it alone, so an id is not given twice.
    int idCounter = 0;
    int pageSize = 100;
    // Statuses waiting per route, taken from the front, one per request.
    QMap<QString, QList<int>> forced;
    QMap<QString, int> delays;
    QStringList drops;
    QMap<QString, QByteArray> bodies;
    QString clientId = QStringLiteral("cliente.apps"), clientSecret = QStringLiteral("segredo");
    QStringList refreshTokens;
    bool newRefresh = false;
    bool denied = false;
    // What the consent request promised; the token request must bring a matching verifier and the
    // same redirect address.
    struct Grant
    {
        QString challenge, redirect;
    };
    QMap<QString, Grant> codes;

    // The token stays good until expireTokens(); no clock is looked at, whatever expires_in tells
    // the client.
    QString issue()
    {
        const QString token = QStringLiteral("ya29.token-%1").arg(++tokenCounter);
        tokens.append(token);
        return token;
    }
    QMap<QString, Session> sessions;
    QList<Received> log;
    QString base;

    // Index of the first item with this id, or -1. An index or a reference into items holds only
    // until the list changes.
    qsizetype find(const QString &id) const
    {
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i].id == id)
                return i;
        return -1;
    }
    QString newId(const char *prefix) { return QString::fromLatin1(prefix) + QStringLiteral("-novo") + QString::number(++idCounter); }

    QJsonObject json(const Item &it) const
    {
        QJsonObject o{{QStringLiteral("id"), it.id},
                      {QStringLiteral("name"), it.name},
                      {QStringLiteral("mimeType"), it.mimeType},
                      {QStringLiteral("shared"), it.shared},
                      {QStringLiteral("writersCanShare"), it.writersCanShare},
                      {QStringLiteral("capabilities"), QJsonObject{{QStringLiteral("canDownload"), it.canDownload},
                                                                   {QStringLiteral("canEdit"), it.canEdit}}}};
        // Folders carry no size. For the rest sizeText wins when set, then generatedSize from 0
        // up, then the length of the content; the number goes out as text.
        if (it.mimeType != QLatin1String("application/vnd.google-apps.folder"))
            o.insert(QStringLiteral("size"), it.sizeText.isEmpty()
                                                 ? QString::number(it.generatedSize >= 0 ? it.generatedSize
                                                                                         : it.content.size())
                                                 : it.sizeText);
        if (!it.modifiedTime.isEmpty())
            o.insert(QStringLiteral("modifiedTime"), it.modifiedTime);
        if (!it.webViewLink.isEmpty())
            o.insert(QStringLiteral("webViewLink"), it.webViewLink);
        if (!it.sharedWithMeTime.isEmpty())
            o.insert(QStringLiteral("sharedWithMeTime"), it.sharedWithMeTime);
        if (!it.driveId.isEmpty())
            o.insert(QStringLiteral("driveId"), it.driveId);
        if (!it.exportFormats.isEmpty()) {
            // The links lead back to this server's own export route, which looks the format up
            // again by the second member of the pair.
            QJsonObject links;
            for (const auto &f : it.exportFormats)
                links.insert(f.first, QString(base + QStringLiteral("/export/") + it.id + QStringLiteral("?id=")
                                              + it.id + QStringLiteral("&exportFormat=") + f.second));
            o.insert(QStringLiteral("exportLinks"), links);
        }
        // Owners are not stored apart: they are the permissions with the role "owner", so an item
        // without permissions has an empty list.
        QJsonArray owners;
        for (const Permission &p : it.permissions)
            if (p.role == QLatin1String("owner"))
                owners.append(QJsonObject{{QStringLiteral("displayName"), p.displayName},
                                          {QStringLiteral("emailAddress"), p.emailAddress}});
        o.insert(QStringLiteral("owners"), owners);
        return o;
    }

    static QByteArray text(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

    // Applies the members of a metadata body to an item; false when the body is not usable.
    static bool applyMeta(Item &it, const QJsonObject &m)
    {
        // Only members present in the body change the item, so a patch with just a name leaves the
        // rest alone. Create and copy call this on an item not yet in the list, so a refusal there
        // stores nothing.
        if (m.contains(QLatin1String("name")))
            it.name = m.value(QLatin1String("name")).toString();
        if (m.contains(QLatin1String("modifiedTime")))
            it.modifiedTime = m.value(QLatin1String("modifiedTime")).toString();
        if (m.contains(QLatin1String("trashed")))
            it.trashed = m.value(QLatin1String("trashed")).toBool();
        if (m.contains(QLatin1String("mimeType")))
            it.mimeType = m.value(QLatin1String("mimeType")).toString();
        if (m.contains(QLatin1String("parents"))) {
            // The list given replaces the old parents as a whole. toString() is empty for anything
            // but a text, so a number as parent is refused like an empty id.
            it.parents.clear();
            for (const QJsonValue &p : m.value(QLatin1String("parents")).toArray()) {
                if (p.toString().isEmpty())
                    return false;
                it.parents.append(p.toString());
            }
        }
        return true;
    }

    // Names the request; the same name is the key for force(), setDelay(), dropNext() and
    // replaceNextBody(), and is kept in the log. id gets the item or upload session from the path,
    // sub the permission. An empty name means the request is unknown, which handle() answers with
    // 400.
    QString routeOf(const Received &r, QString &id, QString &sub) const
    {
        const QStringList parts = r.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const QByteArray &m = r.method;
        if (r.path == QLatin1String("/o/oauth2/auth") && m == "GET")
            return QStringLiteral("auth");
        if (r.path == QLatin1String("/o/oauth2/token") && m == "POST")
            return QStringLiteral("token");
        if (r.path == QLatin1String("/oauth2/v1/userinfo") && m == "GET")
            return QStringLiteral("userinfo");
        if (r.path == QLatin1String("/drive/v3/about") && m == "GET")
            return QStringLiteral("about");
        if (r.path == QLatin1String("/drive/v3/drives") && m == "GET")
            return QStringLiteral("drives");
        if (r.path == QLatin1String("/drive/v3/files"))
            return m == "GET" ? QStringLiteral("list") : m == "POST" ? QStringLiteral("create") : QString();
        // Has to come before the general branch below, which would take "root" for an item id.
        if (r.path == QLatin1String("/drive/v3/files/root") && m == "GET")
            return QStringLiteral("root");
        if (parts.size() >= 4 && parts[0] == QLatin1String("drive") && parts[2] == QLatin1String("files")) {
            id = parts[3];
            if (parts.size() == 4) {
                // The same path serves both: alt=media asks for the bytes, anything else for the
                // metadata.
                if (m == "GET")
                    return r.query.value(QStringLiteral("alt")) == QLatin1String("media") ? QStringLiteral("media")
                                                                                          : QStringLiteral("get");
                return m == "PATCH" ? QStringLiteral("patch") : m == "DELETE" ? QStringLiteral("delete") : QString();
            }
            if (parts.size() == 5 && parts[4] == QLatin1String("copy") && m == "POST")
                return QStringLiteral("copy");
            if (parts.size() == 5 && parts[4] == QLatin1String("permissions"))
                return m == "GET" ? QStringLiteral("permissions") : m == "POST" ? QStringLiteral("share") : QString();
            if (parts.size() == 6 && parts[4] == QLatin1String("permissions") && m == "DELETE") {
                sub = parts[5];
                return QStringLiteral("unshare");
            }
            return {};
        }
        if (r.path == QLatin1String("/upload/drive/v3/files") && m == "POST")
            return QStringLiteral("upload");
        // Same route as a new upload; the id set here is what later tells work() to replace an
        // existing file.
        if (parts.size() == 5 && r.path.startsWith(QLatin1String("/upload/drive/v3/files/")) && m == "PATCH") {
            id = parts[4];
            return QStringLiteral("upload");
        }
        // Here id is the upload session and not an item, which is why work() leaves this route out
        // of its item check.
        if (parts.size() == 3 && r.path.startsWith(QLatin1String("/upload/session/")) && (m == "POST" || m == "PUT")) {
            id = parts[2];
            return QStringLiteral("content");
        }
        if (parts.size() == 2 && parts[0] == QLatin1String("export") && m == "GET") {
            id = parts[1];
            return QStringLiteral("export");
        }
        return {};
    }

    Answer bad(const QString &why) { return {400, errorBody(400, why)}; }

    // Decides in a fixed order: route, sign-in routes, token, forced status, dropped connection,
    // then the real work. A request stopped at one step uses up nothing planned for the later
    // ones; a 401 for a bad token, for example, leaves the forced statuses waiting.
    Answer handle(Received &r)
    {
        QString id, sub;
        r.route = routeOf(r, id, sub);
        if (r.route.isEmpty())
            return bad(QStringLiteral("unknown request"));
        Answer a;
        // Set before the checks, so a 401, a forced error or a dropped upload is held back as
        // well.
        a.delayMs = delays.value(r.route);
        // These two run without a bearer token, since they are how a client gets one.
        if (r.route == QLatin1String("auth") || r.route == QLatin1String("token"))
            return signIn(r);
        const QByteArray auth = r.header("Authorization");
        if (!auth.startsWith("Bearer ") || !tokens.contains(QString::fromUtf8(auth.mid(7)))) {
            a.status = 401;
            a.body = errorBody(401, QStringLiteral("Invalid Credentials"));
            return a;
        }
        // 0 lets the request through as usual, a 2xx does the work and replaces only a successful
        // status, and anything else is answered without doing the work. With {503, 201} queued for
        // "create", the first request stores nothing and the second makes the folder and answers
        // 201.
        int code = 0;
        QList<int> &queue = forced[r.route];
        if (!queue.isEmpty())
            code = queue.takeFirst();
        if (code != 0 && (code < 200 || code > 299)) {
            a.status = code;
            a.body = errorBody(code, QStringLiteral("forced"));
            return a;
        }
        const bool drop = drops.removeOne(r.route);
        // The session is not taken here, so the client can send the content again to the same
        // address. On other routes the work is done and only its answer is cut.
        if (drop && r.route == QLatin1String("content")) {
            // Half an answer, then the connection closes; nothing is stored.
            a.body = text({{QStringLiteral("kind"), QStringLiteral("drive#file")}, {QStringLiteral("id"), newId("g")}});
            a.dropHalf = true;
            return a;
        }
        Answer done = work(r, id, sub);
        // A refusal by work() keeps its own status; a forced 2xx does not hide it.
        if (code != 0 && done.status >= 200 && done.status <= 299)
            done.status = code;
        done.delayMs = a.delayMs;
        done.dropHalf = done.dropHalf || drop;
        // Only the body is swapped, and only once; the status stays as work() gave it.
        if (bodies.contains(r.route))
            done.body = bodies.take(r.route);
        return done;
    }

    // Carries out one request that passed the checks in handle(). Each branch first refuses
    // parameters the client should not have sent or left out, so a wrong request shows up in the
    // test as a 400.
    Answer work(const Received &r, const QString &id, const QString &sub)
    {
        const auto &q = r.query;
        // True when each listed query parameter is there with exactly this value.
        const auto need = [&](std::initializer_list<std::pair<const char *, const char *>> pairs) {
            for (const auto &p : pairs)
                if (q.value(QString::fromLatin1(p.first)) != QLatin1String(p.second))
                    return false;
            return true;
        };
        // File content is usually not JSON; the document is then null and body is empty, which the
        // content route does not mind.
        const QJsonDocument bodyDoc = QJsonDocument::fromJson(r.body);
        const QJsonObject body = bodyDoc.object();
        const qsizetype at = id.isEmpty() ? -1 : find(id);
        const bool itemRoute = !id.isEmpty() && r.route != QLatin1String("content");
        // From here on, at is a valid index in each branch that works on an item.
        if (itemRoute && at < 0)
            return {404, errorBody(404, QStringLiteral("File not found: ") + id)};

        if (r.route == QLatin1String("userinfo"))
            return {200, text({{QStringLiteral("id"), account.userId},
                               {QStringLiteral("name"), account.userName},
                               {QStringLiteral("email"), account.email}})};
        if (r.route == QLatin1String("about")) {
            QJsonObject quota{{QStringLiteral("usageInDrive"), QString::number(account.usage)},
                              {QStringLiteral("usageInDriveTrash"), QString::number(account.usageInTrash)}};
            // An account without a limit leaves the member out instead of sending 0.
            if (account.limit > 0)
                quota.insert(QStringLiteral("limit"), QString::number(account.limit));
            return {200, text({{QStringLiteral("storageQuota"), quota}})};
        }
        if (r.route == QLatin1String("root")) {
            if (q.value(QStringLiteral("fields")) != QLatin1String("id"))
                return bad(QStringLiteral("fields"));
            return {200, text({{QStringLiteral("id"), account.rootId}})};
        }
        if (r.route == QLatin1String("drives")) {
            if (q.value(QStringLiteral("fields")) != QLatin1String("nextPageToken,drives(id,name)"))
                return bad(QStringLiteral("fields"));
            const int from = pageStart(q);
            if (from < 0)
                return bad(QStringLiteral("pageToken"));
            QJsonArray drives;
            // With 250 drives and pages of 100 the pages start at 0, 100 and 200; the last one has
            // no nextPageToken, because 200 + 100 is not below 250.
            for (int i = from; i < account.drives.size() && i < from + pageSize; ++i)
                drives.append(QJsonObject{{QStringLiteral("id"), account.drives[i].first},
                                          {QStringLiteral("name"), account.drives[i].second}});
            QJsonObject o{{QStringLiteral("drives"), drives}};
            if (from + pageSize < account.drives.size())
                o.insert(QStringLiteral("nextPageToken"), pageToken(from + pageSize));
            return {200, text(o)};
        }
        if (r.route == QLatin1String("list"))
            return list(r);
        if (r.route == QLatin1String("get"))
            return {200, text(json(items[at]))};
        if (r.route == QLatin1String("media")) {
            const Item &it = items[at];
            if (!it.canDownload)
                return {403, errorBody(403, QStringLiteral("cannotDownloadFile"))};
            // For a generated item only the size travels in the answer; Server makes the bytes
            // while it sends them.
            Answer a{200, it.content, "application/octet-stream"};
            a.generatedSize = it.generatedSize;
            return a;
        }
        if (r.route == QLatin1String("export")) {
            const Item &it = items[at];
            // The result names its type so a test can tell exports apart: content "abc" asked for
            // as ("application/pdf", "pdf") comes back as "EXPORT application/pdf abc".
            for (const auto &f : it.exportFormats)
                if (f.second == q.value(QStringLiteral("exportFormat")))
                    return {200, "EXPORT " + f.first.toUtf8() + ' ' + it.content, f.first.toUtf8()};
            return bad(QStringLiteral("exportFormat"));
        }
        if (r.route == QLatin1String("create")) {
            // Only folders are made this way, with exactly one parent; files come in through the
            // upload routes.
            if (!need({{"supportsAllDrives", "true"}}) || !bodyDoc.isObject()
                || body.value(QLatin1String("mimeType")).toString() != QLatin1String("application/vnd.google-apps.folder")
                || body.value(QLatin1String("parents")).toArray().size() != 1)
                return bad(QStringLiteral("folder"));
            Item it;
            it.id = newId("f");
            if (!applyMeta(it, body))
                return bad(QStringLiteral("parents"));
            items.append(it);
            return {200, text(json(it))};
        }
        if (r.route == QLatin1String("copy")) {
            // A copy by value, content and parents included; the body may then change the name or
            // the parents. Permissions are cleared, so the copy lists no owners.
            Item it = items[at];
            it.id = newId("c");
            it.permissions.clear();
            if (!need({{"supportsAllDrives", "true"}}) || !applyMeta(it, body))
                return bad(QStringLiteral("parents"));
            items.append(it);
            return {200, text(json(it))};
        }
        if (r.route == QLatin1String("patch")) {
            if (!need({{"supportsAllDrives", "true"}}) || (!r.body.isEmpty() && !bodyDoc.isObject()))
                return bad(QStringLiteral("patch"));
            Item &it = items[at];
            // The query moves the item and the body changes its members, so a plain move may have
            // an empty body. A body with parents comes last and replaces the result of the move.
            if (q.contains(QStringLiteral("removeParents")))
                it.parents.removeAll(q.value(QStringLiteral("removeParents")));
            if (q.contains(QStringLiteral("addParents")))
                it.parents.append(q.value(QStringLiteral("addParents")));
            applyMeta(it, body);
            return {200, text(json(it))};
        }
        if (r.route == QLatin1String("delete")) {
            // Gone for good, unlike trashed, which is only a flag set through patch.
            items.removeAt(at);
            return {204, {}, {}};
        }
        if (r.route == QLatin1String("permissions")) {
            QJsonArray perms;
            for (const Permission &p : items[at].permissions)
                perms.append(QJsonObject{{QStringLiteral("id"), p.id},
                                         {QStringLiteral("type"), p.type},
                                         {QStringLiteral("role"), p.role},
                                         {QStringLiteral("displayName"), p.displayName},
                                         {QStringLiteral("emailAddress"), p.emailAddress}});
            return {200, text({{QStringLiteral("permissions"), perms}})};
        }
        if (r.route == QLatin1String("share")) {
            // Only link sharing is played: type "anyone", as reader or writer.
            const QString role = body.value(QLatin1String("role")).toString();
            if (body.value(QLatin1String("type")).toString() != QLatin1String("anyone")
                || (role != QLatin1String("reader") && role != QLatin1String("writer")))
                return bad(QStringLiteral("permission"));
            Permission p{newId("p"), QStringLiteral("anyone"), role};
            items[at].permissions.append(p);
            items[at].shared = true;
            return {200, text({{QStringLiteral("id"), p.id}, {QStringLiteral("type"), p.type}})};
        }
        if (r.route == QLatin1String("unshare")) {
            auto &perms = items[at].permissions;
            for (qsizetype i = 0; i < perms.size(); ++i)
                if (perms[i].id == sub) {
                    perms.removeAt(i);
                    return {204, {}, {}};
                }
            return {404, errorBody(404, QStringLiteral("Permission not found"))};
        }
        if (r.route == QLatin1String("upload")) {
            if (!need({{"supportsAllDrives", "true"}, {"uploadType", "resumable"}}) || !bodyDoc.isObject())
                return bad(QStringLiteral("upload"));
            // Nothing is stored yet. The client gets the session's address in Location and sends
            // the content there; id is empty for a new file.
            const QString sid = QUuid::createUuid().toString(QUuid::WithoutBraces);
            sessions.insert(sid, {body, id});
            Answer a{200, {}, {}};
            a.headers.append({"Location", (base + QStringLiteral("/upload/session/") + sid).toUtf8()});
            return a;
        }
        if (r.route == QLatin1String("content")) {
            if (!sessions.contains(id))
                return {404, errorBody(404, QStringLiteral("No such upload session"))};
            // Taken out at once, so a session serves one content request even if that one is
            // refused below; a second gets 404.
            const Session s = sessions.take(id);
            Item fresh;
            // Looked up again because the item may have been deleted since the session was opened.
            const qsizetype target = s.updateId.isEmpty() ? -1 : find(s.updateId);
            if (!s.updateId.isEmpty() && target < 0)
                return {404, errorBody(404, QStringLiteral("File not found"))};
            // An existing file is changed in place. A new one is built in fresh and joins the list
            // only at the end, so a refusal leaves no half-made file behind.
            Item &it = target >= 0 ? items[target] : fresh;
            if (target < 0)
                it.id = newId("u");
            if (!applyMeta(it, s.meta))
                return bad(QStringLiteral("parents"));
            it.content = r.body;
            it.uploadedMime = QString::fromUtf8(r.header("Content-Type"));
            // The Content-Type decides the type only for a new file whose metadata gave none; a
            // replaced file keeps the type it had unless the metadata names another.
            if (!s.meta.contains(QLatin1String("mimeType")) && target < 0)
                it.mimeType = it.uploadedMime;
            if (target < 0)
                items.append(it);
            // The service answers a finished upload with a short form of the item.
            return {200, text({{QStringLiteral("kind"), QStringLiteral("drive#file")},
                               {QStringLiteral("id"), it.id},
                               {QStringLiteral("name"), it.name},
                               {QStringLiteral("mimeType"), it.mimeType}})};
        }
        return bad(QStringLiteral("unknown request"));
    }

    // Plays the consent page, answered at once with a redirect, and the token endpoint. The
    // consent stores a code with its challenge, and the authorization_code grant below uses it up.
    Answer signIn(const Received &r)
    {
        int code = 0;
        QList<int> &queue = forced[r.route];
        if (!queue.isEmpty())
            code = queue.takeFirst();
        // Any status but 0 ends the request here, a 2xx too: no code or token is issued.
        if (code != 0) {
            Answer a{code, errorBody(code, QStringLiteral("forced"))};
            return a;
        }
        if (r.route == QLatin1String("auth")) {
            const auto &q = r.query;
            const QString redirect = q.value(QStringLiteral("redirect_uri"));
            // The redirect must go to a loopback address with a port, and the request must use a
            // code with an S256 challenge.
            if (q.value(QStringLiteral("client_id")) != clientId || !redirect.startsWith(QLatin1String("http://127.0.0.1:"))
                || q.value(QStringLiteral("response_type")) != QLatin1String("code")
                || q.value(QStringLiteral("code_challenge_method")) != QLatin1String("S256")
                || q.value(QStringLiteral("code_challenge")).isEmpty() || q.value(QStringLiteral("scope")).isEmpty())
                return bad(QStringLiteral("consent request"));
            QUrlQuery back;
            if (denied) {
                back.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
            } else {
                const QString c = QStringLiteral("4/code-%1").arg(++idCounter);
                codes.insert(c, {q.value(QStringLiteral("code_challenge")), redirect});
                // Encoded beforehand because QUrlQuery takes a "+" or a "%2F" as it stands:
                // "4/code-1" travels as "4%2Fcode-1".
                back.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(c)));
            }
            // Sent back on refusal as well, so the client can match the answer to its request.
            back.addQueryItem(QStringLiteral("state"),
                              QString::fromLatin1(QUrl::toPercentEncoding(q.value(QStringLiteral("state")))));
            Answer a{302, {}, {}};
            a.headers.append({"Location", (redirect + QLatin1Char('?') + back.toString(QUrl::FullyEncoded)).toUtf8()});
            return a;
        }
        // The token endpoint: form fields.
        const QMap<QString, QString> f = decodeQuery(QString::fromUtf8(r.body));
        if (f.value(QStringLiteral("client_id")) != clientId || f.value(QStringLiteral("client_secret")) != clientSecret)
            return {401, text({{QStringLiteral("error"), QStringLiteral("invalid_client")}})};
        QJsonObject out{{QStringLiteral("token_type"), QStringLiteral("Bearer")}, {QStringLiteral("expires_in"), 3599}};
        const QString grant = f.value(QStringLiteral("grant_type"));
        if (grant == QLatin1String("refresh_token")) {
            // The refresh token is not used up, and the old one goes on working even when a new
            // one is handed out below.
            if (!refreshTokens.contains(f.value(QStringLiteral("refresh_token"))))
                return {400, text({{QStringLiteral("error"), QStringLiteral("invalid_grant")}})};
            out.insert(QStringLiteral("access_token"), issue());
            if (newRefresh) {
                const QString fresh = QStringLiteral("1//refresh-%1").arg(++idCounter);
                refreshTokens.append(fresh);
                out.insert(QStringLiteral("refresh_token"), fresh);
            }
            return {200, text(out)};
        }
        if (grant == QLatin1String("authorization_code")) {
            const QString c = f.value(QStringLiteral("code"));
            if (!codes.contains(c))
                return {400, text({{QStringLiteral("error"), QStringLiteral("invalid_grant")}})};
            // A code works once: a wrong verifier or redirect address uses it up too.
            const Grant g = codes.take(c);
            // The S256 rule of PKCE: SHA-256 of the verifier in URL-safe base64 without padding,
            // 43 characters for the 32 bytes. It must equal the challenge sent with the consent
            // request.
            const QString challenge = QString::fromLatin1(
                QCryptographicHash::hash(f.value(QStringLiteral("code_verifier")).toLatin1(), QCryptographicHash::Sha256)
                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
            if (challenge != g.challenge || f.value(QStringLiteral("redirect_uri")) != g.redirect)
                return {400, text({{QStringLiteral("error"), QStringLiteral("invalid_grant")}})};
            const QString fresh = QStringLiteral("1//refresh-%1").arg(++idCounter);
            refreshTokens.append(fresh);
            out.insert(QStringLiteral("access_token"), issue());
            out.insert(QStringLiteral("refresh_token"), fresh);
            return {200, text(out)};
        }
        return {400, text({{QStringLiteral("error"), QStringLiteral("unsupported_grant_type")}})};
    }

    // The slash, plus and equals signs make a client encode the token. Sent raw, "pg/100+=" is
    // decoded as "pg/100 =", which pageStart() refuses.
    static QString pageToken(int offset) { return QStringLiteral("pg/%1+=").arg(offset); }
    // Offset of the page: 0 without a token, -1 for a token not of our making.
    static int pageStart(const QMap<QString, QString> &q)
    {
        if (!q.contains(QStringLiteral("pageToken")))
            return 0;
        QString t = q.value(QStringLiteral("pageToken"));
        if (!t.startsWith(QLatin1String("pg/")) || !t.endsWith(QLatin1String("+=")))
            return -1;
        bool ok = false;
        // Leaves out the 3 characters in front and the 2 behind: "pg/100+=" has 8, so 3 are read
        // and give 100.
        const int n = t.mid(3, t.size() - 5).toInt(&ok);
        return ok ? n : -1;
    }

    Answer list(const Received &r)
    {
        const auto &q = r.query;
        if (q.value(QStringLiteral("supportsAllDrives")) != QLatin1String("true")
            || q.value(QStringLiteral("includeItemsFromAllDrives")) != QLatin1String("true")
            || !q.value(QStringLiteral("fields")).startsWith(QLatin1String("nextPageToken,files(")))
            return bad(QStringLiteral("list parameters"));
        QList<Term> terms;
        if (!parseQuery(q.value(QStringLiteral("q")), terms))
            return bad(QStringLiteral("Invalid Value: q"));
        const int from = pageStart(q);
        if (from < 0)
            return bad(QStringLiteral("pageToken"));
        // Pointers into items stay good because the caller holds the mutex and nothing here
        // changes the list.
        QList<const Item *> matched;
        for (const Item &it : items) {
            bool ok = true;
            for (const Term &t : terms) {
                switch (t.kind) {
                case Term::InParents:
                    // "root" is only another name for the account's root folder; items hold the
                    // real id in their parents.
                    ok = ok && it.parents.contains(t.value == QLatin1String("root") ? account.rootId : t.value);
                    break;
                case Term::NotTrashed: ok = ok && !it.trashed; break;
                // Goes by the time of sharing, not by the shared flag, so a file the account
                // itself has shared does not show up here.
                case Term::SharedWithMe: ok = ok && !it.sharedWithMeTime.isEmpty(); break;
                case Term::Name: ok = ok && it.name == t.value; break;
                }
            }
            if (ok)
                matched.append(&it);
        }
        QJsonArray files;
        // Pages are cut from the matches, so the offset in a token counts matching items and not
        // all items.
        for (int i = from; i < matched.size() && i < from + pageSize; ++i)
            files.append(json(*matched[i]));
        QJsonObject o{{QStringLiteral("files"), files}};
        if (from + pageSize < matched.size())
            o.insert(QStringLiteral("nextPageToken"), pageToken(from + pageSize));
        return {200, text(o)};
    }
};

// The HTTP side: reads the request into a Received, asks State for the answer and writes it as raw
// HTTP/1.1. The state belongs to DriveLocal and must outlive this object.
class DriveLocal::Server : public QAbstractHttpServer
{
public:
    explicit Server(State *state) : m_state(state) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        Received r;
        r.method = methodName(request.method());
        r.path = request.url().path();
        // Kept encoded so that decodeQuery() can still tell "%2B" from "+".
        r.rawQuery = request.url().query(QUrl::FullyEncoded);
        r.query = decodeQuery(r.rawQuery);
        r.headers = request.headers();
        r.body = request.body();
        State::Answer a;
        {
            // Held for the decision and the log entry, not while sending. The entry is made before
            // the first byte goes out, so a test that has its answer finds the request in
            // received().
            QMutexLocker lock(&m_state->mutex);
            a = m_state->handle(r);
            r.status = a.status;
            m_state->log.append(r);
        }
        // The client may hang up during a delay; the pointer then turns null and nothing is sent.
        QPointer<QTcpSocket> target(socket);
        const auto send = [target, a] {
            if (!target || target->state() != QAbstractSocket::ConnectedState)
                return;
            const qint64 size = a.generatedSize >= 0 ? a.generatedSize : a.body.size();
            QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
            if (!a.contentType.isEmpty() && size > 0)
                head += "Content-Type: " + a.contentType + "\r\n";
            head += "Content-Length: " + QByteArray::number(size) + "\r\n";
            for (const auto &h : a.headers)
                head += h.first + ": " + h.second + "\r\n";
            head += "Connection: close\r\n\r\n";
            target->write(head);
            // Content-Length above still gives the full size, so the client can see that the body
            // is short: of 61 bytes, 30 are sent before the connection closes.
            const qint64 limit = a.dropHalf ? size / 2 : size;
            if (a.generatedSize < 0) {
                target->write(a.body.left(limit));
                // Closes only after the bytes already written have gone out.
                target->disconnectFromHost();
                return;
            }
            // Large generated content: written as the socket drains, never whole in memory.
            auto offset = std::make_shared<qint64>(0);
            // Holds the connection made further down, so that the function can cut itself off when
            // it is done.
            auto pump = std::make_shared<QMetaObject::Connection>();
            const auto more = [target, offset, limit, pump] {
                if (!target)
                    return;
                // Stops filling at 1 MiB waiting in the socket; bytesWritten calls this again as
                // it drains. Without the bound a file of several GiB would pile up in the buffer.
                while (*offset < limit && target->bytesToWrite() < 1024 * 1024) {
                    const qint64 n = std::min<qint64>(256 * 1024, limit - *offset);
                    target->write(generated(*offset, n));
                    *offset += n;
                }
                if (*offset >= limit) {
                    // Cut before closing, or the last bytes leaving would call this function
                    // again.
                    QObject::disconnect(*pump);
                    target->disconnectFromHost();
                }
            };
            *pump = QObject::connect(target, &QIODevice::bytesWritten, target, more);
            // The first round fills the buffer; the signal drives the rest. A size of 0 closes
            // right away.
            more();
        };
        // A timer and not a sleep, so other requests are served while this answer waits.
        if (a.delayMs > 0)
            QTimer::singleShot(a.delayMs, this, send);
        else
            send();
        // True tells the base class that the request was taken, unknown ones included, since State
        // answers those with 400.
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *socket) override
    {
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

private:
    State *m_state;
};

DriveLocal::DriveLocal(LoopbackTls::Certificate certificate) : m_state(std::make_unique<State>())
{
    // The server works with this plain pointer, so the state is made before the host and must go
    // after it.
    State *state = m_state.get();
    m_host = std::make_unique<LoopbackTls::ServerThread>([state] { return new Server(state); }, certificate);
    // The server is already running at this point, so even the constructor locks.
    QMutexLocker lock(&m_state->mutex);
    m_state->base = m_host->url().toString();
    // Paths are appended with their own leading slash, so the base must not end in one.
    while (m_state->base.endsWith(QLatin1Char('/')))
        m_state->base.chop(1);
}

DriveLocal::~DriveLocal()
{
    // Stops the server first; its handler uses the state until then.
    m_host.reset();
}

QString DriveLocal::base() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->base;
}

void DriveLocal::setPageSize(int size)
{
    QMutexLocker lock(&m_state->mutex);
    // At least 1: with 0 each page would be empty and its token would lead back to the same
    // offset.
    m_state->pageSize = std::max(1, size);
}

void DriveLocal::setAccount(const Account &account)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->account = account;
}

void DriveLocal::addItem(const Item &item)
{
    QMutexLocker lock(&m_state->mutex);
    // Taken as given, with no check for an id already there; find() would go on giving the first
    // one.
    m_state->items.append(item);
}

bool DriveLocal::hasItem(const QString &id) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->find(id) >= 0;
}

// Gives a copy, which later requests do not change, and throws for an unknown id; ask hasItem()
// first when the item may be gone.
DriveLocal::Item DriveLocal::item(const QString &id) const
{
    QMutexLocker lock(&m_state->mutex);
    const qsizetype i = m_state->find(id);
    if (i < 0)
        throw std::runtime_error("DriveLocal: no item " + id.toStdString());
    return m_state->items[i];
}

QList<DriveLocal::Item> DriveLocal::items() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->items;
}

// Clears the files, open uploads, planned disturbances and log. Account, client, tokens, page size
// and counters stay, so a client that is signed in can go on.
void DriveLocal::reset()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->items.clear();
    m_state->sessions.clear();
    m_state->forced.clear();
    m_state->delays.clear();
    m_state->drops.clear();
    m_state->bodies.clear();
    m_state->log.clear();
}

// Gives a test a working access token without going through the consent.
QString DriveLocal::issueToken()
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->issue();
}

void DriveLocal::setClient(const QString &id, const QString &secret)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->clientId = id;
    m_state->clientSecret = secret;
}

void DriveLocal::addRefreshToken(const QString &token)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->refreshTokens.append(token);
}

void DriveLocal::revokeRefreshTokens()
{
    QMutexLocker lock(&m_state->mutex);
    // Access tokens already issued go on working; a test that wants a full sign-out calls
    // expireTokens() as well.
    m_state->refreshTokens.clear();
}

void DriveLocal::setNewRefreshOnRefresh(bool on)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->newRefresh = on;
}

void DriveLocal::setConsentDenied(bool denied)
{
    QMutexLocker lock(&m_state->mutex);
    // Stays in force for each consent request until it is set back.
    m_state->denied = denied;
}

void DriveLocal::expireTokens()
{
    QMutexLocker lock(&m_state->mutex);
    // The next Drive call gets 401; refresh tokens are kept, so the client can recover by
    // refreshing.
    m_state->tokens.clear();
}

void DriveLocal::force(const QString &route, const QList<int> &statuses)
{
    QMutexLocker lock(&m_state->mutex);
    // Replaces what was still waiting for the route; an empty list cancels it. A route name that
    // routeOf() does not give has no effect.
    m_state->forced[route] = statuses;
}

void DriveLocal::setDelay(const QString &route, int ms)
{
    QMutexLocker lock(&m_state->mutex);
    // Lasts for each later request of the route until changed or reset.
    m_state->delays[route] = ms;
}

void DriveLocal::dropNext(const QString &route)
{
    QMutexLocker lock(&m_state->mutex);
    // One entry per dropped answer, so calling it twice drops two.
    m_state->drops.append(route);
}

void DriveLocal::replaceNextBody(const QString &route, const QByteArray &body)
{
    QMutexLocker lock(&m_state->mutex);
    // One body per route: a second call before the first is used replaces it.
    m_state->bodies.insert(route, body);
}

QList<DriveLocal::Received> DriveLocal::received() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->log;
}

// In order of arrival, refused requests included; unknown requests are logged under an empty
// route.
QList<DriveLocal::Received> DriveLocal::received(const QString &route) const
{
    QMutexLocker lock(&m_state->mutex);
    QList<Received> out;
    for (const Received &r : m_state->log)
        if (r.route == route)
            out.append(r);
    return out;
}

void DriveLocal::clearReceived()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->log.clear();
}

#pragma once
// A local double of the cloud drive's REST interface (Drive version 3) for tests: QHttpServer
// over TLS on 127.0.0.1 with a certificate of the test authority (LoopbackTls), on a thread of
// its own, so it answers while the test's thread waits in the client's blocking request.
//
//   DriveLocal drive;                                  // account with root "root0"
//   drive.addItem({.id = "a", .name = "A.pdf", .parents = {"root0"}, .content = "..."});
//   LocalSettings::setValue("Drive", "HostAPI", drive.base());
//   TGoogleDrive client;
//   client.setExtraCaCertificates({LoopbackTls::authority()});
//   client.setTokenSource([&](TGoogleDrive &c) { c.setAccessToken(drive.issueToken()); });
//   ... client.FindFirst(...) ...
//   drive.received()   // every request, in order, with its route and the answer's status
//
// It keeps items in memory (the members the client reads, parents, trashed, permissions,
// content) and one account (user, quota, root, shared drives). It answers the request forms
// the client sends (listing terms "'<id>' in parents", "trashed=false", "sharedWithMe=true",
// "name='...'" with \' and \\, joined by " and "); anything else is 400. Listings come in pages
// of pageSize(); uploads go through resumable sessions (metadata, "Location", then the content
// by POST or PUT). Only the bearer tokens it issued and has not expired are accepted (401).
// Per route, tests can force answers (a 401, a 403, another 2xx), hold answers, and drop the
// connection in the middle of a transfer (nothing stored).
//
// It is the sign-in host as well: "/o/oauth2/auth" sends the browser back to the redirect URI
// with a code and the state (or error=access_denied), "/o/oauth2/token" takes the refresh and
// the authorisation-code grants (client secret, redirect URI and PKCE pair checked) and gives
// tokens it accepts.
//
// Routes: "userinfo", "about", "root", "drives", "list", "get", "media", "export", "create",
// "copy", "patch", "delete", "permissions", "share", "unshare", "upload", "content", "auth",
// "token".
#include "LoopbackTls.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class DriveLocal
{
public:
    struct Permission
    {
        QString id;
        QString type = QStringLiteral("user"); // "user", "anyone" ...
        QString role = QStringLiteral("reader"); // "owner", "organizer", "writer", "reader"
        QString displayName;
        QString emailAddress;
    };
    struct Item
    {
        QString id;
        QString name;
        QString mimeType = QStringLiteral("application/octet-stream");
        QStringList parents;
        QString modifiedTime; // as the service writes it; empty: not sent
        QByteArray content;
        qint64 generatedSize = -1; // >= 0: content of that many bytes made on the fly (large files)
        QString sizeText;          // sent as "size" in place of the content's size (odd answers)
        bool trashed = false;
        bool canEdit = true;
        bool canDownload = true;
        bool shared = false;
        bool writersCanShare = false;
        QString sharedWithMeTime;
        QString driveId;
        QString webViewLink;
        QList<Permission> permissions;
        QList<QPair<QString, QString>> exportFormats; // MIME type, extension ("pdf"): links on the double
        QString uploadedMime; // Content-Type of the last content received
    };
    struct Account
    {
        QString userId = QStringLiteral("u1");
        QString userName = QStringLiteral("Clínica Teste");
        QString email = QStringLiteral("clinica@teste.example");
        qint64 limit = 16106127360;
        qint64 usage = 1024;
        qint64 usageInTrash = 0;
        QString rootId = QStringLiteral("root0");
        QList<QPair<QString, QString>> drives; // id, name
    };
    struct Received
    {
        QByteArray method;
        QString path;
        QString rawQuery;            // as it came, still encoded
        QMap<QString, QString> query; // decoded ("+" is a space)
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QString route; // empty: not a request form of the interface
        int status = 0;
        QByteArray header(const QByteArray &name) const;
    };

    explicit DriveLocal(LoopbackTls::Certificate certificate = LoopbackTls::Certificate::Server);
    ~DriveLocal();
    DriveLocal(const DriveLocal &) = delete;
    DriveLocal &operator=(const DriveLocal &) = delete;

    QString base() const; // https://127.0.0.1:<port>

    void setPageSize(int size);
    void setAccount(const Account &account);
    void addItem(const Item &item);
    bool hasItem(const QString &id) const;
    Item item(const QString &id) const; // throws when missing
    QList<Item> items() const;
    // Back to no items, no sessions and nothing forced or received (tokens and account stay).
    void reset();

    QString issueToken();  // a new bearer token it accepts
    // The sign-in: the client's credentials, refresh tokens it takes, whether a refresh grant
    // also gives a new refresh token, and whether the user refuses the consent.
    void setClient(const QString &id, const QString &secret);
    void addRefreshToken(const QString &token);
    void revokeRefreshTokens();
    void setNewRefreshOnRefresh(bool on);
    void setConsentDenied(bool denied);
    void expireTokens();   // every token issued so far answers 401 from now on

    // The next answers of a route: each request of the route takes the next status; 0 answers
    // normally; another 2xx does the work and answers that code; anything else answers that
    // status with an error body and does nothing.
    void force(const QString &route, const QList<int> &statuses);
    void setDelay(const QString &route, int ms);
    // The next transfer of the route ("media": half the content then the connection closed;
    // "content": the connection closed without an answer) stores and answers nothing.
    void dropNext(const QString &route);
    // The next answer of the route carries this body in place of its own (status kept).
    void replaceNextBody(const QString &route, const QByteArray &body);

    QList<Received> received() const;
    QList<Received> received(const QString &route) const;
    void clearReceived();

private:
    class Server;
    friend class Server;
    struct State;
    std::unique_ptr<State> m_state;
    std::unique_ptr<LoopbackTls::ServerThread> m_host;
};

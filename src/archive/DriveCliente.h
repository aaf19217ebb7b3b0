#pragma once
// Client of a clinic's cloud drive: the Google Drive REST interface, version 3.
//
// It lists and searches the account's items page by page (its own drive, items shared with it,
// shared drives), reads the account, its quota and root folder, creates folders, uploads files
// and new contents (resumable protocol), downloads or exports, renames, moves, copies, trashes
// or deletes, shares by link and withdraws it, and finds an item's owner. Every request runs on
// the caller's thread through BlockingHttp (TLS verified as Qt does by default, the hosts of the
// local settings [Drive] HostAPI / HostLogin, full URLs, or the service's own).
//
//   TGoogleDrive drive;
//   drive.setTokenSource([](TGoogleDrive &d) { d.setAccessToken(...); });
//   TGDFileInfo *item = nullptr;
//   for (int r = drive.FindFirst(item, folderId); r == 0; r = drive.FindNext(item))
//       ... item->Title() ...
//   drive.FindClose(item);
//
// Items are owned by the client: a search, upload, copy or folder creation puts its items in a
// result list of the find cache; an item handed out lives until FindClose on it (which frees its
// whole list), ClearFindCache or the client's end. Failures of a request throw EGoogleDriveError;
// a success answer an operation does not accept, or an answer that is not a JSON object, gives
// no item and no error. One instance serves one request at a time.
#include "AppError.h"
#include "BlockingHttp.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QJsonObject;
struct DriveConsentimento;
class TGoogleDrive;
class TGDFileList;

// A failed request: its HTTP status (0 when no answer came) and the answer's body.
class EGoogleDriveError : public AppError
{
public:
    EGoogleDriveError(const QString &message, int status = 0, const QByteArray &body = {})
        : AppError(message), m_status(status), m_body(body) {}
    int status() const noexcept { return m_status; }
    const QByteArray &body() const noexcept { return m_body; }

private:
    int m_status;
    QByteArray m_body;
};

class TGDFileInfo
{
public:
    static TGDFileInfo *FromJSON(const QByteArray &json, TGDFileList *list);

    // Every field back to its default, then the members present in the JSON object text.
    void ParseJSON(const QByteArray &json);

    const QString &ID() const { return m_id; }
    const QString &DriveID() const { return m_driveId; }
    qint64 Size() const { return m_size; }
    const QString &Title() const { return m_title; }
    const QString &AlternateLink() const { return m_alternateLink; }
    const QString &MIMEType() const { return m_mimeType; }
    // Local time; invalid: none. The service's date is turned into local time when asked for,
    // not when the item is read: a listing of thousands of items rarely shows their dates.
    QDateTime Modified() const;
    bool ReadOnly() const { return m_readOnly; }
    bool SharedWithMe() const { return m_sharedWithMe; }
    bool Shared() const { return m_shared; }
    const QString &ParentID() const { return m_parentId; }
    QString DownloadURL() const; // made when asked for: the item's media URL on its list's host
    const QString &SharedPermissionID() const { return m_sharedPermissionId; }
    QByteArray JSONText() const;
    bool ShareableByMe() const { return m_isOwner || (m_isWriter && m_writersCanShare); }
    bool IsDir() const { return m_mimeType == QLatin1String("application/vnd.google-apps.folder"); }
    bool IsDownloadable() const { return m_canDownload && m_list; }
    int ExportFormatsCount() const { return int(m_exportLinks.size()); }
    QString ExportFormat(int index) const { return m_exportLinks.at(index).first; }
    QString ExportLink(int index) const { return m_exportLinks.at(index).second; }
    QString ExportExtension(int index) const;
    TGDFileList *List() const { return m_list; }

private:
    friend class TGoogleDrive;
    friend class TGDFileList;
    TGDFileInfo() = default;
    void parse(const QJsonObject &o);
    void setModified(const QDateTime &value) { m_modified = value, m_modifiedUtc = false; }

    qint64 m_size = 0;
    QString m_title;
    TGDFileList *m_list = nullptr;
    int m_index = -1; // place in its list, kept by the list
    QString m_mimeType = QStringLiteral("application/octet-stream");
    QString m_id;
    // The item's own text: all of m_jsonText, or (a listed item) the part of its page's text
    // from m_jsonFrom, m_jsonLength long; the items of a page share that text.
    QByteArray m_jsonText;
    qsizetype m_jsonFrom = 0;
    qsizetype m_jsonLength = -1;
    QDateTime m_modified; // UTC when read from the service (m_modifiedUtc), else as the client set it
    QList<QPair<QString, QString>> m_exportLinks; // MIME type, URL
    QString m_sharedPermissionId;
    QString m_alternateLink;
    bool m_readOnly = true;
    bool m_sharedWithMe = false;
    bool m_shared = false;
    bool m_isWriter = false;
    bool m_isOwner = false;
    bool m_writersCanShare = false;
    bool m_modifiedUtc = false;
    bool m_canDownload = false;
    QString m_parentId;
    QString m_driveId;
};

// A result list: owns its items; the download URLs of its items are on apiHost.
class TGDFileList
{
public:
    explicit TGDFileList(const QString &apiHost) : m_apiHost(apiHost) {}
    int count() const { return int(m_items.size()); }
    TGDFileInfo *at(int i) const { return m_items.at(i).get(); }
    int indexOf(const TGDFileInfo *item) const;
    const QString &apiHost() const { return m_apiHost; }

private:
    friend class TGDFileInfo;
    friend class TGoogleDrive;
    QString m_apiHost;
    std::vector<std::unique_ptr<TGDFileInfo>> m_items;
};

// Folders before other items, then the titles compared without regard to the case of A-Z:
// negative, 0 or positive.
int FileInfoCompare(const TGDFileInfo *a, const TGDFileInfo *b);

class TGoogleDrive
{
public:
    // Fills the client's tokens (setAccessToken, setRefreshToken) when it has none; its errors
    // reach the caller of the operation that needed them.
    using TokenSource = std::function<void(TGoogleDrive &)>;
    // Asked for an authorisation code during the sign-in: opens the consent page, waits on the
    // listener and answers the code, "cancel" or "fail".
    using CodeRequestEvent = std::function<void(TGoogleDrive &, const DriveConsentimento &, QString &code)>;
    // Transfer progress; setting cancel aborts the transfer.
    using ProgressEvent = std::function<void(TGoogleDrive &, qint64 position, qint64 total, bool &cancel)>;
    // The traffic log named cannot be written: the message says where and why, for a box.
    using LogRefusedEvent = std::function<void(TGoogleDrive &, const QString &message)>;

    // The item fields asked for every single item.
    static const QString kFields;
    static const QString kFolderMime;

    TGoogleDrive();
    ~TGoogleDrive();
    TGoogleDrive(const TGoogleDrive &) = delete;
    TGoogleDrive &operator=(const TGoogleDrive &) = delete;

    // Hosts, full URLs without a trailing "/" (from the local settings when the client is made).
    const QString &HostAPI() const { return m_apiHost; }
    const QString &HostLogin() const { return m_loginHost; }

    const QString &ClientID() const { return m_clientId; }
    void setClientID(const QString &v) { m_clientId = v; }
    const QString &ClientSecret() const { return m_clientSecret; }
    void setClientSecret(const QString &v) { m_clientSecret = v; }
    const QString &RefreshToken() const { return m_refreshToken; }
    void setRefreshToken(const QString &v);   // a different value clears the access token
    const QString &AccessToken() const { return m_accessToken; }
    void setAccessToken(const QString &v) { m_accessToken = v; }
    const QString &Scope() const { return m_scope; }
    void setScope(const QString &v);          // a different value clears both tokens
    quint16 LoopbackPort() const { return m_loopbackPort; } // 0: the system picks; below 1024 not used
    void setLoopbackPort(quint16 v) { m_loopbackPort = v; }
    const QString &ProxyServer() const { return m_proxyServer; }
    void setProxyServer(const QString &v) { m_proxyServer = v; }
    quint16 ProxyPort() const { return m_proxyPort; }
    void setProxyPort(quint16 v) { m_proxyPort = v; }
    // The traffic log: off while blank; when a name is set, every request and answer is
    // appended to that file with tokens, secrets and codes written as "***" and file contents
    // as "<n bytes>". The file is its user's alone (0600) in a folder of the user's choice whose
    // mode is left as it is; a folder others may write in (/tmp), a link or another user's file
    // is refused: the request goes on unlogged, and the refusal is told once for the name set.
    const QString &LogFileName() const { return m_logFileName; }
    void setLogFileName(const QString &name);
    void setOnLogRefused(LogRefusedEvent e) { m_onLogRefused = std::move(e); }
    void setOnUploadProgress(ProgressEvent e) { m_onUpload = std::move(e); }
    void setOnDownloadProgress(ProgressEvent e) { m_onDownload = std::move(e); }
    // Replaces the sign-in (tests of what lies after it).
    void setTokenSource(TokenSource s) { m_tokenSource = std::move(s); }
    void setOnAuthorizationCodeRequest(CodeRequestEvent e) { m_onCodeRequest = std::move(e); }
    // Authorities trusted besides the system's (a private test authority); verification stays on.
    void setExtraCaCertificates(const QList<QSslCertificate> &certificates) { m_extraCa = certificates; }
    // Time limits of every request (60,000 ms to connect, 90,000 ms to read).
    void setTimeouts(int connectMs, int readMs) { m_connectMs = connectMs, m_readMs = readMs; }

    // New tokens: the refresh grant, else the consent (DriveAutorizacao.h); its errors pass
    // ("Authorization code request event not assigned", "Authorization cancelled",
    // "Authorization failed", or the token endpoint's).
    void GetTokens();

    // Searches: 0 with item = the first of the sorted result list, or -1 with item = nullptr.
    int FindFirst(TGDFileInfo *&item, const QString &folderId);
    int FindFirstSharedWithMe(TGDFileInfo *&item);
    int FindByName(TGDFileInfo *&item, const QString &fileName, const QString &additionalQuery = {});
    int FindNext(TGDFileInfo *&item);   // -1 at the last item, item kept
    void FindClose(TGDFileInfo *item); // frees the item's whole result list
    void ClearFindCache();
    int findCacheCount() const { return int(m_findCache.size()); }

    void LoadDrives();
    const QStringList &SharedDrives() const { return m_sharedDrives; } // "id=name"

    QString GetUserID();
    QString GetUserEMail();
    QString GetUserName();
    void GetAccountInfo();
    qint64 GetQuota();
    qint64 GetQuotaUsed();
    qint64 GetQuotaUsedInTrash();
    QString GetRootFolderID();
    void GetDriveAccountInfo();

    // Single items.
    TGDFileInfo *CreateFolder(const QString &name, const QString &parentId, const QDateTime &modified = {});
    TGDFileInfo *Copy(TGDFileInfo *obj, const QString &parentId);
    void Rename(TGDFileInfo *obj, const QString &newName);
    void SetModifiedDate(TGDFileInfo *obj, const QDateTime &newDate);
    void Move(TGDFileInfo *obj, const QString &parentId);
    void Remove(TGDFileInfo *obj, bool toTrash);
    TGDFileInfo *Upload(QIODevice *stream, const QString &fileName, const QString &parentId,
                        const QDateTime &modified = {}, bool convert = false, const QString &ocrLanguage = {});
    void Update(TGDFileInfo *obj, QIODevice *stream, const QString &fileName);
    void Download(TGDFileInfo *file, QIODevice *stream, const QString &exportFormat = {});
    bool IsSharedToAnyOne(TGDFileInfo *obj);
    QString ShareToAnyOne(TGDFileInfo *obj, bool fullAccess);
    void Unshare(TGDFileInfo *obj);
    QString GetOwnerDisplayName(TGDFileInfo *obj);
    QString GetOwnerEMail(TGDFileInfo *obj);

private:
    struct Call
    {
        QByteArray method = "GET";
        QString path; // after the host, query included
        QByteArray body;
        QByteArray contentType = "application/x-www-form-urlencoded";
        BlockingHttp::Headers headers; // besides Authorization and Content-Type
        QIODevice *bodyDevice = nullptr;
        QIODevice *responseDevice = nullptr;
    };
    // One operation's state across its requests: the one retry after 401 or 403.
    struct Frame
    {
        bool retried = false;
    };

    BlockingHttp::Response send(Frame &frame, const Call &call);
    BlockingHttp::Response postToken(const QByteArray &body);
    bool takeTokens(const QByteArray &body);
    TGDFileList *newList();
    int load(TGDFileInfo *&item, const QString &folderId, const QString &query);
    void writeLog(const Call &call, const BlockingHttp::Request &request, const BlockingHttp::Response &response);
    QString ownerField(TGDFileInfo *obj, const QString &field);
    void contentUpload(Frame &frame, const QString &uploadUrl, const QByteArray &method, QIODevice *stream,
                       const QString &fileName, TGDFileInfo *&target);

    QString m_apiHost;
    QString m_loginHost;
    QString m_logFileName;
    QString m_clientId;
    QString m_clientSecret;
    QString m_refreshToken;
    QString m_accessToken;
    std::vector<std::unique_ptr<TGDFileList>> m_findCache;
    qint64 m_uploadCount = 0, m_uploadTotal = 0, m_downloadCount = 0, m_downloadTotal = 0;
    ProgressEvent m_onUpload;
    ProgressEvent m_onDownload;
    LogRefusedEvent m_onLogRefused;
    bool m_logRefusalTold = false; // for the log name set
    QString m_userId, m_userEmail, m_userName;
    qint64 m_quota = 0, m_quotaUsed = 0, m_quotaUsedInTrash = 0;
    QString m_rootFolderId;
    QString m_scope;
    QStringList m_sharedDrives;
    quint16 m_loopbackPort = 0;
    QString m_proxyServer;
    quint16 m_proxyPort = 0;
    TokenSource m_tokenSource;
    CodeRequestEvent m_onCodeRequest;
    QList<QSslCertificate> m_extraCa;
    int m_connectMs = 60000;
    int m_readMs = 90000;
};

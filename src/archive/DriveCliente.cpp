/*
 * Builds each authorised Drive request, sends it on the calling thread, records it in the optional
 * traffic log and turns the JSON answer into item lists or account values. Searches go through
 * load, which follows the page tokens, merges the pages into one sorted list and leaves that list
 * in the find cache, where FindNext steps through it and FindClose frees it. Requests here pass
 * through send, which gets tokens when the access token is empty and shares one retry among the
 * requests of an operation through its Frame. Account values are read on first use and kept in the
 * client.
 */
#include "DriveCliente.h"

#include "DriveRotinas.h"
#include "LocalSettings.h"
#include "PrivateFiles.h"
#include "WriteFailure.h"

#include <VestrelConstants.h>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSslConfiguration>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace GoogleDrive;

const QString TGoogleDrive::kFields = QStringLiteral(
    "size,id,name,mimeType,modifiedTime,capabilities/canDownload,capabilities/canEdit,webViewLink,"
    "sharedWithMeTime,shared,writersCanShare,exportLinks,driveId,owners(displayName,emailAddress)");
// IsDir in the header compares against its own copy of this text, so the two must stay equal.
const QString TGoogleDrive::kFolderMime = QStringLiteral("application/vnd.google-apps.folder");

namespace {

// The local setting wins over the built-in host when it is not blank. Trailing slashes are cut
// because every relative path appended to the host begins with one.
QString host(const char *key, const char *fallback)
{
    QString h = LocalSettings::text(QStringLiteral("Drive"), QString::fromLatin1(key)).trimmed();
    if (h.isEmpty())
        h = QString::fromLatin1(fallback);
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    return h;
}

// Reads a 64-bit count that may come as a JSON string or as a number: "1048576" gives 1048576. A
// string that is not a whole decimal number, an absent member or another type gives 0. The string
// form keeps full precision, while a double is exact only up to 2^53.
qint64 decimal(const QJsonValue &v)
{
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        return ok ? n : 0;
    }
    return v.isDouble() ? qint64(v.toDouble()) : 0;
}

// A body that is not a JSON object gives an empty object, so lookups in it fall to their defaults.
// Callers that must tell that case from a real {} test isObject first.
QJsonObject object(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

bool isObject(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).isObject();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Items and result lists

TGDFileInfo *TGDFileInfo::FromJSON(const QByteArray &json, TGDFileList *list)
{
    // The constructor is private, so std::make_unique cannot reach it and the object is made with
    // new here.
    auto item = std::unique_ptr<TGDFileInfo>(new TGDFileInfo);
    item->m_list = list;
    item->ParseJSON(json);
    // Taken before the item is added, so the count is its future place: 0 in an empty list, 3
    // after three items. The item goes at the end and the list is not sorted again.
    item->m_index = list->count();
    list->m_items.push_back(std::move(item));
    return list->m_items.back().get();
}

// The list, the index, the parent ID and the shared permission ID are not reset, since they come
// from the client and not from this text. Text that is not a JSON object leaves the item with the
// defaults set below.
void TGDFileInfo::ParseJSON(const QByteArray &json)
{
    m_size = 0;
    m_title.clear();
    m_mimeType = QStringLiteral("application/octet-stream");
    m_id.clear();
    m_canDownload = false;
    m_modified = QDateTime();
    m_modifiedUtc = false;
    m_exportLinks.clear();
    m_alternateLink.clear();
    // Without a canEdit answer an item counts as read-only, and so its user is not taken for a
    // writer either.
    m_readOnly = true;
    m_sharedWithMe = false;
    m_shared = false;
    m_isWriter = false;
    m_isOwner = false;
    m_writersCanShare = false;
    m_driveId.clear();
    m_jsonText = json;
    m_jsonFrom = 0;
    // A negative length means that the whole of m_jsonText is this item's text. It must be set
    // before parse, which calls JSONText for the export links and would otherwise cut the new text
    // at an old position.
    m_jsonLength = -1;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (doc.isObject())
        parse(doc.object());
}

// The members of an item's object (its text gives the order of the export links). Each member
// is looked up once.
void TGDFileInfo::parse(const QJsonObject &o)
{
    const auto end = o.constEnd();
    if (const auto it = o.constFind(QLatin1String("size")); it != end)
        m_size = decimal(*it);
    if (const auto it = o.constFind(QLatin1String("name")); it != end)
        m_title = it->toString();
    if (const auto it = o.constFind(QLatin1String("mimeType")); it != end)
        m_mimeType = it->toString();
    if (const auto it = o.constFind(QLatin1String("id")); it != end)
        m_id = it->toString();
    // Without capabilities this is an empty object: canDownload then reads as false and m_readOnly
    // keeps the value it had.
    const auto capsAt = o.constFind(QLatin1String("capabilities"));
    const QJsonObject caps = capsAt != end ? capsAt->toObject() : QJsonObject();
    const auto canEdit = caps.constFind(QLatin1String("canEdit"));
    m_canDownload = caps.value(QLatin1String("canDownload")).toBool();
    if (const auto it = o.constFind(QLatin1String("modifiedTime")); it != end) {
        // Kept in UTC with the flag set, so that Modified knows it still has to convert. A date
        // set through setModified clears the flag and is returned as it is.
        m_modified = GDDateToDateTime(it->toString());
        m_modifiedUtc = true;
    }
    // QJsonObject hands out its members sorted by key, so the order the service chose can be found
    // only in the raw text.
    if (const auto it = o.constFind(QLatin1String("exportLinks")); it != end && it->isObject())
        m_exportLinks = objectMembersInOrder(JSONText(), QStringLiteral("exportLinks"));
    if (const auto it = o.constFind(QLatin1String("webViewLink")); it != end)
        m_alternateLink = it->toString();
    if (canEdit != caps.constEnd())
        m_readOnly = !canEdit->toBool();
    m_sharedWithMe = o.contains(QLatin1String("sharedWithMeTime"));
    if (const auto it = o.constFind(QLatin1String("shared")); it != end)
        m_shared = it->toBool();
    if (const auto it = o.constFind(QLatin1String("ownedByMe")); it != end)
        m_isOwner = it->toBool();
    if (const auto it = o.constFind(QLatin1String("writersCanShare")); it != end)
        m_writersCanShare = it->toBool();
    if (const auto it = o.constFind(QLatin1String("driveId")); it != end)
        m_driveId = it->toString();
    // Derived last, once m_readOnly has its final value. ShareableByMe relies on it.
    m_isWriter = !m_readOnly;
}

// Needs the item's list for the host, and gives an empty string when the item has no list or may
// not be downloaded.
QString TGDFileInfo::DownloadURL() const
{
    if (!IsDownloadable())
        return {};
    return m_list->apiHost() + QStringLiteral("/drive/v3/files/") + m_id + QStringLiteral("?alt=media");
}

// For a listed item this cuts its part out of the shared page at each call, so the result is a
// copy of its own that does not depend on the page.
QByteArray TGDFileInfo::JSONText() const
{
    return m_jsonLength < 0 ? m_jsonText : m_jsonText.mid(m_jsonFrom, m_jsonLength);
}

QDateTime TGDFileInfo::Modified() const
{
    return m_modifiedUtc ? UTCDateTimeToLocal(m_modified) : m_modified;
}

// The index must be from 0 to ExportFormatsCount() - 1, as QList::at does no recovery from a bad
// one.
QString TGDFileInfo::ExportExtension(int index) const
{
    return exportExtensionOfUrl(m_exportLinks.at(index).second);
}

// Uses the index stored in the item instead of searching, then checks that this place really holds
// the same item. Null, or an item whose index does not match this list, gives -1. The item must
// still be alive, because its index is read.
int TGDFileList::indexOf(const TGDFileInfo *item) const
{
    const int i = item ? item->m_index : -1;
    return i >= 0 && i < count() && m_items[size_t(i)].get() == item ? i : -1;
}

int FileInfoCompare(const TGDFileInfo *a, const TGDFileInfo *b)
{
    const bool dirA = a->IsDir();
    if (dirA != b->IsDir())
        return dirA ? -1 : 1;
    const QString &x = a->Title();
    const QString &y = b->Title();
    // Only a to z are folded, by code: 'a' (97) becomes 'A' (65). Accented letters keep their case
    // and sort by their UTF-16 value, whatever the system's language.
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    const qsizetype n = std::min(x.size(), y.size());
    const QChar *px = x.constData();
    const QChar *py = y.constData();
    // The first difference left after folding decides: "abc" against "ABD" compares C with D and
    // gives -1. Equal characters are skipped before the folding, which spares work on long common
    // beginnings.
    for (qsizetype i = 0; i < n; ++i) {
        if (px[i] == py[i])
            continue;
        const char16_t cx = upper(px[i].unicode());
        const char16_t cy = upper(py[i].unicode());
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    // One title is the beginning of the other, or they are equal: "Ata" comes before "ata 2".
    // Titles that differ only in the case of A-Z give 0, so 0 does not mean that the titles are
    // identical.
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// ---------------------------------------------------------------------------------------------
// The client

TGoogleDrive::TGoogleDrive()
    : m_apiHost(host("HostAPI", VestrelConstants::VESTREL_DRIVE_API_HOST)),
      m_loginHost(host("HostLogin", VestrelConstants::VESTREL_DRIVE_LOGIN_HOST))
{
}

TGoogleDrive::~TGoogleDrive() = default;

// Setting the same value again keeps the access token, so the next request needs no new one. A new
// refresh token makes the old access token stale, and the emptied field makes send call GetTokens.
void TGoogleDrive::setRefreshToken(const QString &v)
{
    if (v == m_refreshToken)
        return;
    m_refreshToken = v;
    m_accessToken.clear();
}

// Tokens are granted for a scope, so neither the access token nor the refresh token may outlive a
// change of it.
void TGoogleDrive::setScope(const QString &v)
{
    if (v == m_scope)
        return;
    m_scope = v;
    m_refreshToken.clear();
    m_accessToken.clear();
}

// Setting a name, even the same one, arms the refusal message again, so that it can be told once
// more.
void TGoogleDrive::setLogFileName(const QString &name)
{
    m_logFileName = name.trimmed().isEmpty() ? QString() : name;
    m_logRefusalTold = false;
}

// Sends one request and returns only a success answer; other outcomes throw. The loop runs at most
// twice for a Frame: the first 401 or 403 empties the access token, and the next pass gets a new
// one. Callers that send several requests with one Frame, such as the pages of a listing, have
// that single retry for all of them.
BlockingHttp::Response TGoogleDrive::send(Frame &frame, const Call &call)
{
    while (true) {
        if (m_accessToken.isEmpty())
            GetTokens();

        BlockingHttp::Request r;
        const bool absolute = call.path.startsWith(QLatin1String("https://"))
                              || call.path.startsWith(QLatin1String("http://"));
        // The path arrives with its query already percent-encoded, so it is parsed as encoded text
        // and an escape such as %27 is not encoded again. A full URL is used without the API host
        // in front.
        r.url = QUrl::fromEncoded((absolute ? call.path : m_apiHost + call.path).toUtf8());
        r.method = call.method;
        r.body = call.body;
        r.bodyDevice = call.bodyDevice;
        r.responseDevice = call.responseDevice;
        r.headers.append({"Authorization", "Bearer " + m_accessToken.toUtf8()});
        if (!call.contentType.isEmpty())
            r.headers.append({"Content-Type", call.contentType});
        r.headers.append(call.headers);
        r.connectTimeoutMs = m_connectMs;
        r.responseTimeoutMs = m_readMs;
        if (!m_extraCa.isEmpty()) {
            // Starts from the default configuration and adds to it, so the system's authorities
            // stay in use beside the extra ones.
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            ssl.addCaCertificates(m_extraCa);
            r.ssl = ssl;
        }
        if (!m_proxyServer.isEmpty())
            r.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, m_proxyServer, m_proxyPort);

        // Progress per direction, only when its event is assigned: begin (0, total), work
        // (count, total), end (total, total).
        bool cancel = false;
        // Declared inside the loop, so a retried request reports its progress from the beginning
        // again. The callbacks below hold references to these locals and are used only while this
        // pass sends.
        bool upBegun = false, upEnded = false, downBegun = false;
        if (m_onUpload && (call.bodyDevice || !call.body.isEmpty())) {
            r.uploadProgress = [&](qint64 done, qint64 total) {
                // After a cancel nothing more is reported. A call with neither a size nor a byte
                // moved does not count as the beginning.
                if (cancel || (total <= 0 && done <= 0))
                    return;
                if (!upBegun) {
                    upBegun = true;
                    // An unknown size, given as a negative number, is reported as 0.
                    m_uploadTotal = std::max<qint64>(total, 0);
                    m_uploadCount = 0;
                    m_onUpload(*this, 0, m_uploadTotal, cancel);
                    if (cancel)
                        return;
                }
                m_uploadCount = done;
                m_onUpload(*this, m_uploadCount, m_uploadTotal, cancel);
                if (!cancel && !upEnded && done >= m_uploadTotal) {
                    upEnded = true; // all sent: the end, before the answer is read
                    m_onUpload(*this, m_uploadTotal, m_uploadTotal, cancel);
                }
            };
        }
        if (m_onDownload) {
            r.progress = [&](qint64 done, qint64 total) {
                if (cancel || (total <= 0 && done <= 0))
                    return;
                if (!downBegun) {
                    downBegun = true;
                    m_downloadTotal = std::max<qint64>(total, 0);
                    m_downloadCount = 0;
                    m_onDownload(*this, 0, m_downloadTotal, cancel);
                    if (cancel)
                        return;
                }
                m_downloadCount = done;
                m_onDownload(*this, m_downloadCount, m_downloadTotal, cancel);
            };
        }
        // The progress events only set the flag; the transfer learns of it by asking here.
        r.cancelRequested = [&] { return cancel; };

        const BlockingHttp::Response resp = BlockingHttp::send(r);
        // Logged before the status is judged, so refused requests, and the first attempt of a
        // retried one, are in the log too.
        writeLog(call, r, resp);

        // Any complete answer closes the progress that was begun, an HTTP error included. The
        // transfer is over by now, so a cancel set by these last calls has no effect.
        if (resp.error.isEmpty() && !resp.cancelled) {
            bool ignored = false;
            if (upBegun && !upEnded)
                m_onUpload(*this, m_uploadTotal, m_uploadTotal, ignored);
            if (downBegun) {
                // When the size was never known, the bytes counted become the total: after 5000
                // bytes the end is reported as (5000, 5000) and not as (0, 0).
                if (m_downloadTotal == 0)
                    m_downloadTotal = m_downloadCount;
                m_onDownload(*this, m_downloadTotal, m_downloadTotal, ignored);
            }
        }
        if (resp.ok())
            return resp;
        if (resp.error.isEmpty() && !frame.retried && (resp.status == 401 || resp.status == 403)) {
            // The emptied token is what makes the next pass call GetTokens; without it the same
            // refused token would be sent again.
            m_accessToken.clear();
            frame.retried = true;
            continue;
        }
        if (!resp.error.isEmpty())
            throw EGoogleDriveError(resp.error, resp.status, resp.body);
        // The message shows at most the first 500 bytes of the answer, while the exception carries
        // the whole body for callers that examine it.
        throw EGoogleDriveError(QStringLiteral("O Google Drive respondeu HTTP %1: %2")
                                    .arg(resp.status)
                                    .arg(QString::fromUtf8(resp.body.left(500)).trimmed()),
                                resp.status, resp.body);
    }
}

namespace {

// Opens the traffic log to append to it. The log names patients' files. Its folder is the user's
// choice (their home folder, say): checked as such (PrivateFiles::openUsersFolder: made 0700 only
// when missing, its mode never changed, refused when a link, another user's or one others may
// write in, as /tmp) and kept open; the file is opened through that folder's handle without
// following a link at its name, and is its user's alone (0600); one with other names (a hard
// link) or another user's is not written. False when it cannot be opened so, with the reason for
// the box in `motivo` (the log has the system's words).
bool abreLog(const QString &caminho, QFile &file, QString *motivo)
{
    const QFileInfo info(caminho);
    const PrivateFiles::Folder pasta = PrivateFiles::openUsersFolder(info.absolutePath());
    if (!pasta.isOpen()) {
        *motivo = pasta.reason();
        return false;
    }
#ifndef Q_OS_WIN
    int fd = -1;
    do {
        // O_NOFOLLOW makes a symbolic link at the name fail with ELOOP, which is given its own
        // message below. O_NONBLOCK keeps the open from waiting for a reader when the name is a
        // pipe. The mode 0600 applies only to a file created here. A call interrupted by a signal
        // is repeated.
        fd = ::openat(pasta.handle(), QFile::encodeName(info.fileName()).constData(),
                      O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Saved at once, because the logging and string calls that follow may change errno.
        const int erro = errno;
        qWarning("Registro do Drive %s: %s", qPrintable(caminho), std::strerror(erro));
        *motivo = erro == ELOOP ? QStringLiteral("%1 é um link simbólico, e o programa não grava através de links")
                                      .arg(WriteFailure::shownPath(caminho))
                                : WriteFailure::reason(erro == EACCES || erro == EPERM ? QFileDevice::PermissionsError
                                                                                       : QFileDevice::OpenError,
                                                       caminho, QString::fromLocal8Bit(std::strerror(erro)));
        return false;
    }
    struct stat st = {};
    // The checks are made on the open descriptor and not on the path, so they concern the very
    // file that will be written, even if the name is changed meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
        qWarning("Registro do Drive %s: não é um arquivo só do usuário; nada é gravado nele", qPrintable(caminho));
        const QString nome = WriteFailure::shownPath(caminho);
        *motivo = !S_ISREG(st.st_mode) ? QStringLiteral("%1 não é um arquivo comum").arg(nome)
                  : st.st_uid != ::geteuid()
                      ? QStringLiteral("%1 pertence a outro usuário do computador").arg(nome)
                      : QStringLiteral("o arquivo %1 tem outro nome em outra pasta (um link)").arg(nome);
        ::close(fd);
        return false;
    }
    // On success the QFile owns the descriptor and closes it when it is destroyed.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *motivo = WriteFailure::reason(file, caminho);
        return false;
    }
#else
    file.setFileName(caminho);
    if (info.isSymLink()) {
        *motivo = QStringLiteral("%1 é um link simbólico, e o programa não grava através de links")
                      .arg(WriteFailure::shownPath(caminho));
        return false;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *motivo = WriteFailure::reason(file, caminho);
        return false;
    }
#endif
    // An existing file keeps the mode it had when opened, so its access is narrowed here, before
    // the first byte of this entry is written.
    if (!PrivateFiles::restrict(file)) {
        *motivo =
            QStringLiteral("não foi possível deixar %1 só para o seu usuário").arg(WriteFailure::shownPath(caminho));
        return false;
    }
    return true;
}

} // namespace

void TGoogleDrive::writeLog(const Call &call, const BlockingHttp::Request &request,
                            const BlockingHttp::Response &response)
{
    if (m_logFileName.isEmpty())
        return;
    QFile file;
    QString motivo;
    // The file is opened again for each entry, so the folder and file checks are repeated every
    // time, and the log is closed between requests.
    if (!abreLog(m_logFileName, file, &motivo)) {
        // the log never stops a request; why it is not written is told once for its name
        if (!m_logRefusalTold && m_onLogRefused) {
            m_logRefusalTold = true;
            m_onLogRefused(*this, QStringLiteral("O registro do tráfego com o Drive não é gravado em %1: %2. Indique "
                                                 "em ArquivoLog, na seção [Drive] de VestrelCONF.INI, um arquivo numa "
                                                 "pasta em que só você possa gravar.")
                                      .arg(WriteFailure::shownPath(m_logFileName), motivo));
        }
        return;
    }
    // The whole entry is gathered in memory and handed over in one write at the end.
    QByteArray out = "--> " + request.method + ' ' + hideSecrets(request.url.toEncoded()) + "\r\n";
    for (const auto &h : request.headers) {
        // The bearer token is replaced whole, while the other header values pass through
        // hideSecrets.
        const bool secret = h.first.compare("Authorization", Qt::CaseInsensitive) == 0;
        out += h.first + ": " + (secret ? QByteArray("***") : hideSecrets(h.second)) + "\r\n";
    }
    out += "\r\n";
    // A body sent from a device is a file's contents, so only its size is noted: 2048 bytes give
    // "<2048 bytes>".
    if (call.bodyDevice)
        out += "<" + QByteArray::number(call.bodyDevice->size()) + " bytes>\r\n";
    else if (!call.body.isEmpty())
        out += hideSecrets(call.body) + "\r\n";
    // Status 0 means that no answer came, so the transport error takes the place of the status.
    if (response.status == 0)
        out += "<-- " + response.error.toUtf8() + "\r\n";
    else
        out += "<-- " + QByteArray::number(response.status) + "\r\n";
    for (const auto &h : response.headers)
        out += h.first + ": " + hideSecrets(h.second) + "\r\n";
    out += "\r\n";
    if (call.responseDevice && response.written > 0)
        out += "<" + QByteArray::number(response.written) + " bytes>\r\n";
    else if (!response.body.isEmpty())
        out += hideSecrets(response.body) + "\r\n";
    out += "\r\n";
    file.write(out);
}

// The cache owns the list. The pointer returned stays valid as the cache grows, because the vector
// moves its unique_ptr elements and not the lists they hold.
TGDFileList *TGoogleDrive::newList()
{
    m_findCache.push_back(std::make_unique<TGDFileList>(m_apiHost));
    return m_findCache.back().get();
}

// ---------------------------------------------------------------------------------------------
// Listings

int TGoogleDrive::load(TGDFileInfo *&item, const QString &folderId, const QString &query)
{
    // Set before any request, so a search that fails or finds nothing leaves no old item with the
    // caller.
    item = nullptr;
    int result = -1;
    const QString q = QString::fromLatin1(urlEncodePlus(query));
    const QString base = QStringLiteral("/drive/v3/files?supportsAllDrives=true&includeItemsFromAllDrives=true"
                                        "&fields=nextPageToken,files(")
                         + kFields + QStringLiteral(")&pageSize=1000");
    QString url = base + QStringLiteral("&q=") + q;
    TGDFileList *list = nullptr;
    Frame frame;
    while (!url.isEmpty()) {
        const BlockingHttp::Response resp = send(frame, {.path = url});
        // Cleared before the answer is read, so the loop goes on only if this page names a next
        // one.
        url.clear();
        const QJsonDocument doc = QJsonDocument::fromJson(resp.body);
        // An answer that cannot be used ends the listing without an error, and the pages already
        // merged remain the result.
        if (resp.status != 200 || !doc.isObject())
            break;
        const QJsonObject o = doc.object();
        const QString token = o.value(QLatin1String("nextPageToken")).toString();
        // The query is repeated with the token, because a page token is valid only with the
        // parameters of the search that gave it.
        if (o.contains(QLatin1String("nextPageToken")))
            url = base + QStringLiteral("&pageToken=") + QString::fromLatin1(urlEncodePlus(token))
                  + QStringLiteral("&q=") + q;
        // A page without a files array may still carry a token, so the listing goes on to the next
        // page.
        if (!o.value(QLatin1String("files")).isArray())
            continue;
        if (!list)
            list = newList();
        // The number of items from earlier pages, which are already in order: the new page begins
        // at this place.
        const auto sorted = qsizetype(list->m_items.size());
        const QJsonArray files = o.value(QLatin1String("files")).toArray();
        const QList<QPair<qsizetype, qsizetype>> raw = arrayElementSpans(resp.body, QStringLiteral("files"));
        // The page's text, kept while its items live, in a block of its own size (the answer's
        // buffer may have room to spare).
        const QByteArray page(resp.body.constData(), resp.body.size());
        // files and raw describe the same array, one as parsed values and the other as positions
        // in the text, so index i must mean the same element in both. An element that is not an
        // object is skipped without shifting either.
        for (qsizetype i = 0; i < files.size() && i < raw.size(); ++i) {
            if (!files[i].isObject())
                continue;
            // One parse per page: each item reads its object, and keeps where its text lies in
            // the page's text (shared by the page's items, not copied).
            auto item = std::unique_ptr<TGDFileInfo>(new TGDFileInfo);
            item->m_list = list;
            item->m_jsonText = page;
            item->m_jsonFrom = raw[i].first;
            item->m_jsonLength = raw[i].second;
            // The text and its position must be set before this call, since parse reads the export
            // links through JSONText.
            item->parse(files[i].toObject());
            // The parent is the folder that was searched, not something read from the answer, so
            // searches without a folder leave it empty.
            item->m_parentId = folderId;
            list->m_items.push_back(std::move(item));
        }
        // The list sorted after each page: the new page sorted, then merged into the rest.
        const auto less = [](const auto &a, const auto &b) { return FileInfoCompare(a.get(), b.get()) < 0; };
        std::stable_sort(list->m_items.begin() + sorted, list->m_items.end(), less);
        // With 1000 items from the first page and 200 new ones, only the 200 are sorted before the
        // merge. Both steps are stable, so items that compare equal keep the order in which the
        // service gave them.
        std::inplace_merge(list->m_items.begin(), list->m_items.begin() + sorted, list->m_items.end(), less);
        // The merge may move any item, and FindNext depends on these indexes. Pointers to the
        // items stay valid, because only their owners in the vector move.
        for (int i = 0; i < list->count(); ++i)
            list->m_items[size_t(i)]->m_index = i;
        if (list->count() > 0) {
            // Taken again after each page, since a later page may bring an item that sorts before
            // the earlier first one.
            item = list->at(0);
            result = 0;
        }
    }
    return result;
}

int TGoogleDrive::FindFirst(TGDFileInfo *&item, const QString &folderId)
{
    if (folderId.isEmpty()) {
        // Cleared here as well, because the root folder request can throw before load is reached.
        item = nullptr;
        const QString root = GetRootFolderID();
        // The query uses the service's alias for the root, while the real ID is passed on to
        // become the items' parent ID.
        return load(item, root, QStringLiteral("'root' in parents and trashed=false"));
    }
    return load(item, folderId, QLatin1Char('\'') + folderId + QStringLiteral("' in parents and trashed=false"));
}

int TGoogleDrive::FindFirstSharedWithMe(TGDFileInfo *&item)
{
    return load(item, {}, QStringLiteral("sharedWithMe=true"));
}

int TGoogleDrive::FindByName(TGDFileInfo *&item, const QString &fileName, const QString &additionalQuery)
{
    QString query;
    if (!fileName.isEmpty()) {
        QString name = ClearString(fileName);
        // Backslashes are doubled before quotes are escaped; in the other order the backslash
        // added for a quote would itself be doubled and the quote would end the name. "Copo
        // d'água" becomes name='Copo d\'água'.
        name.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        name.replace(QLatin1Char('\''), QLatin1String("\\'"));
        query = QStringLiteral("name='") + name + QLatin1Char('\'');
    }
    // The extra condition is joined only when there is a name before it: name='x' and
    // trashed=false, or trashed=false alone.
    if (!additionalQuery.trimmed().isEmpty())
        query += (query.isEmpty() ? QString() : QStringLiteral(" and ")) + additionalQuery;
    return load(item, {}, query);
}

// Steps to the neighbour in the cached list without a request, as load has already read every
// page. The item must not have been freed, since its list pointer is read first. Null, or an item
// outside the cached lists, throws.
int TGoogleDrive::FindNext(TGDFileInfo *&item)
{
    TGDFileList *list = item ? item->m_list : nullptr;
    const bool cached = std::any_of(m_findCache.begin(), m_findCache.end(),
                                    [&](const auto &l) { return l.get() == list; });
    const int index = cached ? list->indexOf(item) : -1;
    if (index < 0)
        throw AppError(QStringLiteral("Such FileInfo does not exist"));
    // The item is left as it was, so that the caller can still pass it to FindClose after the
    // loop.
    if (index + 1 >= list->count())
        return -1;
    item = list->at(index + 1);
    return 0;
}

// Accepts null, so it can follow a search that found nothing. Every pointer to an item of the same
// list is invalid afterwards.
void TGoogleDrive::FindClose(TGDFileInfo *item)
{
    if (!item)
        return;
    const TGDFileList *list = item->m_list;
    m_findCache.erase(std::remove_if(m_findCache.begin(), m_findCache.end(),
                                     [&](const auto &l) { return l.get() == list; }),
                      m_findCache.end());
}

void TGoogleDrive::ClearFindCache()
{
    m_findCache.clear();
}

// The old names are dropped before the first request, so a failure part way leaves only the drives
// read so far.
void TGoogleDrive::LoadDrives()
{
    m_sharedDrives.clear();
    const QString base = QStringLiteral("/drive/v3/drives?fields=nextPageToken,drives(id,name)&pageSize=100");
    QString url = base;
    Frame frame;
    while (!url.isEmpty()) {
        const BlockingHttp::Response resp = send(frame, {.path = url});
        url.clear();
        if (resp.status != 200 || !isObject(resp.body))
            break;
        const QJsonObject o = object(resp.body);
        for (const QJsonValue &d : o.value(QLatin1String("drives")).toArray()) {
            const QJsonObject drive = d.toObject();
            m_sharedDrives.append(drive.value(QLatin1String("id")).toString() + QLatin1Char('=')
                                  + drive.value(QLatin1String("name")).toString());
        }
        if (o.contains(QLatin1String("nextPageToken")))
            url = base + QStringLiteral("&pageToken=")
                  + QString::fromLatin1(urlEncodePlus(o.value(QLatin1String("nextPageToken")).toString()));
    }
}

// ---------------------------------------------------------------------------------------------
// The account

QString TGoogleDrive::GetUserID()
{
    // The ID alone marks the account as read, here and in the two getters below, so an account
    // without a name or an e-mail is not asked for again on their account.
    if (m_userId.isEmpty())
        GetAccountInfo();
    return m_userId;
}

QString TGoogleDrive::GetUserEMail()
{
    if (m_userId.isEmpty())
        GetAccountInfo();
    return m_userEmail;
}

QString TGoogleDrive::GetUserName()
{
    if (m_userId.isEmpty())
        GetAccountInfo();
    return m_userName;
}

void TGoogleDrive::GetAccountInfo()
{
    // Cleared first, so a request that throws or gives no usable answer leaves the ID empty and
    // the next getter asks again.
    m_userId.clear();
    m_userEmail.clear();
    m_userName.clear();
    Frame frame;
    const BlockingHttp::Response resp = send(frame, {.path = QStringLiteral("/oauth2/v1/userinfo")});
    if (resp.status != 200 || !isObject(resp.body))
        return;
    const QJsonObject o = object(resp.body);
    m_userName = o.value(QLatin1String("name")).toString();
    m_userId = o.value(QLatin1String("id")).toString();
    m_userEmail = o.value(QLatin1String("email")).toString();
}

qint64 TGoogleDrive::GetQuota()
{
    // A quota of 0 means not read yet, for this getter and for those of the used space, the trash
    // and the root folder, which are all filled by the same call.
    if (m_quota == 0)
        GetDriveAccountInfo();
    return m_quota;
}

qint64 TGoogleDrive::GetQuotaUsed()
{
    if (m_quota == 0)
        GetDriveAccountInfo();
    return m_quotaUsed;
}

qint64 TGoogleDrive::GetQuotaUsedInTrash()
{
    if (m_quota == 0)
        GetDriveAccountInfo();
    return m_quotaUsedInTrash;
}

QString TGoogleDrive::GetRootFolderID()
{
    if (m_quota == 0)
        GetDriveAccountInfo();
    return m_rootFolderId;
}

void TGoogleDrive::GetDriveAccountInfo()
{
    m_quota = m_quotaUsed = m_quotaUsedInTrash = 0;
    m_rootFolderId.clear();
    // Both requests share this Frame, so a retry spent on the quota is not available for the root
    // folder.
    Frame frame;
    BlockingHttp::Response resp = send(
        frame, {.path = QStringLiteral("/drive/v3/about?fields=storageQuota/limit,storageQuota/usageInDrive,"
                                       "storageQuota/usageInDriveTrash")});
    if (resp.status == 200 && isObject(resp.body)) {
        const QJsonObject q = object(resp.body).value(QLatin1String("storageQuota")).toObject();
        m_quota = decimal(q.value(QLatin1String("limit")));
        m_quotaUsed = decimal(q.value(QLatin1String("usageInDrive")));
        m_quotaUsedInTrash = decimal(q.value(QLatin1String("usageInDriveTrash")));
    }
    // Asked for whatever the first answer held, so the root ID can be known even when the quota
    // could not be read. An exception from the first request does prevent it.
    resp = send(frame, {.path = QStringLiteral("/drive/v3/files/root?fields=id")});
    if (resp.status == 200 && isObject(resp.body))
        m_rootFolderId = object(resp.body).value(QLatin1String("id")).toString();
}

// The client's operations on single items: folders, copy, rename, dates, move, removal,
// uploads (resumable protocol), downloads and exports, sharing by link, owners.
#include "DriveCliente.h"

#include "DriveRotinas.h"
#include "Clock.h"

#include <QBuffer>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace GoogleDrive;

namespace {

// Used for requests whose body is JSON metadata; the upload of file bytes takes its type from the
// file name instead.
const QByteArray kJson = "application/json; charset=UTF-8";

// Unreadable text or a JSON array gives an empty object, so lookups on the result yield empty
// values and not an error. Callers that must tell such a reply from a real object ask
// ehObjetoOperacao first.
QJsonObject objetoOperacao(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

bool ehObjetoOperacao(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).isObject();
}

// Even an object without members gives a real body, an opening and a closing brace, which Move
// relies on.
QByteArray text(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Takes local time, because the service expects UTC. For example, 12:00 in a zone three hours
// behind UTC is sent as 15:00 with the letter Z.
QString serviceDate(const QDateTime &local)
{
    return DateTimeToGDDate(LocalDateTimeToUTC(local));
}

// Ends without a slash or query, so callers can add "/copy", "/permissions" or "?..." directly.
QString filePath(const QString &id)
{
    return QStringLiteral("/drive/v3/files/") + id;
}

} // namespace

TGDFileInfo *TGoogleDrive::CreateFolder(const QString &name, const QString &parentId, const QDateTime &modified)
{
    // An empty parentId stands for the root folder. The id is resolved here because "parents"
    // needs a concrete value.
    const QString parent = parentId.isEmpty() ? GetRootFolderID() : parentId;
    QJsonObject body{{QStringLiteral("name"), ClearString(name)}, {QStringLiteral("mimeType"), kFolderMime}};
    // Without a valid date the member is left out altogether, and the service sets its own time.
    if (modified.isValid())
        body.insert(QStringLiteral("modifiedTime"), serviceDate(modified));
    body.insert(QStringLiteral("parents"), QJsonArray{parent});
    Frame frame;
    // Drive answers with only a few fields by default, so the query names the ones in kFields for
    // FromJSON to work on.
    const BlockingHttp::Response resp =
        send(frame, {.method = "POST",
                     .path = QStringLiteral("/drive/v3/files?supportsAllDrives=true&fields=") + kFields,
                     .body = text(body),
                     .contentType = kJson});
    // Both checks are needed before parsing: a failed request may still carry a JSON body, and a
    // status of 200 alone does not prove that the body is an object.
    if (resp.status != 200 || !ehObjetoOperacao(resp.body))
        return nullptr;
    TGDFileInfo *item = TGDFileInfo::FromJSON(resp.body, newList());
    item->m_parentId = parentId;
    return item;
}

TGDFileInfo *TGoogleDrive::Copy(TGDFileInfo *obj, const QString &parentId)
{
    const QString parent = parentId.isEmpty() ? GetRootFolderID() : parentId;
    // Only the parent is sent, so the service chooses the name and the other metadata of the copy.
    const QJsonObject body{{QStringLiteral("parents"), QJsonArray{parent}}};
    Frame frame;
    const BlockingHttp::Response resp =
        send(frame, {.method = "POST",
                     .path = filePath(obj->ID()) + QStringLiteral("/copy?supportsAllDrives=true&fields=") + kFields,
                     .body = text(body),
                     .contentType = kJson});
    // Accepts 201 (created) as well as 200. A null result means that no item was made from the
    // reply.
    if ((resp.status != 200 && resp.status != 201) || !ehObjetoOperacao(resp.body))
        return nullptr;
    TGDFileInfo *item = TGDFileInfo::FromJSON(resp.body, newList());
    item->m_parentId = parentId;
    return item;
}

void TGoogleDrive::Rename(TGDFileInfo *obj, const QString &newName)
{
    const QString name = ClearString(newName);
    // One reading of the clock serves both the request and the object, so the two hold the same
    // moment. A second reading after the request would differ by the time the request took.
    const QDateTime now = Clock::now();
    const QJsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("modifiedTime"), serviceDate(now)}};
    Frame frame;
    send(frame, {.method = "PATCH",
                 .path = filePath(obj->ID()) + QStringLiteral("?supportsAllDrives=true"),
                 .body = text(body),
                 .contentType = kJson});
    // The cleaned name is stored and not newName, so the object shows what was sent: "a", a tab
    // and "b" become "ab" in both places.
    obj->m_title = name;
    obj->setModified(now);
}

// newDate must be valid and in local time. An invalid value would travel as an empty text, since
// serviceDate gives nothing for it. The object keeps the local value, while the request carries
// the UTC one.
void TGoogleDrive::SetModifiedDate(TGDFileInfo *obj, const QDateTime &newDate)
{
    const QJsonObject body{{QStringLiteral("modifiedTime"), serviceDate(newDate)}};
    Frame frame;
    send(frame, {.method = "PATCH",
                 .path = filePath(obj->ID()) + QStringLiteral("?supportsAllDrives=true"),
                 .body = text(body),
                 .contentType = kJson});
    obj->setModified(newDate);
}

void TGoogleDrive::Move(TGDFileInfo *obj, const QString &parentId)
{
    const QString target = parentId.isEmpty() ? GetRootFolderID() : parentId;
    Frame frame;
    // A move is one request that detaches the old parent and attaches the new one, both named in
    // the query. The body is therefore an empty JSON object. ParentID() must still hold the old
    // folder here, so m_parentId may change only after the request.
    send(frame, {.method = "PATCH",
                 .path = filePath(obj->ID()) + QStringLiteral("?supportsAllDrives=true&removeParents=")
                         + obj->ParentID() + QStringLiteral("&addParents=") + target,
                 .body = text(QJsonObject{}),
                 .contentType = kJson});
    // The resolved id is stored and not the argument, which may be empty. The next Move or Remove
    // then has a real folder to name in removeParents.
    obj->m_parentId = target;
}

// Chooses among three requests. An item shared by someone else that has a known parent is only
// detached from it, whatever toTrash says. Otherwise toTrash decides between marking the item and
// deleting it. The object itself stays unchanged.
void TGoogleDrive::Remove(TGDFileInfo *obj, bool toTrash)
{
    Frame frame;
    if (obj->SharedWithMe() && !obj->ParentID().isEmpty()) {
        // Someone else's item: it only leaves this folder.
        send(frame, {.method = "PATCH",
                     .path = filePath(obj->ID()) + QStringLiteral("?supportsAllDrives=true&removeParents=")
                             + obj->ParentID(),
                     .contentType = kJson});
    } else if (toTrash) {
        // Trashing is an ordinary metadata change, so the item can still be restored in the
        // service.
        send(frame, {.method = "PATCH",
                     .path = filePath(obj->ID()) + QStringLiteral("?supportsAllDrives=true"),
                     .body = text(QJsonObject{{QStringLiteral("trashed"), true}}),
                     .contentType = kJson});
    } else {
        // In Drive this deletion skips the trash and cannot be undone.
        send(frame, {.method = "DELETE",
                     .path = filePath(obj->ID()) + QStringLiteral("?supportsAllDrives=true"),
                     .contentType = kJson});
    }
}

// Second step of the resumable protocol: sends the bytes to the address that Upload or Update got
// from the first step. The target is a reference to a pointer: a non-null one is refreshed in
// place, as for Update, and a null one receives a new object, as for Upload. If the transfer
// fails, target stays as it was, so Upload returns null.
void TGoogleDrive::contentUpload(Frame &frame, const QString &uploadUrl, const QByteArray &method, QIODevice *stream,
                                 const QString &fileName, TGDFileInfo *&target)
{
    const BlockingHttp::Response resp = send(frame, {.method = method,
                                                     .path = uploadUrl,
                                                     .contentType = GExtToMIME(fileName).toUtf8(),
                                                     .bodyDevice = stream});
    if ((resp.status != 200 && resp.status != 201) || !ehObjetoOperacao(resp.body))
        return;
    if (target)
        target->ParseJSON(resp.body);
    else
        target = TGDFileInfo::FromJSON(resp.body, newList());
    // The reply to the upload was not asked for particular fields, so the item is read again with
    // kFields. If this second read fails, the item keeps what the first reply gave.
    const BlockingHttp::Response meta =
        send(frame, {.path = filePath(target->ID()) + QStringLiteral("?supportsAllDrives=true&fields=") + kFields});
    if ((meta.status == 200 || meta.status == 201) && ehObjetoOperacao(meta.body))
        target->ParseJSON(meta.body);
}

// First step of the resumable protocol: posts the metadata alone and gets back the session address
// for the content. Returns null when no session opens or the content is not accepted.
TGDFileInfo *TGoogleDrive::Upload(QIODevice *stream, const QString &fileName, const QString &parentId,
                                  const QDateTime &modified, bool convert, const QString &ocrLanguage)
{
    const QString parent = parentId.isEmpty() ? GetRootFolderID() : parentId;
    QJsonObject meta{{QStringLiteral("name"), ClearString(fileName)}};
    if (modified.isValid())
        meta.insert(QStringLiteral("modifiedTime"), serviceDate(modified));
    meta.insert(QStringLiteral("parents"), QJsonArray{parent});
    // This type describes the item to be created. The type of the bytes sent is a separate matter
    // and goes in X-Upload-Content-Type below.
    if (convert)
        meta.insert(QStringLiteral("mimeType"), QStringLiteral("application/vnd.google-apps.unknown"));
    QString url = QStringLiteral("/upload/drive/v3/files?supportsAllDrives=true&uploadType=resumable");
    if (!ocrLanguage.isEmpty())
        url += QStringLiteral("&ocrLanguage=") + ocrLanguage;

    Frame frame;
    const BlockingHttp::Response session =
        send(frame, {.method = "POST",
                     .path = url,
                     .body = text(meta),
                     .contentType = kJson,
                     .headers = {{"X-Upload-Content-Type", GExtToMIME(fileName).toUtf8()}}});
    // The session address comes in a header and not in the body. Without it there is nowhere to
    // send the bytes, even when the status is 200.
    const QString location = QString::fromUtf8(session.header("Location"));
    if (session.status != 200 || location.isEmpty())
        return nullptr;
    TGDFileInfo *item = nullptr;
    contentUpload(frame, location, "POST", stream, fileName, item);
    return item;
}

// Replaces the content of an existing item through the same two steps as Upload, but opens the
// session with PATCH on the item's id. The name changes only if fileName has something besides
// spaces.
void TGoogleDrive::Update(TGDFileInfo *obj, QIODevice *stream, const QString &fileName)
{
    const bool named = !fileName.trimmed().isEmpty();
    QJsonObject meta;
    if (named)
        meta.insert(QStringLiteral("name"), ClearString(fileName));
    // The time is set explicitly, so it counts as modified now by the client's clock.
    meta.insert(QStringLiteral("modifiedTime"), serviceDate(Clock::now()));
    Frame frame;
    const BlockingHttp::Response session =
        send(frame, {.method = "PATCH",
                     .path = QStringLiteral("/upload/drive/v3/files/") + obj->ID()
                             + QStringLiteral("?supportsAllDrives=true&uploadType=resumable"),
                     .body = text(meta),
                     .contentType = kJson});
    if (named)
        obj->m_title = ClearString(fileName);
    const QString location = QString::fromUtf8(session.header("Location"));
    if (session.status != 200 || location.isEmpty())
        return;
    // Because obj is not null, contentUpload parses the replies into this same object and creates
    // no new one. With an empty fileName the content type becomes "application/octet-stream".
    contentUpload(frame, location, "PUT", stream, fileName, obj);
}

// An empty exportFormat fetches the file's own content; otherwise the link for that format is
// used. Both errors are thrown before the stream is touched, so its old content survives them.
void TGoogleDrive::Download(TGDFileInfo *file, QIODevice *stream, const QString &exportFormat)
{
    QString url = file->DownloadURL();
    if (!exportFormat.isEmpty()) {
        // The direct link must go first: the loop stops at a non-empty url, and a format that is
        // not found has to end in the error, not in a download of the original.
        url.clear();
        for (int i = 0; i < file->ExportFormatsCount() && url.isEmpty(); ++i)
            if (file->ExportFormat(i) == exportFormat)
                url = file->ExportLink(i);
        if (url.isEmpty())
            throw EGoogleDriveError(QStringLiteral("Can not export item to given format"));
    }
    if (url.isEmpty())
        throw EGoogleDriveError(QStringLiteral("O item \"%1\" não pode ser baixado.").arg(file->Title()));
    // The stream starts empty.
    if (auto *f = qobject_cast<QFileDevice *>(stream))
        f->resize(0);
    else if (auto *b = qobject_cast<QBuffer *>(stream))
        b->buffer().clear();
    // Emptying a file or buffer does not bring its position back to the start. Writing from an old
    // position, say 500, would leave a gap before the data. Sequential devices have no position to
    // set.
    if (!stream->isSequential())
        stream->seek(0);
    Frame frame;
    send(frame, {.path = url, .contentType = {}, .responseDevice = stream});
}

bool TGoogleDrive::IsSharedToAnyOne(TGDFileInfo *obj)
{
    if (!obj->DriveID().isEmpty())
        return false;
    // Cleared before the request, so a failure or an item no longer shared leaves no old id behind
    // for Unshare to use.
    obj->m_sharedPermissionId.clear();
    Frame frame;
    const BlockingHttp::Response resp =
        send(frame, {.path = filePath(obj->ID()) + QStringLiteral("/permissions?supportsAllDrives=true")});
    if (resp.status != 200 || !ehObjetoOperacao(resp.body))
        return false;
    for (const QJsonValue &p : objetoOperacao(resp.body).value(QLatin1String("permissions")).toArray()) {
        if (p.toObject().value(QLatin1String("type")).toString() == QLatin1String("anyone")) {
            obj->m_sharedPermissionId = p.toObject().value(QLatin1String("id")).toString();
            return true;
        }
    }
    return false;
}

// Returns the link to hand out, or an empty text for an item on a shared drive or a refused
// request. With allowFileDiscovery false, people need the link, as the item does not turn up in
// searches.
QString TGoogleDrive::ShareToAnyOne(TGDFileInfo *obj, bool fullAccess)
{
    if (!obj->DriveID().isEmpty())
        return {};
    const QJsonObject body{{QStringLiteral("type"), QStringLiteral("anyone")},
                           {QStringLiteral("allowFileDiscovery"), false},
                           {QStringLiteral("role"), fullAccess ? QStringLiteral("writer") : QStringLiteral("reader")}};
    Frame frame;
    const BlockingHttp::Response resp = send(frame, {.method = "POST",
                                                     .path = filePath(obj->ID()) + QStringLiteral("/permissions"),
                                                     .body = text(body),
                                                     .contentType = "application/json"});
    if (resp.status != 200)
        return {};
    return obj->AlternateLink().isEmpty() ? obj->DownloadURL() : obj->AlternateLink();
}

void TGoogleDrive::Unshare(TGDFileInfo *obj)
{
    if (!obj->DriveID().isEmpty())
        return;
    QStringList removed;
    // Each round asks the service again, which also fills SharedPermissionID for the deletion.
    // With a single "anyone" permission, round one deletes it and round two finds none and ends
    // the loop.
    while (IsSharedToAnyOne(obj)) {
        const QString id = obj->SharedPermissionID();
        if (removed.contains(id))
            break; // the service kept it: asking again would never end
        Frame frame;
        send(frame, {.method = "DELETE", .path = filePath(obj->ID()) + QStringLiteral("/permissions/") + id});
        removed.append(id);
        obj->m_sharedPermissionId.clear();
    }
}

// The field name serves twice: in the query, so the service returns just it and the role, and as
// the key read from the reply. Gives an empty text when the request fails or neither role is
// present.
QString TGoogleDrive::ownerField(TGDFileInfo *obj, const QString &field)
{
    Frame frame;
    const BlockingHttp::Response resp =
        send(frame, {.path = filePath(obj->ID()) + QStringLiteral("/permissions?supportsAllDrives=true&fields=permissions(role,")
                             + field + QLatin1Char(')')});
    if (resp.status != 200 || !ehObjetoOperacao(resp.body))
        return {};
    const QJsonArray perms = objetoOperacao(resp.body).value(QLatin1String("permissions")).toArray();
    // Roles form the outer loop, so an owner wins wherever it stands in the list: with an
    // organizer first and an owner second, the owner's value is returned. Items on shared drives
    // have no owner, and there the first organizer answers.
    for (const char *role : {"owner", "organizer"})
        for (const QJsonValue &p : perms)
            if (p.toObject().value(QLatin1String("role")).toString() == QLatin1String(role))
                return p.toObject().value(field).toString();
    return {};
}

QString TGoogleDrive::GetOwnerDisplayName(TGDFileInfo *obj)
{
    return ownerField(obj, QStringLiteral("displayName"));
}

QString TGoogleDrive::GetOwnerEMail(TGDFileInfo *obj)
{
    return ownerField(obj, QStringLiteral("emailAddress"));
}

#pragma once
// Free routines of the cloud-drive client (TGoogleDrive, DriveCliente.h): texts, dates and
// MIME types as the Drive REST interface (version 3) takes and gives them.
//
// Dates: a "no date" value is an invalid QDateTime. Local date-times carry Qt::LocalTime,
// the service's carry Qt::UTC.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace GoogleDrive {

// The text without any character whose code is below 32 (tab, line feed...).
QString ClearString(const QString &text);

// The text's UTF-8 bytes: letters A-Z a-z, digits, ".", "-", "_" and "~" stay, a space becomes
// "+", every other byte "%XX" (upper-case hexadecimal).
QByteArray urlEncodePlus(const QString &text);

// Local date-time <-> UTC; an invalid value stays invalid.
QDateTime LocalDateTimeToUTC(const QDateTime &local);
QDateTime UTCDateTimeToLocal(const QDateTime &utc);

// "yyyy-mm-dd", followed by "Thh:nn:ss.zzzZ" unless the time of day is exactly midnight. The
// date-time's own fields are written (pass a UTC value).
QString DateTimeToGDDate(const QDateTime &value);

// Reads the service's date texts ("2024-03-05T12:34:56.789Z", "2024-03-05", "20240305", a time
// alone "12:34:56" or "123456" on the day 1899-12-30). Fractions of seconds and the zone letter
// are dropped; the result is UTC. Text it cannot read gives no date (an invalid value), never
// an error.
QDateTime GDDateToDateTime(const QString &text);

// The MIME type of a file name by its lower-cased extension ("application/octet-stream" for
// any other or none).
QString GExtToMIME(const QString &fileName);

// "." + the value of "exportFormat" in the query of an export link, or empty without one.
QString exportExtensionOfUrl(const QString &url);

// The members of the object named `member` of a JSON object text, in the order the text
// gives them (QJsonObject sorts its keys), as (name, value as text) pairs; empty when the
// text is not a JSON object or the member is not an object.
QList<QPair<QString, QString>> objectMembersInOrder(const QByteArray &json, const QString &member);

} // namespace GoogleDrive

namespace GoogleDrive {

// The raw texts of the elements of the array named `member` of a JSON object text already
// known to be valid, in order (each element as the service wrote it, so the members of its
// objects keep their order).
QList<QByteArray> arrayElementsRaw(const QByteArray &json, const QString &member);
// The same elements as (start, length) in the text, without copying them.
QList<QPair<qsizetype, qsizetype>> arrayElementSpans(const QByteArray &json, const QString &member);

// Traffic text safe to keep: the values of access_token, refresh_token, client_secret, code and
// code_verifier, as JSON members or form/query parameters, written as "***".
QByteArray hideSecrets(const QByteArray &text);

} // namespace GoogleDrive

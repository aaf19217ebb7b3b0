#pragma once
// Why a file could not be written, in plain Portuguese, for every box of the program that tells
// the user a file was not written; the system's own (English) text goes to the log only.
//
//   QSaveFile f(caminho);
//   if (!f.open(QIODevice::WriteOnly) || ... || !f.commit())
//       throw AppError(WriteFailure::message(f, caminho)); // "Não foi possível gravar o arquivo ...: ..."
#include <QFileDevice>
#include <QString>

namespace WriteFailure {

// The longest file name and path the system takes, in bytes of the name as it is stored.
inline constexpr int kNomeMax = 255;
inline constexpr int kCaminhoMax = 4095;

// The reason from the error's kind and what the folder shows (missing, a folder in the file's
// place, a name too long, no permission, a full disk...): "a pasta /x não existe". A name or
// path too long is told in the bytes the system counts: what it has, the most the system takes
// (255, 4095 for a path), what a letter takes (1 byte without accent, 2 or more with one), and
// what to do ("use um nome mais curto").
QString reason(QFileDevice::FileError error, const QString &path);
// The same, with the system's own text of the failure, which goes to the log with the whole path.
QString reason(QFileDevice::FileError error, const QString &path, const QString &systemText);
// The reason for anything that failed and says how (a device, a PrivateFiles::SaveFile: its
// error() and errorString()).
template <typename File>
QString reason(const File &file, const QString &path)
{
    return reason(file.error(), path, file.errorString());
}
// "Não foi possível gravar o arquivo <path>: <reason>.", the path cut as shownPath() cuts it.
QString message(QFileDevice::FileError error, const QString &path, const QString &systemText);
template <typename File>
QString message(const File &file, const QString &path)
{
    return message(file.error(), path, file.errorString());
}

// A path as a message box shows it: whole up to kMostradoMax characters, else its beginning and
// its end around "…", cut between whole letters (an accent stored apart, an emoji with its
// modifiers stay with their letter); the log keeps it whole.
inline constexpr int kMostradoMax = 160;
QString shownPath(const QString &path);

// Why a file or folder could not be synced to the disk, from the system's error number:
// "erro de leitura ou gravação no disco".
QString syncReason(int errorNumber);
// The disk's own state behind a system error number (full, over quota, read-only), said the
// same way for files and folders; empty for any other number.
QString diskReason(int errorNumber);

} // namespace WriteFailure

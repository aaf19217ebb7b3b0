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
// place, a name too long, no permission, a full disk...): "a pasta /x não existe".
QString reason(QFileDevice::FileError error, const QString &path);
// The reason for a device that failed; its system text goes to the log with the path.
QString reason(const QFileDevice &file, const QString &path);
// "Não foi possível gravar o arquivo <path>: <reason>."
QString message(const QFileDevice &file, const QString &path);

// Why a file or folder could not be synced to the disk, from the system's error number:
// "erro de leitura ou gravação no disco".
QString syncReason(int errorNumber);

} // namespace WriteFailure

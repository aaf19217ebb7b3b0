#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <sys/stat.h>
#endif

namespace PrivateFiles {

namespace {

constexpr QFileDevice::Permissions kArquivo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPasta = kArquivo | QFileDevice::ExeOwner;

} // namespace

bool makeFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString limpo = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(limpo).isDir())
        return true;
    // the missing levels, the outermost first
    QStringList faltam;
    for (QString nivel = limpo; !nivel.isEmpty() && !QFileInfo::exists(nivel);) {
        faltam.prepend(nivel);
        const QString acima = QFileInfo(nivel).absolutePath();
        if (acima == nivel)
            break;
        nivel = acima;
    }
    for (const QString &nivel : std::as_const(faltam)) {
        // made with its mode at once, never open to others for a moment; another desk making the
        // same level at the same time is no failure
        if (!QDir().mkdir(nivel, kPasta) && !QFileInfo(nivel).isDir())
            return false;
    }
    return QFileInfo(limpo).isDir();
}

bool restrict(QFileDevice &file)
{
#ifndef Q_OS_WIN
    const int handle = file.handle();
    if (handle >= 0) {
        int rc = -1;
        do {
            rc = ::fchmod(handle, S_IRUSR | S_IWUSR);
        } while (rc != 0 && errno == EINTR);
        return rc == 0;
    }
#endif
    return file.setPermissions(kArquivo);
}

bool restrict(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return QFile::setPermissions(path, info.isDir() ? kPasta : kArquivo);
}

} // namespace PrivateFiles

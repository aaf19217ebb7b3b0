#include "FolderSync.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace FolderSync {

Result sync(const QString &folder)
{
    Result r;
#ifndef Q_OS_WIN
    const auto falhou = [&r](int numero) {
        r.ok = false;
        r.errorNumber = numero;
        r.systemText = QString::fromLocal8Bit(std::strerror(numero));
        return r;
    };
    if (folder.isEmpty())
        return falhou(ENOENT);
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return falhou(errno);
    int rc = -1;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    const int erro = rc == 0 ? 0 : errno;
    ::close(fd);
    if (rc != 0)
        return falhou(erro);
#else
    Q_UNUSED(folder);
#endif
    return r;
}

} // namespace FolderSync

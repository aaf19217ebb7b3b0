/*
 * Forces files and folders to disk and returns a Result that carries the errno and its system text
 * on failure. The sync() overloads take a folder and the syncFile() ones a file; each runs the
 * replacement call if one is installed, else fsync for folders and fdatasync or _commit for files.
 * On Windows syncing a folder by path does nothing. The replacements are shared by the whole
 * process, so a mutex guards them.
 */
#include "FolderSync.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstring>
#include <mutex>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#else
#include <io.h>
#endif

namespace FolderSync {

namespace {

std::mutex g_callMutex;
FileSyncCall g_call;         // empty: the system's
FolderSyncCall g_folderCall; // empty: the system's

FileSyncCall currentCall()
{
    // Returns a copy, so the lock is free again while the call runs: a slow sync blocks no other
    // thread, and a replacement may itself install another.
    const std::lock_guard<std::mutex> lock(g_callMutex);
    return g_call;
}

FolderSyncCall currentFolderCall()
{
    const std::lock_guard<std::mutex> lock(g_callMutex);
    return g_folderCall;
}

Result failed(int number)
{
    Result r;
    r.ok = false;
    r.errorNumber = number;
    r.systemText = QString::fromLocal8Bit(std::strerror(number));
    return r;
}

Result syncHandle(int handle, const QString &path)
{
    const FileSyncCall call = currentCall();
    const int erro = call ? call(handle, path) : systemFileSync(handle, path);
    return erro == 0 ? Result() : failed(erro);
}

} // namespace

Result sync(const QString &folder)
{
    Result r;
#ifndef Q_OS_WIN
    if (folder.isEmpty())
        return failed(ENOENT);
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failed(errno);
    const FolderSyncCall call = currentFolderCall();
    // The error number is held in a variable before close(), which may overwrite errno.
    const int erro = call ? call(fd, folder) : systemFolderSync(fd, folder);
    ::close(fd);
    if (erro != 0)
        return failed(erro);
#else
    Q_UNUSED(folder);
#endif
    return r;
}

Result sync(int handle, const QString &folder)
{
    // A negative handle means there is nothing to sync and is not reported as a failure.
    if (handle < 0)
        return Result();
    const FolderSyncCall call = currentFolderCall();
    const int erro = call ? call(handle, folder) : systemFolderSync(handle, folder);
    return erro == 0 ? Result() : failed(erro);
}

void replaceFileSync(FileSyncCall call)
{
    const std::lock_guard<std::mutex> lock(g_callMutex);
    g_call = std::move(call);
}

void replaceFolderSync(FolderSyncCall call)
{
    const std::lock_guard<std::mutex> lock(g_callMutex);
    g_folderCall = std::move(call);
}

int systemFolderSync(int handle, const QString &folder)
{
    Q_UNUSED(folder);
#ifndef Q_OS_WIN
    int rc = -1;
    do {
        rc = ::fsync(handle);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
#else
    Q_UNUSED(handle);
    return 0;
#endif
}

int systemFileSync(int handle, const QString &path)
{
    Q_UNUSED(path);
#ifndef Q_OS_WIN
    int rc = -1;
    // A signal can interrupt the call before it is done, so EINTR means try again. fdatasync may
    // skip metadata not needed to read the data back, such as the modification time.
    do {
        rc = ::fdatasync(handle);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
#else
    return ::_commit(handle) == 0 ? 0 : errno;
#endif
}

Result syncFile(QFileDevice &file, const QString &path)
{
    // Bytes still in Qt's own buffer are unknown to the system, so they must be flushed before the
    // handle is synced. Qt gives no errno here, so one is picked from its error kind.
    if (!file.flush())
        return failed(file.error() == QFileDevice::ResourceError ? ENOSPC : EIO);
    const int handle = file.handle();
    if (handle < 0)
        return failed(EBADF);
    return syncHandle(handle, path);
}

Result syncFile(const QString &path)
{
#ifndef Q_OS_WIN
    int fd = -1;
    do {
        // opened for writing: a system may refuse to sync a handle opened only to read
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failed(errno);
    const Result r = syncHandle(fd, path);
    ::close(fd);
    return r;
#else
    QFile file(path);
    // ExistingOnly keeps a missing file from being created by the attempt to sync it.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return failed(file.exists() ? EACCES : ENOENT);
    return syncFile(file, path);
#endif
}

} // namespace FolderSync

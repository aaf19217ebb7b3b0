#pragma once
// Waits for a file or folder to appear or to go, woken by the system's notice of a change in
// the folder that holds it (no fixed sleeps); the time-out is a safety net only.
//   ASSERT_TRUE(waitForPath(dir.filePath("depois.txt"), true));
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

inline bool waitForPath(const QString &path, bool present, int timeoutMs = 20000)
{
    QFileSystemWatcher watcher({QFileInfo(path).absolutePath()});
    QEventLoop loop;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, &QEventLoop::quit);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QDeadlineTimer deadline(timeoutMs);
    while (QFileInfo::exists(path) != present) {
        if (deadline.hasExpired())
            return false;
        safety.start(int(deadline.remainingTime()));
        loop.exec();
    }
    return true;
}

/*
 * Builds folder paths from the environment, the local settings and Qt's standard locations. The
 * base path is worked out afresh on each call, and the temporary and XML paths are appended to it;
 * of these, only the temporary folder is created and checked here, through PrivateFiles.
 */
#include "Folders.h"

#include "LocalSettings.h"
#include "PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Folders {

QString specialFolderPath(int csidl)
{
    if (csidl != AppDataCsidl)
        return {};
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString appDataDir()
{
    return specialFolderPath(AppDataCsidl);
}

QString baseDir()
{
    // A value of only spaces counts as unset. cleanPath drops a trailing slash, so /srv/v/ leads
    // to /srv/v/VestrelTemp.
    const QString env = qEnvironmentVariable("VESTREL_BASE_DIR").trimmed();
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    // Reading this setting comes back into appDataDir() to locate the settings file, so
    // appDataDir() must not depend on baseDir(), or the two would call each other without end.
    const QString configured = LocalSettings::text(QString::fromLatin1(LocalSettings::Keys::Pastas),
                                                   QString::fromLatin1(LocalSettings::Keys::Base))
                                   .trimmed();
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return QDir::homePath();
}

QString tempDir()
{
    const QString dir = baseDir() + QStringLiteral("/VestrelTemp");
    // it holds patients' documents: its user's alone, also when an earlier version left it open
    // to others; a link or another user's folder at its name is refused
    if (!PrivateFiles::makeFolder(dir))
        return {};
    return dir;
}

PrivateFiles::Folder tempFolder()
{
    return PrivateFiles::openFolder(baseDir() + QStringLiteral("/VestrelTemp"));
}

QString tempFolderMessage(const PrivateFiles::Folder &folder)
{
    return QStringLiteral("Não foi possível criar a pasta temporária \"VestrelTemp\": %1.").arg(folder.reason());
}

QString xmlDir()
{
    return baseDir() + QStringLiteral("/VestrelXML");
}

QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace Folders

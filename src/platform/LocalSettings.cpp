/*
 * Reads and writes single values of an INI file that holds the database password, so access rests
 * on two layers. refusal() inspects the folder and the file by name and words the reason for the
 * user; open() then goes through PrivateFiles, which makes its own checks and yields null when
 * they fail. In either case value readers fall back to the caller's default and writers return
 * false. databaseServer() and the URL getters sit on top of text(), while programStore() opens a
 * separate file through the same PrivateFiles call.
 */
#include "LocalSettings.h"

#include "Folders.h"
#include "PrivateFiles.h"
#include "VestrelConstants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace LocalSettings {

namespace {

QString settingsKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

const QString &nomeDoArquivo()
{
    static const QString nome = QStringLiteral("VestrelCONF.INI");
    return nome;
}

// The file holds a password: read and written through its folder's handle, the folder its
// user's alone (0700) and the file too (0600) before QSettings touches it; a link at either name
// is refused, never followed. To write, missing ones are made; to read, null when missing.
std::unique_ptr<QSettings> open(bool gravar)
{
    return PrivateFiles::openSettings(folder(), nomeDoArquivo(), gravar);
}

} // namespace

QString refusal()
{
#ifndef Q_OS_WIN
    // Returns the user's message for one path, or empty text when nothing speaks against it. The
    // link count is tested for files only, since a folder's count can exceed one just by having
    // subfolders.
    const auto porque = [](const QString &caminho, bool pasta) -> QString {
        const QString nome = QDir::toNativeSeparators(caminho);
        struct stat st;
        // lstat describes the link itself; stat would describe its target, and the link test below
        // could never match.
        if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
            return {}; // missing: made when written
        const QString oQue = pasta ? QStringLiteral("A pasta %1").arg(nome) : QStringLiteral("O arquivo %1").arg(nome);
        if (S_ISLNK(st.st_mode))
            return QStringLiteral("%1 é um link simbólico. O Vestrel guarda ali a senha do banco de dados e não a lê "
                                  "nem a grava através de um link. Troque o link por %2 e abra o programa de novo.")
                .arg(oQue, pasta ? QStringLiteral("uma pasta comum") : QStringLiteral("um arquivo comum"));
        if (pasta ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
            return QStringLiteral("%1 não é %2. O Vestrel guarda ali as suas configurações. Apague-o ou mova-o para "
                                  "outro lugar e abra o programa de novo.")
                .arg(nome, pasta ? QStringLiteral("uma pasta") : QStringLiteral("um arquivo comum"));
        // what holds this user's own local database too (Vestrel/mariadb/): given back, never deleted
        if (st.st_uid != ::geteuid())
            return QStringLiteral("%1 pertence a outro usuário do computador; o Vestrel não %2 usa. Peça ao "
                                  "administrador que devolva %3 a este usuário (%4 criad%2 por outro usuário, como "
                                  "acontece ao rodar ./run.sh com sudo) e abra o programa de novo.")
                .arg(oQue, pasta ? QStringLiteral("a") : QStringLiteral("o"),
                     pasta ? QStringLiteral("a pasta") : QStringLiteral("o arquivo"),
                     pasta ? QStringLiteral("ela foi") : QStringLiteral("ele foi"));
        // another name of the file elsewhere would be tightened, read and written with it
        if (!pasta && st.st_nlink > 1)
            return QStringLiteral("O arquivo %1 tem outro nome em outra pasta (um link). O Vestrel guarda ali a senha "
                                  "do banco de dados e não o usa assim. Troque-o por uma cópia comum e abra o programa "
                                  "de novo.")
                .arg(nome);
        return {};
    };
    // The folder goes first because the file's path runs through it: with a link there, lstat on
    // the file would already be looking inside the link's target.
    if (QString motivo = porque(folder(), true); !motivo.isEmpty())
        return motivo;
    return porque(filePath(), false);
#else
    if (QFileInfo(folder()).isSymLink() || QFileInfo(filePath()).isSymLink())
        return QStringLiteral("A pasta %1 ou o arquivo de configurações é um link simbólico; o Vestrel não o usa.")
            .arg(QDir::toNativeSeparators(folder()));
    return {};
#endif
}

QString secure()
{
    if (QString motivo = refusal(); !motivo.isEmpty())
        return motivo;
    if (!QFileInfo::exists(folder()))
        return {}; // made private when first written
    // the folder and the file closed to others through their handles before anything is read
    const bool fechados = !PrivateFiles::settingsPath(folder(), nomeDoArquivo(), false).isEmpty();
    // An empty path from settingsPath() can mean a refusal or merely a missing file. With a folder
    // at 0755 and no file, settingsPath() tightens the folder to 0700 yet returns empty;
    // makeFolder() then confirms the folder, and the result is success. With the file present, an
    // empty path leads to the message below.
    if (fechados || (!QFileInfo::exists(filePath()) && PrivateFiles::makeFolder(folder())))
        return {};
    return QStringLiteral("O Vestrel não conseguiu deixar a pasta %1 e o arquivo %2 só para o seu usuário do "
                          "computador. Eles guardam a senha do banco de dados. Peça ao administrador que os feche aos "
                          "outros usuários (pasta com modo 0700, arquivo com modo 0600) e abra o programa de novo.")
        .arg(QDir::toNativeSeparators(folder()), nomeDoArquivo());
}

QString folder()
{
    return Folders::appDataDir() + QStringLiteral("/Vestrel");
}

QString filePath()
{
    return folder() + QLatin1Char('/') + nomeDoArquivo();
}

bool exists()
{
    return QFileInfo::exists(filePath()) && refusal().isEmpty();
}

bool contains(const QString &section, const QString &key)
{
    if (!exists())
        return false;
    const auto s = open(false);
    return s && s->contains(settingsKey(section, key));
}

QVariant value(const QString &section, const QString &key, const QVariant &defaultValue)
{
    if (!exists())
        return defaultValue;
    const auto s = open(false);
    // The pointer can be null even after exists() said yes: open() does its own checks, and the
    // file may have changed in between.
    return s ? s->value(settingsKey(section, key), defaultValue) : defaultValue;
}

QString text(const QString &section, const QString &key, const QString &defaultValue)
{
    const QVariant v = value(section, key, defaultValue);
    // QSettings reads an unquoted value with commas (written by hand or by a script) as a list.
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool setValue(const QString &section, const QString &key, const QVariant &v)
{
    // Passing true makes the folder and the file when missing; null comes back when PrivateFiles
    // refuses either, so refusal() is not asked first.
    const auto s = open(true);
    if (!s)
        return false;
    s->setValue(settingsKey(section, key), v);
    // QSettings holds changes in memory until it syncs; without this call, status() would be read
    // before the write was tried and could not report its failure.
    s->sync();
    return s->status() == QSettings::NoError;
}

bool remove(const QString &section, const QString &key)
{
    // Must come before exists(), which is also false for a refused file: the other order would
    // report the value as removed while it is still there.
    if (!refusal().isEmpty())
        return false;
    // Nothing to remove counts as done, and leaving here keeps open(true) from creating an empty
    // file.
    if (!exists())
        return true;
    const auto s = open(true);
    if (!s)
        return false;
    s->remove(settingsKey(section, key));
    s->sync();
    return s->status() == QSettings::NoError;
}

DatabaseServer databaseServer()
{
    DatabaseServer server;
    const QString banco = QString::fromLatin1(Keys::Banco);
    server.socket = text(banco, QString::fromLatin1(Keys::Socket)).trimmed();
    server.host = text(banco, QString::fromLatin1(Keys::Host)).trimmed();
    if (server.host.isEmpty() && server.socket.isEmpty())
        server.host = QString::fromLatin1(VestrelConstants::VESTREL_DB_DEFAULT_HOST);
    bool ok = false;
    // Text that is no number fails through ok, and the range test catches the rest: 3307 is kept,
    // while 0, 70000 and abc all give the default.
    server.port = text(banco, QString::fromLatin1(Keys::Porta)).trimmed().toInt(&ok);
    if (!ok || server.port <= 0 || server.port > 65535)
        server.port = QString::fromLatin1(VestrelConstants::VESTREL_DB_DEFAULT_PORT).toInt();
    return server;
}

QString configUrl1()
{
    return text(QString::fromLatin1(Keys::Configuracao), QString::fromLatin1(Keys::URL1)).trimmed();
}

QString configUrl2()
{
    return text(QString::fromLatin1(Keys::Configuracao), QString::fromLatin1(Keys::URL2)).trimmed();
}

QString programStorePath()
{
    // The file is named after the application name at the time of the call, so a name changed
    // later leads to a different store.
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty())
        app = QStringLiteral("Vestrel");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Vestrel/") + app
           + QStringLiteral(".conf");
}

std::unique_ptr<QSettings> programStore()
{
    // The path is split because openSettings() checks the folder and the file separately. With
    // true, merely opening the store creates both when missing.
    const QFileInfo arquivo(programStorePath());
    return PrivateFiles::openSettings(arquivo.absolutePath(), arquivo.fileName(), true, QSettings::NativeFormat);
}

} // namespace LocalSettings

#include "LocalSettings.h"

#include "Folders.h"
#include "PrivateFiles.h"
#include "VestrelConstants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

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

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

// The file holds a password: its folder and the file itself are its user's alone before
// QSettings writes (its own replacement of the file keeps the file's mode); a link at either
// name is refused, never written through.
bool privado()
{
    return PrivateFiles::makeFolder(folder()) && PrivateFiles::claimFile(filePath());
}

} // namespace

QString refusal()
{
#ifndef Q_OS_WIN
    const auto porque = [](const QString &caminho, bool pasta) -> QString {
        const QString nome = QDir::toNativeSeparators(caminho);
        struct stat st;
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
        if (st.st_uid != ::geteuid())
            return QStringLiteral("%1 pertence a outro usuário do computador; o Vestrel não %2 usa. Peça ao dono (ou ao "
                                  "administrador) que %2 apague e abra o programa de novo.")
                .arg(oQue, pasta ? QStringLiteral("a") : QStringLiteral("o"));
        return {};
    };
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

QString folder()
{
    return Folders::appDataDir() + QStringLiteral("/Vestrel");
}

QString filePath()
{
    return folder() + QStringLiteral("/VestrelCONF.INI");
}

bool exists()
{
    return QFileInfo::exists(filePath()) && refusal().isEmpty();
}

bool contains(const QString &section, const QString &key)
{
    if (!exists())
        return false;
    return open()->contains(settingsKey(section, key));
}

QVariant value(const QString &section, const QString &key, const QVariant &defaultValue)
{
    if (!exists())
        return defaultValue;
    return open()->value(settingsKey(section, key), defaultValue);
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
    if (!privado())
        return false;
    auto s = open();
    s->setValue(settingsKey(section, key), v);
    s->sync();
    return s->status() == QSettings::NoError;
}

bool remove(const QString &section, const QString &key)
{
    if (!refusal().isEmpty())
        return false;
    if (!exists())
        return true;
    if (!privado())
        return false;
    auto s = open();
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

std::unique_ptr<QSettings> programStore()
{
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty())
        app = QStringLiteral("Vestrel");
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vestrel"), app);
}

} // namespace LocalSettings

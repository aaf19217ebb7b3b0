/*
 * Turns the local settings and "client_config.ini" into the server URL, the private authorities
 * and the expected certificate texts. Nothing is kept here between calls, and a missing value
 * gives an empty result instead of an error.
 */
#include "ArquivoConfiguracao.h"

#include "Folders.h"
#include "LocalSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace ArquivoConfiguracao {

QString naoConfigurado()
{
    return QStringLiteral("Servidor de arquivamento não configurado.");
}

TextosEsperados carregaClientConfig(const QString &pasta)
{
    const QString arquivo =
        QDir(pasta.isEmpty() ? Folders::programDir() : pasta).filePath(QStringLiteral("client_config.ini"));
    if (!QFile::exists(arquivo))
        return {};
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Security"));
    return {ini.value(QStringLiteral("ExpectedCertSubject")).toString(),
            ini.value(QStringLiteral("ExpectedCertIssuer")).toString()};
}

QUrl servidorDe(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    QUrl url(t);
    if (url.port() < 0)
        url.setPort(PortaPadrao);
    return url;
}

QUrl servidor()
{
    return servidorDe(LocalSettings::text(QString::fromLatin1(Secao), QString::fromLatin1(Servidor)));
}

QList<QSslCertificate> autoridades()
{
    const QString arquivo =
        LocalSettings::text(QString::fromLatin1(Secao), QString::fromLatin1(CertificadoCA)).trimmed();
    if (arquivo.isEmpty())
        return {};
    return QSslCertificate::fromPath(arquivo, QSsl::Pem);
}

} // namespace ArquivoConfiguracao

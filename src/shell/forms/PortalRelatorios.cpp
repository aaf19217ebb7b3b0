/*
 * Turns the logged session into the parameter lines of the report portal and reads the portal's
 * address from the local settings.
 */
#include "PortalRelatorios.h"

#include "LocalSettings.h"
#include "Session.h"
#include "VestrelConstants.h"

namespace PortalRelatorios {

QStringList parametros()
{
    const QString tipo = Session.usuSistemaLogin == QLatin1String("U") ? QStringLiteral("A") : Session.usuSistemaLogin;
    return {QStringLiteral("token=") + QString::fromLatin1(VestrelConstants::VESTREL_PORTAL_TOKEN),
            QStringLiteral("user_type=") + tipo, QStringLiteral("user_id=") + QString::number(Session.usuIDLogin),
            QStringLiteral("cli_id=") + QString::number(Session.cliId())};
}

QUrl url()
{
    const QString text = LocalSettings::text(QString::fromLatin1(LocalSettings::Keys::Web),
                                             QString::fromLatin1(LocalSettings::Keys::PortalRelatorios))
                             .trimmed();
    // A blank setting gives an empty QUrl; StrictMode makes a malformed address an invalid QUrl
    // instead of letting Qt repair it.
    return text.isEmpty() ? QUrl() : QUrl(text, QUrl::StrictMode);
}

} // namespace PortalRelatorios

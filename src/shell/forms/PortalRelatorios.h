#pragma once
// What the report portal window posts, and where ("Relatorios" > "Acessar relatórios").
#include <QStringList>
#include <QUrl>

namespace PortalRelatorios {

// The four lines of the logged session: token, user_type (an administrator's "U" as "A"),
// user_id and cli_id.
QStringList parametros();
// The portal URL of the local settings ([Web] PortalRelatorios); empty when not set.
QUrl url();

} // namespace PortalRelatorios

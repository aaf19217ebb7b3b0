#include "MensagensUsuario.h"

#include "AppError.h"
#include "DmClinicaDados.h"
#include "Session.h"

namespace MensagensUsuario {

Usuario daSessao()
{
    struct Origem
    {
        CatalogDataset *ds;
        const char *id, *nome, *letra;
    };
    Origem o{nullptr, "", "", ""};
    switch (Session.loginKind) {
    case LoginKind::Clinica:
        o = {DmClinica->dscadFuncionario, "Fun_ID", "Fun_Nome", "F"};
        break;
    case LoginKind::Administrativo:
        o = {DmClinica->dsUsuarioMestre, "Usu_ID", "Usu_Nome", "A"};
        break;
    case LoginKind::Medico:
        o = {DmClinica->dsMedicoLogin, "Med_ID", "Med_Nome", "M"};
        break;
    case LoginKind::None:
        break;
    }
    if (!o.ds || !o.ds->isOpen() || o.ds->isEmpty())
        throw AppError(QStringLiteral("Nenhum usuário está conectado."));
    return {o.ds->value(QLatin1String(o.id)).toLongLong(), QLatin1String(o.letra),
            o.ds->value(QLatin1String(o.nome)).toString()};
}

} // namespace MensagensUsuario

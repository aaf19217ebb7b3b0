#include "meusProcedimentos.h"

#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "Session.h"

namespace meusProcedimentos {

void CarregaTabelaMedicoLkp()
{
    CatalogDataset &medicos = *DmClinica->dsMedicos;
    medicos.close();
    if (Session.TipoAcessoLiberado != QLatin1String("M")) {
        medicos.setSql(QStringLiteral("SELECT * FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=:pCliID "
                                      "AND (Med_Status='A' OR Med_Status='G') AND Med_IDGrupo IS NULL "
                                      "ORDER BY Med_Nome"));
        medicos.setParam(QStringLiteral("pCliID"), Session.cliId());
    } else {
        CatalogDataset &login = *DmClinica->dsMedicoLogin;
        medicos.setSql(QStringLiteral("SELECT * FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=:pCliID "
                                      "AND (Med_Status='A' OR Med_Status='G') "
                                      "AND (Med_ID=:pMedID OR Med_ID=:pMedIDGrupo) ORDER BY Med_Nome"));
        medicos.setParam(QStringLiteral("pCliID"), Session.cliId());
        medicos.setParam(QStringLiteral("pMedID"), login.field(QStringLiteral("Med_ID")).value());
        medicos.setParam(QStringLiteral("pMedIDGrupo"), login.field(QStringLiteral("Med_IDGrupo")).value());
    }
    medicos.open();
    medicos.first();
}

} // namespace meusProcedimentos

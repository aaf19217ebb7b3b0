// Doctors, requesting doctors and groups of care (all rows of cad_medicos).
#include "CatalogGroups.h"

void CatalogGroups::medicos(QList<DatasetDefinition> &defs)
{
    const QString table = QStringLiteral("vestrel35_clientes.cad_medicos");
    const QStringList key = {QStringLiteral("Med_ID")};
    DatasetDefinition d;

    d = {};
    d.name = QStringLiteral("dsMedicos");
    d.sql = QStringLiteral("SELECT * FROM vestrel35_clientes.cad_medicos "
                           "WHERE Cli_ID=:pCliID AND Med_Status='A' ORDER BY Med_Nome");
    d.updateTable = table;
    d.keyFields = key;
    defs << d;

    d = {};
    d.name = QStringLiteral("dsMedicos2");
    d.sql = QStringLiteral("SELECT * FROM vestrel35_clientes.cad_medicos "
                           "WHERE Cli_ID=:pCliID AND Med_Status=:pMedStatus AND Med_Nome LIKE :pMedNome "
                           "ORDER BY Med_Nome LIMIT 20");
    d.updateTable = table;
    d.keyFields = key;
    d.rowLimit = 20;
    defs << d;

    d = {};
    d.name = QStringLiteral("dsMedicoGuia");
    d.sql = QStringLiteral("SELECT Med_ID, Med_Data, Med_Nome, Med_Status, Med_CPF, Med_CRMNum, Med_CRMUF, "
                           "Med_CRMTabTISS, Med_CRM, Med_Conselho, Cbo_Codigo "
                           "FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=:pCLIID AND Med_ID=:pMedID");
    d.updateTable = table;
    d.keyFields = key;
    defs << d;

    d = {};
    d.name = QStringLiteral("dsMedicoSolicitante");
    d.sql = QStringLiteral("SELECT Med_ID, Med_Data, Med_Nome, Med_Status, Med_CPF, Med_CRMNum, Med_CRMUF, "
                           "Med_CRMTabTISS, Med_CRM, Med_Conselho, Cbo_Codigo, Cbo_Codigo2 "
                           "FROM vestrel35_clientes.cad_medicos "
                           "WHERE Cli_ID=:pCLIID AND (Med_Status=:pMedStatus1 OR Med_Status=:pMedStatus2) "
                           "ORDER BY Med_Nome");
    d.updateTable = table;
    d.keyFields = key;
    defs << d;
}

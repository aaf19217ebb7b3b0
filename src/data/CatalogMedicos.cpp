// Doctors, requesting doctors and groups of care (all rows of cad_medicos).
#include "CatalogGroups.h"

namespace {
// The doctor's identity and council columns a guide prints.
const char kGuideColumns[] = "Med_ID, Med_Data, Med_Nome, Med_Status, Med_CPF, Med_CRMNum, Med_CRMUF, "
                             "Med_CRMTabTISS, Med_CRM, Med_Conselho, Cbo_Codigo";
} // namespace

void CatalogGroups::medicos(Definitions &defs)
{
    const QString table = QStringLiteral("vestrel35_clientes.cad_medicos");
    const QStringList key = {QStringLiteral("Med_ID")};
    const QString guideColumns = QString::fromLatin1(kGuideColumns);

    defs << Define(Ds::dsMedicos, "SELECT * FROM vestrel35_clientes.cad_medicos "
                                "WHERE Cli_ID=:pCliID AND Med_Status='A' ORDER BY Med_Nome")
                .param("pCliID", 1)
                .postsTo(table, key);

    defs << Define(Ds::dsMedicos2, "SELECT * FROM vestrel35_clientes.cad_medicos "
                                 "WHERE Cli_ID=:pCliID AND Med_Status=:pMedStatus AND Med_Nome LIKE :pMedNome "
                                 "ORDER BY Med_Nome LIMIT 20")
                .param("pCliID", 1)
                .param("pMedStatus", "A")
                .param("pMedNome", "%")
                .postsTo(table, key)
                .limit(20);

    defs << Define(Ds::dsMedicoGuia, QStringLiteral("SELECT ") + guideColumns
                                       + QStringLiteral(" FROM vestrel35_clientes.cad_medicos "
                                                        "WHERE Cli_ID=:pCLIID AND Med_ID=:pMedID"))
                .param("pCLIID", 1)
                .param("pMedID", 1)
                .postsTo(table, key);

    defs << Define(Ds::dsMedicoSolicitante,
                   QStringLiteral("SELECT ") + guideColumns
                       + QStringLiteral(", Cbo_Codigo2 FROM vestrel35_clientes.cad_medicos "
                                        "WHERE Cli_ID=:pCLIID AND (Med_Status=:pMedStatus1 OR Med_Status=:pMedStatus2) "
                                        "ORDER BY Med_Nome"))
                .param("pCLIID", 1)
                .param("pMedStatus1", "A")
                .param("pMedStatus2", "S")
                .postsTo(table, key);
}

// Doctors, requesting doctors and groups of care (all rows of cad_medicos), and the TISS
// reference lists their registries choose from (specialties, councils).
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

    // The agenda's doctors (meusProcedimentos::CarregaTabelaMedicoLkp), doctors and groups of
    // care: for a doctor's login (pDoLogin "S") the doctor himself and his group, for anyone
    // else (pDoLogin null) every one not in a group.
    defs << Define(Ds::dsMedicos, "SELECT * FROM vestrel35_clientes.cad_medicos "
                                "WHERE Cli_ID=:pCliID AND (Med_Status='A' OR Med_Status='G') "
                                "AND (CASE WHEN :pDoLogin = 'S' THEN Med_ID IN (:pMedID, :pMedIDGrupo) "
                                "ELSE Med_IDGrupo IS NULL END) ORDER BY Med_Nome")
                .param("pCliID", 1)
                .param("pDoLogin", QVariant())
                .param("pMedID", QVariant())
                .param("pMedIDGrupo", QVariant())
                .postsTo(table, key);

    defs << Define(Ds::dsMedicos2, "SELECT * FROM vestrel35_clientes.cad_medicos "
                                   "WHERE Cli_ID=:pCliID AND Med_Status=:pMedStatus AND Med_Nome LIKE :pMedNome "
                                   "ORDER BY Med_Nome LIMIT 20")
                .param("pCliID", 1)
                .param("pMedStatus", "A")
                .param("pMedNome", "%")
                .postsTo(table, key)
                .limit(20)
                // as the doctor registries label them
                .caption("Med_Nome", "Nome")
                .caption("Med_Fone1", "Fone 1")
                .caption("Med_Fone2", "Fone 2")
                .caption("Med_Mail", "E-mail")
                .caption("Med_RG", "RG")
                .caption("Med_CPF", "CPF")
                .caption("Med_CRMNum", "Número")
                .caption("Med_CRMUF", "UF");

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

    // The specialties (CBO-S), by title: the registries' lookups (dsCBO) and the agenda's
    // doctor's specialties, his first and second code (dsCBOMedico; a missing code is '').
    defs << Define(Ds::dsCBO, "SELECT Cbo_Codigo, Cbo_Descricao, Cbo_Versao FROM vestrel35_clientes.tiss_cbo "
                              "ORDER BY Cbo_Descricao");
    defs << Define(Ds::dsCBOMedico, "SELECT Cbo_Codigo, Cbo_Descricao, Cbo_Versao FROM vestrel35_clientes.tiss_cbo "
                                    "WHERE Cbo_Codigo=:pCbo1 OR Cbo_Codigo=:pCbo2 ORDER BY Cbo_Descricao")
                .param("pCbo1", "225125")
                .param("pCbo2", "");

    // The professional councils, by code. The reference lists are read only.
    defs << Define(Ds::dsConselho, "SELECT con_codigo, con_descricao FROM vestrel35_clientes.cad_conselho "
                                   "ORDER BY con_codigo");
}

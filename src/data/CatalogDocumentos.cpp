// Documents of appointments (evolucao: prescriptions, certificates, exam-request
// justifications, attendance certificates) and the saved models they start from. A document is
// reached only through an appointment of the session clinic.
#include "CatalogGroups.h"

void CatalogGroups::documentos(Definitions &defs)
{
    // The document of one appointment and kind (at most one row: the pair is unique).
    defs << Define(Ds::dsEvolucao, "SELECT E.* FROM vestrel35_clientes.evolucao E "
                                   "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo=E.Con_Codigo "
                                   "WHERE C.Cli_ID=:pCliID AND E.Con_Codigo=:pConCodigo AND E.Evol_Tipo=:pEvolTipo")
                .param("pCliID", 1)
                .param("pConCodigo", 40854)
                .param("pEvolTipo", "A")
                .postsTo(QStringLiteral("vestrel35_clientes.evolucao"), {QStringLiteral("Evol_ID")})
                .caption("Evol_Texto", "Texto");

    // The same row with what its print shows: the appointment's patient and doctor.
    defs << Define(
                Ds::dsEvolucaoImprime,
                "SELECT E.*, P.Pac_Nome, P.Pac_Codigo, P.Pac_Fone1, P.Pac_Fone2, P.Pac_CPF, "
                "M.Med_Nome, M.Med_CRM, M.Med_CRMNum, M.Med_CRMUF, C.Con_Data, C.Con_Hora "
                "FROM vestrel35_clientes.evolucao E "
                "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo=E.Con_Codigo AND C.Cli_ID=:pCliID "
                "LEFT OUTER JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo=C.Pac_Codigo AND P.Cli_ID=C.Cli_ID "
                "LEFT OUTER JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID=C.Med_ID AND M.Cli_ID=C.Cli_ID "
                "WHERE E.Con_Codigo=:pConCodigo AND E.Evol_Tipo=:pEvolTipo")
                .param("pCliID", 1)
                .param("pConCodigo", 40854)
                .param("pEvolTipo", "A");

    // A doctor's own models (a doctor of the clinic) and the clinic's models of one kind.
    defs << Define(Ds::dsModeloSalvo,
                   "SELECT Mod_ID, Med_ID, Mod_Titulo, Mod_Texto, Mod_Tipo FROM vestrel35_clientes.evolucao_modelo "
                   "WHERE ((Med_ID=:pMedID AND EXISTS (SELECT 1 FROM vestrel35_clientes.cad_medicos M "
                   "WHERE M.Med_ID=:pMedID AND M.Cli_ID=:pCliID)) OR Cli_ID=:pCliID) AND Mod_Tipo=:pModTipo "
                   "ORDER BY Mod_Titulo")
                .param("pMedID", 1)
                .param("pCliID", 1)
                .param("pModTipo", "R")
                .postsTo(QStringLiteral("vestrel35_clientes.evolucao_modelo"), {QStringLiteral("Mod_ID")});

    // The model registry's list: one doctor's models (a doctor of the clinic) and the clinic's
    // models, every kind, by title. The standard example models (Med_ID 0) are not listed.
    defs << Define(Ds::dsModelo, "SELECT * FROM vestrel35_clientes.evolucao_modelo "
                                 "WHERE ((Med_ID=:pMedID AND EXISTS (SELECT 1 FROM vestrel35_clientes.cad_medicos M "
                                 "WHERE M.Med_ID=:pMedID AND M.Cli_ID=:pCliID)) OR Cli_ID=:pCliID) "
                                 "ORDER BY Mod_Titulo")
                .param("pMedID", 1)
                .param("pCliID", 1)
                .postsTo(QStringLiteral("vestrel35_clientes.evolucao_modelo"), {QStringLiteral("Mod_ID")});

    // The standard example models of one kind (Med_ID 0), offered to every clinic, read only.
    defs << Define(Ds::dsModeloPadrao, "SELECT Mod_ID, Med_ID, Mod_Titulo, Mod_Texto, Mod_Tipo "
                                       "FROM vestrel35_clientes.evolucao_modelo "
                                       "WHERE Med_ID=0 AND Mod_Tipo=:pModTipo ORDER BY Mod_Titulo")
                .param("pModTipo", "R");

    // One anamnesis or exam text of a patient of the clinic (An_ID -1: no row, to insert one).
    defs << Define(Ds::dsAnamnese, "SELECT * FROM vestrel35_clientes.anamnese "
                                   "WHERE Cli_ID=:pCliID AND Pac_Codigo=:pPacCodigo AND An_ID=:pAn_ID")
                .param("pCliID", 1)
                .param("pPacCodigo", 35001)
                .param("pAn_ID", 54001)
                .postsTo(QStringLiteral("vestrel35_clientes.anamnese"), {QStringLiteral("An_ID")});

    // A patient's anamnesis or propaedeutics texts, newest first, with their doctor's name.
    defs << Define(Ds::dsListaAnamnese,
                   "SELECT A.An_Data, A.Pac_Codigo, A.An_id, A.an_Tipo, M.Med_Nome FROM vestrel35_clientes.anamnese A "
                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON A.Med_ID = M.Med_ID "
                   "WHERE A.Cli_ID=:pCliID AND A.Pac_Codigo=:pPacCodigo AND A.an_Tipo=:pAnTipo "
                   "ORDER BY A.An_Data DESC, A.An_id DESC")
                .param("pCliID", 1)
                .param("pPacCodigo", 35001)
                .param("pAnTipo", "D");
}

// Users and login: the logged user's row of each kind, the clinic's employees and the
// program-version checks.
#include "CatalogGroups.h"

void CatalogGroups::usuarios(Definitions &defs)
{
    const QString funcionario = QStringLiteral("vestrel35_clientes.cad_funcionario");
    const QStringList funKey = {QStringLiteral("Fun_ID")};

    defs << Define(Ds::dsUsuarioMestre,
                   "SELECT Cli_ID, Usu_ID, Usu_Nome, Usu_Senha, Usu_Data, Usu_Fone, Usu_Email "
                   "FROM vestrel35_administradores.cad_usuariomestre "
                   "WHERE Usu_ID=:pUsuID AND Usu_Senha=:pUsuSenha")
                .param("pUsuID", 1)
                .param("pUsuSenha", "x")
                .postsTo(QStringLiteral("vestrel35_administradores.cad_usuariomestre"), {QStringLiteral("Usu_ID")});

    // Every row of the same person (name and e-mail) whose password is the one typed: the login
    // offers only those clinics, and the chosen clinic's row becomes the session's row. No
    // clinic filter: the rows are what chooses the clinic.
    defs << Define(Ds::dsQueryUsuario,
                   "Select Usu_ID, Usu_Nome, Usu_Email, Cli_ID From vestrel35_administradores.cad_usuariomestre "
                   "Where Usu_Nome=:pUsu_Nome AND Usu_Email=:pUsu_Email AND Usu_Senha=:pUsu_Senha "
                   "ORDER BY Usu_ID")
                .param("pUsu_Nome", "x")
                .param("pUsu_Email", "x")
                .param("pUsu_Senha", "x")
                .cached();

    // No clinic filter: the employee's number is unique.
    defs << Define(Ds::dscadFuncionario, "SELECT * FROM vestrel35_clientes.cad_funcionario "
                                       "WHERE Fun_ID=:pFUNID AND Fun_Senha=:pFUNSENHA")
                .param("pFUNID", 1)
                .param("pFUNSENHA", "x")
                .postsTo(funcionario, funKey);

    // The login's doctor by CRM, in every clinic he works for: the one dataset without a clinic
    // condition, since the login offers the clinics of these rows to choose from.
    defs << Define(Ds::dsMedicoLogin, "SELECT * FROM vestrel35_clientes.cad_medicos "
                                    "WHERE Med_CRM=:pMedCRM AND Med_Status='A'")
                .param("pMedCRM", "CRM123456")
                .postsTo(QStringLiteral("vestrel35_clientes.cad_medicos"), {QStringLiteral("Med_ID")});

    defs << Define(Ds::dsFuncionario, "SELECT * FROM vestrel35_clientes.cad_funcionario "
                                    "WHERE Cli_ID=:pCli_ID ORDER BY Fun_Nome")
                .param("pCli_ID", 1)
                .postsTo(funcionario, funKey);

    defs << Define(Ds::dsVersao, "CALL sp_verificaversao(:pTpSistema)").readsOnly().param("pTpSistema", "C");
    defs << Define(Ds::dsVersaoAtiva, "CALL sp_versaoativa2(:pVerVersao, :pBeta)")
                .readsOnly()
                .param("pVerVersao", "3.5.0.1")
                .param("pBeta", "F");

    // The home page's chart: the clinic's appointments done from a month ago to today, counted
    // per operator (those without one form a group with an empty name), the ten largest; of
    // one doctor (pMedID), or of every doctor when pMedID is 0.
    defs << Define(Ds::dsGraficoAtendimento,
                   "SELECT OPE.Op_Fantasia AS Operadora, COUNT(*) AS TotalConsultas "
                   "FROM vestrel35_clientes.consulta CON "
                   "LEFT JOIN vestrel35_clientes.cad_operadoras OPE ON CON.Op_Id = OPE.Op_Id "
                   "WHERE CON.Cli_ID = :pCliID AND (:pMedID = 0 OR CON.Med_Id = :pMedID) "
                   "AND CON.Con_Status = 'R' "
                   "AND CON.Con_Data BETWEEN DATE_SUB(CURRENT_DATE(), INTERVAL 1 MONTH) AND CURRENT_DATE() "
                   "GROUP BY OPE.Op_Fantasia ORDER BY TotalConsultas DESC LIMIT 10")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .limit(10);
}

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

    // No clinic filter: the employee's number is unique.
    defs << Define(Ds::dscadFuncionario, "SELECT * FROM vestrel35_clientes.cad_funcionario "
                                       "WHERE Fun_ID=:pFUNID AND Fun_Senha=:pFUNSENHA")
                .param("pFUNID", 1)
                .param("pFUNSENHA", "x")
                .postsTo(funcionario, funKey);

    defs << Define(Ds::dsMedicoLogin, "SELECT * FROM vestrel35_clientes.cad_medicos "
                                    "WHERE Med_CRM=:pMedCRM AND Med_Status='A'")
                .param("pMedCRM", "CRM123456")
                .postsTo(QStringLiteral("vestrel35_clientes.cad_medicos"), {QStringLiteral("Med_ID")});

    defs << Define(Ds::dsFuncionario, "SELECT * FROM vestrel35_clientes.cad_funcionario "
                                    "WHERE Cli_ID=:pCli_ID ORDER BY Fun_Nome")
                .param("pCli_ID", 1)
                .postsTo(funcionario, funKey);

    defs << Define(Ds::dsVersao, "CALL sp_verificaversao(:pTpSistema)").param("pTpSistema", "C");
    defs << Define(Ds::dsVersaoAtiva, "CALL sp_versaoativa2(:pVerVersao, :pBeta)")
                .param("pVerVersao", "3.5.0.1")
                .param("pBeta", "F");

    // The home page's chart sets its own text; the stored one is a sample that is never run.
    defs << Define(Ds::dsGraficoAtendimento,
                   "SELECT O.Op_Fantasia AS Operadora, COUNT(C.Con_Codigo) AS TotalConsultas "
                   "FROM vestrel35_clientes.consulta C "
                   "JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID=C.Op_ID "
                   "WHERE C.Cli_ID=1 AND C.Con_Status='R' "
                   "AND C.Con_Data >= DATE_SUB(CURDATE(), INTERVAL 1 MONTH) "
                   "GROUP BY O.Op_Fantasia ORDER BY TotalConsultas DESC LIMIT 10")
                .limit(10);
}

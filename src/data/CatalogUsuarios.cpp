// Users and login: the logged user's row of each kind, the clinic's employees and the
// program-version checks.
#include "CatalogGroups.h"

void CatalogGroups::usuarios(QList<DatasetDefinition> &defs)
{
    DatasetDefinition d;

    d = {};
    d.name = QStringLiteral("dsUsuarioMestre");
    d.sql = QStringLiteral("SELECT Cli_ID, Usu_ID, Usu_Nome, Usu_Senha, Usu_Data, Usu_Fone, Usu_Email "
                           "FROM vestrel35_administradores.cad_usuariomestre "
                           "WHERE Usu_ID=:pUsuID AND Usu_Senha=:pUsuSenha");
    d.updateTable = QStringLiteral("vestrel35_administradores.cad_usuariomestre");
    d.keyFields = {QStringLiteral("Usu_ID")};
    defs << d;

    // No clinic filter: the employee's number is unique.
    d = {};
    d.name = QStringLiteral("dscadFuncionario");
    d.sql = QStringLiteral("SELECT * FROM vestrel35_clientes.cad_funcionario "
                           "WHERE Fun_ID=:pFUNID AND Fun_Senha=:pFUNSENHA");
    d.updateTable = QStringLiteral("vestrel35_clientes.cad_funcionario");
    d.keyFields = {QStringLiteral("Fun_ID")};
    defs << d;

    d = {};
    d.name = QStringLiteral("dsMedicoLogin");
    d.sql = QStringLiteral("SELECT * FROM vestrel35_clientes.cad_medicos "
                           "WHERE Med_CRM=:pMedCRM AND Med_Status='A'");
    d.updateTable = QStringLiteral("vestrel35_clientes.cad_medicos");
    d.keyFields = {QStringLiteral("Med_ID")};
    defs << d;

    d = {};
    d.name = QStringLiteral("dsFuncionario");
    d.sql = QStringLiteral("SELECT * FROM vestrel35_clientes.cad_funcionario "
                           "WHERE Cli_ID=:pCli_ID ORDER BY Fun_Nome");
    d.updateTable = QStringLiteral("vestrel35_clientes.cad_funcionario");
    d.keyFields = {QStringLiteral("Fun_ID")};
    defs << d;

    d = {};
    d.name = QStringLiteral("dsVersao");
    d.sql = QStringLiteral("CALL sp_verificaversao(:pTpSistema)");
    defs << d;

    d = {};
    d.name = QStringLiteral("dsVersaoAtiva");
    d.sql = QStringLiteral("CALL sp_versaoativa2(:pVerVersao, :pBeta)");
    defs << d;

    // The home page's chart sets its own text; the stored one is a sample that is never run.
    d = {};
    d.name = QStringLiteral("dsGraficoAtendimento");
    d.sql = QStringLiteral("SELECT O.Op_Fantasia AS Operadora, COUNT(C.Con_Codigo) AS TotalConsultas "
                           "FROM vestrel35_clientes.consulta C "
                           "JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID=C.Op_ID "
                           "WHERE C.Cli_ID=1 AND C.Con_Status='R' "
                           "AND C.Con_Data >= DATE_SUB(CURDATE(), INTERVAL 1 MONTH) "
                           "GROUP BY O.Op_Fantasia ORDER BY TotalConsultas DESC LIMIT 10");
    d.rowLimit = 10;
    defs << d;
}

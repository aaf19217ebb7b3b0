// Internal messages between users and the operators' notices.
#include "CatalogGroups.h"

void CatalogGroups::mensagens(QList<DatasetDefinition> &defs)
{
    DatasetDefinition d;

    d = {};
    d.name = QStringLiteral("dsAvisoOperadora");
    d.sql = QStringLiteral("CALL sp_listaavisooperadora(:pCliID)");
    d.cached = true;
    defs << d;

    d = {};
    d.name = QStringLiteral("dsVerificaNovaMensagem");
    d.sql = QStringLiteral("CALL sp_verificanovamensagem(:pCliId, :pParaFunID, :pparaFunOrigem)");
    defs << d;

    d = {};
    d.name = QStringLiteral("dsMensagem");
    d.sql = QStringLiteral("SELECT * FROM vestrel35_clientes.chat "
                           "WHERE Cli_Id=:pCliId AND paraFun_ID=:pParaFunID AND paraChat_FunOrigem=:pparaFunOrigem "
                           "ORDER BY chat_DataEnvio DESC LIMIT 60");
    d.updateTable = QStringLiteral("vestrel35_clientes.chat");
    d.keyFields = {QStringLiteral("chat_id")};
    d.rowLimit = 60;
    defs << d;

    d = {};
    d.name = QStringLiteral("dsListaContatosMen");
    d.sql = QStringLiteral(
        "SELECT Med_ID AS ID, Med_Nome AS Nome, 'Médico' AS Tipo, Cli_ID FROM vestrel35_clientes.cad_medicos "
        "WHERE Cli_ID=:pCliID AND Med_Status='A' "
        "UNION ALL "
        "SELECT Fun_ID AS ID, Fun_Nome AS Nome, 'Funcionario' AS Tipo, Cli_ID FROM vestrel35_clientes.cad_funcionario "
        "WHERE Cli_ID=:pCliID AND Fun_Status='A' "
        "UNION ALL "
        "SELECT Usu_ID AS ID, Usu_Nome AS Nome, 'Administrador' AS Tipo, Cli_ID "
        "FROM vestrel35_administradores.cad_usuariomestre WHERE Cli_ID=:pCliID "
        "ORDER BY Nome");
    defs << d;
}

// Internal messages between users and the operators' notices.
#include "CatalogGroups.h"

// Registers the queries behind internal messaging: the operators' notices, the check for new
// messages, a recipient's messages and the contacts of the clinic. A recipient is given by clinic,
// ID and an origin letter together.
void CatalogGroups::mensagens(Definitions &defs)
{
    // The clinic is the only input, and this is the one query of the group marked cached.
    defs << Define(Ds::dsAvisoOperadora, "CALL sp_listaavisooperadora(:pCliID)")
                .readsOnly()
                .param("pCliID", 1)
                .cached();

    // Takes the same three values as dsMensagem, so both can be asked about one recipient.
    defs << Define(Ds::dsVerificaNovaMensagem, "CALL sp_verificanovamensagem(:pCliId, :pParaFunID, :pparaFunOrigem)")
                .readsOnly()
                .param("pCliId", 1)
                .param("pParaFunID", 1)
                .param("pparaFunOrigem", "F");

    // Newest first, so the cap of 60 leaves out the oldest messages; it stands in both the SQL and
    // limit().
    defs << Define(Ds::dsMensagem,
                   "SELECT * FROM vestrel35_clientes.chat "
                   "WHERE Cli_Id=:pCliId AND paraFun_ID=:pParaFunID AND paraChat_FunOrigem=:pparaFunOrigem "
                   "ORDER BY chat_DataEnvio DESC LIMIT 60")
                .param("pCliId", 1)
                .param("pParaFunID", 1)
                .param("pparaFunOrigem", "F")
                .postsTo(QStringLiteral("vestrel35_clientes.chat"), {QStringLiteral("chat_id")})
                .limit(60)
                .caption("chat_mensagem", "Mensagem");

    // Nothing here stops an ID from occurring in more than one of the three tables, so Tipo is
    // needed to tell doctor 7 from employee 7. The last ORDER BY sorts the whole union, mixing the
    // three kinds by name. Administrators are listed whatever their status.
    defs << Define(Ds::dsListaContatosMen,
                   "SELECT Med_ID AS ID, Med_Nome AS Nome, 'Médico' AS Tipo, Cli_ID FROM vestrel35_clientes.cad_medicos "
                   "WHERE Cli_ID=:pCliID AND Med_Status='A' "
                   "UNION ALL "
                   "SELECT Fun_ID AS ID, Fun_Nome AS Nome, 'Funcionario' AS Tipo, Cli_ID FROM vestrel35_clientes.cad_funcionario "
                   "WHERE Cli_ID=:pCliID AND Fun_Status='A' "
                   "UNION ALL "
                   "SELECT Usu_ID AS ID, Usu_Nome AS Nome, 'Administrador' AS Tipo, Cli_ID "
                   "FROM vestrel35_administradores.cad_usuariomestre WHERE Cli_ID=:pCliID "
                   "ORDER BY Nome")
                .param("pCliID", 1);
}

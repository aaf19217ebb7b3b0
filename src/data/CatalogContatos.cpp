// The clinic's suppliers (fornecedor_financeiro) and its contacts book (agenda_telefonica): the
// lists their registries show, each search given by parameters.
#include "CatalogGroups.h"

void CatalogGroups::contatos(Definitions &defs)
{
    // The contacts of one status whose name, nickname, e-mail or mobile holds the term.
    defs << Define(Ds::dsAgendaTelefonica,
                   "SELECT * FROM vestrel35_clientes.agenda_telefonica WHERE Cli_Id=:pCliId "
                   "AND (Ag_Nome LIKE :pTermo OR Ag_Apelido LIKE :pTermo OR Ag_Email LIKE :pTermo "
                   "OR Ag_Fone_Celular LIKE :pTermo) "
                   "AND Ag_Status=:pAGStatus ORDER BY Ag_Nome")
                .param("pCliId", 1)
                .param("pTermo", "%")
                .param("pAGStatus", "A")
                .postsTo(QStringLiteral("vestrel35_clientes.agenda_telefonica"), {QStringLiteral("Ag_ID")});

    // Suppliers with a kind, by the beginning of the name; a status (pStatus) and a kind
    // (pForTipo) narrow it, null leaves them out. At most 20.
    defs << Define(Ds::dsFornecedor,
                   "SELECT * FROM vestrel35_clientes.fornecedor_financeiro WHERE Cli_ID=:pCliID "
                   "AND ForPagNome LIKE :pForNome AND For_Tipo IS NOT NULL "
                   "AND (:pStatus IS NULL OR For_Status=:pStatus) AND (:pForTipo IS NULL OR For_Tipo=:pForTipo) "
                   "ORDER BY ForPagNome LIMIT 20")
                .param("pCliID", 1)
                .param("pForNome", "%")
                .param("pStatus", "A")
                .param("pForTipo", QVariant())
                .postsTo(QStringLiteral("vestrel35_clientes.fornecedor_financeiro"), {QStringLiteral("For_Codigo")})
                .limit(20);
}

// The clinic's suppliers (fornecedor_financeiro) and its contacts book (agenda_telefonica).
// Both registries set their own SQL text on these datasets; the stored ones are the lists as
// other code opens them.
#include "CatalogGroups.h"

void CatalogGroups::contatos(Definitions &defs)
{
    defs << Define(Ds::dsAgendaTelefonica,
                   "SELECT * FROM vestrel35_clientes.agenda_telefonica WHERE Cli_Id=:pCliId "
                   "AND (Ag_Nome LIKE :pTermo OR Ag_Apelido LIKE :pTermo OR Ag_Email LIKE :pTermo "
                   "OR Ag_Fone1 LIKE :pTermo OR Ag_Fone_Celular LIKE :pTermo) "
                   "AND Ag_Status=:pAGStatus ORDER BY Ag_Nome")
                .param("pCliId", 1)
                .param("pTermo", "%")
                .param("pAGStatus", "A")
                .postsTo(QStringLiteral("vestrel35_clientes.agenda_telefonica"), {QStringLiteral("Ag_ID")});

    defs << Define(Ds::dsFornecedor,
                   "SELECT * FROM vestrel35_clientes.fornecedor_financeiro WHERE Cli_ID=:pCliID "
                   "AND ForPagNome LIKE :pForNome AND For_Tipo IS NOT NULL ORDER BY ForPagNome LIMIT 20")
                .param("pCliID", 1)
                .param("pForNome", "%")
                .postsTo(QStringLiteral("vestrel35_clientes.fornecedor_financeiro"), {QStringLiteral("For_Codigo")})
                .limit(20);
}

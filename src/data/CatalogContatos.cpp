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
                .postsTo(QStringLiteral("vestrel35_clientes.agenda_telefonica"), {QStringLiteral("Ag_ID")})
                // as the contacts book labels them
                .caption("Ag_Nome", "Nome / Razão Social")
                .caption("Ag_Apelido", "Apelido / Nome Fantasia")
                .caption("Ag_Fone_Celular", "Celular")
                .caption("Ag_Fone1", "Telefone 1")
                .caption("Ag_Fone2", "Telefone 2")
                .caption("Ag_Email", "E-mail")
                .caption("Ag_Linkedin", "LinkedIn")
                .caption("Ag_CPF_CNPJ", "CPF / CNPJ")
                .caption("Ag_Tags", "Tags")
                .caption("Ag_Site", "Site")
                .caption("Ag_Observacao", "Observações")
                .caption("Ag_CEP", "CEP")
                .caption("Ag_Endereco", "Endereço")
                .caption("Ag_Num", "Número")
                .caption("Ag_Comp", "Complemento")
                .caption("Ag_Bairro", "Bairro")
                .caption("Ag_Cidade", "Cidade")
                .caption("Ag_Estado", "Estado");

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
                .limit(20)
                // as the supplier registry labels them
                .caption("ForPagNome", "Nome")
                .caption("For_CNPJCPF", "CNPJ/CPF")
                .caption("For_Mail", "E-mail")
                .caption("For_Fone1", "Telefone 1")
                .caption("For_Fone2", "Telefone 2")
                .caption("For_CEP", "CEP")
                .caption("For_Endereco", "Endereço")
                .caption("For_Num", "Número")
                .caption("For_Comp", "Complemento")
                .caption("For_Bairro", "Bairro")
                .caption("For_Cidade", "Cidade")
                .caption("For_Estado", "Estado")
                .caption("For_Observacao", "Observações");
}

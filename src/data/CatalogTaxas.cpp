// Operators' lists of fees, medical gases, equipment rentals and daily rates
// (taxasmatmed_convenio) and the TUSS units of measure they are billed in.
#include "CatalogGroups.h"

void CatalogGroups::taxas(Definitions &defs)
{
    // An operator's items of one status among up to four kinds: the fee registry asks for "T",
    // "G", "A" and "D"; the guides' other-expense dialogs for "G", "T" and "A", leaving the
    // fourth null (it then matches nothing). The registry's name search gives a pattern of the
    // description (ptaxDescricao); null lists every name.
    defs << Define(Ds::dsCadTaxas,
                   "SELECT tax_ID, tax_codigo, tax_descricao, op_ID, Cli_ID, tax_dataCadastro, tax_dataAlteracao, "
                   "undCodigo, tax_porte, tax_status, tax_tipo, tax_VrUnit, tax_Observacao, Pro_TabelaTISS "
                   "FROM vestrel35_clientes.taxasmatmed_convenio WHERE Op_ID=:pOPID AND Cli_ID=:pCliID "
                   "AND tax_status=:ptaxstatus AND tax_tipo IN (:ptaxtipo1, :ptaxtipo2, :ptaxtipo3, :ptaxtipo4) "
                   "AND (:ptaxDescricao IS NULL OR tax_descricao LIKE :ptaxDescricao) "
                   "ORDER BY tax_descricao")
                .param("pOPID", 30001)
                .param("pCliID", 1)
                .param("ptaxstatus", "A")
                .param("ptaxtipo1", "T")
                .param("ptaxtipo2", "G")
                .param("ptaxtipo3", "A")
                .param("ptaxtipo4", "D")
                .param("ptaxDescricao", QVariant())
                .postsTo(QStringLiteral("vestrel35_clientes.taxasmatmed_convenio"), {QStringLiteral("tax_ID")});

    defs << Define(Ds::dsUnidadeTUSS,
                   "SELECT UndCodigo, UndNome, UndNumero FROM vestrel35_clientes.unidade_tuss ORDER BY UndNome")
                .cached();
}

// Operators' price tables (cad_procedimentos), the standard tables they are copied from, the
// groups of procedure codes, the TISS terminology tables and the CID-10 list.
#include "CatalogGroups.h"

void CatalogGroups::procedimentos(Definitions &defs)
{
    const QString table = QStringLiteral("vestrel35_clientes.cad_procedimentos");
    const QStringList key = {QStringLiteral("Pro_ID")};
    // The price tables carry no clinic: their operator must be the clinic's.
    const QString daClinica = QStringLiteral(
        "Op_ID=(SELECT O.Op_ID FROM vestrel35_clientes.cad_operadoras O WHERE O.Op_ID=:pOpID AND O.Cli_ID=:pCliID) ");

    // The pickers' search: at most 20 procedures of the clinic's operator by code or description.
    defs << Define(
                Ds::dsProcedimento,
                "CALL vestrel35_clientes.sp_buscaprocedimentoresultadolimitado(:pCliID,:pOpID,:pProCodigo,:pProNome)")
                .readsOnly()
                .param("pCliID", 1)
                .param("pOpID", 30001)
                .param("pProCodigo", "%")
                .param("pProNome", "%")
                .limit(20);

    // An operator's procedures by code or description prefix, at most pLimite of them: the
    // procedure registry lists 20, the price-table tools every one (CatalogSql::kTodasAsLinhas).
    defs << Define(Ds::dsCadProcedimentos,
                   QStringLiteral("SELECT * FROM vestrel35_clientes.cad_procedimentos WHERE ") + daClinica
                       + QStringLiteral("AND (Pro_Codigo LIKE :pProCodigo OR Pro_Nome LIKE :pProNome) ORDER BY Pro_Nome "
                                        "LIMIT :pLimite"))
                .param("pCliID", 1)
                .param("pOpID", 30001)
                .param("pProCodigo", "%")
                .param("pProNome", "%")
                .param("pLimite", 20)
                .postsTo(table, key);

    defs << Define(Ds::dsAtualizaTabelasPro,
                   QStringLiteral("SELECT Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, pro_DataAlteracao, Pro_VrMedico, "
                                  "Pro_VrFilme, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS "
                                  "FROM vestrel35_clientes.cad_procedimentos WHERE ")
                       + daClinica
                       + QStringLiteral("AND (Pro_Codigo LIKE :pProCodigo OR Pro_Nome LIKE :pProNome) ORDER BY Pro_Nome"))
                .param("pCliID", 1)
                .param("pOpID", 30001)
                .param("pProCodigo", "%")
                .param("pProNome", "%")
                .postsTo(table, key);

    // The valuation's list: the columns it shows and edits, and the key it posts by (not shown).
    defs << Define(Ds::dsProcedimentosLista,
                   QStringLiteral("SELECT Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, "
                                  "Pro_Aux, Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, "
                                  "Pro_TabelaTISS FROM vestrel35_clientes.cad_procedimentos WHERE ")
                       + daClinica
                       + QStringLiteral("AND (Pro_Codigo LIKE :pProCodigo OR Pro_Nome LIKE :pProNome) ORDER BY Pro_Nome"))
                .param("pCliID", 1)
                .param("pOpID", 30001)
                .param("pProCodigo", "%")
                .param("pProNome", "%")
                .postsTo(table, key);

    // The lists below are shared by every clinic (no clinic column).
    defs << Define(Ds::dsClassificacao,
                   "SELECT pro_codigo, pro_nome, pro_tipoItem, pro_codigoRef "
                   "FROM vestrel35_clientes.classificacao_procedimentos WHERE pro_tipoItem='C' ORDER BY pro_nome");

    defs << Define(Ds::dsSubClassificacao,
                   "SELECT pro_codigo, pro_nome, pro_tipoItem, pro_codigoRef "
                   "FROM vestrel35_clientes.classificacao_procedimentos "
                   "WHERE pro_codigoRef=:pProCodigoRef AND pro_tipoItem='R' ORDER BY pro_nome")
                .param("pProCodigoRef", "4");

    defs << Define(Ds::dsTabelaRef,
                   "SELECT tab_id, tab_nome FROM vestrel35_clientes.pro_tabela_referencial ORDER BY tab_nome");

    defs << Define(Ds::dsTabelaRefProced,
                   "SELECT tab_Id, Pro_Codigo, Pro_Data, Pro_Nome, Pro_PorteSala, Pro_PorteAnest, Pro_Aux "
                   "FROM vestrel35_clientes.pro_tabela_ref_pro WHERE tab_Id=:ptabID "
                   "AND (Pro_Codigo LIKE :pProCodigo OR Pro_Nome LIKE :pProNome) ORDER BY Pro_Nome")
                .param("ptabID", 33001)
                .param("pProCodigo", "%")
                .param("pProNome", "%");

    defs << Define(Ds::dsTerminologias,
                   "SELECT term_Codigo, term_Descricao FROM vestrel35_clientes.cad_terminologias ORDER BY term_Descricao")
                .cached();

    // The CID list: the picker's search by the beginning of the description (pCidDescricao) or
    // by code (pCidCodigo), the other one null; the medical record's code looked up by code.
    defs << Define(Ds::dsCID,
                   "SELECT CID_Codigo, CID_Descricao FROM vestrel35_clientes.cid10 "
                   "WHERE (:pCidCodigo IS NULL OR CID_Codigo = :pCidCodigo) "
                   "AND (:pCidDescricao IS NULL OR CID_Descricao LIKE :pCidDescricao) ORDER BY CID_Descricao")
                .param("pCidCodigo", QVariant())
                .param("pCidDescricao", "C%");
}

// The TISS 4.00 guides: an operator's procedures of one coding standard (the code prefixes of
// each standard and guide kind are a parameter, meusProcedimentos::RetornaCodificacaoPadrao) and
// the codes on the SP/SADT guides of an appointment.
#include "CatalogGroups.h"

void CatalogGroups::guias400(Definitions &defs)
{
    // An operator's procedures, reached through the operator of the session's clinic, whose
    // code begins with one of the prefixes of the standard and guide kind (pProCodigos, a
    // pattern "^(101|40|...)"; null lists every procedure of the operator).
    defs << Define(Ds::dsLocalizarProced,
                   "SELECT P.Pro_ID, P.Pro_Codigo, P.Pro_VrMedico, P.Pro_Nome, P.pro_UcoValor, P.Pro_TabelaTISS "
                   "FROM vestrel35_clientes.cad_procedimentos P "
                   "JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = P.Op_ID "
                   "WHERE O.Cli_ID=:pCliID AND P.Op_ID=:pOpID "
                   "AND (:pProCodigos IS NULL OR P.Pro_Codigo REGEXP :pProCodigos) ORDER BY P.Pro_Nome")
                .param("pCliID", 1)
                .param("pOpID", 30001)
                .param("pProCodigos", "^(101|40)");

    // The distinct codes on the lines of an appointment's guides of one kind and origin, of
    // the session's clinic, whatever the guide's status.
    defs << Define(Ds::dsProcedGuiaExames,
                   "SELECT DISTINCT L.CodigoProcedimento FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
                   "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = L.GuiID "
                   "WHERE G.Cli_ID=:pCliID AND G.GuRegOrigem=:pGuRegOrigem AND G.GuTipoGuia=:pGuTipoGuia "
                   "AND G.GuRegTipo=:pGuRegTipo")
                .param("pCliID", 1)
                .param("pGuRegOrigem", 46001)
                .param("pGuTipoGuia", "S")
                .param("pGuRegTipo", "O");

    // The clinic's last provider guide number (meusProcedimentos::GeraNumGuia draws the next one
    // under the clinic's numbering lock).
    defs << Define(Ds::dsGeraNumeroGuia, "SELECT IDNumGuia, Cli_ID, IDNumGerado FROM vestrel35_guias.guia_numprestador "
                                         "WHERE Cli_ID=:pCliID ORDER BY IDNumGerado DESC LIMIT 1")
                .param("pCliID", 1);

    // The clinic's register of contracted parties (the executants the guides choose from); it
    // stays open on the row last chosen between uses of the register.
    defs << Define(Ds::dsContratadoSADT, "SELECT * FROM vestrel35_clientes.cad_contratados "
                                         "WHERE CLI_ID=:pCliID ORDER BY nomeContratado")
                .param("pCliID", 1)
                .postsTo(QStringLiteral("vestrel35_clientes.cad_contratados"), {QStringLiteral("idContratado")});
}

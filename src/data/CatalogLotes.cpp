// The older (3.x) billing lots: the lot list of an operator and origin, the guides free for a
// lot and the guides of a lot, the rows a move writes and the lot's count and sum.
#include "CatalogGroups.h"

#include "LotesAntigosSql.h"
#include "RelatoriosLotesSql.h"

void CatalogGroups::lotes(Definitions &defs)
{
    const QString lotes = QStringLiteral("vestrel35_clientes.lotes_cabecalho");

    // The lots of the clinic's operator and origin, newest first: all of them, or the one of
    // number pLotCod when it is given (the lot screen's search by number).
    defs << Define(Ds::dsLotesFiltro, "SELECT * FROM vestrel35_clientes.lotes_cabecalho "
                                      "WHERE Op_ID = :pOpID AND Lot_Tipo=:pLot_Tipo AND CLi_ID=:pCLiID "
                                      "AND (:pLotCod IS NULL OR Lot_Cod = :pLotCod) "
                                      "ORDER BY Lot_Cod DESC")
                .param("pOpID", 87001)
                .param("pLot_Tipo", "C")
                .param("pCLiID", 1)
                .param("pLotCod", QVariant())
                .postsTo(lotes, {QStringLiteral("Lot_Cod")})
                .cached()
                .limit(20);

    // The consultation (pConOrigem "C") or SP/SADT ("E") guides of the operator free for a lot.
    defs << Define(Ds::dsTISSSADT, LotesAntigosSql::kLivresConsulta)
                .param("pCLIID", 1)
                .param("pOPID", 87001)
                .param("pConOrigem", "C");

    // The fee guides of the operator free for a lot, under the consultation list's names.
    defs << Define(Ds::dsTISSHonorario, LotesAntigosSql::kLivresHonorario).param("pCLIID", 1).param("pOPID", 87001);

    // The consultation or SP/SADT guides of a lot (what the covers and the XML writers read too).
    defs << Define(Ds::dsTISSSADTPesq, LotesAntigosSql::kDoLoteConsulta).param("pCLIID", 1).param("pIDLote", 87001);

    // The procedure lines and the other expenses of one SP/SADT guide of the clinic.
    defs << Define(Ds::dsSADTProcedReal, LotesAntigosSql::kProcedimentosGuia).param("pConCodigo", 91001).param("pCliID", 1);
    defs << Define(Ds::dsDespesasGuias, LotesAntigosSql::kDespesasGuia).param("pConCodigo", 91001).param("pCliID", 1);

    // The fee guides of a lot.
    defs << Define(Ds::dsHonPesq, LotesAntigosSql::kDoLoteHonorario).param("pCLIID", 1).param("pIDLote", 87003);

    // One appointment's lot link, of the clinic.
    defs << Define(Ds::dsConsulta, "SELECT Cli_ID, Con_Codigo, ID_Lote FROM vestrel35_clientes.consulta "
                                   "WHERE Cli_ID=:pCliID AND Con_Codigo=:pConCodigo")
                .param("pCliID", 1)
                .param("pConCodigo", 48001)
                .postsTo(QStringLiteral("vestrel35_clientes.consulta"), {QStringLiteral("Con_Codigo")});
    defs << Define(Ds::dsTISSGUIAAlteraLote, "SELECT Con_Codigo, ID_Lote FROM vestrel35_clientes.consulta "
                                             "WHERE Con_Codigo=:pConCodigo AND Cli_ID=:pCliID")
                .param("pConCodigo", 48001)
                .param("pCliID", 1)
                .postsTo(QStringLiteral("vestrel35_clientes.consulta"), {QStringLiteral("Con_Codigo")});

    // One fee guide's lot link, of the clinic.
    defs << Define(Ds::dsTISSHonorarioAlteraLote, "SELECT Hon_Codigo, Hon_Lote FROM vestrel35_clientes.guia_honorario "
                                                  "WHERE Hon_Codigo=:pHonCodigo AND Cli_ID=:pCliID")
                .param("pHonCodigo", 48001)
                .param("pCliID", 1)
                .postsTo(QStringLiteral("vestrel35_clientes.guia_honorario"), {QStringLiteral("Hon_Codigo")});

    // The count and sum of a lot's guides, of the clinic.
    defs << Define(Ds::dsSomaSADT, "SELECT SUM(Con_TotalGeral) AS SOMA FROM vestrel35_clientes.consulta "
                                   "WHERE Cli_ID=:pCliID AND ID_Lote=:pIDLote")
                .param("pCliID", 1)
                .param("pIDLote", 87001);
    defs << Define(Ds::dsQtdeSADT, "SELECT COUNT(Con_Codigo) AS Quantidade FROM vestrel35_clientes.consulta "
                                   "WHERE Cli_ID=:pCliID AND ID_Lote=:pIDLote")
                .param("pCliID", 1)
                .param("pIDLote", 87001);
    defs << Define(Ds::dsHonSoma, "SELECT SUM(Hon_TotalGuia) AS SOMA FROM vestrel35_clientes.guia_honorario "
                                  "WHERE Cli_ID=:pCliID AND Hon_Lote=:pIDLote")
                .param("pCliID", 1)
                .param("pIDLote", 87003);
    defs << Define(Ds::dsHonQtde, "SELECT COUNT(Hon_Codigo) AS Quantidade FROM vestrel35_clientes.guia_honorario "
                                  "WHERE Cli_ID=:pCliID AND Hon_Lote=:pIDLote")
                .param("pCliID", 1)
                .param("pIDLote", 87003);

    // The lot covers' rows, of the clinic: the lot screen sets the origin's and order's query
    // before each print (here an SP/SADT lot by date).
    defs << Define(Ds::dsTISSSADTImp,
                   RelatoriosLotesSql::capaSimples(QStringLiteral("E"), false))
                .param("pIDLote", 87002)
                .param("pCliID", 1);
    defs << Define(Ds::dsImpLoteCompleto,
                   RelatoriosLotesSql::capaCompleta(QStringLiteral("E"), false))
                .param("pIDLote", 87002)
                .param("pCliID", 1);

    // The attended appointments a cooperative requested over an interval (prefix of its CNPJ).
    defs << Define(Ds::dsRelatCooperativaFatura, RelatoriosLotesSql::cooperativa())
                .param("pCliID", 1)
                .param("pConDataDe", QDate(2023, 2, 1))
                .param("pConDataAte", QDate(2023, 2, 28))
                .param("pCooperativaCNPJ", "11223344000186%");
}

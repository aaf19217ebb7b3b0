// The older (3.x) guides: the appointment row read as a consultation or SP/SADT guide, and the
// operators' guide rules (configura_guias, one row per operator and guide kind), the exam-request
// guides and the exam models.
#include "CatalogGroups.h"

void CatalogGroups::guiasantigas(Definitions &defs)
{
    // The appointment row as a 3.x consultation guide (every column of consulta).
    defs << Define(Ds::dsExibeDadosGuia,
                   "SELECT C.* FROM vestrel35_clientes.consulta C WHERE C.Cli_ID=:pCli_ID AND C.Con_Codigo=:pConCodigo")
                .param("pCli_ID", 1)
                .param("pConCodigo", 40850)
                .postsTo(QStringLiteral("vestrel35_clientes.consulta"), {QStringLiteral("Con_Codigo")})
                .caption("Con_NumGuia", "2-Nº Guia Prestador")
                .caption("Pro_Codigo", "21-Código");

    // The same row as a 3.x SP/SADT guide (its totals with their denied and received twins).
    defs << Define(Ds::dsExibeDadosGuiaSADT,
                   "SELECT C.* FROM vestrel35_clientes.consulta C WHERE C.Cli_ID=:pCli_ID AND C.Con_Codigo=:pConCodigo")
                .param("pCli_ID", 1)
                .param("pConCodigo", 40850)
                .postsTo(QStringLiteral("vestrel35_clientes.consulta"), {QStringLiteral("Con_Codigo")});

    // An operator's rules for one guide kind ("C" consultation, "E" SP/SADT); at most one row.
    // The table has no clinic column: the operator must be the clinic's.
    defs << Define(Ds::dsConfiguraGuia,
                   "SELECT * FROM vestrel35_clientes.configura_guias WHERE Op_ID=(SELECT O.Op_ID "
                   "FROM vestrel35_clientes.cad_operadoras O WHERE O.Op_ID=:pOpID AND O.Cli_ID=:pCliID) "
                   "AND CfgOrigem=:pOrigem")
                .param("pCliID", 1)
                .param("pOpID", 30001)
                .param("pOrigem", "C")
                .postsTo(QStringLiteral("vestrel35_clientes.configura_guias"),
                         {QStringLiteral("Op_ID"), QStringLiteral("CfgOrigem")});

    // The lines of a 3.x SP/SADT guide, reached through their appointment of the clinic. Lines
    // are written one by one at once; an update is not required to match exactly one row.
    defs << Define(Ds::dsExibeProcedSADT,
                   "SELECT P.* FROM vestrel35_clientes.consulta_procedimentos P "
                   "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo "
                   "WHERE C.Cli_ID=:pCliID AND P.Con_Codigo=:pConCodigo ORDER BY P.Pro_Porte DESC, P.Pro_Nome")
                .param("pCliID", 1)
                .param("pConCodigo", 48002)
                .postsTo(QStringLiteral("vestrel35_clientes.consulta_procedimentos"), {QStringLiteral("con_ID")})
                .looseUpdate();

    // One 3.x individual fee guide of the clinic; a new one is opened with pConCodigo -1.
    defs << Define(Ds::dsExibeDadosGuiaHon, "SELECT H.* FROM vestrel35_clientes.guia_honorario H WHERE "
                                            "H.Cli_ID=:pCli_ID AND H.Hon_Codigo=:pConCodigo")
                .param("pCli_ID", 1)
                .param("pConCodigo", 48001)
                .postsTo(QStringLiteral("vestrel35_clientes.guia_honorario"), {QStringLiteral("Hon_Codigo")});

    // The lines of a fee guide of the clinic, largest porte first.
    defs << Define(Ds::dsExibeProcedHonorario,
                   "SELECT P.* FROM vestrel35_clientes.guia_honorario_procedimentos P "
                   "JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = P.Hon_Codigo "
                   "WHERE H.Cli_ID=:pCliID AND P.Hon_Codigo=:pHonCodigo ORDER BY P.Pro_Porte DESC, P.Pro_Nome")
                .param("pCliID", 1)
                .param("pHonCodigo", 48001)
                .postsTo(QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"),
                         {QStringLiteral("Hon_ProCodigo")});

    // The TISS reasons for closing care, by code.
    defs << Define(Ds::dsMotivoEncerra,
                   "SELECT mot_codigo, mot_descricao FROM vestrel35_clientes.cad_motivo_encerra ORDER BY mot_codigo");
    // An exam-request guide of the clinic by key (a new one is opened with pGuiID -1). The table has
    // no clinic column: the guide is the clinic's through its appointment or its patient.
    defs << Define(Ds::dsSolicitaExames,
                   "SELECT G.* FROM vestrel35_clientes.guia_solicita_exames G "
                   "LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.Con_Codigo AND C.Cli_ID=:pCliID "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = G.pac_codigo AND P.Cli_ID=:pCliID "
                   "WHERE G.gui_ID=:pGuiID AND (C.Con_Codigo IS NOT NULL OR P.Pac_Codigo IS NOT NULL)")
                .param("pCliID", 1)
                .param("pGuiID", 74001)
                .postsTo(QStringLiteral("vestrel35_clientes.guia_solicita_exames"), {QStringLiteral("gui_ID")});

    // The exams an exam-request guide of the clinic asks for, by name.
    defs << Define(Ds::dsSolExamesPro,
                   "SELECT L.* FROM vestrel35_clientes.guia_solicita_exames_procedimentos L "
                   "JOIN vestrel35_clientes.guia_solicita_exames G ON G.gui_ID = L.gui_id "
                   "LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.Con_Codigo AND C.Cli_ID=:pCliID "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = G.pac_codigo AND P.Cli_ID=:pCliID "
                   "WHERE L.gui_id=:pGuiID AND (C.Con_Codigo IS NOT NULL OR P.Pac_Codigo IS NOT NULL) "
                   "ORDER BY L.Pro_Nome")
                .param("pCliID", 1)
                .param("pGuiID", 74001)
                .postsTo(QStringLiteral("vestrel35_clientes.guia_solicita_exames_procedimentos"),
                         {QStringLiteral("con_ID")});

    // The clinic's exam models, whatever their operator (an empty one: for all operators), by title.
    defs << Define(Ds::dsGuiaModelo, "SELECT M.* FROM vestrel35_clientes.guia_exame_modelo M "
                                     "WHERE M.CLi_ID=:pCliID ORDER BY M.guiaTitulo")
                .param("pCliID", 1)
                .postsTo(QStringLiteral("vestrel35_clientes.guia_exame_modelo"), {QStringLiteral("idguia")});

    // The exams of one of the clinic's exam models, by name.
    defs << Define(Ds::dsGuiaModeloPro,
                   "SELECT L.* FROM vestrel35_clientes.guia_exame_modelo_procedimento L "
                   "JOIN vestrel35_clientes.guia_exame_modelo M ON M.idguia = L.idguia "
                   "WHERE M.CLi_ID=:pCliID AND L.idguia=:pidGuia ORDER BY L.Pro_Nome")
                .param("pCliID", 1)
                .param("pidGuia", 74001)
                .postsTo(QStringLiteral("vestrel35_clientes.guia_exame_modelo_procedimento"), {QStringLiteral("idPro")});

    // A patient's exam-request guides made from his list, newest first (the patient must be the
    // clinic's).
    defs << Define(Ds::dsListaGuiaExamePAc,
                   "SELECT G.* FROM vestrel35_clientes.guia_solicita_exames G "
                   "JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = G.pac_codigo "
                   "WHERE P.Cli_ID=:pCliID AND G.pac_codigo=:pPacCodigo ORDER BY G.gui_ID DESC")
                .param("pCliID", 1)
                .param("pPacCodigo", 35002);

    // The receipts of 3.x guides and lots. An SP/SADT guide's other expenses of three kinds
    // (gases, daily rates, fees and rentals), by kind and description.
    defs << Define(Ds::dsTaxasGuia,
                   "SELECT * FROM vestrel35_clientes.consulta_outrasdespesas WHERE Con_Codigo=:pConCodigo "
                   "AND Cli_ID=:pCliID AND Out_dm_outrasDespesas IN (:ptipo1, :ptipo2, :ptipo3) "
                   "ORDER BY Out_dm_outrasDespesas, Out_descricaoProcedimento")
                .param("pConCodigo", 91001)
                .param("pCliID", 1)
                .param("ptipo1", "01")
                .param("ptipo2", "05")
                .param("ptipo3", "07")
                .postsTo(QStringLiteral("vestrel35_clientes.consulta_outrasdespesas"), {QStringLiteral("Out_ID")});
    // The receivable of a guide ("GUI", "GUH") or of a lot ("LOT") of the clinic.
    defs << Define(Ds::dsLocalizaRecebimentos,
                   "SELECT * FROM vestrel35_clientes.recebimentos WHERE Cli_ID=:pCLi_ID AND rec_OrigemID=:pOrigemID "
                   "AND rec_OrigemInfo=:pOrigemInfo ORDER BY rec_DataAReceber, rec_Descricao")
                .param("pCLi_ID", 1)
                .param("pOrigemID", 70504)
                .param("pOrigemInfo", "LOT")
                .postsTo(QStringLiteral("vestrel35_clientes.recebimentos"), {QStringLiteral("rec_Codigo")});
    // The other unfinished guides of a lot (consultation and SP/SADT, then fee guides).
    defs << Define(Ds::dsVerificaGuiasFinalizadasCOn,
                   "SELECT Con_Codigo FROM vestrel35_clientes.consulta WHERE Cli_ID=:pCLIID AND ID_Lote=:pIDLote "
                   "AND (Con_FatFinaliz <> 'F' OR Con_FatFinaliz IS NULL) AND Con_Codigo NOT LIKE :pConCodigo")
                .param("pCLIID", 1)
                .param("pIDLote", 87001)
                .param("pConCodigo", 0);
    defs << Define(Ds::dsVerificaGuiasFinalizadasHon,
                   "SELECT Hon_Codigo FROM vestrel35_clientes.guia_honorario WHERE Cli_ID=:pCLIID AND Hon_Lote=:pIDLote "
                   "AND (Con_FatFinaliz <> 'F' OR Con_FatFinaliz IS NULL) AND Hon_Codigo NOT LIKE :pHonCodigo")
                .param("pCLIID", 1)
                .param("pIDLote", 87003)
                .param("pHonCodigo", 0);
}

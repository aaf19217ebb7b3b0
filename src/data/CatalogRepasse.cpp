// The older doctors' payouts: the doctors with work to pass on, each doctor's pending private
// work (received appointment receivables) and insurance work (finished consultations, SP/SADT
// lines and fee lines) with their sums, a doctor's open lots, a lot's items and their sums, and
// the fee line whose payout mark is set and cleared. The pending sums add exactly the listed
// rows, each to the cent as a lot receives it (SqlDinheiro): the label shows what "Incluir Todos"
// puts into the lot. Items reach their clinic through their lot.
#include "CatalogGroups.h"
#include "SqlDinheiro.h"

namespace {

// Received appointment receivables of the doctor not yet in a lot: the private pending rows.
const char *const kPendenteParticular =
    "FROM vestrel35_clientes.recebimentos R "
    "JOIN vestrel35_clientes.consulta C ON C.Cli_ID = R.Cli_ID AND C.Con_Codigo = R.rec_OrigemID "
    "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID "
    "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID AND P.Pac_Codigo = C.Pac_Codigo "
    "WHERE R.Cli_ID = :pCliID AND R.rec_OrigemInfo = 'AGD' AND C.Con_Status = 'R' AND C.Med_ID = :pMedID "
    "AND COALESCE(R.Con_RepasseParticular, '') = '' AND R.rec_Status = 'R' ";

// The three sources of insurance pending work, in the columns the list shows; `Valor Final
// Repasse` is what a lot receives of the row.
QString pendenteConvenio()
{
    const QString linha = SqlDinheiro::aoCentavo(
        QStringLiteral("COALESCE(E.Pro_ValorTotal, 0) - COALESCE(E.Pro_VrFilme, 0) - COALESCE(E.Pro_VrUCO, 0)"));
    return QStringLiteral(
               "SELECT C.Cli_ID, C.Con_Codigo, O.Op_Particular, C.Con_Data, C.Con_Hora, C.Con_Origem, E.Con_repasse, "
               "P.Pac_Nome, P.Pac_Codigo, O.Op_Fantasia, E.Pro_Codigo AS `Codigo Procedimento`, "
               "E.Pro_Nome AS `Nome do Procedimento`, E.Pro_ValorTotal AS `Valor Procedimento`, "
               "E.Pro_ValorTotal AS `Valor Total`, CAST(E.Pro_Qtde AS CHAR(10)) AS `Quantidade`, "
               "E.Grau_ID AS `Grau de Participacao`, E.con_ID AS `ID`, E.Pro_VrFilme AS `Valor Filme`, "
               "E.Pro_VrUCO AS `Valor UCO`, "
               "%1 AS `Valor Final Repasse` "
               "FROM vestrel35_clientes.consulta C "
               "JOIN vestrel35_clientes.consulta_procedimentos E ON E.Con_Codigo = C.Con_Codigo "
               "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID "
               "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID AND P.Pac_Codigo = C.Pac_Codigo "
               "WHERE C.Cli_ID = :pCliID AND C.Med_ID = :pMedID AND C.Con_Status = 'R' "
               "AND C.Con_Data BETWEEN :pDataIni AND :pDataFim AND C.Con_Tipo = 'N' AND C.Con_Origem = 'E' "
               "AND C.Con_FatFinaliz = 'F' "
               "AND COALESCE(E.Con_repasse, '') = '' "
               "UNION ALL "
               "SELECT C.Cli_ID, C.Con_Codigo, O.Op_Particular, C.Con_Data, C.Con_Hora, C.Con_Origem, C.Con_repasse, "
               "P.Pac_Nome, P.Pac_Codigo, O.Op_Fantasia, C.Pro_Codigo, C.Pro_Nome, C.Pro_Valor, C.Pro_Valor, '1', '0', "
               "C.Con_Codigo, 0, 0, %2 "
               "FROM vestrel35_clientes.consulta C "
               "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID "
               "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID AND P.Pac_Codigo = C.Pac_Codigo "
               "WHERE C.Cli_ID = :pCliID AND C.Med_ID = :pMedID AND C.Con_Status = 'R' "
               "AND C.Con_Data BETWEEN :pDataIni AND :pDataFim AND C.Con_Tipo = 'N' AND C.Con_Origem = 'C' "
               "AND C.Con_FatFinaliz = 'F' "
               "AND COALESCE(C.Con_repasse, '') = '' AND COALESCE(C.Pro_Codigo, '') <> '' "
               "UNION ALL "
               "SELECT H.Cli_ID, E.Hon_ProCodigo, O.Op_Particular, H.Hon_DataEmissao, '00:00', 'H', E.Con_Repasse, "
               "P.Pac_Nome, P.Pac_Codigo, O.Op_Fantasia, E.Pro_Codigo, E.Pro_Nome, E.Pro_ValorTotal, E.Pro_ValorTotal, "
               "CAST(E.Pro_Qtde AS CHAR(10)), E.Grau_ID, E.Hon_ProCodigo, E.Pro_VrFilme, E.Pro_VrUCO, %1 "
               "FROM vestrel35_clientes.guia_honorario H "
               "JOIN vestrel35_clientes.guia_honorario_procedimentos E ON E.Hon_Codigo = H.Hon_Codigo "
               "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = H.Cli_ID AND O.Op_ID = H.Op_ID "
               "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = H.Cli_ID AND P.Pac_Codigo = H.Pac_Codigo "
               "WHERE H.Cli_ID = :pCliID AND H.Con_FatFinaliz = 'F' "
               "AND H.Hon_DataEmissao BETWEEN :pDataIni AND :pDataFim "
               "AND E.Med_ID = :pMedID AND COALESCE(E.Con_Repasse, '') = '' AND COALESCE(E.Pro_Codigo, '') <> '' ")
        .arg(linha, SqlDinheiro::aoCentavo(QStringLiteral("C.Pro_Valor")));
}

const char *const kDoutorAtivo =
    "JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = C.Cli_ID AND M.Med_ID = C.Med_ID AND M.Med_Status = 'A' ";

// Items of a lot of the clinic.
const char *const kItens =
    "SELECT I.* FROM vestrel35_clientes.repasse_medico I "
    "JOIN vestrel35_clientes.repasse_lote L ON L.Rep_Codigo = I.Rep_Lote AND L.Cli_ID = :pCliID "
    "WHERE I.Rep_Lote = :pRepLote ORDER BY I.Con_Data, I.Con_Hora, I.Rep_Codigo";

const QString kSomaItens =
    QStringLiteral("SELECT ") + SqlDinheiro::aoCentavo(QStringLiteral("SUM(I.Pro_VrTotal)"))
    + QStringLiteral(" AS `Valor Total`, SUM(I.Pro_Qtde) AS `Total de Consultas` "
                     "FROM vestrel35_clientes.repasse_medico I "
                     "JOIN vestrel35_clientes.repasse_lote L ON L.Rep_Codigo = I.Rep_Lote AND L.Cli_ID = :pCliID "
                     "WHERE I.Rep_Lote = :pRepLote GROUP BY I.Rep_Lote");

const char *const kLotes =
    "SELECT * FROM vestrel35_clientes.repasse_lote WHERE Cli_ID = :pCliID AND Med_ID = :pMedID "
    "AND Rep_Status = :pRepStatus AND Rep_Origem = :pRepOrigem ORDER BY Rep_DataLote DESC, Rep_Codigo DESC";

const QString kTabelaLote = QStringLiteral("vestrel35_clientes.repasse_lote");
const QString kTabelaItens = QStringLiteral("vestrel35_clientes.repasse_medico");

} // namespace

void CatalogGroups::repasse(Definitions &defs)
{
    // Doctors with received appointment receivables not yet passed on, or held by an open lot.
    defs << Define(Ds::dsListaMedicoRepasse,
                   QStringLiteral("SELECT C.Cli_ID, M.Med_Nome, M.Med_ID FROM vestrel35_clientes.recebimentos R "
                                  "JOIN vestrel35_clientes.consulta C ON C.Cli_ID = R.Cli_ID AND C.Con_Codigo = "
                                  "R.rec_OrigemID ") +
                       QLatin1String(kDoutorAtivo) +
                       QStringLiteral("LEFT JOIN vestrel35_clientes.repasse_lote L ON L.Cli_ID = R.Cli_ID AND "
                                      "L.Rep_Codigo = R.Rep_LoteParticular "
                                      "WHERE R.Cli_ID = :pCliID AND R.rec_OrigemInfo = 'AGD' AND C.Con_Status = 'R' "
                                      "AND (COALESCE(R.Con_RepasseParticular, '') = '' OR L.Rep_Status = 'A') "
                                      "GROUP BY C.Cli_ID, M.Med_Nome, M.Med_ID ORDER BY M.Med_Nome"))
                .param("pCliID", 1);

    // samples: the demo doctor without a lot
    defs << Define(Ds::dsRepassePendente,
                   QStringLiteral("SELECT C.Cli_ID, C.Con_Codigo, O.Op_Particular, R.rec_ValorTotal, "
                                  "R.rec_ValorRecebido, R.rec_Status, C.Con_Data, C.Con_Hora, C.Con_Origem, "
                                  "C.Con_RepasseParticular, P.Pac_Nome, P.Pac_Codigo, O.Op_Fantasia, "
                                  "R.Rep_LoteParticular, R.Con_RepasseParticular AS "
                                  "Con_RepasseParticularRecebimentos, R.rec_Codigo ") +
                       QLatin1String(kPendenteParticular) +
                       QStringLiteral("ORDER BY C.Con_Data, C.Con_Hora, R.rec_Codigo"))
                .param("pCliID", 1)
                .param("pMedID", 32001);

    // What a lot would receive of the listed private rows: each received value to the cent, added.
    defs << Define(Ds::dsSomaNaoRepasse, QStringLiteral("SELECT SUM(")
                                             + SqlDinheiro::aoCentavo(QStringLiteral("R.rec_ValorRecebido"))
                                             + QStringLiteral(") AS `Valor Total`, C.Med_ID ")
                                             + QLatin1String(kPendenteParticular) + QStringLiteral("GROUP BY C.Med_ID"))
                .param("pCliID", 1)
                .param("pMedID", 32001);

    defs << Define(Ds::dsListaMedicoRepasseConvenio,
                   QStringLiteral("SELECT C.Cli_ID, M.Med_Nome, M.Med_ID FROM vestrel35_clientes.consulta C ") +
                       QLatin1String(kDoutorAtivo) +
                       QStringLiteral("LEFT JOIN vestrel35_clientes.repasse_lote L ON L.Cli_ID = C.Cli_ID AND "
                                      "L.Rep_Codigo = C.Rep_Lote "
                                      "WHERE C.Cli_ID = :pCliID AND C.Con_Status = 'R' "
                                      "AND (COALESCE(C.Con_repasse, '') = '' OR L.Rep_Status = 'A') "
                                      "GROUP BY C.Cli_ID, M.Med_Nome, M.Med_ID ORDER BY M.Med_Nome"))
                .param("pCliID", 1);

    defs << Define(Ds::dsConvenioRepassePendente, QStringLiteral("SELECT * FROM (") + pendenteConvenio()
                                                      + QStringLiteral(") T ORDER BY T.Con_Data, T.Con_Hora, T.ID"))
                .param("pCliID", 1)
                .param("pMedID", 32001)
                .param("pDataIni", QStringLiteral("2000-01-01"))
                .param("pDataFim", QStringLiteral("2100-01-01"));

    // What a lot would receive of the listed insurance rows: their values to the cent, added.
    defs << Define(Ds::dsSomaConvenioNaoRepasse,
                   QStringLiteral("SELECT COALESCE(SUM(T.`Valor Final Repasse`), 0) AS `Valor Total` FROM (")
                       + pendenteConvenio() + QStringLiteral(") T"))
                .param("pCliID", 1)
                .param("pMedID", 32001)
                .param("pDataIni", QStringLiteral("2000-01-01"))
                .param("pDataFim", QStringLiteral("2100-01-01"));

    // samples: the demo doctor's overdue private lot and open insurance lot
    for (const auto &[ds, origem] : {std::pair{Ds::dsRepasseLote, "P"}, std::pair{Ds::dsRepasseLoteConvenio, "C"}})
        defs << Define(ds, kLotes)
                    .param("pCliID", 1)
                    .param("pMedID", 32005)
                    .param("pRepStatus", QStringLiteral("A"))
                    .param("pRepOrigem", QLatin1String(origem))
                    .postsTo(kTabelaLote, {QStringLiteral("Rep_Codigo")});

    for (Ds ds : {Ds::dsRepasseMedico, Ds::dsRepasseConvenio, Ds::dsRepassePago})
        defs << Define(ds, kItens)
                    .param("pCliID", 1)
                    .param("pRepLote", 62601)
                    .postsTo(kTabelaItens, {QStringLiteral("Rep_Codigo")});

    for (Ds ds : {Ds::dsSomaRepasse, Ds::dsSomaRepasseConvenio})
        defs << Define(ds, kSomaItens).param("pCliID", 1).param("pRepLote", 62601);

    // The payment tab: the doctors with lots of a status, a doctor's lots of both origins (in the
    // mode "Realizados" created inside the interval, a null start lists every day; the lot just
    // paid or reopened, pRepCodigo, stays listed until the next search), a lot's payables of an
    // origin, and the lot printed with its doctor's name.
    defs << Define(Ds::dsListaMedicoPagRepasse,
                   "SELECT R.Cli_ID, M.Med_Nome, M.Med_ID FROM vestrel35_clientes.repasse_lote R "
                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = R.Cli_ID AND M.Med_ID = R.Med_ID "
                   "WHERE R.Cli_ID = :pCliID AND R.Rep_Status = :pRepStatus "
                   "GROUP BY R.Cli_ID, M.Med_Nome, M.Med_ID ORDER BY M.Med_Nome")
                .param("pCliID", 1)
                .param("pRepStatus", QStringLiteral("A"));

    defs << Define(Ds::dsRepasseLotePago,
                   "SELECT L.*, CASE L.Rep_Origem WHEN 'P' THEN 'Particular' WHEN 'C' THEN 'Convênio' "
                   "ELSE 'Nenhuma' END AS `Origem do Lote` FROM vestrel35_clientes.repasse_lote L "
                   "WHERE L.Cli_ID = :pCliID AND L.Med_ID = :pMedID AND ((L.Rep_Status = :pRepStatus "
                   "AND (:pDataIni IS NULL OR DATE(L.Rep_DataLote) BETWEEN :pDataIni AND :pDataFim)) "
                   "OR L.Rep_Codigo = :pRepCodigo) "
                   "ORDER BY L.Rep_DataLote DESC, L.Rep_Codigo DESC")
                .param("pCliID", 1)
                .param("pMedID", 32005)
                .param("pRepStatus", QStringLiteral("P"))
                .param("pDataIni", QStringLiteral("2000-01-01"))
                .param("pDataFim", QStringLiteral("2100-01-01"))
                .param("pRepCodigo", QVariant(QMetaType(QMetaType::LongLong)));

    defs << Define(Ds::dsIncluiPagamento,
                   "SELECT * FROM vestrel35_clientes.pagamentos WHERE Cli_ID = :pCLi_ID AND pag_OrigemID = :pOrigemID "
                   "AND pag_OrigemInfo = :pOrigemInfo ORDER BY pag_DataVencimento, pag_Descricao, pag_Codigo")
                .param("pCLi_ID", 1)
                .param("pOrigemID", 62603)
                .param("pOrigemInfo", QStringLiteral("PGR"));

    defs << Define(Ds::dsImpLote,
                   "SELECT L.*, COALESCE(M.Med_Nome, '') AS Med_Nome FROM vestrel35_clientes.repasse_lote L "
                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = L.Cli_ID AND M.Med_ID = L.Med_ID "
                   "WHERE L.Cli_ID = :pCliID AND L.Rep_Codigo = :pRepCodigo")
                .param("pCliID", 1)
                .param("pRepCodigo", 62603);

    // The fee line whose payout mark is set and cleared, of a guide of the clinic.
    defs << Define(Ds::dsEditaHonorarioProced,
                   "SELECT E.Hon_ProCodigo, E.Hon_Codigo, E.Con_Repasse, E.Rep_Lote "
                   "FROM vestrel35_clientes.guia_honorario_procedimentos E "
                   "JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = E.Hon_Codigo AND H.Cli_ID = :pCliID "
                   "WHERE E.Hon_ProCodigo = :pHonProCodigo")
                .param("pCliID", 1)
                .param("pHonProCodigo", 62501)
                .postsTo(QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"),
                         {QStringLiteral("Hon_ProCodigo")});
}

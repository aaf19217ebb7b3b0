#include "RelatoriosFaturamentoSql.h"

#include "Dataset.h"
#include "RelatoriosLotesSql.h"

namespace RelatoriosFaturamento {

namespace {

// The month's filter of one date column, as a range the clinic's date indexes serve.
QString noMes(const char *coluna)
{
    return QStringLiteral(" AND %1 >= :pDe AND %1 < :pAte").arg(QLatin1String(coluna));
}

// One source of the month: its rows summed per operator key of the rows, in the server.
struct Fonte
{
    QString valores;   // billed, guides, received, denied
    QString origem;    // FROM and joins (the operator is named once the sources are summed)
    QString filtro;    // WHERE
    QString operadora; // the operator key of the rows
};

// The three sources of the month, by base, in the order their rows of one operator are listed.
QList<Fonte> fontes(Base base)
{
    const bool lote = base == Base::DataLote;
    QList<Fonte> f;
    // older consultation and SP/SADT lots
    f << Fonte{
        QStringLiteral("SUM(C.Con_TotalGeral), COUNT(C.Con_Codigo), SUM(C.Rec_ValorFinal), "
                       "SUM(C.Con_TotalGeral_Glosa)"),
        lote ? QStringLiteral("vestrel35_clientes.lotes_cabecalho L "
                              "LEFT JOIN vestrel35_clientes.consulta C ON L.Lot_Cod = C.ID_Lote")
             // the month's appointments read from an index that holds every value summed: the
             // server otherwise walks every appointment ever put in a lot, or the month's rows
             : QStringLiteral("vestrel35_clientes.consulta C FORCE INDEX (ix_consulta_faturamento)"),
        lote ? QString(QStringLiteral("L.Cli_ID=:pCliID AND C.Cli_ID=:pCliID") + noMes("L.Lot_DataIni"))
             : QString(QStringLiteral("C.Cli_ID=:pCliID") + noMes("C.Con_Data") + QStringLiteral(" AND C.ID_Lote>0")),
        QStringLiteral("C.Op_ID")};
    // older fee lots
    f << Fonte{
        QStringLiteral("SUM(C.Hon_TotalGuia), COUNT(C.Hon_Codigo), SUM(C.Rec_ValorFinal), SUM(C.Rec_ValorGlosa)"),
        lote ? QStringLiteral("vestrel35_clientes.lotes_cabecalho L "
                              "LEFT JOIN vestrel35_clientes.guia_honorario C ON L.Lot_Cod = C.Hon_Lote")
             : QStringLiteral("vestrel35_clientes.guia_honorario C"),
        lote ? QString(QStringLiteral("L.Cli_ID=:pCliID AND C.Cli_ID=:pCliID") + noMes("L.Lot_DataIni"))
             : QString(QStringLiteral("C.Cli_ID=:pCliID") + noMes("C.Hon_DataEmissao")
                       + QStringLiteral(" AND C.Hon_Lote>0")),
        QStringLiteral("C.Op_ID")};
    // 4.00 lots: a lot without guides still counts (0 guides)
    // By procedure date only guides count, so the month's guides are read first, by their date
    // (from an index holding the values summed), instead of every guide of every lot of the clinic.
    f << Fonte{
        QStringLiteral("SUM(G.VrTotalGerarl), COUNT(G.CodigoLote), SUM(G.GuRecTotRecebido), SUM(G.GuTotalGlosa)"),
        lote ? QStringLiteral("vestrel35_guias.lotenovopadrao L "
                              "LEFT JOIN vestrel35_guias.guia_tuss_novopadrao G "
                              "ON L.IdLote = G.CodigoLote AND G.Cli_ID = L.Cli_ID")
             : QStringLiteral("vestrel35_guias.guia_tuss_novopadrao G FORCE INDEX (ix_guia_tuss_faturamento) "
                              "STRAIGHT_JOIN vestrel35_guias.lotenovopadrao L "
                              "ON L.IdLote = G.CodigoLote AND L.Cli_ID = G.Cli_ID"),
        (lote ? QStringLiteral("L.Cli_ID=:pCliID") : QStringLiteral("G.Cli_ID=:pCliID"))
            + noMes(lote ? "L.DataGerado" : "G.GuData") + QStringLiteral(" AND L.IdLote>0 AND L.LoteSituacao<>'R'"),
        QStringLiteral("L.OpCodigo")};
    return f;
}

// The 4.00 lots keep their own operator code when no operator has it; the older sources show
// the operator's (none when it is missing).
constexpr int kFonteLoteNovo = 3;

} // namespace

QString porOperadora(Base base)
{
    // Each source summed per operator key where its rows are read, then the few sums named by
    // their operator; the totals are the sums of those lines, carried on every line.
    QStringList selects;
    int n = 0;
    for (const Fonte &f : fontes(base)) {
        const QStringList v = f.valores.split(QStringLiteral(", "));
        selects << QStringLiteral("SELECT %1 AS Fonte, %2 AS Op, %3 AS Faturado, %4 AS Guias, %5 AS Recebido, "
                                  "%6 AS Glosa FROM %7 WHERE %8 GROUP BY %2")
                       .arg(QString::number(++n), f.operadora, v[0], v[1], v[2], v[3], f.origem, f.filtro);
    }
    const QString chave = QStringLiteral("IF(X.Fonte=%1, X.Op, O.Op_ID)").arg(kFonteLoteNovo);
    return QStringLiteral("SELECT %1 AS Op_ID, O.Op_Fantasia, SUM(X.Faturado) AS `Valor Total Faturado`, "
                          "CAST(SUM(X.Guias) AS SIGNED) AS `Qtde de Guias`, SUM(X.Recebido) AS `Total Recebido`, "
                          "SUM(X.Glosa) AS `Total Glosa`, SUM(SUM(X.Faturado)) OVER () AS TotFaturado, "
                          "SUM(SUM(X.Guias)) OVER () AS TotGuias, SUM(SUM(X.Recebido)) OVER () AS TotRecebido, "
                          "SUM(SUM(X.Glosa)) OVER () AS TotGlosa FROM (%2) X "
                          "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = X.Op "
                          "GROUP BY X.Fonte, %1, O.Op_Fantasia ORDER BY O.Op_Fantasia, X.Fonte")
        .arg(chave, selects.join(QStringLiteral(" UNION ALL ")));
}

QString totais(Base base)
{
    // the totals every line of porOperadora carries; one row of NULLs for a month without lines
    return QStringLiteral(
               "SELECT MAX(T.TotFaturado) AS `SUM(ValorTotalFaturado)`, MAX(T.TotGuias) AS `SUM(QtdedeGuias)`, "
               "MAX(T.TotRecebido) AS `SUM(TotalRecebido)`, MAX(T.TotGlosa) AS `SUM(TotalGlosa)` FROM (")
           + porOperadora(base) + QStringLiteral(") AS T");
}

QVariantMap parametrosMes(qint64 cliId, int mes, int ano)
{
    const QDate de(ano, mes, 1);
    return {{QStringLiteral("pCliID"), cliId}, {QStringLiteral("pDe"), de}, {QStringLiteral("pAte"), de.addMonths(1)}};
}

QString atendimento(bool todosMedicos)
{
    // The appointment's columns the report prints; they all follow from Con_Codigo, so Con_Codigo
    // and IDPRO keep two lines apart.
    const QString comum =
        QStringLiteral("SELECT C.Con_Codigo, C.Con_Data AS DATAC, C.Con_Hora AS HORA, C.Con_Status, C.Pac_Codigo, "
                       "C.Con_Tipo, C.Con_PriVez, %1 AS Con_TotalGeral, "
                       "A.Pac_Nome, O.Op_Fantasia, A.Pac_Fone1, A.Pac_Fone2, M.Med_Nome AS MEDICO, ")
        + RelatoriosLotesSql::textosDerivados()
        + QStringLiteral(", %2 AS Pro_Codigo, %3 AS Pro_Nome, %4 AS Qtde, %5 AS VRUNIT, %6 AS VRFILME, %7 AS VRUCO, "
                         "%8 AS VRTOTAL, %9 AS IDPRO FROM vestrel35_clientes.consulta C ");
    const QString pessoas = RelatoriosLotesSql::pacienteOperadoraMedico();
    const QString filtro =
        QStringLiteral("WHERE C.Cli_ID=:pCliID ") + (todosMedicos ? QString() : QStringLiteral("AND C.Med_ID=:pMedID "))
        + QStringLiteral("AND C.Con_Data=:pConData AND (C.Con_Status<>:pConStatus AND C.Con_Status<>:pConStatus2 "
                         "AND C.Con_Status<>'G') AND C.Pac_Codigo IS NOT NULL ");
    const QString exames =
        comum
            .arg(QStringLiteral("C.Con_TotalGeral"), QStringLiteral("P.Pro_Codigo"), QStringLiteral("P.Pro_Nome"),
                 QStringLiteral("P.Pro_Qtde"), QStringLiteral("P.Pro_ValorUnit"), QStringLiteral("P.Pro_VrFilme"),
                 QStringLiteral("P.Pro_VrUCO"), QStringLiteral("P.Pro_ValorTotal"))
            .arg(QStringLiteral("P.Con_ID"))
        + pessoas
        + QStringLiteral("LEFT JOIN vestrel35_clientes.consulta_procedimentos P "
                         "ON C.Con_Codigo = P.Con_Codigo ")
        + filtro + QStringLiteral("AND C.Con_Origem='E' AND P.Pro_Codigo IS NOT NULL");
    const QString consulta = comum
                                 .arg(QStringLiteral("C.Con_TotalGeral"), QStringLiteral("C.Pro_Codigo"),
                                      QStringLiteral("C.Pro_Nome"), QStringLiteral("1"), QStringLiteral("C.Pro_Valor"),
                                      QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("C.Pro_Valor"))
                                 .arg(QStringLiteral("C.Con_Codigo"))
                             + pessoas + filtro + QStringLiteral("AND C.Con_Origem='C' AND C.Pro_Codigo IS NOT NULL");
    // A released guide ("F") that was later cancelled ("E") is no longer billed. The day's
    // appointments find their guides and lines first: patient, operator and doctor are then read
    // for the lines only, not for every appointment of the day.
    const QString guias400 =
        comum
            .arg(QStringLiteral("G.VrTotalGerarl"), QStringLiteral("P.CodigoProcedimento"),
                 QStringLiteral("P.Descricao"), QStringLiteral("P.Qtde"), QStringLiteral("P.VrUnit"),
                 QStringLiteral("P.VrFilme"), QStringLiteral("P.VrUCO"), QStringLiteral("P.VrTotal"))
            .arg(QStringLiteral("P.GuiProcedID"))
        + QStringLiteral("STRAIGHT_JOIN vestrel35_guias.guia_tuss_novopadrao G "
                         "ON C.Con_Codigo = G.GuRegOrigem AND G.Cli_ID = C.Cli_ID "
                         "STRAIGHT_JOIN vestrel35_guias.guia_tuss_novopadraoprocedimentos P ON G.GuID = P.GuiID ")
        + pessoas + filtro
        + QStringLiteral("AND G.GuRegTipo='O' AND (G.GuTipoGuia='C' OR G.GuTipoGuia='S') "
                         "AND (G.GuiStatus='A' OR G.GuValida='F') AND (G.GuValida='V' OR G.GuValida='F') "
                         "AND COALESCE(G.GuiStatus, '')<>'E'");
    // Con_Codigo keeps an appointment's lines together when two share an hour.
    return exames + QStringLiteral(" UNION ") + consulta + QStringLiteral(" UNION ") + guias400
           + QStringLiteral(" ORDER BY MEDICO, DATAC, HORA, Con_Codigo, Pro_Nome");
}

QVariantMap parametrosAtendimento(qint64 cliId, const QDate &dia, qint64 medId, bool todosMedicos)
{
    QVariantMap p{{QStringLiteral("pCliID"), cliId},
                  {QStringLiteral("pConData"), dia},
                  {QStringLiteral("pConStatus"), QStringLiteral("C")},
                  {QStringLiteral("pConStatus2"), QStringLiteral("T")}};
    if (!todosMedicos)
        p.insert(QStringLiteral("pMedID"), medId);
    return p;
}

QString padraoCooperativa(const QString &cnpj)
{
    const QString c = cnpj.trimmed();
    return c.isEmpty() ? QString() : Dataset::escapeLike(c) + QLatin1Char('%');
}

} // namespace RelatoriosFaturamento

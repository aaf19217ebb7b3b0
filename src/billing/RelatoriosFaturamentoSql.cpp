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

struct Fonte
{
    QString valores;  // billed, guides, received, denied
    QString origem;   // FROM and joins
    QString filtro;   // WHERE
    QString operadora; // key and name
    QString grupo;    // GROUP BY
};

// The three sources of the month, by base.
QList<Fonte> fontes(Base base)
{
    const bool lote = base == Base::DataLote;
    QList<Fonte> f;
    // older consultation and SP/SADT lots
    f << Fonte{QStringLiteral("SUM(C.Con_TotalGeral), COUNT(C.Con_Codigo), SUM(C.Rec_ValorFinal), "
                              "SUM(C.Con_TotalGeral_Glosa)"),
               lote ? QStringLiteral("vestrel35_clientes.lotes_cabecalho L "
                                     "LEFT JOIN vestrel35_clientes.consulta C ON L.Lot_Cod = C.ID_Lote "
                                     "LEFT JOIN vestrel35_clientes.cad_operadoras O ON C.Op_ID = O.Op_ID")
                    // by the month's dates: the server otherwise walks every appointment ever put in a lot
                    : QStringLiteral("vestrel35_clientes.consulta C FORCE INDEX (ix_consulta_data) "
                                     "LEFT JOIN vestrel35_clientes.cad_operadoras O ON C.Op_ID = O.Op_ID"),
               lote ? QString(QStringLiteral("L.Cli_ID=:pCliID AND C.Cli_ID=:pCliID") + noMes("L.Lot_DataIni"))
                    : QString(QStringLiteral("C.Cli_ID=:pCliID") + noMes("C.Con_Data") + QStringLiteral(" AND C.ID_Lote>0")),
               QStringLiteral("O.Op_ID, O.Op_Fantasia"), QStringLiteral("O.Op_ID, O.Op_Fantasia")};
    // older fee lots
    f << Fonte{QStringLiteral("SUM(C.Hon_TotalGuia), COUNT(C.Hon_Codigo), SUM(C.Rec_ValorFinal), SUM(C.Rec_ValorGlosa)"),
               lote ? QStringLiteral("vestrel35_clientes.lotes_cabecalho L "
                                     "LEFT JOIN vestrel35_clientes.guia_honorario C ON L.Lot_Cod = C.Hon_Lote "
                                     "LEFT JOIN vestrel35_clientes.cad_operadoras T ON C.Op_ID = T.Op_ID")
                    : QStringLiteral("vestrel35_clientes.guia_honorario C "
                                     "LEFT JOIN vestrel35_clientes.cad_operadoras T ON C.Op_ID = T.Op_ID"),
               lote ? QString(QStringLiteral("L.Cli_ID=:pCliID AND C.Cli_ID=:pCliID") + noMes("L.Lot_DataIni"))
                    : QString(QStringLiteral("C.Cli_ID=:pCliID") + noMes("C.Hon_DataEmissao") + QStringLiteral(" AND C.Hon_Lote>0")),
               QStringLiteral("T.Op_ID, T.Op_Fantasia"), QStringLiteral("T.Op_ID, T.Op_Fantasia")};
    // 4.00 lots: a lot without guides still counts (0 guides)
    // By procedure date only guides count, so the month's guides are read first, by their date,
    // instead of every guide of every lot of the clinic.
    f << Fonte{QStringLiteral("SUM(G.VrTotalGerarl), COUNT(G.CodigoLote), SUM(G.GuRecTotRecebido), SUM(G.GuTotalGlosa)"),
               lote ? QStringLiteral("vestrel35_guias.lotenovopadrao L "
                                     "LEFT JOIN vestrel35_clientes.cad_operadoras T ON L.OpCodigo = T.Op_ID "
                                     "LEFT JOIN vestrel35_guias.guia_tuss_novopadrao G "
                                     "ON L.IdLote = G.CodigoLote AND G.Cli_ID = L.Cli_ID")
                    : QStringLiteral("vestrel35_guias.guia_tuss_novopadrao G FORCE INDEX (ix_guia_tuss_data) "
                                     "STRAIGHT_JOIN vestrel35_guias.lotenovopadrao L "
                                     "ON L.IdLote = G.CodigoLote AND L.Cli_ID = G.Cli_ID "
                                     "LEFT JOIN vestrel35_clientes.cad_operadoras T ON L.OpCodigo = T.Op_ID"),
               (lote ? QStringLiteral("L.Cli_ID=:pCliID") : QStringLiteral("G.Cli_ID=:pCliID"))
                   + noMes(lote ? "L.DataGerado" : "G.GuData")
                   + QStringLiteral(" AND L.IdLote>0 AND L.LoteSituacao<>'R'"),
               QStringLiteral("L.OpCodigo, T.Op_Fantasia"), QStringLiteral("L.OpCodigo, T.Op_Fantasia")};
    return f;
}

} // namespace

QString porOperadora(Base base)
{
    QStringList selects;
    bool primeiro = true;
    for (const Fonte &f : fontes(base)) {
        QString valores = f.valores;
        if (primeiro) {
            // the first select's names name the result
            const QStringList v = f.valores.split(QStringLiteral(", "));
            valores = v[0] + QStringLiteral(" AS `Valor Total Faturado`, ") + v[1] + QStringLiteral(" AS `Qtde de Guias`, ")
                      + v[2] + QStringLiteral(" AS `Total Recebido`, ") + v[3] + QStringLiteral(" AS `Total Glosa`");
            primeiro = false;
        }
        const QString chave = f.operadora.section(QLatin1Char(','), 0, 0);
        const QString nome = f.operadora.section(QLatin1Char(','), 1).trimmed();
        selects << QStringLiteral("SELECT %1 AS Op_ID, %2 AS Op_Fantasia, %3 FROM %4 WHERE %5 GROUP BY %6")
                       .arg(chave, nome, valores, f.origem, f.filtro, f.grupo);
    }
    return selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY Op_Fantasia");
}

QString totais(Base base)
{
    QStringList selects;
    for (const Fonte &f : fontes(base)) {
        const QStringList v = f.valores.split(QStringLiteral(", "));
        selects << QStringLiteral("SELECT %1 AS ValorTotalFaturado, %2 AS QtdedeGuias, %3 AS TotalRecebido, "
                                  "%4 AS TotalGlosa FROM %5 WHERE %6")
                       .arg(v[0], v[1], v[2], v[3], f.origem, f.filtro);
    }
    return QStringLiteral("SELECT SUM(ValorTotalFaturado), SUM(QtdedeGuias), SUM(TotalRecebido), SUM(TotalGlosa) FROM(")
           + selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") AS TotaisTB");
}

QVariantMap parametrosMes(qint64 cliId, int mes, int ano)
{
    const QDate de(ano, mes, 1);
    return {{QStringLiteral("pCliID"), cliId}, {QStringLiteral("pDe"), de}, {QStringLiteral("pAte"), de.addMonths(1)}};
}

QString atendimento(bool todosMedicos)
{
    const QString comum =
        QStringLiteral("SELECT C.Con_Codigo, C.Con_Data AS DATAC, C.Con_Hora AS HORA, C.Con_Status, C.Pac_Codigo, "
                       "C.Con_Tipo, C.Con_PriVez, %1 AS Con_TotalGeral, C.Con_Observ, C.Con_Encaixe, C.Con_Origem, "
                       "A.Pac_Nome, O.Op_Fantasia, A.Pac_Fone1, A.Pac_Fone2, C.Con_Cirurgia, M.Med_Nome AS MEDICO, ")
        + RelatoriosLotesSql::textosDerivados()
        + QStringLiteral(", %2 AS Pro_Codigo, %3 AS Pro_Nome, %4 AS Qtde, %5 AS VRUNIT, %6 AS VRFILME, %7 AS VRUCO, "
                         "%8 AS VRTOTAL, %9 AS IDPRO FROM vestrel35_clientes.consulta C ")
        + RelatoriosLotesSql::pacienteOperadoraMedico();
    const QString filtro =
        QStringLiteral("WHERE C.Cli_ID=:pCliID ") + (todosMedicos ? QString() : QStringLiteral("AND C.Med_ID=:pMedID "))
        + QStringLiteral("AND C.Con_Data=:pConData AND (C.Con_Status<>:pConStatus AND C.Con_Status<>:pConStatus2 "
                         "AND C.Con_Status<>'G') AND C.Pac_Codigo IS NOT NULL ");
    const QString exames = comum.arg(QStringLiteral("C.Con_TotalGeral"), QStringLiteral("P.Pro_Codigo"),
                                     QStringLiteral("P.Pro_Nome"), QStringLiteral("P.Pro_Qtde"),
                                     QStringLiteral("P.Pro_ValorUnit"), QStringLiteral("P.Pro_VrFilme"),
                                     QStringLiteral("P.Pro_VrUCO"), QStringLiteral("P.Pro_ValorTotal"))
                               .arg(QStringLiteral("P.Con_ID"))
                           + QStringLiteral("LEFT JOIN vestrel35_clientes.consulta_procedimentos P "
                                            "ON C.Con_Codigo = P.Con_Codigo ")
                           + filtro + QStringLiteral("AND C.Con_Origem='E' AND P.Pro_Codigo IS NOT NULL");
    const QString consulta = comum.arg(QStringLiteral("C.Con_TotalGeral"), QStringLiteral("C.Pro_Codigo"),
                                       QStringLiteral("C.Pro_Nome"), QStringLiteral("1"), QStringLiteral("C.Pro_Valor"),
                                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("C.Pro_Valor"))
                                 .arg(QStringLiteral("C.Con_Codigo"))
                             + filtro + QStringLiteral("AND C.Con_Origem='C' AND C.Pro_Codigo IS NOT NULL");
    // A released guide ("F") that was later cancelled ("E") is no longer billed.
    const QString guias400 =
        comum.arg(QStringLiteral("G.VrTotalGerarl"), QStringLiteral("P.CodigoProcedimento"), QStringLiteral("P.Descricao"),
                  QStringLiteral("P.Qtde"), QStringLiteral("P.VrUnit"), QStringLiteral("P.VrFilme"),
                  QStringLiteral("P.VrUCO"), QStringLiteral("P.VrTotal"))
            .arg(QStringLiteral("P.GuiProcedID"))
        + QStringLiteral("JOIN vestrel35_guias.guia_tuss_novopadrao G ON C.Con_Codigo = G.GuRegOrigem AND G.Cli_ID = C.Cli_ID "
                         "JOIN vestrel35_guias.guia_tuss_novopadraoprocedimentos P ON G.GuID = P.GuiID ")
        + filtro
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

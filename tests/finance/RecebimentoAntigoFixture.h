/*
 * Writes test rows directly with SQL and reads single values back. Lots come first in the chain:
 * guides name their lot, and lines and expenses name their guide, purely through the keys the
 * caller passes, so a mistyped key is not noticed here. Totals are stored as given and are not
 * added up from the lines, which lets a test set a guide and its lines to different amounts. An
 * empty text for a billing or transfer state is stored as NULL.
 */
#pragma once
// Rows of the 3.x receipt tests: a doctor, lots, SP/SADT and consultation guides (consulta rows)
// with their lines and other expenses, fee guides with their lines, each written with the few
// columns that matter.
#include "RepasseFixture.h"

namespace RecebimentoAntigoTeste {

using RepasseTeste::sql;
using RepasseTeste::valor;

constexpr qint64 kMed = 970501;   // clinic 1, requesting doctor
constexpr qint64 kMedExec = 970502;
constexpr qint64 kOp = 970510;    // operator of the lots (any key: the lots name it)

// Names the tables these helpers write to, plus recebimentos, for which there is no helper here. A
// helper for a further table needs its name added.
inline const QStringList kTabelas = {"cad_medicos", "cad_operadoras",    "consulta",     "consulta_procedimentos",
                                     "consulta_outrasdespesas", "lotes_cabecalho", "recebimentos",
                                     "guia_honorario", "guia_honorario_procedimentos"};

// Two doctors, so that the requesting and the executing one can be told apart in a guide.
inline void medicos()
{
    RepasseTeste::medico(1, kMed, "Dra. Solicitante Recebimento");
    RepasseTeste::medico(1, kMedExec, "Dr. Executante Recebimento");
}

// One name fills both the name and the trade name. The lots and guides here refer to kOp whether
// or not this row was written.
inline void operadora(qint64 op = kOp, const char *nome = "Operadora Recebimento", qint64 cli = 1)
{
    sql(QStringLiteral("INSERT INTO cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, "
                       "Op_Particular) VALUES (%1, %2, '2024-01-01', '%3', '%3', 'A', 'N')")
            .arg(cli)
            .arg(op)
            .arg(QString::fromUtf8(nome)));
}

// The one date serves as start and end of the lot. The number of guides is fixed at 2, however
// many guides a test adds, and an empty estado becomes NULL.
inline void lote(qint64 lot, const char *tipo, double valorTotal, const char *estado = "", qint64 cli = 1,
                 const QDate &dia = QDate(2024, 3, 5), qint64 op = kOp)
{
    sql(QStringLiteral("INSERT INTO lotes_cabecalho (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, "
                       "Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias, Lot_ValorTotal, Con_FatFinaliz) VALUES "
                       "(%1, %2, %3, '%4', 'P', '%5', '%5', '3.05.00', 2, %6, NULLIF('%7', ''))")
            .arg(lot)
            .arg(cli)
            .arg(op)
            .arg(QLatin1String(tipo), dia.toString(Qt::ISODate))
            .arg(valorTotal)
            .arg(QLatin1String(estado)));
}

// Made for braces that name only the fields a test cares about. codigo and lote have no default of
// their own and become 0 when left out.
struct Guia
{
    qint64 codigo;
    qint64 lote;
    double total = 0;          // Con_TotalGeral (SP/SADT) and Pro_Valor (consultation)
    const char *fat = "";      // Con_FatFinaliz
    const char *origem = "";   // Con_FinalizOrigem
    // With -1 standing for NULL, a disallowed amount of 0 can still be stored as a real zero.
    double glosa = -1;         // Rec_ValorGlosa, -1 NULL
    const char *repasse = "";  // Con_repasse
    qint64 cli = 1;
    const char *tipo = "E";    // Con_Origem "E" SP/SADT, "C" consultation
};

// The total goes into three columns, so the same row reads correctly as either type of guide. The
// executing doctor is Med_ID and the requesting one Med_IDSolicitante.
inline void guia(const Guia &g)
{
    // QString reads two-digit markers whole, so %10 is the tenth argument and not %1 followed by a
    // zero.
    sql(QStringLiteral("INSERT INTO consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
                       "Med_IDSolicitante, Con_Status, Con_Origem, ID_Lote, Op_ID, Pac_Codigo, Con_TotalProced, "
                       "Con_TotalGeral, Pro_Valor, Con_FatFinaliz, Con_FinalizOrigem, Rec_ValorGlosa, Con_repasse) "
                       "VALUES (%1, %2, '2024-03-01', '09:00', '2024-03-01 09:00', %3, %4, 'R', '%5', %6, %7, 1, %8, "
                       "%8, %8, NULLIF('%9', ''), NULLIF('%10', ''), NULLIF(%11, -1), NULLIF('%12', ''))")
            .arg(g.cli)
            .arg(g.codigo)
            .arg(kMedExec)
            .arg(kMed)
            .arg(QLatin1String(g.tipo))
            .arg(g.lote)
            .arg(kOp)
            .arg(g.total)
            .arg(QLatin1String(g.fat), QLatin1String(g.origem))
            .arg(g.glosa)
            .arg(QLatin1String(g.repasse)));
}

// Pro_Porte falls as the key rises: an id ending in 601 gets 399, one ending in 602 gets 398. This
// holds within one thousand only, since 999 gives 1 and the next key 1000, so keep the ids of a
// guide inside the same thousand. A repasse of "S" also sets Rep_Lote to 44; with other values it
// stays NULL.
inline void linha(qint64 id, qint64 con, double total, const char *repasse = "", const char *nome = "Linha")
{
    sql(QStringLiteral("INSERT INTO consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, "
                       "Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Porte, Con_repasse, Rep_Lote, Med_Nome) VALUES "
                       "(%1, %2, '40301010', '%3', 1, 1, %4, %4, %5, NULLIF('%6', ''), IF('%6' = 'S', 44, NULL), "
                       "'Dr. Executante Recebimento')")
            .arg(id)
            .arg(con)
            .arg(QString::fromUtf8(nome))
            .arg(total)
            .arg(1000 - id % 1000) // lines listed in key order
            .arg(QLatin1String(repasse)));
}

// Quantity and factor are both 1, so unit value and total agree. The key is part of the
// description, which makes each expense recognisable by name: id 7 is "Despesa 7".
inline void despesa(qint64 id, qint64 con, const char *tipo, double total, qint64 cli = 1)
{
    sql(QStringLiteral("INSERT INTO consulta_outrasdespesas (Out_ID, Cli_ID, Con_Codigo, Out_sequencialItem, "
                       "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_descricaoProcedimento, "
                       "Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, "
                       "Out_valorTotal) VALUES (%1, %2, %3, 1, '%4', '2024-03-01', '00', '6000', 'Despesa %1', 1, "
                       "'036', 1, %5, %5)")
            .arg(id)
            .arg(cli)
            .arg(con)
            .arg(QLatin1String(tipo))
            .arg(total));
}

// Belongs to clinic 1 in every case, unlike guia(), and the executing doctor is the one recorded.
inline void honorario(qint64 codigo, qint64 lote, double total, const char *fat = "", const char *origem = "")
{
    sql(QStringLiteral("INSERT INTO guia_honorario (Hon_Codigo, Cli_ID, Hon_Lote, Pac_Codigo, Op_ID, Pac_Matricula, "
                       "Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, "
                       "Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat, Hon_DataFinalFat, "
                       "Hon_TotalGuia, Hon_DataEmissao, Med_ID, Con_FatFinaliz, Con_FinalizOrigem) VALUES "
                       "(%1, 1, %2, 1, %3, '1', '1', '1', 'X', '1', 'X', '2024-03-01', '2024-03-01', %4, '2024-03-02', "
                       "%5, NULLIF('%6', ''), NULLIF('%7', ''))")
            .arg(codigo)
            .arg(lote)
            .arg(kOp)
            .arg(total)
            .arg(kMedExec)
            .arg(QLatin1String(fat), QLatin1String(origem)));
}

// Leaves Hon_TotalGuia of its guide as it was.
inline void linhaHonorario(qint64 id, qint64 hon, double total)
{
    sql(QStringLiteral("INSERT INTO guia_honorario_procedimentos (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, "
                       "Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal) VALUES "
                       "(%1, %2, '1', 'Linha', '22', 1, %3, %3)")
            .arg(id)
            .arg(hon)
            .arg(total));
}

// NULL also reads as 0 here; where the difference matters, use texto(), which gives an empty text
// for NULL and "0" for a stored zero.
inline double num(const QString &sqlTexto)
{
    return valor(sqlTexto).toDouble();
}

inline QString texto(const QString &sqlTexto)
{
    return valor(sqlTexto).toString();
}

} // namespace RecebimentoAntigoTeste

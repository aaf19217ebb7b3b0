/*
 * Fills the payout tables with fixed 2025 data and reads back the few values the tests compare.
 * The writers take small structs or arguments whose defaults describe a plain clinic 1 row, so a
 * test names only the columns its case turns on, and they hand finished SQL text to sql(). The
 * readers at the end go through valor() and bring values back as text or an int. Rows are tied
 * together only by the ids the caller passes, so a test resets the tables in kTabelas first and
 * then gives matching guide, lot and doctor keys to the writers.
 */
#pragma once
// Rows of the 4.00 payout tests: doctors, 4.00 guides with their receipt state, their lines with
// the receipt and payout columns, payout lots, extras and the lot's "R40" payable, each written
// with the few columns that matter.
#include "RepasseFixture.h"

namespace RepasseNovoTeste {

using RepasseTeste::sql;
using RepasseTeste::valor;

constexpr qint64 kMed = 965001;      // clinic 1
constexpr qint64 kMedB = 965002;     // clinic 1, another doctor
constexpr qint64 kMedOutra = 965003; // clinic 2

// Tables that the writers below fill. The test fixtures hand the list to TestDatabase::reset
// before writing, so the same fixed ids can be inserted again for the next test; a writer for a
// further table needs its table here too.
inline const QStringList kTabelas = {"cad_medicos",
                                     "vestrel35_guias.guia_tuss_novopadrao",
                                     "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                                     "vestrel35_guias.loterepassenovo",
                                     "vestrel35_guias.loteadicionaisrepassenovo",
                                     "pagamentos"};

inline void medicos()
{
    RepasseTeste::medico(1, kMed, "Dra. Clara Repasse");
    RepasseTeste::medico(1, kMedB, "Dr. Bruno Repasse");
    RepasseTeste::medico(2, kMedOutra, "Dr. Outra Clínica");
}

struct Guia
{
    qint64 id;
    const char *recebida = "R"; // GuRecSitua ("" for NULL)
    const char *cobranca = "C"; // GuTipoCobranca
    const char *status = "A";   // GuiStatus ("E" cancelled)
    qint64 cli = 1;
    const char *paciente = "Paciente Repasse";
};

inline void guia(const Guia &g)
{
    // NULLIF turns an empty recebida into a real NULL, the state of a guide still awaiting
    // receipt. The patient's name goes through fromUtf8 because it may carry accents; the other
    // texts are one-letter codes.
    sql(QStringLiteral(
            "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, "
            "GuTipoGuia, GuiLog, GuiStatus, GuValida, GuTipoCobranca, VersaoTISS, PacCodigo, OpNumero, "
            "NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, GuRecSitua) VALUES "
            "(%1, %2, '2025-03-01', -1, 'O', 'S', '', '%3', 'F', '%4', 9, 1, 30001, '%5', 'N', '1', 'C', "
            "NULLIF('%6', ''))")
            .arg(g.id)
            .arg(g.cli)
            .arg(QLatin1String(g.status), QLatin1String(g.cobranca), QString::fromUtf8(g.paciente),
                 QLatin1String(g.recebida)));
}

// The defaults give a line of kMed with no receipt and no lot. pago is set apart from lote, so a
// line put in a lot without it has a payout of 0.
struct LinhaGuia
{
    qint64 id;
    qint64 guia;
    qint64 med = kMed;
    double total = 100;
    QVariant uco = 0.0, filme = 0.0;
    QVariant tipoRec;  // PTipoRec, NULL by default
    QVariant valorRec; // PValorRec
    int qtde = 1;
    QDate dia = QDate(2025, 3, 1);
    QVariant lote;   // PRepasseLote
    double pago = 0; // VrPgMedico
    const char *grau = "12";
};

// Writes an optional column as SQL: a null QVariant becomes NULL, a text is quoted and a number
// gets four decimals, so "T" gives 'T' and 80.0 gives 80.0000. A lot id takes the numeric path as
// well.
inline QString literal(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    return QString::number(v.toDouble(), 'f', 4);
}

inline void linha(const LinhaGuia &l)
{
    // VrUnit and VrTotal both take %5, so total is the line's full value whatever qtde says.
    // PRepasseF follows lote: 'F' with a lot, NULL without one.
    sql(QStringLiteral(
            "INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiProcedID, GuiID, TipoItem, "
            "DataRealizacao, CodigoProcedimento, Descricao, Qtde, VrUnit, VrTotal, VrUCO, VrFilme, GrauPart, "
            "Med_ID, NomeProfissional, PTipoRec, PValorRec, PRepasseLote, PRepasseF, VrPgMedico) VALUES "
            "(%1, %2, 'P', '%3', '40301010', 'Exame', %4, %5, %5, %6, %7, '%8', %9, 'Dra. Clara', %10, %11, "
            "%12, %13, %14)")
            .arg(l.id)
            .arg(l.guia)
            .arg(l.dia.toString(Qt::ISODate))
            .arg(l.qtde)
            .arg(l.total)
            .arg(literal(l.uco), literal(l.filme), QLatin1String(l.grau))
            .arg(l.med)
            .arg(literal(l.tipoRec), literal(l.valorRec), literal(l.lote),
                 l.lote.isNull() ? QStringLiteral("NULL") : QStringLiteral("'F'"))
            .arg(l.pago));
}

inline void lote(qint64 id, const char *situacao, qint64 med = kMed, qint64 cli = 1,
                 const char *gerado = "2025-03-05 10:00:00")
{
    // %5 decides the payment columns: 'P' gets 500 paid, form 'T' and a payment date, 'F' and 'P'
    // get an availability date, and other situations get none of these. The log starts with one
    // old line, so a test can see that new entries go above it and that it is kept.
    sql(QStringLiteral("INSERT INTO vestrel35_guias.loterepassenovo (IdLote, Cli_ID, Med_ID, NomeMedico, DataGerado, "
                       "LoteSituacao, LotLog, VrTotalPago, FormaPgt, DataPagamento, DataDisponivel) VALUES (%1, %2, "
                       "%3, 'Dra. Clara Repasse', '%4', '%5', 'linha antiga\r\n', IF('%5' = 'P', 500, 0), "
                       "IF('%5' = 'P', 'T', ''), IF('%5' = 'P', '2025-03-10', NULL), IF('%5' IN ('F', 'P'), "
                       "'2025-03-09', NULL))")
            .arg(id)
            .arg(cli)
            .arg(med)
            .arg(QLatin1String(gerado), QLatin1String(situacao)));
}

inline void extra(qint64 id, qint64 lote, const char *tipo, double valor, int qtde = 1, qint64 cli = 1)
{
    // A negative valor is a deduction: an extra of -10 beside a line paid at 30 leaves a lot of
    // 20.
    sql(QStringLiteral("INSERT INTO vestrel35_guias.loteadicionaisrepassenovo (IdAdicionais, Cli_ID, IdLote, "
                       "DataInclusao, TipoAdicional, TipoAdicionalObserv, Valor, Qtde) VALUES (%1, %2, %3, "
                       "'2025-03-06', '%4', 'Extra', %5, %6)")
            .arg(id)
            .arg(cli)
            .arg(lote)
            .arg(QLatin1String(tipo))
            .arg(valor)
            .arg(qtde));
}

inline void pagamentoR40(qint64 codigo, qint64 lote, qint64 cli = 1)
{
    // The payable is tied to its lot by pag_OrigemID together with 'R40' in pag_OrigemInfo, and
    // its 500 equals the amount lote() writes for a paid lot.
    sql(QStringLiteral("INSERT INTO pagamentos (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, "
                       "pag_Descricao, pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, "
                       "pag_DataDocumento, pag_Status, pag_DataVencimento, pag_ValorPago) VALUES (%1, %2, %3, 'R40', "
                       "'Repasse', 'Repasse', 1, 1, 0, 500, 500, '2025-03-10', 'P', '2025-03-10', 500)")
            .arg(codigo)
            .arg(cli)
            .arg(lote));
}

// The line's payout columns as text: "lote|F|value".
inline QString repasse(qint64 linhaId)
{
    // CONCAT_WS leaves out NULLs, so COALESCE puts a '-' in their place and the three parts keep
    // their positions: a free line reads "-|-|0.00".
    return valor(QStringLiteral(
                     "SELECT CONCAT_WS('|', COALESCE(PRepasseLote, '-'), COALESCE(PRepasseF, '-'), "
                     "ROUND(COALESCE(VrPgMedico, 0), 2)) FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                     "WHERE GuiProcedID = %1")
                     .arg(linhaId))
        .toString();
}

inline QString situacaoLote(qint64 id)
{
    return valor(QStringLiteral("SELECT LoteSituacao FROM vestrel35_guias.loterepassenovo WHERE IdLote = %1").arg(id))
        .toString();
}

inline QString logLote(qint64 id)
{
    return valor(QStringLiteral("SELECT LotLog FROM vestrel35_guias.loterepassenovo WHERE IdLote = %1").arg(id))
        .toString();
}

inline int contar(const QString &sqlTexto)
{
    return valor(sqlTexto).toInt();
}

} // namespace RepasseNovoTeste

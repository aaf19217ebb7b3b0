#pragma once
// The writes and reads of a 3.x guide's receipt and of a 3.x lot's receipt, without widgets.
// Clinic, guide and lot are arguments; nothing reads another form's current row.
//
// - A line's values: one conditional UPDATE that re-checks, on the row itself, the line's payout
//   mark and that the guide was not finished by its lot (rows matched checked; the refusal told).
// - The guide's save (SP/SADT, consultation or fee guide: the kind is an argument): one
//   transaction guard that locks and re-checks the guide, checks the finish, writes the guide,
//   writes or deletes its receivable ("GUI"/"GUH"), locks the lot and writes the lot's receipt
//   state from its guides as stored. A failure writes nothing.
// - The lot mark and the lot reopen: one transaction guard each; every check re-read from the
//   locked rows.
//
//   RecebimentoAntigoGravacao rec(conn, cliId);
//   auto r = rec.salvaGuia({.tipo = TipoGuia::SADT, .codigo = con, .lote = lot, .finalizar = true,
//                           .valores = RecebimentoAntigo::colunas(totais)});
//   if (!r.recusa.isEmpty()) info(r.recusa);
//
// Database failures throw EDatabaseError (nothing of the step is kept).
#include "RecebimentoAntigoRegras.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <optional>

class DbConnection;

class RecebimentoAntigoGravacao
{
public:
    RecebimentoAntigoGravacao(DbConnection &conn, qint64 cliId);
    // DmClinica's connection and the session's clinic.
    static RecebimentoAntigoGravacao forSession();

    struct Resultado
    {
        bool feito = false;
        QString recusa;              // the message instead of the write
        bool linhasMantidas = false; // reopen: paid-out lines were kept (kMsgLinhasMantidas)
        QString estadoLote;          // the lot's receipt state after the write
    };

    // --- lines ---

    // One line's denial and received value (and an expense's reason when given). Refused with
    // kMsgRepasseLinha (paid-out line), kMsgFechadaPeloLote (guide finished by the lot) or
    // kMsgFalhaValores (no such line of the clinic's guide).
    Resultado gravaLinha(RecebimentoAntigo::Lista lista, qint64 guia, qint64 linha,
                         const RecebimentoAntigo::Valores &v, const std::optional<QString> &motivo = std::nullopt);

    // The lines of a guide as the receipt lists them (SP/SADT procedures by size and name; the
    // expenses "01", "05", "07" by kind and description; fee lines by size and name).
    QList<RecebimentoAntigo::Linha> linhas(RecebimentoAntigo::Lista lista, qint64 guia) const;
    // The same lines with all their columns (in the same order), for the lists of the forms.
    QList<QVariantMap> leLinhas(RecebimentoAntigo::Lista lista, qint64 guia) const;

    // --- the guide ---

    struct GuiaSalva
    {
        RecebimentoAntigo::TipoGuia tipo = RecebimentoAntigo::TipoGuia::SADT;
        qint64 codigo = 0;     // Con_Codigo / Hon_Codigo
        qint64 lote = 0;       // Lot_Cod of the guide's lot
        bool finalizar = false;
        QVariantMap valores;   // guide columns to write (totals, Rec_ValorGlosa, Rec_ValorFinal, note...)
    };
    // "Salvar": refused (nothing written) when the guide is gone, finished by its lot, or the
    // finish does not add up (denial + received = Con_TotalGeral, Pro_Valor or Hon_TotalGuia).
    Resultado salvaGuia(const GuiaSalva &g);

    // The guide row of the clinic (all columns) with its patient's Pac_Nome, Pac_Matricula and
    // Pac_Validade, its operator's Op_Nome, Op_RegANS and Op_Logomarca, and Med_NomeGuia (the
    // requesting doctor of an SP/SADT guide, the guide's doctor otherwise); empty when there is none.
    QVariantMap leGuia(RecebimentoAntigo::TipoGuia tipo, qint64 codigo) const;

    // --- lots ---

    // "Marcar lote como recebido": every guide, line and expense received (total − its denial),
    // guides "F"/"L", the lot "F", one "LOT" receivable of the sum received.
    Resultado marcaLote(RecebimentoAntigo::TipoLote tipo, qint64 lotCod);
    // "Reabrir Lote Recebido".
    Resultado reabreLote(RecebimentoAntigo::TipoLote tipo, qint64 lotCod);

    // --- what the lot screen lists (each read scoped by the clinic) ---

    // The clinic's active operators (Op_ID, Op_Fantasia) by name.
    QList<QVariantMap> operadoras() const;
    // The operator's lots of one kind in one receipt state ("" not received, "P", "F"), newest first.
    QList<QVariantMap> lotes(qint64 opId, RecebimentoAntigo::TipoLote tipo, const QString &estado) const;
    // The guides of a lot with patient, doctor and operator columns, by patient name (fee guides
    // with the aliases Con_Codigo, Con_NumGuia, Con_Data and Con_TotalGeral).
    QList<QVariantMap> guiasDoLote(RecebimentoAntigo::TipoLote tipo, qint64 lotCod) const;
    // "Total Faturado", "Total Glosa", "Total Recebido" summed over every guide of the lot in the
    // database (null when the lot has no guide).
    QVariantMap somaLote(RecebimentoAntigo::TipoLote tipo, qint64 lotCod) const;

    // The SQL of the lot screen's list: the clinic's lots of one operator and kind in one receipt
    // state ("" not received, "P", "F"); params pCliID, pOpID, pTipo, pEstado.
    static const QString kSqlLotes;
    // The three sums of a lot's guides ("Total Faturado", "Total Glosa", "Total Recebido"), params
    // pCliID and pLote; consulta rows (SP/SADT and consultation lots) or guia_honorario rows.
    static const QString kSqlSomaConsulta;
    static const QString kSqlSomaHonorario;

private:
    DbConnection &m_conn;
    qint64 m_cliId;
};

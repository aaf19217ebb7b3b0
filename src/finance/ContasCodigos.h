#pragma once
// The code sets of the receivables (recebimentos) and payables (pagamentos): the three-letter
// origin of every row with the text it describes, the two statuses, and the form of receipt
// (letter, radio item of the entry forms, text of the lists). The entry forms and the browsers
// share them.
//
//   ContasCodigos::textoOrigem("AGD");                 // "Agenda"
//   ContasCodigos::itemDaForma("E");                   // 2, "Cartão Crédito"
//   ContasCodigos::textoForma("X");                    // "Não Informado"
#include "Recebimentos.h"

#include <QString>

namespace ContasCodigos {

// --- origins (rec_OrigemInfo / pag_OrigemInfo) --------------------------------------------------
inline const QString kAgenda = QStringLiteral("AGD");         // front desk, an appointment
inline const QString kGuia = QStringLiteral("GUI");           // an older consultation or SP/SADT guide
inline const QString kGuiaHonorario = QStringLiteral("GUH");  // an older fee guide
inline const QString kLote = QStringLiteral("LOT");           // an older billing lot
inline const QString kReceberFinanceiro = QStringLiteral("RGF");
inline const QString kPagarFinanceiro = QStringLiteral("PGF");
inline const QString kRepasse = QStringLiteral("PGR");        // an older payout lot paid
inline const QString kRepasse400 = QStringLiteral("R40");     // a 4.00 payout lot paid
// rec_OrigemID / pag_OrigemID of the rows typed in the finance forms.
inline constexpr qint64 kOrigemIdFinanceiro = -1;

// The origin text a writer stores in ..._DescreveOrigem ("Agenda", "Lote", "Repasse"); empty
// for the finance forms' own rows (the typed account type) and the guides (two texts).
QString textoOrigem(const QString &codigo);

// --- descriptions of the finance forms' rows ----------------------------------------------------
inline const QString kDescricaoReceber = QStringLiteral("Recebimentos Lançados pelo Financeiro");
inline const QString kDescricaoPagar = QStringLiteral("Pagamentos Lançados pelo Financeiro");
inline const QString kNotaNaoInformada = QStringLiteral("Não Informado");

// --- statuses -----------------------------------------------------------------------------------
inline const QString kAReceber = QStringLiteral("A");
inline const QString kRecebido = QStringLiteral("R");
inline const QString kNaoRecebido = QStringLiteral("N");
inline const QString kAberto = QStringLiteral("A");
inline const QString kPago = QStringLiteral("P");

// --- account-type origins (tipo_contafinanceiro.TpOrigem) ---------------------------------------
inline const QString kTipoReceber = QStringLiteral("R");
inline const QString kTipoPagar = QStringLiteral("P");

// --- form of receipt (rec_TipoRecebimento) -------------------------------------------------------
// The radio items "Dinheiro" .. "Outro (Especificar)" are 0..5 = "D", "C", "E", "Q", "T", "O"; the
// front desk's table is the one table.
inline const QStringList &itensForma()
{
    return Recebimentos::formas();
}
inline QString letraDoItem(int item)
{
    return Recebimentos::letraDaForma(item);
}
// -1 for a letter outside the six.
inline int itemDaForma(const QString &letra)
{
    return Recebimentos::formaDaLetra(letra);
}
// The text of the lists' "Tipo de Recebimento" ("Cartão Debito", ..., "Não Informado").
inline QString textoForma(const QString &letra)
{
    return Recebimentos::textoTipo(letra);
}

} // namespace ContasCodigos

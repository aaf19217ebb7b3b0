#pragma once
// The writes of a guide's procedure lines and other-expense rows. Each is one transaction that
// first locks the guide row of the clinic and refuses a guide that a lot holds, so a guide put
// into a lot by another desk meanwhile is never changed. No widgets.
//
//   const auto r = GravacaoLinhasGuia::naGuia(conn, cliId, guId, [&] { ... inserts ... });
//   if (r == GravacaoLinhasGuia::Resultado::EmLote) info(GravacaoLinhasGuia::kMsgEmLote);
#include "LinhaProcedimento.h"

#include <QString>

#include <functional>

class DbConnection;

namespace GravacaoLinhasGuia {

inline const QString kMsgEmLote = QStringLiteral("A guia está em um lote, retire antes de alterar.");
inline const QString kMsgRepasseFeito =
    QStringLiteral("O repasse deste procedimento já foi feito, alteração não permitida.");

enum class Resultado {
    Gravado,       // written and committed
    EmLote,        // the guide is in a lot: nothing written
    NaoEncontrada, // no such guide of the clinic: nothing written
    Repassado,     // the line is in a payout lot: nothing written
    Sumiu,         // the row to remove is gone already: nothing written
};

// Locks the guide row (GuID of the clinic) and runs `escrita` in the same transaction when no
// lot holds the guide (CodigoLote > 0 or GuiFaturada "S"). `escrita` returns the outcome; only
// Gravado is committed. Whatever `escrita` throws undoes the whole write and goes on.
Resultado naGuia(DbConnection &conn, qint64 cliId, qint64 guId, const std::function<Resultado()> &escrita);

// One INSERT of the columns into the table; returns the new row's key (LAST_INSERT_ID).
qint64 insere(DbConnection &conn, const QString &tabela, const LinhaProcedimento::Colunas &colunas);

// Removes one procedure line of the guide unless its payout mark PRepasseF is "F" (re-read on
// the locked row).
Resultado removeLinha(DbConnection &conn, qint64 cliId, qint64 guId, qint64 guiProcedId);

// Other expenses: inserts one row and numbers the guide's rows again, in one transaction.
// Returns Gravado and leaves the new Out_ID in *outId.
Resultado insereDespesa(DbConnection &conn, qint64 cliId, qint64 guId, const LinhaProcedimento::Colunas &colunas,
                        qint64 *outId);
// Removes one row of the guide and numbers the rest again.
Resultado removeDespesa(DbConnection &conn, qint64 cliId, qint64 guId, qint64 outId);
// Out_sequencialItem 1, 2, 3 ... over the guide's rows of kinds "01", "05", "07", in the list's
// order (kind, then description).
void renumeraDespesas(DbConnection &conn, qint64 cliId, qint64 guId);

} // namespace GravacaoLinhasGuia

#pragma once
// An amount brought to the cent inside a statement, by the program's one rule (Dinheiro::deReais:
// the decimal value, halves away from zero). ROUND of a DOUBLE rounds the binary value half to
// even (0.125 gives 0.12); ROUND of a DECIMAL rounds as the program does (0.13), so the value is
// made a DECIMAL first. What is listed, summed and written from the same rows uses this one text,
// so a total shown before a write is the total the write makes.
//
//   "SELECT " + SqlDinheiro::aoCentavo(QStringLiteral("R.rec_ValorRecebido")) + " AS valor ..."
//   "SELECT SUM(" + SqlDinheiro::aoCentavo(...) + ") ..."   // each row to the cent, then added
#include <QString>

namespace SqlDinheiro {

// The SQL expression of `valor` (an expression of the statement; NULL counts as 0) to the cent.
inline QString aoCentavo(const QString &valor)
{
    return QStringLiteral("ROUND(CAST(COALESCE(%1, 0) AS DECIMAL(30, 10)), 2)").arg(valor);
}

} // namespace SqlDinheiro

#pragma once
// An amount brought to the cent inside a statement, by the program's one rule (Dinheiro::deReais:
// the decimal value, halves away from zero), with the same result as the program for every
// DOUBLE. ROUND of a DOUBLE rounds the binary value half to even (0.125 gives 0.12); ROUND of a
// DECIMAL rounds as the program does (0.13), so the value is made a DECIMAL first. A DOUBLE made
// a DECIMAL is its shortest text (197704.81499999994), and the program reads that text to 15
// significant digits before the cent (197704.8150000000, so ,82): the statement does the same,
// rounding the DECIMAL to the decimals that 15 significant digits of the amount in cents reach
// (15 decimals of a cent under one cent; none from 10^14 cents on) and then to the cent. What is
// listed, summed and written from the same rows uses this one text, so a total shown before a
// write is the total the write makes. The stored routines round with sf_centavo
// (db/routines/sf_centavo.sql), this very text on its DOUBLE parameter: change both together
// (DinheiroBancoTest compares them).
//
//   "SELECT " + SqlDinheiro::aoCentavo(QStringLiteral("R.rec_ValorRecebido")) + " AS valor ..."
//   "SELECT SUM(" + SqlDinheiro::aoCentavo(...) + ") ..."   // each row to the cent, then added
#include <QString>

namespace SqlDinheiro {

// The SQL expression of `valor` (an expression of the statement; NULL counts as 0) to the cent.
// `valor` appears three times in the text (cheap for a column; an expression is worked out
// each time).
inline QString aoCentavo(const QString &valor)
{
    const QString decimal = QStringLiteral("CAST(COALESCE(%1, 0) AS DECIMAL(65, 30))").arg(valor);
    // the digits of the amount in cents before the point (0 under one cent): exact, from the text
    const QString digitos = QStringLiteral("IF(ABS(%1) < 0.01, 0, CHAR_LENGTH(FLOOR(ABS(%1) * 100)))").arg(decimal);
    return QStringLiteral("ROUND(ROUND(%1, 2 + GREATEST(15 - %2, 0)), 2)").arg(decimal, digitos);
}

} // namespace SqlDinheiro

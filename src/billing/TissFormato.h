#pragma once
// The values of a TISS lot message as they are written: every value is reduced to what an
// ISO-8859-1 file holds (reduz), and each kind of value has its format. A format gives the
// empty text for a value that is missing or unreadable; the message's writer then decides
// (a required leaf left empty is a problem, never a made-up value).
#include "Dinheiro.h"

#include <QString>
#include <QVariant>

namespace TissFormato {

// The text an ISO-8859-1 file holds and the hash is computed from: NFC first; a character
// outside ISO-8859-1 becomes its ASCII equivalent where there is one (dashes "-", typographic
// quotes, the ellipsis "...", a letter with marks its base letter) and "?" otherwise; CR LF
// and a lone CR become LF; every other control character (C0 but tab and LF, and 0x80-0x9F)
// becomes "?".
QString reduz(const QString &texto);

// The value's text without leading and trailing blanks and control characters (Alltrim).
QString aparado(const QVariant &valor);

// A date (a date or date-time value, or a text "dd/mm/yyyy" with or without a time after it)
// as yyyy-mm-dd; empty when missing or not a real date ("31/02/2024").
QString data(const QVariant &valor);

// Money rounded to cents (read as the data layer reads a money column), "." for decimals, no
// grouping: 1234.5 gives "1234.50"; null gives "0.00" and a value that rounds to zero never gives
// "-0.00".
QString dinheiro(const QVariant &valor);
QString dinheiro(Dinheiro valor);

// The state's two-digit IBGE code ("SP" gives "35", "35" stays); empty for an unknown state.
QString uf(const QVariant &valor);

// Which element carries an identification: a valid CNPJ (bare or punctuated) is written as its
// fourteen digits, a valid CPF as its eleven digits, anything else trimmed as the code at the
// operator.
// A CPF counts bare or punctuated ("123.456.789-09"), like a CNPJ.
struct Identidade
{
    enum class Tipo { Cnpj, Cpf, Codigo };
    Tipo tipo = Tipo::Codigo;
    QString valor;
};
Identidade identidade(const QVariant &valor);

} // namespace TissFormato

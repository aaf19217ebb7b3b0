#pragma once
// Money as the user reads and types it, the pt_BR way: "R$ 1.234,50" and "1.234,50" shown,
// typed text read strictly (myProcs::LeValorMoeda: a decimal comma, no exponent surprises,
// "1.500" never taken for 1,5). The texts themselves are Dinheiro's (texto, textoMoeda,
// deTexto), shared with the rules layers; these are the forms' names for them.
//
//   lbTotal->setText(Forms::textoMoeda(total));           // "R$ 1.234,50"
//   editValor->setText(Forms::textoValor(total));         // "1.234,50"
//   if (const auto v = Forms::leDinheiro(editValor->text(), Forms::Milhares::Aceita)) ...
#include "Dinheiro.h"

#include <QString>

#include <optional>

namespace Forms {

// "R$ 1.234,50": "R$", one plain blank, "." for thousands, "," for decimals; a negative amount
// "-R$ 1.234,50" (the text of myProcs::FormataMoeda).
QString textoMoeda(Dinheiro valor);
// "1.234,50" (a negative amount "-1.234,50"): the money boxes' text, without the sign of the
// currency.
QString textoValor(Dinheiro valor);

// Whether a box reads thousands points: only a box that shows them (textoValor) takes them back,
// and then only in groups of three ("1.234,50", "1.500" is 1500); anywhere else a point refuses
// the text, so "1.500" is never read as 1,5 nor silently as 1500.
using Milhares = Dinheiro::Milhares;

// Typed money: blanks and an "R$" before it allowed, an optional sign, digits, one decimal
// comma; more than two decimals are rounded to the cent, halves away from zero (1,005 is 1,01).
// An empty text is 0; a text that is not money gives nothing.
std::optional<Dinheiro> leDinheiro(const QString &texto, Milhares milhares = Milhares::Recusa);

} // namespace Forms

#pragma once
// Money to and from the database, in one place: what a money column's value (DOUBLE as the
// tables hold it, or DECIMAL, which the driver gives as text) is in cents, and what a Dinheiro
// bound to a statement is. a dataset field is read with `DinheiroBanco::le(field.value())`; DbConnection::formatValue and the
// datasets' column conversion write with it, so `SqlComando::valor("Col", dinheiro)` and
// `field.setValue(QVariant::fromValue(dinheiro))` store the amount itself.
#include "Dinheiro.h"

#include <QString>
#include <QVariant>

namespace DinheiroBanco {

// A column's value as money: null and text that is not a number are 0; a double is brought to
// the cent as Dinheiro::deReais does; a decimal given as text ("1234.505", the driver's DECIMAL)
// is rounded to the cent on its digits, halves away from zero; an integer is whole reais.
Dinheiro le(const QVariant &valor);

// The SQL literal of an amount, exact: "1234.50", "-0.01".
QString literal(Dinheiro valor);

// The value a DOUBLE column stores for an amount (the reais as a double).
QVariant valor(Dinheiro valor);

// Whether a bound value is a Dinheiro.
bool ehDinheiro(const QVariant &valor);

} // namespace DinheiroBanco

#pragma once
// The save of an operator with its billing calendar: the operator row (held on the client by
// its dataset's cached updates) and its calendar row are written in one guarded transaction, so
// a failure leaves neither in the database.
#include "CalendarioOperadora.h"

#include <QVariant>

class Dataset;
class DbConnection;

namespace OperadoraGravacao {

// Posts and applies `operadora` (in cached updates), then writes the calendar of its Op_ID
// through `calendario` (opened for the clinic and operator: the row added, changed, or removed
// when the calendar has no option), and commits. Throws on any failure, the transaction rolled
// back and the operator's update left pending.
void grava(DbConnection &conn, Dataset &operadora, Dataset &calendario, qint64 cliId,
           const CalendarioOperadora::Calendario &entrega);

} // namespace OperadoraGravacao

#pragma once
// The 4.00 export's number transaction as the export runs it, for the benches that set it against
// its bare statements: the number taken, its path recorded, committed.
#include "DbConnection.h"
#include "LoteSequencia.h"
#include "TransactionGuard.h"

#include <QString>

inline double numeroDaExportacao(DbConnection &conn)
{
    TransactionGuard tx(conn);
    SequencialGuiaReserva seq;
    const qint64 n = seq.reserva(conn, QStringLiteral("0"));
    seq.registraArquivo(conn, n, QStringLiteral("-"));
    tx.commit();
    return double(n);
}

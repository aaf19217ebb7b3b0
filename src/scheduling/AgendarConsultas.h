#pragma once
// The booking form's reads (TAgendar): its datasets built here with their statements, the
// operators it offers and the slot's waiting flag row.
#include <QtGlobal>

class DbConnection;
class Dataset;
class QObject;

namespace Agendar {

// The slot's aguarda_desistencia_agenda row (pCliID, pConCodigo), posting to its table.
Dataset *novaDesistencia(DbConnection *conn, QObject *owner);
// The patient's cancellations, absences and transfers of the last year (pCliID, pPacCodigo).
Dataset *novaContagemFaltas(DbConnection *conn, QObject *owner);
// The appointment's 3.x SP/SADT lines (pCliID, pConCodigo), read-only.
Dataset *novasLinhasSADT(DbConnection *conn, QObject *owner);
// The operators offered in "Convênio" on `ds`: the doctor's active ones, or, when he has none,
// every active operator of the clinic.
void carregaOperadoras(Dataset &ds, qint64 cliId, qint64 medId);
// The slot's waiting flag row "N" when it has none yet (two desks at once leave one row).
void garanteDesistencia(DbConnection &conn, qint64 cliId, qint64 conCodigo);

} // namespace Agendar

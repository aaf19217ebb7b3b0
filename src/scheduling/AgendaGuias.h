#pragma once
// The reads and the cancel of an appointment's guides list (TGuiasAgendaConsulta).
#include <QtGlobal>

class DbConnection;
class Dataset;
class QObject;

namespace AgendaGuias {

// The appointment's active and closed ordinary 4.00 guides of the clinic (pConNumero, pCliID),
// with the operator's name and the TISS version's text, as "dsGuias".
Dataset *novaListaGuias(DbConnection *conn, QObject *owner);
// The appointment with its operator's coding standard (pCliID, pConCodigo), as "dsConsulta".
Dataset *novaConsulta(DbConnection *conn, QObject *owner);
// Cancels the guide ("E"), one statement: only while it is still active, not in a lot and the
// clinic's. The rows written: 0 when another desk put it in a lot (or cancelled it) meanwhile.
int cancelaGuia(DbConnection &conn, qint64 cliId, qint64 guid);

} // namespace AgendaGuias

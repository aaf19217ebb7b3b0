#pragma once
// Shared routines of the front desk and the guides: the doctors' list of the agenda and the
// cancellation of an appointment's guides (the Yes/No confirmation of the same unit, which
// asks, is in forms/meusProcedimentosConfirmacao.h).
#include <QList>
#include <QString>
#include <QtGlobal>

class DbConnection;

namespace meusProcedimentos {

// Re-opens DmClinica->dsMedicos as the agenda's list of doctors, first row current: for an
// employee or administrator the clinic's active doctors and groups of care ("A", "G") that
// belong to no group; for a doctor (TipoAcessoLiberado "M") himself and his group
// (dsMedicoLogin's Med_ID and Med_IDGrupo). Ordered by Med_Nome. Errors go to the caller.
void CarregaTabelaMedicoLkp();

// The appointment's TISS 4.00 guides that a change of its operator cancels: ordinary ("O"),
// active ("A") guides of the clinic made from it (GuRegOrigem) that are in no billing lot (no
// CodigoLote, GuiFaturada not "S").
QList<qint64> guiasAtivasDaConsulta(DbConnection &conn, qint64 cliId, qint64 conNumero);

// Cancels ("E") the guides guiasAtivasDaConsulta finds, and only those: each one only while it
// is still active and in no lot, locked for the write (a guide put into a lot meanwhile is never
// cancelled behind the lot's back). True when there was none, or when every one it found was
// cancelled; false (nothing written) when one of them changed meanwhile. Runs in its own
// transaction guard (a savepoint inside the caller's). Errors throw EDatabaseError.
bool CancelaGuiasDeUmaConsulta(DbConnection &conn, qint64 cliId, qint64 conNumero);
// The same on DmClinica's connection for the session's clinic.
bool CancelaGuiasDeUmaConsulta(qint64 ConNumero);

} // namespace meusProcedimentos

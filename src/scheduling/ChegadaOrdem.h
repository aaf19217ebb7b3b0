#pragma once
// The day's arrival order (lista_sequenciachegada) as the agenda's status actions keep it:
// "insert" after "Colocar paciente em espera" and "Presente", "delete" after "Agendado",
// "Confirmado", "Falta" and "Cancelar" (Agenda::arrivalCommandFor). Keys travel as 64-bit
// values. The routine's message is returned; failures throw EDatabaseError, which the agenda's
// GeraSequenciaChegada catches and drops so that the status change stands.
//
//   Agenda::ChegadaOrdem::gera(*DmClinica->UniConnectionCliente, Session.cliId(),
//                              Agenda::ChegadaOrdem::comando(Agenda::ArrivalCommand::Insert), medId, conCodigo);
#include "AgendamentoTransicoes.h"

#include <QString>

class DbConnection;

namespace Agenda::ChegadaOrdem {

// "insert", "delete", or empty for ArrivalCommand::None.
QString comando(ArrivalCommand command);

// Calls sp_CRUD_lista_sequenciachegada(comando, cliId, conCodigo, medId, @msg) and returns @msg.
QString gera(DbConnection &connection, qint64 cliId, const QString &comando, qint64 medId, qint64 conCodigo);

} // namespace Agenda::ChegadaOrdem

#pragma once
// The booking form's save ("Salvar") as one function over a connection, so that tests drive it
// without the form. Everything it writes is one transaction: the guides cancelled for a change
// of operator, the appointment, the waiting flag and the waiting-list entry. A new booking
// locks the slot and writes only while it is still free ("H" without a patient); when another
// desk booked it first nothing at all is written.
//
//   Agendar::Pedido p;  p.conCodigo = ...; p.pacCodigo = ...; ...  // what the form collected
//   switch (Agendar::grava(conn, cliId, LoginPor, p)) {
//   case Agendar::Resultado::Gravado: ...
//   case Agendar::Resultado::HorarioOcupado: info(Agendar::kMsgHorarioOcupado); ...
//   }
#include "AgendarRegras.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

class DbConnection;

namespace Agendar {

struct Pedido
{
    qint64 conCodigo = 0;
    bool alteracao = false; // "Alterar" (OrAltera); false: a new booking of a free slot
    qint64 pacCodigo = 0;
    qint64 opId = 0;
    QString cboCodigo;
    Tipo tipo = Tipo::Nenhum;
    QString origem;      // Con_Origem: "C" or "E"
    QString cirurgia;    // Con_Cirurgia: "S" or "N"
    QVariant observacao; // Con_Observ
    // The patient's card number and validity, copied when the chosen operator is the patient's
    // own; nullopt leaves the appointment's as they are.
    std::optional<QVariant> matricula, validade;
    // The checked attendance boxes. A new booking stores null for an unchecked one; an
    // alteration leaves its stored time.
    std::optional<QTime> presenca, inicio, fim;
    // The user agreed to cancel the appointment's active guides (the operator changed).
    bool cancelaGuias = false;
    // "Aguardar desistência?" when the user changed it ("S" or "N"); a failure to store it is
    // ignored.
    std::optional<QString> esperaDesistencia;
    // New booking: the waiting-list entry picked in the patient search (above 0), which becomes
    // booked with the appointment; otherwise the patient's waiting entry with the doctor
    // (sp_alterastatusespera). Errors of that step are ignored.
    qint64 codigoEspera = 0;
    QDateTime agora; // for the stamp
};

enum class Resultado {
    Gravado,
    HorarioOcupado, // new booking: the slot is no longer free; nothing written
    NaoEncontrado,  // alteration: the clinic has no such appointment; nothing written
    SemPaciente,    // no valid patient code; nothing written
    FalhaGuias,     // a guide to cancel changed meanwhile; nothing written
};

// Writes the booking of clinic cliId, stamped with `usuario` (LoginPor). Database failures
// throw EDatabaseError, with nothing written.
Resultado grava(DbConnection &conn, qint64 cliId, const QString &usuario, const Pedido &pedido);

} // namespace Agendar

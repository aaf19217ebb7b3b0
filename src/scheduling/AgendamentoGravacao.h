#pragma once
// Every write of an agenda slot (consulta) goes through this class: booking a free slot, the
// status changes, cancelling, pasting a transfer, adding and removing a slot. Each write is one
// conditional statement, or one transaction (TransactionGuard) that re-checks its rows, so two
// desks acting on the same slot never overwrite each other: the one that comes second is told
// (WriteOutcome::Lost) and has written nothing. Every write stamps FunNomeAlterou (or
// FunNomeIncluiu) with the user's name. Database failures throw EDatabaseError; a transaction
// cut half-way (lost server) leaves every row as it was.
//
//   Agenda::AgendamentoGravacao w = Agenda::AgendamentoGravacao::forSession();
//   auto r = w.changeStatus(conCodigo, Agenda::AppointmentStatus::Agendado,   // as it was read
//                           Agenda::AppointmentAction::Presente, Clock::now().time());
//   if (!r.won()) { Dialogs::info(Agenda::kMsgAlteradaPorOutro); reread(); return; }
//   Agenda::ChegadaOrdem::gera(conn, cliId, "insert", medId, conCodigo);       // errors of its own
#include "AgendamentoTransicoes.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariantMap>

class DbConnection;

namespace Agenda {

enum class WriteOutcome {
    Won,         // written
    Lost,        // the row was no longer as read (another desk acted first, or it is finalized): nothing written
    NotFound,    // the row does not exist (any more) in the clinic: nothing written
    InvalidTime, // a new slot's time fails the time check
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Lost;
    qint64 newConCodigo = 0; // the row a write created (new slot, the free row after cancel/paste)
    bool won() const { return outcome == WriteOutcome::Won; }
};

inline const QString kMsgAlteradaPorOutro =
    QStringLiteral("Este horário foi alterado por outro usuário. A agenda será atualizada.");

// Whether a row of this status holds its slot, so that cancelling or transferring it frees the
// time with a new "H" row: the statuses of an appointment with a patient, not "C" or "T" (their
// free row exists already), nor "H" or "G".
bool leavesItsSlot(AppointmentStatus status);

// The source's note after a transfer: its own text, cut when needed so that `destino`
// (" transferido para: dd/mm/yyyy, HH:MM") fits whole within `max` characters.
QString transferredNote(const QString &note, const QString &destino, int max = 200);

class AgendamentoGravacao
{
public:
    // The writes of clinic cliId on the connection, signed with user (LoginPor).
    AgendamentoGravacao(DbConnection &connection, qint64 cliId, const QString &user);
    // DmClinica->UniConnectionCliente, the session's clinic and LoginPor.
    static AgendamentoGravacao forSession();

    // Books a free slot: only while it is still "H" without a patient. `columns` are the
    // booking's columns (Pac_Codigo required; Op_ID, Con_Tipo, Con_TipoConsulta, Con_PriVez,
    // Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, Pac_Matricula, Pac_Validade,
    // ConHoraPresente, ConHoraInicioAtendimento, ConHoraFimAtendimento, Med_ID,
    // FunNomeIncluiu, FunNomeAlterou); Con_Status becomes "A", FunNomeIncluiu defaults to the
    // user. Any other column throws AppError (a programming error).
    WriteResult bookFreeSlot(qint64 conCodigo, const QVariantMap &columns);

    // A status action of the agenda (Agendado, Confirmado, ColocarEmEspera, Presente,
    // Realizado, Falta): applies only while the row keeps `readStatus`, has a patient and
    // passes the action's finalized test; writes ConHoraPresente as the action says
    // (`now` for "now if empty"). The arrival order is the caller's (ChegadaOrdem).
    WriteResult changeStatus(qint64 conCodigo, AppointmentStatus readStatus, AppointmentAction action,
                             const QTime &now);

    // "Cancelar": the row becomes "C" (same conditions as changeStatus) and a new free row takes
    // its time, in one transaction. A row read as "C" or "T" is refused (Lost): its free row
    // exists already. newConCodigo: the free row.
    WriteResult cancel(qint64 conCodigo, AppointmentStatus readStatus);

    // "Colar": books the free target for targetMedId with the source's patient, kind, operator,
    // first visit, note, origin and specialty (FunNomeIncluiu := user); marks the source "T"
    // with " transferido para: dd/mm/yyyy, HH:MM" appended to its note; puts a free row at the
    // source's time. All or nothing: the target must still be free, the source still in the
    // status it was copied with, with its patient and not finalized, and not "C" or "T" (its free
    // row exists already). A note too long for the destination is cut on the source only
    // (transferredNote). NotFound: the source is gone. newConCodigo: the free row at the
    // source's time.
    WriteResult pasteTransfer(qint64 sourceCodigo, AppointmentStatus sourceStatusAtCopy, qint64 targetCodigo,
                              qint64 targetMedId);

    // "Adicionar um horário" / "Criar um horário": a new free slot of the doctor at day + hora
    // ("HH:MM", checked with ValidaHora). Fit-ins get Con_Encaixe "X"; origin "C" or "E".
    WriteResult addSlot(qint64 medId, const QDate &day, const QString &hora, QChar origem, bool encaixe);

    // "Remover o horário selecionado": deletes the row only while it is "H" without a patient.
    WriteResult removeFreeSlot(qint64 conCodigo);

    // The medical-record entry saved from the agenda (ProntuarioGravado, from any status): the
    // row becomes "R" with ConHoraInicioAtendimento `inicio` and ConHoraFimAtendimento `fim`
    // (its FunNomeAlterou is left as it is). When it heads a group (con_ref "X"), its grouped
    // rows of the clinic with the same patient, doctor and day get the same plus FunNomeAlterou,
    // unless they are a surgery (Con_Cirurgia other than "N", empty or null) or at once paid out,
    // paid out as private, in a lot and finalized. One transaction: head and group together or
    // not at all. NotFound: no such row in the clinic. `grouped` receives the grouped rows marked.
    // (AgendamentoConclusao.cpp)
    WriteResult completeMedicalRecord(qint64 conCodigo, const QTime &inicio, const QTime &fim, int *grouped = nullptr);

    // The booking form's alteration ("Alterar"): writes the booking's columns (those of
    // bookFreeSlot) on the clinic's row; a row still free ("H") becomes "A", any other status
    // stays. NotFound when the clinic has no such row. No stamp of its own: the caller passes
    // FunNomeIncluiu or FunNomeAlterou.
    WriteResult alterBooking(qint64 conCodigo, const QVariantMap &columns);

private:
    DbConnection &m_connection;
    qint64 m_cliId;
    QString m_user;
};

} // namespace Agenda

#pragma once
// The transition "medical-record entry saved": the appointment the entry was opened for, and
// the appointments grouped under it, become "R" (done) with the attendance times.
#include <QString>
#include <QTime>

class DbConnection;

namespace AppointmentCompletion {

struct Result {
    bool found = false;  // the clinic's appointment exists (it was marked "R")
    int grouped = 0;     // grouped appointments marked with it
};

// From any status: the appointment `conCodigo` of clinic `cliId` gets Con_Status "R",
// ConHoraInicioAtendimento `inicio` and ConHoraFimAtendimento `fim` (its FunNomeAlterou is left
// as it is). When it heads a group (con_ref "X"), the grouped appointments of the clinic with the
// same patient, doctor and day get the same, plus FunNomeAlterou `loginPor`, unless they are a
// surgery (Con_Cirurgia other than "N", empty or null) or at once paid out, paid out as private,
// in a lot and finalized. Both writes happen in one transaction: together or not at all.
// Database errors throw EDatabaseError with nothing changed.
Result completeFromMedicalRecord(DbConnection &connection, qint64 cliId, qint64 conCodigo, const QTime &inicio,
                                 const QTime &fim, const QString &loginPor);

} // namespace AppointmentCompletion

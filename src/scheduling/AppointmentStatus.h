#pragma once
// The code sets of an agenda slot (consulta) and the finalized test, without widgets.
//
//   using namespace Agenda;
//   auto st = statusFromLetter(row.field("Con_Status").toString());   // std::optional
//   if (st) painter.fill(rect, statusColour(*st));                    // "A" -> #E3F4FD
//   if (isFinalized(FinalizationMarks::fromRow(row))) refuse(kMsgFinalizada);
#include <QColor>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace Agenda {

// Con_Status.
enum class AppointmentStatus : char {
    Livre = 'H',       // free slot, no patient
    Agendado = 'A',    // booked
    Confirmado = 'J',  // booking confirmed with the patient
    EmEspera = 'E',    // the patient waits in the clinic
    Presente = 'P',    // present, released for attendance
    Realizado = 'R',   // attendance done
    Falta = 'F',       // missed
    Cancelado = 'C',   // cancelled; a new free row took its time
    Transferido = 'T', // moved to another slot; a new free row took its time
    RecursoGuia = 'G', // appeal copy of a 3.x guide: never listed, counted or acted on
};

struct StatusInfo {
    AppointmentStatus status;
    QChar letter;
    QString caption; // as the agenda's legend shows it ("" for "G")
    QColor colour;   // row colour; invalid for "G" (painted as the grid's default)
};

// Every status, in the order of the legend ("H", "A", "J", "E", "P", "R", "F", "C", "T"), then "G".
const std::array<StatusInfo, 10> &allStatuses();
const StatusInfo &statusInfo(AppointmentStatus status);
// A letter of Con_Status (blanks around it ignored); nullopt for anything else.
std::optional<AppointmentStatus> statusFromLetter(const QString &letter);
inline QChar statusLetter(AppointmentStatus s) { return QChar(static_cast<char>(s)); }
inline QString statusText(AppointmentStatus s) { return QString(statusLetter(s)); }
QString statusCaption(AppointmentStatus status);
QColor statusColour(AppointmentStatus status);
// The row colour of a letter as it comes from the listing; invalid for "G" and unknown letters.
QColor statusColour(const QString &letter);

// Con_Tipo.
enum class AppointmentKind : char { Normal = 'N', Retorno = 'R' };
std::optional<AppointmentKind> kindFromLetter(const QString &letter);
// "Tipo de Atendimento": "Normal", "Retorno", else " ".
QString kindText(const QString &letter);

// Con_Origem: decides which guide belongs to the appointment.
enum class AppointmentOrigin : char { Consulta = 'C', Exame = 'E', Cirurgia = 'I' };
std::optional<AppointmentOrigin> originFromLetter(const QString &letter);
// "Tipo": "Consulta", "Exame", "Cirurgia", else "Nenhuma".
QString originText(const QString &letter);
// "Primeira Vez": "Sim", "Não", else " ".
QString firstVisitText(const QString &letter);

// The finalized test: an appointment paid out to the doctor (Con_repasse or
// Con_RepasseParticular "S"), in a 3.x billing lot (ID_Lote > 0; empty counts as 0, negative
// as not in a lot) or whose operator payment is closed (Con_FatFinaliz "F") can no longer be
// changed by the agenda.
struct FinalizationMarks {
    QVariant conRepasse;
    QVariant conRepasseParticular;
    QVariant idLote;
    QVariant conFatFinaliz;

    // From anything with named fields (a Dataset, a QSqlRecord wrapper...): get(name) -> QVariant.
    template<typename Get>
    static FinalizationMarks from(Get &&get)
    {
        return {get(QStringLiteral("Con_repasse")), get(QStringLiteral("Con_RepasseParticular")),
                get(QStringLiteral("ID_Lote")), get(QStringLiteral("Con_FatFinaliz"))};
    }
};
bool isFinalized(const FinalizationMarks &marks);
// Only the two payout marks: what the right-click menu looks at to enable its items.
bool hasPayoutMark(const FinalizationMarks &marks);

// The SQL condition of the same test on a consulta row (optionally qualified by an alias),
// true when the row is NOT finalized; the writes re-check it inside their statements.
QString notFinalizedSql(const QString &alias = {});

inline const QString kMsgFinalizada = QStringLiteral("Esta consulta já foi finalizada, alterações não permitidas.");
inline const QString kMsgFinalizadoCopia =
    QStringLiteral("Esta consulta/Exame já foi finalizado, alterações não permitidas.");

} // namespace Agenda

#pragma once
// What the agenda shows without widgets: the counters of a doctor's day and the calendar's
// day marks. The form only displays them.
//
//   auto c = Agenda::AgendaCounters::fromRows(DmClinica->dsSomaAgenda);   // Con_Status, "Soma do Status"
//   lbLivres->setText(c.text(AppointmentStatus::Livre)); lbTotalAgendado->setText(c.totalText());
//   auto style = Agenda::dayStyle(date, marks);   // Sunday red, then holiday, occupied, blocked
#include "AppointmentStatus.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

class Dataset;

namespace Agenda {

// The counts per status of a doctor's day ("G" is never counted).
struct AgendaCounters {
    QHash<QChar, qint64> counts;

    // From the rows of dsSomaAgenda (Con_Status, "Soma do Status").
    static AgendaCounters fromRows(Dataset &somaAgenda);
    void add(const QString &letter, qint64 count);

    qint64 count(AppointmentStatus s) const { return counts.value(statusLetter(s), 0); }
    QString text(AppointmentStatus s) const { return QString::number(count(s)); } // "0" when absent
    // "A" + "F" + "J" + "P" + "R" + "E": free, cancelled and transferred slots are not booked ones.
    qint64 total() const;
    QString totalText() const { return QStringLiteral("Total agendado: ") + QString::number(total()); }
};

// The sets the calendar's marks come from.
struct DayMarkSets {
    QSet<QDate> feriados;   // dsFeriados: the clinic's and the national holidays
    QSet<QDate> ocupados;   // dsAgendaOcupadaano: days with slots
    QSet<QDate> livres;     // dsAgendaDiaLivre: days with free slots
    QSet<QDate> bloqueados; // dsAgendaBloqueioMeses: blocked days
};

enum class DayMark { Nenhuma, Feriado, ComHorariosLivres, Lotado, Bloqueado };

struct DayStyle {
    bool sunday = false;   // text in red (#FF0000)
    DayMark mark = DayMark::Nenhuma;
    QColor background;     // invalid: the calendar's own
};

// Marks applied in order, later ones winning: Sunday red text; holiday #FFFF9F; a day with
// slots #C4ECBD when it still has free ones, else #FFA275; a blocked day #FFB9B9.
DayStyle dayStyle(const QDate &day, const DayMarkSets &sets);

inline const QColor kCorDomingo = QColor(0xFF, 0x00, 0x00);
inline const QColor kCorFeriado = QColor(0xFF, 0xFF, 0x9F);
inline const QColor kCorComLivres = QColor(0xC4, 0xEC, 0xBD);
inline const QColor kCorLotado = QColor(0xFF, 0xA2, 0x75);
inline const QColor kCorBloqueado = QColor(0xFF, 0xB9, 0xB9);

} // namespace Agenda

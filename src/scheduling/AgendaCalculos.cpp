/*
 * Sums a doctor's per-status rows into counters and works out how the calendar paints a day.
 * fromRows feeds each row to add, and total reads the resulting hash; dayStyle depends on nothing
 * but the day and the sets passed in.
 */
#include "AgendaCalculos.h"

#include "Dataset.h"

namespace Agenda {

AgendaCounters AgendaCounters::fromRows(Dataset &somaAgenda)
{
    AgendaCounters c;
    if (!somaAgenda.isOpen())
        return c;
    for (somaAgenda.first(); !somaAgenda.eof(); somaAgenda.next())
        c.add(somaAgenda.field(QStringLiteral("Con_Status")).toString(),
              somaAgenda.field(QStringLiteral("Soma do Status")).value().toLongLong());
    // The loop leaves the dataset past its last row; this puts it back on the first for whoever
    // shares it.
    somaAgenda.first();
    return c;
}

void AgendaCounters::add(const QString &letter, qint64 count)
{
    const auto s = statusFromLetter(letter);
    if (!s || *s == AppointmentStatus::RecursoGuia)
        return;
    // Adds rather than assigns, so two rows of one status with 3 and 2 give 5. Letters
    // statusFromLetter does not know were dropped above.
    counts[statusLetter(*s)] += count;
}

qint64 AgendaCounters::total() const
{
    using S = AppointmentStatus;
    return count(S::Agendado) + count(S::Falta) + count(S::Confirmado) + count(S::Presente) + count(S::Realizado) +
           count(S::EmEspera);
}

DayStyle dayStyle(const QDate &day, const DayMarkSets &sets)
{
    DayStyle st;
    st.sunday = day.dayOfWeek() == Qt::Sunday;
    if (sets.feriados.contains(day)) {
        st.mark = DayMark::Feriado;
        st.background = kCorFeriado;
    }
    // Separate ifs, not an else chain: a holiday with slots but none free ends as Lotado. A day
    // found in livres alone gets no mark.
    if (sets.ocupados.contains(day)) {
        const bool livres = sets.livres.contains(day);
        st.mark = livres ? DayMark::ComHorariosLivres : DayMark::Lotado;
        st.background = livres ? kCorComLivres : kCorLotado;
    }
    if (sets.bloqueados.contains(day)) {
        st.mark = DayMark::Bloqueado;
        st.background = kCorBloqueado;
    }
    return st;
}

} // namespace Agenda

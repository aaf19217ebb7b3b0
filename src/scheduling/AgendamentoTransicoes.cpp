/*
 * Keeps the rules for acting on an agenda row as one constant table and answers questions about
 * it, without touching the database. A caller picks the entry for its action with transition(),
 * passes it with a RowState to refusal(), and on Refusal::None carries out what the entry's
 * remaining fields say. arrivalCommandFor() works apart from the table, from the resulting status
 * alone, so a change to one has to be weighed against the other.
 */
#include "AgendamentoTransicoes.h"

namespace Agenda {

using S = AppointmentStatus;
using A = AppointmentAction;

const std::vector<Transition> &transitions()
{
    // Built on the first call and kept until the program ends, so the references handed out by
    // transitions() and transition() stay valid. The values are positional and follow the field
    // order of Transition.
    static const std::vector<Transition> table = {
        {A::CriarHorario, QStringLiteral("Adicionar um horário"), FromRule::NewRow, FinalizedRule::Never, S::Livre,
         PresentTime::Unchanged, ArrivalCommand::None, false},
        {A::Agendar, QStringLiteral("Agendar"), FromRule::FreeOnly, FinalizedRule::Never, S::Agendado,
         PresentTime::Unchanged, ArrivalCommand::None, false},
        {A::Agendado, QStringLiteral("Agendado"), FromRule::WithPatient, FinalizedRule::Always, S::Agendado,
         PresentTime::Cleared, ArrivalCommand::Delete, false},
        {A::Confirmado, QStringLiteral("Confirmado"), FromRule::WithPatient, FinalizedRule::Always, S::Confirmado,
         PresentTime::Cleared, ArrivalCommand::Delete, false},
        {A::ColocarEmEspera, QStringLiteral("Colocar paciente em espera"), FromRule::WithPatient,
         FinalizedRule::Always, S::EmEspera, PresentTime::NowIfEmpty, ArrivalCommand::Insert, false},
        {A::Presente, QStringLiteral("Presente"), FromRule::WithPatient, FinalizedRule::WithGuideNumber, S::Presente,
         PresentTime::NowIfEmpty, ArrivalCommand::Insert, false},
        {A::Realizado, QStringLiteral("Realizado"), FromRule::WithPatient, FinalizedRule::WithGuideNumber,
         S::Realizado, PresentTime::Unchanged, ArrivalCommand::None, false},
        {A::ProntuarioGravado, QStringLiteral("Prontuario"), FromRule::Any, FinalizedRule::Never, S::Realizado,
         PresentTime::Unchanged, ArrivalCommand::None, false},
        {A::Falta, QStringLiteral("Falta"), FromRule::WithPatient, FinalizedRule::Always, S::Falta,
         PresentTime::Unchanged, ArrivalCommand::Delete, false},
        {A::Cancelar, QStringLiteral("Cancelar"), FromRule::WithPatient, FinalizedRule::Always, S::Cancelado,
         PresentTime::Unchanged, ArrivalCommand::Delete, true},
        {A::Colar, QStringLiteral("Colar"), FromRule::WithPatient, FinalizedRule::Always, S::Transferido,
         PresentTime::Unchanged, ArrivalCommand::None, true},
        {A::RemoverHorario, QStringLiteral("Remover o horário selecionado"), FromRule::WithoutPatient,
         FinalizedRule::Never, std::nullopt, PresentTime::Unchanged, ArrivalCommand::None, false},
        {A::RecursoGuia, QStringLiteral("Recurso de glosa"), FromRule::NewRow, FinalizedRule::Never,
         S::RecursoGuia, PresentTime::Unchanged, ArrivalCommand::None, false},
    };
    return table;
}

const Transition &transition(AppointmentAction action)
{
    // Matches on the action, not on the position, so entries may be reordered. An action added to
    // the enum needs an entry as well, or the lookup falls through to the first one, CriarHorario.
    for (const Transition &t : transitions())
        if (t.action == action)
            return t;
    return transitions().front(); // unreachable: every action is in the table
}

ArrivalCommand arrivalCommandFor(AppointmentStatus to)
{
    // Not interchangeable with the table's arrival column: Agendar ends in Agendado with None
    // there, while this gives Delete for Agendado.
    switch (to) {
    case S::EmEspera:
    case S::Presente:
        return ArrivalCommand::Insert;
    case S::Agendado:
    case S::Confirmado:
    case S::Falta:
    case S::Cancelado:
        return ArrivalCommand::Delete;
    default:
        return ArrivalCommand::None;
    }
}

Refusal refusal(const Transition &t, const RowState &row)
{
    // Must come before the status test: an action that creates its row has no status yet and would
    // otherwise be refused as NoRow.
    if (t.from == FromRule::NewRow)
        return Refusal::None;
    // Guards the dereferences of row.status below.
    if (!row.status)
        return Refusal::NoRow;
    // The agenda never lists nor acts on appeal copies; the medical record never opens one.
    if (*row.status == S::RecursoGuia)
        return Refusal::NotActionable;
    switch (t.from) {
    case FromRule::FreeOnly:
        if (*row.status != S::Livre || row.hasPatient)
            return Refusal::NotFree;
        break;
    case FromRule::WithPatient:
        if (!row.hasPatient)
            return Refusal::FreeRow;
        break;
    case FromRule::WithoutPatient:
        if (row.hasPatient)
            return Refusal::HasPatient;
        break;
    case FromRule::Any:
    case FromRule::NewRow:
        break;
    }
    // Tested last, so a row without a patient that is also finalized reports FreeRow for Cancelar,
    // not Finalized. With WithGuideNumber the guide decides: Presente on a finalized row passes
    // without a guide number and is refused with one.
    const bool finalizedApplies = t.finalized == FinalizedRule::Always ||
                                  (t.finalized == FinalizedRule::WithGuideNumber && row.hasGuideNumber);
    if (finalizedApplies && row.finalized)
        return Refusal::Finalized;
    return Refusal::None;
}

} // namespace Agenda

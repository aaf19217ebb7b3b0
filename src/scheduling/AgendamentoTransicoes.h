#pragma once
// The transitions of an agenda slot's status, as data: which action moves a row from which
// letters to which, what else it writes (ConHoraPresente, a new free row) and what it does to
// the day's arrival order. The agenda's menu, its actions and AgendamentoGravacao read this one
// table.
//
//   const auto &t = Agenda::transition(Agenda::AppointmentAction::Presente);
//   if (!Agenda::allows(t, row)) ...                // refused: free row, finalized, "G"
//   t.arrival == ArrivalCommand::Insert             // then GeraSequenciaChegada("insert", ...)
#include "AppointmentStatus.h"

#include <QString>

#include <optional>
#include <vector>

namespace Agenda {

enum class AppointmentAction {
    CriarHorario,      // slot generation, "Adicionar um horário", "Criar um horário": a new "H" row
    Agendar,           // booking a free slot (the booking form)
    Agendado,          // "Agendado"
    Confirmado,        // "Confirmado"
    ColocarEmEspera,   // "Colocar paciente em espera"
    Presente,          // "Presente"
    Realizado,         // "Realizado"
    ProntuarioGravado, // the medical-record entry saved from the agenda
    Falta,             // "Falta"
    Cancelar,          // "Cancelar"
    Colar,             // "Copiar" then "Colar" (the source's side; the target is booked "A")
    RemoverHorario,    // "Remover o horário selecionado"
    RecursoGuia,       // an appeal copy of a 3.x guide (new "G" row, written by finance)
};

// Which rows an action accepts.
enum class FromRule {
    NewRow,        // creates its row
    FreeOnly,      // a free slot: "H" without a patient
    WithPatient,   // any listed row with a patient ("G" is never listed)
    WithoutPatient,// a row without a patient
    Any,           // any row
};

// When the finalized test refuses the action.
enum class FinalizedRule {
    Never,
    Always,
    WithGuideNumber, // only when the appointment has a 3.x guide number (Con_NumGuia)
};

enum class PresentTime { Unchanged, Cleared, NowIfEmpty };
enum class ArrivalCommand { None, Insert, Delete };

struct Transition {
    AppointmentAction action;
    QString caption;                      // the menu item, or what does it
    FromRule from;
    FinalizedRule finalized;
    std::optional<AppointmentStatus> to;  // nullopt: the row is deleted
    PresentTime presente;
    ArrivalCommand arrival;
    bool newFreeRow;                      // a new "H" row takes the row's time
};

const std::vector<Transition> &transitions();
const Transition &transition(AppointmentAction action);
// The command the arrival order gets after a status was posted (none for "R", "H", "T"...).
ArrivalCommand arrivalCommandFor(AppointmentStatus to);

// What the action needs to know of the row it acts on.
struct RowState {
    std::optional<AppointmentStatus> status; // nullopt: no row yet (NewRow actions)
    bool hasPatient = false;
    bool finalized = false;                  // isFinalized() of the row
    bool hasGuideNumber = false;             // Con_NumGuia set
};

enum class Refusal { None, NoRow, FreeRow, NotFree, HasPatient, Finalized, NotActionable };
// Why the action would be refused on the row (Refusal::None when it is allowed).
Refusal refusal(const Transition &t, const RowState &row);
inline bool allows(const Transition &t, const RowState &row) { return refusal(t, row) == Refusal::None; }

} // namespace Agenda

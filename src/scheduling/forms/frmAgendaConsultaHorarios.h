#pragma once
// The agenda's "Horários" > "Editar Agenda" (the slot generation form on the agenda's doctor
// and day) and "Agendar sessão" (further sessions of the selected appointment's patient).
// Wired once by the program body, tests likewise:
//   frmAgendaConsulta::registraHorariosESessoes();

namespace frmAgendaConsulta {

void registraHorariosESessoes();

} // namespace frmAgendaConsulta

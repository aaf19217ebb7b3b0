#pragma once
// The agenda's booking actions: "Agendar" (a free slot, through the patient search and the
// booking form), "Alterar" (a booked appointment) and "Presente" / "Realizado" with the checks
// before them (the patient's required fields, the guide the operator requires). Wired once
// from the program body (app/FormRegistrations.cpp), tests likewise:
//
//   frmAgendaConsulta::registraAgendamento();
namespace frmAgendaConsulta {

void registraAgendamento();

} // namespace frmAgendaConsulta

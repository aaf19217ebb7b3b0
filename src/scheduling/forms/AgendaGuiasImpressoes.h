#pragma once
// Registers, under their class names, the windows of an appointment's guides and of the
// agenda's prints: TGuiasAgendaConsulta and its chooser TGuiaTISSEConsulteExames, the grouped
// appointments TAgendamentoAgrupado, and the prints TImpAgenConR, TImpAgenConCompletaR and
// TImpRelatorioAtendimentoDia. Each registration reads what the agenda hands over
// (AgendaAbertura) into the window's globals. Called once by the program body.
namespace AgendaGuiasImpressoes {
void registra();
}

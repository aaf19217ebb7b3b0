#pragma once
// Registers, under their class names, the windows of an appointment's guides and of the
// agenda's prints: TGuiasAgendaConsulta and its chooser TGuiaTISSEConsulteExames, the grouped
// appointments TAgendamentoAgrupado, and the prints TImpAgenConR, TImpAgenConCompletaR and
// TImpRelatorioAtendimentoDia. A window opened with values is registered under its typed name
// (Aberturas.h) and gets its struct. Called once by the program body.
namespace AgendaGuiasImpressoes {
void registra();
}

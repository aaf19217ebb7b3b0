#pragma once
// Registers the 4.00 guide editors with the form registry under their typed names
// (Aberturas::kConsultaV400...): the agenda's guide list ("Alterar Guia"), the new-guide chooser
// ("Gerar de Consulta") and the billing side open them with the editor's struct.
namespace GuiasV400Janelas {
void registra();
} // namespace GuiasV400Janelas

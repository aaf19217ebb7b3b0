#pragma once
// Registers the 4.00 guide editors with the form registry: the agenda's guide list ("Alterar
// Guia") and the new-guide chooser ("Gerar de Consulta") open them by class name with their
// unit globals' values (GuiasEditores::consultaV400).
namespace GuiasV400Janelas {
void registra();
} // namespace GuiasV400Janelas

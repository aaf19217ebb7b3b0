#pragma once
// Registers the older lots' windows with the shell: "Faturamento" > "Faturar Guias" > "Lotes" and
// the start-up object "Dados Faturamento". Called by the program body (app/FormRegistrations.cpp).
namespace LotesAntigosJanelas {
void registra();
} // namespace LotesAntigosJanelas

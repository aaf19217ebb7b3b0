#pragma once
// Registers the waiting-list windows in the form registry under their class names:
// "TListaEspera" (the agenda's "Lista de espera", with Aberturas::ListaEspera), "TlistaEsperaForm2"
// (the booking of a free slot, with Aberturas::ListaEsperaForm2) and "TLocalizaPacienteEspera"
// (the patient lookup's waiting-list search).
// Called once by the program body (app/FormRegistrations.cpp); tests call it too.
namespace ListaEsperaJanelas {
void registra();
} // namespace ListaEsperaJanelas

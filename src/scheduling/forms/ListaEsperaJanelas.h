#pragma once
// Registers the waiting-list windows in the form registry under their class names:
// "TListaEspera" (the agenda's "Lista de espera": MedIDEspera and MedNomeEspera from what the
// agenda hands over), "TlistaEsperaForm2" (the booking of a free slot: IDMedicoForm2,
// IDDataForm2 and IDConsultaForm2 from what the agenda hands over, or the globals as another
// opener set them) and "TLocalizaPacienteEspera" (the patient lookup's waiting-list search).
// Called once by the program body (app/FormRegistrations.cpp); tests call it too.
namespace ListaEsperaJanelas {
void registra();
} // namespace ListaEsperaJanelas

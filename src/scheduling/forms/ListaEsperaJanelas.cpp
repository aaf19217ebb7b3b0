/*
 * Puts the waiting-list windows into the form registry, two under typed names that carry the
 * opener's values and the patient search under a plain string name.
 */
#include "ListaEsperaJanelas.h"

#include "FormRegistry.h"
#include "frmListaEspera.h"
#include "frmLocalizaPacienteEspera.h"
#include "frmlistaEsperaForm2.h"

void ListaEsperaJanelas::registra()
{
    FormRegistry::add(Aberturas::kListaEspera, frmListaEspera::ListaEspera);
    FormRegistry::add(Aberturas::kListaEsperaForm2, frmlistaEsperaForm2::listaEsperaForm2);
    FormRegistry::add(QStringLiteral("TLocalizaPacienteEspera"),
                      FormRegistry::form(frmLocalizaPacienteEspera::LocalizaPacienteEspera));
}

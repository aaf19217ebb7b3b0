/*
 * Fills the form registry with the windows of the guides and of the agenda's prints, so that an
 * opener reaches each of them by name. Windows without values go in as a plain form under a string
 * name, the others under a typed name from Aberturas. The two agenda prints are described by
 * separate steps: one creates the form, a later one passes it the opener's values through Prepara.
 * Nothing is created here; the steps run when a window is opened.
 */
#include "AgendaGuiasImpressoes.h"

#include "FormRegistry.h"
#include "frmAgendamentoAgrupado.h"
#include "frmGuiaTISSECooperativa.h"
#include "frmGuiasAgendaConsulta.h"
#include "frmImpAgenConCompletaR.h"
#include "frmImpRelatorioAtendimentoDia.h"
#include "frmimpAgenConR.h"

void AgendaGuiasImpressoes::registra()
{
    FormRegistry::add(Aberturas::kGuiasAgenda, frmGuiasAgendaConsulta::GuiasAgendaConsulta);
    FormRegistry::add(Aberturas::kConsulteExames, frmGuiaTISSECooperativa::GuiaTISSEConsulteExames);
    // No menu opens it yet: its opener calls TAgendamentoAgrupado::AbreLista(main) first.
    FormRegistry::add(QStringLiteral("TAgendamentoAgrupado"),
                      FormRegistry::form(frmAgendamentoAgrupado::AgendamentoAgrupado));
    FormRegistry::add(Aberturas::kImpAgenConR,
                      {.create = [](const Aberturas::ImpressaoAgenda &) -> QWidget * {
                           return FormRegistry::into(frmimpAgenConR::ImpAgenConR);
                       },
                       .after =
                           [](QWidget *form, const Aberturas::ImpressaoAgenda &a) {
                               // The cast relies on the create step of this same entry, which
                               // returns a TImpAgenConR; change both together.
                               static_cast<TImpAgenConR *>(form)->Prepara(a.qrTitulo, a.MedNome);
                           }});
    // Unlike TImpAgenConR, this print has a before step, which calls AbreDados without using the
    // opener's values.
    FormRegistry::add(Aberturas::kImpAgenConCompletaR,
                      {.before = [](const Aberturas::ImpressaoAgenda &) { TImpAgenConCompletaR::AbreDados(); },
                       .create = [](const Aberturas::ImpressaoAgenda &) -> QWidget * {
                           return FormRegistry::into(frmImpAgenConCompletaR::ImpAgenConCompletaR);
                       },
                       .after =
                           [](QWidget *form, const Aberturas::ImpressaoAgenda &a) {
                               static_cast<TImpAgenConCompletaR *>(form)->Prepara(a.qrTitulo, a.MedNome);
                           }});
    FormRegistry::add(QStringLiteral("TImpRelatorioAtendimentoDia"),
                      FormRegistry::form(frmImpRelatorioAtendimentoDia::ImpRelatorioAtendimentoDia));
}

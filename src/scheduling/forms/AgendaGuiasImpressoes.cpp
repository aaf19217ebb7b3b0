#include "AgendaGuiasImpressoes.h"

#include "AgendaAcoesRegras.h"
#include "FormRegistry.h"
#include "frmAgendamentoAgrupado.h"
#include "frmGuiaTISSECooperativa.h"
#include "frmGuiasAgendaConsulta.h"
#include "frmImpAgenConCompletaR.h"
#include "frmImpRelatorioAtendimentoDia.h"
#include "frmimpAgenConR.h"

namespace {

QString texto(const char *nome, const QString &padrao)
{
    const QVariant v = AgendaAbertura::valor(QLatin1String(nome));
    return v.isValid() ? v.toString() : padrao;
}

} // namespace

void AgendaGuiasImpressoes::registra()
{
    FormRegistry::add(QStringLiteral("TGuiasAgendaConsulta"),
                      {.before =
                           [] {
                               if (AgendaAbertura::janela() != QLatin1String("TGuiasAgendaConsulta"))
                                   return; // another opener set the globals itself
                               frmGuiasAgendaConsulta::CstNumeroAgC =
                                   AgendaAbertura::valor(QStringLiteral("CstNumeroAgC")).toLongLong();
                               frmGuiasAgendaConsulta::ConsultaSoEmSADT =
                                   AgendaAbertura::valor(QStringLiteral("ConsultaSoEmSADT")).toBool();
                           },
                       .create = [] { return FormRegistry::into(frmGuiasAgendaConsulta::GuiasAgendaConsulta); }});
    FormRegistry::add(QStringLiteral("TGuiaTISSEConsulteExames"),
                      FormRegistry::form(frmGuiaTISSECooperativa::GuiaTISSEConsulteExames));
    // No menu opens it yet: its opener calls TAgendamentoAgrupado::AbreLista(main) first.
    FormRegistry::add(QStringLiteral("TAgendamentoAgrupado"),
                      FormRegistry::form(frmAgendamentoAgrupado::AgendamentoAgrupado));
    FormRegistry::add(QStringLiteral("TImpAgenConR"),
                      {.create = [] { return FormRegistry::into(frmimpAgenConR::ImpAgenConR); },
                       .after =
                           [](QWidget *form) {
                               static_cast<TImpAgenConR *>(form)->Prepara(
                                   texto("qrTitulo", QStringLiteral("Agenda Médica")), texto("MedNome", QString()));
                           }});
    FormRegistry::add(QStringLiteral("TImpAgenConCompletaR"),
                      {.before = [] { TImpAgenConCompletaR::AbreDados(); },
                       .create = [] { return FormRegistry::into(frmImpAgenConCompletaR::ImpAgenConCompletaR); },
                       .after =
                           [](QWidget *form) {
                               static_cast<TImpAgenConCompletaR *>(form)->Prepara(
                                   texto("qrTitulo", QStringLiteral("Agenda Médica Completa")),
                                   texto("MedNome", QString()));
                           }});
    FormRegistry::add(QStringLiteral("TImpRelatorioAtendimentoDia"),
                      FormRegistry::form(frmImpRelatorioAtendimentoDia::ImpRelatorioAtendimentoDia));
}

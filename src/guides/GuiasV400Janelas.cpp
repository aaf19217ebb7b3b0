#include "GuiasV400Janelas.h"

#include "AgendaAcoesRegras.h"
#include "FormRegistry.h"
#include "GuiasEditores.h"
#include "frmTISSGuiaConsultaFaturamentoV400.h"
#include "frmTISSGuiaConsultaV400.h"

void GuiasV400Janelas::registra()
{
    FormRegistry::add(
        GuiasEditores::kConsultaV400,
        {.before =
             [] {
                 if (AgendaAbertura::janela() != GuiasEditores::kConsultaV400)
                     return;
                 using namespace frmTISSGuiaConsultaV400;
                 CstNumeroAGUIAConsultaA =
                     AgendaAbertura::valor(QStringLiteral("CstNumeroAGUIAConsultaA")).toLongLong();
                 IDDaGuiaC = AgendaAbertura::valor(QStringLiteral("IDDaGuiaC")).toInt();
                 NovaGuiaConsulta = AgendaAbertura::valor(QStringLiteral("NovaGuiaConsulta")).toBool();
             },
         .create =
             [] { return static_cast<QWidget *>(FormRegistry::into(frmTISSGuiaConsultaV400::TISSGuiaConsultaV400)); },
         .after = {}});
    // The billing side: the opener's GuRegOrigem, origin, guide (GuiasEditores::consultaFaturamentoV400).
    FormRegistry::add(GuiasEditores::kConsultaFaturamentoV400,
                      {.before =
                           [] {
                               if (AgendaAbertura::janela() != GuiasEditores::kConsultaFaturamentoV400)
                                   return;
                               using namespace frmTISSGuiaConsultaFaturamentoV400;
                               CstNumeroAGUIAConsultaA =
                                   AgendaAbertura::valor(QStringLiteral("CstNumeroAGUIAConsultaA")).toLongLong();
                               TipoOrigempf = AgendaAbertura::valor(QStringLiteral("TipoOrigempf")).toString();
                               IDDaGuiaC = AgendaAbertura::valor(QStringLiteral("IDDaGuiaC")).toInt();
                               NovaGuiaConsulta = AgendaAbertura::valor(QStringLiteral("NovaGuiaConsulta")).toBool();
                           },
                       .create =
                           [] {
                               return static_cast<QWidget *>(FormRegistry::into(
                                   frmTISSGuiaConsultaFaturamentoV400::TISSGuiaConsultaFaturamentoV400));
                           },
                       .after = {}});
}

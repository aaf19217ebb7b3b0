#include "GuiasV400Janelas.h"

#include "AgendaAcoesRegras.h"
#include "FormRegistry.h"
#include "GuiasEditores.h"
#include "frmTISSGuiaConsultaFaturamentoV400.h"
#include "frmTISSGuiaConsultaV400.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"
#include "frmTISSGuiaSPSADTExamesV400.h"

namespace {

// An editor opened by name: the opener's values go into its unit globals (only values handed to
// this editor), then the form is created into its global variable.
template <class F>
void registraEditor(const QString &janela, QPointer<F> &global, std::function<void()> copiaValores)
{
    FormRegistry::Factory f = FormRegistry::form(global);
    f.before = [janela, copia = std::move(copiaValores)] {
        if (AgendaAbertura::janela() == janela)
            copia();
    };
    FormRegistry::add(janela, std::move(f));
}

QVariant valor(const char *nome)
{
    return AgendaAbertura::valor(QString::fromLatin1(nome));
}

} // namespace

void GuiasV400Janelas::registra()
{
    registraEditor(GuiasEditores::kConsultaV400, frmTISSGuiaConsultaV400::TISSGuiaConsultaV400, [] {
        using namespace frmTISSGuiaConsultaV400;
        CstNumeroAGUIAConsultaA = valor("CstNumeroAGUIAConsultaA").toLongLong();
        IDDaGuiaC = valor("IDDaGuiaC").toInt();
        NovaGuiaConsulta = valor("NovaGuiaConsulta").toBool();
    });
    // The billing side: the opener's GuRegOrigem, origin, guide (GuiasEditores::consultaFaturamentoV400).
    registraEditor(GuiasEditores::kConsultaFaturamentoV400,
                   frmTISSGuiaConsultaFaturamentoV400::TISSGuiaConsultaFaturamentoV400, [] {
                       using namespace frmTISSGuiaConsultaFaturamentoV400;
                       CstNumeroAGUIAConsultaA = valor("CstNumeroAGUIAConsultaA").toLongLong();
                       TipoOrigempf = valor("TipoOrigempf").toString();
                       IDDaGuiaC = valor("IDDaGuiaC").toInt();
                       NovaGuiaConsulta = valor("NovaGuiaConsulta").toBool();
                   });
    // The SP/SADT editors: the clinic side ("Gerar de Exames", the guide list's "Nova Guia" and
    // "Alterar Guia" on kind "S") and the billing side by name.
    registraEditor(GuiasEditores::kSADTV400, frmTISSGuiaSPSADTExamesV400::TISSGuiaSPSADTExamesV400, [] {
        using namespace frmTISSGuiaSPSADTExamesV400;
        CstNumeroAGUIASPExamesA = valor("CstNumeroAGUIASPExamesA").toLongLong();
        IDDaGuiaSPE = valor("IDDaGuiaSPE").toInt();
        NovaGuiaSPExame = valor("NovaGuiaSPExame").toBool();
    });
    registraEditor(GuiasEditores::kSADTFaturamentoV400,
                   frmTISSGuiaSPSADTExamesFaturamentoV400::TISSGuiaSPSADTExamesFaturamentoV400, [] {
                       using namespace frmTISSGuiaSPSADTExamesFaturamentoV400;
                       CstNumeroAGUIASPExamesA = valor("CstNumeroAGUIASPExamesA").toLongLong();
                       TipoOrigempfS = valor("TipoOrigempfS").toString();
                       IDDaGuiaSPE = valor("IDDaGuiaSPE").toInt();
                       NovaGuiaSPExame = valor("NovaGuiaSPExame").toBool();
                   });
    // The individual fee guide editor: the opener's GuRegOrigem (-1: origin "P"), the guide
    // (GuiasEditores::honorarioV400).
    registraEditor(GuiasEditores::kHonorarioV400, frmTISSGuiaHonorarioIndividualV400::TISSGuiaHonorarioIndividualV400,
                   [] {
                       using namespace frmTISSGuiaHonorarioIndividualV400;
                       CstNumeroAHonorarioA = valor("CstNumeroAHonorarioA").toLongLong();
                       TipoOrigempfH = valor("TipoOrigempfH").toString();
                       IDDaGuiaSPH = valor("IDDaGuiaSPH").toInt();
                       NovaGuiaHonorario = valor("NovaGuiaHonorario").toBool();
                   });
}

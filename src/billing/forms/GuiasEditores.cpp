#include "GuiasEditores.h"

#include "Aberturas.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "GuiaAntiga.h"
#include "RegisteredForms.h"

#include <QStringList>

namespace GuiasEditores {

bool registrado(Guia guia)
{
    switch (guia) {
    case Guia::Consulta:
        return FormRegistry::contains(Aberturas::kConsulta3x);
    case Guia::SADT:
        return FormRegistry::contains(Aberturas::kSADT3x);
    case Guia::Honorario:
        break;
    }
    return FormRegistry::contains(Aberturas::kHonorario3x);
}

namespace {

// Runs the guide's editor (an editor nobody registered gives the registry's "not available").
void editor(const Pedido &p)
{
    switch (p.guia) {
    case Guia::Consulta:
        RegisteredForms::openModal(Aberturas::kConsulta3x, {.Con_Codigo = p.codigo});
        break;
    case Guia::SADT:
        RegisteredForms::openModal(Aberturas::kSADT3x, {.Con_Codigo = p.codigo});
        break;
    case Guia::Honorario:
        RegisteredForms::openModal(Aberturas::kHonorario3x, {.Hon_Codigo = p.codigo});
        break;
    }
}

} // namespace

Aberta abre(const Pedido &p)
{
    if (!registrado(p.guia)) {
        editor(p); // tells the user; nothing is loaded
        return Aberta::NaoDisponivel;
    }
    bool carregada = false;
    TDialogMessage::ShowWaitMessage(p.espera, [&] {
        switch (p.guia) {
        case Guia::Consulta:
            carregada = meusProcedimentos::CarregaGuiaConsulta(p.codigo);
            break;
        case Guia::SADT:
            carregada = meusProcedimentos::CarregaGuiaSADT(p.codigo, 0);
            break;
        case Guia::Honorario:
            carregada = meusProcedimentos::CarregaGuiaHonorarios(p.codigo);
            break;
        }
    });
    if (!carregada) {
        Dialogs::messageBox(p.falha, QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Error, Dialogs::Ok);
        return Aberta::NaoCarregada;
    }
    switch (p.guia) {
    case Guia::Consulta:
        DmClinica->dsExibeDadosGuia->edit();
        break;
    case Guia::SADT:
        DmClinica->dsExibeDadosGuiaSADT->edit();
        break;
    case Guia::Honorario:
        if (p.editaHonorario)
            DmClinica->dsExibeDadosGuiaHon->edit();
        break;
    }
    editor(p);
    // the consultation editor works on a set of its own: the shared row keeps nothing pending
    CatalogDataset *consulta = DmClinica->dsExibeDadosGuia;
    if (p.guia == Guia::Consulta && consulta->isOpen() && consulta->state() != Dataset::State::Browse)
        consulta->cancel();
    return Aberta::Aberta;
}

bool abreV400(const QString &guRegTipo, const QString &guTipoGuia, qint64 guRegOrigem, qint64 guId)
{
    static const QStringList origens{QStringLiteral("O"), QStringLiteral("Q"), QStringLiteral("U"), QStringLiteral("H"),
                                     QStringLiteral("N")};
    if (!origens.contains(guRegTipo))
        return false;
    if (guTipoGuia == QLatin1String("C"))
        return RegisteredForms::openModal(Aberturas::kConsultaFaturamentoV400,
                                          {.CstNumeroAGUIAConsultaA = guRegOrigem, .IDDaGuiaC = guId});
    if (guTipoGuia == QLatin1String("S"))
        return RegisteredForms::openModal(Aberturas::kSADTFaturamentoV400,
                                          {.CstNumeroAGUIASPExamesA = guRegOrigem, .IDDaGuiaSPE = guId});
    if (guTipoGuia == QLatin1String("H"))
        return RegisteredForms::openModal(Aberturas::kHonorarioV400,
                                          {.CstNumeroAHonorarioA = guRegOrigem, .IDDaGuiaSPH = guId});
    return false;
}

} // namespace GuiasEditores

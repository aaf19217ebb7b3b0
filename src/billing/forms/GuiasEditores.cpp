#include "GuiasEditores.h"

#include "Aberturas.h"
#include "CatalogDataset.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "RegisteredForms.h"
#include "Session.h"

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

// Whether the clinic's guide of the request is still there (the same definition the editor's set
// opens, in a dataset of its own).
bool guiaExiste(const Pedido &p)
{
    const char *definicao = p.guia == Guia::Consulta ? "dsExibeDadosGuia"
                            : p.guia == Guia::SADT   ? "dsExibeDadosGuiaSADT"
                                                     : "dsExibeDadosGuiaHon";
    CatalogDataset guia(QString::fromLatin1(definicao), DmClinica->UniConnectionCliente);
    guia.setParam(QStringLiteral("pCli_ID"), Session.cliId());
    guia.setParam(QStringLiteral("pConCodigo"), p.codigo);
    guia.open();
    return !guia.isEmpty();
}

} // namespace

Aberta abre(const Pedido &p)
{
    if (!registrado(p.guia)) {
        editor(p); // tells the user; nothing is read
        return Aberta::NaoDisponivel;
    }
    // The editors open their own working sets: here the guide is only looked up, so a guide gone
    // meanwhile gets the list's message and no editor. The consultation and fee editors show
    // their own wait message while they open; the SP/SADT editor shows none, so its lookup runs
    // under the list's.
    bool existe = false;
    const auto procura = [&] { existe = guiaExiste(p); };
    if (p.guia == Guia::SADT)
        TDialogMessage::ShowWaitMessage(p.espera, procura);
    else
        procura();
    if (!existe) {
        Dialogs::messageBox(p.falha, QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Error, Dialogs::Ok);
        return Aberta::NaoCarregada;
    }
    editor(p);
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

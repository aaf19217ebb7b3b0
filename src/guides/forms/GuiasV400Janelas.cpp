#include "GuiasV400Janelas.h"

#include "FormRegistry.h"
#include "frmTISSGuiaConsultaFaturamentoV400.h"
#include "frmTISSGuiaConsultaV400.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"
#include "frmTISSGuiaSPSADTExamesV400.h"

void GuiasV400Janelas::registra()
{
    // The clinic side: the agenda's guide list ("Alterar Guia") and the new-guide chooser.
    FormRegistry::add(Aberturas::kConsultaV400, frmTISSGuiaConsultaV400::TISSGuiaConsultaV400);
    FormRegistry::add(Aberturas::kSADTV400, frmTISSGuiaSPSADTExamesV400::TISSGuiaSPSADTExamesV400);
    // The billing side: the worklist and the lot editor, with the guide's GuRegOrigem and GuID.
    FormRegistry::add(Aberturas::kConsultaFaturamentoV400,
                      frmTISSGuiaConsultaFaturamentoV400::TISSGuiaConsultaFaturamentoV400);
    FormRegistry::add(Aberturas::kSADTFaturamentoV400,
                      frmTISSGuiaSPSADTExamesFaturamentoV400::TISSGuiaSPSADTExamesFaturamentoV400);
    FormRegistry::add(Aberturas::kHonorarioV400,
                      frmTISSGuiaHonorarioIndividualV400::TISSGuiaHonorarioIndividualV400);
}

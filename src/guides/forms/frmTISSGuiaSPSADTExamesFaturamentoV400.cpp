/*
 * Sets up the shared TGuiaSPSADTEditorV400 for billing: the constructor hands the base its names,
 * titles, the Faturamento side and two values of the opening struct, then plugs in the rules.
 */
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"

#include "DmClinicaDados.h"
#include "SADTRegras.h"

// A factory in fabricaRegras must be set before construction, as it is read here once.
TTISSGuiaSPSADTExamesFaturamentoV400::TTISSGuiaSPSADTExamesFaturamentoV400(
    const Aberturas::GuiaSADTFaturamentoV400 &abertura, QWidget *parent)
    : TGuiaSPSADTEditorV400({QStringLiteral("TTISSGuiaSPSADTExamesFaturamentoV400"),
                             QStringLiteral("Guia de SP/SADT de Exames Faturamento"),
                             QStringLiteral("GUIA DE SP/SADT [FATURAMENTO]"), QStringLiteral("S"),
                             GuiaConsultaRegras::Lado::Faturamento},
                            {abertura.CstNumeroAGUIASPExamesA, abertura.IDDaGuiaSPE, false},
                            parent)
{
    // the SP/SADT rules: required marks at load, the check of "Validar"/"Liberar"
    setRegras(fabricaRegras ? fabricaRegras() : SADTRegras::conjunto(DmClinica->UniConnectionCliente));
}

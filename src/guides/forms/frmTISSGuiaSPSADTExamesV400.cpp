#include "frmTISSGuiaSPSADTExamesV400.h"

#include "DmClinicaDados.h"
#include "SADTRegras.h"

using namespace frmTISSGuiaSPSADTExamesV400;

TTISSGuiaSPSADTExamesV400::TTISSGuiaSPSADTExamesV400(QWidget *parent)
    : TGuiaSPSADTEditorV400(
        {QStringLiteral("TTISSGuiaSPSADTExamesV400"), QStringLiteral("Guia de SP/SADT de Exames"),
         QStringLiteral("GUIA DE SP/SADT"), QStringLiteral("S"), GuiaConsultaRegras::Lado::Clinica},
        {&CstNumeroAGUIASPExamesA, &IDDaGuiaSPE, &NovaGuiaSPExame, &TipodeCobrancaGC, &VersaoGuiaCheckExames, nullptr},
        parent)
{
    // the SP/SADT rules: required marks at load, the check of "Validar"/"Liberar"
    setRegras(fabricaRegras ? fabricaRegras() : SADTRegras::conjunto(DmClinica->UniConnectionCliente));
}

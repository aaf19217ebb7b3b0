/*
 * Configures the shared TGuiaSPSADTEditorV400 for the clinic side, passes the opening struct on
 * whole, and gives the base its rules once it is built, from fabricaRegras when that is set.
 */
#include "frmTISSGuiaSPSADTExamesV400.h"

#include "DmClinicaDados.h"
#include "SADTRegras.h"

TTISSGuiaSPSADTExamesV400::TTISSGuiaSPSADTExamesV400(const Aberturas::GuiaSADTV400 &abertura, QWidget *parent)
    : TGuiaSPSADTEditorV400(
        {QStringLiteral("TTISSGuiaSPSADTExamesV400"), QStringLiteral("Guia de SP/SADT de Exames"),
         QStringLiteral("GUIA DE SP/SADT"), QStringLiteral("S"), GuiaConsultaRegras::Lado::Clinica},
        abertura,
        parent)
{
    // the SP/SADT rules: required marks at load, the check of "Validar"/"Liberar"
    setRegras(fabricaRegras ? fabricaRegras() : SADTRegras::conjunto(DmClinica->UniConnectionCliente));
}

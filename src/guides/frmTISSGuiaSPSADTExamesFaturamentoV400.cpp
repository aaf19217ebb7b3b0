/*
 * Configures the shared SP/SADT editor for billing exams: it passes the window's titles, guide
 * type "S" and the addresses of the state variables the editor works on, then installs the rules
 * from fabricaRegras if one is set.
 */
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"

using namespace frmTISSGuiaSPSADTExamesFaturamentoV400;

TTISSGuiaSPSADTExamesFaturamentoV400::TTISSGuiaSPSADTExamesFaturamentoV400(QWidget *parent)
    : TGuiaSPSADTEditorV400({QStringLiteral("TTISSGuiaSPSADTExamesFaturamentoV400"),
                             QStringLiteral("Guia de SP/SADT de Exames Faturamento"),
                             QStringLiteral("GUIA DE SP/SADT [FATURAMENTO]"), QStringLiteral("S"),
                             GuiaConsultaRegras::Lado::Faturamento},
                            {&CstNumeroAGUIASPExamesA, &IDDaGuiaSPE, &NovaGuiaSPExame, &TipodeCobrancaGC,
                             &VersaoGuiaCheckExames, &TipoOrigempfS},
                            parent)
{
    if (fabricaRegras)
        setRegras(fabricaRegras());
}

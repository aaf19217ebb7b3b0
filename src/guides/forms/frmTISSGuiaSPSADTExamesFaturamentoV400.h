#pragma once
// The billing-side SP/SADT guide editor: shows a guide of an appointment (origin "C") or one made
// without an appointment (origin "P", CstNumeroAGUIASPExamesA -1; opened with Aberturas::GuiaSADTFaturamentoV400), releases it ("Liberar") and
// puts it into its operator's open lot of kind "E" ("Lote:"). A guide in a lot changes no more.
#include "GuiaSPSADTEditorV400.h"

#include <QPointer>

class TTISSGuiaSPSADTExamesFaturamentoV400 : public TGuiaSPSADTEditorV400
{
    Q_OBJECT

public:
    explicit TTISSGuiaSPSADTExamesFaturamentoV400(const Aberturas::GuiaSADTFaturamentoV400 &abertura,
                                                  QWidget *parent = nullptr);

    // The rule set every new editor takes (the SP/SADT check plugs in here; tests put a double).
    inline static std::function<std::unique_ptr<GuiaVista::Regras>()> fabricaRegras;
};

namespace frmTISSGuiaSPSADTExamesFaturamentoV400 {
inline QPointer<TTISSGuiaSPSADTExamesFaturamentoV400> TISSGuiaSPSADTExamesFaturamentoV400;
} // namespace frmTISSGuiaSPSADTExamesFaturamentoV400

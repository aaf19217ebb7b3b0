#pragma once
// The clinic-side SP/SADT guide editor of an exam appointment: creates its guide ("Gerar de
// Exames", "Nova Guia") or shows it ("Alterar Guia"), validates it. Opened with its struct (Aberturas::GuiaSADTV400).
#include "GuiaSPSADTEditorV400.h"

#include <QPointer>

class TTISSGuiaSPSADTExamesV400 : public TGuiaSPSADTEditorV400
{
    Q_OBJECT

public:
    explicit TTISSGuiaSPSADTExamesV400(const Aberturas::GuiaSADTV400 &abertura, QWidget *parent = nullptr);

    // The rule set every new editor takes (the SP/SADT check plugs in here; tests put a double).
    inline static std::function<std::unique_ptr<GuiaVista::Regras>()> fabricaRegras;
};

namespace frmTISSGuiaSPSADTExamesV400 {
inline QPointer<TTISSGuiaSPSADTExamesV400> TISSGuiaSPSADTExamesV400;
} // namespace frmTISSGuiaSPSADTExamesV400

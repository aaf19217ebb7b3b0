#pragma once
// The clinic-side SP/SADT guide editor of an exam appointment: creates its guide ("Gerar de
// Exames", "Nova Guia") or shows it ("Alterar Guia"), validates it. Opened with the globals below.
#include "GuiaSPSADTEditorV400.h"

#include <QPointer>

class TTISSGuiaSPSADTExamesV400 : public TGuiaSPSADTEditorV400
{
    Q_OBJECT

public:
    explicit TTISSGuiaSPSADTExamesV400(QWidget *parent = nullptr);

    // The rule set every new editor takes (the SP/SADT check plugs in here; tests put a double).
    inline static std::function<std::unique_ptr<GuiaVista::Regras>()> fabricaRegras;
};

namespace frmTISSGuiaSPSADTExamesV400 {
inline qint64 CstNumeroAGUIASPExamesA = 0; // the appointment (Con_Codigo)
inline int IDDaGuiaSPE = -1;               // the guide shown; replaced by the new GuID once created
inline bool NovaGuiaSPExame = false;       // create the appointment's guide first
inline QString TipodeCobrancaGC;           // current charge kind "P", "C", "O"
inline int VersaoGuiaCheckExames = 0;      // VersaoTISS of the shown guide
inline int VersaoGuiaCheckEx = 0;          // read by printing; nothing writes it
inline QString ViaAcessoVar;               // access route of the line pricing
inline QPointer<TTISSGuiaSPSADTExamesV400> TISSGuiaSPSADTExamesV400;
} // namespace frmTISSGuiaSPSADTExamesV400

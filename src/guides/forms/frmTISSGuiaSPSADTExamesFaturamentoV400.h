#pragma once
// The billing-side SP/SADT guide editor: shows a guide of an appointment (origin "C") or one made
// without an appointment (origin "P", CstNumeroAGUIASPExamesA -1), releases it ("Liberar") and
// puts it into its operator's open lot of kind "E" ("Lote:"). A guide in a lot changes no more.
#include "GuiaSPSADTEditorV400.h"

#include <QPointer>

class TTISSGuiaSPSADTExamesFaturamentoV400 : public TGuiaSPSADTEditorV400
{
    Q_OBJECT

public:
    explicit TTISSGuiaSPSADTExamesFaturamentoV400(QWidget *parent = nullptr);

    // The rule set every new editor takes (the SP/SADT check plugs in here; tests put a double).
    inline static std::function<std::unique_ptr<GuiaVista::Regras>()> fabricaRegras;
};

namespace frmTISSGuiaSPSADTExamesFaturamentoV400 {
inline qint64 CstNumeroAGUIASPExamesA = 0; // the appointment (Con_Codigo); -1: a guide without one
inline int IDDaGuiaSPE = -1;               // the guide shown
inline bool NovaGuiaSPExame = false;       // set False by the openers; never read here
inline QString TipoOrigempfS;              // "C" a guide of an appointment, "P" one without
inline QString TipodeCobrancaGC;           // current charge kind "P", "C", "O"
inline int VersaoGuiaCheckExames = 0;      // VersaoTISS of the shown guide
inline int VersaoGuiaCheckEx = 0;          // read by printing; nothing writes it
inline QString ViaAcessoVar;               // access route of the line pricing
inline QPointer<TTISSGuiaSPSADTExamesFaturamentoV400> TISSGuiaSPSADTExamesFaturamentoV400;
} // namespace frmTISSGuiaSPSADTExamesFaturamentoV400

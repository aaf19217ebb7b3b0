/*
 * Hooks the five V400 guide editors into FormRegistry, so that they can be opened by their
 * GuiasEditores key. Opening values travel by name: the opener leaves them in AgendaAbertura, the
 * before callback copies them into variables of the form's own namespace, and create yields the
 * form as a plain QWidget. AgendaAbertura is shared by the five windows, so before first checks
 * that the pending opening names its own window. The name strings form the contract with the
 * opener: a key spelled differently on either side raises no error here.
 */
#include "GuiasV400Janelas.h"

#include "AgendaAcoesRegras.h"
#include "FormRegistry.h"
#include "GuiasEditores.h"
#include "frmTISSGuiaConsultaFaturamentoV400.h"
#include "frmTISSGuiaConsultaV400.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"
#include "frmTISSGuiaSPSADTExamesV400.h"

// Stores callbacks and reads no opening value itself: the reads of AgendaAbertura sit inside the
// lambdas. These capture nothing, so a registered entry depends on no object that must outlive
// this call.
void GuiasV400Janelas::registra()
{
    FormRegistry::add(
        GuiasEditores::kConsultaV400,
        {.before =
             [] {
                 // When the pending values belong to another window, the form's variables stay as
                 // they were. Without this test, a consultation opened by another path would take
                 // over, say, an SP/SADT opening's missing keys as 0 and false.
                 if (AgendaAbertura::janela() != GuiasEditores::kConsultaV400)
                     return;
                 using namespace frmTISSGuiaConsultaV400;
                 // Read as 64 bits, unlike the guide id below. QVariant conversions do not fail
                 // loudly: an invalid or non-numeric value becomes 0 here and in toInt, and an
                 // invalid one becomes false in toBool.
                 CstNumeroAGUIAConsultaA =
                     AgendaAbertura::valor(QStringLiteral("CstNumeroAGUIAConsultaA")).toLongLong();
                 IDDaGuiaC = AgendaAbertura::valor(QStringLiteral("IDDaGuiaC")).toInt();
                 // Tells a new guide from an existing one apart from IDDaGuiaC, so the opener has
                 // to set the two consistently; nothing here compares them.
                 NovaGuiaConsulta = AgendaAbertura::valor(QStringLiteral("NovaGuiaConsulta")).toBool();
             },
         .create =
             [] { return static_cast<QWidget *>(FormRegistry::into(frmTISSGuiaConsultaV400::TISSGuiaConsultaV400)); },
         .after = {}});
    // The billing side: the opener's GuRegOrigem, origin, guide (GuiasEditores::consultaFaturamentoV400).
    FormRegistry::add(GuiasEditores::kConsultaFaturamentoV400,
                      {.before =
                           [] {
                               // Same test with the billing key. The clinic and billing
                               // consultation editors share three value names, so the window key
                               // is what keeps an opening of one from being taken by the other.
                               if (AgendaAbertura::janela() != GuiasEditores::kConsultaFaturamentoV400)
                                   return;
                               using namespace frmTISSGuiaConsultaFaturamentoV400;
                               // This name also exists in the clinic editor's namespace. The using
                               // directive is local to the lambda, so the assignment reaches the
                               // billing form's variable; at file scope the two would be
                               // ambiguous.
                               CstNumeroAGUIAConsultaA =
                                   AgendaAbertura::valor(QStringLiteral("CstNumeroAGUIAConsultaA")).toLongLong();
                               // The origin is the one value the clinic consultation editor does
                               // not receive. It is copied as text, without translation, and an
                               // invalid value gives an empty string.
                               TipoOrigempf = AgendaAbertura::valor(QStringLiteral("TipoOrigempf")).toString();
                               IDDaGuiaC = AgendaAbertura::valor(QStringLiteral("IDDaGuiaC")).toInt();
                               NovaGuiaConsulta = AgendaAbertura::valor(QStringLiteral("NovaGuiaConsulta")).toBool();
                           },
                       .create =
                           [] {
                               // The cast fixes the lambda's return type as QWidget *, so that the
                               // creators agree on one signature although each form has its own
                               // class.
                               return static_cast<QWidget *>(FormRegistry::into(
                                   frmTISSGuiaConsultaFaturamentoV400::TISSGuiaConsultaFaturamentoV400));
                           },
                       .after = {}});
    // The SP/SADT editors: the clinic side ("Gerar de Exames", the guide list's "Nova Guia" and
    // "Alterar Guia" on kind "S") and the billing side by name.
    FormRegistry::add(GuiasEditores::kSADTV400,
                      {.before =
                           [] {
                               // The clinic SP/SADT editor follows the same protocol with its own
                               // names (IDDaGuiaSPE, NovaGuiaSPExame), and takes no origin.
                               if (AgendaAbertura::janela() != GuiasEditores::kSADTV400)
                                   return;
                               using namespace frmTISSGuiaSPSADTExamesV400;
                               CstNumeroAGUIASPExamesA =
                                   AgendaAbertura::valor(QStringLiteral("CstNumeroAGUIASPExamesA")).toLongLong();
                               IDDaGuiaSPE = AgendaAbertura::valor(QStringLiteral("IDDaGuiaSPE")).toInt();
                               NovaGuiaSPExame = AgendaAbertura::valor(QStringLiteral("NovaGuiaSPExame")).toBool();
                           },
                       .create =
                           [] {
                               return static_cast<QWidget *>(
                                   FormRegistry::into(frmTISSGuiaSPSADTExamesV400::TISSGuiaSPSADTExamesV400));
                           },
                       .after = {}});
    FormRegistry::add(GuiasEditores::kSADTFaturamentoV400,
                      {.before =
                           [] {
                               // The key has to match the one given to add just above. If a copied
                               // block keeps the clinic key here, this form opens with whatever
                               // its variables held before.
                               if (AgendaAbertura::janela() != GuiasEditores::kSADTFaturamentoV400)
                                   return;
                               using namespace frmTISSGuiaSPSADTExamesFaturamentoV400;
                               CstNumeroAGUIASPExamesA =
                                   AgendaAbertura::valor(QStringLiteral("CstNumeroAGUIASPExamesA")).toLongLong();
                               // Its name ends in S, unlike the consultation's TipoOrigempf; an
                               // opener that sends the other spelling leaves this one empty.
                               TipoOrigempfS = AgendaAbertura::valor(QStringLiteral("TipoOrigempfS")).toString();
                               IDDaGuiaSPE = AgendaAbertura::valor(QStringLiteral("IDDaGuiaSPE")).toInt();
                               NovaGuiaSPExame = AgendaAbertura::valor(QStringLiteral("NovaGuiaSPExame")).toBool();
                           },
                       .create =
                           [] {
                               return static_cast<QWidget *>(FormRegistry::into(
                                   frmTISSGuiaSPSADTExamesFaturamentoV400::TISSGuiaSPSADTExamesFaturamentoV400));
                           },
                       .after = {}});
    // The individual fee guide editor: the opener's GuRegOrigem (-1: origin "P"), the guide
    // (GuiasEditores::honorarioV400).
    FormRegistry::add(GuiasEditores::kHonorarioV400,
                      {.before =
                           [] {
                               // The fee editor has no clinic and billing pair: this single entry
                               // serves it, and it takes the origin as the billing editors do.
                               if (AgendaAbertura::janela() != GuiasEditores::kHonorarioV400)
                                   return;
                               using namespace frmTISSGuiaHonorarioIndividualV400;
                               CstNumeroAHonorarioA =
                                   AgendaAbertura::valor(QStringLiteral("CstNumeroAHonorarioA")).toLongLong();
                               // The origin letter must already be worked out by the opener; the
                               // code here does not derive it from CstNumeroAHonorarioA, not even
                               // when that is -1.
                               TipoOrigempfH = AgendaAbertura::valor(QStringLiteral("TipoOrigempfH")).toString();
                               IDDaGuiaSPH = AgendaAbertura::valor(QStringLiteral("IDDaGuiaSPH")).toInt();
                               NovaGuiaHonorario =
                                   AgendaAbertura::valor(QStringLiteral("NovaGuiaHonorario")).toBool();
                           },
                       .create =
                           [] {
                               return static_cast<QWidget *>(FormRegistry::into(
                                   frmTISSGuiaHonorarioIndividualV400::TISSGuiaHonorarioIndividualV400));
                           },
                       .after = {}});
}

// The exam-request windows as the program opens them: "Modelos" > "Guia de Solicitação de Exames"
// (the model editor, modal), the agenda's item (the guide of the appointment under the agenda's
// cursor) and the patient registry's "Exames" (the list of its current patient).
#include "Aberturas.h"
#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "FormRegistrations.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestSession.h"
#include "frmCadastroModelosGuiaExames.h"
#include "frmGuiaSADTSolicitacaoExames.h"
#include "frmListaGuiasDeSolicitacaoExames.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>

// Opens three modal windows in turn, one by a menu click and two through RegisteredForms, each
// with a handler that checks the window and accepts it. The handler has to be registered before
// the opening call, since that call returns only after the window closes. The second and third
// windows depend on a shared dataset of DmClinica, which the test opens and positions on a known
// row first. Each handler adds its window's name to one list, compared at the end.
TEST(SolicitacaoExamesMenu, TheMenuTheAgendaAndThePatientRegistryOpenTheirWindows)
{
    registerForms();
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    auto window = makeMainWindow();
    ScriptedDialogs dialogs;
    QStringList vistos;
    dialogs.onModal(QStringLiteral("TCadastroModelosGuiaExames"), [&](QWidget *w) {
        vistos << w->objectName();
        EXPECT_TRUE(w->isModal());
        static_cast<QDialog *>(w)->accept();
    });
    // A missing item fails an ASSERT inside clickItem, which leaves only that helper; the test
    // goes on, and the list of names at the end comes up short.
    clickItem(*window, "GuiadeSolicitaodeExames1");

    CatalogDataset *agenda = DmClinica->dsAgendaConsulta;
    // Closed before the parameters change, so that open() below runs with this set and not with
    // rows left from earlier use.
    agenda->close();
    agenda->setParam(QStringLiteral("pCliID"), 1);
    agenda->setParam(QStringLiteral("pMedID"), 1);
    agenda->setParam(QStringLiteral("pConData"), QDate::currentDate());
    agenda->setParam(QStringLiteral("pConStatus"), QStringLiteral("C"));
    agenda->setParam(QStringLiteral("pConStatus2"), QStringLiteral("T"));
    agenda->open();
    // The guide gets no appointment number from the call below, only the origin "AGENDA"; the
    // cursor left here on 40850 is what lblConCodigo must show.
    ASSERT_TRUE(agenda->locate(QStringLiteral("Con_Codigo"), 40850));
    dialogs.onModal(QStringLiteral("TGuiaSADTSolicitacaoExames"), [&](QWidget *w) {
        vistos << w->objectName();
        auto *guia = static_cast<TGuiaSADTSolicitacaoExames *>(w);
        EXPECT_EQ(guia->lblConCodigo->text(), QStringLiteral("40850"));
        EXPECT_EQ(guia->lkpSolicitante->currentData().toLongLong(), 1);
        guia->accept();
    });
    RegisteredForms::openModal(Aberturas::kSolicitacaoExames, {.OigemGuiSolExames = QStringLiteral("AGENDA")});
    // Closed only after openModal returns, because the guide works from this cursor while it is
    // open.
    agenda->close();

    CatalogDataset *pacientes = DmClinica->dsVestrelPaciente;
    pacientes->close();
    pacientes->setParam(QStringLiteral("pCLIID"), 1);
    pacientes->setParam(QStringLiteral("pPacNome"), QStringLiteral("João Pedro%"));
    pacientes->setParam(QStringLiteral("pPacCodigo"), -1);
    pacientes->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    pacientes->open();
    ASSERT_TRUE(pacientes->locate(QStringLiteral("Pac_Codigo"), 35002));
    dialogs.onModal(QStringLiteral("TListaGuiasDeSolicitacaoExames"), [&](QWidget *w) {
        vistos << w->objectName();
        // Read while the list is still open: with the cursor on patient 35002, the current guide
        // must be 74002.
        EXPECT_EQ(DmClinica->dsListaGuiaExamePAc->value(QStringLiteral("gui_ID")).toLongLong(), 74002);
        static_cast<QDialog *>(w)->accept();
    });
    RegisteredForms::openModal(QStringLiteral("TListaGuiasDeSolicitacaoExames"));
    pacientes->close();

    // Checks inside a handler that never runs would pass unnoticed; this comparison fails if a
    // window did not open, opened twice or came out of order.
    EXPECT_EQ(vistos, (QStringList{"TCadastroModelosGuiaExames", "TGuiaSADTSolicitacaoExames",
                                   "TListaGuiasDeSolicitacaoExames"}));
    EXPECT_TRUE(frmGuiaSADTSolicitacaoExames::GuiaSADTSolicitacaoExames.isNull());
    window.reset();
    TestSession::logout();
}

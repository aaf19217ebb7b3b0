// The billing worklist driven offscreen as the billing staff use it: opened from the menu, a
// search by Enter, the field precedence, sorting, the menu's enabling, the "Filtrar" entries,
// the lot list, the refused input and the print.
#include "CapturedPrinter.h"
#include "DmClinicaDados.h"
#include "FaturaGuiasFixture.h"
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "ReportPreview.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmFaturaGuias.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace FaturaGuiasFormCasos {

namespace {

// The guides the form holds now, without order. The row shown for an empty result has no guide and
// is skipped, so it gives an empty set.
std::set<qint64> guias(const TFaturaGuias &f)
{
    std::set<qint64> ids;
    for (const QVariantMap &l : f.linhas())
        if (!FaturaGuias::semGuia(l))
            ids.insert(l.value(QStringLiteral("GuID")).toLongLong());
    return ids;
}

// The index is used as the grid row to pick, which relies on linhas() following the order on
// screen. It is valid only until the next search or sort, so callers ask for it right before
// picking. A guide not in the list gives -1.
int linhaDaGuia(const TFaturaGuias &f, qint64 guId)
{
    for (int i = 0; i < f.linhas().size(); ++i)
        if (f.linhas().at(i).value(QStringLiteral("GuID")).toLongLong() == guId)
            return i;
    return -1;
}

// CHECKSUM TABLE returns one row per table with the checksum in the second column. Joined with
// ';', the values let a test compare the contents of both tables before and after an action.
QString somaDasGuias()
{
    QSqlDatabase db = TestDatabase::connection();
    QSqlQuery q(db);
    q.exec(QStringLiteral("CHECKSUM TABLE vestrel35_guias.guia_tuss_novopadrao, vestrel35_guias.lotenovopadrao"));
    QString s;
    while (q.next())
        s += q.value(1).toString() + u';';
    return s;
}

// Clicks the middle of a title as a user would. The position is relative to the header's viewport
// and takes scrolling into account, so the viewport has to be the widget that gets the click, and
// the column has to be in view.
void clicaTitulo(QTableView *grade, int coluna)
{
    QHeaderView *h = grade->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
}

} // namespace

// Gives each test a shown form over fresh data. The data and the login come before the form is
// built, and the form is destroyed before the logout, so it exists only while a user is signed in.
class FaturaGuiasFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FaturaGuiasFixture::carrega();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        form = std::make_unique<TFaturaGuias>();
        // Title clicks go by pixel position, so the form gets a fixed, wide size.
        form->resize(1400, 800);
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        TestSession::logout();
    }
    // The form opens on the guides not yet billed, so the stage is switched first; otherwise only
    // 910001 and 910009 would be listed instead of all nine.
    void pesquisaTodas()
    {
        FormDriver(form.get()).click(QStringLiteral("rgTodas"));
        FormDriver(form.get()).click(QStringLiteral("btnPesquisar"));
    }
    std::unique_ptr<TFaturaGuias> form;
};

// Works without the fixture class because here the main window creates the form, reached through
// the global FaturaGuias pointer. The forms are registered before the menu entry is used.
TEST(FaturaGuiasMenu, TheMenuRowOpensTheWorklistTabOnce)
{
    FaturaGuiasFixture::carrega();
    registerForms();
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    auto window = makeMainWindow();
    ScriptedDialogs dialogs;
    // Counted beforehand so the test does not depend on how many tabs the window starts with.
    const int antes = window->PageControl1->count();
    clickItem(*window, "Guias2");
    ASSERT_FALSE(frmFaturaGuias::FaturaGuias.isNull());
    EXPECT_EQ(window->PageControl1->count(), antes + 1);
    EXPECT_EQ(window->PageControl1->tabText(window->PageControl1->currentIndex()).trimmed(), "Faturar");
    EXPECT_EQ(frmFaturaGuias::FaturaGuias->lbTotalG->text(), "0 guias");
    EXPECT_EQ(frmFaturaGuias::FaturaGuias->lbTotal->text(), "R$ 0,00");
    EXPECT_TRUE(frmFaturaGuias::FaturaGuias->linhas().isEmpty()) << "no search when it opens";
    EXPECT_TRUE(frmFaturaGuias::FaturaGuias->rgGuiaHospital->isChecked());
    EXPECT_TRUE(frmFaturaGuias::FaturaGuias->rgNaoFatura->isChecked());
    EXPECT_EQ(frmFaturaGuias::FaturaGuias->rgGuiaHospital->text(), "Guias da Clínica");
    // Leaves the worklist's tab, so the second click has to bring it forward for the title check
    // below to hold.
    window->PageControl1->setCurrentIndex(0);
    clickItem(*window, "Guias2");
    EXPECT_EQ(window->PageControl1->count(), antes + 1) << "a second open brings the tab forward";
    EXPECT_EQ(window->PageControl1->tabText(window->PageControl1->currentIndex()).trimmed(), "Faturar");
    // The window and its tab go before the logout, in the same order as the fixture's TearDown.
    window.reset();
    TestSession::logout();
}

TEST_F(FaturaGuiasFormTest, EnterSearchesWithTheWinningFieldAndTheTotals)
{
    ScriptedDialogs dialogs;
    FormDriver drive(form.get());
    // 910002 is already in a lot, so the stage selected at opening would not find it.
    drive.click("rgTodas");
    drive.type("editDataIni", "01/03/2026");
    drive.key("editDataIni", Qt::Key_Return);
    EXPECT_TRUE(form->linhas().isEmpty()) << "Enter in the start date does not search";

    // Patient and start date are both filled when the registration number is searched. Both must
    // come back empty, which shows that the winning field clears the others instead of being
    // combined with them.
    drive.type("editPaciente", "Teste");
    drive.type("editNumeroRegistro", "910002");
    drive.key("editNumeroRegistro", Qt::Key_Return);
    EXPECT_EQ(guias(*form), std::set<qint64>{910002});
    EXPECT_EQ(drive.text("editPaciente"), "") << "the registration number wins";
    EXPECT_EQ(drive.text("editDataIni"), "");
    EXPECT_EQ(drive.text("lbTotalG"), "1 guia(s)");
    EXPECT_EQ(drive.text("lbTotal"), "R$ 200,00");

    drive.click("btnLimparPEsq");
    EXPECT_TRUE(form->linhas().isEmpty());
    EXPECT_EQ(drive.text("editNumeroRegistro"), "");
    EXPECT_TRUE(form->rgTodas->isChecked()) << "the radios keep their choice";

    // Patient and doctor do combine: "Teste" alone fits 910002 and 910003, and only the
    // appointment of 910003 is with José.
    drive.type("editPaciente", "Teste");
    drive.type("editMedico", "José");
    drive.key("editMedico", Qt::Key_Return);
    EXPECT_EQ(guias(*form), std::set<qint64>{910003});

    drive.click("btnLimparPEsq");
    drive.type("editPaciente", "ninguém com este nome");
    drive.click("btnPesquisar");
    // The row for an empty result is counted in the guide label but adds nothing to the total.
    ASSERT_EQ(form->linhas().size(), 1);
    EXPECT_EQ(form->linhas().at(0).value("NomePaciente").toString(), "Nenhum registro encontrado");
    EXPECT_EQ(drive.text("lbTotalG"), "1 guia(s)");
    EXPECT_EQ(drive.text("lbTotal"), "R$ 0,00");
}

TEST_F(FaturaGuiasFormTest, TheFieldsRefuseWhatTheyCannotHold)
{
    FormDriver drive(form.get());
    struct Caso
    {
        const char *campo;
        const char *digitado;
        const char *fica;
    };
    // Letters are dropped from the number fields, and text stops at 18 characters for the
    // registration number and at 20 for the other guide numbers and the password. Dates get their
    // slashes while typing, and the digit that would complete an unacceptable date is refused:
    // 30/02/2024 does not exist and stops at "30/02/202". 31/12/2021 stops the same way, while the
    // very next day, 01/01/2022, is accepted.
    const Caso casos[] = {
        {"editNumeroRegistro", "12a3", "123"},
        {"editNumeroRegistro", "1234567890123456789", "123456789012345678"},
        {"editLote", "9x", "9"},
        {"editNumGuiaPrest", "123456789012345678901", "12345678901234567890"},
        {"editNumGuiaOp", "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST"},
        {"editNumSolicita", "123456789012345678901", "12345678901234567890"},
        {"editSenha", "123456789012345678901", "12345678901234567890"},
        {"editDataIni", "31122021", "31/12/202"},
        {"editDataFim", "01012022", "01/01/2022"},
        {"editDataAtendimento", "30/02/2024", "30/02/202"},
        {"editDataAtendimento", "15/0a3/2024", "15/03/2024"},
    };
    for (const Caso &c : casos) {
        // Several cases share a field, so it is emptied first; otherwise the text would be added
        // to what the previous case left.
        drive.replace(c.campo, QString());
        drive.type(c.campo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(drive.text(c.campo), c.fica) << c.campo << " " << c.digitado;
    }
}

TEST_F(FaturaGuiasFormTest, ATitleSortsAndRecursoPutsTheLoadOrderBack)
{
    ScriptedDialogs dialogs;
    pesquisaTodas();
    ASSERT_EQ(form->linhas().size(), 9);
    // Remembered from the load order, by day, to compare with after the sort is undone.
    const qint64 primeiroPorDia = form->linhas().at(0).value("GuID").toLongLong();
    clicaTitulo(form->dbGuias, 8); // "Paciente"
    QStringList nomes;
    for (const QVariantMap &l : form->linhas())
        nomes << l.value("NomePaciente").toString();
    // The expected order uses a locale-aware comparison, so it follows the same language rules on
    // any machine. The fixed first name below makes sure that the list was really reordered, as
    // the load order starts with "Paula Souza".
    QStringList ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    EXPECT_EQ(nomes, ordenados);
    EXPECT_EQ(nomes.first(), "Carlos_Lima");
    clicaTitulo(form->dbGuias, 4); // "Recurso"
    EXPECT_EQ(form->linhas().at(0).value("GuID").toLongLong(), primeiroPorDia);
    EXPECT_EQ(form->linhas().last().value("GuID").toLongLong(), 910009);
}

TEST_F(FaturaGuiasFormTest, ReceiptEntriesOnlyOnAGuideOfAFinalisedLot)
{
    ScriptedDialogs dialogs;
    pesquisaTodas();
    FormDriver drive(form.get());
    struct Caso
    {
        qint64 guia;
        bool recebe;
    };
    // One guide for each situation: 910004 in finalised lot 910003, 910003 in a lot that is only
    // sent, and 910001 in no lot.
    for (const Caso &c : {Caso{910004, true}, Caso{910003, false}, Caso{910001, false}}) {
        drive.pickRow("dbGuias", linhaDaGuia(*form, c.guia));
        // Emitting the signal by hand runs the code that enables the entries without opening the
        // menu, which would wait for input.
        form->PopupMenu1->aboutToShow();
        EXPECT_EQ(form->linhaAtual().value("GuID").toLongLong(), c.guia);
        for (QAction *a : {form->Receber1, form->EfetuarRecebimentoSemGlosa1,
                           form->Efetuarrecebimentoautomticodetodasasguiasdestelote1})
            EXPECT_EQ(a->isEnabled(), c.recebe) << c.guia << " " << a->text().toStdString();
        // These entries do not depend on the lot and must stay enabled for all three guides.
        for (QAction *a : {form->Guia1, form->Gerarguiaderecurso1, form->ExcluirGuiadeRecurso1, form->Imprimir1})
            EXPECT_TRUE(a->isEnabled());
    }
    // Separators are written as "-", so one comparison covers texts, order and grouping.
    QStringList textos;
    for (QAction *a : form->PopupMenu1->actions())
        textos << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(textos, (QStringList{"Guia", "-", "Gerar guia de recurso", "Remover Guia de Recurso", "-",
                                   "Efetuar Recebimento manual desta guia", "Efetuar Recebimento automático desta guia",
                                   "Efetuar recebimento automático de todas as guias deste lote", "-", "Filtrar", "-",
                                   "Imprimir"}));
}

TEST_F(FaturaGuiasFormTest, EachFiltrarEntrySearchesTheGuidesValue)
{
    ScriptedDialogs dialogs;
    FormDriver drive(form.get());
    struct Caso
    {
        qint64 guia;
        // A pointer to member lets the table name an action before there is a form to take it
        // from; ->* applies it to the form of the running test.
        QAction *TFaturaGuias::*entrada;
        const char *campo;
        const char *valor;
        std::set<qint64> esperado;
    };
    const Caso casos[] = {
        {910002, &TFaturaGuias::Guiasdestepaciente1, "editPaciente", "Teste a%b Silva", {910002}},
        {910009, &TFaturaGuias::Guiasdestemedico1, "editMedico", "Dra. Marina Lopes", {910002, 910009}},
        {910009, &TFaturaGuias::Guiasdestadata1, "editDataAtendimento", "18/03/2026", {910009}},
        {910009, &TFaturaGuias::Guiadesteatendimento1, "editNumeroRegistro", "-1", {910009}},
        {910004, &TFaturaGuias::Guiasdestelote1, "editLote", "910003", {910004, 910005, 910006, 910007, 910008}},
    };
    for (const Caso &c : casos) {
        // Each case needs the full list again, because the entry triggered in the previous one
        // narrowed it.
        pesquisaTodas();
        // The stage and the operator are changed after the search, so the list stays while the
        // inputs no longer match it. The entry must set the stage back and clear the operator
        // itself: with "not billed" left on, the lot case would find none of its five guides.
        drive.click("rgNaoFatura");
        drive.type("editConvenio", "Vida");
        drive.pickRow("dbGuias", linhaDaGuia(*form, c.guia));
        (form.get()->*c.entrada)->trigger();
        EXPECT_TRUE(form->rgTodas->isChecked());
        EXPECT_EQ(drive.text(c.campo), c.valor);
        EXPECT_EQ(drive.text("editConvenio"), "") << "LimpaCampos first";
        EXPECT_EQ(guias(*form), c.esperado) << c.campo;
        // Without this, the value the entry filled in would narrow the next pesquisaTodas().
        drive.click("btnLimparPEsq");
    }
}

TEST_F(FaturaGuiasFormTest, GuidesOfThisLotWithoutLotAndTheEmptyRowSearchNothing)
{
    ScriptedDialogs dialogs;
    FormDriver drive(form.get());
    pesquisaTodas();
    drive.pickRow("dbGuias", linhaDaGuia(*form, 910001));
    // The answer is set up before the trigger because the message box blocks until it is answered.
    dialogs.answerMessageBox(Dialogs::Ok, "Esta guia não esta em um lote");
    form->Guiasdestelote1->trigger();
    EXPECT_EQ(form->linhas().size(), 9) << "the list stays";
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "VESTREL DIZEZURI");

    drive.type("editPaciente", "ninguém com este nome");
    drive.click("btnPesquisar");
    // With only the row for an empty result there is no guide to take a value from. The patient's
    // text staying in its field shows that no entry went on to clear the fields.
    for (QAction *a : form->Filtrar1->actions())
        a->trigger();
    ASSERT_EQ(form->linhas().size(), 1);
    EXPECT_EQ(drive.text("editPaciente"), "ninguém com este nome");
}

TEST_F(FaturaGuiasFormTest, LoteOpensTheLotListAndSearchesAgain)
{
    ScriptedDialogs dialogs;
    FormDriver drive(form.get());
    pesquisaTodas();
    const QString antes = somaDasGuias();
    // Registered before the click, since the lot list is modal and the click returns only once it
    // is closed. Rejecting it leaves without choosing anything, so the checksums must be equal and
    // the nine guides still listed.
    dialogs.onModal(QStringLiteral("TLoteNovoPadrao"), [](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    drive.click("btnlote");
    EXPECT_EQ(somaDasGuias(), antes);
    EXPECT_EQ(form->linhas().size(), 9);
}

TEST_F(FaturaGuiasFormTest, ImprimirPrintsTheListInItsOrderWithCountAndTotal)
{
    ScriptedDialogs dialogs;
    CapturedPrinter printer;
    pesquisaTodas();
    // Sorting by patient makes the two orders differ: by day "Teste a%b Silva" (11/03) comes
    // before "Carlos_Lima" (13/03), by name after it.
    clicaTitulo(form->dbGuias, 8);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("lista.pdf"));
    int paginas = 0;
    dialogs.answerSaveFile(pdf);
    // Runs while the preview is open, inside the trigger() below, so capturing the locals by
    // reference is sound. Closing comes last because it ends the preview that the other two
    // actions need.
    dialogs.onModal(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        paginas = static_cast<ReportPreview *>(w)->pageCount();
        w->findChild<QAction *>(QStringLiteral("actImprimir"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    form->Imprimir1->trigger();
    EXPECT_GE(paginas, 1);
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(QFile::exists(pdf));
    // Whitespace is collapsed on both sides, so the exported file and the printed job are compared
    // by their text and not by their layout.
    EXPECT_EQ(CapturedPrinter::pdfText(pdf).simplified(), printer.text(0).simplified());
    const QString texto = printer.text(0).simplified();
    // The total is the sum of the nine listed values, 100 + 200 + ... + 900 = 4.500,00.
    for (const char *t : {"Lista de Guias", "Clínica São Lucas", "Paula Souza", "Sem Atendimento", "Total de Guias:",
                          "9 guia(s)", "Valor Total:", "R$ 4.500,00", "Página: 1 de", "Horizonte Coop"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_LT(texto.indexOf("Carlos_Lima"), texto.indexOf("Teste a%b Silva")) << "the screen's order";
}

} // namespace FaturaGuiasFormCasos

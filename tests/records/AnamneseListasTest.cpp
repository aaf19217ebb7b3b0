// The anamnesis search, the anamnesis and propaedeutics list (with the real text editor) and the
// exams list, driven offscreen over the demo texts and small fixtures.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>

#include "DataTestConnection.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "DocumentForms.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "MorseRegras.h"
#include "PdfProbe.h"
#include "RichEditorFrame.h"
#include "Rtf.h"
#include "TestSession.h"
#include "frmAnamnese.h"
#include "frmAnamneseEvoluir.h"
#include "frmListagemExames.h"
#include "frmLocalizaAnamnese.h"

namespace AnamneseListasCasos {

using DocumentForms::scalar;

namespace {

// Reads one field from each record, in list order, as text. A null or closed dataset gives an
// empty list, just as an open one without records does, so a test that must tell the two apart
// checks isOpen() itself. An SQL NULL comes out as an empty string.
QStringList coluna(const Dataset *ds, const QString &campo)
{
    QStringList out;
    if (ds && ds->isOpen())
        for (int i = 0; i < ds->recordCount(); ++i)
            out << ds->valueAt(i, ds->fieldIndex(campo)).toString();
    return out;
}

// --- the search ---

class LocalizaAnamnese : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"anamnese", "cad_paciente"});
    }
    // The patient list belongs to the shared DmClinica and outlives the form. It is closed before
    // the form is built so that a patient found earlier, by another test or by the first of two
    // logins in the same test, cannot enable the menu.
    void open(TestSession::User user)
    {
        TestSession::loginAs(user);
        DmClinica->dsVestrelPaciente->close(); // no patient listed yet
        form = std::make_unique<TLocalizaAnamnese>();
        form->show();
    }
    // The kind is chosen first and the text is then replaced whole, because changing the kind
    // keeps whatever was typed for the previous search.
    void busca(QRadioButton *tipo, const QString &texto)
    {
        tipo->click();
        FormDriver(form.get()).replace(QStringLiteral("editLocalizar"), texto);
        FormDriver(form.get()).click(QStringLiteral("btnPesquisa"));
    }
    // Opens the list through the menu item and reports whether "Nova" and "Alterar" show.
    std::pair<bool, bool> botoesDaLista(QAction *item)
    {
        std::pair<bool, bool> vistos{true, true};
        // The handler is queued before the item is triggered: trigger() stays inside the modal
        // list until the handler closes it, so nothing after it could still look at the window.
        dialogs.onModal(QStringLiteral("TAnamnese"), [&](QWidget *w) {
            auto *lista = qobject_cast<TAnamnese *>(w);
            // isHidden() asks whether the button itself was hidden, whatever the visibility of its
            // parents, so the answer does not depend on the moment at which the window gets
            // painted.
            vistos = {!lista->btnNova->isHidden(), !lista->btnAltera->isHidden()};
            // Taken while the list is still open. Each call overwrites the previous value, so a
            // test compares it before opening the next list.
            aberta = lista->abertura();
            lista->close();
        });
        // The enabled state of the items is worked out when the menu pops up, so that handler runs
        // first, as it would for a user.
        form->PopupMenu1Popup();
        item->trigger();
        return vistos;
    }

    // Declared before form and therefore destroyed after it: a box raised while the form is being
    // torn down still meets the scripted answers.
    ScriptedDialogs dialogs;
    std::unique_ptr<TLocalizaAnamnese> form;
    Aberturas::Anamnese aberta; // what the last list was opened with
};

// Follows the menu through three states: off with no patient listed, on after "Ana" is found, and
// off again after a search that finds nobody. PopupMenu1Popup() is called before each check
// because the items change there and not when the search ends.
TEST_F(LocalizaAnamnese, SearchesAsTheBrowserAndEnablesTheMenuWithAPatient)
{
    open(TestSession::User::Medico);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Localizar Anamnese, Exames ou Escala de Morse"));
    form->PopupMenu1Popup();
    EXPECT_FALSE(form->VisualizarAnamnese1->isEnabled());
    EXPECT_FALSE(form->VisualizarExame1->isEnabled());
    EXPECT_FALSE(form->EscalaMorse1->isEnabled());
    // A blank search does nothing.
    busca(form->rbNome, QStringLiteral("   "));
    busca(form->rbNome, QStringLiteral("Ana"));
    EXPECT_EQ(coluna(DmClinica->dsVestrelPaciente, QStringLiteral("Pac_Nome")),
              QStringList{QStringLiteral("Ana Beatriz Costa")});
    form->PopupMenu1Popup();
    EXPECT_TRUE(form->VisualizarAnamnese1->isEnabled());
    EXPECT_TRUE(form->EscalaMorse1->isEnabled());
    // Changing the kind keeps the text.
    form->rbCPF->click();
    EXPECT_EQ(form->editLocalizar->text(), QStringLiteral("Ana"));
    // A removed patient's CPF and a record number that is no number: the browser's messages.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O CPF foi encontrado em um paciente removido"));
    // The CPF is complete and belongs to a patient on file, so this search ends in a message of
    // its own and not in the "none found" one. Its answer had to be queued beforehand, since the
    // box blocks inside the click.
    busca(form->rbCPF, QStringLiteral("27182818205"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum paciente encontrado com este nome"));
    busca(form->rbProntuario, QStringLiteral("abc"));
    form->PopupMenu1Popup();
    // The failed search leaves no earlier patient behind: the item that was on after "Ana" is off
    // again.
    EXPECT_FALSE(form->VisualizarExame1->isEnabled());
}

// Goes through the menu item's name instead of the fixture's open(), so the local w owns the
// window here and the form member stays empty.
TEST_F(LocalizaAnamnese, TheMenuItemOpensItWithAnEmptySearchText)
{
    TestSession::loginAs(TestSession::User::Medico);
    std::unique_ptr<QWidget> w = DocumentForms::open(QStringLiteral("Anamnese1"));
    // Inside this test the local name hides the fixture's busca() method.
    auto *busca = qobject_cast<TLocalizaAnamnese *>(w.get());
    ASSERT_NE(busca, nullptr);
    busca->editLocalizar->setText(QStringLiteral("Maria"));
    // Hiding and showing the same window stands for a second opening. The text has to be gone then
    // too, and not merely because a newly built form starts empty.
    busca->hide();
    busca->show();
    EXPECT_TRUE(busca->editLocalizar->text().isEmpty());
}

// Two conditions have to hold together for the buttons to show: a doctor is logged in and the list
// is the anamnesis one. The doctor gets neither button on the exams item, and the other user gets
// neither even on the anamnesis.
TEST_F(LocalizaAnamnese, NewAndChangeOnlyForADoctorOnTheAnamnesis)
{
    open(TestSession::User::Medico);
    busca(form->rbProntuario, QStringLiteral("35001"));
    EXPECT_EQ(botoesDaLista(form->VisualizarAnamnese1), std::make_pair(true, true));
    // Opened from the search, the list receives type "D", the patient found and 0 as the
    // appointment, because no appointment is involved here.
    EXPECT_EQ(aberta, (Aberturas::Anamnese{.AnamTipo = "D", .PacCodigoIDAnam = 35001, .ConCodigoAnam = 0}));
    // The exams item opens the same TAnamnese window, which is why botoesDaLista() serves both
    // items.
    EXPECT_EQ(botoesDaLista(form->VisualizarExame1), std::make_pair(false, false));
    // The first form is destroyed before the second login, so each user is checked on a form built
    // under their own session.
    form.reset();
    open(TestSession::User::FuncionarioTodos);
    busca(form->rbProntuario, QStringLiteral("35001"));
    EXPECT_EQ(botoesDaLista(form->VisualizarAnamnese1), std::make_pair(false, false));
    // "Escala de Morse" opens the patient's assessments.
    dialogs.onModal(QStringLiteral("TEscalaMorse"), [](QWidget *w) { w->close(); });
    form->PopupMenu1Popup();
    form->EscalaMorse1->trigger();
}

// --- the list ---

class ListaAnamnese : public ::testing::Test
{
protected:
    // Each added row misses the list by a single column: 54901 has the right clinic but patient
    // 35002, and 54902 has the right patient but clinic 2. A query that lost either condition
    // would show the extra id in ids().
    void SetUp() override
    {
        TestDatabase::reset({"anamnese"});
        TestSession::loginAs(TestSession::User::Medico);
        // Another patient's and the branch's texts never show.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.anamnese (An_ID, Pac_Codigo, Cli_ID, An_Texto, An_Data, an_Tipo, Med_ID) "
            "VALUES (54901, 35002, 1, '{\\\\rtf1 outro paciente\\\\par}', CURDATE(), 'D', 1), "
            "(54902, 35001, 2, '{\\\\rtf1 filial\\\\par}', CURDATE(), 'D', 1)");
    }
    // The form goes before the fixture's members do, so whatever it does while closing still runs
    // under the fixed clock and the scripted dialogs.
    void TearDown() override { form.reset(); }
    // The window belongs to form and the pointer returned is a view of it, valid until form is
    // reset or assigned again. The defaults are the patient most tests use and no appointment.
    TAnamnese *open(const QString &tipo, qint64 pac = 35001, qint64 con = 0)
    {
        form = DocumentForms::open(Aberturas::kAnamnese,
                                   {.AnamTipo = tipo, .PacCodigoIDAnam = pac, .ConCodigoAnam = con});
        return qobject_cast<TAnamnese *>(form.get());
    }
    FormDriver drive() const { return FormDriver(form.get()); }
    static QStringList ids() { return coluna(DmClinica->dsListaAnamnese, QStringLiteral("An_id")); }
    TAnamnese *f() const { return qobject_cast<TAnamnese *>(form.get()); }
    QString shown() const { return f()->memTexto->toPlainText(); }
    // Counts the whole table, across patients and clinics, so a row written under the wrong
    // patient would be noticed as well.
    static int rows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM anamnese")).toInt(); }

    // The day is the real one because the rows are dated by the database's CURDATE(); only the
    // time is pinned. With a fixed date the age of a text would change from one run to the next.
    FixedClock clock{QDateTime(QDate::currentDate(), QTime(10, 0))};
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form;
};

TEST_F(ListaAnamnese, NewestFirstAndTheSelectedTextShows)
{
    open(QStringLiteral("D"));
    EXPECT_EQ(f()->lbtitulo->text(), QStringLiteral("ANAMNESE"));
    EXPECT_EQ(f()->btnNova->text(), QStringLiteral("Nova Anamnse"));
    EXPECT_EQ(ids(), (QStringList{"54004", "54001", "54002", "54003"}));
    EXPECT_EQ(coluna(DmClinica->dsListaAnamnese, QStringLiteral("Med_Nome")).at(0),
              QStringLiteral("Dra. Marina Lopes"));
    // No row has been picked yet: the first record is current as soon as the list opens, and its
    // text is already shown.
    EXPECT_TRUE(shown().contains(QStringLiteral("Dra. Marina")));
    EXPECT_EQ(drive().text(QStringLiteral("edtPaciente")), QStringLiteral("Maria Aparecida dos Santos"));
    drive().pickRow(QStringLiteral("GrListaAnamnese"), 2);
    EXPECT_TRUE(shown().contains(QStringLiteral("Retorno"))) << shown().toStdString();
    EXPECT_TRUE(f()->btnImprimir->isEnabled());
    // Another doctor's text of today is refused.
    drive().pickRow(QStringLiteral("GrListaAnamnese"), 0);
    // The newest text is by Dra. Marina Lopes, while the session belongs to the doctor with Med_ID
    // 1. No handler is queued for the editor, since the refusal has to come before it opens.
    dialogs.answerMessageBox(Dialogs::Ok, AnamneseRegras::kAlteracaoNegada);
    drive().click(QStringLiteral("btnAltera"));
}

TEST_F(ListaAnamnese, WithoutTextsOnlyNewWorksAndItSavesThroughTheEditor)
{
    // Removes the row SetUp gave to patient 35002, which leaves that patient without a text in
    // this clinic.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.anamnese WHERE An_ID = 54901");
    open(QStringLiteral("D"), 35002);
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(f()->btnImprimir->isEnabled());
    EXPECT_FALSE(f()->btnAltera->isEnabled());
    // Counted after the DELETE, so the later comparisons measure nothing but what the editor did.
    const int antes = rows();

    // Closed unsaved: nothing added, nothing pending.
    dialogs.onModal(QStringLiteral("TAnamneseEvoluir"), [](QWidget *w) { w->close(); });
    drive().click(QStringLiteral("btnNova"));
    EXPECT_EQ(rows(), antes);
    EXPECT_TRUE(ids().isEmpty());
    // Both states are accepted because the point is what they exclude: an insert or edit left
    // pending by the cancelled editor.
    EXPECT_TRUE(DmClinica->dsAnamnese->state() == Dataset::State::Inactive
                || DmClinica->dsAnamnese->state() == Dataset::State::Browse);

    // Saved in the real editor: listed with the logged doctor.
    dialogs.onModal(QStringLiteral("TAnamneseEvoluir"), [&](QWidget *w) {
        auto *ed = qobject_cast<TAnamneseEvoluir *>(w);
        ed->editor->Editor->setFocus();
        FormDriver::typeText(ed->editor->Editor, QStringLiteral("Primeira anamnese."));
        // Queued from inside the handler, because the confirmation appears while the editor is
        // still open, during the click on the next line.
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
        FormDriver(ed).click(QStringLiteral("btnSalva"));
        ed->close();
    });
    drive().click(QStringLiteral("btnNova"));
    EXPECT_EQ(rows(), antes + 1);
    ASSERT_EQ(ids().size(), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Med_ID FROM anamnese WHERE Pac_Codigo = 35002 AND Cli_ID = 1")).toLongLong(), 1);
    // Equality, not a search for a fragment: the typed text went out as RTF and came back, and it
    // must not have gained a paragraph or lost a character.
    EXPECT_EQ(shown(), QStringLiteral("Primeira anamnese."));
    EXPECT_TRUE(f()->btnAltera->isEnabled());
}

// The limit counts from the start of the text's day, not from the hour it was written. For
// yesterday's text, midnight plus 36 hours is today at 12:00, so 12:01 is refused and 11:59 is
// accepted.
TEST_F(ListaAnamnese, ChangeWithinThirtySixHoursOfItsDay)
{
    open(QStringLiteral("D"));
    drive().pickRow(QStringLiteral("GrListaAnamnese"), 2); // yesterday's, of the logged doctor
    // Guards the premise: if the row order changed, the rest would test another text, perhaps
    // another doctor's, and be refused for a different reason.
    ASSERT_EQ(DmClinica->dsListaAnamnese->value(QStringLiteral("An_id")).toLongLong(), 54002);
    clock.set(QDateTime(QDate::currentDate(), QTime(12, 1)));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A alteração só é permitida dentro de um prazo de 36 horas"));
    drive().click(QStringLiteral("btnAltera"));
    clock.set(QDateTime(QDate::currentDate(), QTime(11, 59)));
    dialogs.onModal(QStringLiteral("TAnamneseEvoluir"), [&](QWidget *w) {
        auto *ed = qobject_cast<TAnamneseEvoluir *>(w);
        FormDriver::typeText(ed->editor->Editor, QStringLiteral(" rascunho"));
        ed->close();
    });
    drive().click(QStringLiteral("btnAltera"));
    // Closed unsaved: the stored text is shown again, the row is not pending.
    EXPECT_EQ(DmClinica->dsListaAnamnese->value(QStringLiteral("An_id")).toLongLong(), 54002);
    EXPECT_FALSE(shown().contains(QStringLiteral("rascunho")));
    EXPECT_EQ(DmClinica->dsAnamnese->state(), Dataset::State::Browse);
}

TEST_F(ListaAnamnese, TheOpenersAppointmentReachesTheEditor)
{
    open(QStringLiteral("D"), 35001, 51001); // as the agenda hands it over
    // Starts at -1 so that an editor that never opened cannot be mistaken for one opened with 0,
    // the value for no appointment.
    qint64 recebido = -1;
    dialogs.onModal(QStringLiteral("TAnamneseEvoluir"), [&](QWidget *w) {
        recebido = static_cast<TAnamneseEvoluir *>(w)->abertura().AnmConCodigo;
        w->close();
    });
    drive().click(QStringLiteral("btnNova"));
    EXPECT_EQ(recebido, 51001);
}

TEST_F(ListaAnamnese, PropaedeuticsPrintsUnderItsTitle)
{
    open(QStringLiteral("E"));
    EXPECT_EQ(f()->lbtitulo->text(), QStringLiteral("PROPEDÊUTICA"));
    EXPECT_EQ(f()->btnAltera->text(), QStringLiteral("Alterar Propedêutica"));
    // Row 54005 is absent from the "D" list of the same patient, so the type separates the two
    // lists in both directions.
    EXPECT_EQ(ids(), QStringList{QStringLiteral("54005")});
    QTemporaryDir dir;
    // The export is arranged before the click because the preview opens inside it. The PDF lies in
    // dir, which deletes its contents when the test ends, so it is read before that.
    const QString pdf = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("prop"));
    drive().click(QStringLiteral("btnImprimir"));
    const QString text = PdfProbe::flatText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("PROPEDÊUTICA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ausculta card"))) << text.toStdString();
}

// --- the exams list ---

class ListagemExames : public ::testing::Test
{
protected:
    // The lines that must stay out each have their own reason: appointments 54903 and 54904 have
    // status "F" and "C", guide 54902 is cancelled, guide 54904 belongs to clinic 2 though its
    // patient is 35006, and appointments 54907 and 54908 are other patients'. Their descriptions
    // name the reason, so a failure shows which rule broke.
    void SetUp() override
    {
        TestDatabase::reset({"consulta", "consulta_procedimentos", "vestrel35_guias.guia_tuss_novopadrao",
                             "vestrel35_guias.guia_tuss_novopadraoprocedimentos"});
        TestSession::loginAs(TestSession::User::Medico);
        // Fernanda Ribeiro Alves (35006): exam appointments "R", "J", "F", "C" with a line each, a
        // consultation with a guide of two lines, a cancelled guide and a guide without lines;
        // Lucas (35007) and the branch's Paulo (35011) have lines of their own.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, "
            "Med_ID, "
            "Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia) VALUES "
            "(1, 54901, '2026-01-10', '08:00', '2026-01-10 08:00', 1, 'R', 35006, 'N', 30001, 'N', 'E', '225125', 'N'),"
            "(1, 54902, '2026-01-12', '09:00', '2026-01-12 09:00', 1, 'J', 35006, 'N', 30001, 'N', 'E', '225125', 'N'),"
            "(1, 54903, '2026-01-13', '09:00', '2026-01-13 09:00', 1, 'F', 35006, 'N', 30001, 'N', 'E', '225125', 'N'),"
            "(1, 54904, '2026-01-14', '09:00', '2026-01-14 09:00', 1, 'C', 35006, 'N', 30001, 'N', 'E', '225125', 'N'),"
            "(1, 54905, '2026-01-11', '10:00', '2026-01-11 10:00', 1, 'P', 35006, 'N', 30001, 'N', 'C', '225125', 'N'),"
            "(1, 54906, '2026-01-10', '07:00', '2026-01-10 07:00', 1, 'A', 35006, 'N', 30001, 'N', 'C', '225125', 'N'),"
            "(1, 54907, '2026-01-10', '08:00', '2026-01-10 08:00', 1, 'R', 35007, 'N', 30001, 'N', 'E', '225125', 'N'),"
            "(2, 54908, '2026-01-10', '08:00', '2026-01-10 08:00', 2, 'R', 35011, 'N', 30001, 'N', 'E', '225125', 'N');"
            "INSERT INTO vestrel35_clientes.consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, "
            "Pro_Qtde, "
            "Pro_Aut, Med_Nome) VALUES (54901, 54901, '40301630', 'Glicose', 1, 1, 'Dr. José Araújo'),"
            "(54902, 54902, '40101010', 'ECG', 2, 1, 'Dr. José Araújo'),"
            "(54903, 54903, '40302040', 'Hemograma F', 1, 1, NULL),(54904, 54904, '40302040', 'Hemograma C', 1, 1, "
            "NULL),"
            "(54905, 54907, '40302040', 'Outro paciente', 1, 1, NULL),(54906, 54908, '40302040', 'Filial', 1, 1, NULL);"
            "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, "
            "GuTipoGuia, "
            "GuiLog, GuiStatus, GuValida, VersaoTISS, PacCodigo, OpNumero, NumGuiaPrestador, NomePaciente, "
            "AtendimentoRN, "
            "CodigoOperadora, NomeContratadoExecutante) VALUES "
            "(54901, 1, '2026-01-11', 54905, 'O', 'S', '', 'A', 'A', 9, 35006, 30001, '1', 'F', 'N', '1', 'C'),"
            "(54902, 1, '2026-01-11', 54905, 'O', 'S', '', 'E', 'A', 9, 35006, 30001, '2', 'F', 'N', '1', 'C'),"
            "(54903, 1, '2026-01-10', 54906, 'O', 'S', '', 'A', 'A', 9, 35006, 30001, '3', 'F', 'N', '1', 'C'),"
            "(54904, 2, '2026-01-10', 54906, 'O', 'S', '', 'A', 'A', 9, 35006, 30001, '4', 'F', 'N', '1', 'C');"
            "INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiProcedID, GuiID, TipoItem, "
            "CodigoProcedimento, Descricao, Qtde, NomeProfissional) VALUES "
            "(54901, 54901, 'E', '40101010', 'Guia ECG', 1, 'Dr. José Araújo'),"
            "(54902, 54901, 'E', '40301630', 'Guia Glicose', 3, 'Dr. José Araújo'),"
            "(54903, 54902, 'E', '40301630', 'Guia cancelada', 1, NULL),"
            "(54904, 54904, 'E', '40301630', 'Guia de outra clinica', 1, NULL)");
    }
    TListagemExames *open(qint64 pac)
    {
        form = DocumentForms::open(Aberturas::kListagemExames, {.PPacCodigoExameProced = pac});
        return qobject_cast<TListagemExames *>(form.get());
    }
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form;
};

TEST_F(ListagemExames, LinesOfExamAppointmentsAndTheirGuides)
{
    TListagemExames *f = open(35006);
    ASSERT_NE(f, nullptr);
    Dataset *ds = f->dsProcedimentos();
    EXPECT_EQ(coluna(ds, QStringLiteral("Descricao")), (QStringList{
                                                           "ECG",
                                                           "Guia ECG",
                                                           "Guia Glicose",
                                                           "Glicose",
                                                           "",
                                                       }));
    // A line shows the status of the appointment behind it, also when it comes from a guide: "J"
    // gives Confirmado for the ECG, "P" Presente for both lines of guide 54901, "R" Realizado for
    // Glicose and "A" Agendado for the guide without lines.
    EXPECT_EQ(coluna(ds, QStringLiteral("StatusAtendimento")),
              (QStringList{"Confirmado", "Presente", "Presente", "Realizado", "Agendado"}));
    // The fifth line is left out of the comparison, as it has no procedure to take a quantity
    // from.
    EXPECT_EQ(coluna(ds, QStringLiteral("Qtde")).mid(0, 4), (QStringList{"2", "1", "3", "1"}));
    // The guide without lines: one line with empty procedure columns.
    EXPECT_EQ(coluna(ds, QStringLiteral("Codigo")), (QStringList{"40101010", "40101010", "40301630", "40301630", ""}));
    // The line without a procedure counts too: four procedures plus that one make 5.
    EXPECT_EQ(FormDriver(f).text(QStringLiteral("StatusBar1")), QStringLiteral("Total de: 5"));
    EXPECT_EQ(FormDriver(f).text(QStringLiteral("edtPaciente")), QStringLiteral("Fernanda Ribeiro Alves"));
}

TEST_F(ListagemExames, AtMostTheHundredNewestLines)
{
    QString sql =
        QStringLiteral("INSERT INTO vestrel35_clientes.consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, "
                       "Pro_Nome, Pro_Qtde, Pro_Aut) VALUES ");
    QStringList linhas;
    // The number is padded to three digits so that order by name equals order by number; unpadded,
    // "Linha 10" would come before "Linha 2".
    for (int i = 0; i < 120; ++i)
        linhas << QStringLiteral("(%1, 54909, 'X', 'Linha %2', 1, 1)").arg(54910 + i).arg(i, 3, 10, QLatin1Char('0'));
    // The six lines from SetUp are deleted, but its guides stay. They date from January and the
    // 120 new lines from 1 February, so the new ones alone fill the 100 places and push the guide
    // lines out.
    TestDatabase::execAsRoot(
        ("DELETE FROM vestrel35_clientes.consulta_procedimentos WHERE con_ID BETWEEN 54901 AND 54906;"
         "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
         "Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia) VALUES "
         "(1, 54909, '2026-02-01', '08:00', '2026-02-01 08:00', 1, 'R', 35006, 'N', 30001, 'N', 'E', '225125', 'N');"
         + sql + linhas.join(QStringLiteral(",")))
            .toUtf8());
    TListagemExames *f = open(35006);
    const QStringList d = coluna(f->dsProcedimentos(), QStringLiteral("Descricao"));
    ASSERT_EQ(d.size(), 100);
    EXPECT_EQ(d.first(), QStringLiteral("Linha 000")); // the newest day first, then by name
    EXPECT_FALSE(d.contains(QStringLiteral("Guia ECG")));
    // The total is the number of lines listed, not the 120 that exist.
    EXPECT_EQ(FormDriver(f).text(QStringLiteral("StatusBar1")), QStringLiteral("Total de: 100"));
}

TEST_F(ListagemExames, WithoutThePatientTheFormStaysEmpty)
{
    // Queued before open(), since the message comes up while the form is opening.
    dialogs.answerMessageBox(Dialogs::Ok,
                             QStringLiteral("Paciente não encontrado, talvez este paciente tenha sido removido."));
    TListagemExames *f = open(35004); // removed
    // The query is never opened, which differs from an open list with no lines; for the same
    // reason the status bar stays blank instead of showing a total of 0.
    EXPECT_FALSE(f->dsProcedimentos()->isOpen());
    EXPECT_TRUE(FormDriver(f).text(QStringLiteral("edtPaciente")).isEmpty());
    EXPECT_TRUE(FormDriver(f).text(QStringLiteral("StatusBar1")).isEmpty());
}

} // namespace

} // namespace AnamneseListasCasos

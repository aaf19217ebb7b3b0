// The medical record entry driven as a doctor uses it: opened by the agenda's registration for
// the current appointment, saved, cancelled, switched to the ophthalmology layout, printed,
// closed; what reached the record, the appointments and the layout file.
#include "CapturedPrinter.h"
#include "ConnectionKiller.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "ProntuarioLayout.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmProntuarioInclusao.h"
#include "frmfrmLayoutProntuario.h"
#include "JanelaSubstituta.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QAction>

#include <QThread>

#include <atomic>
#include <memory>

namespace ProntuarioInclusaoCasos {

namespace {

// Returns the first column of the first row. A failed query and one without rows both give an
// invalid QVariant; the failure is recorded but does not stop the test, so the comparison that
// follows usually fails too.
QVariant valor(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        ADD_FAILURE() << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

// Runs a statement that alters the dataset for one test. The SQL is put in the failure text
// because a failure here is non-fatal and the test goes on with the data unchanged.
void executa(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// The record of patient 50001 is one row per specialty, so callers name the CBOS they mean. A
// specialty without a row reads as an empty string.
QString registro(int cbos)
{
    return valor(QStringLiteral("SELECT Pront_Texto FROM prontuario WHERE Pac_Cod=50001 AND CBOS=%1").arg(cbos)).toString();
}

// The column name goes into the SQL as text, since a column cannot be a bound value; callers pass
// literals. A NULL column and a missing appointment both come back empty.
QString consulta(qint64 codigo, const char *coluna)
{
    return valor(QStringLiteral("SELECT %1 FROM consulta WHERE Con_Codigo=%2").arg(QLatin1String(coluna)).arg(codigo))
        .toString();
}

// Every test starts from freshly reset tables, a doctor's session, a stopped clock and scripted
// dialogs. Forms are opened either through the agenda's registration or directly, and results are
// read back from the database with the helpers above.
class ProntuarioInclusao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Lists the tables the tests change, so that changes to appointments, doctors or records
        // in one test do not reach the next.
        TestDatabase::reset({QStringLiteral("prontuario"), QStringLiteral("consulta"), QStringLiteral("cad_medicos"),
                             QStringLiteral("cad_paciente")});
        TestSession::loginAs(TestSession::User::Medico);
        registerForms();
        // The file's path is built from Session.LoginPor, so this has to follow the login. Closing
        // a form writes that file, and one left by an earlier run would otherwise still be there
        // for the next form.
        QFile::remove(ProntuarioLayout::caminho(Session.LoginPor));
    }

    // The agenda's "Prontuario": the agenda's list positioned on the appointment, then the
    // registered factory.
    std::unique_ptr<TProntuarioInclusao> abrePelaAgenda(qint64 conCodigo)
    {
        // This is the application's shared dataset, not a copy. It is closed first so that the new
        // parameters take effect when it opens again.
        Dataset *agenda = DmClinica->dsAgendaConsulta;
        agenda->close();
        agenda->setParam(QStringLiteral("pCliID"), 1);
        agenda->setParam(QStringLiteral("pMedID"), 1);
        agenda->setParam(QStringLiteral("pConData"), QDate::currentDate());
        agenda->setParam(QStringLiteral("pConStatus"), QStringLiteral("C"));
        agenda->setParam(QStringLiteral("pConStatus2"), QStringLiteral("T"));
        agenda->open();
        // Positions the list on the appointment before the form exists, as the agenda would have
        // it. With a date other than today the appointment would not be in the list.
        EXPECT_TRUE(agenda->locate(QStringLiteral("Con_Codigo"), conCodigo));
        // Binds the opening arguments to the registered form; the result carries both the creation
        // and a step to run afterwards.
        const std::optional<FormRegistry::Factory> f = FormRegistry::vincula(
            Aberturas::kProntuarioInclusao, {.OrigemChamada = QStringLiteral("C"),
                                              .ChamadaOrigemPront = QStringLiteral("A"),
                                              .ConNumero = conCodigo});
        EXPECT_TRUE(f.has_value());
        // The factory hands over a plain pointer, which the unique_ptr now owns. The cast holds
        // only while this key is registered with TProntuarioInclusao.
        std::unique_ptr<TProntuarioInclusao> form(static_cast<TProntuarioInclusao *>(f->create()));
        // Runs between creation and showing, on the very form just created; abrePara has no such
        // step.
        f->after(form.get());
        form->show();
        return form;
    }

    // Opened for appointment `conCodigo` without the agenda's list (as its registration would).
    std::unique_ptr<TProntuarioInclusao> abrePara(qint64 conCodigo)
    {
        // Passes the same arguments straight to the constructor. The registry is not consulted and
        // the agenda's dataset is left alone, so tests of the form itself need no list.
        auto form = std::make_unique<TProntuarioInclusao>(Aberturas::ProntuarioInclusao{
            .OrigemChamada = QStringLiteral("C"), .ChamadaOrigemPront = QStringLiteral("A"), .ConNumero = conCodigo});
        form->show();
        return form;
    }

    // The time is fixed at 10:05 but the day is today's, because the agenda is filtered by today's
    // date and the saved block is compared with it. Time moves only through advance().
    FixedClock clock{QDateTime(QDate::currentDate(), QTime(10, 5, 0))};
    // Answers are queued before the action that raises the dialog: a modal dialog holds up the
    // click until it is closed, so nothing after the click could answer it.
    ScriptedDialogs dialogs;
};

TEST_F(ProntuarioInclusao, SaveFromTheAgendaTopsTheRecordAndCompletesTheGroup)
{
    // Kept to prove that the save puts its block above the old text without altering any of it.
    const QString antes = registro(225125);
    auto form = abrePelaAgenda(50001);
    FormDriver drive(form.get());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Prontuário de: Roberta Cardoso Lima"));
    EXPECT_EQ(drive.text("editPaciente"), QStringLiteral("Roberta Cardoso Lima"));
    EXPECT_EQ(drive.text("editSexo"), QStringLiteral("Feminino"));
    // one specialty (the appointment's): preselected, its record shown
    EXPECT_EQ(form->lkpCBO->count(), 1);
    EXPECT_EQ(form->lkpCBO->currentData().toString(), QStringLiteral("225125"));
    EXPECT_EQ(form->lkpEspecialidade->currentData().toString(), QStringLiteral("225125"));
    EXPECT_TRUE(form->MemProntuario->toPlainText().contains(QStringLiteral("Cefaleia frontal")));
    EXPECT_TRUE(form->btnimprimir->isEnabled());

    drive.type("MemConduta", QStringLiteral("Repouso"));
    // 1200 seconds pass between opening and saving, so the start must read 10:05 and the end
    // 10:25. Without the step the two times could not be told apart.
    clock.advance(20 * 60);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Prontuário foi gravado."));
    drive.click("btnSalvar");

    const QString depois = registro(225125);
    // The check stops at "Idade: " because the age depends on the day the test runs.
    EXPECT_TRUE(depois.startsWith(QStringLiteral("__________________________\r\nData : ") +
                                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral("\r\nMédico(a): Dr. José Araújo\r\nIdade: ")));
    // Three lines of a single space precede the old text: the first closes the Conduta section,
    // the other two separate the new block from what was there.
    EXPECT_TRUE(depois.endsWith(QStringLiteral("------ Conduta ------\r\nRepouso\r\n \r\n \r\n \r\n") + antes));
    EXPECT_EQ(consulta(50001, "Con_Status"), QStringLiteral("R"));
    EXPECT_EQ(consulta(50001, "ConHoraInicioAtendimento"), QStringLiteral("10:05:00"));
    EXPECT_EQ(consulta(50001, "ConHoraFimAtendimento"), QStringLiteral("10:25:00"));
    EXPECT_EQ(consulta(50001, "FunNomeAlterou"), QStringLiteral("Bruno Recepção"));
    // grouped: the surgery and the fully paid, lotted, finalized one stay; the other is done
    EXPECT_EQ(consulta(50002, "Con_Status"), QStringLiteral("A"));
    EXPECT_EQ(consulta(50003, "Con_Status"), QStringLiteral("A"));
    EXPECT_EQ(consulta(50004, "Con_Status"), QStringLiteral("R"));
    EXPECT_EQ(consulta(50004, "FunNomeAlterou"), Session.LoginPor);
    // the fields keep their content, the chooser shows the saved specialty
    EXPECT_EQ(form->MemConduta->toPlainText(), QStringLiteral("Repouso"));
    EXPECT_EQ(form->lkpEspecialidade->currentData().toString(), QStringLiteral("225125"));
    // The editor's text uses a bare line feed, whereas the stored record has CR LF; hence the
    // different line end here.
    EXPECT_TRUE(form->MemProntuario->toPlainText().startsWith(QStringLiteral("__________________________\n")));

    // a second save: one more block, the end time again, the start time kept
    clock.advance(5 * 60);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Prontuário foi gravado."));
    drive.click("btnSalvar");
    // The fields were not cleared by the first save, so the same text is written again as a block
    // of its own instead of replacing the earlier one.
    EXPECT_EQ(registro(225125).count(QStringLiteral("------ Conduta ------\r\nRepouso\r\n")), 2);
    EXPECT_EQ(consulta(50001, "ConHoraInicioAtendimento"), QStringLiteral("10:05:00"));
    EXPECT_EQ(consulta(50001, "ConHoraFimAtendimento"), QStringLiteral("10:30:00"));
}

// The connection dies between the appointment's update and its group's: the block, already
// reported saved, stays; neither appointment changed; the error is shown.
TEST_F(ProntuarioInclusao, CompletionCutHalfWayChangesNoAppointment)
{
    // Makes the update of 50004 alone wait up to 20 seconds, which leaves time to cut the
    // connection after 50001 has been updated. Replacing an existing trigger lets the test run
    // even if an aborted run left one behind.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE OR REPLACE TRIGGER vestrel35_clientes.tr_teste_pausa BEFORE UPDATE ON vestrel35_clientes.consulta "
        "FOR EACH ROW BEGIN IF NEW.Con_Codigo = 50004 THEN DO SLEEP(20); END IF; END"));
    auto form = abrePara(50001);
    FormDriver drive(form.get());
    drive.type("MemConduta", QStringLiteral("Repouso"));
    // Two dialogs are expected in this order: the record is reported saved first, then the
    // completion of the appointments fails.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Prontuário foi gravado."));
    dialogs.acceptError();
    // Has to be running before the click, because the click does not return while the update
    // sleeps. The condition picks the connection by the statement it is executing.
    ConnectionKiller killer(QStringLiteral("INFO = 'DO SLEEP(20)'")); // the pause inside the grouped update
    drive.click("btnSalvar");
    // Waits for the killer and tells whether it found its connection. If it did not, the update
    // simply finished and the checks below would prove nothing.
    const bool matou = killer.join();
    // Dropped before the checks, so that later updates of 50004 are not slowed down.
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tr_teste_pausa"));
    EXPECT_TRUE(matou) << killer.error().toStdString();
    EXPECT_TRUE(registro(225125).contains(QStringLiteral("------ Conduta ------\r\nRepouso\r\n")));
    // 50001 had been updated before the pause, so the status "P" shows that its update was undone
    // together with the group's.
    EXPECT_EQ(consulta(50001, "Con_Status"), QStringLiteral("P"));
    EXPECT_EQ(consulta(50004, "Con_Status"), QStringLiteral("A"));
    EXPECT_TRUE(consulta(50001, "ConHoraFimAtendimento").isEmpty());
}

TEST_F(ProntuarioInclusao, TwoSpecialtiesWithoutTheAppointmentsOneMustBeChosen)
{
    // Gives the doctor a second specialty; the next statement takes the appointment's own away, so
    // that nothing decides between the two.
    executa(QStringLiteral("UPDATE cad_medicos SET Cbo_Codigo2='225265' WHERE Med_ID=1"));
    executa(QStringLiteral("UPDATE consulta SET Cbo_Codigo=NULL WHERE Con_Codigo=50001"));
    // SetUp logged in before the doctor's row was changed; logging in again lets the session pick
    // up the second specialty.
    TestSession::loginAs(TestSession::User::Medico);
    const QString antes = registro(225125);
    auto form = abrePara(50001);
    FormDriver drive(form.get());
    EXPECT_EQ(form->lkpCBO->count(), 2);
    // Index -1 means no selection: with two candidates the form leaves the choice to the doctor.
    EXPECT_EQ(form->lkpCBO->currentIndex(), -1);
    drive.type("MemConduta", QStringLiteral("Repouso"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe para qual especialidade será o atendimento."));
    drive.click("btnSalvar");
    // The refusal also puts the focus on the chooser that has to be filled in.
    EXPECT_EQ(form->focusWidget(), form->lkpCBO);
    EXPECT_EQ(registro(225125), antes);
    EXPECT_EQ(consulta(50001, "Con_Status"), QStringLiteral("P"));

    // choosing the ophthalmology specialty writes a first record of it
    form->lkpCBO->setCurrentIndex(form->lkpCBO->findData(QStringLiteral("225265")));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Prontuário foi gravado."));
    drive.click("btnSalvar");
    // There was no 225265 record, so the block is its whole beginning, and the 225125 record stays
    // as it was: the specialties do not share text.
    EXPECT_TRUE(registro(225265).startsWith(QStringLiteral("__________________________\r\n")));
    EXPECT_EQ(registro(225125), antes);
}

TEST_F(ProntuarioInclusao, ChecksRefuseBeforeAnythingIsWritten)
{
    auto form = abrePara(50001);
    FormDriver drive(form.get());
    // The doctor and the specialty are in order here, so the empty form is the only reason for the
    // refusal.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhuma informação foi digitada no prontuário."));
    drive.click("btnSalvar");
    // an employee has no doctor's row: the specialty check stops it
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    auto outro = abrePara(50001);
    FormDriver(outro.get()).type("MemQueixa", QStringLiteral("Dor"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A especialidade do médico não foi cadastrada, "));
    FormDriver(outro.get()).click("btnSalvar");
    // Covers both refusals at once: neither click may complete the appointment, nor may the
    // employee's "Dor" reach the record.
    EXPECT_EQ(consulta(50001, "Con_Status"), QStringLiteral("P"));
    EXPECT_FALSE(registro(225125).contains(QStringLiteral("Dor")));
}

TEST_F(ProntuarioInclusao, CancelAsksThenClearsBothTabs)
{
    auto form = abrePara(50001);
    FormDriver drive(form.get());
    drive.type("MemQueixa", QStringLiteral("Dor"));
    // This field and the check box below belong to the ophthalmology tab, which is hidden in the
    // standard layout; they are set directly instead of being typed into.
    form->MemHMA->setPlainText(QStringLiteral("HMA"));
    form->ckbBioAlterado->setChecked(true);
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja cancelar as alterações?"));
    drive.click("btnCancelar");
    // Answering No must leave what was typed.
    EXPECT_EQ(form->MemQueixa->toPlainText(), QStringLiteral("Dor"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja cancelar as alterações?"));
    // A Yes is followed by a second box confirming the cancellation, so two answers are queued in
    // that order.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Alterações canceladas"));
    drive.click("btnCancelar");
    EXPECT_TRUE(form->MemQueixa->toPlainText().isEmpty());
    EXPECT_TRUE(form->MemHMA->toPlainText().isEmpty());
    EXPECT_FALSE(form->ckbBioAlterado->isChecked());
    const auto *no = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    // Fatal on purpose, as the pointer is dereferenced next. The last box is the confirmation, so
    // its caption is the one compared.
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->caption, QStringLiteral("VESTREL DIZEZURI"));
}

TEST_F(ProntuarioInclusao, MissingAppointmentOrRemovedPatientLoadsNothing)
{
    // Queued before the form is made, because the appointment is loaded, and the error shown,
    // while abrePara runs.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao carregar dados do prontuário, tente novamente."));
    auto semConsulta = abrePara(99999999);
    EXPECT_TRUE(semConsulta->editPaciente->text().isEmpty());

    executa(QStringLiteral("UPDATE consulta SET Pac_Codigo=35004 WHERE Con_Codigo=50001")); // a removed patient
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Paciente não encontrado, talvez este paciente tenha sido removido."));
    auto removido = abrePara(50001);
    EXPECT_TRUE(removido->editPaciente->text().isEmpty());
    EXPECT_TRUE(removido->MemProntuario->toPlainText().isEmpty());
    EXPECT_EQ(removido->lkpEspecialidade->count(), 0);
    // The anamnesis button on a form without a patient shows the same message again.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Paciente não encontrado, talvez este paciente tenha sido removido."));
    FormDriver(removido.get()).click("btnAnamnese");
}

TEST_F(ProntuarioInclusao, CidCodeLookup)
{
    auto form = abrePara(50001);
    FormDriver drive(form.get());
    drive.type("editCodCid", QStringLiteral("A01"));
    drive.key("editCodCid", Qt::Key_Return);
    // The field itself supplies the dot after the third character, so a three-character code reads
    // "A01." and still finds its entry.
    EXPECT_EQ(form->editCodCid->text(), QStringLiteral("A01."));
    EXPECT_EQ(form->editCIDDescricao->text(), QStringLiteral("Febres tifóide e paratifóide"));
    // One more digit, typed without the dot, leads to the narrower entry and not to that of A01.
    drive.replace("editCodCid", QStringLiteral("A010"));
    drive.key("editCodCid", Qt::Key_Return);
    EXPECT_EQ(form->editCIDDescricao->text(), QStringLiteral("Febre tifóide"));
    drive.replace("editCodCid", QStringLiteral("Z99"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("CID Não encontrado"));
    drive.key("editCodCid", Qt::Key_Return);
    // A failed lookup empties both fields; the lone dot is what the code field shows when nothing
    // is in it.
    EXPECT_EQ(form->editCodCid->text(), QStringLiteral("."));
    EXPECT_TRUE(form->editCIDDescricao->text().isEmpty());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("CID Não encontrado"));
    // Return on the emptied field counts as a failed lookup too, with the same message.
    drive.key("editCodCid", Qt::Key_Return);
}

TEST_F(ProntuarioInclusao, OphthalmologyLayoutConfirmedSwitchesAtOnce)
{
    auto form = abrePara(50001);
    FormDriver drive(form.get());
    drive.type("MemConduta", QStringLiteral("Repouso"));
    // Tab 0 is the standard layout and tab 1 the ophthalmology one; exactly one of them is visible
    // at a time.
    EXPECT_TRUE(form->PageControl1->isTabVisible(0));
    EXPECT_FALSE(form->PageControl1->isTabVisible(1));
    // "Cancelar" changes nothing
    dialogs.onModal(QStringLiteral("TfrmLayoutProntuario"), [](QWidget *w) {
        auto *d = static_cast<TfrmLayoutProntuario *>(w);
        EXPECT_TRUE(d->rbPadrao->isChecked());
        // The other layout is selected before cancelling, so the test shows that a selection
        // counts only once it is confirmed.
        d->rbOftalmologico->setChecked(true);
        d->btnCancelar->click();
    });
    drive.click("btnLayoutProntuario");
    // IFNULL treats a doctor who never chose a layout, NULL, the same as one with an empty value.
    EXPECT_EQ(valor(QStringLiteral("SELECT IFNULL(Med_TipoProntuario,'') FROM cad_medicos WHERE Med_ID=1")).toString(),
              QString());
    EXPECT_TRUE(form->PageControl1->isTabVisible(0));

    dialogs.onModal(QStringLiteral("TfrmLayoutProntuario"), [](QWidget *w) {
        auto *d = static_cast<TfrmLayoutProntuario *>(w);
        d->rbOftalmologico->setChecked(true);
        d->btnConfirmar->click();
    });
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O layout foi alterado"));
    drive.click("btnLayoutProntuario");
    EXPECT_EQ(valor(QStringLiteral("SELECT Med_TipoProntuario FROM cad_medicos WHERE Med_ID=1")).toString(),
              QStringLiteral("O"));
    // only the doctor's row of this clinic
    EXPECT_NE(valor(QStringLiteral("SELECT IFNULL(Med_TipoProntuario,'') FROM cad_medicos WHERE Med_ID=2")).toString(),
              QStringLiteral("O"));
    EXPECT_FALSE(form->PageControl1->isTabVisible(0));
    EXPECT_TRUE(form->PageControl1->isTabVisible(1));
    // Switching only changes which tab is visible; what was typed in the standard tab is still
    // there.
    EXPECT_EQ(form->MemConduta->toPlainText(), QStringLiteral("Repouso"));

    // now the ophthalmology tab is what is saved
    drive.type("editavdirOD20", QStringLiteral("20"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Prontuário foi gravado."));
    drive.click("btnSalvar");
    const QString r = registro(225125);
    // The field holds just the lower number: "20" is written as "20/20".
    EXPECT_TRUE(r.contains(QStringLiteral("------ AV DIN ------\r\n   OD:      20/20\r\n")));
    EXPECT_FALSE(r.startsWith(QStringLiteral("Repouso")));
    // The new block lies above the old text. indexOf gives -1 for text not found, which would
    // satisfy this comparison, so the check for "AV DIN" above has to come first.
    EXPECT_LT(r.indexOf(QStringLiteral("AV DIN")), r.indexOf(QStringLiteral("Cefaleia")));
}

TEST_F(ProntuarioInclusao, ClosingWritesTheLayoutFileUnderASafeName)
{
    // Changed after SetUp's login and before the form opens, so that the slash in the name reaches
    // the file name, where it becomes %2F.
    Session.LoginPor = QStringLiteral("Dr. José/Silva");
    const QString arquivo = ProntuarioLayout::caminho(Session.LoginPor);
    // With any earlier file gone, its existence later can only come from this close.
    QFile::remove(arquivo);
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/Vestrel/Dr. José%2FSilvaPOSF.INI")));
    auto form = abrePara(50001);
    form->close();
    ASSERT_TRUE(QFile::exists(arquivo));
    QSettings ini(arquivo, QSettings::IniFormat);
    // Five area heights and five values for the window.
    EXPECT_EQ(ini.allKeys().size(), 10);
    // Real heights depend on the screen and style, so only the minimum is checked: 100 for this
    // area, 50 for the other.
    EXPECT_GE(ini.value(QStringLiteral("QDH/Position")).toInt(), 100);
    EXPECT_GE(ini.value(QStringLiteral("IE/Position")).toInt(), 50);
    // SetUp removes only the file of the doctor it logs in, not the one with this name.
    QFile::remove(arquivo);
}

TEST_F(ProntuarioInclusao, ArchiveThroughTheRegistry)
{
    auto form = abrePara(50001);
    // With nothing registered under the name, the button must answer with a message instead of
    // opening a window.
    FormRegistry::remove(QStringLiteral("TArquivamento"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Este recurso ainda não está disponível nesta versão."));
    FormDriver(form.get()).click("btnArquivo");

    std::any recebida;
    JanelaSubstituta::registra(Aberturas::kArquivamento, recebida);
    dialogs.onModal(QStringLiteral("Substituta"), [&](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    FormDriver(form.get()).click("btnArquivo");
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::Arquivamento>(recebida),
              (Aberturas::Arquivamento{.IDCurrentPacienteID = 50001,
                                       .IDCurrentPacienteNome = QStringLiteral("[50001] Roberta Cardoso Lima"),
                                       .IDTrataBotoes = QStringLiteral("C")}));

    // An employee without the archive right gets the registry's message, and nothing opens.
    TestSession::loginAs(TestSession::User::FuncionarioNenhum);
    // Emptied so that the arguments of the previous opening cannot pass for a new one. The form
    // stays the same, so the right is judged when the button is clicked, not when the form was
    // opened.
    recebida.reset();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Você não possui acesso ao Arquivamento."));
    FormDriver(form.get()).click("btnArquivo");
    // The registration refers to the local `recebida`, so it must be gone before the test returns.
    FormRegistry::remove(QStringLiteral("TArquivamento"));
    EXPECT_FALSE(recebida.has_value());
}

TEST_F(ProntuarioInclusao, PrintsTheSelectionOrTheWholeRecord)
{
    // a long record: the header on every page, the page number in the footer
    QString longo;
    // 160 lines are more than one page holds, which the page checks at the end rely on.
    for (int i = 1; i <= 160; ++i)
        longo += QStringLiteral("Linha %1 do prontuário.\r\n").arg(i);
    executa(QStringLiteral("UPDATE prontuario SET Pront_Texto='%1' WHERE Pac_Cod=50001 AND CBOS=225125").arg(longo));
    CapturedPrinter printer;
    auto form = abrePara(50001);
    // select the second line
    QTextCursor c = form->MemProntuario->textCursor();
    // The anchor is set at the start of the second line and the cursor then moved to its end
    // keeping the anchor, which selects exactly "Linha 2 do prontuário.".
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::Down);
    c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    form->MemProntuario->setTextCursor(c);
    // "Sim": the preview prints the selection alone
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja imprimir somente o texto selecionado?"));
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actImprimir"))->trigger();
        // Closing the preview ends its modal loop; without it the click on the print button would
        // not return.
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    FormDriver(form.get()).click("btnimprimir");
    // "Não": the whole record, exported as PDF from the preview
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("prontuario.pdf"));
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja imprimir somente o texto selecionado?"));
    // Answers the file dialog that the PDF export raises from inside the preview.
    dialogs.answerSaveFile(pdf);
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    FormDriver(form.get()).click("btnimprimir");
    // One job, although the button was clicked twice: the export writes a file and does not reach
    // the printer.
    ASSERT_EQ(printer.jobs().size(), 1);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString parte = printer.simplifiedText(0);
    EXPECT_TRUE(parte.contains(QStringLiteral("Linha 2 do prontuário.")));
    EXPECT_FALSE(parte.contains(QStringLiteral("Linha 3 ")));
    EXPECT_TRUE(parte.contains(QStringLiteral("PRONTUÁRIO")));
    EXPECT_TRUE(parte.contains(QStringLiteral("Roberta Cardoso Lima")));
    EXPECT_EQ(printer.pageCount(0), 1);
    const QString tudo = CapturedPrinter::pdfText(pdf);
    EXPECT_TRUE(tudo.contains(QStringLiteral("Linha 160 do prontuário.")));
    // A form feed parts the pages in the extracted text; empty pieces, such as one after the last
    // feed, are skipped so that they do not count as pages.
    const QStringList paginas = tudo.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas.at(1).contains(QStringLiteral("PRONTUÁRIO")));
    EXPECT_TRUE(paginas.at(1).contains(QStringLiteral("Roberta Cardoso Lima")));
    // The body lines end with "prontuário.", so a digit at the very end of a page can only be the
    // footer's page number.
    EXPECT_TRUE(paginas.at(0).trimmed().endsWith(QStringLiteral("1")));
    EXPECT_TRUE(paginas.at(1).trimmed().endsWith(QStringLiteral("2"))) << paginas.at(1).right(80).toStdString();
}

} // namespace

} // namespace ProntuarioInclusaoCasos

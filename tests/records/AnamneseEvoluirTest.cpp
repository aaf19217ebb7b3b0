// TAnamneseEvoluir, the anamnesis and exam text editor, opened as the patient's anamnesis list
// opens it (a row inserted into dsAnamnese, or one put into edit mode): its model list, its
// placeholders, what "Salvar" stores, its print, and what closing without saving leaves.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "Dataset.h"
#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "DocumentForms.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "RichEditorFrame.h"
#include "Rtf.h"
#include "TestSession.h"
#include "frmAnamneseEvoluir.h"

namespace AnamneseEvoluirCasos {

using DocumentForms::kConsulta;
using DocumentForms::scalar;

namespace {

// The form edits the row that the shared dataset already holds, so each opening helper first puts
// dsAnamnese into insert or edit mode and only then shows the form. The tests check both sides
// afterwards: the dataset's state and the rows in the table.
class AnamneseEvoluir : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"anamnese", "evolucao_modelo", "consulta", "cad_paciente"});
        // The demo texts belong to the anamnesis list's demo; this editor's tests count their own rows.
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.anamnese");
        // The appointment comes after the reset, which covers the consulta table too.
        DocumentForms::addAppointment();
        TestSession::loginAs(TestSession::User::Medico);
    }
    // Destroys the form while the clock, the scripted answers and the login of the test are still
    // in place.
    void TearDown() override
    {
        form.reset();
    }

    static Dataset *ds() { return DmClinica->dsAnamnese; }
    // Parameters are set while the dataset is closed and take effect on opening. An id of -1
    // matches no stored row, which gives "Incluir" an empty dataset to insert into.
    static void reopen(qint64 anId, qint64 pac = 35001)
    {
        ds()->close();
        ds()->setParam(QStringLiteral("pCliID"), TestSession::Matriz);
        ds()->setParam(QStringLiteral("pPacCodigo"), pac);
        ds()->setParam(QStringLiteral("pAn_ID"), anId);
        ds()->open();
    }
    // "Incluir" of the list: a new row of the kind, today, for the patient.
    TAnamneseEvoluir *openNew(const QString &tipo, qint64 conCodigo = 0, qint64 pac = 35001)
    {
        reopen(-1, pac);
        ds()->insert();
        // These values go into the pending row made by insert(), not into the table. Med_ID is
        // left out on purpose of the check in SavingStoresTheLoggedDoctor: the editor has to fill
        // it.
        ds()->setValue(QStringLiteral("Pac_Codigo"), pac);
        ds()->setValue(QStringLiteral("Cli_ID"), TestSession::Matriz);
        ds()->setValue(QStringLiteral("An_Data"), QDate(2026, 12, 12));
        ds()->setValue(QStringLiteral("an_Tipo"), tipo);
        return show(tipo, pac, conCodigo);
    }
    // "Alterar" of the list: the stored row in edit mode.
    TAnamneseEvoluir *openStored(qint64 anId, const QString &tipo)
    {
        reopen(anId);
        EXPECT_EQ(ds()->recordCount(), 1);
        // Edit mode needs a current row, which is why the count is checked first.
        ds()->edit();
        return show(tipo, 35001, 0);
    }
    // Patient and appointment are handed over as opening values besides the dataset row; 0 stands
    // for no appointment. The result is null if the opened form is of another class.
    TAnamneseEvoluir *show(const QString &tipo, qint64 pac, qint64 conCodigo)
    {
        form = DocumentForms::open(Aberturas::kAnamneseEvoluir,
                                   {.AnamEvoluiTipo = tipo, .AnmPacCodigo = pac, .AnmConCodigo = conCodigo});
        return f();
    }
    TAnamneseEvoluir *f() const { return qobject_cast<TAnamneseEvoluir *>(form.get()); }
    // Made anew at each call, so it follows the form that is open now, even after a test has reset
    // one and opened the next.
    FormDriver drive() const { return FormDriver(form.get()); }
    QString editorText() const { return f()->editor->Editor->toPlainText(); }
    // Moves to the end first, so typing appends: " Mudado." after "Texto guardado." gives "Texto
    // guardado. Mudado.".
    void type(const QString &text) const
    {
        f()->editor->Editor->setFocus();
        f()->editor->Editor->moveCursor(QTextCursor::End);
        FormDriver::typeText(f()->editor->Editor, text);
    }
    // Keeps the order of the list, so comparing the whole result also checks the sorting.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < f()->barraModelos->lkpModelos->count(); ++i)
            out << f()->barraModelos->lkpModelos->itemText(i);
        return out;
    }
    void choose(const QString &title) const
    {
        QComboBox *list = f()->barraModelos->lkpModelos;
        const int i = list->findText(title);
        ASSERT_GE(i, 0) << title.toStdString();
        list->setCurrentIndex(i);
        // Setting the index in code does not emit activated, which Qt reserves for a choice by the
        // user, so it is emitted by hand. If the title is missing, the ASSERT above leaves only
        // this helper and the test goes on.
        Q_EMIT list->activated(i);
    }
    // Counts without a filter, which works because SetUp empties the table.
    static int rows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM anamnese")).toInt(); }

    // Pins the program's time to the day that openNew writes into An_Data; the expected age in
    // AgeInYearsAndMonths depends on it.
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
    ScriptedDialogs dialogs;
    // Declared last and so destroyed first, ahead of the dialogs and the clock.
    std::unique_ptr<QWidget> form;
};

TEST_F(AnamneseEvoluir, HeaderAndModelsOfTheKind)
{
    ASSERT_NE(openNew(QStringLiteral("E")), nullptr);
    EXPECT_EQ(f()->lbtitulo->text(), QStringLiteral("EXAMES"));
    // The logged doctor's and the head office's exam models only.
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("Exame físico (clínica)"), QStringLiteral("Propedêutica cardiológica")}));
    EXPECT_EQ(drive().text(QStringLiteral("edtPaciente")), QStringLiteral("Maria Aparecida dos Santos"));
    // The old form must go before openNew closes and reopens the dataset both would share.
    form.reset();
    openNew(QStringLiteral("D"));
    EXPECT_EQ(f()->lbtitulo->text(), QStringLiteral("ANAMNESE"));
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("Anamnese cardiológica"), QStringLiteral("Anamnese geral (clínica)")}));
}

TEST_F(AnamneseEvoluir, TheLoggedDoctorAndOnlyTheNamedAppointmentFillThePlaceholders)
{
    // Four backslashes here reach SQL as two, and its string literal makes them the single one
    // that starts an RTF control word. Cli_ID NULL with Med_ID 1 makes it the logged doctor's own
    // model.
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.evolucao_modelo (Mod_Titulo, Mod_Texto, Mod_Tipo, Cli_ID, Med_ID) "
        "VALUES ('Teste', '{\\\\rtf1 Por $%NOMEMEDICO em [$%DATAATEND] para $%NOMEPACIENTE.\\\\par}', 'D', NULL, 1)");
    // The shared doctor list stands on another doctor, the agenda's list on an appointment.
    DmClinica->dsMedicos->close();
    // The list is shared by the program, so its definition and parameters are put back before
    // opening; otherwise a leftover filter could hide the doctor that locate needs.
    DatasetSql::restoreDefinition(*DmClinica->dsMedicos);
    DmClinica->dsMedicos->clearParams();
    DmClinica->dsMedicos->setParam(QStringLiteral("pCliID"), TestSession::Matriz);
    DmClinica->dsMedicos->open();
    // The logged doctor is 1. An editor that took the name from this list's current row would
    // print another doctor's name.
    ASSERT_TRUE(DmClinica->dsMedicos->locate(QStringLiteral("Med_ID"), 32001));
    Dataset *agenda = DmClinica->dsAgendaConsulta;
    agenda->close();
    agenda->setParam(QStringLiteral("pCliID"), TestSession::Matriz);
    agenda->setParam(QStringLiteral("pMedID"), 1);
    agenda->setParam(QStringLiteral("pConData"), QDate::currentDate());
    agenda->setParam(QStringLiteral("pConStatus"), QStringLiteral("C"));
    agenda->setParam(QStringLiteral("pConStatus2"), QStringLiteral("T"));
    agenda->open();
    // The agenda stays on this appointment in both halves of the test. Only the number given at
    // opening differs, so the empty brackets at the end prove that the current agenda row is not
    // used.
    ASSERT_TRUE(agenda->locate(QStringLiteral("Con_Codigo"), kConsulta));

    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    openNew(QStringLiteral("D"), kConsulta);
    choose(QStringLiteral("Teste"));
    drive().click(QStringLiteral("btnCarregaModelo"));
    EXPECT_EQ(editorText(), QStringLiteral("Por Dr. José Araújo em [%1] para Maria Aparecida dos Santos.").arg(hoje));
    form.reset();

    // Opened without an appointment: its placeholders stay empty.
    openNew(QStringLiteral("D"), 0);
    // Answers are queued before the click, since the message box blocks until it is answered. No
    // model is chosen yet in the new form, so this first click only brings the message.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione um modelo."));
    drive().click(QStringLiteral("btnCarregaModelo"));
    choose(QStringLiteral("Teste"));
    drive().click(QStringLiteral("btnCarregaModelo"));
    EXPECT_EQ(editorText(), QStringLiteral("Por Dr. José Araújo em [] para Maria Aparecida dos Santos."));
}

TEST_F(AnamneseEvoluir, SavingStoresTheLoggedDoctor)
{
    openNew(QStringLiteral("D"));
    // An empty text is refused and writes no row, but the form stays usable: the same pending row
    // is saved by the second click.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhuma informação no campo de texto."));
    drive().click(QStringLiteral("btnSalva"));
    EXPECT_EQ(rows(), 0);
    type(QStringLiteral("Paciente refere cefaleia."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
    drive().click(QStringLiteral("btnSalva"));
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Med_ID, Pac_Codigo, Cli_ID, an_Tipo, An_Data, An_Texto FROM anamnese")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    EXPECT_EQ(q.value(1).toLongLong(), 35001);
    EXPECT_EQ(q.value(2).toLongLong(), 1);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("D"));
    EXPECT_EQ(q.value(4).toDate(), QDate(2026, 12, 12));
    // The column holds RTF, so the texts are compared without their formatting.
    EXPECT_EQ(Rtf::plainText(q.value(5).toString()), QStringLiteral("Paciente refere cefaleia."));
    EXPECT_FALSE(q.next());
    // Browse shows that the row was posted and is not still waiting in insert mode.
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
}

TEST_F(AnamneseEvoluir, PrintShowsTheTypedTextUnsaved)
{
    openNew(QStringLiteral("E"));
    type(QStringLiteral("Ausculta sem alterações."));
    QTemporaryDir dir;
    // Arranged before the click, because it catches the next preview; the path it returns is read
    // only after printing.
    const QString pdf = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("exame"));
    drive().click(QStringLiteral("btnImprime"));
    const QString text = PdfProbe::flatText(pdf);
    for (const char *part : {"PROPEDÊUTICA", "Ausculta sem alterações.", "Clínica São Lucas", "Página 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // Printing takes the text from the editor and does not post the pending row.
    EXPECT_EQ(rows(), 0);
}

TEST_F(AnamneseEvoluir, ClosingUnsavedLeavesNothingPending)
{
    openNew(QStringLiteral("D"));
    type(QStringLiteral("rascunho"));
    drive().click(QStringLiteral("btnFechar"));
    // Closing only hides the form; the fixture still owns the object, so it can be asked here.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    // The inserted row was cancelled along with the form, leaving the dataset as empty as
    // reopen(-1) had made it.
    EXPECT_TRUE(ds()->isEmpty());
    form.reset();

    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.anamnese (Pac_Codigo, Cli_ID, An_Texto, An_Data, an_Tipo, "
                             "Med_ID) VALUES (35001, 1, '{\\\\rtf1 Texto guardado.\\\\par}', '2026-12-12', 'D', 1)");
    // The table was empty before this insert, so the highest id is that of the new row.
    const qint64 anId = scalar(QStringLiteral("SELECT MAX(An_ID) FROM anamnese")).toLongLong();
    openStored(anId, QStringLiteral("D"));
    EXPECT_EQ(editorText(), QStringLiteral("Texto guardado."));
    type(QStringLiteral(" Mudado."));
    drive().click(QStringLiteral("btnFechar"));
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    // Checked in the dataset and then in the table: the first shows that the edit was cancelled,
    // the second that it was not stored.
    EXPECT_EQ(Rtf::plainText(ds()->value(QStringLiteral("An_Texto")).toString()), QStringLiteral("Texto guardado."));
    EXPECT_EQ(Rtf::plainText(scalar(QStringLiteral("SELECT An_Texto FROM anamnese")).toString()),
              QStringLiteral("Texto guardado."));
}

TEST_F(AnamneseEvoluir, SavingAsAModelAndCreatingOne)
{
    openNew(QStringLiteral("E"));
    type(QStringLiteral("Exame normal."));
    // A title of blanks counts as none: the input is accepted by the dialog, then the editor
    // refuses to store the model.
    dialogs.answerInput(QStringLiteral("   "), QStringLiteral("Informe um título para este modelo."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O modelo não foi gravado, um título é necessário."));
    drive().click(QStringLiteral("btnSalvaModelo"));
    dialogs.answerInput(QStringLiteral("Exame rápido"), QStringLiteral("Informe um título"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O modelo foi gravado."));
    drive().click(QStringLiteral("btnSalvaModelo"));
    QSqlQuery q(TestDatabase::connection());
    // The blank title is searched for as well, so a model stored by the refused attempt would
    // appear as a second row.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Med_ID, Cli_ID, Mod_Tipo FROM evolucao_modelo WHERE Mod_Titulo "
                                      "IN ('Exame rápido', '   ')")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    // A model saved from the editor belongs to the doctor and not to a clinic; its kind is the one
    // the form was opened with.
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("E"));
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(listed().contains(QStringLiteral("Exame rápido")));

    // "Criar Modelo" runs the model registry, then reads the list again.
    dialogs.onModal(QStringLiteral("TCadastroModelo"), [](QWidget *w) {
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.evolucao_modelo (Mod_Titulo, Mod_Texto, Mod_Tipo, Cli_ID, Med_ID) "
            "VALUES ('Criado no cadastro', 'x', 'E', 1, NULL)");
        static_cast<QDialog *>(w)->reject();
    });
    drive().click(QStringLiteral("btnCadastra"));
    EXPECT_TRUE(listed().contains(QStringLiteral("Criado no cadastro")));
}

TEST_F(AnamneseEvoluir, AgeInYearsAndMonths)
{
    const struct
    {
        const char *nascimento;
        // From 1992-07-01 to the fixed 2026-12-12 there are 34 full years up to July and 5 full
        // months up to 1 December; the 11 days left over are dropped, giving "34A5M".
        const char *idade;
    } cases[] = {{"'1992-07-01'", "34A5M"}, {"NULL", "N/D"}};
    for (const auto &c : cases) {
        // The value is put into the SQL as it stands, which is why the date carries its own quotes
        // and NULL has none. The update comes before openNew so that the form reads the new birth
        // date.
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nascimento=%1 WHERE Pac_Codigo=35001")
                .arg(QString::fromLatin1(c.nascimento)));
        openNew(QStringLiteral("D"));
        EXPECT_EQ(drive().text(QStringLiteral("edtIdade")), QString::fromLatin1(c.idade)) << c.nascimento;
        EXPECT_EQ(drive().text(QStringLiteral("edtSexo")), QStringLiteral("Feminino"));
        form.reset();
    }
}

} // namespace

} // namespace AnamneseEvoluirCasos

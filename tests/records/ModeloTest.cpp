// TModelo, the document of an appointment, driven offscreen as the agenda opens it: what its
// buttons store in evolucao and evolucao_modelo, and what its print shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <atomic>
#include <thread>

#include "AppError.h"
#include "DataTestConnection.h"
#include "DocumentoFormularioPartes.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "DocumentForms.h"
#include "DocumentoArmazem.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "RichEditorFrame.h"
#include "Rtf.h"
#include "TestSession.h"
#include "frmCadastroModelo.h"
#include "frmModelo.h"

namespace ModeloCasos {

using DocumentForms::scalar;

namespace {

using DocumentForms::kConsulta;
using DocumentForms::moveSharedDoctorListTo;

// Fixture around appointment 51001. The form edits a document through the shared dataset
// DmClinica->dsEvolucao, so the tests look at three places: the editor, the state of that dataset
// and the stored row. The kinds appear as letters: R, J, C and A.
class Modelo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables are restored before the appointment is added, as the reset would otherwise
        // take it away again.
        TestDatabase::reset({"evolucao", "evolucao_modelo", "consulta"});
        DocumentForms::addAppointment();
        // Its certificate is stored already.
        TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.evolucao (Con_Codigo, Evol_Data, Evol_Texto, Evol_Tipo) "
                                 "VALUES (51001, CURDATE(), '{\\\\rtf1 Necessita de 2 dias de repouso.\\\\par}', 'A')");
        // The login comes before any form is opened, as the form works for the logged-in user and
        // clinic.
        TestSession::loginAs(TestSession::User::Medico);
    }

    // Opens the form through its registered name with the kind and appointment as parameters, and
    // keeps it in the fixture. The cast gives null if the registry made another class, which the
    // first test checks.
    TModelo *open(const QString &tipo, qint64 consulta = kConsulta)
    {
        form = DocumentForms::open(Aberturas::kModelo, {.TipoChamada = tipo, .CodConsultaModelo = consulta});
        return qobject_cast<TModelo *>(form.get());
    }
    // What another form does to the shared doctor list: leaves another doctor current.
    TModelo *modelo() const { return qobject_cast<TModelo *>(form.get()); }
    FormDriver drive() const { return FormDriver(form.get()); }
    QString editorText() const { return modelo()->editor->Editor->toPlainText(); }
    // Moves the caret to the end first, so the text is added after what was loaded or typed
    // before.
    void type(const QString &text) const
    {
        modelo()->editor->Editor->setFocus();
        modelo()->editor->Editor->moveCursor(QTextCursor::End);
        FormDriver::typeText(modelo()->editor->Editor, text);
    }
    // Picks a model as a user would. If the title is missing, the assertion leaves this helper but
    // the calling test goes on.
    void choose(const QString &title) const
    {
        QComboBox *list = modelo()->barraModelos->lkpModelos;
        const int i = list->findText(title);
        ASSERT_GE(i, 0) << title.toStdString();
        list->setCurrentIndex(i);
        // Setting the index from code does not emit this signal in Qt, so it is sent by hand for
        // whatever listens to a user's choice.
        Q_EMIT list->activated(i);
    }
    // Titles in the order shown, so comparing with a list checks the sorting too.
    QStringList listed() const
    {
        QStringList out;
        QComboBox *list = modelo()->barraModelos->lkpModelos;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }
    // Counts the rows for one appointment and kind; the rule under test is that there is never
    // more than one.
    static int documents(const QString &tipo, qint64 consulta = kConsulta)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM evolucao WHERE Con_Codigo=%1 AND Evol_Tipo='%2'")
                          .arg(consulta)
                          .arg(tipo))
            .toInt();
    }
    // Returns the text as stored, RTF codes included; tests pass it through Rtf::plainText to
    // compare words.
    static QString storedText(const QString &tipo)
    {
        return scalar(QStringLiteral("SELECT Evol_Texto FROM evolucao WHERE Con_Codigo=%1 AND Evol_Tipo='%2'")
                          .arg(kConsulta)
                          .arg(tipo))
            .toString();
    }

    // A fixed day unrelated to the real one, so document dates and the patient's age can be
    // written as constants.
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form;
};

// Opening an unsaved kind puts the dataset into insert, and closing must cancel that without
// writing. The last part shows the opposite case, where a stored document is opened for editing.
TEST_F(Modelo, FirstOpeningIsEmptyAndClosingWithoutSavingStoresNothing)
{
    const struct
    {
        const char *tipo;
        QString titulo;
    } cases[] = {
        {"R", "RECEITUARIO"}, {"J", "JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES"}, {"C", "ATESTADO DE COMPARECIMENTO"}};
    for (const auto &c : cases) {
        // Tells which kind failed, since the loop runs the same checks for three.
        SCOPED_TRACE(c.tipo);
        const QString tipo = QString::fromLatin1(c.tipo);
        ASSERT_NE(open(tipo), nullptr);
        EXPECT_EQ(modelo()->lbtitulo->text(), c.titulo);
        EXPECT_TRUE(editorText().isEmpty());
        EXPECT_EQ(DmClinica->dsEvolucao->state(), Dataset::State::Insert);
        // The date comes from the program's clock, not from the database server's.
        EXPECT_EQ(DmClinica->dsEvolucao->value(QStringLiteral("Evol_Data")).toDate(), QDate(2026, 12, 12));
        EXPECT_EQ(drive().text(QStringLiteral("edtPaciente")), QStringLiteral("Maria Aparecida dos Santos"));
        EXPECT_EQ(drive().text(QStringLiteral("edtSexo")), QStringLiteral("Feminino"));
        EXPECT_EQ(drive().text(QStringLiteral("edtIdade")), QStringLiteral("51A"));
        // The signature panel shows; nothing is signed yet.
        EXPECT_TRUE(modelo()->pnlAssinatura->isVisible());
        EXPECT_FALSE(modelo()->btnVizualizarArquivo->isEnabled());
        EXPECT_FALSE(modelo()->btnEnvia->isEnabled());
        type(QStringLiteral("rascunho"));
        drive().click(QStringLiteral("btnFechar"));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(documents(tipo), 0);
        // The dataset is shared and outlives the form, so an insert left pending here would carry
        // over into the next opening.
        EXPECT_NE(DmClinica->dsEvolucao->state(), Dataset::State::Insert);
        // Destroys the form before the next kind is opened on the same dataset.
        form.reset();
    }
    // The stored certificate opens in edit mode.
    open(QStringLiteral("A"));
    EXPECT_EQ(modelo()->lbtitulo->text(), QStringLiteral("ATESTADO"));
    EXPECT_TRUE(editorText().contains(QStringLiteral("2 dias de repouso")));
    // The row SetUp inserted is found, so the form edits it instead of starting a second one.
    EXPECT_EQ(DmClinica->dsEvolucao->state(), Dataset::State::Edit);
}

// Loads three models in turn: a stored one with many fields, a plain text and a broken RTF. Each
// load replaces the whole text, and the fields marked with $% are filled from the appointment.
TEST_F(Modelo, LoadingAModelReplacesTheTextAndFillsItFromTheAppointment)
{
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.evolucao_modelo (Mod_Titulo, Mod_Texto, Mod_Tipo, Cli_ID, Med_ID) "
        "VALUES ('Zinco', 'Segundo modelo de $%NomePaciente', 'R', 1, NULL)");
    // Another form moved the shared doctor list to another doctor: the appointment's doctor counts.
    ASSERT_TRUE(moveSharedDoctorListTo(32001));

    open(QStringLiteral("R"));
    // Nothing is chosen yet, so the button only shows this message.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione um modelo."));
    drive().click(QStringLiteral("btnCarregaModelo"));

    type(QStringLiteral("texto digitado"));
    choose(QStringLiteral("Receita de analgésico"));
    drive().click(QStringLiteral("btnCarregaModelo"));
    QString text = editorText();
    // The expected date is read from the appointment, because the fixed clock has a different day.
    const QString dia = scalar(QStringLiteral("SELECT Con_Data FROM consulta WHERE Con_Codigo=51001"))
                            .toDate()
                            .toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(text.contains(QStringLiteral("São Paulo, ") + dia + QStringLiteral("."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("texto digitado")));
    // No field mark may be left over, whether or not its value is checked below.
    EXPECT_FALSE(text.contains(QStringLiteral("$%")));
    for (const char *part :
         {"Maria Aparecida dos Santos (prontuário 35001)", "CPF: 12345678909", "Dr. José Araújo - CRM123456"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // A plain-text model, then a malformed one: what can be read is loaded.
    choose(QStringLiteral("Zinco"));
    drive().click(QStringLiteral("btnCarregaModelo"));
    // The field is written in mixed case here and in capitals in the next model; both must be
    // filled.
    EXPECT_EQ(editorText(), QStringLiteral("Segundo modelo de Maria Aparecida dos Santos"));
    // The backslashes are doubled twice, once for C++ and once for the SQL string, so the stored
    // text begins with a single one. Its two closing braces are left out on purpose.
    TestDatabase::execAsRoot(
        "UPDATE vestrel35_clientes.evolucao_modelo SET Mod_Texto='{\\\\rtf1 Quebrado {\\\\b $%NOMEPACIENTE' "
        "WHERE Mod_Titulo='Zinco'");
    // The bar holds the models it read earlier, so it has to read them again to see the new text.
    modelo()->barraModelos->reabrir();
    choose(QStringLiteral("Zinco"));
    drive().click(QStringLiteral("btnCarregaModelo"));
    EXPECT_EQ(editorText(), QStringLiteral("Quebrado Maria Aparecida dos Santos"));
}

// The first save inserts, later ones update, and each kind of the same appointment has a row of
// its own.
TEST_F(Modelo, SavingStoresOneRowPerAppointmentAndKind)
{
    open(QStringLiteral("R"));
    // An empty document is refused before anything is written, as the count of 0 confirms.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhuma informação no campo de texto."));
    drive().click(QStringLiteral("btnSalva"));
    EXPECT_EQ(documents(QStringLiteral("R")), 0);

    // Braces and the backslash are control characters in RTF, so they come back unchanged only if
    // they are escaped on saving.
    type(QStringLiteral("Tomar {agua} \\ muita"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
    drive().click(QStringLiteral("btnSalva"));
    ASSERT_EQ(documents(QStringLiteral("R")), 1);
    EXPECT_TRUE(Rtf::isRtf(storedText(QStringLiteral("R"))));
    // Codes are removed before comparing, as the stored RTF also carries formatting.
    EXPECT_EQ(Rtf::plainText(storedText(QStringLiteral("R"))), QStringLiteral("Tomar {agua} \\ muita"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Evol_Data FROM evolucao WHERE Con_Codigo=51001 AND Evol_Tipo='R'")).toDate(),
        QDate(2026, 12, 12));

    // A later save updates the same row.
    type(QStringLiteral(" sempre"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
    drive().click(QStringLiteral("btnSalva"));
    // The form stays open after the first save and must now know its row, or this save would add
    // another.
    EXPECT_EQ(documents(QStringLiteral("R")), 1);
    EXPECT_EQ(Rtf::plainText(storedText(QStringLiteral("R"))), QStringLiteral("Tomar {agua} \\ muita sempre"));
    form.reset();

    open(QStringLiteral("R"));
    // A fresh form reads the text back, so this covers loading as well as saving.
    EXPECT_EQ(editorText(), QStringLiteral("Tomar {agua} \\ muita sempre"));
    EXPECT_EQ(DmClinica->dsEvolucao->state(), Dataset::State::Edit);
    form.reset();

    open(QStringLiteral("J"));
    // The prescription just saved must not show up under another kind.
    EXPECT_TRUE(editorText().isEmpty());
    type(QStringLiteral("Justifico"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
    drive().click(QStringLiteral("btnSalva"));
    EXPECT_EQ(documents(QStringLiteral("J")), 1);
    EXPECT_EQ(documents(QStringLiteral("R")), 1);
}

// Another session stores the first save of the same appointment and kind while this form
// is still inserting: its first save updates that row instead of making a second one.
TEST_F(Modelo, TheLaterFirstSaveUpdatesTheRowAnotherSessionMade)
{
    // The form finds no row and starts an insert. That is settled before the other session writes,
    // which makes the form's view out of date.
    open(QStringLiteral("C"));
    auto other = makeTestConnection();
    // Writes through the same function for the same appointment and kind, on a second connection.
    DocumentoArmazem::gravar(other.get(), TestSession::Matriz, kConsulta, QStringLiteral("C"), QDate(2026, 12, 11),
                          QStringLiteral("do outro"));
    type(QStringLiteral("deste"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
    drive().click(QStringLiteral("btnSalva"));
    EXPECT_EQ(documents(QStringLiteral("C")), 1);
    // The text saved last wins; the other session's words are replaced, not joined.
    EXPECT_EQ(Rtf::plainText(storedText(QStringLiteral("C"))), QStringLiteral("deste"));
}

// Tests the storing function alone, without a form: two threads save the same new document at
// nearly the same time, once for each of four kinds.
TEST(DocumentoArmazemRace, TwoFirstSavesAtOnceLeaveOneRow)
{
    TestDatabase::reset({"evolucao", "consulta"});
    DocumentForms::addAppointment();
    TestSession::loginAs(TestSession::User::Medico);
    const QString kinds = QStringLiteral("RAJC");
    for (int round = 0; round < 4; ++round) {
        // One letter per round, so round 0 uses R and round 3 uses C.
        const QString tipo = kinds.mid(round, 1);
        // Both saves must find no row, otherwise they would merely update and the race would not
        // be tested.
        TestDatabase::execAsRoot(
            QStringLiteral("DELETE FROM vestrel35_clientes.evolucao WHERE Con_Codigo=51001 AND Evol_Tipo='%1'")
                .arg(tipo));
        std::atomic<int> ready{0};
        // Each side on a connection of its own thread.
        auto save = [&](const QString &text) {
            auto c = makeTestConnection();
            c->connectToServer();
            ++ready;
            // Waits until both sides are connected, so that connection time does not let one
            // finish before the other starts. It loops without sleeping, which is acceptable for
            // so short a wait.
            while (ready < 2) {
            }
            DocumentoArmazem::gravar(c.get(), TestSession::Matriz, kConsulta, tipo, QDate(2026, 12, 12), text);
            c->disconnectFromServer();
        };
        std::thread t1(save, QStringLiteral("um"));
        std::thread t2(save, QStringLiteral("dois"));
        // The threads use the counter and the kind of this round by reference, so both must end
        // before the round does.
        t1.join();
        t2.join();
        // Either text may win; what matters is that a single row is left.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM evolucao WHERE Con_Codigo=51001 AND Evol_Tipo='%1'").arg(tipo))
                .toInt(),
            1)
            << tipo.toStdString();
    }
    // An appointment of another clinic is refused and nothing is written.
    auto a = makeTestConnection();
    // The appointment belongs to the other clinic, so the refusal comes as an exception and not as
    // a return value.
    EXPECT_THROW(DocumentoArmazem::gravar(a.get(), TestSession::Filial, kConsulta, QStringLiteral("R"),
                                       QDate(2026, 12, 12), QStringLiteral("x")),
                 AppError);
}

// Covers which models are offered, the three ways a title is refused, and the owner of a model
// that is saved.
TEST_F(Modelo, SavingAsAModelBelongsToTheAppointmentsDoctor)
{
    // Another clinic's model of the same kind and a model of another clinic's doctor are never
    // offered; nor is the model of the doctor another form left current in the shared list.
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.evolucao_modelo (Mod_Titulo, Mod_Texto, Mod_Tipo, Cli_ID, Med_ID) "
        "VALUES ('Da filial', 'x', 'C', 2, NULL), ('Do medico da filial', 'x', 'C', NULL, 2), "
        "('Da Dra. Marina', 'x', 'C', NULL, 32001)");
    // Puts another doctor in the shared list, so code that took the doctor from there would offer
    // the wrong model and save under the wrong owner.
    ASSERT_TRUE(moveSharedDoctorListTo(32001));
    open(QStringLiteral("C"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Comparecimento padrão")});

    // Empty text: nothing is asked.
    drive().click(QStringLiteral("btnSalvaModelo"));

    type(QStringLiteral("Compareceu hoje."));
    // Three spaces are treated as no title. The answer is queued with the prompt it belongs to.
    dialogs.answerInput(QStringLiteral("   "), QStringLiteral("Informe um título para este modelo."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O modelo não foi gravado, um título é necessário."));
    drive().click(QStringLiteral("btnSalvaModelo"));
    // Cancelling the prompt ends in the same message as leaving the title blank.
    dialogs.cancelInput(QStringLiteral("Informe um título"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O modelo não foi gravado, um título é necessário."));
    drive().click(QStringLiteral("btnSalvaModelo"));
    // 101 characters, one over the limit given in the message.
    dialogs.answerInput(QString(101, QLatin1Char('t')), QStringLiteral("Informe um título"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("no máximo 100 caracteres"));
    drive().click(QStringLiteral("btnSalvaModelo"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM evolucao_modelo WHERE Mod_Titulo LIKE 'Comparec%'")).toInt(),
              1);

    // The leading space is deliberate: the title is stored and listed exactly as typed, so the
    // query and the list check below include it.
    dialogs.answerInput(QStringLiteral(" Comparecimento curto"), QStringLiteral("Informe um título"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O modelo foi gravado."));
    drive().click(QStringLiteral("btnSalvaModelo"));
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Mod_Tipo, Med_ID, Cli_ID, Mod_Texto FROM evolucao_modelo "
                                      "WHERE Mod_Titulo=' Comparecimento curto'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("C"));
    // The doctor of the appointment, not the 32001 left in the shared list.
    EXPECT_EQ(q.value(1).toLongLong(), 1);
    // A model belongs to a doctor or to a clinic; one saved here has a doctor, so its clinic stays
    // null.
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(Rtf::plainText(q.value(3).toString()), QStringLiteral("Compareceu hoje."));
    // The new model is in the list at once, without opening the form again.
    EXPECT_TRUE(listed().contains(QStringLiteral(" Comparecimento curto")));
    form.reset();

    open(QStringLiteral("R"));
    // The list is limited by kind, so a model saved for C is not offered for R.
    EXPECT_FALSE(listed().contains(QStringLiteral(" Comparecimento curto")));
}

// The list must be read again however the model registry was closed: first it is cancelled, then
// accepted.
TEST_F(Modelo, CreatingAModelReopensTheList)
{
    open(QStringLiteral("A"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Atestado de repouso (clínica)")});
    // The model registry runs and is closed; the list is read again.
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.evolucao_modelo (Mod_Titulo, Mod_Texto, Mod_Tipo, Cli_ID, Med_ID) "
        "VALUES ('Afastamento', 'x', 'A', NULL, 1)");
    // Queued before the click, because the registry is modal and the click does not return until
    // it closes.
    dialogs.onModal(QStringLiteral("TCadastroModelo"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    drive().click(QStringLiteral("btnCadastra"));
    // The registry was cancelled, yet the row inserted meanwhile appears, so reading again does
    // not depend on the dialog's result.
    EXPECT_TRUE(listed().contains(QStringLiteral("Afastamento")));

    // A stand-in registry that stores a model while it is open.
    FormRegistry::add(QStringLiteral("TCadastroModelo"), {.before = {},
                                                          .create =
                                                              [] {
                                                                  auto *d = new QDialog;
                                                                  // The script finds the dialog by this object name,
                                                                  // so it must equal the one given to onModal.
                                                                  d->setObjectName(QStringLiteral("TCadastroModelo"));
                                                                  // The cast makes the function return the general
                                                                  // widget pointer instead of a dialog pointer.
                                                                  return static_cast<QWidget *>(d);
                                                              },
                                                          .after = {}});
    dialogs.onModal(QStringLiteral("TCadastroModelo"), [](QWidget *w) {
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.evolucao_modelo (Mod_Titulo, Mod_Texto, Mod_Tipo, Cli_ID, Med_ID) "
            "VALUES ('Bem de saúde', 'x', 'A', 1, NULL)");
        // Accepted after the row is stored, so the list is read when the row already exists.
        static_cast<QDialog *>(w)->accept();
    });
    drive().click(QStringLiteral("btnCadastra"));
    // The program's own registry again, for the tests that follow.
    FormRegistry::add(QStringLiteral("TCadastroModelo"), FormRegistry::form(frmCadastroModelo::CadastroModelo));
    // The doctor's own model and the clinic's are mixed in one list, ordered by title.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Afastamento"), QStringLiteral("Atestado de repouso (clínica)"),
                                     QStringLiteral("Bem de saúde")}));
}

// Printing saves first and then reads the stored row, so the print depends on the save having
// worked. The doctor shown must be the appointment's.
TEST_F(Modelo, PrintShowsTheKindTheAppointmentsDoctorAndPatient)
{
    // Another doctor is current in the shared list, whose name must not reach the paper.
    ASSERT_TRUE(moveSharedDoctorListTo(32001));
    QTemporaryDir dir;

    open(QStringLiteral("R"));
    // Nothing stored and nothing typed: the save refuses and the print finds no row.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhuma informação no campo de texto."));
    // Queued second because it comes second: the refused save speaks first, then the print that
    // found no row.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Um erro foi encontrado ao gerar a impressão"));
    drive().click(QStringLiteral("btnImprime"));

    // Typed and not saved: saved first, then printed.
    type(QStringLiteral("Dipirona 500 mg"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
    // Both answers are queued before the click, since the save message and the preview come from
    // the same button.
    const QString pdf = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("receita"));
    drive().click(QStringLiteral("btnImprime"));
    // The print button stored the text, although the save button was never pressed.
    EXPECT_EQ(documents(QStringLiteral("R")), 1);
    const QString text = PdfProbe::flatText(pdf);
    for (const char *part : {"Receituário", "2.16.76.1.12.1.1", "Médico: Dr. José Araújo", "CRM: 123456", "UF: SP",
                             "Paciente Maria Aparecida dos Santos", "Prontuario 35001", "CPF: 12345678909",
                             "Telefone: (11)98765-4321", "Dipirona 500 mg", "Clínica São Lucas", "Página 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // The name of the doctor left in the shared list.
    EXPECT_FALSE(text.contains(QStringLiteral("Marina Lopes"))) << text.toStdString();
    // Nothing has been signed, so the print must not claim a signature.
    EXPECT_FALSE(text.contains(QStringLiteral("assinado digitalmente"))) << text.toStdString();
    form.reset();

    // An attendance certificate prints a blank OID.
    open(QStringLiteral("C"));
    // This kind has no stored row yet, so it too is saved by the print button.
    type(QStringLiteral("Compareceu."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
    const QString comparecimento = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("comparecimento"));
    drive().click(QStringLiteral("btnImprime"));
    const QString c = PdfProbe::flatText(comparecimento);
    EXPECT_TRUE(c.contains(QStringLiteral("Atestado de comparecimento"))) << c.toStdString();
    // Neither the number nor its label may appear, so the whole entry has to be left out.
    EXPECT_FALSE(c.contains(QStringLiteral("2.16.76"))) << c.toStdString();
    EXPECT_FALSE(c.contains(QStringLiteral("OID"))) << c.toStdString();
}

// A long numbered prescription: the title band on the first page only, every page numbered,
// and the wrapped lines of an item in line with its text after the number.
TEST_F(Modelo, ALongPrescriptionGoesOverPages)
{
    // Each item has a hanging indent: the left margin is 720 and the first line starts 360 before
    // it, at 360. The tab stop at 720 puts the text after the number exactly where the wrapped
    // lines begin. The text is long so that it has to wrap.
    QString items;
    for (int i = 1; i <= 80; ++i)
        items +=
            QStringLiteral("\\pard\\fi-360\\li720\\tx720 %1.\\tab Medicamento%1 500 mg, tomar um comprimido de oito em "
                           "oito horas durante sete dias seguidos, mesmo que os sintomas desapareçam antes do fim do "
                           "tratamento indicado pelo medico\\par ")
                .arg(i);
    const QString rtf =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ") + items + QStringLiteral("}");
    // The backslashes are doubled once more, because MySQL treats one inside a string as an escape
    // and the RTF codes would be lost.
    TestDatabase::execAsRoot(
        QStringLiteral("INSERT INTO vestrel35_clientes.evolucao (Con_Codigo, Evol_Data, Evol_Texto, Evol_Tipo) "
                       "VALUES (51001, CURDATE(), '%1', 'R')")
            .arg(QString(rtf).replace(QLatin1Char('\\'), QStringLiteral("\\\\"))));
    open(QStringLiteral("R"));
    QTemporaryDir dir;
    // Nothing was typed, but the print button saves a document that has text anyway, so this
    // message must be expected.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados com sucesso."));
    const QString pdf = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("longa"));
    drive().click(QStringLiteral("btnImprime"));
    const int pages = PdfProbe::pages(pdf);
    // At least three pages, so there is a page that is neither the first nor the last.
    ASSERT_GE(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        const QString t = PdfProbe::flatText(pdf, p);
        // Compares two truth values: the doctor line must be on page 1 and must be absent from the
        // others.
        EXPECT_EQ(t.contains(QStringLiteral("Médico:")), p == 1) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1").arg(p))) << p;
    }
    // The last item was printed, so the text was not cut at a page end.
    EXPECT_TRUE(PdfProbe::flatText(pdf).contains(QStringLiteral("Medicamento80")));
    // The item's text after "1." and its wrapped second line begin at the same place.
    const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
    // The value -1 means not found yet. The loop sets the first item's place once and then takes
    // the left edge of the first word below it.
    double itemX = -1, itemBottom = 0, nextLineX = -1;
    for (const PdfProbe::Word &w : words) {
        // Positions start again on each page, so words of other pages would confuse the
        // comparison.
        if (w.page != 1)
            continue;
        if (w.text == QStringLiteral("Medicamento1")) {
            itemX = w.box.left();
            // A word belongs to the next line once its top lies below this bottom edge; words on
            // the same line fail that test.
            itemBottom = w.box.bottom();
        } else if (itemX >= 0 && nextLineX < 0 && w.box.top() > itemBottom) {
            nextLineX = w.box.left();
        }
    }
    ASSERT_GE(itemX, 0);
    // Also fails if no wrapped line was found, because nextLineX would still be -1.
    EXPECT_NEAR(nextLineX, itemX, 1.0);
}

} // namespace

namespace {

// Checks the strip without a form or a database; the day is passed in, so the ages do not change
// with time.
TEST(PatientStrip, SexAndAgeOfThePatient)
{
    // One strip serves all the cases, and their order matters: the row with "X" expects the text
    // left by the row before it.
    TPatientStrip strip;
    const QDate hoje(2026, 12, 12);
    // With the day set to 12 December 2026, someone born on 13 December 1980 has the birthday
    // still to come and is 45, while someone born on the 12th turns 46 that day. A missing birth
    // date gives "N/D", and a baby under one year gives "0A".
    const struct
    {
        const char *sexo;
        QVariant nascimento;
        QString sexoMostrado, idade;
    } cases[] = {
        {"M", QDate(1980, 12, 13), "Masculino", "45A"},
        {"F", QDate(1980, 12, 12), "Feminino", "46A"},
        {"", QVariant(), "Não Informado", "N/D"},
        {"X", QDate(2026, 1, 1), "Não Informado", "0A"}, // another letter leaves the box as it was
    };
    for (const auto &c : cases) {
        // The record is passed as a map of column names to values, so no dataset is needed.
        strip.mostrar(
            {{"Pac_Codigo", qint64(7)}, {"Pac_Nome", "Ana"}, {"Pac_Sexo", c.sexo}, {"Pac_Nascimento", c.nascimento}},
            hoje);
        EXPECT_EQ(strip.edtSexo->text(), c.sexoMostrado) << c.sexo;
        EXPECT_EQ(strip.edtIdade->text(), c.idade) << c.sexo;
        EXPECT_EQ(strip.edtProntuario->text(), QStringLiteral("7"));
    }
    // An empty record clears the boxes. This differs from a patient with sex and birth date
    // missing, for whom "Não Informado" and "N/D" are shown.
    strip.mostrar({}, hoje);
    EXPECT_TRUE(strip.edtSexo->text().isEmpty());
    EXPECT_TRUE(strip.edtIdade->text().isEmpty());
    EXPECT_TRUE(strip.edtPaciente->text().isEmpty());
}

} // namespace

} // namespace ModeloCasos

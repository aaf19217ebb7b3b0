// The patient registry, the patient lookup dialog and a patient's receivables, driven
// offscreen: dialogs answered by script, what they write checked in the database.
#include "Clock.h"
#include "DataBindings.h"
#include "DbConnection.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "HttpDouble.h"
#include "JanelaSubstituta.h"
#include "RegistryKit.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroPacientes.h"
#include "frmFinanceiroPaciente.h"
#include "frmLocalizarPaciente.h"
#include "PacienteRegras.h"
#include "platform/LocalSettings.h"
#include "rtf/Rtf.h"
#include "shell/forms/FormRegistry.h"

#include <QScopeGuard>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Returns the first column of the first row, read through its own query rather than the form's
// dataset, so a check sees what was stored and not what the form holds. The text "<no row>" stands
// for an empty result and keeps it apart from a NULL column: an isNull() check fails on a missing
// row. A statement that fails is recorded as a test failure and gives an invalid value, which does
// count as null.
QVariant dbValuePacientes(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("pacientes-check")));
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return {};
    }
    if (!q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// A failing statement is recorded without stopping the test, so the checks after it run against
// data that were not prepared and may fail as a consequence.
void dbExecPacientes(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("pacientes-check")));
    if (!q.exec(sql))
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
}

// The tests change patients in place and expect codes such as 35001 and 35008 to be back as they
// were for the next one. A table that a new test writes to belongs in this list.
void resetTables()
{
    TestDatabase::reset({"cad_paciente", "recebimentos", "consulta", "configuracoes_formularios",
                         "vestrel35_mensagens.mensagenscofiguracaoclientes"});
}

// The form, the lookup dialog and the checks share one global dataset,
// DmClinica->dsVestrelPaciente. It outlives each window, so the fixture closes it before and after
// every test, and the later fixtures that derive from this one inherit that care.
class CadastroPacientes : public ::testing::Test
{
protected:
    // The user logged in here is the one the save tests expect to find as "Ana Faturista" in the
    // columns for who included or changed a patient.
    void SetUp() override
    {
        resetTables();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        DmClinica->dsVestrelPaciente->close();
    }
    // The form goes first, while its dataset and the session still exist. Deleting is harmless
    // when no form was opened, because the pointer is then null. The postal code address is
    // removed for each test, though only one sets it, so that it cannot leak after an early
    // return.
    void TearDown() override
    {
        delete form.data();
        DmClinica->dsVestrelPaciente->close();
        TestSession::logout();
        LocalSettings::remove(LocalSettings::Keys::Web, LocalSettings::Keys::Cep);
    }

    // May be called several times in one test: the earlier form is deleted first and the driver is
    // rebuilt for the new one. Pointers taken from the old form's widgets must not be used
    // afterwards. The window is made active because Qt gives keyboard focus only inside an active
    // window, and several tests depend on focus leaving a box.
    void openForm(frmCadastroPacientes::Origem origem = frmCadastroPacientes::Origem::Menu)
    {
        delete form.data();
        form = new TCadastroPacientes({.OrigemChamadaCADPAC = origem});
        form->show();
        QApplication::setActiveWindow(form.data());
        drive = std::make_unique<FormDriver>(form.data());
    }

    // The dataset the form edits, so a test can compare the row in memory with the row in the
    // database.
    Dataset *ds() const { return DmClinica->dsVestrelPaciente; }

    // The kinds used here are 0 for the name, 1 for the record number and 2 for the CPF. The kind
    // is chosen before typing because the box filters its input by it: outside the name search it
    // drops everything but digits. A message the search may raise has to be scripted before the
    // call.
    void search(const QString &text, int kind = 0, bool inativos = false)
    {
        drive->click(QStringLiteral("rgStatusPEsquisa_%1").arg(inativos ? 1 : 0));
        drive->click(QStringLiteral("rgTipoBusca_%1").arg(kind));
        drive->type(QStringLiteral("editLocalizar"), text);
        drive->click(QStringLiteral("btnLocalizar"));
    }

    // The search of one patient by record number, made current.
    void openOn(qint64 codigo)
    {
        // Looks among the active patients only, so a removed one such as 35004 is not found this
        // way.
        search(QString::number(codigo), 1);
        // A fatal assertion inside a helper returns from the helper alone. The calling test goes
        // on without its patient, so the first failure reported is the one to read.
        ASSERT_EQ(ds()->recordCount(), 1) << codigo;
    }

    // Clicks the middle of the tab as a user would instead of setting the current page, so
    // whatever the form does on a page change takes place too.
    void showPage(QWidget *page)
    {
        QTabBar *bar = form->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(form->PageControl1->indexOf(page)).center());
        ASSERT_EQ(form->PageControl1->currentWidget(), page);
    }

    // Answers are queued before the action that opens the dialog, since a modal box holds up the
    // click that raised it until it is answered.
    ScriptedDialogs dialogs;
    // Clears itself when the form is destroyed, so the deletes in openForm and TearDown cannot
    // free the same form twice.
    QPointer<TCadastroPacientes> form;
    std::unique_ptr<FormDriver> drive;
};

// --- the server stopped --------------------------------------------------------------------------

// Opened with this computer's server stopped, the registry says once that its data were not
// read and how to start the server; it never says that nothing was saved, nor speaks of the
// internet.
TEST_F(CadastroPacientes, OpenedWithTheServerStoppedSaysItsDataWereNotRead)
{
    // The connection is global: whatever is changed on it here has to be put back for the tests
    // that follow.
    DbConnection &conexao = *DmClinica->UniConnectionCliente;
    const QString socket = conexao.socket();
    // Disconnecting first matters, since a connection already open would go on working whatever
    // socket is set. The process number in the path keeps it from matching a socket that exists.
    conexao.disconnectFromServer();
    conexao.setSocket(QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid()));
    // as the program sets the clinic connection up: its notice of a failed connect
    conexao.setShowConnectErrorMessage(true);
    // Sends the connection's notices through the dialogs, where the script can answer and record
    // them.
    setUserNoticeHandler(&Dialogs::showNotice);
    // Runs on every way out, including the fatal assertion below, which returns from the test at
    // once. It is declared after the two names it captures, so both are still alive when it runs.
    const auto volta = qScopeGuard([&] {
        setUserNoticeHandler({});
        conexao.setShowConnectErrorMessage(false);
        conexao.setSocket(socket);
    });
    const QString lidos =
        QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. Os dados "
                       "não foram lidos; verifique se ele foi iniciado (./run.sh) e tente novamente.");
    dialogs.acceptMessage(lidos);
    dialogs.acceptError(lidos).optional().always(); // a second list of the window, if it reads
    openForm();
    // Lets work that the form queued while showing run now, so that a late message is among those
    // checked.
    QCoreApplication::processEvents();
    // Guards the call to first() below, which needs a list that is not empty.
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().first().text, lidos);
    for (const ScriptedDialogs::Shown &s : dialogs.shown()) {
        EXPECT_FALSE(s.text.contains(QStringLiteral("gravado"))) << s.text.toStdString();
        EXPECT_FALSE(s.text.contains(QStringLiteral("internet"))) << s.text.toStdString();
    }
}

// --- searching --------------------------------------------------------------------------------

TEST_F(CadastroPacientes, SearchesByKindStatusAndLimit)
{
    // Twenty-three patients, three above the limit of 20. The number in the name is padded to two
    // digits, so that order by text is also order by number: "02" comes before "10", where a bare
    // "2" would come after it.
    for (int i = 0; i < 23; ++i)
        dbExecPacientes(
            QStringLiteral(
                "INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status) "
                "VALUES (1, %1, CURDATE(), 'Teste Lista %2', 'A')")
                .arg(35900 + i)
                .arg(i, 2, 10, QLatin1Char('0')));
    openForm();
    dialogs.answerMessageBox(Dialogs::Ok, "Foram encontrados mais de 20 pacientes");
    search("Teste");
    EXPECT_EQ(ds()->recordCount(), 20);
    EXPECT_EQ(ds()->value("Pac_Nome").toString(), "Teste Lista 00") << "in name order";

    // A removed patient's code: nothing among the active ones, listed among the removed ones.
    dialogs.answerMessageBox(Dialogs::Ok, "Nenhum paciente encontrado com este parametro");
    search("35004", 1);
    // The same code as the line before, now with the removed patients selected: the status choice
    // alone makes the difference between nothing and one row.
    search("35004", 1, true);
    // Fatal, because the next check reads the first row of the grid and would mean nothing without
    // one.
    ASSERT_EQ(ds()->recordCount(), 1);
    EXPECT_EQ(form->GrListaPaciente->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));

    // A removed patient's CPF among the active ones.
    dialogs.answerMessageBox(Dialogs::Ok, "O CPF foi encontrado em um paciente removido");
    search("27182818205", 2);
    // A CPF that belongs to a removed patient leaves the dataset closed, with no row that could be
    // taken for the current patient.
    EXPECT_FALSE(ds()->isOpen());
    // The kinds other than the name take digits only.
    drive->click("rgTipoBusca_1");
    // The letter and the percent sign are dropped while typing, so "12a%3" leaves "123".
    drive->type("editLocalizar", "12a%3");
    EXPECT_EQ(form->editLocalizar->text(), "123");
}

// The text of a name search that found nothing becomes the name of the new patient, which saves
// typing it again. While the row is being inserted the search box, the status choice and the
// change button stay disabled, so the form cannot be moved to another patient halfway.
TEST_F(CadastroPacientes, IncludingAfterAVainSearchCarriesTheName)
{
    openForm();
    EXPECT_TRUE(form->editLocalizar->text().isEmpty()) << "its design text goes at show";
    dialogs.answerMessageBox(Dialogs::Ok, "Nenhum paciente encontrado");
    search("Otávio Ramos");
    drive->click("btnIncluir");
    EXPECT_EQ(ds()->state(), Dataset::State::Insert);
    EXPECT_EQ(form->editPac_Nome->text(), "Otávio Ramos");
    EXPECT_EQ(form->editpac_nacionalidade->text(), "Brasileiro(a)");
    EXPECT_FALSE(form->rgStatus->isEnabled());
    EXPECT_FALSE(form->btnAlterar->isEnabled());
    EXPECT_FALSE(form->editLocalizar->isEnabled());
}

// --- saving -----------------------------------------------------------------------------------

struct CasoSalvar {
    // This and the next four members are what is typed in the boxes. They hold UTF-8 and must go
    // through fromUtf8, or accented letters such as those of "joão" are misread.
    const char *nome;
    const char *cpf;
    const char *fone1;
    const char *fone2;
    const char *email;
    const char *mensagem;   // the save's message
    const char *gravado;    // the name stored, or nullptr when nothing is
};

// Each case gives the one message the save must show. Several carry more than one error, and the
// one reported proves the order: with a name of one word, a wrong CPF, no phone and a wrong
// e-mail, the name is named first; with the name completed, the CPF is.
TEST_F(CadastroPacientes, TheSaveChecksInOrder)
{
    const QList<CasoSalvar> casos = {
        {"", "", "11987654321", "", "", "Informe o nome do paciente.", nullptr},
        {"Ana", "", "11987654321", "", "", "O nome do paciente está incompleto.", nullptr},
        {"Ana", "12345678900", "", "", "ana@", "O nome do paciente está incompleto.", nullptr}, // the name first
        {"ana teste", "12345678900", "", "", "ana@", "O CPF informado não é válido.", nullptr},    // then the CPF
        {"ana teste", "12345678900", "11987654321", "", "", "O CPF informado não é válido.", nullptr},
        {"ana teste", "", "", "", "", "Informe ao menos um telefone.", nullptr},
        {"ana teste", "", "11987654321", "", "ana@", "O E-mail informado não é válido.", nullptr},
        {"joão  da silva", "", "11987654321", "", "joao@exemplo.example", "Registro gravado.", "João da Silva"},
        // only the second phone; the CPF of a branch patient is no duplicate at the head office
        {"lia  souza", "22360679767", "", "11976543210", "", "Registro gravado.", "Lia Souza"},
    };
    for (const CasoSalvar &c : casos) {
        SCOPED_TRACE(c.nome);
        // Codes above 35013 are the ones these saves create, so removing them makes the count
        // start at zero for each case. Without it the row of "João da Silva" would still be there
        // for the next case and the count would be two.
        dbExecPacientes("DELETE FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo > 35013");
        openForm();
        // The remaining steps follow a user's path through a new patient; the message is queued
        // just before the save that raises it.
        drive->click("btnIncluir");
        drive->replace("editPac_Nome", QString::fromUtf8(c.nome));
        drive->type("editPac_CPF", QString::fromUtf8(c.cpf));
        drive->type("editPac_Fone1", QString::fromUtf8(c.fone1));
        drive->type("editPac_Fone2", QString::fromUtf8(c.fone2));
        drive->type("editPac_Email", QString::fromUtf8(c.email));
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
        drive->click("btnSalvar");
        const QVariant n =
            dbValuePacientes("SELECT COUNT(*) FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo > 35013");
        // A refused save writes nothing and leaves the dataset inserting, so the user can correct
        // the entry and try again.
        if (!c.gravado) {
            EXPECT_EQ(n.toInt(), 0);
            EXPECT_EQ(ds()->state(), Dataset::State::Insert) << "the row keeps the input";
            continue;
        }
        // Fatal, because the queries below pick the patient by code range alone and are only
        // meaningful when exactly one row matches.
        ASSERT_EQ(n.toInt(), 1);
        const QString filtro = "FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo > 35013";
        // The stored name is tidied: "joão  da silva" loses its double space, gains capital
        // letters and keeps the particle "da" in lower case.
        EXPECT_EQ(dbValuePacientes("SELECT Pac_Nome " + filtro).toString(), QString::fromUtf8(c.gravado));
        EXPECT_EQ(dbValuePacientes("SELECT Cli_ID " + filtro).toInt(), 1);
        EXPECT_EQ(dbValuePacientes("SELECT FunNomeIncluiu " + filtro).toString(), "Ana Faturista");
        EXPECT_EQ(dbValuePacientes("SELECT Pac_Data " + filtro).toDate(), Clock::today());
        EXPECT_EQ(ds()->value("Pac_Nome").toString(), QString::fromUtf8(c.gravado)) << "listed and current after the save";
    }
    // This row is still there because its case is the last of the table. A saving case added after
    // it would delete it before these checks.
    EXPECT_EQ(
        dbValuePacientes("SELECT Pac_Fone2 FROM vestrel35_clientes.cad_paciente WHERE Pac_Nome='Lia Souza'").toString(),
        "(11)97654-3210");
    // The phone is stored with its punctuation, "(11)97654-3210", but the CPF as digits alone,
    // which matters to any query that compares them.
    EXPECT_EQ(
        dbValuePacientes("SELECT Pac_CPF FROM vestrel35_clientes.cad_paciente WHERE Pac_Nome='Lia Souza'").toString(),
        "22360679767");
}

// One patient without a birth date goes through both origins: refused when the form was opened to
// validate, accepted when it was opened from the menu. The row is changed before the form opens,
// so it reads the gap from the start.
TEST_F(CadastroPacientes, RequiredFieldsOnlyWithTheValidateOrigin)
{
    // The head office requires CPF (c1), sex (c3) and birth date (c4).
    dbExecPacientes("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nascimento=NULL WHERE Pac_Codigo=35008");
    // As the agenda opens it: the patient current first; the form paints at show.
    PacienteRegras::buscar(*ds(), 1, PacienteRegras::TipoBusca::Prontuario, "35008", "A");
    openForm(frmCadastroPacientes::Origem::Validar);
    // The blank birth date is highlighted as soon as the form shows, before any save. The sex is
    // required as well but already filled in, so it stays plain.
    EXPECT_EQ(RegistryKit::paintedColor(form->editPac_Nascimento), QColor(240, 79, 83));
    EXPECT_FALSE(RegistryKit::isPainted(form->rgSexo));
    openOn(35008);
    drive->click("btnAlterar");
    // Gives the save something to write, so that the unchanged name in the database below proves
    // the refusal.
    drive->replace("editPac_Nome", "Beatriz Souza Martins Neta");
    dialogs.answerMessageBox(Dialogs::Ok, "Campos destacados devem ser preenchidos obrigatóriamente.");
    drive->click("btnSalvar");
    EXPECT_EQ(RegistryKit::paintedColor(form->editPac_Nascimento), QColor(240, 79, 83));
    EXPECT_FALSE(RegistryKit::isPainted(form->editPac_CPF));
    EXPECT_EQ(
        dbValuePacientes("SELECT Pac_Nome FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35008").toString(),
        "Beatriz Souza Martins");
    // The refused save leaves the row being edited, and it has to be cancelled, with its question
    // answered, before another patient is searched.
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja cancelar");
    drive->click("btnCancelar");

    // A foreign patient without CPF passes c1.
    openOn(35005);
    drive->click("btnAlterar");
    drive->replace("editpac_profissao", "Professor");
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive->click("btnSalvar");
    EXPECT_EQ(
        dbValuePacientes("SELECT pac_profissao FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35005").toString(),
        "Professor");

    // From the menu nothing is required.
    openForm();
    // Still the patient without a birth date: nothing was stored for it above, so the origin is
    // the only thing that differs from the refused save.
    openOn(35008);
    EXPECT_FALSE(RegistryKit::isPainted(form->editPac_Nascimento));
    drive->click("btnAlterar");
    drive->replace("editPac_Nome", "Beatriz Souza Martins Neta");
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive->click("btnSalvar");
    EXPECT_EQ(
        dbValuePacientes("SELECT Pac_Nome FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35008").toString(),
        "Beatriz Souza Martins Neta");
    EXPECT_EQ(dbValuePacientes("SELECT FunNomeAlterou FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35008")
                  .toString(),
              "Ana Faturista");
    // Compared as a date only, against the program's own clock, so the time of day plays no part.
    EXPECT_EQ(dbValuePacientes("SELECT Pac_DataAlteracao FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35008")
                  .toDate(),
              Clock::today());
}

// Sent by the agenda, the registry paints every field its save will ask for, the phone and a
// wrong e-mail among them, so completing what is painted is enough to save.
TEST_F(CadastroPacientes, ValidateOriginPaintsEveryFieldTheSaveAsksFor)
{
    // Leaves gaps of different kinds: an empty required field, both phones missing and an e-mail
    // that is present but malformed.
    dbExecPacientes("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nascimento=NULL, Pac_Fone1=NULL, Pac_Fone2=NULL, "
                    "Pac_Email='beatriz@' WHERE Pac_Codigo=35008");
    PacienteRegras::buscar(*ds(), 1, PacienteRegras::TipoBusca::Prontuario, "35008", "A");
    openForm(frmCadastroPacientes::Origem::Validar);
    QStringList pintados;
    // The order of this list is the order expected below, since the names are compared as a
    // sequence. The casts give the differing widget classes one common type, which a braced list
    // needs.
    for (QWidget *w : {static_cast<QWidget *>(form->editPac_Nome), static_cast<QWidget *>(form->editPac_CPF),
                       static_cast<QWidget *>(form->rgSexo), static_cast<QWidget *>(form->editPac_Nascimento),
                       static_cast<QWidget *>(form->editPac_Fone1), static_cast<QWidget *>(form->editPac_Fone2),
                       static_cast<QWidget *>(form->editPac_Email)})
        if (RegistryKit::isPainted(w))
            pintados << w->objectName();
    // Only the first phone is painted although both are empty, because one phone is enough for the
    // save.
    EXPECT_EQ(pintados, (QStringList{"editPac_Nascimento", "editPac_Fone1", "editPac_Email"}));

    openOn(35008);
    drive->click("btnAlterar");
    // Typed as day, month and year: 12031975 is stored as 1975-03-12.
    drive->replace("editPac_Nascimento", "12031975");
    drive->type("editPac_Fone1", "11987654321");
    drive->replace("editPac_Email", "beatriz@exemplo.example");
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive->click("btnSalvar");
    // Joining the three columns checks them in one query, and MySQL's CONCAT gives NULL when one
    // part is NULL, so a field left empty would fail the comparison too.
    EXPECT_EQ(dbValuePacientes(
                  "SELECT CONCAT(Pac_Nascimento, '|', Pac_Fone1, '|', Pac_Email) FROM vestrel35_clientes.cad_paciente "
                  "WHERE Pac_Codigo=35008")
                  .toString(),
              "1975-03-12|(11)98765-4321|beatriz@exemplo.example");
}

// Opened by the agenda to change a patient, the form keeps to that patient and its search panel is
// disabled. Opening it again from the menu shows that the state belongs to the form and does not
// linger.
TEST_F(CadastroPacientes, ChangingOriginsSetTheSearchPanel)
{
    openForm(frmCadastroPacientes::Origem::AlterarAgenda);
    EXPECT_FALSE(form->Panel7->isEnabled());
    openForm();
    EXPECT_TRUE(form->Panel7->isEnabled());
}

// With the server stopped the registry opens all the same, its search box empty: no design text,
// whether the operators' read at the first show succeeds or fails.
TEST_F(CadastroPacientes, TheSearchBoxStartsEmptyWithTheServerStopped)
{
    DbConnection &conexao = *DmClinica->UniConnectionCliente;
    const QString socket = conexao.socket();
    // Restores the socket if the test ends early; on the normal path the test has already done so
    // itself, and setting it twice changes nothing.
    const auto volta = qScopeGuard([&] { conexao.setSocket(socket); });
    // Closed so that the form has to read the operators again. Had an earlier test left them open,
    // no read would fail and the expected error box would not come.
    DmClinica->dsOperadora->close();
    conexao.disconnectFromServer();
    conexao.setSocket(QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid()));
    dialogs.acceptError(); // the failed read of the clinic's operators
    openForm();
    EXPECT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
    EXPECT_EQ(form->editLocalizar->text().toStdString(), "");

    // The server is reachable again for the second half, which covers the case where the read
    // succeeds.
    conexao.setSocket(socket);
    openForm();
    EXPECT_EQ(form->editLocalizar->text().toStdString(), "");
}

// --- duplicates -------------------------------------------------------------------------------

TEST_F(CadastroPacientes, DuplicateCpfAndRgOnLeaving)
{
    openForm();
    openOn(35001);
    drive->click("btnAlterar");
    // The duplicate check runs when the focus leaves a box. Stepping through CPF, RG and name
    // leaves the first two without a change, and the patient must not be reported as a duplicate
    // of itself.
    drive->focus("editPac_CPF");
    drive->focus("editPac_RG");
    drive->focus("editPac_Nome"); // its own CPF and RG: nothing said
    EXPECT_TRUE(dialogs.shown().isEmpty());
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja cancelar");
    drive->click("btnCancelar");

    drive->click("btnIncluir");
    dialogs.acceptMessage("Paciente com este CPF já se encontra cadastrado. Prontuário: 35004 de nome: Carlos Eduardo Lima");
    // The code in the expected message belongs to a removed patient: the check covers those as
    // well as the active ones.
    drive->type("editPac_CPF", "27182818205"); // a removed patient's
    drive->focus("editPac_Nome");
    // A duplicate is not kept: the field is emptied in the dataset and the box is cleared with it.
    EXPECT_TRUE(ds()->value("Pac_CPF").isNull());
    // Only the digits are compared, so punctuation that the box shows as part of its mask does not
    // count as content.
    EXPECT_EQ(QString(form->editPac_CPF->text()).remove(QRegularExpression("[^0-9]")), "");
    dialogs.acceptMessage("Paciente com este RG já se encontra cadastrado. Prontuário: 35006 de nome: Fernanda Ribeiro Alves");
    drive->type("editPac_RG", "345678901");
    drive->focus("editPac_Nome");
    EXPECT_TRUE(ds()->value("Pac_RG").isNull());
}

// --- postal code ------------------------------------------------------------------------------

TEST_F(CadastroPacientes, PostalCodeLookupOnEnter)
{
    // Stands in for the postal code service on this machine and keeps the requests it receives, so
    // the test can count them.
    HttpDouble servico;
    servico.route("/ws/01310100/json", {200, R"({"logradouro":"Avenida Paulista","complemento":"","bairro":"Bela Vista",)"
                                             R"("localidade":"São Paulo","uf":"SP"})"});
    servico.route("/ws/01001000/json", {200, R"({"logradouro":"Praça da Sé","complemento":"lado ímpar e muito longo",)"
                                             R"("bairro":"Sé","localidade":"São Paulo","uf":"SP"})"});
    servico.route("/ws/99999999/json", {200, R"({"erro": "true"})"});
    // Points the lookup at the double. TearDown removes the setting again.
    LocalSettings::setValue(LocalSettings::Keys::Web, LocalSettings::Keys::Cep, servico.url(QString()).toString());
    openForm();

    // A street already there: Enter does nothing.
    openOn(35001);
    drive->click("btnAlterar");
    drive->type("editPac_CEP", "01001000");
    drive->key("editPac_CEP", Qt::Key_Return);
    // Counted rather than judged by the street alone: with an address already filled in, no
    // request may leave at all.
    EXPECT_EQ(servico.requests().size(), 0);
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja cancelar");
    drive->click("btnCancelar");

    // A new patient has no street yet, which is the condition for the lookup to run.
    drive->click("btnIncluir");
    // Not found; then an address with a value longer than its column: nothing changes.
    drive->type("editPac_CEP", "99999999");
    dialogs.answerMessageBox(Dialogs::Ok, "CEP não encontrado");
    drive->key("editPac_CEP", Qt::Key_Return);
    // The icon tells a lookup that failed from a plain notice.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    drive->replace("editPac_CEP", "01001000");
    // The complement "lado ímpar e muito longo" does not fit its column. The address is refused as
    // a whole, so the street, which would fit, is not filled in either.
    dialogs.answerMessageBox(Dialogs::Ok, "Complemento");
    drive->key("editPac_CEP", Qt::Key_Return);
    EXPECT_TRUE(form->editPac_Endereco->text().isEmpty());
    EXPECT_TRUE(ds()->value("Pac_Comp").isNull());
    // A failed request: both messages, nothing changes.
    drive->replace("editPac_CEP", "02002000");
    dialogs.answerMessageBox(Dialogs::Ok, "CEP não encontrado");
    dialogs.acceptMessage("Erro: HTTP 404");
    drive->key("editPac_CEP", Qt::Key_Return);
    EXPECT_TRUE(form->editPac_Endereco->text().isEmpty());
    // Found.
    drive->replace("editPac_CEP", "01310100");
    drive->key("editPac_CEP", Qt::Key_Return);
    EXPECT_EQ(form->editPac_Endereco->text(), "Avenida Paulista");
    EXPECT_EQ(form->editPac_Bairro->text(), "Bela Vista");
    EXPECT_EQ(form->editPac_Cidade->text(), "São Paulo");
    EXPECT_EQ(form->editPac_Estado->text(), "SP");
    // The number is what the service cannot supply, so the cursor is moved there for the user to
    // go on typing.
    EXPECT_TRUE(form->editPac_Num->hasFocus());
    EXPECT_EQ(ds()->value("Pac_CEP").toString(), "01310100");
    // One request for each code tried on the new patient: 99999999, 01001000, 02002000 and
    // 01310100. The first Enter, on the patient who already had a street, adds none.
    EXPECT_EQ(servico.requests().size(), 4);
}

// --- actions ----------------------------------------------------------------------------------

TEST_F(CadastroPacientes, WhatsAppOptBack)
{
    openForm();
    EXPECT_FALSE(form->btnVoltarMensagens->isEnabled()) << "no patient in the list";
    openOn(35001);
    EXPECT_TRUE(form->lbWhatsApp->text().isEmpty());
    EXPECT_FALSE(form->btnVoltarMensagens->isEnabled());
    // This patient has opted out of messages, the one state in which the button is enabled.
    openOn(35006);
    EXPECT_EQ(form->lbWhatsApp->text(), "Paciente optou por não receber mensagens por WhatsAPP.");
    ASSERT_TRUE(form->btnVoltarMensagens->isEnabled());

    // The clinic's own switch is checked at the click: with messages turned off the user is told
    // so and the patient's row is not touched.
    dbExecPacientes("UPDATE vestrel35_mensagens.mensagenscofiguracaoclientes SET MenAtiva='D' WHERE Cli_ID=1");
    dialogs.answerMessageBox(Dialogs::Ok, "habilite o controle envio de mensagens de WhatsApp");
    drive->click("btnVoltarMensagens");
    EXPECT_TRUE(dbValuePacientes("SELECT pac_voltarWhats FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35006")
                    .isNull());

    dbExecPacientes("UPDATE vestrel35_mensagens.mensagenscofiguracaoclientes SET MenAtiva='A' WHERE Cli_ID=1");
    // Two seconds of slack, for a column that may keep whole seconds: a request made at 10:00:05.7
    // and stored as 10:00:05 would otherwise seem older than this moment.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    dialogs.answerMessageBox(Dialogs::Ok, "Uma solicitação foi enviada para o paciente");
    drive->click("btnVoltarMensagens");
    EXPECT_EQ(dbValuePacientes("SELECT pac_voltarWhats FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35006")
                  .toString(),
              "X");
    EXPECT_GE(
        dbValuePacientes("SELECT pac_voltarDataSolicita FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35006")
            .toDateTime(),
        antes);
    // The patient seen earlier in the same form stays untouched: the request is written for the
    // current one only.
    EXPECT_TRUE(dbValuePacientes("SELECT pac_voltarWhats FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35001")
                    .isNull());
}

TEST_F(CadastroPacientes, WhatsAppOptBackWithoutAListSaysSo)
{
    openForm();
    // The button is disabled without a patient; the rule itself answers with its caption.
    form->btnVoltarMensagens->setEnabled(true);
    dialogs.answerMessageBox(Dialogs::Ok, "Nenhum paciente na lista, faça uma pesquisa antes.");
    drive->click("btnVoltarMensagens");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "VESTREL CLÍNICA");
}

TEST_F(CadastroPacientes, UnpaidAppointmentsOnTheSecondPage)
{
    openForm();
    openOn(35002);
    // The memo belongs to the second page, so that page is brought to the front before its text is
    // read.
    showPage(form->tsOutrasInformacoes);
    const QString memo = form->memoInadimplentes->toPlainText();
    EXPECT_TRUE(memo.startsWith("Paciente possui observações em seu pagamento, abaixo pagamentos não efetuados: ")) << qPrintable(memo);
    EXPECT_EQ(memo.count("não foi pago."), 1);
    EXPECT_TRUE(memo.contains(" Paciente: 35002 João Pedro Oliveira não foi pago.")) << qPrintable(memo);
    // Another patient is searched with the page still in front, which shows that the memo is
    // rebuilt on a change of patient and does not keep the former one's debts.
    openOn(35001);
    EXPECT_TRUE(form->memoInadimplentes->toPlainText().isEmpty()) << "paid in cash";
}

TEST_F(CadastroPacientes, FinanceiroByKindOfUser)
{
    const struct {
        TestSession::User user;
        bool visivel;
    } casos[] = {{TestSession::User::FuncionarioTodos, true},
                 {TestSession::User::FuncionarioNenhum, false},
                 {TestSession::User::Administrador, true},
                 {TestSession::User::Medico, true}};
    for (const auto &c : casos) {
        // The login comes before the form is opened, as each form is built for the user of that
        // moment. The button is hidden for an employee without rights and shown for the other
        // kinds listed.
        TestSession::loginAs(c.user);
        openForm();
        EXPECT_EQ(form->btnFinanceiro->isVisible(), c.visivel) << int(c.user);
        // Visible and enabled are separate rules: the right decides the first, a current patient
        // the second.
        EXPECT_FALSE(form->btnFinanceiro->isEnabled()) << "until a patient is current";
    }
}

TEST_F(CadastroPacientes, ArchiveNeedsItsRightAndGetsThePatient)
{
    TestSession::loginAs(TestSession::User::FuncionarioNenhum);
    openForm();
    openOn(35001);
    dialogs.answerMessageBox(Dialogs::Ok, "Você não possui acesso ao Arquivamento.");
    drive->click("btnArquivo");

    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    openForm();
    openOn(35001);
    // Receives the argument the archive is opened with, in whatever type the caller passes. It is
    // declared before the guard below and so outlives the registration that writes to it.
    std::any recebida;
    JanelaSubstituta::registra(Aberturas::kArquivamento, recebida);
    // The registry is global: left in place, the substitute would be opened by later tests and
    // would write to a variable that no longer exists.
    auto remove = qScopeGuard([] { FormRegistry::remove(Aberturas::kArquivamento.nome); });
    bool aberto = false;
    // The click on the button does not return while the modal window is open, so it must be closed
    // from in here. The flag proves that it was opened at all.
    dialogs.onModal(QStringLiteral("Substituta"), [&](QWidget *w) {
        aberto = true;
        static_cast<QDialog *>(w)->reject();
    });
    drive->click("btnArquivo");
    EXPECT_TRUE(aberto);
    // The whole argument is compared at once, including the way the name is put together: the code
    // in brackets, a space and the patient's name.
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::Arquivamento>(recebida),
              (Aberturas::Arquivamento{.IDCurrentPacienteID = 35001,
                                       .IDCurrentPacienteNome = "[35001] Maria Aparecida dos Santos",
                                       .IDTrataBotoes = "C"}));
    // A form nobody registered yet says so.
    dialogs.answerMessageBox(Dialogs::Ok, "Este recurso ainda não está disponível nesta versão.");
    drive->click("btnExames");
}

TEST_F(CadastroPacientes, InactivateAndClosingCancels)
{
    openForm();
    openOn(35003);
    // The answer No comes first and must change nothing; only then is the same click confirmed.
    dialogs.answerMessageBox(Dialogs::No, "Deseja excluir este paciente");
    drive->click("btnInativar");
    EXPECT_EQ(
        dbValuePacientes("SELECT Pac_Status FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35003").toString(),
        "A");
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja excluir este paciente");
    dialogs.answerMessageBox(Dialogs::Ok, "Status alterado para removido.");
    // The patient is not deleted: the row stays and its status goes from "A" to "R", which is why
    // removed patients can still be searched.
    drive->click("btnInativar");
    EXPECT_EQ(
        dbValuePacientes("SELECT Pac_Status FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35003").toString(),
        "R");

    openOn(35001);
    drive->click("btnAlterar");
    drive->replace("editPac_Nome", "Nome Que Não Fica");
    // Unlike the cancel button, closing discards the edit without a question being scripted here.
    // Both the dataset and the database must be back at the old name, for the dataset outlives the
    // form.
    form->reject(); // closed by its window button
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    EXPECT_EQ(ds()->value("Pac_Nome").toString(), "Maria Aparecida dos Santos");
    EXPECT_EQ(
        dbValuePacientes("SELECT Pac_Nome FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35001").toString(),
        "Maria Aparecida dos Santos");
}

// --- input errors -----------------------------------------------------------------------------

TEST_F(CadastroPacientes, IncompleteCpfAndFailedPostAreTold)
{
    openForm();
    openOn(35001);
    drive->click("btnAlterar");
    drive->replace("editPac_CPF", "123");
    dialogs.answerMessageBox(Dialogs::Ok, "Campo preenchido de forma incorreta.");
    drive->click("btnSalvar");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    // The incomplete CPF is cleared from the row in memory, while the database below still holds
    // the old one because nothing was posted.
    EXPECT_TRUE(ds()->value("Pac_CPF").isNull());
    EXPECT_EQ(dbValuePacientes("SELECT Pac_CPF FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35001").toString(),
              "12345678909");

    // Another box's incomplete entry is not this form's: it reaches the default error box.
    drive->replace("editPac_CEP", "0131");
    dialogs.acceptError("Invalid input");
    drive->focus("editPac_Nome");
    EXPECT_EQ(ds()->value("Pac_CEP").toString(), "01310100") << "the CEP column is not emptied";
    // Puts the valid postal code back, so that the incomplete one does not get in the way of the
    // steps that follow.
    drive->replace("editPac_CEP", "01310100");
    // A box takes no more than its column holds.
    drive->replace("editPac_Estado", "rjx");
    EXPECT_EQ(form->editPac_Estado->text(), "RJ");
    EXPECT_EQ(ds()->value("Pac_Estado").toString(), "RJ");
    // An impossible date gets the box's own message; the row stays as typed.
    drive->replace("editPac_Nascimento", "31022000");
    dialogs.acceptError("não é uma data válida");
    drive->focus("editPac_Nome");
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);

    // A post the server refuses: the error box, and no "Registro gravado.".
    TestDatabase::execAsRoot("CREATE TRIGGER vestrel35_clientes.tr_teste_paciente BEFORE UPDATE ON vestrel35_clientes.cad_paciente "
                             "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gravacao recusada'");
    // The birth date and the CPF are made valid again, so the save passes the form's checks and
    // really reaches the server.
    drive->replace("editPac_Nascimento", "12031975");
    drive->replace("editPac_CPF", "12345678909");
    dialogs.acceptError("gravacao recusada");
    drive->click("btnSalvar");
    // Removed right after the refused save, ahead of the checks, because the second save below has
    // to go through and later tests use the same table.
    TestDatabase::execAsRoot("DROP TRIGGER vestrel35_clientes.tr_teste_paciente");
    EXPECT_FALSE(dialogs.sawText("Registro gravado."));
    // The failed post leaves the row in editing with what was typed, so the same save can simply
    // be tried again.
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    EXPECT_EQ(ds()->value("Pac_CPF").toString(), "12345678909");
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive->click("btnSalvar");
    EXPECT_EQ(dbValuePacientes("SELECT Pac_CPF FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35001").toString(),
              "12345678909");
}

TEST_F(CadastroPacientes, NotesAreStoredAsRichText)
{
    openForm();
    openOn(35001);
    drive->click("btnAlterar");
    showPage(form->tsOutrasInformacoes);
    // The text is sent as key presses, so the box is given the focus first, as a user would do by
    // clicking in it.
    form->memoObservacao->setFocus();
    FormDriver::typeText(form->memoObservacao, "Alergia a dipirona");
    form->memoPendencias->setFocus();
    FormDriver::typeText(form->memoPendencias, "Trazer exames");
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive->click("btnSalvar");
    const QString obs =
        dbValuePacientes("SELECT pac_Observacao FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35001")
            .toString();
    // The column holds RTF, not plain text. The note is therefore searched in the text taken out
    // of it, and the markup around it may vary.
    EXPECT_TRUE(obs.startsWith("{\\rtf")) << qPrintable(obs);
    EXPECT_TRUE(Rtf::plainText(obs).contains("Alergia a dipirona")) << qPrintable(obs);
    const QString pend =
        dbValuePacientes("SELECT pac_Pendencias FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35001")
            .toString();
    EXPECT_TRUE(Rtf::plainText(pend).contains("Trazer exames")) << qPrintable(pend);
}

TEST_F(CadastroPacientes, BackspaceInAnOperatorChoiceEmptiesItsCard)
{
    openForm();
    openOn(35002);
    drive->click("btnAlterar");
    showPage(form->tsOutrasInformacoes);
    // Clearing the operator empties three fields together, its code, the card number and the
    // validity, so no number is left behind without an operator. The main card is a separate set
    // of fields.
    drive->key("cbOperadora2", Qt::Key_Backspace);
    EXPECT_TRUE(ds()->value("Op_CodOP2").isNull());
    EXPECT_TRUE(ds()->value("Pac_Matricula2").isNull());
    EXPECT_TRUE(ds()->value("Pac_Validade2").isNull());
    EXPECT_EQ(ds()->value("Op_CodOP").toLongLong(), 30002) << "the main card stays";
    EXPECT_EQ(ds()->value("Pac_Matricula").toString(), "BE-778899");
}

// --- the lookup dialog ------------------------------------------------------------------------

class LocalizarPaciente : public CadastroPacientes
{
protected:
    // Works as openForm does: the earlier dialog is deleted first and the driver rebuilt, so a
    // test can open it with several sets of arguments in turn.
    void openDialog(const frmLocalizarPaciente::Abertura &abertura = {})
    {
        delete dialog.data();
        dialog = new TLocalizarPaciente(abertura);
        dialog->show();
        QApplication::setActiveWindow(dialog.data());
        dd = std::make_unique<FormDriver>(dialog.data());
    }
    // The dialog goes before the base TearDown closes the dataset it shows and ends the session.
    void TearDown() override
    {
        delete dialog.data();
        CadastroPacientes::TearDown();
    }
    // The counterpart of search for the dialog. It has no choice of status, so removed patients
    // cannot be listed here.
    void procura(const QString &texto, int kind)
    {
        dd->click(QStringLiteral("rgTipoBusca_%1").arg(kind));
        dd->type("editLocalizar", texto);
        dd->click("btnLocalizar");
    }
    QPointer<TLocalizarPaciente> dialog;
    std::unique_ptr<FormDriver> dd;
};

TEST_F(LocalizarPaciente, LimitAndRemovedPatients)
{
    // Twenty rows, the limit itself: in this dialog reaching it already brings the notice.
    for (int i = 0; i < 20; ++i)
        dbExecPacientes(
            QStringLiteral(
                "INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status) "
                "VALUES (1, %1, CURDATE(), 'Vinte Exatos %2', 'A')")
                .arg(35900 + i)
                .arg(i));
    openDialog();
    // The value -1 means that no waiting-list entry is chosen.
    EXPECT_EQ(dialog->pCodigoEspera(), -1) << "an earlier use's entry does not carry over";
    dialogs.answerMessageBox(Dialogs::Ok, "Foram encontrados mais de 20 pacientes");
    procura("Vinte", 0);
    EXPECT_EQ(DmClinica->dsVestrelPaciente->recordCount(), 20);
    EXPECT_EQ(dialog->pCodigoEspera(), -1);

    dialogs.answerMessageBox(Dialogs::Ok, "O CPF foi encontrado em um paciente removido");
    procura("27182818205", 2);
    EXPECT_FALSE(DmClinica->dsVestrelPaciente->isOpen());
    dialogs.answerMessageBox(Dialogs::Ok, "Nenhum paciente encontrado");
    procura("35004", 1);
    // The two vain searches end differently: after the CPF of a removed patient the dataset is
    // closed, after an unknown code it is open without rows.
    EXPECT_TRUE(DmClinica->dsVestrelPaciente->isEmpty());
}

TEST_F(LocalizarPaciente, WaitingListControlsAndGlobals)
{
    openDialog();
    EXPECT_FALSE(dialog->btnListaEspera->isVisible());
    EXPECT_FALSE(dialog->lbListaEspera1->isVisible());
    // The controls of the waiting list appear only when the dialog is opened with these arguments;
    // the date and the doctor are handed on to the waiting-list search further down.
    openDialog({.pPacienteListaEspera = "SIMX",
                .DataInilistaE = QDateTime(QDate(2026, 3, 11), QTime(0, 0)),
                .MedCodigolistaE = 1});
    EXPECT_TRUE(dialog->btnListaEspera->isVisible());
    EXPECT_TRUE(dialog->lbListaEspera2->isVisible());

    // The waiting-list search, built by the agenda's area: a double that checks what it was
    // opened with and hands an entry back.
    struct EsperaDupla : QDialog, Aberturas::Resposta<qint64>
    {
        std::optional<qint64> resposta() const override { return 777; }
    };
    // Stays empty until the factory runs, so it tells a window that was not opened from one opened
    // with the wrong arguments.
    std::optional<Aberturas::LocalizaPacienteEspera> aberta;
    FormRegistry::add(Aberturas::kLocalizaPacienteEspera,
                      FormRegistry::FabricaTipada<Aberturas::LocalizaPacienteEspera>{
                          .create = [&aberta](const Aberturas::LocalizaPacienteEspera &a) {
                              aberta = a;
                              auto *d = new EsperaDupla;
                              d->setObjectName(QStringLiteral("TLocalizaPacienteEspera"));
                              return static_cast<QWidget *>(d);
                          }});
    // Takes the substitute out of the global registry when the test ends, early or not, since its
    // factory refers to a local variable of this test.
    struct Remove
    {
        ~Remove() { FormRegistry::remove(Aberturas::kLocalizaPacienteEspera.nome); }
    } remove;
    dialogs.onModal(QStringLiteral("TLocalizaPacienteEspera"), [](QWidget *w) {
        // The entry picked: its patient current, the entry kept.
        auto *ds = DmClinica->dsVestrelPaciente;
        // The parameters are set on the closed dataset and take effect when it opens. It is the
        // dataset the dialog itself reads, so the patient is already current when the window is
        // accepted.
        ds->close();
        ds->setParam("pCLIID", 1);
        ds->setParam("pPacNome", QString());
        ds->setParam("pPacCodigo", 35002);
        ds->setParam("pPacStatus", "A");
        ds->open();
        static_cast<QDialog *>(w)->accept();
    });
    dd->click("btnListaEspera");
    ASSERT_TRUE(aberta.has_value());
    EXPECT_EQ(aberta->DataIniLocaliza.date(), QDate(2026, 3, 11));
    EXPECT_EQ(aberta->MedCodigoLocaliza, 1);
    EXPECT_EQ(dialog->pPacienteEspera(), 35002);
    // The number comes from the double's answer, not from the dataset, so 777 shows that the
    // dialog asked the window for it.
    EXPECT_EQ(dialog->pCodigoEspera(), 777) << "the entry picked is the one booked";
    procura("35002", 1);
    EXPECT_EQ(dialog->pCodigoEspera(), 777) << "same patient: kept";
    // An entry belongs to one patient. Once another is current, both the entry and its patient go
    // back to -1, or the wrong person's entry would be taken for the booking.
    procura("35001", 1);
    EXPECT_EQ(dialog->pCodigoEspera(), -1) << "another patient: reset";
    EXPECT_EQ(dialog->pPacienteEspera(), -1);
}

TEST_F(LocalizarPaciente, RegistryOpensAsFromTheMenu)
{
    openDialog();
    // Typed but not searched: the text is to be carried over to the registry's own search box.
    dd->type("editLocalizar", "Fernanda");
    bool aberto = false;
    dialogs.onModal("CadastroPacientes", [&](QWidget *w) {
        aberto = true;
        auto *f = static_cast<TCadastroPacientes *>(w);
        EXPECT_EQ(f->origemChamada(), frmCadastroPacientes::Origem::Menu);
        EXPECT_TRUE(f->Panel7->isEnabled());
        EXPECT_EQ(f->editLocalizar->text(), "Fernanda");
        // Closes the registry so that the click that opened it can return.
        f->reject();
    });
    dd->click("btnCadastrarAlterar");
    EXPECT_TRUE(aberto);
}

// --- receivables ------------------------------------------------------------------------------

class FinanceiroPaciente : public CadastroPacientes
{
protected:
    // The receivables window takes no argument: it shows the patient current in the shared
    // dataset, so the registry has to have found one first.
    void abrir(qint64 codigo)
    {
        openForm();
        openOn(codigo);
        fin = new TFinanceiroPaciente;
        fin->show();
    }
    // The window is deleted before the base TearDown closes the dataset that holds its patient.
    void TearDown() override
    {
        delete fin.data();
        CadastroPacientes::TearDown();
    }
    // The name must be that of a label in the window, as the result of the search is used at once.
    QString texto(const char *nome) { return fin->findChild<QLabel *>(nome)->text(); }
    QPointer<TFinanceiroPaciente> fin;
};

TEST_F(FinanceiroPaciente, NoReceivablesGiveZeroEverywhere)
{
    abrir(35003);
    EXPECT_EQ(fin->GrFinanceiro->model()->rowCount(), 0);
    // Without receivables the totals must read as zero, not stay blank or keep their design text.
    for (const char *l : {"lbValorTotalAReceber", "lbValorTotalRecebido", "lbDinheiro", "lbCartao", "lbCheque",
                          "lbTransferencia", "lbOutro", "lbAVista", "lbAPrazo"})
        EXPECT_EQ(texto(l), "R$ 0,00") << l;
    EXPECT_EQ(fin->lbNomePaciente->text(), "Ana Beatriz Costa");
}

TEST_F(FinanceiroPaciente, InstalmentsByCardAndColours)
{
    abrir(35002);
    QAbstractItemModel *m = fin->GrFinanceiro->model();
    // Fatal, because the checks below read rows 0 to 2.
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->index(0, 8).data().toString(), "Cartão Credito");
    EXPECT_EQ(texto("lbCartao"), "R$ 1.000,00");
    EXPECT_EQ(texto("lbAPrazo"), "R$ 1.000,00");
    EXPECT_EQ(texto("lbAVista"), "R$ 0,00");
    // The total to receive covers all three instalments, the received one included: it stays at
    // 1.000,00 and is not reduced by the 333,33 already paid.
    EXPECT_EQ(texto("lbValorTotalAReceber"), "R$ 1.000,00");
    EXPECT_EQ(texto("lbValorTotalRecebido"), "R$ 333,33");
    // Ordered by the date to receive: received, not received, to receive.
    EXPECT_EQ(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(196, 236, 189));
    EXPECT_EQ(m->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 185, 185));
    EXPECT_EQ(m->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 187));

    // Deleted by hand because abrir assigns a new window without removing the old one. The model
    // taken from it is not used past this point.
    delete fin.data();
    abrir(35001);
    // A cash payment counts twice, once by its means and once as paid at sight, so the same 430,50
    // stands in both totals and the one for instalments is zero.
    EXPECT_EQ(texto("lbAVista"), "R$ 430,50");
    EXPECT_EQ(texto("lbDinheiro"), "R$ 430,50");
    EXPECT_EQ(texto("lbAPrazo"), "R$ 0,00");
}

} // namespace

// A registry form built only from this layer (a shared dataset of the data module, bindings,
// grid, button states, highlights and messages), driven offscreen as a logged employee.
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The doctors' list and record of a clinic, as small as a registry gets.
class MiniDoctorRegistry : public QWidget
{
public:
    QLineEdit *editLocalizar = new QLineEdit(this);
    QPushButton *btnLocalizar = new QPushButton(QStringLiteral("Localizar"), this);
    QTableView *GrListaMedico = new QTableView(this);
    QPushButton *btnIncluir = new QPushButton(QStringLiteral("Incluir"), this);
    QPushButton *btnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    QPushButton *btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    QPushButton *btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    // Declared before the fields that take it as parent: members are initialised in the order of
    // declaration, so moving it below editNome would pass an unset pointer.
    QWidget *pnlDados = new QWidget(this);
    QLineEdit *editNome = new QLineEdit(pnlDados);
    QLineEdit *editMail = new QLineEdit(pnlDados);
    QRadioButton *rbAtivo = new QRadioButton(QStringLiteral("Ativo"), pnlDados);
    QRadioButton *rbInativo = new QRadioButton(QStringLiteral("Inativo"), pnlDados);

    // The dataset belongs to the data module and outlives the form, so its state is shared with
    // any other user of it. It must stay above link and grid, which are built from it.
    Dataset *ds = DmClinica->dsMedicos2;
    DataLink *link = new DataLink(ds, this);
    DatasetGrid *grid = new DatasetGrid(GrListaMedico, ds, this);

    MiniDoctorRegistry()
    {
        setObjectName(QStringLiteral("MiniDoctorRegistry"));
        // FormDriver finds the controls by these object names, so a name that differs from the
        // test's spelling leaves the control out of its reach.
        const std::pair<QWidget *, const char *> names[] = {
            {editLocalizar, "editLocalizar"}, {btnLocalizar, "btnLocalizar"}, {GrListaMedico, "GrListaMedico"},
            {btnIncluir, "btnIncluir"}, {btnAlterar, "btnAlterar"}, {btnCancelar, "btnCancelar"},
            {btnSalvar, "btnSalvar"}, {pnlDados, "pnlDados"}, {editNome, "editNome"}, {editMail, "editMail"},
            {rbAtivo, "rbAtivo"}, {rbInativo, "rbInativo"}};
        for (const auto &[w, name] : names)
            w->setObjectName(QString::fromLatin1(name));
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{editLocalizar, btnLocalizar, GrListaMedico, btnIncluir,
                                                           btnAlterar, btnCancelar, btnSalvar, pnlDados})
            l->addWidget(w);
        auto *d = new QVBoxLayout(pnlDados);
        for (QWidget *w : std::initializer_list<QWidget *>{editNome, editMail, rbAtivo, rbInativo})
            d->addWidget(w);
        link->bind(editNome, "Med_Nome");
        link->bind(editMail, "Med_Mail")->setCharCase(LineEditBinding::CharCase::Lower);
        // Buttons and letters pair up by position: rbAtivo stands for A and rbInativo for I.
        // Changing the order of one list alone would swap the stored status.
        link->bindRadio({rbAtivo, rbInativo}, "Med_Status", {"A", "I"});
        grid->setColumns({{"Med_CRM", "Código"}, {"Med_Nome", "Nome"}, {"Med_Mail", "E-mail"}});
        // The same 20 is handed to searchNotice in search(). The two must change together, or the
        // notice would speak of a cut that the list does not show.
        grid->model()->setRowLimit(20);
        grid->model()->setRowColors(rowColorsByLetter("Med_Status", {{"I", {QColor(66, 219, 219), Qt::black}}}));

        auto *buttons = new ButtonStates(link, this);
        // Searching and including are off while a row is being inserted or edited, because
        // search() closes the dataset and would pull the open row from under the user. NoRow is
        // included so that both work before the first search.
        buttons->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaMedico}, RowState::NoRow | RowState::Browsing);
        // Altering needs a current row, so it stays off after a search that found nothing.
        buttons->enableIn(btnAlterar, RowState::Browsing);
        // Disabling the panel disables the fields inside it, so they need no entry of their own.
        buttons->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);

        Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, [this] { search(); });
        Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, [this] {
            // The row must be in insert state before the values below are set. Status A also
            // checks rbAtivo through the radio binding.
            ds->append();
            ds->setValue("Cli_ID", Session.cliId());
            ds->setValue("Med_Data", QDate::currentDate());
            ds->setValue("Med_Status", "A");
            ds->setValue("Med_Senha", QString(40, QLatin1Char('0')));
            // The form has no input for these columns, so they are filled here for the row to be
            // posted.
            for (const char *f : {"Med_CRMNum", "Med_CRMUF", "Med_CRMTabTISS", "Med_Conselho", "Med_CRM", "Med_Adm",
                                  "Cbo_Codigo"})
                ds->setValue(QString::fromLatin1(f), QStringLiteral("1"));
            editNome->setFocus();
        });
        Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { ds->edit(); });
        // The dataset is handed over whole: askCancel puts the question and drops the pending
        // changes on Yes.
        Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { RegistryKit::askCancel(ds); });
        Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { save(); });
    }

    // A blank search text returns before the dataset is closed, so the list already on screen
    // stays. Otherwise the query runs again with new parameters and the row count decides which
    // notice appears, if any.
    void search()
    {
        if (editLocalizar->text().trimmed().isEmpty())
            return;
        ds->close();
        ds->setParam("pCliID", Session.cliId());
        // The typed text is escaped before the % is added, so a % or _ typed by the user matches
        // itself, and the search is by the start of the name: "Dra" becomes "Dra%".
        ds->setParam("pMedNome", QString(Dataset::escapeLike(editLocalizar->text()) + "%"));
        ds->setParam("pMedStatus", "A");
        ds->open();
        RegistryKit::searchNotice(ds->recordCount(), 20,
                                  QStringLiteral("Foram encontrados mais de 20 médicos com este nome, exibindo os 20 "
                                                 "primeiros, refine a busca para maiores detalhes."),
                                  QStringLiteral("Nenhum médico encontrado com este nome, refine a busca para maiores "
                                                 "detalhes."));
    }

    // Checks both fields before giving up, so a row missing both gets two messages and two
    // highlights. The values come from the dataset and not from the controls, so the bindings must
    // have passed them on by then.
    void save()
    {
        // Old highlights go first; a field corrected since the last attempt would otherwise stay
        // painted.
        RegistryKit::unpaint({editNome, editMail});
        bool ok = true;
        if (ds->value("Med_Nome").toString().trimmed().isEmpty()) {
            RegistryKit::paint(editNome);
            RegistryKit::info(QStringLiteral("Informe o nome do médico."));
            ok = false;
        }
        if (ds->value("Med_Mail").toString().trimmed().isEmpty()) {
            RegistryKit::paint(editMail);
            RegistryKit::info(QStringLiteral("Informe um E-mail."));
            ok = false;
        }
        if (!ok)
            return;
        // If the post throws, the line below is not reached and no "saved" message appears.
        ds->post();
        RegistryKit::recordSaved();
    }
};

// Empties cad_medicos before and after each test, so the doctor saved here neither meets earlier
// rows nor is left for other suites.
class RegistryPattern : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_medicos"});
        // The login must come before the form is used: including and searching both take the
        // clinic from Session.cliId().
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override
    {
        TestSession::logout();
        TestDatabase::reset({"cad_medicos"});
    }
};

// One pass through the life of a record: empty search, include, refused save, save, search again,
// alter and cancel. Each step starts from the state the one before it left, so the order matters.
TEST_F(RegistryPattern, SearchIncludeValidateAndSaveAsAnEmployee)
{
    ScriptedDialogs dialogs;
    MiniDoctorRegistry form;
    form.show();
    FormDriver drive(&form);

    EXPECT_TRUE(form.btnIncluir->isEnabled());
    EXPECT_FALSE(form.btnSalvar->isEnabled());

    // Nothing found: the notice, and the list stays empty.
    dialogs.answerMessageBox(Dialogs::Ok, "Nenhum médico encontrado");
    drive.replace("editLocalizar", QStringLiteral("Zé"));
    drive.click("btnLocalizar");
    EXPECT_EQ(form.GrListaMedico->model()->rowCount(), 0);
    EXPECT_FALSE(form.btnAlterar->isEnabled());

    // Include: the data panel opens; a save without the e-mail paints it and stops.
    drive.click("btnIncluir");
    EXPECT_TRUE(form.pnlDados->isEnabled());
    EXPECT_FALSE(form.GrListaMedico->isEnabled());
    EXPECT_TRUE(form.rbAtivo->isChecked());
    drive.type("editNome", QStringLiteral("Dra. Zélia Nogueira"));
    // Only the e-mail message is scripted, since the name has been typed and must raise none.
    dialogs.answerMessageBox(Dialogs::Ok, "Informe um E-mail.");
    drive.click("btnSalvar");
    EXPECT_TRUE(RegistryKit::isPainted(form.editMail));
    EXPECT_FALSE(RegistryKit::isPainted(form.editNome));
    // The refused save leaves the row in insert state, so the typed name is kept and the next save
    // goes on with the same row.
    EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Insert);

    drive.type("editMail", QStringLiteral("ZELIA@Clinica.example"));
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive.click("btnSalvar");
    EXPECT_FALSE(RegistryKit::isPainted(form.editMail));
    EXPECT_TRUE(form.btnAlterar->isEnabled());
    EXPECT_FALSE(form.pnlDados->isEnabled());

    // Read over a connection of its own, so the check sees what reached the table and not what the
    // form's dataset holds.
    QSqlQuery q(TestDatabase::connection(QStringLiteral("pattern-check")));
    ASSERT_TRUE(q.exec("SELECT Cli_ID, Med_Mail, Med_Status FROM vestrel35_clientes.cad_medicos "
                       "WHERE Med_Nome='Dra. Zélia Nogueira'"));
    ASSERT_TRUE(q.next());
    // The clinic is not typed anywhere: it comes from the session at the include.
    EXPECT_EQ(q.value(0).toLongLong(), TestSession::Matriz);
    EXPECT_EQ(q.value(1).toString(), "zelia@clinica.example");
    EXPECT_EQ(q.value(2).toString(), "A");

    // The saved doctor is found by the search and becomes the grid's current row.
    drive.replace("editLocalizar", QStringLiteral("Dra"));
    drive.click("btnLocalizar");
    ASSERT_EQ(form.GrListaMedico->model()->rowCount(), 1);
    EXPECT_EQ(drive.text("editNome"), QStringLiteral("Dra. Zélia Nogueira"));
    EXPECT_EQ(form.GrListaMedico->selectionModel()->currentIndex().row(), 0);

    // Alter to inactive, then cancel on Yes: nothing changes.
    drive.click("btnAlterar");
    // The click changes the pending row only; nothing is posted before the cancel.
    drive.click("rbInativo");
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja cancelar");
    drive.click("btnCancelar");
    // The radio must follow the dataset back to A, and the query below confirms that the table
    // never got the I.
    EXPECT_TRUE(form.rbAtivo->isChecked());
    ASSERT_TRUE(q.exec("SELECT Med_Status FROM vestrel35_clientes.cad_medicos WHERE Med_Nome='Dra. Zélia Nogueira'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "A");
}

} // namespace

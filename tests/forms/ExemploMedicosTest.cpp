// The recipe's example form, tested as every form is: a logged session, the real form
// offscreen driven by the names of its controls, its dialogs answered by script, and what
// reached the table checked.
#include "frmExemploMedicos.h"

#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "RegistryKit.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The example counts on the accounts' demo doctor alone: the doctors of later demo files
// (keys from 10000 up, a block per file) are set aside after each reset.
void resetDoctors()
{
    TestDatabase::reset({"cad_medicos"});
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.cad_medicos WHERE Med_ID >= 10000");
}

class ExemploMedicos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetDoctors();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override
    {
        TestSession::logout();
        TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_recusa_inativar");
        TestDatabase::reset({"cad_medicos"});
    }

    // The doctors of a clinic and their status, by name.
    static QStringList statusOf(qint64 cliId)
    {
        QSqlQuery q(TestDatabase::connection(QStringLiteral("example-check")));
        if (!q.exec(QStringLiteral("SELECT Med_Nome, Med_Status FROM vestrel35_clientes.cad_medicos "
                                   "WHERE Cli_ID=%1 ORDER BY Med_Nome")
                        .arg(cliId)))
            return {q.lastError().text()};
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return rows;
    }
};

TEST_F(ExemploMedicos, SearchIncludeValidateAndSaveAsAnEmployee)
{
    ScriptedDialogs dialogs;
    TExemploMedicos form;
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
    dialogs.answerMessageBox(Dialogs::Ok, "Informe um E-mail.");
    drive.click("btnSalvar");
    EXPECT_TRUE(RegistryKit::isPainted(form.editMail));
    EXPECT_FALSE(RegistryKit::isPainted(form.editNome));
    EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Insert);

    drive.type("editMail", QStringLiteral("ZELIA@Clinica.example"));
    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    drive.click("btnSalvar");
    EXPECT_FALSE(RegistryKit::isPainted(form.editMail));
    EXPECT_TRUE(form.btnAlterar->isEnabled());
    EXPECT_FALSE(form.pnlDados->isEnabled());

    QSqlQuery q(TestDatabase::connection(QStringLiteral("example-check")));
    ASSERT_TRUE(q.exec("SELECT Cli_ID, Med_Mail, Med_Status FROM vestrel35_clientes.cad_medicos "
                       "WHERE Med_Nome='Dra. Zélia Nogueira'"));
    ASSERT_TRUE(q.next());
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
    drive.click("rbInativo");
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja cancelar");
    drive.click("btnCancelar");
    EXPECT_TRUE(form.rbAtivo->isChecked());
    EXPECT_TRUE(statusOf(TestSession::Matriz).contains(QStringLiteral("Dra. Zélia Nogueira=A")));
}

// The base's search panel: a click or Enter runs the search of a typed name, a blank box
// searches nothing; the list shows at most twenty doctors and says so when it comes back
// full, and says when nothing was found.
TEST_F(ExemploMedicos, TheSearchPanelSearchesATypedNameAndTellsAFullOrEmptyList)
{
    const struct
    {
        const char *what;
        int extraDoctors; // "Dr. Extra NN" added to the head office
        const char *text;
        bool enter;  // Enter in the box, or a click on the button
        bool opened; // the dataset was searched
        int rows;
        const char *notice; // "" for none
    } cases[] = {
        {"a blank box", 0, "   ", false, false, 0, ""},
        {"Enter on a blank box", 0, "", true, false, 0, ""},
        {"Enter on a name", 0, "Dr. Jos", true, true, 1, ""},
        {"nothing found", 0, "Zé", false, true, 0, "Nenhum médico encontrado com este nome"},
        {"one under the limit", 18, "Dr.", false, true, 19, ""},
        {"exactly the limit", 19, "Dr.", false, true, 20, "Foram encontrados mais de 20 médicos"},
        {"more than the limit", 25, "Dr.", true, true, 20, "Foram encontrados mais de 20 médicos"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetDoctors();
        DmClinica->dsMedicos2->close();
        for (int i = 0; i < c.extraDoctors; ++i)
            TestDatabase::execAsRoot(
                QStringLiteral("INSERT INTO vestrel35_clientes.cad_medicos (Cli_ID, Med_ID, Med_Data, Med_Nome, "
                               "Med_Senha, Med_Mail, Med_Status, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, "
                               "Med_CRM, Med_Adm, Cbo_Codigo) VALUES (1, %1, '2025-01-01', 'Dr. Extra %1', "
                               "REPEAT('0', 40), 'x@x.example', 'A', '%1', 'SP', '06', 'CRM', 'CRM%1', 'N', '225125')")
                    .arg(800 + i));
        ScriptedDialogs dialogs;
        if (*c.notice)
            dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.notice));
        TExemploMedicos form;
        form.show();
        FormDriver drive(&form);
        drive.replace("editLocalizar", QString::fromUtf8(c.text));
        if (c.enter)
            drive.key("editLocalizar", Qt::Key_Return);
        else
            drive.click("btnLocalizar");
        EXPECT_EQ(DmClinica->dsMedicos2->isOpen(), c.opened);
        EXPECT_EQ(form.GrListaMedico->model()->rowCount(), c.rows);
        EXPECT_EQ(dialogs.texts().size(), *c.notice ? 1 : 0) << dialogs.texts().join(" | ").toStdString();
    }
}

// Closing the form drops its pending insert or edit of the shared dataset without asking:
// nothing reaches the table, and the next form finds the dataset browsing.
TEST_F(ExemploMedicos, ClosingTheFormDropsAPendingInsertOrEdit)
{
    const struct
    {
        const char *what;
        const char *button;
    } cases[] = {{"an insert", "btnIncluir"}, {"an edit", "btnAlterar"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetDoctors();
        ScriptedDialogs dialogs;
        {
            TExemploMedicos form;
            form.show();
            FormDriver drive(&form);
            drive.replace("editLocalizar", QStringLiteral("Dr. Jos"));
            drive.click("btnLocalizar");
            drive.click(c.button);
            drive.replace("editNome", QStringLiteral("Dr. Nunca Gravado"));
            drive.replace("editMail", QStringLiteral("nunca@x.example"));
            ASSERT_NE(DmClinica->dsMedicos2->state(), Dataset::State::Browse);
        }
        EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Browse);
        EXPECT_EQ(statusOf(TestSession::Matriz), QStringList({"Dr. José Araújo=A"}));
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
}

// The list takes the free height of the window, the data panel keeps the height it asks for:
// a taller window gives every added pixel to the list.
TEST_F(ExemploMedicos, TheListTakesTheFreeHeightOfTheWindow)
{
    TExemploMedicos form;
    form.resize(1366, 768);
    form.show();
    QCoreApplication::processEvents();
    const int lista = form.GrListaMedico->height();
    const int painel = form.pnlDados->height();
    EXPECT_EQ(painel, form.pnlDados->sizeHint().height());
    EXPECT_GT(lista, painel);

    form.resize(1366, 1080);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.pnlDados->height(), painel);
    EXPECT_EQ(form.GrListaMedico->height(), lista + (1080 - 768));
}

// Two doctors more in the head office, after the demo one ("Dr. José Araújo").
void addDoctors()
{
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.cad_medicos (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail,"
        " Med_Status, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo) VALUES"
        " (1, 901, '2025-01-01', 'Dr. Aldo Teste', REPEAT('0', 40), 'aldo@x.example', 'A', '901', 'SP', '06', 'CRM',"
        " 'CRM901', 'N', '225125'),"
        " (1, 902, '2025-01-01', 'Dr. Bento Teste', REPEAT('0', 40), 'bento@x.example', 'A', '902', 'SP', '06', 'CRM',"
        " 'CRM902', 'N', '225125')");
}

// The series is written all or nothing: when the second doctor's write fails (the server
// refuses it, or another user removed the doctor after the search), the first is not left
// inactive, the error box says why and the list stays as it was.
TEST_F(ExemploMedicos, InactivatingTheListWritesNothingWhenOneWriteFails)
{
    const struct
    {
        const char *what;
        const char *meanwhile; // run as root between the search and the click
        const char *error;
    } cases[] = {
        {"refused by the server",
         "CREATE TRIGGER vestrel35_clientes.tst_recusa_inativar BEFORE UPDATE ON vestrel35_clientes.cad_medicos"
         " FOR EACH ROW BEGIN IF NEW.Med_ID = 902 AND NEW.Med_Status = 'I' THEN"
         " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo servidor'; END IF; END",
         "recusado pelo servidor"},
        {"removed by another user", "DELETE FROM vestrel35_clientes.cad_medicos WHERE Med_ID = 902",
         "A lista mudou desde a pesquisa"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetDoctors();
        TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_recusa_inativar");
        addDoctors();
        ScriptedDialogs dialogs;
        TExemploMedicos form;
        form.show();
        FormDriver drive(&form);
        drive.type("editLocalizar", QStringLiteral("Dr."));
        drive.click("btnLocalizar");
        ASSERT_EQ(form.GrListaMedico->model()->rowCount(), 3);

        TestDatabase::execAsRoot(c.meanwhile);
        dialogs.answerMessageBox(Dialogs::Yes, "Inativar os médicos listados?");
        dialogs.acceptError(c.error);
        drive.click("btnInativarListados");
        for (const QString &row : statusOf(TestSession::Matriz))
            EXPECT_TRUE(row.endsWith("=A")) << row.toStdString();
        EXPECT_EQ(form.GrListaMedico->model()->rowCount(), 3);
    }
}

// Once every write succeeds, every listed doctor of the clinic is inactive, the other clinic's
// doctor is untouched and the list, read again, is empty.
TEST_F(ExemploMedicos, InactivatingTheListWritesEveryListedDoctor)
{
    addDoctors();
    ScriptedDialogs dialogs;
    TExemploMedicos form;
    form.show();
    FormDriver drive(&form);
    drive.type("editLocalizar", QStringLiteral("Dr."));
    drive.click("btnLocalizar");
    ASSERT_EQ(form.GrListaMedico->model()->rowCount(), 3);

    dialogs.answerMessageBox(Dialogs::Yes, "Inativar os médicos listados?");
    drive.click("btnInativarListados");
    EXPECT_EQ(statusOf(TestSession::Matriz),
              QStringList({"Dr. Aldo Teste=I", "Dr. Bento Teste=I", "Dr. José Araújo=I"}));
    EXPECT_EQ(statusOf(TestSession::Filial), QStringList({"Dr. José Araújo=A"}));
    EXPECT_EQ(form.GrListaMedico->model()->rowCount(), 0);
}

} // namespace

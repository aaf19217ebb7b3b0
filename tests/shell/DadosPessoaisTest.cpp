// The personal-data forms of the three kinds of user: what "Salvar" writes and refuses, and a
// close with an edit pending.
#include "DadosPessoais.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "Hashes.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"
#include "frmAlteraDadosAdministrativo.h"
#include "frmAlteradadospessoais.h"
#include "frmAlteradadospessoaisMedico.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Drives the real forms against the test database: each test logs a user in, works the boxes and
// buttons by name, and reads the stored row back through a separate connection, so what is checked
// is what reached the table and not what the form holds. The three tables are reset before and
// after every test, because saves change their rows. Answers to message boxes are queued before
// the click that raises the box.
class DadosPessoaisForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("cad_funcionario"), QStringLiteral("cad_medicos"),
                             QStringLiteral("vestrel35_administradores.cad_usuariomestre")});
    }
    void TearDown() override
    {
        // The session ends before the tables are reset, so no logged-in user outlives the rows it
        // was loaded from.
        TestSession::logout();
        TestDatabase::reset({QStringLiteral("cad_funcionario"), QStringLiteral("cad_medicos"),
                             QStringLiteral("vestrel35_administradores.cad_usuariomestre")});
    }
    // Runs the query on a connection of its own name and returns it already on the first row, so
    // callers read value(0) at once. A failed query or an empty result marks the test as failed
    // but does not stop it; the values read afterwards are then empty.
    static QSqlQuery row(const QString &sql)
    {
        QSqlQuery q(TestDatabase::connection(QStringLiteral("dados-check")));
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next()) << sql.toStdString();
        return q;
    }
    // The stored hash, not a readable password, of the row the employee's form edits.
    static QString senhaDaAna()
    {
        return row(QStringLiteral("SELECT Fun_Senha FROM cad_funcionario WHERE Fun_ID=1")).value(0).toString();
    }
};

} // namespace

TEST_F(DadosPessoaisForm, AnEmployeeChangesContactsBlankBoxesKeepTheHashAPasswordIsHashedAsTyped)
{
    // One form goes through three saves in a row, and each step starts from what the one before it
    // stored: the last check expects the hash written by the second save.
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    const QString hashBefore =
        row(QStringLiteral("SELECT Fun_Senha FROM cad_funcionario WHERE Fun_ID=1")).value(0).toString();
    ScriptedDialogs dialogs;
    TAlteradadospessoais form;
    form.show();
    FormDriver drive(&form);
    // The form opens for reading only; the boxes and "Salvar" wait for "Alterar".
    EXPECT_TRUE(form.btnAlterar->isEnabled());
    EXPECT_FALSE(form.btnSalvar->isEnabled());
    EXPECT_FALSE(form.editEmail->isEnabled());
    EXPECT_EQ(drive.text(QStringLiteral("editNome")), QStringLiteral("Ana Faturista"));

    drive.click(QStringLiteral("btnAlterar"));
    EXPECT_FALSE(form.btnAlterar->isEnabled());
    EXPECT_TRUE(form.editSenha->isEnabled());
    // The employee's name may be locked in either way, so read-only and disabled both pass.
    EXPECT_TRUE(form.editNome->isReadOnly() || !form.editNome->isEnabled());
    drive.replace(QStringLiteral("editFone1"), QStringLiteral("(11) 3333-4444"));
    drive.replace(QStringLiteral("editEmail"), QStringLiteral("nao-e-email"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Um e-mail válido é necessário."));
    drive.click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    // The refused save leaves the form in editing, so the address is corrected without another
    // "Alterar" and the telephone typed earlier is saved with it.
    drive.replace(QStringLiteral("editEmail"), QStringLiteral("ana@clinica.example"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados atualizados."));
    drive.click(QStringLiteral("btnSalvar"));
    QSqlQuery q = row(QStringLiteral("SELECT Fun_Fone1, Fun_EMail, Fun_Senha FROM cad_funcionario WHERE Fun_ID=1"));
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("(11) 3333-4444"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("ana@clinica.example"));
    EXPECT_EQ(q.value(2).toString(), hashBefore) << "blank password boxes keep the hash";

    // A password with a trailing blank typed once: it passes, and the hash is of the typed text.
    drive.click(QStringLiteral("btnAlterar"));
    drive.type(QStringLiteral("editSenha"), QStringLiteral("NovaSenha1 "));
    drive.type(QStringLiteral("editRepitaSenha"), QStringLiteral("NovaSenha1"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados atualizados."));
    drive.click(QStringLiteral("btnSalvar"));
    // The boxes hold 11 and 10 characters and agree once trimmed, but the hash covers all 11.
    // Hashing the trimmed text would give another value and fail here.
    EXPECT_EQ(row(QStringLiteral("SELECT Fun_Senha FROM cad_funcionario WHERE Fun_ID=1")).value(0).toString(),
              Hashes::SHA1FromString(QStringLiteral("NovaSenha1 ")));

    // A weak one is refused and writes nothing.
    drive.click(QStringLiteral("btnAlterar"));
    // Six characters with a letter and a digit: only the length breaks the rule.
    drive.type(QStringLiteral("editSenha"), QStringLiteral("curta1"));
    drive.type(QStringLiteral("editRepitaSenha"), QStringLiteral("curta1"));
    // Just the beginning of the message is given; its full wording goes on about the letter and
    // the number.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A senha deve ter no mínimo 8 caracteres"));
    drive.click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(row(QStringLiteral("SELECT Fun_Senha FROM cad_funcionario WHERE Fun_ID=1")).value(0).toString(),
              Hashes::SHA1FromString(QStringLiteral("NovaSenha1 ")));
    // A box can have the focus only in an active window, so the check passes where the window was
    // never activated.
    EXPECT_TRUE(form.editRepitaSenha->hasFocus() || !form.isActiveWindow());
}

// A password that passed its rule on a save refused later (the address) is not kept in the row:
// with the boxes then cleared, the next save keeps the stored hash.
TEST_F(DadosPessoaisForm, ARefusedSaveLeavesNoNewPasswordBehind)
{
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    const QString antes = senhaDaAna();
    ScriptedDialogs dialogs;
    TAlteradadospessoais form;
    form.show();
    FormDriver drive(&form);
    drive.click(QStringLiteral("btnAlterar"));
    // Ten characters with letters and a digit, so the password passes and the refusal comes from
    // the address, which is checked later.
    drive.type(QStringLiteral("editSenha"), QStringLiteral("Esquecida9"));
    drive.type(QStringLiteral("editRepitaSenha"), QStringLiteral("Esquecida9"));
    drive.replace(QStringLiteral("editEmail"), QStringLiteral("ana@"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Um e-mail válido é necessário."));
    drive.click(QStringLiteral("btnSalvar"));
    EXPECT_TRUE(form.editEmail->hasFocus() || !form.isActiveWindow());

    for (const QString &caixa : {QStringLiteral("editSenha"), QStringLiteral("editRepitaSenha")}) {
        drive.replace(caixa, QString()); // selects what it holds
        // The empty replacement types nothing, so the Delete key is what removes the selected
        // text.
        drive.key(caixa, Qt::Key_Delete);
    }
    // With text still in the box the next save would rightly store a new hash, and the final
    // comparison would say nothing about the refused one.
    ASSERT_TRUE(form.editSenha->text().isEmpty());
    drive.replace(QStringLiteral("editEmail"), QStringLiteral("ana@clinica.example"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados atualizados."));
    drive.click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(row(QStringLiteral("SELECT Fun_EMail FROM cad_funcionario WHERE Fun_ID=1")).value(0).toString(),
              QStringLiteral("ana@clinica.example"));
    // If the refused save had left its hash in the row being edited, this second save would have
    // posted it along with the address.
    EXPECT_EQ(senhaDaAna(), antes);
}

TEST_F(DadosPessoaisForm, TheAdministratorNeedsANameAndATelephoneAndChangesOnlyThisClinicsRow)
{
    // Each refusal is corrected before the next save, so the messages come one at a time: name,
    // telephone, then the repeated password.
    TestSession::loginAs(TestSession::User::Administrador);
    ScriptedDialogs dialogs;
    TAlteraDadosAdministrativo form;
    form.show();
    FormDriver drive(&form);
    EXPECT_EQ(form.btnAjuda != nullptr, true);
    drive.click(QStringLiteral("btnAlterar"));
    EXPECT_TRUE(form.editNome->isEnabled());
    // Blanks alone count as no name.
    drive.replace(QStringLiteral("editNome"), QStringLiteral("   "));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe o nome do usuário administrativo."));
    drive.click(QStringLiteral("btnSalvar"));
    drive.replace(QStringLiteral("editNome"), QStringLiteral("Helena Souza"));
    drive.replace(QStringLiteral("editFone1"), QStringLiteral(" "));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe o telefone de contato."));
    drive.click(QStringLiteral("btnSalvar"));
    drive.replace(QStringLiteral("editFone1"), QStringLiteral("(11) 99999-0000"));
    // The passwords are typed only now because their rule comes before the telephone's: a mismatch
    // typed earlier would have hidden the message about the telephone.
    drive.type(QStringLiteral("editSenha"), QStringLiteral("Admin2027x"));
    drive.type(QStringLiteral("editRepitaSenha"), QStringLiteral("Admin2027y"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("As senhas não conferem."));
    drive.click(QStringLiteral("btnSalvar"));
    // Only the repetition is replaced; the first box still holds "Admin2027x" from the refused
    // save, so the two now agree.
    drive.replace(QStringLiteral("editRepitaSenha"), QStringLiteral("Admin2027x"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados atualizados."));
    drive.click(QStringLiteral("btnSalvar"));

    QSqlQuery q = row(
        QStringLiteral("SELECT Usu_Nome, Usu_Senha FROM vestrel35_administradores.cad_usuariomestre WHERE Usu_ID=1"));
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Helena Souza"));
    EXPECT_EQ(q.value(1).toString(), Hashes::SHA1FromString(QStringLiteral("Admin2027x")));
    // The update has to be limited to row 1 by its key. An update without that limit would put
    // "Helena Souza" here too.
    EXPECT_EQ(row(QStringLiteral("SELECT Usu_Nome FROM vestrel35_administradores.cad_usuariomestre WHERE Usu_ID=2"))
                  .value(0)
                  .toString(),
              QStringLiteral("Helena Administradora"))
        << "the branch's row stays";
}

// The form of the logged kind opens from "Dados Pessoais" > "Alterar"; closing it with an edit
// pending drops the edit, so nothing unchecked is posted afterwards.
TEST_F(DadosPessoaisForm, EachKindGetsItsFormAndACloseWithAnEditPendingCancelsIt)
{
    // One window serves all three logins, so the menu item has to choose the form from the current
    // session at each click.
    registerForms();
    auto window = makeMainWindow();
    struct Case
    {
        TestSession::User user;
        const char *form;
        // Holds a whole query, not a column name; in all three cases it selects the stored e-mail
        // address.
        const char *nameColumnCheck;
        // The same address column as a dataset field, to look at the row in memory after the
        // close.
        const char *emailField;
    };
    const Case cases[] = {
        {TestSession::User::FuncionarioTodos, "TAlteradadospessoais",
         "SELECT Fun_EMail FROM cad_funcionario WHERE Fun_ID=1", "Fun_EMail"},
        {TestSession::User::Administrador, "TAlteraDadosAdministrativo",
         "SELECT Usu_Email FROM vestrel35_administradores.cad_usuariomestre WHERE Usu_ID=1", "Usu_Email"},
        {TestSession::User::Medico, "TAlteradadospessoaismedico", "SELECT Med_Mail FROM cad_medicos WHERE Med_ID=1",
         "Med_Mail"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        TestSession::logout();
        TestSession::loginAs(c.user);
        const QString before = row(QString::fromLatin1(c.nameColumnCheck)).value(0).toString();
        ScriptedDialogs dialogs;
        // The handler is set before the click because the form is modal: it runs while the form is
        // open and has to close it, or the click would not return.
        dialogs.onModal(QString::fromLatin1(c.form), [](QWidget *w) {
            FormDriver drive(w);
            drive.click(QStringLiteral("btnAlterar"));
            // An address a save would refuse, so finding it later would mean it was kept without
            // being checked.
            drive.replace(QStringLiteral("editEmail"), QStringLiteral("sem-arroba"));
            drive.click(QStringLiteral("btnFechar"));
        });
        clickItem(*window, "Alterar1");
        // The dataset edited by the form of each kind; the last branch is the doctor's.
        const Dataset *ds = c.user == TestSession::User::FuncionarioTodos ? DmClinica->dscadFuncionario
                            : c.user == TestSession::User::Administrador  ? DmClinica->dsUsuarioMestre
                                                                          : DmClinica->dsMedicoLogin;
        // Browse state shows the edit has ended, the field shows it was dropped and not kept in
        // memory, and the query shows nothing was posted.
        EXPECT_EQ(ds->state(), Dataset::State::Browse);
        EXPECT_NE(ds->value(QString::fromLatin1(c.emailField)).toString(), QStringLiteral("sem-arroba"));
        EXPECT_EQ(row(QString::fromLatin1(c.nameColumnCheck)).value(0).toString(), before);
    }
}

// The doctor registry driven offscreen by the head office's administrator, on the demo rows,
// checking what reached cad_medicos and medico_operadora.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "Hashes.h"
#include "LoginSession.h"
#include "MedicosTestSupport.h"
#include "RegistryKit.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroMedicos.h"

using namespace MedicosTeste;

namespace {

// The registry shows DmClinica->dsMedicos2, a dataset shared beyond the form, so the tests read
// the list and the editing state from there. What was really saved is read from the tables.
class CadastroMedicos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests also move links between doctors and operators, so medico_operadora is put back
        // along with the doctors.
        TestDatabase::reset({"cad_medicos", "medico_operadora"});
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Matriz);
        frmCadastroMedicos::PreparaMenu();
        form = new TCadastroMedicos;
        form->show();
        drive = std::make_unique<FormDriver>(form);
    }
    void TearDown() override
    {
        // The form goes before the dataset it shows is closed. One test deletes the form itself
        // and sets the pointer to null, which makes this delete do nothing.
        delete form;
        DmClinica->dsMedicos2->close();
        TestSession::logout();
    }

    // Reads the list by row index, in the order shown, without asking the dataset to change its
    // current doctor.
    QStringList listados() const
    {
        QStringList nomes;
        Dataset *ds = DmClinica->dsMedicos2;
        for (int i = 0; i < ds->recordCount(); ++i)
            nomes << ds->valueAt(i, ds->fieldIndex(QStringLiteral("Med_Nome"))).toString();
        return nomes;
    }

    // Sets the status choice, empties the box and searches. Any notice the search may raise has to
    // be queued by the caller beforehand, because the final click would wait on it.
    void busca(const QString &texto, const char *status = "rbPesqAtivos")
    {
        drive->click(QString::fromLatin1(status));
        apaga("editLocalizar");
        drive->type(QStringLiteral("editLocalizar"), texto);
        drive->click(QStringLiteral("btnLocalizar"));
    }

    // Selects what a box holds and deletes it, as a user does.
    void apaga(const char *caixa)
    {
        drive->focus(QString::fromLatin1(caixa));
        drive->get<QLineEdit>(QString::fromLatin1(caixa))->selectAll();
        drive->key(QString::fromLatin1(caixa), Qt::Key_Backspace);
    }

    // Goes to a doctor of the list by name.
    void vaiPara(const QString &nome)
    {
        // Makes the doctor current for the form's buttons. A miss ends only this helper, so the
        // test goes on with the failure recorded.
        ASSERT_TRUE(DmClinica->dsMedicos2->locate(QStringLiteral("Med_Nome"), nome)) << nome.toStdString();
    }

    // Fills a new doctor who passes every check.
    void preencheValido(const QString &nome, const QString &mail)
    {
        // Leaves the row unsaved so that each test can spoil one field or save it. Number 12345
        // with the medical council gives the login CRM12345, by which the tests look the row up.
        drive->type(QStringLiteral("editNome"), nome);
        drive->type(QStringLiteral("editMail"), mail);
        drive->type(QStringLiteral("editCRMNum"), QStringLiteral("12345"));
        drive->type(QStringLiteral("editUF"), QStringLiteral("sp"));
        escolhe(form->lkpConselho, QStringLiteral("Conselho Regional de Medicina"));
        escolhe(form->lkpEspecialidade, QStringLiteral("Médico clínico"));
        // The blanks around the password are typed in this box and not in the repetition, so the
        // save passes only if they are trimmed before comparing. "Senha!2026" has exactly 10
        // characters, the shortest length accepted.
        drive->type(QStringLiteral("editSenha"), QStringLiteral("  Senha!2026 "));
        drive->type(QStringLiteral("editRepeteSenha"), QStringLiteral("Senha!2026"));
    }

    // A plain pointer, so that a test can destroy the form midway and see what happens to a
    // pending edit.
    TCadastroMedicos *form = nullptr;
    std::unique_ptr<FormDriver> drive;
};

TEST_F(CadastroMedicos, TheMenuListsTheFirstActiveDoctorsOfTheClinic)
{
    // Sorted by name, "Dr." before "Dra.". Paulo is inactive and Ricardo a requesting doctor, so
    // neither appears.
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("Dr. Felipe Rocha"), QStringLiteral("Dr. José Araújo"),
                                       QStringLiteral("Dra. Marina Lopes")}));
    EXPECT_TRUE(DmClinica->dsCBO->isOpen());
    EXPECT_TRUE(DmClinica->dsConselho->isOpen());
    EXPECT_EQ(form->lkpConselho->count(), 10);
    EXPECT_TRUE(form->editLocalizar->text().isEmpty());
}

// Unlike the requesting-doctor dialog, this save runs through its field checks and reports each
// failure. The test compares the whole list of messages, so a missing, extra or misplaced one
// fails it.
TEST_F(CadastroMedicos, SeveralWrongFieldsAreEachPaintedAndToldInOrder)
{
    ScriptedDialogs dialogs;
    drive->click(QStringLiteral("btnIncluir"));
    EXPECT_FALSE(form->rgStatus->isEnabled());
    drive->type(QStringLiteral("editMail"), QStringLiteral("sem-arroba"));
    drive->type(QStringLiteral("editUF"), QStringLiteral("XY"));
    // One answer serves six boxes and names no text, because the texts and their order are
    // compared together after the save.
    dialogs.answerMessageBox(Dialogs::Ok).times(6);
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Informe o nome do médico."), QStringLiteral("O E-mail informado não é válido."),
                           QStringLiteral("A UF do conselho não é válida."), QStringLiteral("Informe o número do conselho."),
                           QStringLiteral("Informe o conselho."), QStringLiteral("Informe a especialidade.")}));
    for (QWidget *w : std::initializer_list<QWidget *>{form->editNome, form->editMail, form->editUF, form->editCRMNum,
                                                       form->lkpConselho, form->lkpEspecialidade})
        EXPECT_TRUE(RegistryKit::isPainted(w)) << w->objectName().toStdString();
    EXPECT_EQ(form->focusWidget(), form->lkpEspecialidade); // the last failing control
    EXPECT_FALSE(RegistryKit::isPainted(form->editSenha));   // the password rule did not run
    // A refused save leaves the include pending, so the user can mend the fields and try again.
    EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Insert);

    // Mended fields are painted back; the blank e-mail and UF have their own messages.
    dialogs.clearShown();
    drive->type(QStringLiteral("editNome"), QStringLiteral("Dr. Teste"));
    apaga("editMail");
    apaga("editUF");
    // Five messages now instead of six: the name is mended, while e-mail, UF, number, council and
    // specialty still fail.
    dialogs.answerMessageBox(Dialogs::Ok).times(5);
    drive->click(QStringLiteral("btnSalvar"));
    // Only the first two messages are new; the blank fields have other texts than the malformed
    // ones told before.
    EXPECT_EQ(dialogs.texts().mid(0, 2),
              (QStringList{QStringLiteral("Informe um E-mail."), QStringLiteral("Informe a UF do conselho.")}));
    EXPECT_FALSE(RegistryKit::isPainted(form->editNome));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.cad_medicos WHERE Med_Nome='Dr. Teste'")),
              0);
}

TEST_F(CadastroMedicos, AValidIncludeStoresTheComposedLoginAndTheTrimmedPasswordsHash)
{
    ScriptedDialogs dialogs;
    drive->click(QStringLiteral("btnIncluir"));
    // The name and the address are typed in mixed case to show what the save normalises: the name
    // becomes "Dra. Zélia Nogueira" and the address goes entirely to small letters.
    preencheValido(QStringLiteral("dra. zélia NOGUEIRA"), QStringLiteral("Zelia@Clinica.example"));
    // The stray "a" must disappear and the first two digits be bracketed: "11a98765-4321" is
    // stored as "(11)98765-4321".
    drive->type(QStringLiteral("editFone1"), QStringLiteral("11a98765-4321"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    // The typed password does not stay on screen after a save. Empty boxes are also what tells the
    // later edit to keep the stored hash.
    EXPECT_TRUE(form->editSenha->text().isEmpty());
    EXPECT_TRUE(form->editRepeteSenha->text().isEmpty());

    const qint64 id = valor(QStringLiteral("SELECT Med_ID FROM vestrel35_clientes.cad_medicos WHERE Med_CRM='CRM12345'"))
                          .toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(coluna(id, "Cli_ID"), TestSession::Matriz);
    EXPECT_EQ(coluna(id, "Med_Nome").toString(), QStringLiteral("Dra. Zélia Nogueira"));
    // The council chosen by its full name fills two columns: its letters, "CRM", and its table
    // code, "06".
    EXPECT_EQ(coluna(id, "Med_Conselho").toString(), QStringLiteral("CRM"));
    EXPECT_EQ(coluna(id, "Med_CRMTabTISS").toString(), QStringLiteral("06"));
    EXPECT_EQ(coluna(id, "Med_CRMUF").toString(), QStringLiteral("SP"));
    EXPECT_EQ(coluna(id, "Med_Mail").toString(), QStringLiteral("zelia@clinica.example"));
    EXPECT_EQ(coluna(id, "Med_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(coluna(id, "Med_Adm").toString(), QString());
    EXPECT_EQ(coluna(id, "Med_Fone1").toString(), QStringLiteral("(11)98765-4321"));
    EXPECT_EQ(coluna(id, "Cbo_Codigo").toString(), QStringLiteral("225125"));
    // The hash is that of the password without the blanks typed around it; hashing the raw text
    // would lock the doctor out when she types it normally.
    EXPECT_EQ(coluna(id, "Med_Senha").toString(), Hashes::SHA1FromString(QStringLiteral("Senha!2026")));
    EXPECT_EQ(form->editLogin->text(), QStringLiteral("CRM12345"));

    // She logs in with the new password.
    EXPECT_EQ(LoginSession::openDoctor(QStringLiteral("CRM12345"), LoginSession::passwordHash(QStringLiteral("Senha!2026"))),
              LoginSession::DoctorRows::Accepted);

    // An edit without a password keeps the hash; the administrator box writes "X".
    drive->click(QStringLiteral("btnAlterar"));
    // The box was left unticked in the include, which stored an empty Med_Adm, so this click turns
    // it on.
    drive->click(QStringLiteral("ckbAdministrador"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(coluna(id, "Med_Senha").toString(), Hashes::SHA1FromString(QStringLiteral("Senha!2026")));
    EXPECT_EQ(coluna(id, "Med_Adm").toString(), QStringLiteral("X"));
    // The edit stamps its own date, apart from the removal date checked in another test.
    EXPECT_EQ(coluna(id, "Med_DataAlteracao").toDate(), QDate::currentDate());
}

TEST_F(CadastroMedicos, PasswordVerdictsStopTheSaveWithTheirMessages)
{
    // Each row breaks one rule. "Curta!1a" has all the character classes but 8 characters;
    // "semclasse123" has 12 but no capital and no special character; the last pair differs in its
    // final digit. The flag tells whether the repetition box is painted too.
    const struct {
        const char *senha;
        const char *repeticao;
        const char *mensagem;
        bool ambasPintadas;
    } cases[] = {
        {"", "", "Informe uma senha para o médico.", false},
        {"Curta!1a", "Curta!1a", "A senha deve ter pelo menos 10 caracteres.", true},
        {"semclasse123", "semclasse123", "A senha deve conter pelo menos:\r\n- 1 letra maiúscula\r\n- 1 letra minúscula\r\n"
                                         "- 1 número\r\n- 1 caractere especial (!@#$%^&* etc.)",
         true},
        {"Senha!2026", "Senha!2027", "As senhas não coincidem. Digite novamente.", true},
    };
    ScriptedDialogs dialogs;
    drive->click(QStringLiteral("btnIncluir"));
    // The other fields are valid, so the password is the one thing that can stop the save.
    preencheValido(QStringLiteral("Dr. Senha Errada"), QStringLiteral("senha.errada@clinica.example"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mensagem);
        // Both boxes are emptied on each round, since the include stays pending and the password
        // of the round before, or of preencheValido, may still be there.
        apaga("editSenha");
        drive->type(QStringLiteral("editSenha"), QString::fromUtf8(c.senha));
        apaga("editRepeteSenha");
        drive->type(QStringLiteral("editRepeteSenha"), QString::fromUtf8(c.repeticao));
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
        drive->click(QStringLiteral("btnSalvar"));
        // The record of shown messages grows from round to round, so the newest entry is the one
        // that belongs to this case.
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(RegistryKit::isPainted(form->editSenha));
        // A blank password paints the first box alone; the other three cases paint both.
        EXPECT_EQ(RegistryKit::isPainted(form->editRepeteSenha), c.ambasPintadas);
        EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Insert);
    }
    // One message per case makes index 1 the second case, the password that is too short.
    EXPECT_EQ(dialogs.shown().at(1).icon, Dialogs::Icon::Warning);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.cad_medicos WHERE Med_CRM='CRM12345'")), 0);
}

TEST_F(CadastroMedicos, AnotherDoctorsEmailIsRefusedHisOwnIsNot)
{
    ScriptedDialogs dialogs;
    // Marina's address, typed in capitals, for a new doctor: refused, the box not painted.
    drive->click(QStringLiteral("btnIncluir"));
    // Capitals show that the comparison with the stored addresses ignores case.
    preencheValido(QStringLiteral("Dr. Repetido"), QStringLiteral("MARINA.LOPES@saolucas.example"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O e-mail já está sendo utilizado por: Dra. Marina Lopes"));
    drive->click(QStringLiteral("btnSalvar"));
    // The message names the doctor who holds the address, and the include stays open for another
    // one.
    EXPECT_FALSE(RegistryKit::isPainted(form->editMail));
    EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Insert);

    // The address of the branch's doctor is free in the head office.
    drive->replace(QStringLiteral("editMail"), QStringLiteral("luisa.martins@saolucas.example"));
    // The password is entered again, so the second save does not depend on what the refused one
    // left in the boxes.
    drive->replace(QStringLiteral("editSenha"), QStringLiteral("Senha!2026"));
    drive->replace(QStringLiteral("editRepeteSenha"), QStringLiteral("Senha!2026"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Cli_ID FROM vestrel35_clientes.cad_medicos WHERE Med_Nome='Dr. Repetido'")),
              TestSession::Matriz);

    // Marina saved again keeps her own address.
    vaiPara(QStringLiteral("Dra. Marina Lopes"));
    drive->click(QStringLiteral("btnAlterar"));
    // Changing another field makes a real edit while the address stays as it was; the check must
    // leave out the doctor being saved.
    drive->replace(QStringLiteral("editRG"), QStringLiteral("11223344"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(coluna(Marina, "Med_RG").toString(), QStringLiteral("11223344"));
}

TEST_F(CadastroMedicos, AFailingEmailCheckIsShownAndTheSaveGoesOn)
{
    // The save calls this stored function to look for another holder of the address; dropping it
    // makes the check fail with a server error instead of giving an answer.
    TestDatabase::execAsRoot(QStringLiteral("DROP FUNCTION vestrel35_clientes.verifica_email_medico"));
    // Its destructor puts the function back however the test ends. The reset in SetUp is given
    // tables to restore, not routines, so later tests would otherwise run without it.
    struct Recria {
        ~Recria()
        {
            // A destructor is noexcept by default, so an exception leaving it would end the whole
            // test program. It is turned into an ordinary test failure instead.
            try {
                recriaRotina(QStringLiteral("verifica_email_medico"));
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
        }
    } recria;
    ScriptedDialogs dialogs;
    vaiPara(QStringLiteral("Dra. Marina Lopes"));
    drive->click(QStringLiteral("btnAlterar"));
    drive->replace(QStringLiteral("editMail"), QStringLiteral("jose.araujo@saolucas.example"));
    // Two answers in the order the boxes appear: the failed check reports its error, and then the
    // same click still saves.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro: "));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    // the server's text goes to the log; the user reads the program's message
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("Detalhes no registro do programa.")))
        << dialogs.texts().first().toStdString();
    EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Error);
    // The new address reached the table although the check gave no answer.
    EXPECT_EQ(coluna(Marina, "Med_Mail").toString(), QStringLiteral("jose.araujo@saolucas.example"));
}

// Removes a member of a group, reactivates him and tries a second removal, to show that the status
// and date are reversible while the membership is not.
TEST_F(CadastroMedicos, ARemovedGroupedDoctorLosesHisGroupAndComesBackWithoutIt)
{
    ScriptedDialogs dialogs;
    vaiPara(QStringLiteral("Dr. Felipe Rocha"));
    // Felipe belongs to Ortopedia, so the question warns about the group instead of merely asking
    // whether to remove him.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Este médico pertence a um grupo de atendimento"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Status alterado para removido."));
    drive->click(QStringLiteral("btnExcluir"));
    EXPECT_EQ(coluna(Felipe, "Med_Status").toString(), QStringLiteral("E"));
    // Removal writes three columns together: status "E", no group, and today's date.
    EXPECT_TRUE(coluna(Felipe, "Med_IDGrupo").isNull());
    EXPECT_EQ(coluna(Felipe, "Med_DataExclusao").toDate(), QDate::currentDate());

    // Found again under "Removidos" and saved as active: the removal date goes, the group stays gone.
    busca(QStringLiteral("Dr. F"), "rbPesqRemovidos");
    ASSERT_EQ(listados(), QStringList{QStringLiteral("Dr. Felipe Rocha")});
    drive->click(QStringLiteral("btnAlterar"));
    drive->click(QStringLiteral("rbAtivo"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(coluna(Felipe, "Med_Status").toString(), QStringLiteral("A"));
    // Reactivation clears the date that the removal had set, leaving null rather than an old date.
    EXPECT_TRUE(coluna(Felipe, "Med_DataExclusao").isNull());
    EXPECT_TRUE(coluna(Felipe, "Med_IDGrupo").isNull());

    // A doctor in no group gets the other question; No changes nothing.
    vaiPara(QStringLiteral("Dr. Felipe Rocha"));
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja excluir este médico"));
    drive->click(QStringLiteral("btnExcluir"));
    EXPECT_EQ(coluna(Felipe, "Med_Status").toString(), QStringLiteral("A"));
}

// Marina starts with one linked operator. The test adds a second, takes the first away, and then
// checks that the lists are out of use during an edit.
TEST_F(CadastroMedicos, OperatorsMoveAndTheLeftListGoesToTheNext)
{
    ScriptedDialogs dialogs;
    vaiPara(QStringLiteral("Dra. Marina Lopes"));
    form->pgcMedico->setCurrentWidget(form->tsOutrasInformacoes);
    // The counterpart of listados for operators: the names in list order, read by row index from
    // whichever of the two datasets is passed.
    auto nomes = [](Dataset *ds) {
        QStringList n;
        for (int i = 0; i < ds->recordCount(); ++i)
            n << ds->valueAt(i, ds->fieldIndex(QStringLiteral("Op_Fantasia"))).toString();
        return n;
    };
    // Active operators of the head office only: the removed one and the branch's are left out.
    EXPECT_EQ(nomes(form->dsOpLista), (QStringList{QStringLiteral("Bem Estar Saúde"), "Horizonte Azul", QStringLiteral("Particular"),
                                                   "Rio Claro 3.x",
                                                   QStringLiteral("Saúde Vida"), QStringLiteral("Serra Azul 3.x"),
                                                   QStringLiteral("Servidor Municipal"),
                                                   QStringLiteral("Vale Saúde 3.x"),
                                                   QStringLiteral("Vitalis Saúde"), QStringLiteral("Vitta Coop"),
                                                   QStringLiteral("Zelo Particular"), QStringLiteral("Zênite Saúde 3.x")}));
    // Horizonte Coop is already linked to Marina, which is why it is missing from the left list
    // above.
    EXPECT_EQ(nomes(form->dsOpMed), QStringList{QStringLiteral("Horizonte Coop")});

    // Row 0 is Bem Estar Saúde, whose id is 30002; the link row stored for Marina is looked up by
    // that id.
    drive->pickRow(QStringLiteral("GrOpLista"), 0);
    drive->click(QStringLiteral("btnIncluirOperadora"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.medico_operadora "
                                   "WHERE Cli_ID=1 AND Med_ID=32001 AND Op_ID=30002")),
              1);
    // The operator after the one moved becomes current. Horizonte Azul was in row 1 and is now in
    // row 0, since the row above it has gone.
    EXPECT_EQ(form->dsOpLista->value(QStringLiteral("Op_Fantasia")).toString(), QStringLiteral("Horizonte Azul"));
    EXPECT_EQ(form->GrOpLista->currentIndex().row(), 0);
    EXPECT_EQ(nomes(form->dsOpMed), (QStringList{QStringLiteral("Bem Estar Saúde"), QStringLiteral("Horizonte Coop")}));

    // Out again from the right list.
    drive->pickRow(QStringLiteral("GrOpMed"), 1);
    drive->click(QStringLiteral("btnRemoverOperadora"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.medico_operadora WHERE Med_ID=32001")), 1);
    // Checking which id is left, and not just how many, shows that the picked row was the one
    // deleted.
    EXPECT_EQ(valor(QStringLiteral("SELECT Op_ID FROM vestrel35_clientes.medico_operadora WHERE Med_ID=32001")), 30002);

    // Locked while the doctor is edited, back when the edit ends.
    drive->click(QStringLiteral("btnAlterar"));
    // "Alterar" brings the basic data to the front, so the test goes back to the other tab to look
    // at the locked lists.
    EXPECT_EQ(form->pgcMedico->currentWidget(), form->tsDadosBasicos);
    form->pgcMedico->setCurrentWidget(form->tsOutrasInformacoes);
    EXPECT_FALSE(form->GrOpLista->isEnabled());
    EXPECT_FALSE(form->btnIncluirOperadora->isEnabled());
    // During the edit the operator list is closed, not merely disabled; cancelling opens it again.
    EXPECT_FALSE(form->dsOpLista->isOpen());
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja cancelar"));
    drive->click(QStringLiteral("btnCancelar"));
    EXPECT_TRUE(form->btnIncluirOperadora->isEnabled());
    EXPECT_TRUE(form->dsOpLista->isOpen());
}

TEST_F(CadastroMedicos, SearchNoticesAndLiteralWildcards)
{
    // Twenty "Teste" doctors fill the list: the notice, even though no more exist.
    QString sql;
    for (int i = 0; i < 20; ++i)
        sql += QStringLiteral("INSERT INTO vestrel35_clientes.cad_medicos (Cli_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, "
                              "Med_Status, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo) "
                              "VALUES (1, CURDATE(), 'Teste %1', '', 't%1@x.example', 'A', '%1', 'SP', '06', 'CRM', "
                              "'CRM9%1', '', '225125');")
                   .arg(i, 2, 10, QLatin1Char('0'));
    TestDatabase::execAsRoot(sql);
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Foram encontrados mais de 20 médicos com este nome"));
    busca(QStringLiteral("Teste"));
    EXPECT_EQ(listados().size(), 20);

    // "%" and "_" match themselves; a blank search does nothing.
    for (const char *curinga : {"%", "Dr_"}) {
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum médico encontrado com este nome"));
        busca(QString::fromLatin1(curinga));
        EXPECT_TRUE(listados().isEmpty()) << curinga;
    }
    // A search with results comes first, so that an unchanged list after the blank search can be
    // told from an empty one.
    busca(QStringLiteral("Dr"));
    const QStringList antes = listados();
    busca(QStringLiteral("   "));
    EXPECT_EQ(listados(), antes);

    // The status choice searches the other letters of the clinic only.
    busca(QStringLiteral("D"), "rbPesqInativos");
    EXPECT_EQ(listados(), QStringList{QStringLiteral("Dr. Paulo Henrique Souza")});
    busca(QStringLiteral("D"), "rbPesqSolicitante");
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("Dr. Ricardo Almeida"), QStringLiteral("Dra. Cecília Guimarães")}));
}

TEST_F(CadastroMedicos, TheConfirmationLabelFollowsTheRow)
{
    // The three demo doctors stand in different states of e-mail confirmation, so moving between
    // them covers the three texts with their green, olive and red.
    const struct {
        const char *nome;
        const char *texto;
        QColor cor;
    } cases[] = {
        {"Dra. Marina Lopes", "E-mail confirmado", QColor(0, 128, 0)},
        {"Dr. Felipe Rocha", "Aguardando envio pelo sistema", QColor(128, 128, 0)},
        {"Dr. José Araújo", "E-mail não foi enviado, clique em reenviar.", QColor(255, 0, 0)},
    };
    for (const auto &c : cases) {
        // Moving the current row is all that is done here; the label has to follow the dataset
        // without a click or a reload.
        vaiPara(QString::fromUtf8(c.nome));
        EXPECT_EQ(form->lbConfirmacaoEmail->text(), QString::fromUtf8(c.texto));
        // WindowText is the palette role a QLabel normally draws its text with.
        EXPECT_EQ(form->lbConfirmacaoEmail->palette().color(QPalette::WindowText), c.cor);
        // isHidden tells whether the label itself was hidden. It does not depend on the parent
        // widgets being shown, as isVisible would.
        EXPECT_FALSE(form->lbConfirmacaoEmail->isHidden());
    }
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Esta função estará disponível em breve."));
    drive->click(QStringLiteral("btnReenviarEmail"));
    drive->click(QStringLiteral("btnAlterar"));
    // During an edit the label disappears and the resend button is disabled.
    EXPECT_TRUE(form->lbConfirmacaoEmail->isHidden());
    EXPECT_FALSE(form->btnReenviarEmail->isEnabled());

    // Backspace in the second specialty clears it.
    escolhe(form->lkpEspecialidade2, QStringLiteral("Médico pediatra"));
    // The choice goes into the pending row at once, before any save, so it can be read from the
    // dataset here.
    EXPECT_EQ(DmClinica->dsMedicos2->value(QStringLiteral("Cbo_Codigo2")).toString(), QStringLiteral("225124"));
    drive->key(QStringLiteral("lkpEspecialidade2"), Qt::Key_Backspace);
    // Clearing leaves null, not an empty code, and the box shows nothing.
    EXPECT_TRUE(DmClinica->dsMedicos2->value(QStringLiteral("Cbo_Codigo2")).isNull());
    EXPECT_TRUE(form->lkpEspecialidade2->currentText().isEmpty());
}

TEST_F(CadastroMedicos, CooperativasOpensTheLinksOfTheCurrentDoctor)
{
    ScriptedDialogs dialogs;
    vaiPara(QStringLiteral("Dra. Marina Lopes"));
    QString nome;
    // The label is copied out while the dialog is up, because the widget may be gone once the
    // click returns; `nome` is captured by reference for that.
    dialogs.onModal(QStringLiteral("RelacaoCooperativaMedico"), [&nome](QWidget *w) {
        nome = FormDriver(w).text(QStringLiteral("lbNomeMedico"));
        qobject_cast<QDialog *>(w)->reject();
    });
    drive->click(QStringLiteral("btnCooperativas"));
    EXPECT_EQ(nome, QStringLiteral("Dra. Marina Lopes"));
    // Opening and closing the links dialog must leave the registry on the same doctor.
    EXPECT_EQ(DmClinica->dsMedicos2->value(QStringLiteral("Med_ID")).toLongLong(), Marina);
}

TEST_F(CadastroMedicos, CancelAsksAndEmptiesThePasswordBoxes)
{
    ScriptedDialogs dialogs;
    vaiPara(QStringLiteral("Dr. José Araújo"));
    drive->click(QStringLiteral("btnAlterar"));
    drive->replace(QStringLiteral("editNome"), QStringLiteral("Outro Nome"));
    drive->type(QStringLiteral("editSenha"), QStringLiteral("Senha!2026"));
    // Answering No must change nothing: the row is still being edited and the typed password is
    // still in its box.
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja cancelar as alterações/inclusões?"));
    drive->click(QStringLiteral("btnCancelar"));
    EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Edit);
    EXPECT_EQ(form->editSenha->text(), QStringLiteral("Senha!2026"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja cancelar as alterações/inclusões?"));
    drive->click(QStringLiteral("btnCancelar"));
    // Answering Yes ends the edit and empties the password box; the name typed over José's never
    // reached the table.
    EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Browse);
    EXPECT_TRUE(form->editSenha->text().isEmpty());
    EXPECT_EQ(coluna(Jose, "Med_Nome").toString(), QStringLiteral("Dr. José Araújo"));

    // Closing the tab drops a pending change without asking.
    drive->click(QStringLiteral("btnAlterar"));
    drive->replace(QStringLiteral("editNome"), QStringLiteral("Outro Nome"));
    // Deleting the form stands for closing its tab. No answer is queued, as no question is
    // expected.
    delete form;
    // TearDown deletes this pointer again, which is harmless once it is null.
    form = nullptr;
    // The shared dataset outlives the form, so an edit left open on it would carry over to the
    // next user of the dataset.
    EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Browse);
    EXPECT_EQ(coluna(Jose, "Med_Nome").toString(), QStringLiteral("Dr. José Araújo"));
}

} // namespace

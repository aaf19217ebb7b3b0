// The employee registry driven offscreen by the head office's administrator, on the demo rows,
// checking what reached cad_funcionario.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "Clock.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FuncionarioRegras.h"
#include "FuncionariosTestSupport.h"
#include "Hashes.h"
#include "RegistryKit.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroFuncionarios.h"

using namespace FuncionariosTeste;

namespace {

// Runs the employee form against a test database: clicks and typed text change
// DmClinica->dsFuncionario, and the results are read from the form, from that dataset and, once
// posted, from the table. SetUp logs in, then builds and shows the form, so a test starts on a
// filled list. To edit, it moves the dataset with vaiPara and clicks btnAlterar; to include, it
// starts from btnIncluir, often through incluiValido. Answers are queued in a ScriptedDialogs
// before the click that needs them. The last test uses no form and calls the database's e-mail
// routine directly.
class CadastroFuncionarios : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_funcionario"});
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Matriz);
        form = new TCadastroFuncionarios;
        frmCadastroFuncionarios::PreparaMenu();
        form->show();
        drive = std::make_unique<FormDriver>(form);
    }
    void TearDown() override
    {
        // A raw pointer: a test that destroys the form itself has to set it to null, which makes
        // this delete harmless.
        delete form;
        DmClinica->dsFuncionario->close();
        TestSession::logout();
    }

    Dataset *ds() const { return DmClinica->dsFuncionario; }

    // Reads Fun_Nome from the dataset by field name, in row order, so the result does not depend
    // on the grid's columns.
    QStringList listados() const
    {
        QStringList nomes;
        for (int i = 0; i < ds()->recordCount(); ++i)
            nomes << ds()->valueAt(i, ds()->fieldIndex(QStringLiteral("Fun_Nome"))).toString();
        return nomes;
    }

    // An unknown id is recorded as a failure, but ASSERT leaves only this helper; the calling test
    // runs on with the current row.
    void vaiPara(qint64 funId) { ASSERT_TRUE(ds()->locate(QStringLiteral("Fun_ID"), funId)) << funId; }

    // A new employee who passes every check.
    void incluiValido(const QString &nome, const QString &email)
    {
        drive->click(QStringLiteral("btnIncluir"));
        drive->type(QStringLiteral("editNome"), nome);
        drive->type(QStringLiteral("editEmail"), email);
        // Typed with spaces around it while the repetition has none, so a save after this helper
        // also relies on the spaces being trimmed before the two are compared. The record is left
        // pending for the caller to save.
        drive->type(QStringLiteral("editSenha"), QStringLiteral("  Senha!2026 "));
        drive->type(QStringLiteral("editRepeteSenha"), QStringLiteral("Senha!2026"));
    }

    // Counts in the whole table, whatever the clinic or the status, so 0 means that no save got
    // through under that name.
    int contaNome(const QString &nome) const
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.cad_funcionario WHERE Fun_Nome='%1'")
                         .arg(nome))
            .toInt();
    }

    TCadastroFuncionarios *form = nullptr;
    std::unique_ptr<FormDriver> drive;
};

TEST_F(CadastroFuncionarios, ListsTheClinicsEmployeesOnlyWithTheInactiveInRed)
{
    // The branch account's employee never shows in the head office.
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("Ana Faturista"), QStringLiteral("Bruno Recepção"),
                                       QStringLiteral("Carla Mendes"), QStringLiteral("Diego Santos")}));
    QAbstractItemModel *m = form->GrListaFuncionario->model();
    // Row 2 is Carla Mendes, the inactive one, in the list just asserted; row 1 is active and
    // supplies no background at all, which leaves the grid's default.
    EXPECT_EQ(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(m->data(m->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_FALSE(m->data(m->index(1, 0), Qt::BackgroundRole).isValid());
    // Browsing: only the three row buttons; the data and the passwords are locked and empty.
    EXPECT_TRUE(form->btnAlterar->isEnabled());
    EXPECT_FALSE(form->btnSalvar->isEnabled());
    EXPECT_FALSE(form->editNome->isEnabled());
    EXPECT_FALSE(form->ckbDireitos.value(QStringLiteral("Fun_Medico"))->isEnabled());
}

TEST_F(CadastroFuncionarios, AnIncludedEmployeeHasNoRightsAndTheTrimmedPasswordsHash)
{
    ScriptedDialogs dialogs;
    // Typed in mixed case, the address is expected in small letters in the table.
    incluiValido(QStringLiteral("Fábio Novo"), QStringLiteral("Fabio.Novo@SaoLucas.example"));
    EXPECT_TRUE(form->ckbPermiteAcessoAplicativo->isChecked());
    EXPECT_FALSE(form->ckbPermiteAcessoLimitado->isChecked());
    EXPECT_TRUE(form->editHoraIni->isReadOnly());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    ASSERT_EQ(ds()->state(), Dataset::State::Browse);

    const qint64 id = valor(QStringLiteral("SELECT Fun_ID FROM vestrel35_clientes.cad_funcionario "
                                           "WHERE Fun_Nome='Fábio Novo'"))
                          .toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(funcionario(id, "Cli_ID").toLongLong(), TestSession::Matriz);
    // The hash is of the ten characters without the spaces typed around them.
    EXPECT_EQ(funcionario(id, "Fun_Senha").toString(), Hashes::SHA1FromString(QStringLiteral("Senha!2026")));
    EXPECT_EQ(funcionario(id, "Fun_EMail").toString(), QStringLiteral("fabio.novo@saolucas.example"));
    EXPECT_EQ(funcionario(id, "Fun_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(funcionario(id, "Fun_AcessoSite").toString(), QStringLiteral("S"));
    EXPECT_EQ(funcionario(id, "Fun_LimiteAcesso").toString(), QStringLiteral("N"));
    EXPECT_TRUE(funcionario(id, "Fun_LimitIni").isNull());
    EXPECT_TRUE(funcionario(id, "Fun_LimitFim").isNull());
    EXPECT_EQ(funcionario(id, "Fun_Data").toDate(), Clock::today());
    EXPECT_EQ(funcionario(id, "Fun_NomeAlterou").toString(), QStringLiteral("Helena Administradora"));
    // Null, not "N": a right that was never set differs from one taken away in an edit, which is
    // stored as "N".
    for (const FuncionarioRegras::Direito &d : FuncionarioRegras::direitos())
        EXPECT_TRUE(funcionario(id, d.coluna.toLatin1().constData()).isNull()) << d.coluna.toStdString();
    EXPECT_TRUE(form->editSenha->text().isEmpty());
    EXPECT_TRUE(form->editRepeteSenha->text().isEmpty());
}

TEST_F(CadastroFuncionarios, EditingWithoutAPasswordKeepsItAndWritesTheRights)
{
    // Read before the edit, because the saved hash must be the same with both password boxes left
    // empty; in an include an empty password is refused.
    const QString hashAntes = funcionario(Bruno, "Fun_Senha").toString();
    ScriptedDialogs dialogs;
    vaiPara(Bruno);
    drive->click(QStringLiteral("btnAlterar"));
    // Each box is named "ckb" plus its column, so this one writes Fun_Medico: "X" when ticked, "N"
    // when not.
    drive->click(QStringLiteral("ckbFun_Medico"));
    drive->click(QStringLiteral("ckbFunRCaixaDia"));
    // A click toggles. The row is expected to hold "S" afterwards, so the box starts unticked for
    // Bruno.
    drive->click(QStringLiteral("ckbPermiteAcessoAplicativo"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));

    EXPECT_EQ(funcionario(Bruno, "Fun_Senha").toString(), hashAntes);
    EXPECT_EQ(funcionario(Bruno, "Fun_Medico").toString(), QStringLiteral("X"));
    EXPECT_EQ(funcionario(Bruno, "FunRCaixaDia").toString(), QStringLiteral("X"));
    EXPECT_EQ(funcionario(Bruno, "Fun_Operadora").toString(), QStringLiteral("N"));
    EXPECT_EQ(funcionario(Bruno, "Fun_AcessoSite").toString(), QStringLiteral("S"));
    EXPECT_EQ(funcionario(Bruno, "Fun_DataAltera").toDate(), Clock::today());
    EXPECT_EQ(funcionario(Bruno, "Fun_NomeAlterou").toString(), QStringLiteral("Helena Administradora"));
    // Unchecking writes "N".
    drive->click(QStringLiteral("btnAlterar"));
    drive->click(QStringLiteral("ckbFun_Medico"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(funcionario(Bruno, "Fun_Medico").toString(), QStringLiteral("N"));
}

TEST_F(CadastroFuncionarios, TheFirstFailingCheckEndsTheSaveAndPaintsItsBoxes)
{
    // One refused save: what is typed, the single message expected and the boxes that must be
    // painted. Empty strings leave the text boxes blank and, for the hours, keep the proposed
    // ones.
    struct Caso
    {
        const char *descricao;
        QString nome, senha, repete, email;
        bool limitar;
        QString horaIni, horaFim; // typed over the proposed 07:00-19:00; "-" empties the box
        QString mensagem;
        QStringList pintadas;
    };
    // Exactly ten characters, the least allowed, with a capital, small letters, digits and a
    // special character. "Senha!202" is one short and "Senha12026" has a digit in place of the
    // "!", so each breaks a single rule.
    const QString ok = QStringLiteral("Senha!2026");
    // A free address, for cases that must get past the e-mail check. The weak-password and
    // repetition cases leave the address blank, which would be refused too, so they also show that
    // the password is checked first.
    const QString mail = QStringLiteral("novo@saolucas.example");
    // clang-format off
    const QList<Caso> casos = {
        {"blank name, everything else wrong too", QStringLiteral("   "), QString(), QString(), QString(), true,
         QStringLiteral("1800"), QStringLiteral("0800"), QStringLiteral("Informe o nome do funcionário."),
         {QStringLiteral("editNome")}},
        {"no password while including", QStringLiteral("Novo"), QString(), QString(), mail, false, {}, {},
         QStringLiteral("Informe uma senha para o funcionário."), {QStringLiteral("editSenha")}},
        {"nine characters", QStringLiteral("Novo"), QStringLiteral("Senha!202"), QStringLiteral("Senha!202"), QString(),
         false, {}, {}, QStringLiteral("A senha deve ter pelo menos 10 caracteres."), {QStringLiteral("editSenha")}},
        {"no special character", QStringLiteral("Novo"), QStringLiteral("Senha12026"), QStringLiteral("Senha12026"),
         QString(), false, {}, {}, QStringLiteral("A senha deve conter pelo menos:\r\n- 1 letra maiúscula\r\n"
                                                  "- 1 letra minúscula\r\n- 1 número\r\n"
                                                  "- 1 caractere especial (!@#$%^&* etc.)"),
         {QStringLiteral("editSenha")}},
        {"a differing repetition", QStringLiteral("Novo"), ok, QStringLiteral("Senha!2027"), QString(), false, {}, {},
         QStringLiteral("As senhas não coincidem. Digite novamente."),
         {QStringLiteral("editSenha"), QStringLiteral("editRepeteSenha")}},
        {"blank e-mail", QStringLiteral("Novo"), ok, ok, QString(), false, {}, {},
         QStringLiteral("Informe um e-mail válido."), {QStringLiteral("editEmail")}},
        {"invalid e-mail", QStringLiteral("Novo"), ok, ok, QStringLiteral("novo.saolucas"), false, {}, {},
         QStringLiteral("O e-mail informado não é válido."), {QStringLiteral("editEmail")}},
        {"another employee's e-mail, in other case", QStringLiteral("Novo"), ok, ok,
         QStringLiteral("BRUNO@saolucas.example"), false, {}, {},
         QStringLiteral("O e-mail já está sendo utilizado por: Bruno Recepção"), {QStringLiteral("editEmail")}},
        {"an inactive employee's e-mail", QStringLiteral("Novo"), ok, ok, QStringLiteral("carla@saolucas.example"),
         false, {}, {}, QStringLiteral("O e-mail já está sendo utilizado por: Carla Mendes"),
         {QStringLiteral("editEmail")}},
        {"start after end", QStringLiteral("Novo"), ok, ok, mail, true, QStringLiteral("1800"), QStringLiteral("0800"),
         QStringLiteral("O intervalo de horas de acesso está incorreto."),
         {QStringLiteral("editHoraIni"), QStringLiteral("editHoraFim")}},
        {"an empty hour", QStringLiteral("Novo"), ok, ok, mail, true, QStringLiteral("-"), QString(),
         QStringLiteral("O intervalo de horas de acesso está incorreto."),
         {QStringLiteral("editHoraIni"), QStringLiteral("editHoraFim")}},
    };
    // clang-format on
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        // Made anew for each case, so that texts() below holds only this case's messages.
        ScriptedDialogs dialogs;
        drive->click(QStringLiteral("btnIncluir"));
        drive->type(QStringLiteral("editNome"), c.nome);
        drive->type(QStringLiteral("editSenha"), c.senha);
        drive->type(QStringLiteral("editRepeteSenha"), c.repete);
        drive->type(QStringLiteral("editEmail"), c.email);
        if (c.limitar) {
            // Ticking the box proposes 07:00 to 19:00, which the case then changes: 1800 and 0800
            // give a start after the end, and "-" empties the start while the end stays at 19:00.
            drive->click(QStringLiteral("ckbPermiteAcessoLimitado"));
            if (c.horaIni == QLatin1String("-"))
                apaga(*drive, "editHoraIni");
            else if (!c.horaIni.isEmpty())
                drive->replace(QStringLiteral("editHoraIni"), c.horaIni);
            if (!c.horaFim.isEmpty())
                drive->replace(QStringLiteral("editHoraFim"), c.horaFim);
        }
        dialogs.answerMessageBox(Dialogs::Ok, c.mensagem);
        drive->click(QStringLiteral("btnSalvar"));
        // Exactly one message: in the first case the password, the address and the hours are wrong
        // as well, but the save ends at the name.
        EXPECT_EQ(dialogs.texts(), QStringList{c.mensagem});
        // All six boxes are compared, so a box painted without need fails just as a missing one
        // does, and so does paint left over from the previous case.
        for (const QString &nome :
             {QStringLiteral("editNome"), QStringLiteral("editSenha"), QStringLiteral("editRepeteSenha"),
              QStringLiteral("editEmail"), QStringLiteral("editHoraIni"), QStringLiteral("editHoraFim")})
            EXPECT_EQ(RegistryKit::isPainted(drive->get<QWidget>(nome)), c.pintadas.contains(nome))
                << nome.toStdString();
        EXPECT_EQ(ds()->state(), Dataset::State::Insert);
        // Cancelled on the dataset itself, because btnCancelar would ask a question first; the
        // next case can then include again.
        ds()->cancel();
    }
    EXPECT_EQ(contaNome(QStringLiteral("Novo")), 0);
}

TEST_F(CadastroFuncionarios, AnIncompleteHourNeverReachesTheDatabase)
{
    ScriptedDialogs dialogs;
    vaiPara(Diego);
    drive->click(QStringLiteral("btnAlterar"));
    // Emptied first, then given one digit, so the mask holds an unfinished time.
    apaga(*drive, "editHoraFim");
    drive->type(QStringLiteral("editHoraFim"), QStringLiteral("1"));
    // Leaving the box may already say so, as a masked box does.
    dialogs.acceptError(QStringLiteral("Invalid input")).optional();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O intervalo de horas de acesso está incorreto."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    EXPECT_EQ(funcionario(Diego, "Fun_LimitFim").toTime(), QTime(18, 0));

    // An hour that cannot be is refused by the box itself.
    dialogs.clearShown();
    // Becomes 25:75, which is out of range in both parts: hours end at 23 and minutes at 59.
    drive->replace(QStringLiteral("editHoraFim"), QStringLiteral("2575"));
    // The error may come up more than once around the save, so the answer is a standing one.
    dialogs.acceptError(QStringLiteral("25:75")).always();
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_TRUE(dialogs.sawText(QStringLiteral("'25:75' não é uma hora válida.")));
    EXPECT_EQ(funcionario(Diego, "Fun_LimitFim").toTime(), QTime(18, 0));
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
}

TEST_F(CadastroFuncionarios, TheLoginWindowIsProposedNulledAndKept)
{
    ScriptedDialogs dialogs;
    vaiPara(Bruno);
    drive->click(QStringLiteral("btnAlterar"));
    drive->click(QStringLiteral("ckbPermiteAcessoLimitado"));
    EXPECT_EQ(form->editHoraIni->text(), QStringLiteral("07:00"));
    EXPECT_EQ(form->editHoraFim->text(), QStringLiteral("19:00"));
    EXPECT_FALSE(form->editHoraIni->isReadOnly());
    // Unchecked: both null and locked; checked again: proposed again.
    drive->click(QStringLiteral("ckbPermiteAcessoLimitado"));
    // The dataset's fields are emptied at the click itself, not at the save.
    EXPECT_TRUE(ds()->field(QStringLiteral("Fun_LimitIni")).isNull());
    EXPECT_TRUE(ds()->field(QStringLiteral("Fun_LimitFim")).isNull());
    EXPECT_TRUE(form->editHoraIni->isReadOnly());
    drive->click(QStringLiteral("ckbPermiteAcessoLimitado"));
    EXPECT_EQ(ds()->field(QStringLiteral("Fun_LimitIni")).toTime(), QTime(7, 0));
    // 08:00 to 08:00 passes.
    drive->replace(QStringLiteral("editHoraIni"), QStringLiteral("0800"));
    drive->replace(QStringLiteral("editHoraFim"), QStringLiteral("0800"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(funcionario(Bruno, "Fun_LimiteAcesso").toString(), QStringLiteral("S"));
    // Equal hours are accepted: the check refuses a start after the end, such as 18:00 to 08:00,
    // and not a start equal to it.
    EXPECT_EQ(funcionario(Bruno, "Fun_LimitIni").toTime(), QTime(8, 0));
    EXPECT_EQ(funcionario(Bruno, "Fun_LimitFim").toTime(), QTime(8, 0));

    // Unlimited again: the times go.
    drive->click(QStringLiteral("btnAlterar"));
    // The limit was saved as "S", so the box comes up ticked and this click takes it off.
    drive->click(QStringLiteral("ckbPermiteAcessoLimitado"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(funcionario(Bruno, "Fun_LimiteAcesso").toString(), QStringLiteral("N"));
    EXPECT_TRUE(funcionario(Bruno, "Fun_LimitIni").isNull());
    EXPECT_TRUE(funcionario(Bruno, "Fun_LimitFim").isNull());
}

TEST_F(CadastroFuncionarios, InativarStoresRAfterTheQuestion)
{
    ScriptedDialogs dialogs;
    vaiPara(Bruno);
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja remover este funcionário?"));
    drive->click(QStringLiteral("btnInativar"));
    EXPECT_EQ(funcionario(Bruno, "Fun_Status").toString(), QStringLiteral("A"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover este funcionário?"));
    drive->click(QStringLiteral("btnInativar"));
    // Removing an employee keeps the row and only changes its status.
    EXPECT_EQ(funcionario(Bruno, "Fun_Status").toString(), QStringLiteral("R"));
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    EXPECT_EQ(dialogs.texts().size(), 2); // no message after the post
    EXPECT_EQ(ds()->value(QStringLiteral("Fun_ID")).toLongLong(), Bruno);
}

TEST_F(CadastroFuncionarios, TheSearchMovesToACaseSensitivePrefixOrStays)
{
    vaiPara(Bruno);
    // The order matters, since each case starts on the row the one before it left. "  Dieg " is
    // trimmed and moves from Bruno to Diego; "dieg" finds nothing and stays there; "Ana" moves to
    // the first row; the wildcards, the unknown name and the empty text leave it there.
    const struct
    {
        const char *texto;
        qint64 esperado;
    } casos[] = {
        {"  Dieg ", Diego}, {"dieg", Diego}, {"Ana", Ana}, {"%", Ana}, {"_na", Ana}, {"Zé", Ana}, {"", Ana},
    };
    for (const auto &c : casos) {
        drive->replace(QStringLiteral("editLocalizar"), QString::fromUtf8(c.texto));
        drive->click(QStringLiteral("btnLocalizar"));
        EXPECT_EQ(ds()->value(QStringLiteral("Fun_ID")).toLongLong(), c.esperado) << c.texto;
    }
    EXPECT_EQ(ds()->recordCount(), 4); // the list itself is not re-queried
}

TEST_F(CadastroFuncionarios, OnesOwnAddressAndABranchAccountsAreFree)
{
    ScriptedDialogs dialogs;
    // Ana is saved without a change: her own address must not count as taken.
    vaiPara(Ana);
    drive->click(QStringLiteral("btnAlterar"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));

    // This address belongs to an employee of clinic 2, so it is free in clinic 1.
    incluiValido(QStringLiteral("Gustavo Novo"), QStringLiteral("eduardo@saolucas.example"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(contaNome(QStringLiteral("Gustavo Novo")), 1);
}

TEST_F(CadastroFuncionarios, AFailingAddressCheckIsToldAndTheSaveGoesOn)
{
    // Without the routine the address query fails. That is told, but it does not block the save,
    // so two dialogs are expected for one click.
    TestDatabase::execAsRoot(QStringLiteral("DROP FUNCTION vestrel35_clientes.verifica_email_funcionario"));
    ScriptedDialogs dialogs;
    incluiValido(QStringLiteral("Helio Novo"), QStringLiteral("helio@saolucas.example"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro: "));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    // Put back before the result is checked, because the other saves and the last test depend on
    // the routine.
    MedicosTeste::recriaRotina(QStringLiteral("verifica_email_funcionario"));
    EXPECT_EQ(contaNome(QStringLiteral("Helio Novo")), 1);
}

TEST_F(CadastroFuncionarios, AFailedPostIsToldAndLeavesTheRowInEdit)
{
    // Refuses one name only: the rows already there satisfy the constraint, so it can be added,
    // and the form's own checks do not know of it.
    TestDatabase::execAsRoot(QStringLiteral("ALTER TABLE vestrel35_clientes.cad_funcionario "
                                            "ADD CONSTRAINT teste_recusa CHECK (Fun_Nome <> 'Recusado')"));
    ScriptedDialogs dialogs;
    vaiPara(Bruno);
    drive->click(QStringLiteral("btnAlterar"));
    drive->replace(QStringLiteral("editNome"), QStringLiteral("Recusado"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao gravar registro: "));
    drive->click(QStringLiteral("btnSalvar"));
    TestDatabase::execAsRoot(
        QStringLiteral("ALTER TABLE vestrel35_clientes.cad_funcionario DROP CONSTRAINT teste_recusa"));
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    EXPECT_EQ(form->editNome->text(), QStringLiteral("Recusado"));
    EXPECT_EQ(funcionario(Bruno, "Fun_Nome").toString(), QStringLiteral("Bruno Recepção"));
}

TEST_F(CadastroFuncionarios, CancelAsksAndClosingTheTabDropsAPendingEdit)
{
    ScriptedDialogs dialogs;
    vaiPara(Bruno);
    drive->click(QStringLiteral("btnAlterar"));
    drive->replace(QStringLiteral("editNome"), QStringLiteral("Outro Nome"));
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja cancelar as alterações?"));
    drive->click(QStringLiteral("btnCancelar"));
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);

    // The edit is still pending here and no answer is queued: closing the form drops it without
    // asking.
    delete form;
    // Null, because TearDown deletes form as well.
    form = nullptr;
    // The dataset belongs to DmClinica and outlives the form, so it can still be read.
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    EXPECT_EQ(ds()->value(QStringLiteral("Fun_Nome")).toString(), QStringLiteral("Bruno Recepção"));
    EXPECT_EQ(funcionario(Bruno, "Fun_Nome").toString(), QStringLiteral("Bruno Recepção"));
}

// A plain TEST without the fixture: no login and no form, so it resets the table itself.
TEST(RotinaEmailFuncionario, NamesAnotherEmployeeOfTheClinicOnly)
{
    TestDatabase::reset({"cad_funcionario"});
    // A second employee with Ana's address, as the personal-data form allows.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_funcionario (Cli_ID, Fun_ID, Fun_Data, Fun_Nome, Fun_Senha, Fun_EMail, "
        "Fun_Status, Fun_AcessoSite, Fun_LimiteAcesso) VALUES (1, 36900, '2025-01-01', 'Aaron Duplicado', 'x', "
        "'ana@saolucas.example', 'A', 'S', 'N')"));
    // cli is the clinic, fun the employee to leave out, or NULL for a new one, and email a quoted
    // SQL literal; the answer is a name or the text "False". Aaron and Ana share an address, so
    // NULL gives Aaron, first by name, and leaving out 36900 gives Ana. Capitals and a trailing
    // space make no difference.
    const struct
    {
        const char *cli, *fun, *email, *resposta;
    } casos[] = {
        {"1", "NULL", "'ANA@saolucas.example '", "Aaron Duplicado"}, // several: the first by name
        {"1", "36900", "'ana@saolucas.example'", "Ana Faturista"},
        {"1", "1", "'bruno@saolucas.example'", "Bruno Recepção"},
        {"1", "2", "'bruno@saolucas.example'", "False"},      // not against himself
        {"1", "NULL", "'eduardo@saolucas.example'", "False"}, // another clinic's employee
        {"2", "NULL", "'eduardo@saolucas.example'", "Eduardo Lima"},
        {"2", "NULL", "'ana@saolucas.example'", "False"},
        {"1", "NULL", "'ninguem@saolucas.example'", "False"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("SELECT vestrel35_clientes.verifica_email_funcionario(%1, %2, %3)")
                            .arg(QLatin1String(c.cli), QLatin1String(c.fun), QLatin1String(c.email)))
                      .toString(),
                  QString::fromUtf8(c.resposta))
            << c.cli << " " << c.fun << " " << c.email;
}

} // namespace

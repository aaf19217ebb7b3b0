// The registry of groups of care and its members dialog, driven by the head office's
// administrator on the demo rows; the routines that list and release members.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "MedicosTestSupport.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroGruposAtendimento.h"
#include "frmMedicosAssociadosGrupos.h"

using namespace MedicosTeste;

namespace {

// Rows are read by index rather than by moving the current record, so the names come in the
// dataset's own order and the selection plays no part. An empty dataset gives an empty list, which
// the tests compare directly.
QStringList nomes(Dataset *ds)
{
    QStringList n;
    for (int i = 0; i < ds->recordCount(); ++i)
        n << ds->valueAt(i, ds->fieldIndex(QStringLiteral("Med_Nome"))).toString();
    return n;
}

// GoogleTest builds a new fixture for each test, and SetUp resets cad_medicos, so rows inserted or
// changed by one test do not reach the next. The tests work the form through `drive` and then read
// the table itself to see what was stored.
class CadastroGrupos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the rows are put back first, the session gives the clinic and the
        // user, and PreparaMenu runs before the form is built on top of both.
        TestDatabase::reset({"cad_medicos"});
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Matriz);
        frmCadastroGruposAtendimento::PreparaMenu();
        form = std::make_unique<TCadastroGruposAtendimento>();
        form->show();
        drive = std::make_unique<FormDriver>(form.get());
    }
    void TearDown() override
    {
        // The form is destroyed while the session is still logged in; logging out comes last.
        form.reset();
        TestSession::logout();
    }

    // Moves the form's own dataset to a group, which makes it the current one for the buttons.
    // ASSERT_TRUE needs a function returning void and leaves this helper only: the calling test
    // runs on after a miss, with the failure recorded.
    void vaiPara(const QString &nome)
    {
        ASSERT_TRUE(form->dsGrupo->locate(QStringLiteral("Med_Nome"), nome)) << nome.toStdString();
    }

    // Opens the members dialog of the current group; `trabalho` works it while it is shown.
    void membros(ScriptedDialogs &dialogs, std::function<void(TMedicosAssociadosGrupos &, FormDriver &)> trabalho)
    {
        // The handler must be registered before the click, because a modal dialog holds the click
        // until it closes. `trabalho` is captured by value, so the handler owns its copy.
        dialogs.onModal(QStringLiteral("TMedicosAssociadosGrupos"), [trabalho](QWidget *w) {
            // qobject_cast gives null for a widget of another class, and the assertion then leaves
            // the handler before anything is dereferenced.
            auto *dlg = qobject_cast<TMedicosAssociadosGrupos *>(w);
            ASSERT_NE(dlg, nullptr);
            FormDriver d(dlg);
            trabalho(*dlg, d);
            // Closes the dialog so that the click below can return. A fatal assertion inside
            // `trabalho` returns from `trabalho` alone, so this line is still reached and the test
            // does not hang on an open dialog.
            dlg->reject();
        });
        drive->click(QStringLiteral("btnMedicos"));
    }

    std::unique_ptr<TCadastroGruposAtendimento> form;
    std::unique_ptr<FormDriver> drive;
};

// Two saves are refused, first for the name and then for the specialty, and the third goes through
// on the same pending row. The stored row is then read back from the table and compared column by
// column.
TEST_F(CadastroGrupos, ANewGroupGetsItsFixedValues)
{
    EXPECT_EQ(nomes(form->dsGrupo), QStringList{QStringLiteral("Grupo Ortopedia")}); // every active group, on show
    EXPECT_FALSE(form->memoDicas->toPlainText().isEmpty());
    EXPECT_TRUE(form->memoDicas->isReadOnly());

    ScriptedDialogs dialogs;
    drive->click(QStringLiteral("btnIncluir"));
    // The status cannot be chosen during an include; the new row gets its "G" without the user.
    EXPECT_FALSE(form->rgStatus->isEnabled());
    // Each answer is queued before the click that raises its message, since the box would
    // otherwise wait for a user. The text given here also states which message is expected.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe o nome do grupo."));
    drive->click(QStringLiteral("btnSalvar"));
    // Typed in mixed case on purpose: the row is looked up below as "Grupo Cardiologia Infantil",
    // with each word capitalised.
    drive->type(QStringLiteral("editNome"), QStringLiteral("grupo CARDIOLOGIA infantil"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe a especialidade."));
    drive->click(QStringLiteral("btnSalvar"));
    escolhe(form->lkpEspecialidade, QStringLiteral("Médico cardiologista"));
    escolhe(form->lkpEspecialidade2, QStringLiteral("Médico pediatra"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));

    const qint64 id = valor(QStringLiteral("SELECT Med_ID FROM vestrel35_clientes.cad_medicos "
                                           "WHERE Med_Nome='Grupo Cardiologia Infantil'"))
                          .toLongLong();
    // A null result converts to 0, so this stops the test before the column checks read a row that
    // does not exist.
    ASSERT_GT(id, 0);
    // Pairs of column and expected value. The two Cbo_Codigo entries follow from the specialties
    // chosen above: the cardiologist gives 225120 and the paediatrician 225124.
    const struct {
        const char *coluna;
        QVariant valor;
    } esperado[] = {
        {"Cli_ID", TestSession::Matriz},
        {"Med_Status", QStringLiteral("G")},
        {"Med_Data", QDate::currentDate()},
        {"Cbo_Codigo", QStringLiteral("225120")},
        {"Cbo_Codigo2", QStringLiteral("225124")},
        {"Med_EnviaEmail", QStringLiteral("N")},
        {"Med_Mail", QStringLiteral("NAO DISPONIVEL")},
        {"Med_CRMNum", QStringLiteral("00000000")},
        {"Med_CRMUF", QStringLiteral("OO")},
        {"Med_CRMTabTISS", QStringLiteral("00")},
        {"Med_CRM", QStringLiteral("CGPGRUPOTIPO2")},
        {"Med_Conselho", QStringLiteral("CGC")},
        {"Med_Adm", QString()}, // a blank, which the fixed-width column gives back empty
    };
    // Both sides are compared as text because the expected values mix numbers, dates and strings;
    // a date becomes its ISO form on either side. EXPECT keeps the loop going, so one run reports
    // every wrong column by name.
    for (const auto &e : esperado)
        EXPECT_EQ(coluna(id, e.coluna).toString(), e.valor.toString()) << e.coluna;
    // The password column is the one value that is not fixed: it has the length of a SHA-1 digest
    // in hexadecimal, 40 characters, and must differ from the one stored for another group.
    const QString senha = coluna(id, "Med_Senha").toString();
    EXPECT_EQ(senha.size(), 40);
    EXPECT_NE(senha, coluna(GrupoOrtopedia, "Med_Senha").toString());
}

// Follows one group through removal, the search among removed groups and reactivation, checking at
// each stage both the stored status and whether the members button is enabled.
TEST_F(CadastroGrupos, RemovingReleasesTheMembersAndARemovedGroupHasNoMembersButton)
{
    ScriptedDialogs dialogs;
    vaiPara(QStringLiteral("Grupo Ortopedia"));
    EXPECT_TRUE(form->btnMedicos->isEnabled());
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir este grupo"));
    // The count comes from the members released: Felipe is the one member of Ortopedia in the demo
    // rows, hence "1 médico".
    dialogs.acceptMessage(QStringLiteral("Grupo removido. 1 médico deixou o grupo."));
    drive->click(QStringLiteral("btnExcluir"));
    // Removal keeps the row and marks it "R" with today's date, which is why the group can be
    // found and reactivated further down.
    EXPECT_EQ(coluna(GrupoOrtopedia, "Med_Status").toString(), QStringLiteral("R"));
    EXPECT_EQ(coluna(GrupoOrtopedia, "Med_DataExclusao").toDate(), QDate::currentDate());
    EXPECT_TRUE(coluna(Felipe, "Med_IDGrupo").isNull());
    EXPECT_TRUE(nomes(form->dsGrupo).isEmpty());

    // Under "Excluídos": painted, and "Médicos" stays disabled.
    drive->click(QStringLiteral("rbPesqExcluidos"));
    drive->type(QStringLiteral("editLocalizar"), QStringLiteral("Grupo"));
    drive->click(QStringLiteral("btnLocalizar"));
    // Ortopedia has just been removed; Pediatria Noturna is already a removed group in the demo
    // rows.
    EXPECT_EQ(nomes(form->dsGrupo), (QStringList{QStringLiteral("Grupo Ortopedia"), QStringLiteral("Grupo Pediatria Noturna")}));
    EXPECT_TRUE(form->btnAlterar->isEnabled());
    EXPECT_FALSE(form->btnMedicos->isEnabled());

    // Reactivated by "Alterar", "Ativo", "Salvar".
    drive->click(QStringLiteral("btnAlterar"));
    drive->click(QStringLiteral("rbAtivo"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive->click(QStringLiteral("btnSalvar"));
    // Saving as active writes back "G", the letter of an active group, and the members button
    // becomes usable again.
    EXPECT_EQ(coluna(GrupoOrtopedia, "Med_Status").toString(), QStringLiteral("G"));
    EXPECT_TRUE(form->btnMedicos->isEnabled());
}

// Calls the stored function directly, with the clinic id first and the group id second. Id 32010
// is Ortopedia, a group of clinic 1, so passing clinic 2 must miss it; 32001 is Marina, who is in
// clinic 1 but is no group.
TEST_F(CadastroGrupos, TheRemovalRoutineActsOnlyOnAnActiveGroupOfThatClinic)
{
    // The branch's clinic id, or a doctor's id, touch nothing.
    EXPECT_EQ(valor(QStringLiteral("SELECT sf_removegrupo(2, 32010)")).toString(),
              QStringLiteral("Grupo não encontrado entre os grupos ativos; nada foi alterado."));
    EXPECT_EQ(valor(QStringLiteral("SELECT sf_removegrupo(1, 32001)")).toString(),
              QStringLiteral("Grupo não encontrado entre os grupos ativos; nada foi alterado."));
    // The returned text alone would not prove that nothing was written, so both statuses are read
    // again, and so is Felipe's membership, which a wrongly accepted removal would have cleared.
    EXPECT_EQ(coluna(GrupoOrtopedia, "Med_Status").toString(), QStringLiteral("G"));
    EXPECT_EQ(coluna(Marina, "Med_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(coluna(Felipe, "Med_IDGrupo").toLongLong(), GrupoOrtopedia);
}

// Works both directions in one dialog: a doctor joins from the left list, then the earlier member
// leaves from the right one. Each move is checked in the table and in the lists shown.
TEST_F(CadastroGrupos, MembersMoveInAndOutAndTheLeftListGoesToTheNext)
{
    ScriptedDialogs dialogs;
    vaiPara(QStringLiteral("Grupo Ortopedia"));
    membros(dialogs, [](TMedicosAssociadosGrupos &dlg, FormDriver &d) {
        EXPECT_EQ(dlg.abertura().GrupoIDAssociado, GrupoOrtopedia);
        EXPECT_EQ(d.text(QStringLiteral("lbNomeGrupo")), QStringLiteral("Grupo Ortopedia"));
        EXPECT_EQ(d.text(QStringLiteral("lbAviso")),
                  QStringLiteral("Grupos não podem gerar guias de SP/SADT e Consulta no padrão TISS."));
        // Active doctors of the head office in no group: not the member, the inactive or the removed
        // doctor, the groups, the requesting doctor or the branch's doctor.
        EXPECT_EQ(nomes(dlg.dsOpLista), (QStringList{QStringLiteral("Dr. José Araújo"), QStringLiteral("Dra. Marina Lopes")}));
        EXPECT_EQ(nomes(dlg.dsOpMed), QStringList{QStringLiteral("Dr. Felipe Rocha")});

        // Row 0 of the left list is Dr. José, as the list checked above shows.
        d.pickRow(QStringLiteral("GrOpLista"), 0);
        d.click(QStringLiteral("btnIncluir"));
        EXPECT_EQ(coluna(Jose, "Med_IDGrupo").toLongLong(), GrupoOrtopedia);
        // After the move the left list stands on the doctor who followed the one taken: José
        // leaves row 0 and Marina becomes current, so repeated clicks work down the list.
        EXPECT_EQ(dlg.dsOpLista->value(QStringLiteral("Med_Nome")).toString(), QStringLiteral("Dra. Marina Lopes"));
        EXPECT_EQ(nomes(dlg.dsOpMed), (QStringList{QStringLiteral("Dr. Felipe Rocha"), QStringLiteral("Dr. José Araújo")}));

        // Row 0 on the right is now Felipe, with José below him, so the removal takes the original
        // member and leaves the new one.
        d.pickRow(QStringLiteral("GrOpMed"), 0);
        d.click(QStringLiteral("btnRemover"));
        EXPECT_TRUE(coluna(Felipe, "Med_IDGrupo").isNull());
        EXPECT_EQ(nomes(dlg.dsOpMed), QStringList{QStringLiteral("Dr. José Araújo")});
    });
    // José's row in the branch is another row, untouched.
    EXPECT_TRUE(coluna(2, "Med_IDGrupo").isNull());
}

TEST_F(CadastroGrupos, AnInactiveMemberIsListedAndCanBeTakenOut)
{
    // Puts Paulo, an inactive doctor, into Ortopedia behind the form's back. It runs before the
    // dialog opens, so the dialog's lists already include the change.
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_IDGrupo=32010 WHERE Med_ID=32002"));
    ScriptedDialogs dialogs;
    vaiPara(QStringLiteral("Grupo Ortopedia"));
    membros(dialogs, [](TMedicosAssociadosGrupos &dlg, FormDriver &d) {
        // The right list shows members whatever this status, while the left one offers active
        // doctors. Without that, an inactive member could not be released here.
        EXPECT_EQ(nomes(dlg.dsOpMed), (QStringList{QStringLiteral("Dr. Felipe Rocha"), QStringLiteral("Dr. Paulo Henrique Souza")}));
        d.pickRow(QStringLiteral("GrOpMed"), 1);
        d.click(QStringLiteral("btnRemover"));
    });
    EXPECT_TRUE(coluna(Paulo, "Med_IDGrupo").isNull());
}

TEST_F(CadastroGrupos, AMemberOfOneGroupIsNotOfferedToAnotherAndALostRaceMovesNothing)
{
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_medicos (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status, "
        "Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo) VALUES "
        "(1, 32090, CURDATE(), 'Grupo Cardiologia', '', 'NAO DISPONIVEL', 'G', '00000000', 'OO', '00', 'CGC', "
        "'CGPGRUPOTIPO2', ' ', '225120')"));
    // The form loaded its groups in SetUp, before this insert; without the refresh the new group
    // could not be located.
    form->dsGrupo->refresh();
    ScriptedDialogs dialogs;
    vaiPara(QStringLiteral("Grupo Cardiologia"));
    // `dialogs` is captured by reference because further answers are queued while the dialog is
    // already open.
    membros(dialogs, [&dialogs](TMedicosAssociadosGrupos &dlg, FormDriver &d) {
        EXPECT_FALSE(nomes(dlg.dsOpLista).contains(QStringLiteral("Dr. Felipe Rocha")));
        EXPECT_TRUE(nomes(dlg.dsOpMed).isEmpty());

        // Another user puts Marina into Ortopedia while this list still offers her.
        ASSERT_TRUE(dlg.dsOpLista->locate(QStringLiteral("Med_ID"), Marina));
        // The update comes after the list was loaded and Marina was selected, so the dialog still
        // offers a doctor who is no longer free. The click must find that out from the database,
        // not from its list.
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_IDGrupo=32010 WHERE Med_ID=32001"));
        dialogs.answerMessageBox(Dialogs::Ok, frmMedicosAssociadosGrupos::avisoMovidoPorOutro());
        d.click(QStringLiteral("btnIncluir"));
        // The other user's choice stands: Marina stays in Ortopedia and is not pulled into
        // Cardiologia. The lists are then reloaded, so she is no longer offered.
        EXPECT_EQ(coluna(Marina, "Med_IDGrupo").toLongLong(), GrupoOrtopedia);
        EXPECT_EQ(nomes(dlg.dsOpLista), QStringList{QStringLiteral("Dr. José Araújo")});
        EXPECT_TRUE(nomes(dlg.dsOpMed).isEmpty());

        // And takes José in first too: taking him out of this group finds him gone.
        ASSERT_TRUE(dlg.dsOpLista->locate(QStringLiteral("Med_ID"), Jose));
        d.click(QStringLiteral("btnIncluir"));
        ASSERT_EQ(nomes(dlg.dsOpMed), QStringList{QStringLiteral("Dr. José Araújo")});
        // Med_ID 1 is José's row in the head office. He moves to Ortopedia while the right list
        // still shows him as a member of Cardiologia.
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_IDGrupo=32010 WHERE Med_ID=1"));
        dialogs.answerMessageBox(Dialogs::Ok, frmMedicosAssociadosGrupos::avisoMovidoPorOutro());
        d.click(QStringLiteral("btnRemover"));
        // Removing releases a doctor from this dialog's group and no other; clearing his group
        // unconditionally would have taken him out of Ortopedia.
        EXPECT_EQ(coluna(Jose, "Med_IDGrupo").toLongLong(), GrupoOrtopedia);
        EXPECT_TRUE(nomes(dlg.dsOpMed).isEmpty());
    });
}

TEST_F(CadastroGrupos, SearchesAndNotices)
{
    ScriptedDialogs dialogs;
    // A blank search does nothing; "%" matches itself.
    drive->type(QStringLiteral("editLocalizar"), QStringLiteral("  "));
    drive->click(QStringLiteral("btnLocalizar"));
    EXPECT_EQ(nomes(form->dsGrupo), QStringList{QStringLiteral("Grupo Ortopedia")});
    // Taken as a wildcard, "%" would match any name and find Ortopedia; the expected notice shows
    // that it is searched for as a character.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum grupo encontrado com este nome"));
    drive->replace(QStringLiteral("editLocalizar"), QStringLiteral("%"));
    drive->click(QStringLiteral("btnLocalizar"));
    EXPECT_TRUE(nomes(form->dsGrupo).isEmpty());

    // Exactly twenty groups: the notice, though the list has no limit.
    QString sql;
    // Nineteen inserts, "Grupo 00" to "Grupo 18" with the number padded to two digits, plus the
    // demo group Ortopedia make 20 matches for "Grupo". They go to the server as one script.
    for (int i = 0; i < 19; ++i)
        sql += QStringLiteral("INSERT INTO vestrel35_clientes.cad_medicos (Cli_ID, Med_Data, Med_Nome, Med_Senha, "
                              "Med_Mail, Med_Status, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, "
                              "Med_Adm, Cbo_Codigo) VALUES (1, CURDATE(), 'Grupo %1', '', 'NAO DISPONIVEL', 'G', "
                              "'00000000', 'OO', '00', 'CGC', 'CGPGRUPOTIPO2', ' ', '225120');")
                   .arg(i, 2, 10, QLatin1Char('0'));
    TestDatabase::execAsRoot(sql);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Foram encontrados mais de 20 grupos com este nome"));
    drive->replace(QStringLiteral("editLocalizar"), QStringLiteral("Grupo"));
    drive->click(QStringLiteral("btnLocalizar"));
    EXPECT_EQ(nomes(form->dsGrupo).size(), 20);
}

TEST_F(CadastroGrupos, TheBranchsGroupsAndDoctorsStayOutOfTheHeadOffice)
{
    // The branch's group shares its beginning with the head office's, so the search for "Grupo
    // Orto" would return both if the clinic were not part of the condition.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_medicos (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status, "
        "Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo) VALUES "
        "(2, 32091, CURDATE(), 'Grupo Ortopedia Campinas', '', 'NAO DISPONIVEL', 'G', '00000000', 'OO', '00', 'CGC', "
        "'CGPGRUPOTIPO2', ' ', '225270')"));
    form->dsGrupo->refresh();
    EXPECT_EQ(nomes(form->dsGrupo), QStringList{QStringLiteral("Grupo Ortopedia")});
    ScriptedDialogs dialogs;
    drive->type(QStringLiteral("editLocalizar"), QStringLiteral("Grupo Orto"));
    drive->click(QStringLiteral("btnLocalizar"));
    EXPECT_EQ(nomes(form->dsGrupo), QStringList{QStringLiteral("Grupo Ortopedia")});
    // The branch's members are not the head office's either.
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_IDGrupo=32091 WHERE Med_ID=32020"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=1 AND Med_IDGrupo=32091")),
              0);
    // Ortopedia is the one row left in the list and so the current group; the dialog opens for it
    // without a call to vaiPara.
    membros(dialogs, [](TMedicosAssociadosGrupos &dlg, FormDriver &) {
        EXPECT_EQ(nomes(dlg.dsOpMed), QStringList{QStringLiteral("Dr. Felipe Rocha")});
        EXPECT_FALSE(nomes(dlg.dsOpLista).contains(QStringLiteral("Dra. Luísa Martins")));
    });
}

} // namespace

// The requesting-doctor dialog, opened through its opener as the guide editors open it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "Hashes.h"
#include "LoginSession.h"
#include "MedicosTestSupport.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroMedicoSolicitante.h"
#include "frmCadastroMedicos.h"

using namespace MedicosTeste;

namespace {

// Holds no form, unlike a fixture for a registry tab: the dialog exists only while the opener
// runs, so each test passes its steps to `abre` as a function.
class CadastroMedicoSolicitante : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_medicos"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    }
    void TearDown() override
    {
        // Both datasets belong to the shared DmClinica and outlive the test. Closing them keeps
        // one test's rows from being found open by the next, and it is done before the session
        // ends.
        DmClinica->dsMedicos2->close();
        DmClinica->dsMedicoSolicitante->close();
        TestSession::logout();
    }

    // Runs the opener; `drive` works the dialog while it is shown.
    bool abre(ScriptedDialogs &dialogs, std::function<void(TCadastroMedicoSolicitante &, FormDriver &)> trabalho)
    {
        // Registered before the opener is called, because the opener does not return while the
        // dialog is up.
        dialogs.onModal(QStringLiteral("TCadastroMedicoSolicitante"), [trabalho](QWidget *w) {
            auto *form = qobject_cast<TCadastroMedicoSolicitante *>(w);
            ASSERT_NE(form, nullptr);
            FormDriver drive(form);
            trabalho(*form, drive);
            // Lets the opener return. It is reached even when an assertion ends `trabalho` early,
            // since that leaves only the inner function.
            form->reject();
        });
        // Passes on the opener's own answer: the first test expects true although the dialog ends
        // by reject, and the last expects false when the opener refuses to show it.
        return frmCadastroMedicoSolicitante::AbreCadastroMedicoSolicitante();
    }

    // Gives each field that the save checks a value; the UF is typed in small letters so that the
    // stored "MG" shows the conversion. It is static so that lambdas without a captured `this` can
    // call it.
    static void preenche(TCadastroMedicoSolicitante &form, FormDriver &drive, const QString &nome,
                         const QString &conselho)
    {
        drive.type(QStringLiteral("editNome"), nome);
        drive.type(QStringLiteral("editCRMNum"), QStringLiteral("55443"));
        drive.type(QStringLiteral("editUF"), QStringLiteral("mg"));
        escolhe(form.lkpConselho, conselho);
        escolhe(form.lkpEspecialidade, QStringLiteral("Médico cardiologista"));
    }
};

TEST_F(CadastroMedicoSolicitante, StartsEmptyAndSavesARequestingDoctorWithAnUnguessableFiller)
{
    // The guide's lookup, open before the dialog, offers the new doctor afterwards.
    Dataset *lookup = DmClinica->dsMedicoSolicitante;
    lookup->setParam(QStringLiteral("pCLIID"), TestSession::Matriz);
    // The lookup takes two status letters; giving "S" twice limits it to requesting doctors.
    lookup->setParam(QStringLiteral("pMedStatus1"), QStringLiteral("S"));
    lookup->setParam(QStringLiteral("pMedStatus2"), QStringLiteral("S"));
    lookup->open();
    ASSERT_EQ(lookup->recordCount(), 2); // Dr. Ricardo Almeida, Dra. Cecília Guimarães

    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    EXPECT_TRUE(abre(dialogs, [](TCadastroMedicoSolicitante &form, FormDriver &drive) {
        // No doctors are listed until a search is made, and with no row to work on "Alterar" is
        // disabled.
        EXPECT_EQ(form.GrListaMedico->model()->rowCount(), 0);
        EXPECT_TRUE(form.editLocalizar->text().isEmpty());
        EXPECT_FALSE(form.btnAlterar->isEnabled());
        drive.click(QStringLiteral("btnIncluir"));
        preenche(form, drive, QStringLiteral("DR. ANTÔNIO PRADO"), QStringLiteral("Conselho Regional de Medicina"));
        drive.click(QStringLiteral("btnSalvar"));
        // The login is composed from the council's letters and the number: "CRM" and "55443" give
        // "CRM55443". The test finds the new row by it below.
        EXPECT_EQ(form.editCRM->text(), QStringLiteral("CRM55443"));
    }));

    const qint64 id =
        valor(QStringLiteral("SELECT Med_ID FROM vestrel35_clientes.cad_medicos WHERE Med_CRM='CRM55443'")).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(coluna(id, "Cli_ID"), TestSession::Matriz);
    EXPECT_EQ(coluna(id, "Med_Nome").toString(), QStringLiteral("Dr. Antônio Prado"));
    EXPECT_EQ(coluna(id, "Med_Status").toString(), QStringLiteral("S"));
    // preenche types no e-mail, and the column receives "N/P" instead of staying blank.
    EXPECT_EQ(coluna(id, "Med_Mail").toString(), QStringLiteral("N/P"));
    EXPECT_EQ(coluna(id, "Med_Adm").toString(), QString());
    EXPECT_EQ(coluna(id, "Med_CRMUF").toString(), QStringLiteral("MG"));
    EXPECT_EQ(coluna(id, "Med_Data").toDate(), QDate::currentDate());
    const QString hash = coluna(id, "Med_Senha").toString();
    EXPECT_EQ(hash.size(), 40);
    // The next checks rule out a filler that could be worked out from the day of saving: neither
    // today's date in the locale's short format nor dd/MM/yyyy, followed by "CRM", hashes to the
    // stored value.
    const QString hoje = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_NE(hash, Hashes::SHA1FromString(hoje + QStringLiteral("CRM")));
    EXPECT_NE(hash, Hashes::SHA1FromString(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + "CRM"));
    // The test never reopens the lookup, so its growth from 2 rows to 3 comes from the dialog's
    // side.
    EXPECT_EQ(lookup->recordCount(), 3);

    // He never passes the doctor login, whatever the password.
    EXPECT_EQ(LoginSession::openDoctor(QStringLiteral("CRM55443"), hash), LoginSession::DoctorRows::None);
    // Ricardo, a requesting doctor from the demo rows, is refused as well. Passing the stored hash
    // itself excludes a wrong password as the reason.
    EXPECT_EQ(LoginSession::openDoctor(QStringLiteral("CRM778899"), coluna(Ricardo, "Med_Senha").toString()),
              LoginSession::DoctorRows::None);
}

TEST_F(CadastroMedicoSolicitante, SavingAgainRenewsTheFillerAndCouncilTenStoresTheBareNumber)
{
    // Ricardo gets a real-looking address first, so that finding "N/P" afterwards proves the save
    // overwrote it.
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_Mail='ricardo@x.example' "
                                            "WHERE Med_ID=32004"));
    const QString antes = coluna(Ricardo, "Med_Senha").toString();
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    abre(dialogs, [](TCadastroMedicoSolicitante &form, FormDriver &drive) {
        drive.type(QStringLiteral("editLocalizar"), QStringLiteral("Dr. R"));
        drive.click(QStringLiteral("btnLocalizar"));
        // A fatal check, because the edit that follows acts on the current row and must not reach
        // another doctor.
        ASSERT_EQ(form.GrListaMedico->model()->rowCount(), 1);
        drive.click(QStringLiteral("btnAlterar"));
        escolhe(form.lkpConselho, QStringLiteral("Outros Conselhos"));
        drive.click(QStringLiteral("btnSalvar"));
    });
    // With "Outros Conselhos", whose table code is 10, the login has no letters in front: the
    // former "CRM778899" becomes "778899".
    EXPECT_EQ(coluna(Ricardo, "Med_CRM").toString(), QStringLiteral("778899"));
    EXPECT_EQ(coluna(Ricardo, "Med_Conselho").toString(), QStringLiteral("N/A"));
    EXPECT_EQ(coluna(Ricardo, "Med_CRMTabTISS").toString(), QStringLiteral("10"));
    EXPECT_EQ(coluna(Ricardo, "Med_Mail").toString(), QStringLiteral("N/P"));
    // Editing the council alone is enough to replace the filler; the save does not keep the former
    // value as the doctor registry does for a real password.
    EXPECT_NE(coluna(Ricardo, "Med_Senha").toString(), antes);
}

TEST_F(CadastroMedicoSolicitante, TheFirstFailingCheckEndsTheSave)
{
    // The rows follow the order of the checks: UF, number, council, specialty. Most leave later
    // fields wrong too; "XY" also lacks number, council and specialty, yet the UF message alone
    // may appear.
    const struct {
        const char *uf;
        const char *numero;
        bool conselho;
        bool especialidade;
        const char *mensagem;
    } cases[] = {
        {"", "123", true, true, "Informe a UF do conselho."},
        {"XY", "", false, false, "A UF do conselho não é valida."},
        {"RJ", "", false, false, "Informe o número do conselho."},
        {"RJ", "123", false, false, "Informe o conselho."},
        {"RJ", "123", true, false, "Informe a especialidade."},
    };
    ScriptedDialogs dialogs;
    abre(dialogs, [&](TCadastroMedicoSolicitante &form, FormDriver &drive) {
        // A blank name is told first, whatever else is wrong.
        drive.click(QStringLiteral("btnIncluir"));
        drive.type(QStringLiteral("editUF"), QStringLiteral("XY"));
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe o nome do médico."));
        drive.click(QStringLiteral("btnSalvar"));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Informe o nome do médico.")});
        // The refused save also puts the focus on the field at fault.
        EXPECT_EQ(form.focusWidget(), form.editNome);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.mensagem);
            // A new row for each case, so nothing chosen before is left over.
            dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja cancelar"));
            // Cancelling asks for confirmation, which is answered in advance. On the first pass
            // this drops the row left pending by the blank-name check above.
            drive.click(QStringLiteral("btnCancelar"));
            drive.click(QStringLiteral("btnIncluir"));
            drive.type(QStringLiteral("editNome"), QStringLiteral("Dr. Sem Dados"));
            drive.type(QStringLiteral("editUF"), QString::fromLatin1(c.uf));
            drive.type(QStringLiteral("editCRMNum"), QString::fromLatin1(c.numero));
            if (c.conselho)
                escolhe(form.lkpConselho, QStringLiteral("Conselho Regional de Odontologia"));
            if (c.especialidade)
                escolhe(form.lkpEspecialidade, QStringLiteral("Médico cardiologista"));
            // Forgets the cancel question just answered, so the comparison after the save sees the
            // save's messages alone; a one-item list then proves that checking stopped at the
            // first failure.
            dialogs.clearShown();
            dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
            drive.click(QStringLiteral("btnSalvar"));
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        }
    });
    // The cases share one name, so a single count shows that none of them was stored.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.cad_medicos WHERE Med_Nome='Dr. Sem Dados'")),
              0);
}

TEST_F(CadastroMedicoSolicitante, ListsTheClinicsRequestingDoctorsAndRemovalMarksTheRowRemoved)
{
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir este médico"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Status alterado para removido."));
    abre(dialogs, [](TCadastroMedicoSolicitante &form, FormDriver &drive) {
        // The head office's requesting doctors only, not the branch's.
        drive.type(QStringLiteral("editLocalizar"), QStringLiteral("Dr"));
        // "Dr" is the beginning of both "Dr." and "Dra.", so a single search brings the two
        // requesting doctors.
        drive.click(QStringLiteral("btnLocalizar"));
        ASSERT_EQ(form.GrListaMedico->model()->rowCount(), 2); // Dr. Ricardo Almeida, Dra. Cecília Guimarães
        // The search leaves the first row current, so "Excluir" acts on Ricardo without a row
        // being picked.
        EXPECT_EQ(DmClinica->dsMedicos2->value(QStringLiteral("Med_ID")).toLongLong(), Ricardo);
        drive.click(QStringLiteral("btnExcluir"));
    });
    // The row remains in the table with status "E"; removal here is a change of letter, not a
    // delete.
    EXPECT_EQ(coluna(Ricardo, "Med_Status").toString(), QStringLiteral("E"));
}

TEST_F(CadastroMedicoSolicitante, TheOpenerRefusesWhileTheDoctorRegistryEdits)
{
    frmCadastroMedicos::PreparaMenu();
    // The registry and the dialog both use DmClinica->dsMedicos2, which is what makes opening one
    // during an edit in the other a conflict. As a local object the registry is destroyed before
    // TearDown closes that dataset.
    auto registro = std::make_unique<TCadastroMedicos>();
    registro->show();
    ASSERT_TRUE(DmClinica->dsMedicos2->locate(QStringLiteral("Med_ID"), Marina));
    FormDriver drive(registro.get());
    drive.click(QStringLiteral("btnAlterar"));
    drive.replace(QStringLiteral("editNome"), QStringLiteral("Dra. Marina Lopes Andrade"));

    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, frmCadastroMedicoSolicitante::avisoCadastroEmEdicao());
    EXPECT_FALSE(frmCadastroMedicoSolicitante::AbreCadastroMedicoSolicitante());
    // The refusal comes before any dialog is created, not by closing one that was shown.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 0);

    // The pending edit is still there and is saved whole.
    EXPECT_EQ(DmClinica->dsMedicos2->state(), Dataset::State::Edit);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive.click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(coluna(Marina, "Med_Nome").toString(), QStringLiteral("Dra. Marina Lopes Andrade"));

    // Once nothing is pending it opens, and the registry's list then shows requesting doctors.
    abre(dialogs, [](TCadastroMedicoSolicitante &, FormDriver &) {});
    // The dialog's search status stays behind on the shared dataset, so the registry's list no
    // longer holds the doctors it had before.
    EXPECT_EQ(DmClinica->dsMedicos2->param(QStringLiteral("pMedStatus")).toString(), QStringLiteral("S"));
}

} // namespace

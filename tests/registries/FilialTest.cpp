// The branch registry driven offscreen by the head office's administrator, on the demo rows of
// filial, checking what reached the table.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FuncionariosTestSupport.h"
#include "HttpDouble.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmFilial.h"
#include "platform/LocalSettings.h"

using namespace FuncionariosTeste;

namespace {

// Works the branch form from the head office's session and compares the list, the dataset state
// and the stored rows. The fixture opens the form on fresh demo rows, and its helpers search, fill
// in a complete new branch and count what was saved. Tests that expect a message create their own
// ScriptedDialogs and queue each answer before the click that needs it.
class Filiais : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"filial"});
        // The login comes before the form is created, because the form already lists the clinic's
        // branches when a test begins.
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Matriz);
        form = new TFilial;
        form->show();
        drive = std::make_unique<FormDriver>(form);
    }
    void TearDown() override
    {
        delete form;
        // Removed after every test, so the address of the HTTP double set by the postal code test
        // does not outlive it.
        LocalSettings::remove(LocalSettings::Keys::Web, LocalSettings::Keys::Cep);
        TestSession::logout();
    }

    // Reads the ids in list order, so the comparisons also check the sorting.
    QList<qint64> listadas() const
    {
        QList<qint64> ids;
        Dataset *ds = form->dsFilial;
        for (int i = 0; i < ds->recordCount(); ++i)
            ids << ds->valueAt(i, ds->fieldIndex(QStringLiteral("Fil_ID"))).toLongLong();
        return ids;
    }

    // status is the object name of the radio button to click, such as rbPesqAtivos.
    void busca(const QString &texto, const char *status)
    {
        drive->click(QString::fromLatin1(status));
        digita(*drive, "editLocalizar", texto);
        drive->click(QStringLiteral("btnLocalizar"));
    }

    // A new branch with everything its checks ask for (the logo is another matter).
    void incluiValida(const QString &fantasia)
    {
        drive->click(QStringLiteral("btnIncluir"));
        drive->type(QStringLiteral("editNome"), QStringLiteral("Clínica São Lucas Ltda. - ") + fantasia);
        drive->type(QStringLiteral("editFantasia"), fantasia);
        // An eleven-digit CPF with matching check digits; this box takes a CPF or a CNPJ.
        drive->type(QStringLiteral("editCNPJCPF"), QStringLiteral("52998224725"));
        drive->type(QStringLiteral("editRegANS"), QStringLiteral("7777777"));
        drive->type(QStringLiteral("editEmail"), QStringLiteral("Nova@SaoLucas.example"));
        drive->type(QStringLiteral("editCEP"), QStringLiteral("01310100"));
        drive->type(QStringLiteral("editEndereco"), QStringLiteral("Avenida Paulista"));
        drive->type(QStringLiteral("editNum"), QStringLiteral("900"));
        drive->type(QStringLiteral("editBairro"), QStringLiteral("Bela Vista"));
        drive->type(QStringLiteral("editCidade"), QStringLiteral("São Paulo"));
        drive->type(QStringLiteral("editEstado"), QStringLiteral("sp"));
        form->memoCabecalho->setFocus();
        FormDriver::typeText(form->memoCabecalho, QStringLiteral("Unidade ") + fantasia);
    }

    // The name goes between the quotes as it is, so it must not contain an apostrophe.
    int conta(const QString &fantasia) const
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.filial WHERE Cli_Fantasia='%1'")
                         .arg(fantasia))
            .toInt();
    }

    // The content is 2048 times the letter j and no real picture, so the type jpeg expected later
    // cannot come from the bytes. The file is closed on return, before the form reads it.
    QString logo()
    {
        const QString caminho = dir.filePath(QStringLiteral("logo.jpg"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'j'));
        return caminho;
    }

    TFilial *form = nullptr;
    std::unique_ptr<FormDriver> drive;
    QTemporaryDir dir;
};

TEST_F(Filiais, TheListAndItsSearchesStayInTheClinic)
{
    // Shown: every branch of the head office, active and deactivated, by name.
    EXPECT_EQ(listadas(), (QList<qint64>{FilialLapa, FilialMoema}));
    QAbstractItemModel *m = form->GrListaOperadora->model();
    // Row 0 is Lapa, which is deactivated and painted red. Row 1 is Moema, which is active and has
    // no colour of its own.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(m->data(m->index(1, 0), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(form->imgLogomarca->isVisible());

    const struct
    {
        const char *texto, *status;
        // In the last case the blank text brings back both branches although only the deactivated
        // ones were chosen, so without a text the status does not narrow the list.
        QList<qint64> esperadas;
    } casos[] = {
        {"São", "rbPesqDesativados", {FilialLapa}},
        {"São", "rbPesqAtivos", {FilialMoema}},
        {"São Lucas M", "rbPesqAtivos", {FilialMoema}},
        {"São Lucas C", "rbPesqAtivos", {}}, // the branch account's
        {"%", "rbPesqAtivos", {}},           // taken literally
        {"São_Lucas", "rbPesqAtivos", {}},
        {"  ", "rbPesqDesativados", {FilialLapa, FilialMoema}},
    };
    for (const auto &c : casos) {
        busca(QString::fromUtf8(c.texto), c.status);
        EXPECT_EQ(listadas(), c.esperadas) << c.texto << " " << c.status;
        // Nothing found: the search stays usable.
        EXPECT_TRUE(form->editLocalizar->isEnabled());
        EXPECT_TRUE(form->btnLocalizar->isEnabled());
        // Editing needs a current branch, so the button follows whether the search found one.
        EXPECT_EQ(form->btnAlterar->isEnabled(), !c.esperadas.isEmpty());
    }
}

TEST_F(Filiais, TheChecksOfTheSaveInOrder)
{
    const struct
    {
        const char *caixa, *texto, *mensagem;
    } casos[] = {
        {"editNome", "", "Informe o nome da razão social, se for pessoa física o nome completo."},
        {"editFantasia", " ", "Informe o nome fantasia, se for pessoa física o nome completo."},
        {"editCNPJCPF", "1122233300018", "Informe o CNPJ ou CPF."},
        {"editCNPJCPF", "abc", "Informe o CNPJ ou CPF."},
        {"editCEP", "", "Informe o endereço completo."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Created anew for each case, so texts() holds only the messages of that case.
        ScriptedDialogs dialogs;
        incluiValida(QStringLiteral("Pinheiros"));
        // A complete branch is spoiled in just one box, so the message can only concern that box.
        // "1122233300018" has 13 digits, one short of a CNPJ, and a single space counts as empty.
        digita(*drive, c.caixa, QString::fromUtf8(c.texto));
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
        drive->click(QStringLiteral("btnSalvar"));
        // Exactly one message: the save stops at the first check that fails.
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(form->focusWidget(), drive->get<QWidget>(QString::fromLatin1(c.caixa)));
        EXPECT_EQ(form->dsFilial->state(), Dataset::State::Insert);
        // Cancelling ends the insertion, so the next case can begin its own.
        drive->click(QStringLiteral("btnCancelar"));
    }
    EXPECT_EQ(conta(QStringLiteral("Pinheiros")), 0);
}

TEST_F(Filiais, WithoutALogoTheDatabaseRefusesThenWithOneItIsSavedSilently)
{
    ScriptedDialogs dialogs;
    incluiValida(QStringLiteral("Pinheiros"));
    // Part of the error text shown when the database refuses the row. The form's own checks have
    // all passed by then.
    dialogs.acceptError(QStringLiteral("deve ser preenchido"));
    drive->click(QStringLiteral("btnSalvar"));
    // The refused record stays in insertion with its texts, so adding the logo and saving again is
    // enough.
    EXPECT_EQ(form->dsFilial->state(), Dataset::State::Insert);
    EXPECT_EQ(form->editFantasia->text(), QStringLiteral("Pinheiros"));
    EXPECT_EQ(conta(QStringLiteral("Pinheiros")), 0);

    // The file is created and the answer queued before the button opens the file dialog.
    dialogs.answerOpenFile(logo());
    drive->click(QStringLiteral("btnImagem"));
    drive->click(QStringLiteral("btnSalvar")); // no message
    EXPECT_EQ(form->dsFilial->state(), Dataset::State::Browse);
    const QString onde = QStringLiteral(" FROM vestrel35_clientes.filial WHERE Cli_Fantasia='Pinheiros'");
    // CONCAT_WS leaves out NULL parts, so a column that was not filled would shorten the text and
    // fail the comparison.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', Cli_ID, Cli_Status, Cli_Email, Cli_CEP, Cli_Estado, "
                                   "Cli_Logomarca_Tipo, LENGTH(Cli_Logomarca))")
                    + onde)
                  .toString(),
              QStringLiteral("1|A|nova@saolucas.example|01310100|SP|jpeg|2048"));
}

TEST_F(Filiais, AStatusChoiceDeactivatesAndReactivates)
{
    ScriptedDialogs dialogs;
    // btnAlterar edits the current record, so Moema is located first.
    ASSERT_TRUE(form->dsFilial->locate(QStringLiteral("Fil_ID"), FilialMoema));
    drive->click(QStringLiteral("btnAlterar"));
    drive->click(QStringLiteral("rbDesativado"));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Cli_Status FROM vestrel35_clientes.filial WHERE Fil_ID=%1").arg(FilialMoema))
                  .toString(),
              QStringLiteral("D"));
    // Removing the logo of a branch is refused by the database: the logo is required.
    drive->click(QStringLiteral("btnAlterar"));
    // The status change and the logo removal belong to the same edit, so the refusal must hold
    // back both.
    drive->click(QStringLiteral("rbAtivo"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover a logomarca?"));
    drive->click(QStringLiteral("btnRemover"));
    dialogs.acceptError(QStringLiteral("deve ser preenchido"));
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(form->dsFilial->state(), Dataset::State::Edit);
    // The refused save is still in edit state; cancelling drops the pending changes before the row
    // is read.
    drive->click(QStringLiteral("btnCancelar"));
    // The comparison gives 1 when a logo is stored, so D1 means still deactivated and the logo
    // kept.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT CONCAT(Cli_Status, LENGTH(Cli_Logomarca) > 0) FROM vestrel35_clientes.filial "
                             "WHERE Fil_ID=%1")
                  .arg(FilialMoema))
            .toString(),
        QStringLiteral("D1"));
}

TEST_F(Filiais, ThePostalCodeFillsTheBranchsAddress)
{
    HttpDouble servico;
    // The path contains the postal code as typed, so the canned reply is given only for 13015002.
    servico.route("/ws/13015002/json", {200, R"({"logradouro":"Rua Barão de Jaguara","complemento":"",)"
                                             R"("bairro":"Centro","localidade":"Campinas","uf":"SP"})"});
    // The form must look up the address at the double, so the setting is changed before the code
    // is typed.
    LocalSettings::setValue(LocalSettings::Keys::Web, LocalSettings::Keys::Cep,
                            servico.url(QStringLiteral("/")).toString());
    drive->click(QStringLiteral("btnIncluir"));
    drive->type(QStringLiteral("editCEP"), QStringLiteral("13015002"));
    // Return in the box starts the lookup.
    drive->key(QStringLiteral("editCEP"), Qt::Key_Return);
    EXPECT_EQ(form->editEndereco->text(), QStringLiteral("Rua Barão de Jaguara"));
    EXPECT_EQ(form->editCidade->text(), QStringLiteral("Campinas"));
    // The reply has no street number, so the focus goes to the box the user still has to fill in.
    EXPECT_EQ(form->focusWidget(), form->editNum);
}

} // namespace

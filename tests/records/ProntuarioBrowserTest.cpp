// The record browser driven offscreen: the patient search and its messages, the record per
// specialty, the context menu's enabling and actions, and an entry opened from it that takes
// typing while the modal browser is open and outlives it.
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormOpening.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmProntuario.h"
#include "frmProntuarioInclusao.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

namespace ProntuarioBrowserCasos {

namespace {

// Returns an invalid QVariant when there is no row, which toInt() and toString() turn into 0 and
// an empty string. A failing statement is reported separately.
QVariant valor(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        ADD_FAILURE() << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

void executa(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Adds a patient with status 'A'. The name goes straight into a quoted SQL literal, so it must not
// contain an apostrophe.
void paciente(qint64 codigo, const QString &nome, qint64 cli = 1)
{
    executa(QStringLiteral("INSERT INTO cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status) "
                           "VALUES (%1, %2, '2025-01-01', '%3', 'A')")
                .arg(cli)
                .arg(codigo)
                .arg(nome));
}

// Reads the search result from the shared dataset by row index instead of stepping through it. A
// closed dataset gives an empty list, the same as a search without hits.
QStringList nomes()
{
    QStringList n;
    Dataset *p = DmClinica->dsVestrelPaciente;
    if (p->isOpen())
        for (int i = 0; i < p->recordCount(); ++i)
            n << p->valueAt(i, p->fieldIndex(QStringLiteral("Pac_Nome"))).toString();
    return n;
}

// The database is reset and the doctor logged in before the form is built, so the browser opens on
// known data and rights. The members are destroyed in reverse order: the driver first, then the
// form it points to, and the scripted dialogs last.
class ProntuarioBrowser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("prontuario"), QStringLiteral("cad_paciente"), QStringLiteral("consulta")});
        TestSession::loginAs(TestSession::User::Medico);
        // Has "Ana" in the middle of the name, so it must stay out of a search for names beginning
        // with "Ana".
        paciente(50901, QStringLiteral("Maria Ana Souza"));
        form = std::make_unique<TProntuario>();
        form->show();
        drive = std::make_unique<FormDriver>(form.get());
    }
    // The kind of search is chosen before typing, because it decides how the text is taken:
    // "5x0001" as a record number ends up as "50001". Replies to expected messages must be
    // registered before this is called, since the messages appear during the click.
    void busca(QRadioButton *tipo, const QString &texto)
    {
        tipo->click();
        drive->type("editLocalizar", texto);
        drive->click("btnPesquisa");
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TProntuario> form;
    std::unique_ptr<FormDriver> drive;
};

TEST_F(ProntuarioBrowser, NameSearchListsNamesBeginningWithTheText)
{
    busca(form->rbNome, QStringLiteral("Ana"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Ana Beatriz Costa")});
    // "%" and "_" are letters like any other
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum paciente encontrado com este nome, refine a busca"));
    // As a wildcard the percent sign would have matched "Maria Ana Souza"; taken literally it
    // finds nobody, and the notice appears.
    drive->replace("editLocalizar", QStringLiteral("%Ana"));
    drive->click("btnPesquisa");
    EXPECT_TRUE(nomes().isEmpty());
    // a blank search does nothing at all
    drive->replace("editLocalizar", QStringLiteral("   "));
    // No reply is registered for this click, as no message is expected.
    drive->click("btnPesquisa");
}

TEST_F(ProntuarioBrowser, TwentyFoundAreListedWithTheNotice)
{
    // 21 patients, one more than the list shows. The two-digit suffix, 00 to 20, makes
    // alphabetical order equal to numeric order, so the first row is predictable.
    for (int i = 0; i < 21; ++i)
        paciente(50910 + i, QStringLiteral("Limite Teste %1").arg(i, 2, 10, QLatin1Char('0')));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Foram encontrados mais de 20 pacientes com este nome, exibindo "
                                                         "os 20 primeiros, refine a busca para maiores detalhes."));
    busca(form->rbNome, QStringLiteral("Limite"));
    // Cut to 20 although 21 match; the user learns of the rest only through the notice.
    EXPECT_EQ(nomes().size(), 20);
    EXPECT_EQ(nomes().first(), QStringLiteral("Limite Teste 00"));
}

// Goes from a patient with two specialties to one with none, so the last checks also show that the
// previous patient's memo and specialties are cleared.
TEST_F(ProntuarioBrowser, RecordNumberShowsEachSpecialty)
{
    busca(form->rbProntuario, QStringLiteral("5x0001"));
    EXPECT_EQ(form->editLocalizar->text(), QStringLiteral("50001")); // digits only
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Roberta Cardoso Lima")});
    ASSERT_EQ(form->lkpEspecialidade->count(), 2);
    EXPECT_EQ(form->lkpEspecialidade->currentIndex(), 0);
    EXPECT_TRUE(form->MemProntuario->toPlainText().contains(QStringLiteral("Cefaleia frontal")));
    // Each item carries its specialty code as data. findData gives -1 when the code is absent,
    // which must not reach setCurrentIndex.
    const int oft = form->lkpEspecialidade->findData(QStringLiteral("225265"));
    ASSERT_GE(oft, 0);
    form->lkpEspecialidade->setCurrentIndex(oft);
    // Qt emits activated only when the user picks an item, not on setCurrentIndex, so the signal
    // is sent by hand to have the memo follow.
    Q_EMIT form->lkpEspecialidade->activated(oft);
    EXPECT_TRUE(form->MemProntuario->toPlainText().contains(QStringLiteral("------ AV DIN ------")));

    // a patient without any record: empty memo and chooser
    paciente(50902, QStringLiteral("Sem Registro Teste"));
    drive->replace("editLocalizar", QStringLiteral("50902"));
    drive->click("btnPesquisa");
    EXPECT_EQ(form->lkpEspecialidade->count(), 0);
    EXPECT_TRUE(form->MemProntuario->toPlainText().isEmpty());
}

// The three numbers fail for different reasons but give the same message and an empty list and
// memo. The last one has twenty digits, more than a 64-bit integer can hold, and must still end as
// an ordinary "not found".
TEST_F(ProntuarioBrowser, NumbersThatFindNothing)
{
    // another clinic's patient, a removed one, a number too large for a code
    for (const char *numero : {"35011", "35004", "99999999999999999999"}) {
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum paciente encontrado com este nome"));
        busca(form->rbProntuario, QString::fromLatin1(numero));
        EXPECT_TRUE(nomes().isEmpty()) << numero;
        EXPECT_TRUE(form->MemProntuario->toPlainText().isEmpty()) << numero;
        // Leaves the field empty, so the next number is not added to this one.
        drive->replace("editLocalizar", QString());
    }
}

// Three outcomes by CPF: nobody, a patient who was removed, which has a message of its own, and a
// patient who is listed without any message.
TEST_F(ProntuarioBrowser, CpfSearch)
{
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum paciente com este CPF foi encontrado"));
    busca(form->rbCPF, QStringLiteral("00000000191"));
    dialogs.answerMessageBox(Dialogs::Ok,
                             QStringLiteral("O CPF foi encontrado em um paciente removido, pesquise em removidos por este CPF."));
    busca(form->rbCPF, QStringLiteral("27182818205"));
    busca(form->rbCPF, QStringLiteral("50301827486"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Roberta Cardoso Lima")});
}

TEST_F(ProntuarioBrowser, MenuEnablingAndNotices)
{
    // Called directly, as it works out which items are enabled each time the menu opens. The entry
    // item is enabled even with an empty list; the missing patient is reported only when it is
    // triggered.
    form->PopupMenu1Popup();
    EXPECT_TRUE(form->Incluirdadosnopronturio1->isEnabled());
    EXPECT_FALSE(form->Cadastrarumpaciente1->isEnabled()); // the main window's item is not on
    // One reply serves both triggers below, which show the same notice.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum paciente na lista, utilize a pesquisa para encontrar um."))
        .times(2);
    form->Incluirdadosnopronturio1->trigger();
    form->Arquivo1->trigger();
    // reached anyway (a shortcut, a menu not refreshed): the handler checks the right again
    form->Cadastrarumpaciente1->setEnabled(true);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Sem permissão para cadastrar pacientes."));
    // A disabled action ignores trigger(), so without enabling it first the handler's own check
    // would never be reached.
    form->Cadastrarumpaciente1->trigger();

    busca(form->rbNome, QStringLiteral("Roberta"));
    dialogs.acceptMessage(QStringLiteral("Em breve a função de arquivar estará disponível"));
    // With a patient in the list the same action gets past the first notice and shows another one.
    form->Arquivo1->trigger();

    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    // The form stays open while the user changes, so the rights have to be read again here. The
    // list still holds a patient, so it is the login that disables the item.
    form->PopupMenu1Popup();
    EXPECT_FALSE(form->Incluirdadosnopronturio1->isEnabled());
}

TEST_F(ProntuarioBrowser, EntryOpenedFromItWorksWhileItIsOpenAndOutlivesIt)
{
    // This test runs its own modal browser, so the one from SetUp is removed. `drive` still refers
    // to it and must not be used from here on.
    form.reset();
    // Becomes null by itself when the window is deleted, which the last check relies on.
    QPointer<TProntuarioInclusao> entrada;
    // Registered before execModal, which blocks: the function runs while the modal browser is
    // open. Capturing by reference is fine because `entrada` lives in the test body until after
    // execModal has returned.
    dialogs.onModal(QStringLiteral("TProntuario"), [&](QWidget *w) {
        auto *browser = static_cast<TProntuario *>(w);
        FormDriver d(browser);
        d.type("editLocalizar", QStringLiteral("Roberta"));
        d.click("btnPesquisa");
        browser->Incluirdadosnopronturio1->trigger();
        entrada = frmProntuarioInclusao::ProntuarioInclusao;
        ASSERT_TRUE(entrada);
        EXPECT_TRUE(entrada->isVisible());
        EXPECT_TRUE(entrada->isWindow());
        EXPECT_EQ(entrada->windowTitle(), QStringLiteral("Prontuário de: Roberta Cardoso Lima"));
        EXPECT_EQ(entrada->editPaciente->text(), QStringLiteral("Roberta Cardoso Lima"));
        // Typed while the browser is still modal. The same text is saved later, after the browser
        // has closed, so it has to outlast it.
        FormDriver(entrada).type("MemConduta", QStringLiteral("Colírio"));
        EXPECT_EQ(entrada->MemConduta->toPlainText(), QStringLiteral("Colírio"));
        // Ends the modal loop; without it execModal would not return.
        browser->reject();
    });
    Forms::execModal(new TProntuario);
    // Checked again because a failed ASSERT inside the lambda leaves only the lambda, and because
    // closing the browser must not have deleted the entry window.
    ASSERT_TRUE(entrada);
    EXPECT_TRUE(entrada->isVisible());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Prontuário foi gravado."));
    FormDriver(entrada).click("btnSalvar");
    // Looks for the section only, since the new block is put on top of a record that already has
    // text.
    EXPECT_TRUE(valor(QStringLiteral("SELECT Pront_Texto FROM prontuario WHERE Pac_Cod=50001 AND CBOS=225125"))
                    .toString()
                    .contains(QStringLiteral("------ Conduta ------\r\nColírio\r\n")));
    // opened from the browser, saving touches no appointment
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM consulta WHERE Pac_Codigo=50001 AND Con_Status='R'")).toInt(), 0);
    entrada->close();
    // A deferred deletion waits for the event loop, which does not run here, so the pending event
    // is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(entrada);
}

} // namespace

} // namespace ProntuarioBrowserCasos

// The waiting list of a doctor (TListaEspera) driven offscreen: include with and without the
// duplicate warning, alter, cancel, the patient's registry, and the writes that another desk
// makes meanwhile.
#include "AgendaDb.h"
#include "ListaEsperaRegras.h"

#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestSession.h"
#include "frmCadastroPacientes.h"
#include "frmListaEspera.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace AgendaDb;
using namespace ListaEspera;

namespace {

// Works a doctor's waiting-list form through its buttons and dialogs and compares the stored rows,
// above all the log column, with exact texts. Each test starts from five seeded entries, opens the
// form, selects an entry, queues the answers and then clicks, because the dialogs open inside the
// click. The form moves between list mode and edit mode, so a refused save is checked both by the
// unchanged row and by the mode it leaves. The clock is fixed, which makes the time in the log
// lines predictable.
const QDate kHoje(2026, 3, 10);
// The prefix of the log lines the form writes: the fixed clock's date and time, then the id and
// name of the logged-in user.
const QString kAgoraEspera = QStringLiteral("::10/03/2026 09:00:00:: ID: 1 :: Usuário: Ana Faturista");

class ListaEsperaFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"lista_espera", "cad_paciente", "consulta"});
        // Clears the rows the reset put back, so that counts and highest codes depend on the five
        // entries below alone.
        run(QStringLiteral("DELETE FROM vestrel35_clientes.lista_espera"));
        // Dr. José's list: two waiting, one booked; another doctor's entry; the branch's entry
        // under the same doctor id.
        entrada(45801, 1, 1, 35001, "2026-03-05", "2026-03-25", "S", "A", "Manhãs", "linha 1\r\n");
        // With 'N' there is no limit, yet the end date is still filled, with the same day as the
        // start.
        entrada(45802, 1, 1, 35002, "2026-03-08", "2026-03-08", "N", "A", "", "linha 2\r\n");
        // The booked entry carries status E and the code of its appointment, 40850; the other four
        // have no appointment.
        entrada(45803, 1, 1, 35003, "2026-03-01", "2026-03-01", "N", "E", "", "linha 3\r\n", 40850);
        entrada(45804, 1, 32001, 35005, "2026-03-01", "2026-03-01", "N", "A", "", "");
        entrada(45805, 2, 1, 35011, "2026-03-01", "2026-03-01", "N", "A", "", "");
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }

    // The form goes first, while the scripted dialogs and the fixed clock it may still use exist.
    void TearDown() override { form.reset(); }

    // A con of 0 is written as NULL, meaning no appointment. The last seven texts go in through
    // one arg() call, so a percent sign in a note or log would not be taken for a placeholder. The
    // note is read as UTF-8 because it holds accents.
    static void entrada(int codigo, int cli, qint64 med, qint64 pac, const char *ini, const char *fim, const char *tem,
                        const char *status, const char *obs, const char *log, qint64 con = 0)
    {
        run(QStringLiteral("INSERT INTO vestrel35_clientes.lista_espera (Espera_Codigo, Cli_ID, Med_ID, Pac_Codigo, "
                           "Esp_DataIni, Esp_DataFim, Esp_TemFim, Esp_Status, Con_Codigo, Esp_Observacao, Esp_log) "
                           "VALUES (%1, %2, %3, %4, '%5', '%6', '%7', '%8', %9, '%10', '%11')")
                .arg(codigo)
                .arg(cli)
                .arg(med)
                .arg(pac)
                .arg(QString::fromLatin1(ini), QString::fromLatin1(fim), QString::fromLatin1(tem),
                     QString::fromLatin1(status), con ? QString::number(con) : QStringLiteral("NULL"),
                     QString::fromUtf8(obs), QString::fromLatin1(log)));
    }

    // The column name is pasted into the statement as SQL, so callers pass literal column names.
    static QVariant campo(qint64 codigo, const char *coluna)
    {
        return scalar(QStringLiteral("SELECT %1 FROM vestrel35_clientes.lista_espera WHERE Espera_Codigo=%2")
                          .arg(QString::fromLatin1(coluna))
                          .arg(codigo));
    }

    // Counts the whole table across clinics and doctors, so a row added under the wrong one would
    // show too.
    static qint64 entradas()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.lista_espera")).toLongLong();
    }

    // The patient search answered by picking `pac` (0: nobody).
    void buscaEscolhe(qint64 pac)
    {
        // Replaces the user's choice by loading the shared patient dataset, where the form looks
        // for the result once the window has closed. The handler must be queued before the click
        // that opens the search.
        dialogs.onModal(QStringLiteral("LocalizarPaciente"), [pac](QWidget *w) {
            CatalogDataset *p = DmClinica->dsVestrelPaciente;
            // Closed first, so a patient from an earlier search cannot pass for the new choice;
            // with 0 it simply stays closed.
            p->close();
            if (pac) {
                p->setParam(QStringLiteral("pCLIID"), Session.cliId());
                p->setParam(QStringLiteral("pPacNome"), QString());
                p->setParam(QStringLiteral("pPacCodigo"), pac);
                p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
                p->open();
            }
            // The window is accepted even when nobody was picked, so the form has to recognise
            // that case by the dataset and not by the dialog's result.
            static_cast<QDialog *>(w)->accept();
        });
    }

    // Opens the list of doctor 1. The fixture owns the form, so the reference is valid until the
    // next call or the tear-down.
    TListaEspera &abre()
    {
        form = std::make_unique<TListaEspera>(
            Aberturas::ListaEspera{.MedIDEspera = 1, .MedNomeEspera = QStringLiteral("Dr. José Araújo")});
        form->show();
        QCoreApplication::processEvents();
        drive = std::make_unique<FormDriver>(form.get());
        return *form;
    }

    void seleciona(qint64 codigo)
    {
        // A failed ASSERT leaves this helper but not the calling test, which would go on with
        // another row current; the code in the message tells which selection failed.
        ASSERT_TRUE(form->dsListaEspera->locate(QStringLiteral("Espera_Codigo"), codigo)) << codigo;
    }

    // Declared before the form, so the clock and the dialogs are destroyed after it.
    FixedClock clock{QDateTime(kHoje, QTime(9, 0))};
    ScriptedDialogs dialogs;
    std::unique_ptr<TListaEspera> form;
    std::unique_ptr<FormDriver> drive;
};

} // namespace

TEST_F(ListaEsperaFormTest, ShowsTheDoctorsWaitingEntriesOfTheClinicOnly)
{
    TListaEspera &f = abre();
    EXPECT_EQ(f.editCodigoMedico->text(), QStringLiteral("1"));
    EXPECT_EQ(f.editNomeMedico->text(), QStringLiteral("Dr. José Araújo"));
    // Of the five seeded entries, 45803 is booked, 45804 belongs to another doctor and 45805 to
    // another clinic, which leaves 45801 and 45802.
    EXPECT_EQ(f.dsListaEspera->recordCount(), 2);
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("2"));
    EXPECT_FALSE(f.dsListaEspera->locate(QStringLiteral("Espera_Codigo"), 45805)) << "the branch's entry";
    // The panel follows the list; the list mode leaves the panel read-only.
    seleciona(45801);
    EXPECT_EQ(f.editPac_Codigo->text(), QStringLiteral("35001"));
    EXPECT_EQ(f.memoObservacao->toPlainText(), QStringLiteral("Manhãs"));
    EXPECT_EQ(f.lbConData->text(), QStringLiteral("Não agendado"));
    // Entry 45801 is stored with 'S' and 25 March, so both the option and the date come from the
    // row.
    EXPECT_TRUE(f.rbLimiteSim->isChecked());
    EXPECT_EQ(f.dtDataFim->date(), QDate(2026, 3, 25));
    EXPECT_FALSE(f.pnlEdicao->isEnabled());
    EXPECT_TRUE(f.btnIncluir->isEnabled());
    EXPECT_FALSE(f.btnSalvar->isEnabled());

    // The booked ones, by status; then the filter cleared.
    f.rbLocAgendado->setChecked(true);
    // The search asks for a name each time; left blank, it lets the chosen status alone decide the
    // rows.
    dialogs.answerInput(QString(), QStringLiteral("Informe o nome do paciente para pesquisa:"));
    drive->click(QStringLiteral("btnLocalizar"));
    ASSERT_EQ(f.dsListaEspera->recordCount(), 1);
    // Appointment 40850 is expected on the machine's current day, not on the fixed 10 March, so
    // this check follows the real date.
    EXPECT_EQ(f.lbConData->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    drive->click(QStringLiteral("btnLimparFiltro"));
    EXPECT_EQ(f.dsListaEspera->recordCount(), 2);
}

// The patient search opens inside the include click and the log gets its first line there; saving
// adds the second. The test then reads the new row column by column.
TEST_F(ListaEsperaFormTest, AnIncludeWithoutLimitStoresThePickersDateAndItsTwoLogLines)
{
    abre();
    buscaEscolhe(35007);
    drive->click(QStringLiteral("btnIncluir"));
    ASSERT_EQ(form->modo(), Modo::Edicao);
    EXPECT_EQ(form->tipoListaIncluiAltera(), QStringLiteral("I"));
    EXPECT_EQ(form->editPac_Nome->text(), QStringLiteral("Lucas Gabriel Ferreira"));
    EXPECT_TRUE(form->rbAguardando->isChecked());
    // The end date has not been touched, so it follows the start to 12 March and is stored even
    // though the entry has no limit.
    form->dtDataIni->setDate(QDate(2026, 3, 12));
    form->memoObservacao->setPlainText(QStringLiteral("Só às terças"));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgIncluido);
    drive->click(QStringLiteral("btnSalvar"));

    // Codes grow, so the highest one belongs to the row just saved, above the seeded 45805.
    const qint64 novo =
        scalar(QStringLiteral("SELECT MAX(Espera_Codigo) FROM vestrel35_clientes.lista_espera")).toLongLong();
    EXPECT_EQ(campo(novo, "Pac_Codigo").toLongLong(), 35007);
    EXPECT_EQ(campo(novo, "Cli_ID").toLongLong(), 1);
    EXPECT_EQ(campo(novo, "Med_ID").toLongLong(), 1);
    EXPECT_EQ(campo(novo, "Esp_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(campo(novo, "Esp_TemFim").toString(), QStringLiteral("N"));
    EXPECT_EQ(campo(novo, "Esp_DataIni").toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(campo(novo, "Esp_DataFim").toDate(), QDate(2026, 3, 12)) << "the picker's date, moved with the start";
    EXPECT_EQ(campo(novo, "Esp_Observacao").toString(), QStringLiteral("Só às terças"));
    // Both lines carry the same time because the clock stands still. The second spells out the
    // stored choice: no limit, starting on 12/03/2026.
    EXPECT_EQ(campo(novo, "Esp_log").toString(),
              kAgoraEspera
                  + QStringLiteral(" :: Iniciou a inclusão do paciente de prontuário: 35007 de nome: Lucas Gabriel "
                                   "Ferreira\r\n")
                  + kAgoraEspera
                  + QStringLiteral(" :: Salvou com as seguintes informações: Possui data limite: Não ::  A partir "
                                   "da data: 12/03/2026 sem data limite informada.\r\n"));
    // Back in list mode, on the saved entry.
    EXPECT_EQ(form->modo(), Modo::Lista);
    EXPECT_EQ(form->dsListaEspera->value(QStringLiteral("Espera_Codigo")).toLongLong(), novo);
    EXPECT_EQ(form->lbTotal->text(), QStringLiteral("1")) << "listed by the patient's name";
}

// Patient 35001 already waits as entry 45801, so each include raises the warning, and the three
// answers are tried one after the other on the same form.
TEST_F(ListaEsperaFormTest, TheDuplicateWarningYesAltersNoAddsCancelLeaves)
{
    abre();
    const qint64 antes = entradas();
    // Cancel: nothing changes.
    buscaEscolhe(35001);
    dialogs.answerMessageBox(Dialogs::Cancel, QStringLiteral("já se encontra na lista de espera"));
    drive->click(QStringLiteral("btnIncluir"));
    EXPECT_EQ(form->modo(), Modo::Lista);
    // After the cancel the panel is left blank instead of showing the patient who was picked.
    EXPECT_TRUE(form->editPac_Codigo->text().isEmpty());

    // Yes: the existing entry is altered.
    buscaEscolhe(35001);
    // The dates in the expected text are those of entry 45801, which shows that the warning
    // describes the existing entry.
    dialogs.answerMessageBox(Dialogs::Yes,
                             QStringLiteral("a partir da data: 05/03/2026 até a data limite de: 25/03/2026"));
    drive->click(QStringLiteral("btnIncluir"));
    ASSERT_EQ(form->modo(), Modo::Edicao);
    EXPECT_EQ(form->tipoListaIncluiAltera(), QStringLiteral("A"));
    // Yes turns the include into an alteration of the existing row, so the later save must update
    // 45801 and add nothing.
    EXPECT_EQ(form->codigoRegistroListaEspera(), 45801);
    form->memoObservacao->setPlainText(QStringLiteral("Tardes também"));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgAlterado);
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(campo(45801, "Esp_Observacao").toString(), QStringLiteral("Tardes também"));
    // The new line goes after the stored log, which is kept. An alteration writes one line, on
    // saving, and has no opening line like an include.
    EXPECT_EQ(campo(45801, "Esp_log").toString(),
              QStringLiteral("linha 1\r\n") + kAgoraEspera
                  + QStringLiteral(" :: Salvou a alteração com as seguintes informações: Possui data limite: Sim ::  A "
                                   "partir da data: 05/03/2026 até a data: 25/03/2026\r\n"));
    EXPECT_EQ(entradas(), antes);

    // No: a second entry whose log records the warning and the choice.
    buscaEscolhe(35001);
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("já se encontra na lista de espera"));
    drive->click(QStringLiteral("btnIncluir"));
    ASSERT_EQ(form->tipoListaIncluiAltera(), QStringLiteral("I"));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgIncluido);
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(entradas(), antes + 1);
    const QStringList linhas =
        scalar(
            QStringLiteral("SELECT Esp_log FROM vestrel35_clientes.lista_espera ORDER BY Espera_Codigo DESC LIMIT 1"))
            .toString()
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The warning has line breaks of its own, so one log record spans four lines: 1 + 4 + 1 = 6.
    // The empty piece after the last break is skipped by the split.
    ASSERT_EQ(linhas.size(), 6) << "include, the warning in four lines, save";
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("Iniciou a inclusão do paciente de prontuário: 35001")));
    EXPECT_TRUE(
        linhas[1].startsWith(QStringLiteral("O usuário foi alertado com a seguinte mensagem: O paciente: Maria")));
    // The choice is appended to the warning's last line, so the log holds both the question and
    // its answer.
    EXPECT_EQ(linhas[4], QStringLiteral("CANCELAR para sair. e optou por incluir o paciente na lista de espera."));
    EXPECT_TRUE(linhas[5].contains(QStringLiteral("Salvou com as seguintes informações")));
}

// Covers three outcomes of the cancel button: refused for a booked entry, declined by the user,
// and carried out. The log is compared each time something could have been written.
TEST_F(ListaEsperaFormTest, CancellingABookedEntryIsRefusedAWaitingOneGainsItsLine)
{
    abre();
    // A booked entry, listed by its status: refused, nothing written.
    form->rbLocAgendado->setChecked(true);
    dialogs.answerInput(QString());
    drive->click(QStringLiteral("btnLocalizar"));
    // The question comes first and the refusal after it, so even an entry that cannot be cancelled
    // needs both answers queued.
    dialogs.answerMessageBox(Dialogs::Yes, kMsgPerguntaCancelar);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgCancelamentoRecusado);
    form->btnExcluir->setEnabled(true); // the buttons are not re-evaluated on a search
    drive->click(QStringLiteral("btnExcluir"));
    EXPECT_EQ(campo(45803, "Esp_Status").toString(), QStringLiteral("E"));
    EXPECT_EQ(campo(45803, "Esp_log").toString(), QStringLiteral("linha 3\r\n"));

    drive->click(QStringLiteral("btnLimparFiltro"));
    seleciona(45802);
    dialogs.answerMessageBox(Dialogs::No, kMsgPerguntaCancelar);
    drive->click(QStringLiteral("btnExcluir"));
    EXPECT_EQ(campo(45802, "Esp_Status").toString(), QStringLiteral("A"));
    // Selected again, so the second attempt does not depend on where the declined one left the
    // cursor.
    seleciona(45802);
    dialogs.answerMessageBox(Dialogs::Yes, kMsgPerguntaCancelar);
    drive->click(QStringLiteral("btnExcluir"));
    EXPECT_EQ(campo(45802, "Esp_Status").toString(), QStringLiteral("C"));
    // Cancelling keeps the row and changes its status to C; the log line is added after the
    // existing text.
    EXPECT_EQ(campo(45802, "Esp_log").toString(),
              QStringLiteral("linha 2\r\n") + kAgoraEspera + QStringLiteral(" :: Alterou o status para CANCELADO\r\n"));
}

// Guards against state carried over from the include: its mode 'I', its patient or its new code
// would make the next save add a row or change the wrong one.
TEST_F(ListaEsperaFormTest, AfterAnIncludeAlteringAnotherEntryWritesOnlyThatOne)
{
    abre();
    buscaEscolhe(35007);
    drive->click(QStringLiteral("btnIncluir"));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgIncluido);
    drive->click(QStringLiteral("btnSalvar"));
    const qint64 antes = entradas();

    // Move through the entries, then alter the second one.
    drive->click(QStringLiteral("btnLimparFiltro"));
    seleciona(45801);
    seleciona(45802);
    // Entry 45802 has no note, so an empty box shows that the 'Manhãs' of 45801 did not stay
    // behind in the panel.
    EXPECT_TRUE(form->memoObservacao->toPlainText().isEmpty());
    drive->click(QStringLiteral("btnAlterar"));
    EXPECT_EQ(form->tipoListaIncluiAltera(), QStringLiteral("A"));
    form->rbLimiteSim->click();
    form->dtDataFim->setDate(QDate(2026, 4, 30));
    form->memoObservacao->setPlainText(QStringLiteral("Nova"));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgAlterado);
    drive->click(QStringLiteral("btnSalvar"));

    EXPECT_EQ(entradas(), antes) << "no new entry";
    EXPECT_EQ(campo(45802, "Esp_Observacao").toString(), QStringLiteral("Nova"));
    // The alteration turns N into S and moves the end from 8 March to 30 April, while the patient
    // stays the same.
    EXPECT_EQ(campo(45802, "Esp_TemFim").toString(), QStringLiteral("S"));
    EXPECT_EQ(campo(45802, "Esp_DataFim").toDate(), QDate(2026, 4, 30));
    EXPECT_EQ(campo(45802, "Pac_Codigo").toLongLong(), 35002);
    EXPECT_TRUE(
        campo(45802, "Esp_log")
            .toString()
            .startsWith(QStringLiteral("linha 2\r\n") + kAgoraEspera + QStringLiteral(" :: Salvou a alteração")));
    // Entry 45801 was only passed over on the way, so its note and log must be as seeded.
    EXPECT_EQ(campo(45801, "Esp_Observacao").toString(), QStringLiteral("Manhãs"));
    EXPECT_EQ(campo(45801, "Esp_log").toString(), QStringLiteral("linha 1\r\n"));
}

// The edit is opened first and the row changed behind it, so the save works from outdated values.
// It has to be refused without overwriting the other desk's data.
TEST_F(ListaEsperaFormTest, AnAlterationAfterAnotherDeskBookedTheEntryWritesNothing)
{
    abre();
    seleciona(45801);
    drive->click(QStringLiteral("btnAlterar"));
    form->memoObservacao->setPlainText(QStringLiteral("Minha"));
    // Another desk books the patient meanwhile: its booking marks the entry.
    run(QStringLiteral("CALL vestrel35_clientes.sp_alterastatusespera(1, 1, 35001, 40850, CURDATE())"));
    ASSERT_EQ(campo(45801, "Con_Codigo").toLongLong(), 40850);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgErroAlteracao);
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(campo(45801, "Esp_Status").toString(), QStringLiteral("E"));
    EXPECT_EQ(campo(45801, "Esp_Observacao").toString(), QStringLiteral("Manhãs"));
    EXPECT_EQ(campo(45801, "Esp_log").toString(), QStringLiteral("linha 1\r\n"));
    EXPECT_EQ(form->modo(), Modo::Edicao) << "the edit stays";

    // Another desk's cancel line in the log is a change too.
    drive->click(QStringLiteral("btnLimparFiltro"));
    // Leaving an unsaved edit asks for confirmation, and list mode is needed before another entry
    // can be altered.
    dialogs.answerMessageBox(Dialogs::Yes, kMsgPerguntaCancelarEdicao);
    drive->click(QStringLiteral("btnCancelar"));
    seleciona(45802);
    drive->click(QStringLiteral("btnAlterar"));
    ASSERT_EQ(form->editPac_Codigo->text(), QStringLiteral("35002")) << "the panel shows the entry altered";
    // The status stays A and the note is untouched, so the refusal below can come only from the
    // log differing from the one loaded.
    run(QStringLiteral("UPDATE vestrel35_clientes.lista_espera SET Esp_log=CONCAT(Esp_log, 'outra\r\n') "
                       "WHERE Espera_Codigo=45802"));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgErroAlteracao);
    drive->click(QStringLiteral("btnSalvar"));
    // The other desk's line is still there and nothing follows it; a plain overwrite would have
    // lost it.
    EXPECT_EQ(campo(45802, "Esp_log").toString(), QStringLiteral("linha 2\r\noutra\r\n"));
}

TEST_F(ListaEsperaFormTest, SavingWithoutAPatientWritesNothingAndTheEditStays)
{
    abre();
    const qint64 antes = entradas();
    // The answers are used in the order of the flow: first search without a choice, Yes to
    // searching again, second search without a choice. The form then stays in edit mode with no
    // patient.
    buscaEscolhe(0);
    dialogs.answerMessageBox(Dialogs::Yes, kMsgPerguntaLocalizar);
    buscaEscolhe(0);
    drive->click(QStringLiteral("btnIncluir"));
    ASSERT_EQ(form->modo(), Modo::Edicao);
    // The missing patient is caught on saving, before anything is written.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgNenhumPaciente);
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(entradas(), antes);
    EXPECT_EQ(form->modo(), Modo::Edicao);

    // Declining the second search ends the include.
    dialogs.answerMessageBox(Dialogs::Yes, kMsgPerguntaCancelarEdicao);
    drive->click(QStringLiteral("btnCancelar"));
    buscaEscolhe(0);
    // With No there is no second search: the message appears at once and the form returns to list
    // mode without a save.
    dialogs.answerMessageBox(Dialogs::No, kMsgPerguntaLocalizar);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgNenhumPaciente);
    drive->click(QStringLiteral("btnIncluir"));
    EXPECT_EQ(form->modo(), Modo::Lista);
}

TEST_F(ListaEsperaFormTest, DateRulesAndALongObservation)
{
    abre();
    seleciona(45801);
    drive->click(QStringLiteral("btnAlterar"));
    // The limit date follows a start moved past it and cannot go before the start.
    form->dtDataIni->setDate(QDate(2026, 3, 28));
    EXPECT_EQ(form->dtDataFim->date(), QDate(2026, 3, 28));
    // 20 March lies before the start, so the picker goes back to 28 March instead of accepting it.
    form->dtDataFim->setDate(QDate(2026, 3, 20));
    EXPECT_EQ(form->dtDataFim->date(), QDate(2026, 3, 28));
    form->rbLimiteNao->click();
    // isVisibleTo asks whether the picker would show inside the form, whatever the state of the
    // form's own window.
    EXPECT_FALSE(form->dtDataFim->isVisibleTo(form.get()));
    form->rbLimiteSim->click();
    EXPECT_TRUE(form->dtDataFim->isVisibleTo(form.get()));

    // 256 characters is one more than the longest note accepted and 255 is exactly that length, so
    // the two saves test both sides of the limit.
    form->memoObservacao->setPlainText(QString(256, QLatin1Char('x')));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgObservacaoLonga);
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(campo(45801, "Esp_Observacao").toString(), QStringLiteral("Manhãs"));
    // The refused save left the edit open, so the shorter text is saved without pressing
    // btnAlterar again. The date moved earlier goes in with it.
    form->memoObservacao->setPlainText(QString(255, QLatin1Char('x')));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgAlterado);
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(campo(45801, "Esp_Observacao").toString().size(), 255);
    EXPECT_EQ(campo(45801, "Esp_DataIni").toDate(), QDate(2026, 3, 28));
}

// The registry works on the patient dataset shared with the searches, so the form must load the
// entry's own patient before opening it.
TEST_F(ListaEsperaFormTest, AlteringThePatientEditsTheEntrysOwnPatient)
{
    abre();
    // An earlier search left another patient current.
    CatalogDataset *p = DmClinica->dsVestrelPaciente;
    p->close();
    p->setParam(QStringLiteral("pCLIID"), 1);
    p->setParam(QStringLiteral("pPacNome"), QString());
    // Patient 35005 belongs to another doctor's entry, so finding it in the registry would show
    // that the leftover row had been used.
    p->setParam(QStringLiteral("pPacCodigo"), 35005);
    p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    p->open();
    seleciona(45802);
    drive->click(QStringLiteral("btnAlterar"));
    QString visto, busca;
    std::optional<frmCadastroPacientes::Origem> origem;
    // The dataset is read while the registry is open, which is when it must hold the right
    // patient; 35002 in place of 35005 shows that it was loaded again.
    dialogs.onModal(QStringLiteral("CadastroPacientes"), [&](QWidget *w) {
        visto = DmClinica->dsVestrelPaciente->value(QStringLiteral("Pac_Codigo")).toString();
        busca = static_cast<TCadastroPacientes *>(w)->editLocalizar->text();
        origem = static_cast<TCadastroPacientes *>(w)->origemChamada();
        // Closing without saving must leave the edit as it was, still on patient 35002 and ready
        // to be saved.
        static_cast<QDialog *>(w)->reject();
    });
    drive->click(QStringLiteral("btnAlterarPaciente"));
    EXPECT_EQ(visto, QStringLiteral("35002"));
    EXPECT_EQ(busca, QStringLiteral("João Pedro Oliveira"));
    EXPECT_EQ(origem, frmCadastroPacientes::Origem::AlterarAgenda);
    EXPECT_EQ(form->editPac_Codigo->text(), QStringLiteral("35002"));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgAlterado);
    drive->click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(campo(45802, "Pac_Codigo").toLongLong(), 35002);

    // A patient gone meanwhile: the operation is cancelled.
    drive->click(QStringLiteral("btnLimparFiltro"));
    seleciona(45801);
    drive->click(QStringLiteral("btnAlterar"));
    // The patient loses status A after the edit began, so the panel still shows the name and the
    // form finds out only when the button is pressed.
    run(QStringLiteral("UPDATE vestrel35_clientes.cad_paciente SET Pac_Status='R' WHERE Pac_Codigo=35001"));
    dialogs.onModal(QStringLiteral("CadastroPacientes"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    dialogs.answerMessageBox(Dialogs::Ok, kMsgPacienteExcluido);
    drive->click(QStringLiteral("btnAlterarPaciente"));
    // The edit ends here without the confirmation that btnCancelar asks for.
    EXPECT_EQ(form->modo(), Modo::Lista);
}

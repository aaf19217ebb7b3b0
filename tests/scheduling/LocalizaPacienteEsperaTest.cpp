// The waiting-list search of a booking (TLocalizaPacienteEspera), on its own and opened from the
// patient lookup's "Agendar um paciente da lista de espera".
#include "AgendaDb.h"
#include "ListaEsperaJanelas.h"

#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestSession.h"
#include "frmLocalizaPacienteEspera.h"
#include "frmLocalizarPaciente.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace AgendaDb;

namespace {

// Checks what the waiting-list search lists and what it leaves behind after a choice. A choice has
// two results: the code of the entry, given by resposta(), and the patient, made current in the
// dataset dsVestrelPaciente shared through DmClinica. The fixture therefore starts with four known
// entries and with another patient, 35005, already current, so that a test can tell a patient left
// alone from one replaced or cleared. The first tests use the window directly; the last two open
// it from the patient lookup, which needs its registration first and a handler that plays the
// user.
class LocalizaPacienteEsperaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"lista_espera", "cad_paciente"});
        // The demo entries are removed as well, so that the counts in the tests depend on the four
        // rows below alone.
        run(QStringLiteral("DELETE FROM vestrel35_clientes.lista_espera"));
        run(QStringLiteral(
            "INSERT INTO vestrel35_clientes.lista_espera (Espera_Codigo, Cli_ID, Med_ID, Pac_Codigo, Esp_DataIni, "
            "Esp_DataFim, Esp_TemFim, Esp_Status, Esp_Observacao, Esp_log) VALUES "
            "(45801, 1, 1, 35001, '2026-03-01', '2026-03-30', 'S', 'A', 'Manhãs', ''), "
            "(45802, 1, 1, 35006, '2026-03-05', '2026-03-05', 'N', 'A', NULL, ''), "
            "(45803, 1, 1, 35002, '2026-03-20', '2026-03-20', 'N', 'A', NULL, ''), "  // not yet on the 10th
            "(45804, 2, 1, 35011, '2026-03-01', '2026-03-01', 'N', 'A', NULL, '')")); // the branch's
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        // An earlier search left a patient current.
        CatalogDataset *p = DmClinica->dsVestrelPaciente;
        // The dataset is closed before its parameters change and opened again after, so that it
        // reads with the new ones.
        p->close();
        p->setParam(QStringLiteral("pCLIID"), 1);
        p->setParam(QStringLiteral("pPacNome"), QString());
        p->setParam(QStringLiteral("pPacCodigo"), 35005);
        p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
        p->open();
    }

    // The code of the current patient, or -1 when the dataset is closed or has no row. Tests
    // compare it with 35005, the patient left by SetUp.
    static qint64 pacienteAtual()
    {
        CatalogDataset *p = DmClinica->dsVestrelPaciente;
        return p->isOpen() && !p->isEmpty() ? p->value(QStringLiteral("Pac_Codigo")).toLongLong() : -1;
    }

    ScriptedDialogs dialogs;
    // On 10 March, for doctor 1, two of the four entries qualify. 45801 runs from the 1st to the
    // 30th; 45802 has Esp_TemFim 'N', so its end date of the 5th does not exclude it; 45803 starts
    // only on the 20th, and 45804 belongs to clinic 2.
    Aberturas::LocalizaPacienteEspera abertura{.DataIniLocaliza = QDateTime(QDate(2026, 3, 10), QTime(0, 0)),
                                              .MedCodigoLocaliza = 1};
};

} // namespace

TEST_F(LocalizaPacienteEsperaTest, ANameNotWaitingShowsEveryWaitingPatientAgain)
{
    TLocalizaPacienteEspera f(abertura);
    f.show();
    QCoreApplication::processEvents();
    FormDriver drive(&f);
    EXPECT_EQ(f.dsListaEspera->recordCount(), 2);
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("2"));
    // The note is that of entry 45801, the only one listed that has any, so this also shows which
    // row is current on opening.
    EXPECT_EQ(f.memoObservacao->toPlainText(), QStringLiteral("Manhãs"));
    drive.type(QStringLiteral("editLocalizar"), QStringLiteral("  Fernanda "));
    drive.click(QStringLiteral("btnLocalizar"));
    EXPECT_EQ(f.dsListaEspera->recordCount(), 1);
    drive.replace(QStringLiteral("editLocalizar"), QStringLiteral("João"));
    // Queued before the key press, which opens the box. Return in the field searches just as the
    // button does.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nome não encontrado."));
    drive.key(QStringLiteral("editLocalizar"), Qt::Key_Return);
    // Not 0 and not 1: the failed search drops the name filter, including the one left by
    // "Fernanda".
    EXPECT_EQ(f.dsListaEspera->recordCount(), 2);
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("2"));
}

TEST_F(LocalizaPacienteEsperaTest, SelectingOnAnEmptyListLeavesNoEntryAndThePatient)
{
    // Changing the member affects this test alone, since GoogleTest builds a new fixture object
    // for each test.
    abertura.MedCodigoLocaliza = 32001; // nobody waits for her
    TLocalizaPacienteEspera f(abertura);
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.lbTotal->text(), QStringLiteral("0"));
    FormDriver(&f).click(QStringLiteral("btnSelecionar"));
    EXPECT_EQ(f.resposta(), -1);
    // With no entry to take, the patient must stay as SetUp left it instead of being cleared.
    EXPECT_EQ(pacienteAtual(), 35005);
}

TEST_F(LocalizaPacienteEsperaTest, AnInactivePatientsEntryLeavesNoPatientChosen)
{
    // The entry stays on the waiting list; only its patient stops being active.
    run(QStringLiteral("UPDATE vestrel35_clientes.cad_paciente SET Pac_Status='R' WHERE Pac_Codigo=35001"));
    TLocalizaPacienteEspera f(abertura);
    f.show();
    QCoreApplication::processEvents();
    // The button takes the current row, so the test stops if the entry cannot be made current.
    ASSERT_TRUE(f.dsListaEspera->locate(QStringLiteral("Espera_Codigo"), 45801));
    FormDriver(&f).click(QStringLiteral("btnSelecionar"));
    EXPECT_EQ(f.resposta(), 45801);
    // The entry is still returned, but the patient is cleared: keeping 35005 would pair the entry
    // with somebody else's record.
    EXPECT_EQ(pacienteAtual(), -1);
}

TEST_F(LocalizaPacienteEsperaTest, ThePatientLookupTakesTheEntryPickedThere)
{
    // The lookup opens the search by its registered name, so the registration has to come before
    // the click.
    ListaEsperaJanelas::registra();
    // Plays the user inside the modal search: makes 45802 current, then selects it.
    dialogs.onModal(QStringLiteral("LocalizaPacienteEspera"), [](QWidget *w) {
        auto *f = static_cast<TLocalizaPacienteEspera *>(w);
        f->dsListaEspera->locate(QStringLiteral("Espera_Codigo"), 45802);
        FormDriver(f).click(QStringLiteral("btnSelecionar"));
    });
    TLocalizarPaciente lookup({.pPacienteListaEspera = QStringLiteral("SIMX"),
                               .DataInilistaE = QDateTime(QDate(2026, 3, 10), QTime(0, 0)),
                               .MedCodigolistaE = 1});
    lookup.show();
    QCoreApplication::processEvents();
    FormDriver(&lookup).click(QStringLiteral("btnListaEspera"));
    // The choice must arrive in three places that agree: the shared patient dataset, and the
    // patient and entry codes the lookup keeps for the booking.
    EXPECT_EQ(pacienteAtual(), 35006);
    EXPECT_EQ(lookup.pPacienteEspera(), 35006);
    EXPECT_EQ(lookup.pCodigoEspera(), 45802);
}

// The search closed without a choice hands nothing back: the entry picked before stays the
// booking's, with its patient.
TEST_F(LocalizaPacienteEsperaTest, ClosingTheSearchKeepsTheEntryPickedBefore)
{
    ListaEsperaJanelas::registra();
    const auto fecha = [](QWidget *w) { static_cast<QDialog *>(w)->reject(); };
    dialogs.onModal(QStringLiteral("LocalizaPacienteEspera"), fecha);
    // A rejected window gives no value at all, which differs from the -1 that resposta() holds
    // after selecting on an empty list.
    EXPECT_EQ(RegisteredForms::escolhe(Aberturas::kLocalizaPacienteEspera, abertura), std::nullopt);

    TLocalizarPaciente lookup({.pPacienteListaEspera = QStringLiteral("SIMX"),
                               .DataInilistaE = QDateTime(QDate(2026, 3, 10), QTime(0, 0)),
                               .MedCodigolistaE = 1});
    lookup.show();
    QCoreApplication::processEvents();
    dialogs.onModal(QStringLiteral("LocalizaPacienteEspera"), [](QWidget *w) {
        auto *f = static_cast<TLocalizaPacienteEspera *>(w);
        f->dsListaEspera->locate(QStringLiteral("Espera_Codigo"), 45802);
        FormDriver(f).click(QStringLiteral("btnSelecionar"));
    });
    FormDriver(&lookup).click(QStringLiteral("btnListaEspera"));
    EXPECT_EQ(lookup.pCodigoEspera(), 45802);
    // From here the same window is closed instead of answered, so the second click must leave
    // 45802 and its patient as the first one set them.
    dialogs.onModal(QStringLiteral("LocalizaPacienteEspera"), fecha);
    FormDriver(&lookup).click(QStringLiteral("btnListaEspera"));
    EXPECT_EQ(lookup.pCodigoEspera(), 45802);
    EXPECT_EQ(lookup.pPacienteEspera(), 35006);
}

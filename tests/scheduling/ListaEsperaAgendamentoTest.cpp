// The waiting lists reached from the agenda's "Agendar" on a free slot: "Sim" to the patients
// waiting for a cancellation moves one of them into the slot; the patient lookup's waiting-list
// search picks an entry that the booking then marks booked.
#include "AgendaAcoesSupport.h"

#include "FormDriver.h"
#include "ListaEsperaJanelas.h"
#include "frmAgendaConsultaAgendamento.h"
#include "frmAgendar.h"
#include "frmLocalizaPacienteEspera.h"
#include "frmlistaEsperaForm2.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace AgendaTeste;
using AgendaMenu::Item;

namespace {

// Books a free slot from the agenda's menu along two routes and checks the rows each leaves in the
// database. Both tests seed a slot with status H, queue the answers and modal handlers, and then
// trigger the menu item, because the dialogs run inside that call. One route transfers an existing
// appointment from a later day; the other books a patient taken from the doctor's waiting entries.
// Handlers pass what they saw out through captured locals, which are asserted once the menu call
// has returned.
const QString kNomeDrJose = QStringLiteral("Dr. José Araújo");

class ListaEsperaAgendamentoTest : public AgendaFixture
{
public:
    void SetUp() override
    {
        TestDatabase::reset({"cad_paciente", "configura_guias", "medico_operadora", "recebimentos"});
        AgendaFixture::SetUp();
        // Runs after the base set-up, so no waiting row left by it can change the count of 1 that
        // the first test expects in the question.
        exec("DELETE FROM vestrel35_clientes.aguarda_desistencia_agenda");
        exec("DELETE FROM vestrel35_clientes.configura_guias");
        frmAgendaConsulta::registraAgendamento();
        ListaEsperaJanelas::registra();
    }

    void TearDown() override
    {
        // The actions are not tied to one form object, so they are taken out here before the next
        // test starts.
        for (Item i : {Item::Agendar, Item::Alterar, Item::Presente, Item::Realizado})
            frmAgendaConsulta::removeAcao(i);
        AgendaFixture::TearDown();
    }
};

} // namespace

// The 20th at 14:00 moved into the free slot of the 12th at 09:30.
TEST_F(ListaEsperaAgendamentoTest, SimThenAgendarMovesTheWaitingAppointmentIntoTheSlot)
{
    const QDate dia12(2026, 3, 12), dia20(2026, 3, 20);
    const qint64 livre = slot(kJose, dia12, "09:30", "H");
    // The note 'Cedo' is traced twice below: copied to the slot, and extended with the transfer
    // text on the origin.
    const qint64 origem = slot(kJose, dia20, "14:00", "A", 35002, QStringLiteral("Con_PriVez, Con_Observ, Cbo_Codigo"),
                               QStringLiteral("'N', 'Cedo', '225125'"));
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.aguarda_desistencia_agenda (Cli_ID, Con_Codigo, ada_Espera) "
                        "VALUES (1, %1, 'S')")
             .arg(origem));
    open();
    escolhe(kNomeDrJose, dia12);
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Existe(m) 1 paciente(s) aguardando desistência"));
    dialogs.answerMessageBox(Dialogs::Ok, frmlistaEsperaForm2::kMsgTransferida);
    // No record count is -1, so a handler that did not run fails the check below.
    int listados = -1;
    dialogs.onModal(QStringLiteral("listaEsperaForm2"), [&listados](QWidget *w) {
        auto *f = static_cast<TlistaEsperaForm2 *>(w);
        listados = f->dsListaEspera->recordCount();
        f->Agendar1->trigger();
    });
    menu(Item::Agendar, livre);
    EXPECT_EQ(listados, 1);
    EXPECT_EQ(col(livre, "Con_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35002);
    EXPECT_EQ(col(livre, "Con_Observ").toString(), QStringLiteral("Cedo"));
    EXPECT_EQ(col(origem, "Con_Status").toString(), QStringLiteral("T"));
    // The suffix is the target's date and hour, appended to the origin's own note.
    EXPECT_EQ(col(origem, "Con_Observ").toString(), QStringLiteral("Cedo transferido para: 12/03/2026, 09:30"));
    // The old hour keeps the transferred row and gains a free one, so 14:00 can be booked again.
    EXPECT_EQ(letrasAs(kJose, dia20, "14:00"), (QStringList{"T", "H"}));
    // The agenda shows the slot booked.
    ASSERT_TRUE(lista()->locate(QStringLiteral("Con_Codigo"), livre));
    EXPECT_EQ(lista()->value(QStringLiteral("Con_Status")).toString(), QStringLiteral("A"));
}

// "Agendar" → the lookup's waiting-list button → pick → the booking shows its notice, saves, and
// the entry is booked with that appointment.
TEST_F(ListaEsperaAgendamentoTest, APatientPickedFromTheWaitingListIsBookedAndTheEntryMarked)
{
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.lista_espera (Espera_Codigo, Cli_ID, Med_ID, Pac_Codigo, "
                        "Esp_DataIni, Esp_DataFim, Esp_TemFim, Esp_Status, Esp_Observacao, Esp_log) VALUES "
                        "(45801, 1, 1, 35002, '%1', '%1', 'N', 'A', 'Tardes', '')")
             .arg(kHoje.addDays(-5).toString(Qt::ISODate)));
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    open();
    escolhe(kNomeDrJose, kHoje);
    QString observacao;
    // This window opens from inside the lookup's handler below, so its own handler has to be
    // registered before the menu call.
    dialogs.onModal(QStringLiteral("LocalizaPacienteEspera"), [&observacao](QWidget *w) {
        auto *f = static_cast<TLocalizaPacienteEspera *>(w);
        observacao = f->memoObservacao->toPlainText();
        FormDriver(w).click(QStringLiteral("btnSelecionar"));
    });
    dialogs.onModal(QStringLiteral("LocalizarPaciente"), [](QWidget *w) {
        FormDriver d(w);
        // The click returns after the nested waiting list has closed; the second click then
        // confirms the patient it left in the lookup.
        d.click(QStringLiteral("btnListaEspera"));
        d.click(QStringLiteral("btnSelecionar"));
    });
    bool aviso = false;
    dialogs.onModal(QStringLiteral("Agendar"), [&aviso](QWidget *w) {
        auto *f = static_cast<TAgendar *>(w);
        // Read inside the handler, while the booking window is still on screen.
        aviso = f->lbListaEspera->isVisible()
                && f->lbListaEspera->text() == QStringLiteral("Agendamento de paciente da lista de espera");
        f->rbNormal->click();
        FormDriver(w).click(QStringLiteral("btnSalvar"));
    });
    menu(Item::Agendar, livre);
    EXPECT_EQ(observacao, QStringLiteral("Tardes"));
    EXPECT_TRUE(aviso);
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35002);
    // The entry goes from A to E and stores the code of the appointment that used it.
    EXPECT_EQ(scalar("SELECT Esp_Status FROM vestrel35_clientes.lista_espera WHERE Espera_Codigo=45801").toString(),
              QStringLiteral("E"));
    EXPECT_EQ(scalar("SELECT Con_Codigo FROM vestrel35_clientes.lista_espera WHERE Espera_Codigo=45801").toLongLong(),
              livre);
}

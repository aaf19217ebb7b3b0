// The agenda form driven offscreen: the lists of doctors, the day's listing with its colours,
// icons and counters, the check box, the calendar's marks, the timers, the layout file, the
// menu's states and wiring, and the arrival order.
#include "frmAgendaConsulta.h"

#include "DatasetTableModel.h"
#include "DeferredTimer.h"
#include "DialogMessage.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "TestClock.h"
#include "Folders.h"
#include "FormDriver.h"
#include "FormOpening.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "RecordedDesktop.h"
#include "ShellWindow.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>

#include <gtest/gtest.h>

#include <memory>

using AgendaMenu::Item;

namespace {

const QDate kHojeConsulta(2026, 3, 10); // a Tuesday
const qint64 kJoseConsulta = 1;         // the demo doctor of the head office
const qint64 kMarinaConsulta = 32001;
// A group stands where a doctor does: slots are stored under its key as Med_ID, and a doctor joins
// it through Med_IDGrupo.
const qint64 kGrupo = 32010; // "Grupo Ortopedia"

// Gives each test an agenda over emptied tables, with the clock, the timers and the dialogs under
// the test's control. Unlike AgendaFixture it wires nothing to the menu, so a test that wires an
// item has to remove it again. Rows written after open stay unseen until a search, a timer tick or
// a reload reads the day once more.
class AgendaConsultaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The doctors are reset too because some tests change their group, their status or the
        // showing of faces, and such a change would otherwise reach the next test.
        TestDatabase::reset({"consulta", "lista_sequenciachegada", "feriadosrecessos", "agenda_bloqueio",
                             "lista_espera", "aguarda_desistencia_agenda", "cad_medicos"});
        db = TestDatabase::connection();
        // Every test writes the days it looks at.
        for (const char *table :
             {"consulta", "lista_sequenciachegada", "feriadosrecessos", "agenda_bloqueio", "lista_espera"})
            exec(QStringLiteral("DELETE FROM vestrel35_clientes.%1").arg(QString::fromLatin1(table)));
        // A copied appointment left by another test would enable the paste items on free rows.
        frmAgendaConsulta::CCodigoTransfere = 0;
    }

    void TearDown() override
    {
        // Destroying the form writes its layout file, so the files and their folder can be removed
        // only after it.
        form.reset();
        for (const QString &file : std::as_const(layoutFiles))
            QFile::remove(file);
        QDir(QFileInfo(TAgendaConsulta::arquivoLayout()).absolutePath()).removeRecursively();
    }

    void exec(const QString &sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // A slot of the agenda; a patient makes it an appointment.
    qint64 slot(qint64 medId, const QDate &day, const char *hora, const char *status, qint64 pac = 0,
                qint64 cliId = TestSession::Matriz, const QString &extraColumns = {}, const QString &extraValues = {})
    {
        // Here Con_Tipo is 'N' for free slots too, Op_ID is not written, and the clinic comes
        // before the extra columns in the parameters. hora has the form "08:30", from which
        // Con_Data_Horario becomes the day followed by 08:30:00.
        QSqlQuery q(db);
        const QString sql =
            QStringLiteral(
                "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, "
                "Med_ID, Con_Status, Pac_Codigo, Con_Origem, Con_Tipo%1) VALUES (%2, '%3', '%4', '%3 %4:00', "
                "%5, '%6', %7, 'C', 'N'%8)")
                .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns)
                .arg(cliId)
                .arg(day.toString(Qt::ISODate), QString::fromLatin1(hora))
                .arg(medId)
                .arg(QString::fromLatin1(status), pac ? QString::number(pac) : QStringLiteral("NULL"))
                .arg(extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }

    // Logs in and shows the agenda as the menu does.
    TAgendaConsulta &open(TestSession::User user, qint64 cliId = TestSession::Matriz)
    {
        // A form still open has to go before the login changes, or it would save its columns under
        // the new login's file name.
        form.reset();
        TestSession::loginAs(user, cliId);
        form = std::make_unique<TAgendaConsulta>();
        // Recorded after the login, since the name of the file depends on it.
        layoutFiles << TAgendaConsulta::arquivoLayout();
        form->show();
        QCoreApplication::processEvents();
        return *form;
    }

    void close() { form.reset(); }

    QStringList items(QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    CatalogDataset *lista() { return DmClinica->dsAgendaConsulta; }

    QStringList listed(const char *field = "Con_Hora")
    {
        // Values are taken by row number, so the list keeps the order of the search and holds just
        // what the last read brought. An hour appears twice when two rows share it.
        QStringList out;
        const int col = lista()->fieldIndex(QString::fromLatin1(field));
        for (int i = 0; i < lista()->recordCount(); ++i)
            out << lista()->valueAt(i, col).toString().trimmed();
        return out;
    }

    QStringList counters()
    {
        // The order is that of the letters H, A, J, E, P, R, F, C and T, with the total at the
        // end. The expected lists in the tests rely on it, so a label moved here breaks them.
        QStringList out;
        for (QLabel *l :
             {form->lbLivres, form->lbAgendados, form->lbConfirmados, form->lbEsperas, form->lbPresentes,
              form->lbRealizados, form->lbFaltas, form->lbCancelados, form->lbTransferidos, form->lbTotalAgendado})
            out << l->text();
        return out;
    }

    // Chooses a doctor in the box as a user does (the search runs under the wait message).
    void choose(const QString &name)
    {
        // setCurrentIndex alone does not send activated, which Qt keeps for a user's choice, so
        // the signal is emitted here to start the search.
        const int i = form->lkpMedico->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        form->lkpMedico->setCurrentIndex(i);
        Q_EMIT form->lkpMedico->activated(i);
        QCoreApplication::processEvents();
    }

    // A click on a day of the calendar.
    void clickDay(const QDate &day)
    {
        // Selecting a date from code does not send clicked, so the signal follows by hand once the
        // date is already in place for the handler to read.
        form->Calendario->setSelectedDate(day);
        Q_EMIT form->Calendario->clicked(day);
        QCoreApplication::processEvents();
    }

    QColor rowColor(int row)
    {
        // Column 1 stands for the whole row in the colour checks.
        auto *model = form->GrListaConsulta->model();
        return model->data(model->index(row, 1), Qt::BackgroundRole).value<QColor>();
    }

    QSqlDatabase db;
    // The later times in the tests count from this 09:10: 75 seconds on gives 09:11:15.
    FixedClock clock{QDateTime(kHojeConsulta, QTime(9, 10))};
    ManualTimers timers; // the agenda's refreshes tick only when a test moves them on
    ScriptedDialogs dialogs;
    std::unique_ptr<TAgendaConsulta> form;
    QStringList layoutFiles;
};

} // namespace

TEST_F(AgendaConsultaTest, AnEmployeeSeesTheFirstDoctorsDayWithCountersAndNothingOfAnotherClinic)
{
    // José's day holds nine rows: three H and one each of A, C, T, P, J and G. C and T share their
    // hour with a free slot, as when the time of a cancelled or transferred appointment is open
    // again. The rows of the next day, of Marina and of the branch are there to be left out.
    slot(kJoseConsulta, kHojeConsulta, "08:00", "H");
    slot(kJoseConsulta, kHojeConsulta, "08:30", "A", 35001);
    slot(kJoseConsulta, kHojeConsulta, "09:00", "C", 35002);
    slot(kJoseConsulta, kHojeConsulta, "09:00", "H");
    slot(kJoseConsulta, kHojeConsulta, "09:30", "T", 35003);
    slot(kJoseConsulta, kHojeConsulta, "09:30", "H");
    slot(kJoseConsulta, kHojeConsulta, "10:00", "P", 35006);
    slot(kJoseConsulta, kHojeConsulta, "10:30", "J", 35007);
    slot(kJoseConsulta, kHojeConsulta, "11:00", "G", 35007);
    slot(kJoseConsulta, kHojeConsulta.addDays(1), "08:00", "H");
    slot(kMarinaConsulta, kHojeConsulta, "07:00", "H");
    // Another clinic's rows under the same doctor's key and day never show nor count.
    slot(kJoseConsulta, kHojeConsulta, "07:30", "A", 35011, TestSession::Filial);
    slot(kJoseConsulta, kHojeConsulta, "12:00", "H", 0, TestSession::Filial);

    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    FormDriver drive(&agenda);
    for (const char *name :
         {"lkpLocal",     "lkpMedico",     "Calendario",   "ckbExibeExcluido", "GrListaConsulta", "lbDataAgenda",
          "lbMedico",     "lbLivres",      "lbAgendados",  "lbConfirmados",    "lbEsperas",       "lbPresentes",
          "lbRealizados", "lbFaltas",      "lbCancelados", "lbTransferidos",   "lbTotalAgendado", "lbTempo",
          "lbQtdeWhats",  "lbListaEspera", "ShapeLista",   "btnAjuda",         "PopupMenu1"})
        EXPECT_NE(agenda.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // The timers are not widgets, so they are looked up by their own type.
    for (const char *name : {"TimerAtualizaConsulta", "TimerListaEspera"})
        EXPECT_NE(agenda.findChild<DeferredTimer *>(QString::fromLatin1(name)), nullptr) << name;
    for (const AgendaMenu::Entry &e : AgendaMenu::entries())
        EXPECT_EQ(agenda.acao(e.item)->objectName(), QLatin1String(e.objectName));
    EXPECT_EQ(drive.text("lbTitulo"), QStringLiteral("AGENDA MÉDICA"));
    EXPECT_EQ(items(agenda.lkpMedico), (QStringList{"Dr. José Araújo", "Dra. Marina Lopes", "Grupo Ortopedia"}));
    EXPECT_EQ(agenda.lkpMedico->currentText(), QStringLiteral("Dr. José Araújo"));
    EXPECT_EQ(agenda.lkpLocal->itemText(0), DmClinica->dsEmpresa->value("Cli_Fantasia").toString());
    EXPECT_FALSE(agenda.lkpLocal->isEnabled());
    EXPECT_EQ(agenda.dataCalendario(), kHojeConsulta);
    EXPECT_EQ(agenda.medIdAgenda(), kJoseConsulta);

    // With the check box off, C, T and G are left out, so six of the nine rows remain.
    EXPECT_EQ(listed(), (QStringList{"08:00", "08:30", "09:00", "09:30", "10:00", "10:30"}));
    EXPECT_EQ(listed("Con_Status"), (QStringList{"H", "A", "H", "H", "P", "J"}));
    // C and T are counted although they are not listed. The total of 3 is A, J and P together;
    // free, cancelled and transferred rows add nothing to it, and neither does the G row.
    EXPECT_EQ(counters(), (QStringList{"3", "1", "1", "0", "1", "0", "0", "1", "1", "Total agendado: 3"}));
    EXPECT_EQ(drive.text("lbDataAgenda"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(drive.text("lbMedico"), QStringLiteral("Dr. José Araújo"));
    // Row 1 is the A at 08:30 and row 4 the P at 10:00.
    EXPECT_EQ(rowColor(1), QColor(0xE3, 0xF4, 0xFD));
    EXPECT_EQ(rowColor(4), QColor(0x9C, 0xAE, 0xF5));
    EXPECT_TRUE(agenda.TimerAtualizaConsulta->isActive());
    EXPECT_FALSE(agenda.lbListaEspera->isVisible());

    // The employee's menu: booking items shown, the doctor's own items hidden.
    EXPECT_TRUE(agenda.acao(Item::Agendar)->isVisible());
    EXPECT_FALSE(agenda.acao(Item::Prontuario)->isVisible());
    EXPECT_FALSE(agenda.acao(Item::ExibirCarinhas)->isVisible());
    EXPECT_TRUE(agenda.acao(Item::Guias)->isVisible());

    // Another doctor reloads; then a group of care hides "Guias".
    choose(QStringLiteral("Dra. Marina Lopes"));
    EXPECT_EQ(listed(), QStringList{"07:00"});
    EXPECT_EQ(counters().first(), QStringLiteral("1"));
    choose(QStringLiteral("Grupo Ortopedia"));
    // The group has no slot on this day, so the listing must be empty and not keep Marina's row.
    EXPECT_TRUE(lista()->isEmpty());
    EXPECT_FALSE(agenda.acao(Item::Guias)->isVisible());
    EXPECT_FALSE(agenda.acao(Item::SepProntuario)->isVisible());
    choose(QStringLiteral("Dr. José Araújo"));
    EXPECT_TRUE(agenda.acao(Item::Guias)->isVisible());

    // Another day reloads too.
    clickDay(kHojeConsulta.addDays(1));
    // José is the chosen doctor again, so what shows is his one slot of the next day.
    EXPECT_EQ(listed(), QStringList{"08:00"});
    EXPECT_EQ(drive.text("lbDataAgenda"), QStringLiteral("11/03/2026"));
}

// A doctor's list holds himself and his group, without Marina, whom the employee's list does show.
// The group is set before the form opens so that the opening already finds it.
TEST_F(AgendaConsultaTest, ADoctorSeesHimselfAndHisGroupWithHisOwnMenu)
{
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_IDGrupo=%1 WHERE Cli_ID=1 AND Med_ID=%2")
             .arg(kGrupo)
             .arg(kJoseConsulta));
    slot(kJoseConsulta, kHojeConsulta, "08:00", "A", 35001);
    slot(kGrupo, kHojeConsulta, "14:00", "H");

    TAgendaConsulta &agenda = open(TestSession::User::Medico);
    EXPECT_EQ(items(agenda.lkpMedico), (QStringList{"Dr. José Araújo", "Grupo Ortopedia"}));
    EXPECT_EQ(agenda.lkpMedico->currentText(), QStringLiteral("Dr. José Araújo"));
    // Opening shows his own 08:00 and not the group's 14:00, which appears only once the group is
    // chosen. The two agendas are never merged.
    EXPECT_EQ(listed(), QStringList{"08:00"});
    EXPECT_TRUE(agenda.acao(Item::Prontuario)->isVisible());
    EXPECT_TRUE(agenda.acao(Item::ExibirCarinhas)->isVisible());
    EXPECT_TRUE(agenda.acao(Item::Agendar)->isVisible()) << "an administrator doctor has full rights";
    choose(QStringLiteral("Grupo Ortopedia"));
    EXPECT_EQ(listed(), QStringList{"14:00"});
    EXPECT_FALSE(agenda.acao(Item::Guias)->isVisible());
}

// Listing and counters are separate results. The check box rereads the listing alone, which the
// slot added at 10:00 brings out: it joins the rows while the count of free slots stays at 2.
TEST_F(AgendaConsultaTest, TheCheckBoxShowsCancelledAndTransferredRowsInTheirColoursAndLeavesTheCounters)
{
    slot(kJoseConsulta, kHojeConsulta, "09:00", "C", 35002);
    slot(kJoseConsulta, kHojeConsulta, "09:00", "H");
    slot(kJoseConsulta, kHojeConsulta, "09:30", "T", 35003);
    slot(kJoseConsulta, kHojeConsulta, "09:30", "H");
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    const QStringList before = counters();
    // Two free slots, one cancelled and one transferred row, and a total of 0 because none of
    // these kinds is a standing booking.
    EXPECT_EQ(before, (QStringList{"2", "0", "0", "0", "0", "0", "0", "1", "1", "Total agendado: 0"}));
    EXPECT_EQ(listed("Con_Status"), (QStringList{"H", "H"}));

    // A slot added meanwhile shows in the listing, but the counters are not recomputed.
    slot(kJoseConsulta, kHojeConsulta, "10:00", "H");
    FormDriver(&agenda).click("ckbExibeExcluido");
    // Rows of the same hour come in the order they were written: C and H at 09:00, T and H at
    // 09:30, then the new H. The colours below are therefore those of C in row 0, T in row 2 and a
    // free slot in row 1.
    ASSERT_EQ(listed("Con_Status"), (QStringList{"C", "H", "T", "H", "H"}));
    EXPECT_EQ(rowColor(0), QColor(0xFF, 0xD5, 0xFF));
    EXPECT_EQ(rowColor(2), QColor(0xFF, 0xA2, 0x75));
    EXPECT_EQ(rowColor(1), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_EQ(counters(), before);
    EXPECT_TRUE(agenda.TimerAtualizaConsulta->isActive());

    FormDriver(&agenda).click("ckbExibeExcluido");
    // Three free rows are now listed against a count of 2, so switching the box off does not
    // recount either.
    EXPECT_EQ(listed("Con_Status"), (QStringList{"H", "H", "H"}));
    EXPECT_EQ(counters(), before);
}

// Most days carry one cause for a mark, but two carry a second one to show which wins: bloqueado
// has a free slot and a block, feriadoNacional a holiday and a block. Both take the block's
// colour.
TEST_F(AgendaConsultaTest, TheCalendarMarksHolidaysFreeFullAndBlockedDays)
{
    const QDate livre = kHojeConsulta.addDays(1), lotado = kHojeConsulta.addDays(2),
                bloqueado = kHojeConsulta.addDays(3), feriadoNacional = kHojeConsulta.addDays(4),
                feriadoClinica = kHojeConsulta.addDays(5), outroMedico = kHojeConsulta.addDays(6);
    slot(kJoseConsulta, livre, "08:00", "H");
    slot(kJoseConsulta, lotado, "08:00", "A", 35001);
    slot(kJoseConsulta, bloqueado, "08:00", "H");
    // A fully booked day of Marina's must leave no mark, since the calendar is that of the chosen
    // doctor, José.
    slot(kMarinaConsulta, outroMedico, "08:00", "A", 35001);
    auto block = [&](const QDate &d) {
        exec(QStringLiteral(
                 "INSERT INTO vestrel35_clientes.agenda_bloqueio (Cli_ID, Med_ID, blo_Data, blo_DataInclusao, "
                 "blo_Status) VALUES (1, %1, '%2', NOW(), 'A')")
                 .arg(kJoseConsulta)
                 .arg(d.toString(Qt::ISODate)));
    };
    block(bloqueado);
    block(feriadoNacional);
    auto holiday = [&](qint64 cli, const QDate &d) {
        exec(QStringLiteral("INSERT INTO vestrel35_clientes.feriadosrecessos (FerData, Cli_ID, FerDescri) VALUES "
                            "('%1', %2, 'Feriado')")
                 .arg(d.toString(Qt::ISODate))
                 .arg(cli));
    };
    holiday(0, feriadoNacional);
    holiday(1, feriadoClinica);
    holiday(2, kHojeConsulta.addDays(7)); // another clinic's recess

    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    auto background = [&](const QDate &d) {
        const QTextCharFormat f = agenda.Calendario->dateTextFormat(d);
        // A format without a background would still report a valid black colour, so the property
        // is tested first. An unmarked day then gives an invalid colour, which the isValid checks
        // rely on.
        return f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : QColor();
    };
    EXPECT_EQ(background(livre), QColor(0xC4, 0xEC, 0xBD));
    EXPECT_EQ(background(lotado), QColor(0xFF, 0xA2, 0x75));
    EXPECT_EQ(background(bloqueado), QColor(0xFF, 0xB9, 0xB9));
    EXPECT_EQ(background(feriadoNacional), QColor(0xFF, 0xB9, 0xB9)) << "a blocked holiday is blocked";
    EXPECT_EQ(background(feriadoClinica), QColor(0xFF, 0xFF, 0x9F));
    EXPECT_FALSE(background(outroMedico).isValid());
    EXPECT_FALSE(background(kHojeConsulta.addDays(7)).isValid());
    EXPECT_EQ(agenda.Calendario->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(0xFF, 0, 0));

    // A blocked day cannot be booked from the menu, even on a free row.
    clickDay(bloqueado);
    // bloqueado has a free row, so only the block can disable the booking. The popup handler has
    // to run after each click on a day, because it works out the item states.
    agenda.PopupMenu1Popup();
    EXPECT_FALSE(agenda.acao(Item::Agendar)->isEnabled());
    clickDay(livre);
    agenda.PopupMenu1Popup();
    EXPECT_TRUE(agenda.acao(Item::Agendar)->isEnabled());
}

// The test calls the timer's handler directly, so each call is exactly one tick and no other tick
// can fall in between.
TEST_F(AgendaConsultaTest, TheTimerRereadsOnlyTodaysListing)
{
    slot(kJoseConsulta, kHojeConsulta, "08:00", "H");
    slot(kJoseConsulta, kHojeConsulta.addDays(1), "08:00", "H");
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    const QStringList before = counters();

    slot(kJoseConsulta, kHojeConsulta, "08:30", "H");
    // 09:10:00 plus 75 seconds is the 09:11:15 expected in the label.
    clock.advance(75);
    agenda.TimerAtualizaConsultaTimer();
    EXPECT_EQ(listed(), (QStringList{"08:00", "08:30"}));
    EXPECT_EQ(FormDriver(&agenda).text("lbTempo"), QStringLiteral("Atualizado: 09:11:15"));
    EXPECT_EQ(counters(), before) << "the refresh does not recompute the counters";
    EXPECT_TRUE(agenda.TimerAtualizaConsulta->isActive());

    clickDay(kHojeConsulta.addDays(1));
    slot(kJoseConsulta, kHojeConsulta.addDays(1), "08:30", "H");
    // One minute more would make 09:12:15. The label keeps 09:11:15 because the tick leaves
    // tomorrow's listing alone, and the click on the day did not write the label either. The slot
    // at 08:30 stays unseen for the same reason.
    clock.advance(60);
    agenda.TimerAtualizaConsultaTimer();
    EXPECT_EQ(listed(), QStringList{"08:00"}) << "another day is never refreshed by the timer";
    EXPECT_EQ(FormDriver(&agenda).text("lbTempo"), QStringLiteral("Atualizado: 09:11:15"));
    EXPECT_TRUE(agenda.TimerAtualizaConsulta->isActive());
}

namespace {
// Holds each error box open while time passes, as a user who reads it does, counting the boxes.
class SlowErrorBoxes : public ScriptedDialogs
{
public:
    void showError(const QString &text) override
    {
        // Counted before anything else, so that a box opened from inside whileShown, while this
        // one is still open, is counted as well. Either hook may be empty. whileShown plays the
        // time the box is open, and onClose runs last, just before control returns to the form.
        ++boxes;
        ScriptedDialogs::showError(text);
        if (whileShown)
            whileShown();
        if (onClose)
            onClose();
    }
    int boxes = 0;
    std::function<void()> whileShown;
    std::function<void()> onClose;
};
} // namespace

// One tick fails and opens a box, 400 ms pass inside it, and the form then gets control back. The
// timer must be stopped during the box and running afterwards, or boxes would pile up on the user.
TEST_F(AgendaConsultaTest, AFailingRefreshShowsOneErrorBoxAndTheTimerResumesAfterIt)
{
    slot(kJoseConsulta, kHojeConsulta, "08:00", "H");
    // The expected error is set on this object and not on the fixture's dialogs, since only this
    // class counts boxes and runs the hooks.
    SlowErrorBoxes boxes;
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    // With an interval of 30 ms, advancing the timers by 30 makes exactly one tick. start makes
    // the count begin here.
    agenda.TimerAtualizaConsulta->setInterval(30);
    agenda.TimerAtualizaConsulta->start();

    // The arrival order's table is gone for a while: the listing cannot be read.
    TestDatabase::execAsRoot(QStringLiteral("RENAME TABLE vestrel35_clientes.lista_sequenciachegada TO "
                                            "vestrel35_clientes.lista_sequenciachegada_fora"));
    // The guard gives the table its name back even when an ASSERT ends the test early; the
    // following tests need it.
    auto restore = qScopeGuard([] {
        TestDatabase::execAsRoot(QStringLiteral("RENAME TABLE vestrel35_clientes.lista_sequenciachegada_fora TO "
                                                "vestrel35_clientes.lista_sequenciachegada"));
    });
    // Starts as true so that the check at the end fails if onClose never runs.
    bool activeWhileShown = true;
    boxes.whileShown = [&] { timers.advance(400); }; // a dozen ticks' time
    // Runs after the 400 ms have passed and before the form resumes its timer. The interval has to
    // be raised here because the table is still gone: at 30 ms, the later advance of 100 would
    // bring three more failing ticks.
    boxes.onClose = [&] {
        activeWhileShown = agenda.TimerAtualizaConsulta->isActive();
        agenda.TimerAtualizaConsulta->setInterval(60000); // one box is enough for this test
    };
    boxes.acceptError().times(1);
    timers.advance(30);
    ASSERT_EQ(boxes.boxes, 1);
    timers.advance(100);
    EXPECT_EQ(boxes.boxes, 1) << "ticks that fell while the box was open show no further box";
    EXPECT_FALSE(activeWhileShown) << "the timer waits while the box is open";
    EXPECT_TRUE(agenda.TimerAtualizaConsulta->isActive()) << "and resumes once it is closed";
}

// The icons are worked out from the clock at each call, so moving the clock changes them without a
// new search.
TEST_F(AgendaConsultaTest, APresentPatientsClockFollowsTheTimeOnTheAppointmentsDayOnly)
{
    slot(kJoseConsulta, kHojeConsulta, "09:00", "P", 35001);
    slot(kJoseConsulta, kHojeConsulta, "09:00", "A", 35002);
    slot(kJoseConsulta, kHojeConsulta.addDays(1), "09:00", "P", 35003);
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    ASSERT_EQ(listed("Con_Status"), (QStringList{"P", "A"}));
    // Icon 4 is the face of P and 0 that of A. Ten minutes after the 09:00 appointment P has icon
    // 7 beside its face, at 31 minutes it has icon 1, and two minutes before the hour it has the
    // face alone. A shares the hour but gets no second icon.
    EXPECT_EQ(agenda.iconesStatus(0), (QList<int>{4, 7}));
    EXPECT_EQ(agenda.iconesStatus(1), QList<int>{0});
    clock.set(QDateTime(kHojeConsulta, QTime(9, 31)));
    EXPECT_EQ(agenda.iconesStatus(0), (QList<int>{4, 1}));
    clock.set(QDateTime(kHojeConsulta, QTime(8, 58)));
    EXPECT_EQ(agenda.iconesStatus(0), QList<int>{4});
    // The same time on another day's present patient: the face alone.
    clock.set(QDateTime(kHojeConsulta, QTime(9, 10)));
    // At this same 09:10 today's patient had icons 4 and 7. Tomorrow's has only 4, so the date is
    // compared and not just the hour.
    clickDay(kHojeConsulta.addDays(1));
    ASSERT_EQ(listed("Con_Status"), QStringList{"P"});
    EXPECT_EQ(agenda.iconesStatus(0), QList<int>{4});
}

TEST_F(AgendaConsultaTest, ADoctorWhoHidesTheFacesHidesThemForHisOwnAgendaOnly)
{
    // 'X' hides the faces. It stays set through the whole test, so the employee's view at the end
    // proves that the login matters and not just the doctor whose agenda is shown.
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_ExibeCarinhas='X', Med_IDGrupo=%1 "
                        "WHERE Cli_ID=1 AND Med_ID=%2")
             .arg(kGrupo)
             .arg(kJoseConsulta));
    slot(kJoseConsulta, kHojeConsulta, "08:00", "A", 35001);
    slot(kGrupo, kHojeConsulta, "08:00", "J", 35002);
    {
        TAgendaConsulta &agenda = open(TestSession::User::Medico);
        // The row exists and has status A, which would give icon 0; the empty list comes from the
        // doctor's setting.
        EXPECT_TRUE(agenda.iconesStatus(0).isEmpty());
        choose(QStringLiteral("Grupo Ortopedia"));
        EXPECT_EQ(agenda.iconesStatus(0), QList<int>{3}) << "the group's agenda keeps its faces";
        // Closed inside the block so that the reference does not outlive the form it points to.
        close();
    }
    // (a doctor of a group is reached through his group in an employee's list)
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_IDGrupo=NULL WHERE Cli_ID=1 AND Med_ID=%1")
             .arg(kJoseConsulta));
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    // Makes sure that row 0 below is José's, the doctor with the faces switched off; on another
    // agenda the icon would prove nothing.
    ASSERT_EQ(agenda.medicoEscolhido(), kJoseConsulta);
    EXPECT_EQ(agenda.iconesStatus(0), QList<int>{0}) << "an employee sees them on the same agenda";
}

TEST_F(AgendaConsultaTest, AMovedColumnSurvivesClosing)
{
    slot(kJoseConsulta, kHojeConsulta, "08:00", "H");
    TAgendaConsulta *agenda = &open(TestSession::User::FuncionarioTodos);
    QHeaderView *header = agenda->GrListaConsulta->horizontalHeader();
    auto *model = static_cast<DatasetTableModel *>(agenda->GrListaConsulta->model());
    const int paciente = model->columnOf(QStringLiteral("Pac_Nome"));
    // moveSection works with visual positions while columnOf gives the model's column, hence the
    // visualIndex call. Target 0 is the leftmost place.
    header->moveSection(header->visualIndex(paciente), 0);
    agenda->GrListaConsulta->setColumnWidth(paciente, 300);
    const QString file = TAgendaConsulta::arquivoLayout();
    // Closing is what writes the file. The header and the model die with the form, so both are
    // fetched again after the second opening.
    close();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(file.contains(QStringLiteral("/Vestrel/")));
    EXPECT_TRUE(file.endsWith(QStringLiteral("AGTCF2024.INI")));

    agenda = &open(TestSession::User::FuncionarioTodos);
    model = static_cast<DatasetTableModel *>(agenda->GrListaConsulta->model());
    header = agenda->GrListaConsulta->horizontalHeader();
    // Asks for the column shown first, so the check holds whether the saved order is restored in
    // the model or in the header.
    const int first = header->logicalIndex(0);
    EXPECT_EQ(model->columns().at(first).field, QStringLiteral("Pac_Nome"));
    EXPECT_EQ(agenda->GrListaConsulta->columnWidth(first), 300);
    // A moved column must be neither lost nor doubled, so the count of designed columns stays the
    // same.
    EXPECT_EQ(model->columns().size(), 22);
}

TEST_F(AgendaConsultaTest, AnUnreadableLayoutFileGivesTheDesignedColumns)
{
    // Names and order are compared exactly. A column added, renamed or moved in the grid has to be
    // changed here, and an added one also in the count of 22 in the test before.
    const QStringList designed{"Con_Status",
                               "Tipo",
                               "con_ref",
                               "PelaInternet",
                               "Con_Hora",
                               "Ordem Chegada",
                               "ConHoraPresente",
                               "Pac_Nome",
                               "Idade",
                               "Pac_Fone1",
                               "Pac_Fone2",
                               "Op_Fantasia",
                               "Tipo de Atendimento",
                               "Primeira Vez",
                               "Aguarda desistência?",
                               "Con_Observ",
                               "ConHoraInicioAtendimento",
                               "ConHoraFimAtendimento",
                               "Pac_Codigo",
                               "Con_Codigo",
                               "Con_Encaixe",
                               "Cbo_Descricao"};
    // Garbage is not readable as settings, Directory puts a folder where the file belongs, and
    // UnknownColumns is well formed but names a field the grid does not have.
    enum class Bad { Garbage, Directory, UnknownColumns };
    for (Bad bad : {Bad::Garbage, Bad::Directory, Bad::UnknownColumns}) {
        SCOPED_TRACE(int(bad));
        // The login has to come first because the file is named after it. open logs in as the same
        // user, so the form meets exactly the file prepared here.
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        const QString file = TAgendaConsulta::arquivoLayout();
        QDir().mkpath(QFileInfo(file).absolutePath());
        // Either a file or a folder may be in the way, so both kinds of removal are tried; the one
        // that does not apply does no harm.
        QFile::remove(file);
        QDir(file).removeRecursively();
        if (bad == Bad::Directory) {
            ASSERT_TRUE(QDir().mkpath(file));
        } else {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The length is given because the first byte is zero: built without it, the array
            // would end there and the file would be empty.
            f.write(bad == Bad::Garbage ? QByteArray("\x00\xff[Columns\x01=\xfe\n\x80\x81", 12)
                                        : QByteArray("[Columns]\n1\\Field=Nada\n1\\Width=5\nsize=1\n"));
        }
        TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
        auto *model = static_cast<DatasetTableModel *>(agenda.GrListaConsulta->model());
        QStringList fields;
        for (const GridColumn &c : model->columns())
            fields << c.field;
        EXPECT_EQ(fields, designed);
        // The width is checked too, so that nothing from a bad file, such as the 5 in
        // UnknownColumns, reaches the grid.
        EXPECT_EQ(agenda.GrListaConsulta->columnWidth(model->columnOf(QStringLiteral("Pac_Nome"))), 222);
        close(); // saving over a directory fails quietly
        QDir(file).removeRecursively();
        QFile::remove(file);
    }
}

TEST_F(AgendaConsultaTest, WithoutADoctorTheSearchAsksForOne)
{
    // With all doctors of the branch inactive the box is empty. The message is expected twice,
    // once from the search at opening and once from the click on the check box, which searches
    // again.
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_Status='I' WHERE Cli_ID=2"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione o médico.")).times(2);
    TAgendaConsulta &agenda = open(TestSession::User::Administrador, TestSession::Filial);
    EXPECT_EQ(agenda.lkpMedico->count(), 0);
    // Without a doctor the search stops before it opens the dataset, and no refresh is started for
    // a listing that does not exist.
    EXPECT_FALSE(lista()->isOpen());
    EXPECT_FALSE(agenda.TimerAtualizaConsulta->isActive());
    FormDriver(&agenda).click("ckbExibeExcluido");
    EXPECT_FALSE(agenda.TimerAtualizaConsulta->isActive());
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VESTREL DIZEZURI"));
    // The menu of a listing never opened: only "Localizar".
    agenda.PopupMenu1Popup();
    EXPECT_TRUE(agenda.acao(Item::Localizar)->isEnabled());
    EXPECT_FALSE(agenda.acao(Item::AgendarEncaixe)->isEnabled());
    EXPECT_FALSE(agenda.acao(Item::Agendar)->isEnabled());
}

TEST_F(AgendaConsultaTest, MenuItemsAreEnabledByTheRowAndRunWhatTheyAreWiredTo)
{
    // Row 0 is free, row 1 is a booking with Con_repasse 'S' and row 2 a booking without it. Apart
    // from hour and patient, rows 1 and 2 differ by that column alone: it switches off the status
    // and receiving items but still lets the booking be copied.
    slot(kJoseConsulta, kHojeConsulta, "08:00", "H");
    slot(kJoseConsulta, kHojeConsulta, "08:30", "A", 35001, TestSession::Matriz, QStringLiteral("Con_repasse"),
         QStringLiteral("'S'"));
    slot(kJoseConsulta, kHojeConsulta, "09:00", "A", 35002);
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    FormDriver drive(&agenda);
    struct Case
    {
        int row;
        bool agendar, status, receber, copiar;
    };
    for (const Case &c :
         {Case{0, true, false, false, false}, Case{1, false, false, false, true}, Case{2, false, true, true, true}}) {
        // The popup handler looks at the current row, so the row is picked before it runs.
        drive.pickRow("GrListaConsulta", c.row);
        agenda.PopupMenu1Popup();
        SCOPED_TRACE(c.row);
        EXPECT_EQ(agenda.acao(Item::Agendar)->isEnabled(), c.agendar);
        EXPECT_EQ(agenda.acao(Item::StatusConsulta)->isEnabled(), c.status);
        EXPECT_EQ(agenda.acao(Item::Receber)->isEnabled(), c.receber);
        EXPECT_EQ(agenda.acao(Item::Copiar)->isEnabled(), c.copiar);
    }
    // A copied appointment waits: paste on the free row.
    frmAgendaConsulta::CCodigoTransfere = 99;
    // A key that is not zero is enough for this step, as only the item states are checked and
    // nothing is pasted.
    drive.pickRow("GrListaConsulta", 0);
    agenda.PopupMenu1Popup();
    EXPECT_TRUE(agenda.acao(Item::Colar)->isEnabled());
    EXPECT_TRUE(agenda.acao(Item::Transferir)->isEnabled());

    // Not wired yet: the user is told.
    ASSERT_FALSE(frmAgendaConsulta::temAcao(Item::Cancelar));
    // The check above is needed because wiring is static: an action left by another test would run
    // in place of this message.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Este recurso ainda não está disponível nesta versão."));
    agenda.acao(Item::Cancelar)->trigger();

    // Wired: the action runs on this agenda with its row, the refresh paused meanwhile.
    qint64 seen = 0;
    // Starts as true, so the check below fails unless the action has really run.
    bool pausedInside = true;
    frmAgendaConsulta::defineAcao(Item::Cancelar, [&](TAgendaConsulta &a) {
        // The pause lasts as long as this object lives. It keeps the timer stopped during the
        // action and lets it run again when the action returns, as the last check confirms.
        TAgendaConsulta::PausaAtualizacao pausa(a);
        pausedInside = a.TimerAtualizaConsulta->isActive();
        seen = a.linhaAtual()->value("Con_Codigo").toLongLong();
    });
    // The wiring outlives the form and the lambda refers to locals of this test, so it must be
    // removed before the test returns.
    auto unwire = qScopeGuard([] { frmAgendaConsulta::removeAcao(Item::Cancelar); });
    drive.pickRow("GrListaConsulta", 2);
    agenda.acao(Item::Cancelar)->trigger();
    // The action must see the row picked just before the trigger, row 2, and not row 0, on which
    // the popup handler last ran.
    EXPECT_EQ(seen, lista()->value("Con_Codigo").toLongLong());
    EXPECT_FALSE(pausedInside);
    EXPECT_TRUE(agenda.TimerAtualizaConsulta->isActive());
}

TEST_F(AgendaConsultaTest, TheArrivalOrderTakesWideKeysAndIgnoresADatabaseFailure)
{
    // An appointment number past the 32-bit range.
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, "
                        "Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Origem) VALUES (1, 5000000001, '%1', "
                        "'08:00', '%1 08:00:00', %2, 'E', 35001, 'C')")
             .arg(kHojeConsulta.toString(Qt::ISODate))
             .arg(kJoseConsulta));
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    // 5000000001 does not fit in 32 bits: cut down, it would become 5000000001 - 4294967296 =
    // 705032705, and the query for the full key would find nothing.
    agenda.GeraSequenciaChegada(QStringLiteral("insert"), kJoseConsulta, 5000000001LL);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Seq_Numero FROM vestrel35_clientes.lista_sequenciachegada "
                                      "WHERE Cli_ID=1 AND Con_Codigo=5000000001")));
    ASSERT_TRUE(q.next());
    // The arrival order was emptied in SetUp, so the first entry gets number 1.
    EXPECT_EQ(q.value(0).toInt(), 1);
    // The form read the day before the number existed, so the listing is read again before its
    // column is checked.
    agenda.RecarregaLista();
    EXPECT_EQ(listed("Ordem Chegada"), QStringList{"1"});

    // The routine fails: nothing reaches the user and the caller goes on.
    TestDatabase::execAsRoot(QStringLiteral("RENAME TABLE vestrel35_clientes.lista_sequenciachegada TO "
                                            "vestrel35_clientes.lista_sequenciachegada_fora"));
    auto restore = qScopeGuard([] {
        TestDatabase::execAsRoot(QStringLiteral("RENAME TABLE vestrel35_clientes.lista_sequenciachegada_fora TO "
                                                "vestrel35_clientes.lista_sequenciachegada"));
    });
    // The delete meets a missing table. The failure has to stay inside GeraSequenciaChegada, with
    // no exception and no dialog. The empty list of dialogs covers the whole test, so the insert
    // must have been silent as well.
    EXPECT_NO_THROW(agenda.GeraSequenciaChegada(QStringLiteral("delete"), kJoseConsulta, 5000000001LL));
    EXPECT_EQ(dialogs.shown().size(), 0);
}

TEST_F(AgendaConsultaTest, TheWaitingListNoticeBlinksWhileTheDayHasEntries)
{
    slot(kJoseConsulta, kHojeConsulta, "08:00", "H");
    // The entry starts two days before kHoje and has 'N' in Esp_TemFim, so it has no end and
    // covers today. The notice thus depends on the period and not on an entry dated today.
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.lista_espera (Cli_ID, Med_ID, Pac_Codigo, Esp_DataIni, "
                        "Esp_TemFim, Esp_Status, Esp_log) VALUES (1, %1, 35001, '%2', 'N', 'A', '')")
             .arg(kJoseConsulta)
             .arg(kHojeConsulta.addDays(-2).toString(Qt::ISODate)));
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    EXPECT_TRUE(agenda.lbListaEspera->isVisible());
    EXPECT_TRUE(agenda.ShapeLista->isVisible());
    EXPECT_TRUE(agenda.TimerListaEspera->isActive());
    EXPECT_EQ(agenda.lbListaEspera->text(), QStringLiteral("HÁ PACIENTES NA LISTA DE ESPERA"));
    // Each tick swaps between two looks: the first gives white text on red, the second black on
    // white. Calling the handler twice covers the full cycle without any time passing.
    agenda.TimerListaEsperaTimer();
    EXPECT_EQ(agenda.lbListaEspera->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(agenda.ShapeLista->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
    agenda.TimerListaEsperaTimer();
    EXPECT_EQ(agenda.lbListaEspera->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(agenda.ShapeLista->palette().color(QPalette::Window), QColor(Qt::white));

    // The entry is José's, so with Marina the notice disappears and its timer stops too, instead
    // of ticking for a hidden label.
    choose(QStringLiteral("Dra. Marina Lopes"));
    EXPECT_FALSE(agenda.lbListaEspera->isVisible());
    EXPECT_FALSE(agenda.TimerListaEspera->isActive());
}

TEST_F(AgendaConsultaTest, TheMainMenuOpensTheAgendaOfEitherClinicWithTheRefreshOfTheKindOfLogin)
{
    // The registry is shared by the whole program, so what is registered here is removed when the
    // test ends, even after a failed ASSERT.
    registerForms();
    auto unregister = qScopeGuard([] {
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
    });
    slot(kJoseConsulta, kHojeConsulta, "08:00", "H");
    slot(2, kHojeConsulta, "10:00", "H", 0, TestSession::Filial); // the branch's own Dr. José
    struct Case
    {
        TestSession::User user;
        qint64 clinic;
        int interval;
        const char *hora;
    };
    // A doctor's agenda refreshes every 20 seconds and the others' every 60, in either clinic. The
    // hour tells which clinic's slot was read: 08:00 belongs to the head office and 10:00 to the
    // branch.
    for (const Case &c : {Case{TestSession::User::FuncionarioTodos, TestSession::Matriz, 60000, "08:00"},
                          Case{TestSession::User::Medico, TestSession::Matriz, 20000, "08:00"},
                          Case{TestSession::User::Administrador, TestSession::Filial, 60000, "10:00"},
                          Case{TestSession::User::Medico, TestSession::Filial, 20000, "10:00"}}) {
        SCOPED_TRACE(std::to_string(int(c.user)) + " in clinic " + std::to_string(c.clinic));
        TestSession::loginAs(c.user, c.clinic);
        layoutFiles << TAgendaConsulta::arquivoLayout();
        // Emptied so that the "C" checked below can only have been set by opening the agenda from
        // the menu.
        frmAgendaConsulta::TipoAgenda.clear();
        auto window = makeMainWindow();
        // the login panel's radio button stays on the kind the user logged in as
        (c.user == TestSession::User::Medico          ? window->rbMedico
         : c.user == TestSession::User::Administrador ? window->rbAdministrativo
                                                      : window->rbClinica)
            ->setChecked(true);
        clickItem(*window, "Agenda1");
        QCoreApplication::processEvents();
        QWidget *page = Forms::findTab(window->PageControl1, QStringLiteral("TAgenda"));
        ASSERT_NE(page, nullptr);
        // Opened this way, the form sits inside the tab and not in the fixture's form member, so
        // it is reached through the program's own pointer.
        TAgendaConsulta *agenda = frmAgendaConsulta::AgendaConsulta.data();
        ASSERT_NE(agenda, nullptr);
        EXPECT_TRUE(page->isAncestorOf(agenda));
        EXPECT_EQ(frmAgendaConsulta::TipoAgenda, QStringLiteral("C"));
        EXPECT_EQ(agenda->TimerAtualizaConsulta->interval(), c.interval);
        EXPECT_EQ(listed(), QStringList{QString::fromLatin1(c.hora)});
        // Closing the tab frees the agenda and keeps its columns for the next time.
        Forms::closeTab(window->PageControl1, QStringLiteral("TAgenda"));
        // A null pointer after closing shows that the form was destroyed, not just hidden;
        // destroying it is also what writes the layout file checked next.
        EXPECT_TRUE(frmAgendaConsulta::AgendaConsulta.isNull());
        EXPECT_TRUE(QFile::exists(TAgendaConsulta::arquivoLayout()));
    }
}

TEST_F(AgendaConsultaTest, TheHelpButtonOpensAgendamentoPdf)
{
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    EXPECT_FALSE(agenda.btnAjuda->icon().isNull());
    // The PDF has not been created yet, so this first click has to end in the message.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O arquivo de ajuda não foi encontrado."));
    FormDriver(&agenda).click("btnAjuda");

    // Created before the second click, so that what the button opens is recorded. An empty PDF is
    // enough because the test looks only at the path that was opened.
    RecordedDesktop desktop;
    QFile pdf(Folders::programDir() + QStringLiteral("/Agendamento.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    // The file lies in the program's own folder. Left there, it would make the first click of the
    // next run find it and show no message.
    auto remove = qScopeGuard([&] { pdf.remove(); });
    FormDriver(&agenda).click("btnAjuda");
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened.at(0).toLocalFile().endsWith(QStringLiteral("/Agendamento.pdf")));
}

TEST_F(AgendaConsultaTest, TheWhatsAppCreditsAreReadAtEveryTickWhateverTheDay)
{
    // These two tables belong to another schema and are not in the fixture's reset, so the test
    // resets them itself, before it starts and again when it ends.
    const QStringList tabelas{"vestrel35_mensagens.creditos", "vestrel35_mensagens.mensagenscofiguracaoclientes"};
    TestDatabase::reset(tabelas);
    auto demo = qScopeGuard([&] { TestDatabase::reset(tabelas); });
    exec(QStringLiteral("INSERT INTO vestrel35_mensagens.mensagenscofiguracaoclientes (Cli_ID, MenAtiva, "
                        "MenPergMotCancelamento) VALUES (1, 'A', 'D') "
                        "ON DUPLICATE KEY UPDATE MenAtiva='A'"));
    // The clinic may have several credit rows. All are set to 0 and then one to 40, so the credits
    // add up to 40 in any case. The later update finds that same row by its 40 and makes it 39.
    exec(QStringLiteral("UPDATE vestrel35_mensagens.creditos SET idQtdeDisponivel=0 WHERE Cli_ID=1"));
    exec(QStringLiteral("UPDATE vestrel35_mensagens.creditos SET idQtdeDisponivel=40 WHERE Cli_ID=1 LIMIT 1"));
    slot(kJoseConsulta, kHojeConsulta.addDays(1), "08:00", "H");
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    FormDriver drive(&agenda);
    EXPECT_EQ(drive.text("lbQtdeWhats"), QStringLiteral("Você possui 40 mensagens disponíveis para WhatsAPP"));

    // Moves to a day whose listing the timer does not reread. The credits must still be read
    // there, so the change from 40 to 39 has to show after one tick.
    clickDay(kHojeConsulta.addDays(1));
    exec(QStringLiteral(
        "UPDATE vestrel35_mensagens.creditos SET idQtdeDisponivel=39 WHERE Cli_ID=1 AND idQtdeDisponivel=40"));
    agenda.TimerAtualizaConsultaTimer();
    EXPECT_EQ(drive.text("lbQtdeWhats"), QStringLiteral("Você possui 39 mensagens disponíveis para WhatsAPP"));

    exec(QStringLiteral("UPDATE vestrel35_mensagens.mensagenscofiguracaoclientes SET MenAtiva='D' WHERE Cli_ID=1"));
    agenda.TimerAtualizaConsultaTimer();
    // With MenAtiva 'D' the text says that sending is off, although 39 credits are left.
    EXPECT_EQ(drive.text("lbQtdeWhats"), QStringLiteral("Envio de mensagens pelo WhatsAPP está desativado"));

    // A failing routine leaves the label as it was, and says nothing.
    TestDatabase::execAsRoot(QStringLiteral("RENAME TABLE vestrel35_mensagens.mensagenscofiguracaoclientes TO "
                                            "vestrel35_mensagens.mensagenscofiguracaoclientes_fora"));
    // Scope guards run in reverse order, so the table has its name back before the guard called
    // demo resets it.
    auto restore = qScopeGuard([] {
        TestDatabase::execAsRoot(QStringLiteral("RENAME TABLE vestrel35_mensagens.mensagenscofiguracaoclientes_fora TO "
                                                "vestrel35_mensagens.mensagenscofiguracaoclientes"));
    });
    agenda.TimerAtualizaConsultaTimer();
    EXPECT_EQ(drive.text("lbQtdeWhats"), QStringLiteral("Envio de mensagens pelo WhatsAPP está desativado"));
    // A failed reading must not end the refresh; the timer keeps running so that a later tick can
    // try again.
    EXPECT_TRUE(agenda.TimerAtualizaConsulta->isActive());
}

TEST_F(AgendaConsultaTest, TheLayoutFileOfAnyLoginStaysInTheVestrelFolder)
{
    const QString pasta = QDir::cleanPath(Folders::appDataDir() + QStringLiteral("/Vestrel"));
    // These logins hold parent folders, both kinds of separator, a leading dot, a drive letter and
    // no text at all. Used as they are, some would lead out of the folder. The six of them must
    // also give six different files.
    for (const char *login : {"../../fora/Ana", "a/b\\c", ".oculto", "..", "C:\\Windows\\x", ""}) {
        SCOPED_TRACE(login);
        open(TestSession::User::FuncionarioTodos);
        // Set after open, which logs in and would overwrite it. The form saves under the login in
        // force when it closes, so close below writes the file of this altered login.
        Session.LoginPor = QString::fromUtf8(login);
        const QString file = TAgendaConsulta::arquivoLayout();
        layoutFiles << file;
        EXPECT_EQ(QFileInfo(file).absolutePath(), pasta);
        // The count at the end does not include hidden files, so on Unix a name that kept its
        // leading dot would be missed and leave five.
        EXPECT_TRUE(QFileInfo(file).fileName().endsWith(QStringLiteral("AGTCF2024.INI")));
        close();
        EXPECT_TRUE(QFile::exists(file));
    }
    // Different logins keep different files.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 6);
}

TEST_F(AgendaConsultaTest, AFailingFirstSearchStillGivesTheKindsMenuAndTheCredits)
{
    slot(kJoseConsulta, kHojeConsulta, "08:00", "H");
    // Renamed before the form opens, so it is the very first search that fails. The steps of the
    // opening that do not depend on the listing have to be done all the same.
    TestDatabase::execAsRoot(QStringLiteral("RENAME TABLE vestrel35_clientes.lista_sequenciachegada TO "
                                            "vestrel35_clientes.lista_sequenciachegada_fora"));
    auto restore = qScopeGuard([] {
        TestDatabase::execAsRoot(QStringLiteral("RENAME TABLE vestrel35_clientes.lista_sequenciachegada_fora TO "
                                                "vestrel35_clientes.lista_sequenciachegada"));
    });
    // The failed search is reported to the user in an error box while the form is opening, so the
    // answer has to be ready before open is called.
    dialogs.acceptError(QStringLiteral("Detalhes no registro do programa."));
    TAgendaConsulta &agenda = open(TestSession::User::FuncionarioTodos);
    // These two items are hidden for an employee, which shows that the menu was fitted to the
    // login despite the failed search.
    EXPECT_FALSE(agenda.acao(Item::Prontuario)->isVisible());
    EXPECT_FALSE(agenda.acao(Item::Anamnese)->isVisible());
    // Only a change away from "N/D" is asked for, because the exact text depends on the credits in
    // the demo data.
    EXPECT_NE(FormDriver(&agenda).text("lbQtdeWhats"), QStringLiteral("N/D")) << "the credits were read";
}

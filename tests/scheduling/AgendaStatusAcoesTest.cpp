// The agenda's plain status actions through its menu: the letter written, the arrival time and
// number, who changed it, the counters; the refusals; and the rows that changed on the server
// after the listing was read.
#include "AgendaAcoesSupport.h"

#include "AgendaAcoesRegras.h"
#include "AppointmentStatus.h"
#include "DeferredTimer.h"

using namespace AgendaTeste;
using AgendaMenu::Item;

namespace {

// Runs the agenda's status actions from its menu on rows of a test database and checks what each
// leaves in the row, the arrival list, the counters and the listing. The tests insert rows with
// slot(), read the listing with open() and act with menu(), so rows must exist before open(), and
// a change made by SQL after it plays the part of another desk. Answers to message boxes are
// queued before the action that raises them. A refused action must leave the row as it was, and a
// refused cancellation must not add a free row either.
class StatusAcoesTest : public AgendaFixture
{};

struct Caso
{
    Item item;
    const char *para; // the letter written
    // Limpa empties the arrival time, Mantem leaves it as it was, set or NULL, and AgoraSeVazia
    // writes the current time only where there was none, so a patient already at 08:05 keeps that
    // time.
    enum { Limpa, Mantem, AgoraSeVazia } hora;
    // False means the number must be gone afterwards even if the row had one: a missed or
    // cancelled appointment keeps its arrival time but still loses its place in the queue.
    bool naFila; // an arrival number afterwards
};

} // namespace

TEST_F(StatusAcoesTest, EachActionFromEachStartingLetter)
{
    const Caso casos[] = {
        {Item::Agendado, "A", Caso::Limpa, false},       {Item::Confirmado, "J", Caso::Limpa, false},
        {Item::EmEspera, "E", Caso::AgoraSeVazia, true}, {Item::Falta, "F", Caso::Mantem, false},
        {Item::Cancelar, "C", Caso::Mantem, false},
    };
    const char *inicios[] = {"A", "J", "E", "P", "R", "F"};
    for (const Caso &c : casos) {
        SCOPED_TRACE(AgendaMenu::entry(c.item).caption);
        // Both tables are emptied for each action, so the six rows can take the same times again
        // and the totals at the end count this action alone.
        exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta"));
        exec(QStringLiteral("DELETE FROM vestrel35_clientes.lista_sequenciachegada"));
        QList<qint64> rows;
        int minuto = 0;
        for (const char *inicio : inicios) {
            // Pads the minutes to two digits, giving 08:00, 08:10 and so on to 08:50. A seventh
            // starting letter would produce the invalid 08:60.
            const QByteArray hora = QStringLiteral("08:%1").arg(minuto, 2, 10, QLatin1Char('0')).toLatin1();
            minuto += 10;
            const bool chegou = QByteArray("EPR").contains(inicio);
            const qint64 cod = slot(kJose, kHoje, hora.constData(), inicio, 35001, QStringLiteral("ConHoraPresente"),
                                    chegou ? QStringLiteral("'08:05:00'") : QStringLiteral("NULL"));
            if (chegou)
                entraNaFila(cod, kJose);
            rows << cod;
        }
        open();
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(inicios[i]);
            const qint64 cod = rows[i];
            // Read before the action, because the expected result depends on what the row held.
            // For EmEspera, a row that had 08:05 must keep it, and one without a time gets 09:10
            // from the test clock.
            const bool tinhaHora = !col(cod, "ConHoraPresente").isNull();
            const QVariant numeroAntes = numeroChegada(cod);
            menu(c.item, cod);
            EXPECT_EQ(col(cod, "Con_Status").toString(), QString::fromLatin1(c.para));
            EXPECT_EQ(col(cod, "FunNomeAlterou").toString(), QStringLiteral("Ana Faturista"));
            const QVariant hora = col(cod, "ConHoraPresente");
            switch (c.hora) {
            case Caso::Limpa:
                EXPECT_TRUE(hora.isNull());
                break;
            case Caso::Mantem:
                EXPECT_EQ(hora.isNull(), !tinhaHora);
                break;
            case Caso::AgoraSeVazia:
                EXPECT_EQ(hora.toTime(), tinhaHora ? QTime(8, 5) : QTime(9, 10));
                break;
            }
            if (c.naFila) {
                EXPECT_FALSE(numeroChegada(cod).isNull());
                if (!numeroAntes.isNull()) {
                    EXPECT_EQ(numeroChegada(cod), numeroAntes) << "a number already given is kept";
                }
            } else {
                EXPECT_TRUE(numeroChegada(cod).isNull());
            }
            confereContadores(kJose, kHoje);
        }
        // Six rows were cancelled, one from each starting letter, so the labels must read 6
        // cancelled, 6 free and 0 booked.
        if (c.item == Item::Cancelar) {
            // Each cancelled time holds its "C" row and a new free row, listed and counted.
            EXPECT_EQ(letrasAs(kJose, kHoje, "08:00"), (QStringList{"C", "H"}));
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE Con_Status='H' "
                             "AND Con_Origem='C' AND Con_Data_Horario='2026-03-10 08:50:00'")
                          .toInt(),
                      1);
            EXPECT_EQ(form->lbCancelados->text(), QStringLiteral("6"));
            EXPECT_EQ(form->lbLivres->text(), QStringLiteral("6"));
            EXPECT_EQ(form->lbTotalAgendado->text(), QStringLiteral("Total agendado: 0"));
        }
        EXPECT_EQ(dialogs.shown().size(), 0) << dialogs.texts().join(" | ").toStdString();
    }
}

// Cancelling turns the booked row into "C" and adds a second row for the same time, so the table
// holds two rows where the listing shows one.
TEST_F(StatusAcoesTest, CancellingAtNineLeavesTheCancelledRowAndAFreeOne)
{
    const qint64 nove = slot(kJose, kHoje, "09:00", "A", 35002);
    open();
    menu(Item::Cancelar, nove);
    EXPECT_EQ(letrasAs(kJose, kHoje, "09:00"), (QStringList{"C", "H"}));
    EXPECT_EQ(form->lbCancelados->text(), QStringLiteral("1"));
    EXPECT_EQ(form->lbLivres->text(), QStringLiteral("1"));
    // The listing hides the cancelled row and shows the free one.
    ASSERT_EQ(lista()->recordCount(), 1);
    EXPECT_EQ(lista()->value(QStringLiteral("Con_Status")).toString(), QStringLiteral("H"));
}

TEST_F(StatusAcoesTest, FreeRowsAndEachFinalizedMarkAloneAreRefused)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    // Each row carries exactly one mark, so a check that forgot one column would let that row
    // through. valor goes into the SQL as written, hence the quotes around the letters and none
    // around 5.
    const struct
    {
        const char *hora;
        const char *coluna;
        const char *valor;
    } marcas[] = {
        {"08:30", "Con_repasse", "'S'"},
        {"09:00", "Con_RepasseParticular", "'S'"},
        {"09:30", "ID_Lote", "5"},
        {"10:00", "Con_FatFinaliz", "'F'"},
    };
    QList<qint64> finalizadas;
    for (const auto &m : marcas)
        finalizadas << slot(kJose, kHoje, m.hora, "A", 35001, QString::fromLatin1(m.coluna),
                            QString::fromLatin1(m.valor));
    // A negative lot is no lot.
    const qint64 loteNegativo =
        slot(kJose, kHoje, "10:30", "A", 35001, QStringLiteral("ID_Lote"), QStringLiteral("-1"));
    open();
    for (Item item : {Item::Agendado, Item::Confirmado, Item::EmEspera, Item::Falta, Item::Cancelar}) {
        SCOPED_TRACE(AgendaMenu::entry(item).caption);
        dialogs.answerMessageBox(Dialogs::Ok, AgendaAcoes::kMsgHorarioLivre);
        menu(item, livre);
        for (qint64 cod : finalizadas) {
            dialogs.answerMessageBox(Dialogs::Ok, Agenda::kMsgFinalizada);
            menu(item, cod);
        }
    }
    // No row may carry the name of someone who changed it, and the total stays at 1 free + 4
    // marked + 1 with a negative lot = 6, so no refused cancellation added a free row.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE FunNomeAlterou IS NOT NULL").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta").toInt(), 6);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_clientes.lista_sequenciachegada").toInt(), 0);
    // Comes after the counts because a successful action records who changed the row and would
    // upset the zero above.
    menu(Item::Confirmado, loteNegativo);
    EXPECT_EQ(col(loteNegativo, "Con_Status").toString(), QStringLiteral("J"));
}

TEST_F(StatusAcoesTest, ConfirmingAfterPresenceEmptiesTimeAndNumberAndArrivingAgainGivesNewOnes)
{
    // This patient keeps number 1 throughout, so the number given to the other one later can be
    // compared with one that is in use.
    const qint64 outro =
        slot(kJose, kHoje, "08:00", "P", 35002, QStringLiteral("ConHoraPresente"), QStringLiteral("'08:01:00'"));
    entraNaFila(outro, kJose);
    const qint64 cod =
        slot(kJose, kHoje, "08:30", "P", 35001, QStringLiteral("ConHoraPresente"), QStringLiteral("'08:20:00'"));
    entraNaFila(cod, kJose);
    ASSERT_EQ(numeroChegada(cod).toInt(), 2);
    open();
    menu(Item::Confirmado, cod);
    EXPECT_EQ(col(cod, "Con_Status").toString(), QStringLiteral("J"));
    EXPECT_TRUE(col(cod, "ConHoraPresente").isNull());
    EXPECT_TRUE(numeroChegada(cod).isNull());
    seleciona(cod);
    EXPECT_TRUE(lista()->value(QStringLiteral("Ordem Chegada")).isNull());

    // Twenty minutes, in seconds: the clock goes from 09:10 to 09:30, which tells a newly written
    // time from the old 08:20.
    clock.advance(20 * 60);
    menu(Item::EmEspera, cod);
    EXPECT_EQ(col(cod, "ConHoraPresente").toTime(), QTime(9, 30));
    const QVariant novo = numeroChegada(cod);
    ASSERT_FALSE(novo.isNull());
    EXPECT_NE(novo, numeroChegada(outro)) << "never another patient's number";
    seleciona(cod);
    EXPECT_EQ(lista()->value(QStringLiteral("Ordem Chegada")).toInt(), novo.toInt());
}

TEST_F(StatusAcoesTest, RowsChangedAfterTheListingWasReadAreNotOverwritten)
{
    const qint64 loteDepois = slot(kJose, kHoje, "08:00", "A", 35001);
    const qint64 confirmadaDepois = slot(kJose, kHoje, "08:30", "A", 35002);
    const qint64 cancelada = slot(kJose, kHoje, "09:00", "C", 35003);
    // The free row that a cancellation leaves behind is inserted by hand, so a repeated
    // cancellation would show up as a third letter at this time.
    slot(kJose, kHoje, "09:00", "H");
    const qint64 transferida = slot(kJose, kHoje, "09:30", "T", 35005);
    slot(kJose, kHoje, "09:30", "H");
    open();
    form->ckbExibeExcluido->click(); // the cancelled and transferred rows shown
    QCoreApplication::processEvents();

    // Another desk puts the first in a lot after this listing.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote=7 WHERE Con_Codigo=%1").arg(loteDepois));
    dialogs.answerMessageBox(Dialogs::Ok, Agenda::kMsgFinalizada);
    menu(Item::Falta, loteDepois);
    EXPECT_EQ(col(loteDepois, "Con_Status").toString(), QStringLiteral("A"));
    EXPECT_TRUE(col(loteDepois, "FunNomeAlterou").isNull());

    // ... and confirms the second after the listing was read again.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='J', FunNomeAlterou='Outra' "
                        "WHERE Con_Codigo=%1")
             .arg(confirmadaDepois));

    // "J" can normally be cancelled, as the first test shows. It is refused here because the
    // listing still says "A", and going ahead would overwrite the other desk's change.
    dialogs.answerMessageBox(Dialogs::Ok, AgendaAcoes::kMsgErro);
    menu(Item::Cancelar, confirmadaDepois);
    EXPECT_EQ(col(confirmadaDepois, "Con_Status").toString(), QStringLiteral("J"));
    EXPECT_EQ(col(confirmadaDepois, "FunNomeAlterou").toString(), QStringLiteral("Outra"));
    EXPECT_EQ(letrasAs(kJose, kHoje, "08:30"), QStringList{"J"});
    seleciona(confirmadaDepois);
    EXPECT_EQ(lista()->value(QStringLiteral("Con_Status")).toString(), QStringLiteral("J"))
        << "the listing was re-read";

    // A row already cancelled or transferred is not cancelled again (its free row exists).
    for (qint64 cod : {cancelada, transferida}) {
        dialogs.answerMessageBox(Dialogs::Ok, AgendaAcoes::kMsgErro);
        menu(Item::Cancelar, cod);
    }
    EXPECT_EQ(letrasAs(kJose, kHoje, "09:00"), (QStringList{"C", "H"}));
    EXPECT_EQ(letrasAs(kJose, kHoje, "09:30"), (QStringList{"T", "H"}));

    // The timer runs again after every action, refused or not.
    EXPECT_TRUE(form->TimerAtualizaConsulta->isActive());
}

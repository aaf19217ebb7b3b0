// The slot's code sets, the finalized test, the transition table, the day's counters and the
// calendar's day marks: rules without a database.
#include "AgendaCalculos.h"
#include "AppointmentStatus.h"
#include "AgendamentoTransicoes.h"

#include <gtest/gtest.h>

using namespace Agenda;

namespace {

// Each letter is turned into a status and back, then checked for caption and colour. The colour is
// looked up both by status and by letter, and the two ways must agree, so a change to one lookup
// alone shows up here.
TEST(AppointmentStatusCodes, LettersCaptionsAndColoursOfTheLegend)
{
    struct Case { const char *letter; const char *caption; QRgb rgb; };
    const Case cases[] = {
        {"H", "Horário Livre", 0xFFFBF0}, {"A", "Agendado", 0xE3F4FD},    {"J", "Confirmado", 0xC4ECBD},
        {"E", "Em Espera", 0xC0C0C0},     {"P", "Presente", 0x9CAEF5},    {"R", "Realizado", 0xFFFFBB},
        {"F", "Falta", 0xFFB9B9},         {"C", "Cancelado", 0xFFD5FF},   {"T", "Transferido", 0xFFA275},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        const auto s = statusFromLetter(QString::fromUtf8(c.letter));
        // The optional is dereferenced on the following lines, so an unknown letter has to end the
        // test at this point.
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(statusText(*s), QString::fromUtf8(c.letter));
        EXPECT_EQ(statusCaption(*s), QString::fromUtf8(c.caption));
        // QColor::rgb() carries the alpha in its top byte. The mask keeps the 24 colour bits, so
        // the result can be compared with values such as 0xFFFBF0.
        EXPECT_EQ(statusColour(*s).rgb() & 0xFFFFFF, c.rgb);
        EXPECT_EQ(statusColour(QString::fromUtf8(c.letter)), statusColour(*s));
    }
    // The appeal copy has a letter but no caption nor colour; anything else is no status.
    ASSERT_TRUE(statusFromLetter(QStringLiteral("G")).has_value());
    EXPECT_FALSE(statusColour(QStringLiteral("G")).isValid());
    // The match is exact and case-sensitive: the lower-case h is refused although H is a status,
    // and AA is not read as A.
    for (const char *bad : {"", "Y", "AA", "h"})
        EXPECT_FALSE(statusFromLetter(QString::fromUtf8(bad)).has_value()) << bad;
    EXPECT_FALSE(statusColour(QStringLiteral("Y")).isValid());
}

// The fallback differs per function. An empty origin reads Nenhuma, whereas an unknown kind or an
// empty first-visit mark gives a single space, not an empty string, so a caller testing for
// emptiness would not recognise it.
TEST(AppointmentStatusCodes, DisplayTextsOfKindOriginAndFirstVisit)
{
    EXPECT_EQ(originText(QStringLiteral("C")), QStringLiteral("Consulta"));
    EXPECT_EQ(originText(QStringLiteral("E")), QStringLiteral("Exame"));
    EXPECT_EQ(originText(QStringLiteral("I")), QStringLiteral("Cirurgia"));
    EXPECT_EQ(originText(QString()), QStringLiteral("Nenhuma"));
    EXPECT_EQ(kindText(QStringLiteral("N")), QStringLiteral("Normal"));
    EXPECT_EQ(kindText(QStringLiteral("R")), QStringLiteral("Retorno"));
    EXPECT_EQ(kindText(QStringLiteral("X")), QStringLiteral(" "));
    EXPECT_EQ(firstVisitText(QStringLiteral("S")), QStringLiteral("Sim"));
    EXPECT_EQ(firstVisitText(QStringLiteral("N")), QStringLiteral("Não"));
    EXPECT_EQ(firstVisitText(QString()), QStringLiteral(" "));
}

// The four marks are, in order, payout, private payout, lot and payment status. Either payout mark
// with S sets both results, while a lot or a closed payment finalizes without counting as payout.
// A lot counts only when it reads as a number above zero: 5 and the text 12 do, but 0, -3 and abc
// do not.
TEST(FinalizedTest, EachMarkAloneFinalizesAndEmptyOrNegativeLotDoesNot)
{
    const QVariant nul;
    struct Case { const char *what; FinalizationMarks marks; bool finalized; bool payout; };
    const Case cases[] = {
        {"all empty", {nul, nul, nul, nul}, false, false},
        {"empty texts", {QString(), QString(), QString(), QString()}, false, false},
        {"payout", {QStringLiteral("S"), nul, nul, nul}, true, true},
        {"private payout", {nul, QStringLiteral("S"), nul, nul}, true, true},
        {"in a lot", {nul, nul, qlonglong(5), nul}, true, false},
        {"lot 0", {nul, nul, qlonglong(0), nul}, false, false},
        {"negative lot", {nul, nul, qlonglong(-3), nul}, false, false},
        {"lot as text", {nul, nul, QStringLiteral("12"), nul}, true, false},
        {"unreadable lot", {nul, nul, QStringLiteral("abc"), nul}, false, false},
        {"payment closed", {nul, nul, nul, QStringLiteral("F")}, true, false},
        {"other letters", {QStringLiteral("N"), QStringLiteral("N"), nul, QStringLiteral("I")}, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isFinalized(c.marks), c.finalized) << c.what;
        EXPECT_EQ(hasPayoutMark(c.marks), c.payout) << c.what;
    }
}

// Every action against every letter, with and without a patient, finalized or not.
TEST(Transitions, EveryActionFromEveryLetter)
{
    // These are the ten letters statusFromLetter accepts; the loop dereferences its result
    // unchecked, so only valid letters belong here. With three yes/no flags each transition is
    // tried on 10 x 8 = 80 rows, which makes 1040 checks for the 13 actions.
    const char *letters = "HAJEPRFCTG";
    for (const Transition &t : transitions()) {
        for (const char *l = letters; *l; ++l) {
            const AppointmentStatus from = *statusFromLetter(QString(QLatin1Char(*l)));
            for (bool patient : {false, true}) {
                for (bool finalized : {false, true}) {
                    for (bool guide : {false, true}) {
                        SCOPED_TRACE(QStringLiteral("%1 from %2 patient=%3 finalized=%4 guide=%5")
                                         .arg(t.caption, QString(QLatin1Char(*l)))
                                         .arg(patient).arg(finalized).arg(guide).toStdString());
                        const Agenda::RowState row{from, patient, finalized, guide};
                        Refusal expected = Refusal::None;
                        // The order of these branches is the priority of the reasons, since
                        // refusal gives back only one. A new row ignores the existing one, even an
                        // appeal copy. The patient rules come before the finalized test, so a
                        // finalized row without a patient is refused as FreeRow when a patient is
                        // needed. FreeOnly wants both letter H and no patient. Under
                        // WithGuideNumber, finalized alone does not block; the guide number must
                        // be present too.
                        if (t.from == FromRule::NewRow)
                            expected = Refusal::None;
                        else if (from == AppointmentStatus::RecursoGuia)
                            expected = Refusal::NotActionable;
                        else if (t.from == FromRule::FreeOnly && (from != AppointmentStatus::Livre || patient))
                            expected = Refusal::NotFree;
                        else if (t.from == FromRule::WithPatient && !patient)
                            expected = Refusal::FreeRow;
                        else if (t.from == FromRule::WithoutPatient && patient)
                            expected = Refusal::HasPatient;
                        else if (finalized && (t.finalized == FinalizedRule::Always ||
                                               (t.finalized == FinalizedRule::WithGuideNumber && guide)))
                            expected = Refusal::Finalized;
                        EXPECT_EQ(refusal(t, row), expected);
                    }
                }
            }
        }
    }
}

// This pins what each action does to a row: the new status, the presence time, the arrival
// command, whether a new free row is created and when a finalized row blocks it. RemoverHorario
// has no target status, hence the empty optional.
TEST(Transitions, TableGivesTargetsPresenceTimeArrivalAndFreeRow)
{
    using A = AppointmentAction;
    using S = AppointmentStatus;
    struct Case { A action; std::optional<S> to; PresentTime presente; ArrivalCommand arrival; bool freeRow;
                  FinalizedRule finalized; };
    const Case cases[] = {
        {A::CriarHorario, S::Livre, PresentTime::Unchanged, ArrivalCommand::None, false, FinalizedRule::Never},
        {A::Agendar, S::Agendado, PresentTime::Unchanged, ArrivalCommand::None, false, FinalizedRule::Never},
        {A::Agendado, S::Agendado, PresentTime::Cleared, ArrivalCommand::Delete, false, FinalizedRule::Always},
        {A::Confirmado, S::Confirmado, PresentTime::Cleared, ArrivalCommand::Delete, false, FinalizedRule::Always},
        {A::ColocarEmEspera, S::EmEspera, PresentTime::NowIfEmpty, ArrivalCommand::Insert, false,
         FinalizedRule::Always},
        {A::Presente, S::Presente, PresentTime::NowIfEmpty, ArrivalCommand::Insert, false,
         FinalizedRule::WithGuideNumber},
        {A::Realizado, S::Realizado, PresentTime::Unchanged, ArrivalCommand::None, false,
         FinalizedRule::WithGuideNumber},
        {A::ProntuarioGravado, S::Realizado, PresentTime::Unchanged, ArrivalCommand::None, false,
         FinalizedRule::Never},
        {A::Falta, S::Falta, PresentTime::Unchanged, ArrivalCommand::Delete, false, FinalizedRule::Always},
        {A::Cancelar, S::Cancelado, PresentTime::Unchanged, ArrivalCommand::Delete, true, FinalizedRule::Always},
        {A::Colar, S::Transferido, PresentTime::Unchanged, ArrivalCommand::None, true, FinalizedRule::Always},
        {A::RemoverHorario, std::nullopt, PresentTime::Unchanged, ArrivalCommand::None, false, FinalizedRule::Never},
        {A::RecursoGuia, S::RecursoGuia, PresentTime::Unchanged, ArrivalCommand::None, false, FinalizedRule::Never},
    };
    // Comparing the sizes makes this test fail when an action is added to the table without a case
    // here, which the loop alone would not notice.
    EXPECT_EQ(transitions().size(), std::size(cases));
    for (const Case &c : cases) {
        const Transition &t = transition(c.action);
        SCOPED_TRACE(t.caption.toStdString());
        // Confirms that the lookup returned the row of the requested action and not a neighbour
        // with similar values.
        EXPECT_EQ(t.action, c.action);
        EXPECT_EQ(t.to, c.to);
        EXPECT_EQ(t.presente, c.presente);
        EXPECT_EQ(t.arrival, c.arrival);
        EXPECT_EQ(t.newFreeRow, c.freeRow);
        EXPECT_EQ(t.finalized, c.finalized);
        // A status alone cannot give the arrival command for every action: Agendar and Agendado
        // both post letter A, one with None and the other with Delete. The comparison is therefore
        // limited to actions on rows with a patient, and Colar is left out of it.
        if (c.to && t.from == FromRule::WithPatient && c.action != A::Colar) {
            EXPECT_EQ(arrivalCommandFor(*c.to), c.arrival); // the command follows the posted letter
        }
    }
}

// Only six letters enter the total: A 3, J 1, E 1, P 2, R 4 and F 1, which gives 12. Free,
// cancelled and transferred rows keep their own counters but stay outside it. Letters that are not
// counted are dropped quietly by add, so G remains at 0 after 9 were added.
TEST(AgendaCounters, CountsPerLetterAndTotalOfBookedOnes)
{
    AgendaCounters c;
    c.add(QStringLiteral("H"), 7);
    c.add(QStringLiteral("A"), 3);
    c.add(QStringLiteral("J"), 1);
    c.add(QStringLiteral("E"), 1);
    c.add(QStringLiteral("P"), 2);
    c.add(QStringLiteral("R"), 4);
    c.add(QStringLiteral("F"), 1);
    c.add(QStringLiteral("C"), 2);
    c.add(QStringLiteral("T"), 1);
    c.add(QStringLiteral("G"), 9); // appeal copies are never counted
    c.add(QStringLiteral("?"), 9);
    EXPECT_EQ(c.text(AppointmentStatus::Livre), QStringLiteral("7"));
    EXPECT_EQ(c.count(AppointmentStatus::Cancelado), 2);
    EXPECT_EQ(c.count(AppointmentStatus::RecursoGuia), 0);
    EXPECT_EQ(c.total(), 3 + 1 + 1 + 2 + 4 + 1);
    EXPECT_EQ(c.totalText(), QStringLiteral("Total agendado: 12"));

    // Counters that never received a row must still give a readable 0, as on a day without
    // appointments.
    const AgendaCounters vazio;
    EXPECT_EQ(vazio.text(AppointmentStatus::Agendado), QStringLiteral("0"));
    EXPECT_EQ(vazio.totalText(), QStringLiteral("Total agendado: 0"));
}

// Marks override each other in a fixed order: holiday, then the state of the slots, then the
// block. A holiday whose slots are all taken therefore shows as Lotado, and a block wins over
// both. Sunday is a separate flag, so a blocked Sunday keeps it along with the block's colour.
TEST(CalendarDayMarks, LaterMarksWin)
{
    const QDate sunday(2026, 12, 13), monday(2026, 12, 14);
    DayMarkSets sets;
    // The sets ocupado and livre work together. A day in both has free slots left, a day only in
    // ocupado is full, and a day only in livre gets no mark at all.
    struct Case { const char *what; QDate day; QSet<QDate> feriado, ocupado, livre, bloqueado; DayMark mark;
                  QColor colour; bool sunday; };
    const Case cases[] = {
        {"nothing", monday, {}, {}, {}, {}, DayMark::Nenhuma, QColor(), false},
        {"plain sunday", sunday, {}, {}, {}, {}, DayMark::Nenhuma, QColor(), true},
        {"holiday", monday, {monday}, {}, {}, {}, DayMark::Feriado, kCorFeriado, false},
        {"free slots left", monday, {}, {monday}, {monday}, {}, DayMark::ComHorariosLivres, kCorComLivres, false},
        {"every slot taken", monday, {}, {monday}, {}, {}, DayMark::Lotado, kCorLotado, false},
        {"free but no slots listed", monday, {}, {}, {monday}, {}, DayMark::Nenhuma, QColor(), false},
        {"holiday with slots", monday, {monday}, {monday}, {}, {}, DayMark::Lotado, kCorLotado, false},
        {"full and blocked", monday, {}, {monday}, {}, {monday}, DayMark::Bloqueado, kCorBloqueado, false},
        {"blocked holiday", monday, {monday}, {}, {}, {monday}, DayMark::Bloqueado, kCorBloqueado, false},
        {"blocked sunday", sunday, {}, {sunday}, {sunday}, {sunday}, DayMark::Bloqueado, kCorBloqueado, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All four sets are replaced for each case, in the order holiday, listed slots, free
        // slots, blocked, so nothing carries over from the case before.
        sets = {c.feriado, c.ocupado, c.livre, c.bloqueado};
        const DayStyle st = dayStyle(c.day, sets);
        EXPECT_EQ(st.mark, c.mark);
        // A day without a mark has an invalid QColor as its background, which is how no colour is
        // told apart from a real one.
        EXPECT_EQ(st.background, c.colour);
        EXPECT_EQ(st.sunday, c.sunday);
    }
}

} // namespace

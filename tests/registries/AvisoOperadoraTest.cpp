// The notice board's routine: which operators are due today, from the server's own date.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "TestDatabase.h"

namespace {

// Each test works on cad_operadoras and calendario_operadora through one connection. operador()
// inserts rows, listed() calls the routine for one clinic, and the expectations are worked out
// from the weekday and day that SetUp read, so the tests hold on whatever date they run.
class AvisoOperadora : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_operadoras", "calendario_operadora"});
        db = TestDatabase::connection(QStringLiteral("aviso"));
        // The demo calendars go but the demo operators stay. An operator without a calendar row is
        // not listed, so only rows a test inserts can appear.
        exec(QStringLiteral("DELETE FROM calendario_operadora"));
        // The date comes from the server because the routine judges by that clock; the test
        // machine may be in another time zone.
        QSqlQuery q = exec(QStringLiteral("SELECT DAYOFWEEK(CURDATE()), DAYOFMONTH(CURDATE())"));
        q.next();
        weekday = q.value(0).toInt(); // 1 Sunday .. 7 Saturday
        day = q.value(1).toInt();
    }
    void TearDown() override { TestDatabase::reset({"cad_operadoras", "calendario_operadora"}); }

    QSqlQuery exec(const QString &sql)
    {
        // A failure is recorded without stopping the test, since a gtest ASSERT cannot be used in
        // a function that returns a value.
        QSqlQuery q(db);
        if (!q.exec(sql))
            ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return q;
    }

    // An operator of a clinic with a calendar row (fields in table order; nothing when
    // `calendar` is empty).
    void operador(qint64 id, qint64 cliId, const QString &fantasia, const QString &status,
                  const QStringList &calendar)
    {
        QSqlQuery q(db);
        // The clinic is bound before the operator, the reverse of the parameter order, and the one
        // name fills both Op_Nome and Op_Fantasia.
        q.prepare(QStringLiteral("INSERT INTO cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, "
                                 "Op_Status, Op_Particular) VALUES (?, ?, CURDATE(), ?, ?, ?, 'N')"));
        q.addBindValue(cliId);
        q.addBindValue(id);
        q.addBindValue(fantasia);
        q.addBindValue(fantasia);
        q.addBindValue(status);
        ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        if (calendar.isEmpty())
            return;
        // Two keys plus seven fields fill the nine placeholders below. A failed ASSERT leaves only
        // this helper, and the test goes on.
        ASSERT_EQ(calendar.size(), 7);
        q.prepare(QStringLiteral("INSERT INTO calendario_operadora (Cli_ID, Op_ID, calTodosDias, calTodaSeg, "
                                 "calTodaTer, calTodaQua, calTodaQui, calTodaSex, calDias) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(cliId);
        q.addBindValue(id);
        for (const QString &f : calendar)
            q.addBindValue(f);
        ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
    }

    QStringList listed(qint64 cliId)
    {
        QStringList names;
        QSqlQuery q = exec(QStringLiteral("CALL vestrel35_clientes.sp_listaavisooperadora(%1)").arg(cliId));
        // The result must have exactly one column. Rows are kept in the order the routine returns
        // them, which the list comparisons depend on.
        EXPECT_EQ(q.record().count(), 1);
        while (q.next())
            names << q.value(QStringLiteral("Op_Fantasia")).toString();
        return names;
    }

    // calDias with the given days chosen in their own slots.
    static QString dias(std::initializer_list<int> chosen)
    {
        // 31 slots of two digits make 62 characters, and "00" marks a day not chosen. Day 5 writes
        // "05" at offset 8; chosen days must lie in 1 to 31.
        QString text = QString(62, QLatin1Char('0'));
        for (int d : chosen)
            text.replace(2 * (d - 1), 2, QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
        return text;
    }

    QSqlDatabase db;
    int weekday = 0;
    int day = 0;
};

} // namespace

TEST_F(AvisoOperadora, OneCalendarPerOptionListedWhenTodayIsADeliveryDay)
{
    const QString x = QStringLiteral("X");
    const QString e;
    const QStringList weekdays = {QStringLiteral("Segunda"), QStringLiteral("Terca"), QStringLiteral("Quarta"),
                                  QStringLiteral("Quinta"), QStringLiteral("Sexta")};
    // Days 1 and 2 exist in every month, so this is a real day that is never today's.
    const int otherDay = day == 1 ? 2 : 1;
    const int otherWeekday = weekday == 2 ? 3 : 2; // a weekday field that is not today's

    QStringList expected;
    qint64 id = 31901;
    // Ids rise with each call and the names begin with rising letters, so the expected list is in
    // both id and name order.
    auto add = [&](const QString &name, const QString &status, const QStringList &calendar, bool due,
                   qint64 cliId = 1) {
        operador(id++, cliId, name, status, calendar);
        if (due)
            expected << name;
    };

    add(QStringLiteral("A Qualquer dia"), QStringLiteral("A"), {x, e, e, e, e, e, e}, true);
    for (int i = 0; i < weekdays.size(); ++i) {
        QStringList cal = {e, e, e, e, e, e, e};
        cal[1 + i] = x;
        // Field 0 is calTodosDias, so Segunda (i = 0) is field 1 and is due when DAYOFWEEK gives
        // 2. On Saturday and Sunday none of the five is due.
        add(QStringLiteral("B Toda ") + weekdays.at(i), QStringLiteral("A"), cal, weekday == i + 2);
    }
    add(QStringLiteral("C Dia de hoje"), QStringLiteral("A"), {e, e, e, e, e, e, dias({otherDay, day})}, true);
    add(QStringLiteral("C Outro dia"), QStringLiteral("A"), {e, e, e, e, e, e, dias({otherDay})}, false);
    add(QStringLiteral("C Nenhum dia"), QStringLiteral("A"), {e, e, e, e, e, e, dias({})}, false);
    // Today's number in another slot is not today's slot.
    QString shifted = dias({});
    // On the 15th this puts "15" in the first slot and leaves slot 15 at "00", so a plain search
    // for the number would wrongly list it.
    shifted.replace(2 * (otherDay - 1), 2, QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
    add(QStringLiteral("C Dia fora do lugar"), QStringLiteral("A"), {e, e, e, e, e, e, shifted}, false);
    // A text shorter than 62 characters still counts for the slots it has: "01" covers the first
    // of the month and nothing else.
    add(QStringLiteral("C Dias curtos"), QStringLiteral("A"), {e, e, e, e, e, e, QStringLiteral("01")}, day == 1);
    // Several fields: the last that holds decides, as the registry shows it.
    {
        QStringList cal = {x, e, e, e, e, e, e};
        // Field index is DAYOFWEEK minus one: on a Monday otherWeekday is 3, which marks
        // calTodaTer.
        cal[otherWeekday - 1] = x;
        add(QStringLiteral("D Qualquer dia e outro dia da semana"), QStringLiteral("A"), cal, false);
    }
    add(QStringLiteral("D Qualquer dia e outro dia do mês"), QStringLiteral("A"), {x, e, e, e, e, e, dias({otherDay})},
        false);
    add(QStringLiteral("E Sem calendário"), QStringLiteral("A"), {}, false);
    add(QStringLiteral("E Minúsculo"), QStringLiteral("A"), {QStringLiteral("x"), e, e, e, e, e, e}, false);
    add(QStringLiteral("F Inativa"), QStringLiteral("R"), {x, e, e, e, e, e, e}, false);
    add(QStringLiteral("F Removida"), QStringLiteral("E"), {x, e, e, e, e, e, e}, false);
    // Due today but in clinic 2, so false keeps it out of clinic 1's list; clinic 2 is checked by
    // itself below.
    add(QStringLiteral("G Filial"), QStringLiteral("A"), {x, e, e, e, e, e, e}, false, 2);

    EXPECT_EQ(listed(1), expected) << "today: weekday " << weekday << ", day " << day;
    EXPECT_EQ(listed(2), QStringList{QStringLiteral("G Filial")});
    EXPECT_TRUE(listed(3).isEmpty());
}

TEST_F(AvisoOperadora, DemoCalendarsShowTheAnyDayOperatorOfEachClinic)
{
    // SetUp emptied the calendars; this reset brings the demo rows back.
    TestDatabase::reset({"calendario_operadora"});
    const QStringList head = listed(1);
    EXPECT_TRUE(head.contains(QStringLiteral("Saúde Vida")));
    // Which operators are due varies with the date, so clinic 1 is checked name by name. Clinic 2
    // has the same single entry every day and is compared whole.
    EXPECT_EQ(head.contains(QStringLiteral("Bem Estar Saúde")), weekday == 2);
    EXPECT_EQ(head.contains(QStringLiteral("Horizonte Coop")), day == 5 || day == 20);
    EXPECT_EQ(listed(2), QStringList{QStringLiteral("Saúde Vida")});
}

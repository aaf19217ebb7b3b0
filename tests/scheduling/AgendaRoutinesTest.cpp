// The agenda's routines on the demo agenda: the day listing, the arrival order, the calendar's
// day lists, the waiting-list notice, the WhatsApp credits, and the doctors' list of the agenda.
#include "AgendaDb.h"
#include "AgendaSql.h"
#include "ChegadaOrdem.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "TestSession.h"
#include "meusProcedimentos.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace AgendaDb;

namespace {

// Shared ground for the routine tests: the demo agenda is reset and a connection opened before
// each test, so tests may change rows and still count on fixed codes and arrival numbers. The
// helpers wrap the stored procedures and ChegadaOrdem, and return plain rows, sets or values to
// compare.
class AgendaRoutinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the test's own inserts. Expected values such as the next arrival number
        // 3 hold only from the demo state.
        resetAgenda();
        conn = makeTestConnection();
    }
    // The rows of a CALL, each as a record.
    QList<QSqlRecord> call(const QString &procedure, const QVariantList &args)
    {
        // Taken before the query and held until the function returns, so the lease covers reading
        // the rows and the remaining results as well as the call itself.
        DbConnection::Lease lease(*conn);
        QSqlQuery q = conn->exec(conn->callSql(procedure, args));
        QList<QSqlRecord> rows;
        while (q.next())
            rows << q.record();
        // MySQL ends a CALL with a further result after its rows. It is read to the end here,
        // because an unfinished result would make the next command on the same connection fail.
        while (q.nextResult()) {
        }
        return rows;
    }
    // s1 and s2 are status letters to leave out: "C" and "T" drop cancelled and transferred rows,
    // while a letter no row carries, such as "Y", lets them through.
    QList<QSqlRecord> listing(qint64 cli, qint64 med, const QDate &dia, const char *s1, const char *s2)
    {
        return call(QStringLiteral("sp_agendaconsultalistav4"),
                    {cli, med, dia, QString::fromLatin1(s1), QString::fromLatin1(s2)});
    }
    static QSet<QDate> dates(const QList<QSqlRecord> &rows)
    {
        // Reads the first column whatever its name, so one helper serves the three calendar
        // procedures. The set drops order and repetition, leaving just the question of whether a
        // day is listed.
        QSet<QDate> set;
        for (const QSqlRecord &r : rows)
            set.insert(r.value(0).toDate());
        return set;
    }
    QString seq(const QString &comando, qint64 cli, qint64 med, qint64 codigo)
    {
        // The order of the arguments differs from this helper's: gera() takes the clinic before
        // the command. Its return value is the message text that the tests compare.
        return Agenda::ChegadaOrdem::gera(*conn, cli, comando, med, codigo);
    }
    QVariant numero(qint64 codigo)
    {
        // Tests ask isValid() to tell an appointment without an arrival number from one that has a
        // number, since toInt() would turn a missing value into 0.
        return scalar(QStringLiteral("SELECT Seq_Numero FROM vestrel35_clientes.lista_sequenciachegada "
                                     "WHERE Con_Codigo=%1").arg(codigo));
    }
    std::unique_ptr<DbConnection> conn;
};

TEST_F(AgendaRoutinesTest, ListingHasTheFortyColumnsInOrder)
{
    // Names are compared with position, spelling and case, "COn_Data" included, so renaming or
    // moving a column in the procedure fails here.
    const QStringList esperadas = {
        "Cli_ID", "Con_Codigo", "COn_Data", "Med_ID", "Con_Hora", "Con_Status", "Pac_Codigo", "Con_Tipo", "Op_ID",
        "Con_PriVez", "Con_repasse", "Con_RepasseParticular", "ID_lote", "Con_FatFinaliz", "Con_Observ",
        "Con_Encaixe", "Con_Origem", "Con_Data_Horario", "Pac_Nome", "Op_Fantasia", "Pac_Fone1", "Pac_Fone2",
        "Cbo_Descricao", "Op_Particular", "Cbo_Codigo", "ConHoraPresente", "ConHoraInicioAtendimento",
        "ConHoraFimAtendimento", "Con_Cirurgia", "con_ref", "con_codigoref", "Tipo", "Primeira Vez",
        "Tipo de Atendimento", "Idade", "Op_versaoTiss", "Op_SomenteGuiaSADT", "PelaInternet",
        "Aguarda desistência?", "Ordem Chegada"};
    const auto rows = listing(1, 1, QDate::currentDate(), "C", "T");
    // An assertion that stops the test, because rows.first() below needs at least one row.
    ASSERT_FALSE(rows.isEmpty());
    QStringList nomes;
    for (int i = 0; i < rows.first().count(); ++i)
        nomes << rows.first().fieldName(i);
    EXPECT_EQ(nomes, esperadas);

    QHash<qint64, QSqlRecord> porCodigo;
    QString horaAnterior;
    for (const QSqlRecord &r : rows) {
        porCodigo.insert(r.value("Con_Codigo").toLongLong(), r);
        // Times are compared as text, which follows the clock as long as hours have two digits:
        // "09:00" sorts before "16:00". The first comparison is against a null string, which sorts
        // before any time.
        EXPECT_LE(horaAnterior, r.value("Con_Hora").toString()); // ordered by time
        horaAnterior = r.value("Con_Hora").toString();
    }
    // A code missing from the listing gives an empty record, whose values read as 0 or as empty
    // text, so the checks for a number or a caption below fail for it.
    const QSqlRecord presente = porCodigo.value(kPresente), espera = porCodigo.value(kEmEspera);
    EXPECT_EQ(presente.value("Ordem Chegada").toInt(), 1);
    EXPECT_EQ(espera.value("Ordem Chegada").toInt(), 2);
    // A patient who has not arrived has a null order rather than 0.
    EXPECT_TRUE(porCodigo.value(kAgendado).value("Ordem Chegada").isNull());
    EXPECT_EQ(presente.value("Primeira Vez").toString(), QStringLiteral("Sim"));
    EXPECT_EQ(porCodigo.value(kAgendado).value("Aguarda desistência?").toString(), QStringLiteral("NÃO"));
    EXPECT_EQ(porCodigo.value(kAgendado).value("Tipo").toString(), QStringLiteral("Consulta"));
    EXPECT_EQ(porCodigo.value(40861).value("Tipo").toString(), QStringLiteral("Cirurgia"));
    EXPECT_EQ(porCodigo.value(40854).value("Tipo de Atendimento").toString(), QStringLiteral("Retorno"));
    EXPECT_EQ(porCodigo.value(kAgendado).value("Pac_Nome").toString(), QStringLiteral("Maria Aparecida dos Santos"));
    EXPECT_FALSE(porCodigo.value(kAgendado).value("Op_Fantasia").toString().isEmpty());
    // The row is listed although it has no patient; the name is null instead of the row being
    // dropped.
    EXPECT_TRUE(porCodigo.value(40857).value("Pac_Nome").isNull()); // the free row
}

TEST_F(AgendaRoutinesTest, ListingFiltersStatusesAppealCopiesAndOtherClinics)
{
    // An appeal copy, a row of the branch under the same doctor id, and a row whose patient and
    // operator belong to the branch: none of them leaks into the head office's day.
    run(QStringLiteral(
        "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, "
        "Con_Origem, Pac_Codigo) VALUES (1, CURDATE(), '16:00', NOW(), 1, 'G', 'C', 35001), "
        "(2, CURDATE(), '16:30', NOW(), 1, 'A', 'C', 35011)"));
    // The confirmed appointment stays in the head office, but its patient and operator now belong
    // to the branch. The row must remain listed with both names null, so the lookup of names has
    // to match the clinic as well as the code.
    run(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Pac_Codigo=35011, Op_ID=30006 WHERE Con_Codigo=%1")
            .arg(kConfirmado));
    struct Case { const char *s1, *s2; bool cancelados; };
    // Runs the same checks with both pairs of letters: the first leaves out cancelled and
    // transferred rows, the second names a status that the two rows do not have, so they appear.
    for (const Case &c : {Case{"C", "T", false}, Case{"Y", "Y", true}}) {
        SCOPED_TRACE(c.s1);
        QSet<qint64> codigos;
        for (const QSqlRecord &r : listing(1, 1, QDate::currentDate(), c.s1, c.s2)) {
            codigos.insert(r.value("Con_Codigo").toLongLong());
            EXPECT_EQ(r.value("Cli_ID").toLongLong(), 1);
            // Status "G" is not among the letters passed in either case, so the procedure itself
            // must leave the appeal copy out.
            EXPECT_NE(r.value("Con_Status").toString(), QStringLiteral("G"));
            if (r.value("Con_Codigo").toLongLong() == kConfirmado) {
                EXPECT_TRUE(r.value("Pac_Nome").isNull()); // the branch's patient stays out
                EXPECT_TRUE(r.value("Op_Fantasia").isNull());
            }
        }
        // Presence must equal the flag, which checks both directions: absent with "C" and "T",
        // present with "Y".
        EXPECT_EQ(codigos.contains(kCancelado), c.cancelados);
        EXPECT_EQ(codigos.contains(kTransferido), c.cancelados);
        EXPECT_TRUE(codigos.contains(40857) && codigos.contains(40859)); // their free rows always
    }
    // Grouped appointments are listed like any other row.
    run(QStringLiteral("UPDATE vestrel35_clientes.consulta SET con_codigoref=%1 WHERE Con_Codigo=40862").arg(kAgendado));
    // Collects over the rows whether 40862, now tied to another appointment through con_codigoref,
    // is still listed in its own right.
    bool agrupada = false;
    for (const QSqlRecord &r : listing(1, 1, QDate::currentDate(), "C", "T"))
        agrupada = agrupada || r.value("Con_Codigo").toLongLong() == 40862;
    EXPECT_TRUE(agrupada);
    // Without this check the loop below would pass on an empty listing, having compared nothing.
    EXPECT_TRUE(listing(2, 2, QDate::currentDate(), "C", "T").size() > 0);
    for (const QSqlRecord &r : listing(2, 2, QDate::currentDate(), "C", "T"))
        EXPECT_EQ(r.value("Cli_ID").toLongLong(), 2);
}

TEST_F(AgendaRoutinesTest, ArrivalNumbersPerDoctorAndDayKeptAndNeverRenumbered)
{
    // The demo day already has 1 (present) and 2 (waiting).
    EXPECT_EQ(numero(kPresente).toInt(), 1);
    // The new number is the highest of the doctor's day plus one: 1 and 2 are taken, so this
    // appointment gets 3.
    seq(QStringLiteral("insert"), 1, 1, kAgendado);
    EXPECT_EQ(numero(kAgendado).toInt(), 3);
    seq(QStringLiteral("insert"), 1, 1, kAgendado); // waiting then present: keeps its number
    EXPECT_EQ(numero(kAgendado).toInt(), 3);
    // Removing number 1 leaves 2 and 3 in place. The gap stays, so a number already given to a
    // patient does not change.
    EXPECT_EQ(seq(QStringLiteral("delete"), 1, 1, kPresente), QStringLiteral("Ordem de chegada removida."));
    EXPECT_FALSE(numero(kPresente).isValid());
    EXPECT_EQ(numero(kEmEspera).toInt(), 2); // no renumbering
    seq(QStringLiteral("insert"), 1, 1, kPresente);
    // The highest number left is 3, so the result is 4. Counting the two remaining rows and adding
    // one would give 3, which is already in use.
    EXPECT_EQ(numero(kPresente).toInt(), 4); // a new number after the highest
    // Another doctor's day and another day of the same doctor count on their own.
    seq(QStringLiteral("insert"), 1, 32001, 40880);
    // This doctor's day had 1 as its highest number, so the result is 2 whatever the numbers of
    // the first doctor are.
    EXPECT_EQ(numero(40880).toInt(), 2);
    seq(QStringLiteral("insert"), 1, 1, 40870);
    // The first arrival of a day without numbers starts at 1.
    EXPECT_EQ(numero(40870).toInt(), 1);
    // Another clinic's appointment, or the wrong doctor, gets nothing.
    EXPECT_EQ(seq(QStringLiteral("insert"), 1, 2, 40890), QStringLiteral("Consulta não encontrada."));
    EXPECT_EQ(seq(QStringLiteral("insert"), 2, 1, kConfirmado), QStringLiteral("Consulta não encontrada."));
    EXPECT_FALSE(numero(40890).isValid());
    EXPECT_FALSE(numero(kConfirmado).isValid());
    // An unknown command is refused with a message of its own and leaves the existing number 3
    // untouched.
    EXPECT_EQ(seq(QStringLiteral("apagar"), 1, 1, kAgendado), QStringLiteral("Comando inválido."));
    EXPECT_EQ(numero(kAgendado).toInt(), 3);
    // The next listing shows the numbers.
    for (const QSqlRecord &r : listing(1, 1, QDate::currentDate(), "C", "T"))
        if (r.value("Con_Codigo").toLongLong() == kPresente) {
            EXPECT_EQ(r.value("Ordem Chegada").toInt(), 4);
        }
}

TEST_F(AgendaRoutinesTest, ChegadaOrdemCarriesKeysBeyondThirtyTwoBits)
{
    // Larger than 4294967295, the highest unsigned 32-bit value, so a key narrowed to 32 bits
    // anywhere on the way would become a different number.
    const qint64 grande = Q_INT64_C(5000000123);
    run(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, "
                       "Con_Data_Horario, Med_ID, Con_Status, Con_Origem, Pac_Codigo) "
                       "VALUES (1, %1, CURDATE(), '17:00', NOW(), 1, 'P', 'C', 35001)").arg(grande));
    seq(QStringLiteral("insert"), 1, 1, grande);
    // The demo day has 1 and 2, so 3 shows that the number was stored under the full key.
    EXPECT_EQ(numero(grande).toInt(), 3);
    // The mask keeps the low 32 bits: 5000000123 - 4294967296 = 705032827, the key that a narrowed
    // value would have used.
    EXPECT_FALSE(numero(grande & 0xFFFFFFFF).isValid()); // nothing landed on a truncated key
    seq(QStringLiteral("delete"), 1, 1, grande);
    EXPECT_FALSE(numero(grande).isValid());
}

TEST_F(AgendaRoutinesTest, EightDesksInsertingAtOnceGetEightNumbers)
{
    // Fifty days ahead, away from the demo arrivals of today, so that the numbers for this doctor
    // and day start at 1.
    const QDate dia = QDate::currentDate().addDays(50);
    QList<qint64> codigos;
    for (int i = 0; i < 8; ++i) {
        // One appointment for each desk, five minutes apart: i * 5 padded to two digits gives
        // 09:00, 09:05 and so on up to 09:35.
        run(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, "
                           "Med_ID, Con_Status, Con_Origem, Pac_Codigo) VALUES (1, '%1', '09:%2', NOW(), 1, 'E', "
                           "'C', 35001)")
                .arg(dia.toString(Qt::ISODate)).arg(i * 5, 2, 10, QLatin1Char('0')));
        // The highest code is the row just inserted, because the rows are added one after another
        // before the threads start.
        codigos << scalar(QStringLiteral("SELECT MAX(Con_Codigo) FROM vestrel35_clientes.consulta")).toLongLong();
    }
    // Each desk works through the connection handed to it and takes the appointment at its own
    // index. Failures come back as texts, which are checked after the threads have finished.
    const auto errors = onThreads(8, [&](int mesa, DbConnection &c) {
        Agenda::ChegadaOrdem::gera(c, 1, QStringLiteral("insert"), 1, codigos[mesa]);
    });
    for (const QString &e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    QSet<int> numeros;
    for (qint64 c : codigos)
        numeros.insert(numero(c).toInt());
    // A set drops repeated values, so two desks given the same number would leave fewer than
    // eight, and an appointment without a number would add a 0. Order is not checked, since any
    // desk may come first.
    EXPECT_EQ(numeros, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(AgendaRoutinesTest, CalendarDayListsOverTheirTwelveMonths)
{
    const QDate hoje = QDate::currentDate();
    // The window is counted in whole months from the first day of the current one, so the edges do
    // not depend on the day the test runs.
    const QDate primeiroDoMes(hoje.year(), hoje.month(), 1);
    // The twelve months run from five before the current one to six after. For a day in March
    // 2026, dentro is 1 October 2025, the first day inside, and fora is 1 October 2026, the first
    // day outside.
    const QDate lotado = hoje.addDays(60), dentro = primeiroDoMes.addMonths(-5), fora = primeiroDoMes.addMonths(7);
    // Puts one booking on each day, the fourth being the day just before the window opens. The
    // days differ only by date, so the window decides which of them are listed.
    for (const QDate &d : {lotado, dentro, fora, primeiroDoMes.addMonths(-5).addDays(-1)})
        run(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, "
                           "Med_ID, Con_Status, Con_Origem, Pac_Codigo) VALUES (1, '%1', '09:00', NOW(), 1, 'A', 'C', "
                           "35001)").arg(d.toString(Qt::ISODate)));
    // A day with only a cancelled row has no slots; an appeal copy neither.
    run(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
                       "Con_Status, Con_Origem) VALUES (1, '%1', '09:00', NOW(), 1, 'C', 'C'), "
                       "(1, '%2', '09:00', NOW(), 1, 'G', 'C')")
            .arg(hoje.addDays(61).toString(Qt::ISODate), hoje.addDays(62).toString(Qt::ISODate)));

    const QSet<QDate> ocupados = dates(call(QStringLiteral("sp_listadiasagendaocupada12meses"), {1, 1, hoje}));
    const QSet<QDate> livres = dates(call(QStringLiteral("sp_agendadatalivre"), {1, 1, hoje}));
    EXPECT_TRUE(ocupados.contains(hoje));
    // dayOfWeek() is 1 on Monday, so the offset leads back to the Monday of this week: on a
    // Wednesday it is -3 + 1 = -2 days.
    EXPECT_TRUE(livres.contains(hoje.addDays(-hoje.dayOfWeek() + 1))); // this Monday's free slots
    EXPECT_TRUE(ocupados.contains(lotado));
    // The day has a booking but no free row, so it belongs to the occupied list alone. Today's
    // week shows the opposite case with its free slots.
    EXPECT_FALSE(livres.contains(lotado));
    EXPECT_TRUE(ocupados.contains(dentro));
    EXPECT_FALSE(ocupados.contains(fora));
    EXPECT_FALSE(ocupados.contains(primeiroDoMes.addMonths(-5).addDays(-1)));
    EXPECT_FALSE(ocupados.contains(hoje.addDays(61)));
    EXPECT_FALSE(ocupados.contains(hoje.addDays(62)));
    // Another doctor's or clinic's days stay out.
    EXPECT_FALSE(dates(call(QStringLiteral("sp_listadiasagendaocupada12meses"), {2, 1, hoje})).contains(lotado));

    // Blocks: only active ones, of the doctor and clinic; one active block per day.
    const QDate bloqueado = hoje.addDays(3);
    // The same day is inserted twice as inactive, which must be accepted: the limit of one block
    // per day concerns active ones. The last row blocks a day for the branch, under the same
    // doctor id.
    run(QStringLiteral("INSERT INTO vestrel35_clientes.agenda_bloqueio (Cli_ID, Med_ID, blo_Data, blo_DataInclusao, "
                       "blo_Status) VALUES (1, 1, '%1', NOW(), 'A'), (1, 1, '%2', NOW(), 'I'), (1, 1, '%2', NOW(), 'I'), "
                       "(2, 1, '%3', NOW(), 'A')")
            .arg(bloqueado.toString(Qt::ISODate), hoje.addDays(4).toString(Qt::ISODate),
                 hoje.addDays(5).toString(Qt::ISODate)));
    // A second active block for the same clinic, doctor and day must be refused by the database,
    // which run() reports as a std::runtime_error.
    EXPECT_THROW(run(QStringLiteral("INSERT INTO vestrel35_clientes.agenda_bloqueio (Cli_ID, Med_ID, blo_Data, "
                                    "blo_DataInclusao, blo_Status) VALUES (1, 1, '%1', NOW(), 'A')")
                         .arg(bloqueado.toString(Qt::ISODate))),
                 std::runtime_error);
    const QSet<QDate> bloqueados = dates(call(QStringLiteral("sp_agendabloqueadameses"), {1, 1, hoje}));
    EXPECT_TRUE(bloqueados.contains(bloqueado));
    EXPECT_FALSE(bloqueados.contains(hoje.addDays(4)));
    // This block is active but belongs to clinic 2, so it must not mark the day in the calendar of
    // clinic 1.
    EXPECT_FALSE(bloqueados.contains(hoje.addDays(5)));
}

TEST_F(AgendaRoutinesTest, WaitingListNoticeForTheDay)
{
    // The day is passed as text and not as a QDate, so that the test can also send values that are
    // not dates.
    const auto espera = [&](qint64 med, const QString &dia) {
        QList<qint64> codigos;
        for (const QSqlRecord &r : call(QStringLiteral("sp_verificalistaespinfo"), {1, med, dia}))
            codigos << r.value("Espera_Codigo").toLongLong();
        return codigos;
    };
    const QDate hoje = QDate::currentDate();
    // Today lies between the first and the limit date of the demo entry, so its code comes back
    // for doctor 1; the same day for doctor 32001 below gives nothing.
    EXPECT_EQ(espera(1, hoje.toString(Qt::ISODate)), QList<qint64>{40001});
    EXPECT_TRUE(espera(1, hoje.addDays(21).toString(Qt::ISODate)).isEmpty()); // past its limit date
    EXPECT_TRUE(espera(1, hoje.addDays(-3).toString(Qt::ISODate)).isEmpty()); // before its first date
    EXPECT_TRUE(espera(32001, hoje.toString(Qt::ISODate)).isEmpty());
    // Text in another date format, or with an impossible month such as 2026-13-45, must give no
    // rows instead of an error, which would end the test through the failed call.
    for (const char *ruim : {"", "abc", "12/12/2026", "2026-13-45"})
        EXPECT_TRUE(espera(1, QString::fromLatin1(ruim)).isEmpty()) << ruim;
    // Without a limit date the wait goes on.
    run(QStringLiteral("UPDATE vestrel35_clientes.lista_espera SET Esp_TemFim='N' WHERE Espera_Codigo=40001"));
    // With Esp_TemFim at 'N' the limit date is ignored: day 300 now finds the entry, although day
    // 21 was already too late before the update.
    EXPECT_EQ(espera(1, hoje.addDays(300).toString(Qt::ISODate)), QList<qint64>{40001});
}

TEST_F(AgendaRoutinesTest, WhatsAppCreditsOnlyWhenSwitchedOn)
{
    // A call without rows gives a null string, which differs from the texts expected below, so a
    // missing result cannot pass for "0" or "Não ativado".
    const auto credito = [&](qint64 cli) {
        const auto rows = call(QStringLiteral("sp_totaldispcredwhats"), {cli});
        return rows.isEmpty() ? QString() : rows.first().value("Resultado").toString();
    };
    // The head office switched the reminders on (demo); the branch has no settings row.
    EXPECT_EQ(credito(2), QStringLiteral("Não ativado"));
    // Gives the branch an active settings row and nothing else, which separates having no credits
    // from not being switched on.
    run(QStringLiteral("INSERT INTO vestrel35_mensagens.mensagenscofiguracaoclientes (Cli_ID, MenAtiva, "
                       "MenPergMotCancelamento) VALUES (2, 'A', 'D')"));
    EXPECT_EQ(credito(1), QStringLiteral("1212"));
    // Switched on but without credits, the branch now reads "0" where it read "Não ativado"
    // before.
    EXPECT_EQ(credito(2), QStringLiteral("0"));
    run(QStringLiteral("UPDATE vestrel35_mensagens.mensagenscofiguracaoclientes SET MenAtiva='D' WHERE Cli_ID=1"));
    // The switch goes before the balance: the head office had 1212 credits a moment ago, and with
    // MenAtiva at 'D' the number is no longer shown.
    EXPECT_EQ(credito(1), QStringLiteral("Não ativado"));
}

TEST(AgendaDoctorsList, EmployeesSeeUngroupedDoctorsAndGroupsADoctorHimselfAndHisGroup)
{
    // A plain TEST without the fixture's SetUp, so it resets the one table that it changes.
    TestDatabase::reset({"cad_medicos"});
    const auto nomes = [] {
        QStringList list;
        CatalogDataset &m = *DmClinica->dsMedicos;
        // Loading must leave the cursor on the first row. The check comes before first(), which
        // would move it there and hide a wrong position.
        EXPECT_EQ(m.recNo(), 0); // the first row current
        for (m.first(); !m.eof(); m.next())
            list << m.field(QStringLiteral("Med_Nome")).toString();
        // Puts the shared dataset back on its first row after the walk has left it at the end.
        m.first();
        return list;
    };
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    // Fills dsMedicos for the user logged in at this moment, so it has to follow loginAs() and
    // come before nomes() reads the list.
    meusProcedimentos::CarregaTabelaMedicoLkp();
    EXPECT_EQ(nomes(), (QStringList{"Dr. José Araújo", "Dra. Marina Lopes", "Grupo Ortopedia"}));

    // A doctor in a group sees himself and his group.
    run(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_IDGrupo=32010 WHERE Med_ID=1"));
    // Logs in after the update, so that the session and the list are both built with the doctor
    // already in group 32010.
    TestSession::loginAs(TestSession::User::Medico);
    meusProcedimentos::CarregaTabelaMedicoLkp();
    EXPECT_EQ(nomes(), (QStringList{"Dr. José Araújo", "Grupo Ortopedia"}));
    // Takes the doctor out of the group again. The new login and load are needed before the list
    // shrinks to himself.
    TestDatabase::reset({"cad_medicos"});
    TestSession::loginAs(TestSession::User::Medico);
    meusProcedimentos::CarregaTabelaMedicoLkp();
    EXPECT_EQ(nomes(), (QStringList{"Dr. José Araújo"}));
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    meusProcedimentos::CarregaTabelaMedicoLkp();
    // The administrator logged in at the branch gets the branch's list: Dra. Marina Lopes and the
    // group are gone, and Dra. Luísa Martins appears.
    EXPECT_EQ(nomes(), (QStringList{"Dr. José Araújo", "Dra. Luísa Martins"}));
}

} // namespace

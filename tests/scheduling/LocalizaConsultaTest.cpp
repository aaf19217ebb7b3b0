// A patient's appointments ("Localizar") and an appointment's information ("Mais informações")
// offscreen on the demo rows, and the program's registrations of the three windows the agenda
// opens by name.
#include "AgendaAcoesRegras.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmLocalizaConsulta.h"
#include "frmRecebedeConsulta.h"
#include "frminfoSobreAgendamento.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QDialog>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

namespace {

// Runs the appointment search and information windows offscreen and checks what they show against
// the demo rows. The fixture resets tables, logs an employee in and opens a direct connection for
// each test; a test then prepares rows by SQL, works the window through FormDriver and reads the
// result from datasets shared through DmClinica. Answers to message boxes and handlers of modal
// windows are queued before the click or call that raises them. Some tests skip the window and
// call the search's own functions, to compare its two ways of reading and the indexes they use.
// The last one opens the windows by name through the registry.
class LocalizaConsultaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Neither consulta nor cad_paciente is named here, so tests that insert into those tables
        // delete their own rows through a scope guard.
        TestDatabase::reset({"recebimentos", "vestrel35_mensagens.controledeconsultas"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        db = TestDatabase::connection();
    }
    // Gives the first column of the first row, or an invalid QVariant when there is none. A
    // failing statement marks the test as failed but does not stop it, and the invalid value then
    // converts to 0.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    ScriptedDialogs dialogs;
    QSqlDatabase db;
};

} // namespace

TEST_F(LocalizaConsultaTest, ThreeLettersListEveryStatusNewestFirst)
{
    // An appointment of the branch for a patient whose name matches: never listed here.
    QSqlQuery(db).exec(QStringLiteral(
        "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Med_ID, Con_Status, "
        "Pac_Codigo, Con_Origem) VALUES (2, 43090, CURDATE() + INTERVAL 9 DAY, '10:00', 2, 'A', 35001, 'C') "
        "ON DUPLICATE KEY UPDATE Cli_ID=2"));
    // A guard rather than a last statement: a failing ASSERT returns from the test early, and the
    // row must go even then.
    auto limpa = qScopeGuard([this] {
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo=43090"));
    });

    TLocalizaConsulta form(Aberturas::LocalizaConsulta{.TipoConsultaAgenda = QStringLiteral("C")});
    form.show();
    FormDriver drive(&form);
    EXPECT_EQ(drive.text("lbTitulo"), QStringLiteral("LOCALIZAR CONSULTAS"));
    // The spaces around the text must not count: the expected number below is taken with '%mar%'.
    // Three letters left after trimming are enough to match anywhere in a name.
    drive.type("editLocalizar", "  mar ");
    drive.click("btnPesquisar");
    Dataset *ds = DmClinica->dsPesquisaConsulta;
    const qint64 esperado =
        scalar(
            QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta C JOIN vestrel35_clientes.cad_paciente P "
                           "ON P.Pac_Codigo=C.Pac_Codigo WHERE C.Cli_ID=1 AND P.Pac_Nome LIKE '%mar%'"))
            .toLongLong();
    // With three rows or fewer, the checks of order and of the variety of statuses below would
    // prove little, so the test stops here.
    ASSERT_GT(esperado, 3);
    EXPECT_EQ(ds->recordCount(), esperado);
    QSet<QString> status;
    QString anterior;
    for (ds->first(); !ds->eof(); ds->next()) {
        EXPECT_TRUE(
            ds->value(QStringLiteral("Pac_Nome")).toString().contains(QStringLiteral("mar"), Qt::CaseInsensitive));
        EXPECT_NE(ds->value(QStringLiteral("Con_Codigo")).toLongLong(), 43090);
        // An ISO date followed by the hour sorts as text the way it sorts in time: "2024-03-05"
        // with "09:00" comes before the same day with "10:00", and both before "2024-03-06".
        const QString chave = ds->value(QStringLiteral("COn_Data")).toDate().toString(Qt::ISODate)
                              + ds->value(QStringLiteral("Con_Hora")).toString();
        // The first row has no predecessor. Equal keys pass, since two appointments may share a
        // day and an hour.
        if (!anterior.isEmpty()) {
            EXPECT_LE(chave, anterior) << "newest first";
        }
        anterior = chave;
        status << ds->value(QStringLiteral("Con_Status")).toString();
    }
    EXPECT_GE(status.size(), 3) << "every status is listed";
}

TEST_F(LocalizaConsultaTest, ShortEmptyAndUnknownTextsAreTold)
{
    TLocalizaConsulta form(Aberturas::LocalizaConsulta{.TipoConsultaAgenda = QStringLiteral("E")});
    form.show();
    FormDriver drive(&form);
    EXPECT_EQ(drive.text("lbTitulo"), QStringLiteral("LOCALIZAR EXAMES"));
    // The answer is queued first because the box opens inside the click. A text of spaces alone
    // counts as empty and asks for a name instead of searching.
    dialogs.answerMessageBox(Dialogs::Ok,
                             QStringLiteral("Informe o nome do paciente ou o prontuário no campo de busca."));
    drive.type("editLocalizar", "   ");
    drive.click("btnPesquisar");
    // Fewer than three characters: the names that start with them.
    drive.replace("editLocalizar", " ma ");
    drive.click("btnPesquisar");
    Dataset *ds = DmClinica->dsPesquisaConsulta;
    // Without this check an empty result would pass the loop below without testing anything.
    EXPECT_GT(ds->recordCount(), 0);
    for (ds->first(); !ds->eof(); ds->next())
        EXPECT_TRUE(ds->value(QStringLiteral("Pac_Nome")).toString().startsWith(QStringLiteral("Ma")))
            << ds->value(QStringLiteral("Pac_Nome")).toString().toStdString();
    // The text "ia" is matched only at the start of a name, being shorter than three characters,
    // so names that merely contain it are not found.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum registro encontrado"));
    drive.replace("editLocalizar", "ia");
    drive.click("btnPesquisar");
    EXPECT_TRUE(ds->isEmpty()) << "two characters inside a name do not count";
    // "%" and "_" are taken literally: no name holds them
    for (const char *texto : {"%%%", "a_a", "Zzzxq"}) {
        // One answer for each round, as each of the three texts raises the box once. Taken as
        // wildcards, "%%%" would match every name and "a_a" any name with two a's one letter
        // apart; both have three characters, so they go through the search inside names.
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum registro encontrado"));
        drive.replace("editLocalizar", QString::fromLatin1(texto));
        drive.click("btnPesquisar");
        EXPECT_TRUE(DmClinica->dsPesquisaConsulta->isEmpty()) << texto;
    }
}

// A search lists the 500 newest appointments and tells when there are more, whichever way it
// reads (a name few patients hold, or a text most of the clinic's patients hold).
TEST_F(LocalizaConsultaTest, AtMost500NewestAndTheUserIsToldWhenThereAreMore)
{
    // The two code ranges cover everything this test inserts, so the cleanup holds whichever case
    // or assertion ends the test.
    auto limpa = qScopeGuard([this] {
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo BETWEEN 4390001 AND 4399999"));
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo BETWEEN 35990 AND 35999"));
    });
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, "
                                      "Pac_Status) VALUES (1, 35990, CURDATE(), 'Quitéria Limite', 'A')")));
    // Many patients whose names hold "zzq", so that most of the clinic matches it.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, "
                                      "Pac_Status) SELECT 1, 35990 + seq, CURDATE(), CONCAT('Zzq Comum ', seq), 'A' "
                                      "FROM seq_1_to_9")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.cad_paciente WHERE Cli_ID=1")));
    ASSERT_TRUE(q.next());
    // Nine patients hold "zzq", and 9 of 900 is exactly one in a hundred, the share from which the
    // search reads by date. A larger demo clinic would move the "zzq" cases to the other way of
    // reading without any visible sign.
    ASSERT_LE(q.value(0).toInt(), 900) << "the Zzq patients must be more than one in a hundred";

    TLocalizaConsulta form(Aberturas::LocalizaConsulta{.TipoConsultaAgenda = QStringLiteral("C")});
    form.show();
    FormDriver drive(&form);
    Dataset *ds = DmClinica->dsPesquisaConsulta;
    // Each text is tried at the limit and above it: exactly 500 rows must not raise the warning,
    // 501 must. The rare name and the common one take the search through its two ways of reading.
    const struct
    {
        const char *texto;
        // The patient that gets the appointments. 35990 takes them all, while 35991 is a base to
        // which MOD(seq, 9) is added, which spreads them over 35991 to 35999.
        qint64 paciente;
        int consultas;
        bool aviso;
    } casos[] = {{"Quitéria", 35990, 500, false},
                 {"Quitéria", 35990, 501, true},
                 {"zzq", 35991, 500, false},
                 {"zzq", 35991, 620, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + std::to_string(c.consultas));
        // The cases reuse the same codes from 4390001 up, so the previous case's rows have to go
        // before the next insert.
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo BETWEEN 4390001 AND 4399999")));
        // One a day, going back from today; the patients of the same text share them.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, "
                                          "Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Origem) "
                                          "SELECT 1, 4390000 + seq, CURDATE() - INTERVAL seq DAY, '09:00', "
                                          "TIMESTAMP(CURDATE() - INTERVAL seq DAY, '09:00'), 1, "
                                          "ELT(1 + MOD(seq, 3), 'A', 'R', 'C'), %1 + IF(%1 = 35990, 0, MOD(seq, 9)), 'C' "
                                          "FROM seq_1_to_%2")
                                   .arg(c.paciente)
                                   .arg(c.consultas)))
            << q.lastError().text().toStdString();
        // Queued only for the cases above the limit; at exactly 500 no box is expected.
        if (c.aviso)
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Foram encontradas mais de 500 consultas. Refine a pesquisa."));
        drive.replace("editLocalizar", QString::fromUtf8(c.texto));
        drive.click("btnPesquisar");
        // The dataset holds 500 rows even when 501 or 620 match, so the row that reveals the
        // excess does not stay in the list.
        ASSERT_EQ(ds->recordCount(), 500);
        QList<qint64> codigos;
        for (ds->first(); !ds->eof(); ds->next())
            codigos << ds->value(QStringLiteral("Con_Codigo")).toLongLong();
        // Row seq lies seq days back, so a higher code means an older appointment: 4390001 is
        // yesterday's and comes first, 4390500 is the last one kept, and 4390501 is cut off.
        QList<qint64> maisNovas;
        for (int i = 1; i <= 500; ++i)
            maisNovas << 4390000 + i;
        EXPECT_EQ(codigos, maisNovas) << "the 500 newest, newest first";
        // The grid is checked apart from the dataset, as the user sees the rows of its model.
        EXPECT_EQ(form.GrConsultas->model()->rowCount(), 500);
    }

    // Either way of reading gives the same rows in the same order (here the small clinic makes
    // the search read by date; the way by patient is the one of a large clinic and a rare name).
    QList<QList<qint64>> porCaminho;
    // Both queries run over the 620 "zzq" appointments left by the last case above, with the same
    // parameters, so any difference comes from the way of reading alone.
    for (const auto percurso : {frmLocalizaConsulta::Percurso::PorData, frmLocalizaConsulta::Percurso::PorPaciente}) {
        Dataset d(DmClinica->UniConnectionCliente);
        DatasetSql::setSql(d, frmLocalizaConsulta::sqlPesquisa(percurso));
        d.setParam(QStringLiteral("pCliID"), 1);
        // This value does not narrow the list to one status: the 620 rows are split over A, R and
        // C, about 207 each, so even two of them could not fill the 501 rows expected below.
        d.setParam(QStringLiteral("pConStatus"), QStringLiteral("Z"));
        d.setParam(QStringLiteral("pPacNome"), frmLocalizaConsulta::padraoPesquisa(QStringLiteral("zzq")));
        // One row more than is shown: getting 501 back is enough to know that there are more than
        // 500, without counting them all.
        d.setParam(QStringLiteral("pLimite"), frmLocalizaConsulta::LimiteConsultas + 1);
        d.open();
        QList<qint64> codigos;
        for (d.first(); !d.eof(); d.next())
            codigos << d.value(QStringLiteral("Con_Codigo")).toLongLong();
        porCaminho << codigos;
    }
    EXPECT_EQ(porCaminho[0].size(), 501);
    // The lists are compared in order, not as sets, so the two queries must also cut at the same
    // row.
    EXPECT_EQ(porCaminho[0], porCaminho[1]);
}

// The way of reading follows how common the text is among a sample of the clinic's patients
// taken in CPF order (2,000 of them): a text of one in a hundred or more reads by date; one the
// sample does not hold reads by patient, however many patients past the sample hold it; the
// patients of another clinic never count.
TEST_F(LocalizaConsultaTest, TheWayOfReadingFollowsASampleOfTheClinicsPatients)
{
    // The patients of both invented clinics share this code range, so one statement removes them.
    auto limpa = qScopeGuard([this] {
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo BETWEEN 9700001 AND 9709999"));
    });
    QSqlQuery q(db);
    // Clinic 97: 2,000 patients in the sample (CPFs 1-2000), 30 of them "Rara", and 100 "Fora"
    // patients past it (higher CPFs); clinic 98: 500 "Outra" patients.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_CPF) "
        "SELECT IF(seq > 2100, 98, 97), 9700000 + seq, CURDATE(), "
        "CASE WHEN seq > 2100 THEN CONCAT('Outra ', seq) WHEN seq > 2000 THEN CONCAT('Fora ', seq) "
        "WHEN seq % 100 < 2 AND seq <= 1500 THEN CONCAT('Rara ', seq) ELSE CONCAT('Comum ', seq) END, 'A', LPAD(seq, 11, '0') "
        "FROM seq_1_to_2600"))) << q.lastError().text().toStdString();
    using P = frmLocalizaConsulta::Percurso;
    // Worked from the rows above: "Comum" is held by 1,970 of the 2,000 sampled and "Rara" by 30,
    // or 1.5 in a hundred, so both read by date. "Fora" begins at CPF 2001, past the sample, and
    // counts as 0 although 100 patients hold it. "Outra" counts as 0 in clinic 97 but is held by
    // all 500 patients of clinic 98. "Ninguém" is held by nobody.
    const struct
    {
        qint64 clinica;
        const char *texto;
        P percurso;
    } casos[] = {{97, "Comum", P::PorData}, {97, "Rara", P::PorData},  {97, "Fora", P::PorPaciente},
                 {97, "Outra", P::PorPaciente}, {98, "Outra", P::PorData}, {97, "Ninguém", P::PorPaciente}};
    for (const auto &c : casos)
        EXPECT_EQ(frmLocalizaConsulta::percursoPara(*DmClinica->UniConnectionCliente, c.clinica,
                                                    frmLocalizaConsulta::padraoPesquisa(QString::fromUtf8(c.texto))),
                  c.percurso)
            << c.clinica << " " << c.texto;
}

// Each way of reading names its indexes: the server reads each table through the one meant for
// it, whatever its statistics say (after the patients were regenerated it once read them along
// the CPF index, every patient's row).
TEST_F(LocalizaConsultaTest, EachWayOfReadingKeepsItsIndexes)
{
    using P = frmLocalizaConsulta::Percurso;
    // By patient, the plan must start at the names and go on to each patient's appointments; by
    // date, it must start at the appointments and look each patient up by primary key. In both,
    // the tables aliased O and M come last, through their primary keys.
    const struct
    {
        P percurso;
        QStringList chaves; // "table=index", in the plan's order
    } casos[] = {
        {P::PorPaciente,
         {QStringLiteral("P=") + QLatin1String(frmLocalizaConsulta::IndiceNomesPacientes),
          QStringLiteral("C=") + QLatin1String(frmLocalizaConsulta::IndiceConsultasPaciente), QStringLiteral("O=PRIMARY"),
          QStringLiteral("M=PRIMARY")}},
        {P::PorData,
         {QStringLiteral("C=") + QLatin1String(frmLocalizaConsulta::IndiceConsultasData), QStringLiteral("P=PRIMARY"),
          QStringLiteral("O=PRIMARY"), QStringLiteral("M=PRIMARY")}},
    };
    for (const auto &c : casos) {
        // The statement is explained as plain text, so its named parameters are replaced by
        // literals first. 501 is the limit the search itself asks for, the 500 shown plus one.
        QString sql = frmLocalizaConsulta::sqlPesquisa(c.percurso);
        sql.replace(QStringLiteral(":pCliID"), QStringLiteral("1"))
            .replace(QStringLiteral(":pConStatus"), QStringLiteral("'Z'"))
            .replace(QStringLiteral(":pPacNome"), QStringLiteral("'%Silva%'"))
            .replace(QStringLiteral(":pLimite"), QStringLiteral("501"));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN ") + sql)) << q.lastError().text().toStdString();
        // EXPLAIN gives a row for each table in the order it is read, so comparing the whole list
        // checks the join order as well as the indexes.
        QStringList chaves;
        while (q.next())
            chaves << q.value(QStringLiteral("table")).toString() + QLatin1Char('=') + q.value(QStringLiteral("key")).toString();
        EXPECT_EQ(chaves, c.chaves) << (c.percurso == P::PorData ? "by date" : "by patient");
    }
}

TEST_F(LocalizaConsultaTest, InformationShowsStampsInternetChangeAndMessagesInOrder)
{
    // This call precedes the construction of a window for the same appointment, here and twice
    // below. The messages are read afterwards from a dataset shared through DmClinica, so each
    // opening replaces what the one before left there.
    frminfoSobreAgendamento::abreInformacoes(43002);
    {
        TinfoSobreAgendamento form({.Con_Codigo = 43002, .lbInfoAgendamento = QStringLiteral("Consulta das 09:00")});
        FormDriver drive(&form);
        EXPECT_EQ(drive.text("lbInfoAgendamento"), QStringLiteral("Consulta das 09:00"));
        // Only the end is compared, because the date in front of the time is not fixed here.
        EXPECT_TRUE(drive.text("lbAgendadoPor").endsWith(QStringLiteral("09:12:40::Bruno Recepção")));
        EXPECT_EQ(drive.text("lbAlteradoPor"), QStringLiteral("Ana Faturista"));
        // The expected date is the 19th of last month, whatever day the test runs. Only the year
        // and month are taken from addMonths: on 31 March it gives the end of February, which
        // becomes 19 February, and in January the year goes back too.
        const QDate mesPassado = QDate::currentDate().addMonths(-1);
        const QDateTime quando(QDate(mesPassado.year(), mesPassado.month(), 19), QTime(19, 45, 10));
        EXPECT_EQ(drive.text("lbInternet"),
                  QStringLiteral("A situação da consulta foi alterada pelo paciente na data: ")
                      + quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        Dataset *msgs = DmClinica->dsListaControleConsultas;
        ASSERT_EQ(msgs->recordCount(), 3);
        QList<qint64> ids;
        for (msgs->first(); !msgs->eof(); msgs->next())
            ids << msgs->value(QStringLiteral("Cst_ID")).toLongLong();
        // Compared as a list, so the messages must come in ascending order of Cst_ID.
        EXPECT_EQ(ids, (QList<qint64>{43000, 43001, 43002}));
    }
    // without the internet mark, nothing after its label; another clinic's appointment shows nothing
    frminfoSobreAgendamento::abreInformacoes(43000);
    {
        TinfoSobreAgendamento form({.Con_Codigo = 43000});
        EXPECT_TRUE(form.lbInternet->text().isEmpty());
        EXPECT_EQ(form.lbAgendadoPor->text(), QStringLiteral("Bruno Recepção"));
    }
    // The same appointment is opened again from a session of the branch. Its code alone must not
    // be enough: the clinic logged in decides what is shown.
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    frminfoSobreAgendamento::abreInformacoes(43002);
    {
        TinfoSobreAgendamento form({.Con_Codigo = 43002});
        EXPECT_TRUE(form.lbAgendadoPor->text().isEmpty());
        EXPECT_EQ(DmClinica->dsListaControleConsultas->recordCount(), 0);
    }
}

// What the agenda hands over reaches the windows through the program's registrations.
TEST_F(LocalizaConsultaTest, TheRegistrationsTakeTheAgendasValues)
{
    registerForms();
    // The registry is reached through static functions and outlives the fixture, so the entries
    // are removed for the tests that follow.
    auto limpa = qScopeGuard([] {
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
    });
    // The handler runs while the window is open, so it is set before openModal. It checks that the
    // values handed over reached the labels, then closes the window.
    dialogs.onModal(QStringLiteral("TinfoSobreAgendamento"), [](QWidget *w) {
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbInfoAgendamento"))->text(),
                  QStringLiteral("Beatriz Souza Martins com o médico: Dr. José"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbAlteradoPor"))->text(), QStringLiteral("Ana Faturista"));
        static_cast<QDialog *>(w)->reject();
    });
    // True although the handler rejects the window, so the result tells that it was opened, not
    // that the user accepted it.
    EXPECT_TRUE(RegisteredForms::openModal(
        Aberturas::kInfoAgendamento,
        {.Con_Codigo = 43002, .lbInfoAgendamento = QStringLiteral("Beatriz Souza Martins com o médico: Dr. José")}));

    dialogs.onModal(QStringLiteral("TLocalizaConsulta"), [](QWidget *w) {
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbTitulo"))->text(), QStringLiteral("LOCALIZAR EXAMES"));
        static_cast<QDialog *>(w)->reject();
    });
    EXPECT_TRUE(RegisteredForms::openModal(Aberturas::kLocalizaConsulta, {.TipoConsultaAgenda = QStringLiteral("E")}));

    dialogs.onModal(QStringLiteral("TRecebedeConsulta"), [](QWidget *w) {
        EXPECT_EQ(DmClinica->dsRecebimentos->recordCount(), 4);
        // The cast rests on the name given to onModal: the widget must really be a
        // TRecebedeConsulta. Its own dataset then tells whether the appointment code reached the
        // window.
        EXPECT_EQ(static_cast<TRecebedeConsulta *>(w)->dsAgendaPesquisa->value(QStringLiteral("Pac_Nome")).toString(),
                  QStringLiteral("Lucas Gabriel Ferreira"));
        static_cast<QDialog *>(w)->reject();
    });
    EXPECT_TRUE(RegisteredForms::openModal(Aberturas::kRecebeConsulta, {.ConsultaCodigoRecebe = 43001}));
}

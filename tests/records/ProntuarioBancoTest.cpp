// What reaches the database: the block put on top of a record, the specialty list, the
// appointment completion with its grouped rows, two savers at once and a connection lost
// half-way.
#include "../data/DataTestConnection.h"
#include "AppError.h"
#include "AppointmentCompletion.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "ProntuarioGravacao.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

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

QString texto(qint64 pac, int cbos)
{
    return valor(QStringLiteral("SELECT Pront_Texto FROM prontuario WHERE Pac_Cod=%1 AND CBOS=%2").arg(pac).arg(cbos))
        .toString();
}

class ProntuarioBanco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("prontuario"), QStringLiteral("consulta")});
        TestSession::loginAs(TestSession::User::Medico);
    }
    DbConnection &conn() { return *DmClinica->UniConnectionCliente; }
};

TEST_F(ProntuarioBanco, FirstSaveIsTheBlockAndTheNextGoesOnTop)
{
    ProntuarioGravacao::gravaBloco(conn(), 1, 50001, 225130, QStringLiteral("um\r\n"));
    EXPECT_EQ(texto(50001, 225130), QStringLiteral("um\r\n"));
    ProntuarioGravacao::gravaBloco(conn(), 1, 50001, 225130, QStringLiteral("dois 'aspas' \\ \r\n"));
    EXPECT_EQ(texto(50001, 225130), QStringLiteral("dois 'aspas' \\ \r\n \r\n \r\num\r\n"));
    // the other specialties of the patient stay as they were
    EXPECT_TRUE(texto(50001, 225125).startsWith(QStringLiteral("__________________________\r\nData : 10/03/2025")));
}

TEST_F(ProntuarioBanco, AnotherClinicsPatientGetsNothing)
{
    EXPECT_THROW(ProntuarioGravacao::gravaBloco(conn(), 2, 50001, 225130, QStringLiteral("x\r\n")), AppError);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM prontuario WHERE Pac_Cod=50001 AND CBOS=225130")).toInt(), 0);
}

TEST_F(ProntuarioBanco, SpecialtiesComparedAsSixCharacterCodes)
{
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT IGNORE INTO vestrel35_clientes.tiss_cbo (Cbo_Codigo, Cbo_Descricao) VALUES ('010105', 'Oficial teste')"));
    executa(QStringLiteral("INSERT INTO prontuario (Pac_Cod, CBOS, Pront_Texto) VALUES (50001, 10105, 'x')"));
    Dataset &esp = *DmClinica->dsEspecProntuario, &lista = *DmClinica->dsEspecialidade;
    ASSERT_TRUE(ProntuarioGravacao::FiltraEspecialidade(esp, lista, 1, 50001));
    QStringList codigos, nomes;
    for (lista.first(); !lista.eof(); lista.next()) {
        codigos << lista.value(QStringLiteral("Cbo_Codigo")).toString();
        nomes << lista.value(QStringLiteral("Cbo_Descricao")).toString();
    }
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("010105"), QStringLiteral("225125"), QStringLiteral("225265")}));
    EXPECT_TRUE(nomes.contains(QStringLiteral("Oficial teste")));
    EXPECT_EQ(esp.recNo(), 0);
    // another clinic reaches neither the patient nor the record
    EXPECT_FALSE(ProntuarioGravacao::FiltraEspecialidade(esp, lista, 2, 50001));
    EXPECT_FALSE(lista.isOpen());
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.tiss_cbo WHERE Cbo_Codigo='010105'"));
}

// --- completion ---

struct Agrupada {
    qint64 codigo;
    const char *descricao;
    QString colunas; // assignments over the standard grouped row
    bool realizada;
};

class Conclusao : public ProntuarioBanco
{
protected:
    void SetUp() override
    {
        ProntuarioBanco::SetUp();
        insere(50100, QStringLiteral("con_ref='X', Con_Status='P', FunNomeAlterou='Recepção'"));
        for (const Agrupada &a : agrupadas)
            insere(a.codigo, QStringLiteral("con_codigoref=50100, ") + a.colunas);
    }
    // One appointment of 05/03/2024 for patient 35001 and doctor 1 of clinic 1, then `colunas`.
    void insere(qint64 codigo, const QString &colunas)
    {
        executa(QStringLiteral("INSERT INTO consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
                               "Con_Status, Pac_Codigo, Con_Origem, Con_Cirurgia, FunNomeAlterou) VALUES (1, %1, "
                               "'2024-03-05', '09:00', '2024-03-05 09:00', 1, 'A', 35001, 'C', 'N', 'Recepção')")
                    .arg(codigo));
        executa(QStringLiteral("UPDATE consulta SET %1 WHERE Con_Codigo=%2").arg(colunas).arg(codigo));
    }
    QString status(qint64 codigo)
    {
        return valor(QStringLiteral("SELECT Con_Status FROM consulta WHERE Con_Codigo=%1").arg(codigo)).toString();
    }

    const QList<Agrupada> agrupadas{
        {50101, "no mark", QStringLiteral("Con_Status='A'"), true},
        {50102, "paid out only", QStringLiteral("Con_repasse='S'"), true},
        {50103, "private payout only", QStringLiteral("Con_RepasseParticular='S'"), true},
        {50104, "in a lot only", QStringLiteral("ID_Lote=7"), true},
        {50105, "finalized only", QStringLiteral("Con_FatFinaliz='F'"), true},
        {50106, "all four marks", QStringLiteral("Con_repasse='S', Con_RepasseParticular='S', ID_Lote=7, Con_FatFinaliz='F'"),
         false},
        {50107, "all but a lot below 1",
         QStringLiteral("Con_repasse='S', Con_RepasseParticular='S', ID_Lote=0, Con_FatFinaliz='F'"), true},
        {50108, "surgery", QStringLiteral("Con_Cirurgia='S'"), false},
        {50109, "surgery mark empty", QStringLiteral("Con_Cirurgia=''"), true},
        {50110, "surgery mark null", QStringLiteral("Con_Cirurgia=NULL"), true},
        {50111, "another patient", QStringLiteral("Pac_Codigo=35002"), false},
        {50112, "another doctor", QStringLiteral("Med_ID=50001"), false},
        {50113, "another day", QStringLiteral("Con_Data='2024-03-06'"), false},
        {50114, "another clinic", QStringLiteral("Cli_ID=2"), false},
        {50115, "another head", QStringLiteral("con_codigoref=35001"), false},
        {50116, "cancelled before", QStringLiteral("Con_Status='C'"), true},
    };
};

TEST_F(Conclusao, HeadAndGroupedRowsAsTheRulesSay)
{
    const auto r = AppointmentCompletion::completeFromMedicalRecord(conn(), 1, 50100, QTime(9, 5, 7), QTime(9, 40, 0),
                                                                    QStringLiteral("Dr. José Araújo"));
    EXPECT_TRUE(r.found);
    int marcadas = 0;
    for (const Agrupada &a : agrupadas) {
        QSqlQuery q(TestDatabase::connection());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Con_Status, FunNomeAlterou, ConHoraInicioAtendimento, "
                                          "ConHoraFimAtendimento FROM consulta WHERE Con_Codigo=%1")
                               .arg(a.codigo)));
        ASSERT_TRUE(q.next());
        if (a.realizada) {
            ++marcadas;
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("R")) << a.descricao;
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("Dr. José Araújo")) << a.descricao;
            EXPECT_EQ(q.value(2).toTime(), QTime(9, 5, 7)) << a.descricao;
            EXPECT_EQ(q.value(3).toTime(), QTime(9, 40, 0)) << a.descricao;
        } else {
            EXPECT_NE(q.value(0).toString(), QStringLiteral("R")) << a.descricao;
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("Recepção")) << a.descricao;
            EXPECT_TRUE(q.value(2).isNull()) << a.descricao;
        }
    }
    EXPECT_EQ(r.grouped, marcadas);
    // the head: done with the times, who changed it last untouched
    QSqlQuery h(TestDatabase::connection());
    ASSERT_TRUE(h.exec(QStringLiteral("SELECT Con_Status, FunNomeAlterou, ConHoraInicioAtendimento, "
                                      "ConHoraFimAtendimento FROM consulta WHERE Con_Codigo=50100")));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("R"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("Recepção"));
    EXPECT_EQ(h.value(2).toTime(), QTime(9, 5, 7));
    EXPECT_EQ(h.value(3).toTime(), QTime(9, 40, 0));
}

TEST_F(Conclusao, NotAHeadLeavesTheGroupedRowsAlone)
{
    executa(QStringLiteral("UPDATE consulta SET con_ref=NULL WHERE Con_Codigo=50100"));
    const auto r = AppointmentCompletion::completeFromMedicalRecord(conn(), 1, 50100, QTime(9, 0), QTime(9, 30),
                                                                    QStringLiteral("Dr. José Araújo"));
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.grouped, 0);
    EXPECT_EQ(status(50100), QStringLiteral("R"));
    EXPECT_EQ(status(50101), QStringLiteral("A"));
}

TEST_F(Conclusao, AnotherClinicsAppointmentIsNotFound)
{
    const auto r = AppointmentCompletion::completeFromMedicalRecord(conn(), 2, 50100, QTime(9, 0), QTime(9, 30),
                                                                    QStringLiteral("x"));
    EXPECT_FALSE(r.found);
    EXPECT_EQ(status(50100), QStringLiteral("P"));
    EXPECT_EQ(status(50101), QStringLiteral("A"));
}

// The connection dies between the head's update and the grouped one: neither stays changed.
TEST_F(Conclusao, ConnectionLostBetweenHeadAndGroupLeavesBothUnchanged)
{
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE OR REPLACE TRIGGER vestrel35_clientes.tr_teste_pausa BEFORE UPDATE ON vestrel35_clientes.consulta "
        "FOR EACH ROW BEGIN IF NEW.Con_Codigo = 50101 THEN DO SLEEP(20); END IF; END"));
    std::atomic<bool> matou{false};
    std::thread killer([&matou] {
        // the administrator sees every connection (also one running a trigger)
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("killer"));
        db.setUserName(QStringLiteral("root"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + TestDatabase::server().socket);
        if (!db.open())
            return;
        for (int i = 0; i < 400 && !matou; ++i) {
            QSqlQuery q(db);
            // the trigger's pause, inside the grouped update (the head is already written)
            q.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE INFO = 'DO SLEEP(20)'"));
            if (q.next()) {
                QSqlQuery k(db);
                matou = k.exec(QStringLiteral("KILL %1").arg(q.value(0).toLongLong()));
            }
            QThread::msleep(25);
        }
    });
    EXPECT_THROW(AppointmentCompletion::completeFromMedicalRecord(conn(), 1, 50100, QTime(9, 0), QTime(9, 30),
                                                                  QStringLiteral("Dr. José Araújo")),
                 EDatabaseError);
    killer.join();
    QSqlDatabase::removeDatabase(QStringLiteral("killer"));
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tr_teste_pausa"));
    EXPECT_TRUE(matou);
    EXPECT_EQ(status(50100), QStringLiteral("P"));
    EXPECT_EQ(status(50101), QStringLiteral("A"));
    // the next action reconnects
    EXPECT_TRUE(AppointmentCompletion::completeFromMedicalRecord(conn(), 1, 50100, QTime(9, 0), QTime(9, 30),
                                                                 QStringLiteral("Dr. José Araújo"))
                    .found);
    EXPECT_EQ(status(50101), QStringLiteral("R"));
}

// Eight users save onto one patient and specialty that has no record yet: every block stays.
TEST_F(ProntuarioBanco, ConcurrentSavesKeepEveryBlock)
{
    constexpr int kConexoes = 8, kBlocos = 25;
    std::atomic<int> falhas{0};
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<std::string> erros(kConexoes);
    for (int c = 0; c < kConexoes; ++c)
        threads.emplace_back(QThread::create([c, &falhas, &erros] {
            auto connection = makeTestConnection();
            try {
                for (int b = 0; b < kBlocos; ++b)
                    ProntuarioGravacao::gravaBloco(*connection, 1, 50001, 225130,
                                                   QStringLiteral("<%1-%2>\r\n").arg(c).arg(b));
            } catch (const AppError &e) {
                ++falhas;
                erros[c] = e.message().toStdString();
            }
        }));
    for (auto &t : threads)
        t->start();
    for (auto &t : threads)
        t->wait();
    EXPECT_EQ(falhas, 0) << erros[0];
    const QString t = texto(50001, 225130);
    for (int c = 0; c < kConexoes; ++c) {
        int anterior = -1;
        for (int b = kBlocos - 1; b >= 0; --b) {
            const QString bloco = QStringLiteral("<%1-%2>\r\n").arg(c).arg(b);
            EXPECT_EQ(t.count(bloco), 1) << bloco.toStdString();
            const int pos = t.indexOf(bloco);
            EXPECT_GT(pos, anterior) << "newest first, " << bloco.toStdString();
            anterior = pos;
        }
    }
    EXPECT_EQ(t.count(QStringLiteral(" \r\n \r\n")), kConexoes * kBlocos - 1);
}

} // namespace

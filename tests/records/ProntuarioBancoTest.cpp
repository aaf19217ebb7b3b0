// What reaches the database: the block put on top of a record, the specialty list and two
// savers at once.
#include "DataTestConnection.h"
#include "AppError.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "ProntuarioConsultas.h"
#include "ProntuarioGravacao.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <thread>

namespace ProntuarioBancoCasos {

namespace {

// First column of the first row. No row gives an invalid QVariant, which reads as 0 or as an empty
// string. A failed statement gives the same but is recorded as a test failure, so it cannot pass
// for an empty result.
QVariant valor(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        ADD_FAILURE() << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

// A failed statement is recorded without ending the test, so the checks behind it still run.
void executa(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// A missing record and an empty one both come back as an empty string. The specialty is passed as
// a number, so a code such as 010105 would be 10105 here.
QString texto(qint64 pac, int cbos)
{
    return valor(QStringLiteral("SELECT Pront_Texto FROM prontuario WHERE Pac_Cod=%1 AND CBOS=%2").arg(pac).arg(cbos))
        .toString();
}

// Every test starts from freshly reset records and appointments with the doctor logged in, so
// several of them can write to patient 50001 without seeing each other's blocks.
class ProntuarioBanco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("prontuario"), QStringLiteral("consulta")});
        TestSession::loginAs(TestSession::User::Medico);
    }
    // The application's own connection, handed to the functions under test. The data module must
    // exist by then.
    DbConnection &conn() { return *DmClinica->UniConnectionCliente; }
};

TEST_F(ProntuarioBanco, FirstSaveIsTheBlockAndTheNextGoesOnTop)
{
    ProntuarioGravacao::gravaBloco(conn(), 1, 50001, 225130, QStringLiteral("um\r\n"));
    EXPECT_EQ(texto(50001, 225130), QStringLiteral("um\r\n"));
    ProntuarioGravacao::gravaBloco(conn(), 1, 50001, 225130, QStringLiteral("dois 'aspas' \\ \r\n"));
    // The result is the new block, then two lines of a single blank, then the old text. The quotes
    // and the backslash must come back unchanged, neither lost nor doubled by the SQL.
    EXPECT_EQ(texto(50001, 225130), QStringLiteral("dois 'aspas' \\ \r\n \r\n \r\num\r\n"));
    // the other specialties of the patient stay as they were
    EXPECT_TRUE(texto(50001, 225125).startsWith(QStringLiteral("__________________________\r\nData : 10/03/2025")));
}

// The patient belongs to clinic 1. The refusal is an AppError, and the count shows that no record
// was left behind by the attempt.
TEST_F(ProntuarioBanco, AnotherClinicsPatientGetsNothing)
{
    EXPECT_THROW(ProntuarioGravacao::gravaBloco(conn(), 2, 50001, 225130, QStringLiteral("x\r\n")), AppError);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM prontuario WHERE Pac_Cod=50001 AND CBOS=225130")).toInt(), 0);
}

TEST_F(ProntuarioBanco, TheSignedDocumentsAddressIsWrittenOnlyToTheClinicsPatient)
{
    // SetUp does not reset the patients, and this test changes one.
    TestDatabase::reset({QStringLiteral("cad_paciente")});
    const QString email = QStringLiteral("SELECT Pac_Email FROM cad_paciente WHERE Pac_Codigo=35001");
    const QVariant antes = valor(email);
    // Unlike gravaBloco, the wrong clinic raises no error here: the call returns and the address
    // stays as it was.
    ProntuarioConsultas::gravaEmailPaciente(conn(), 2, 35001, QStringLiteral("outra@clinica.com.br"));
    EXPECT_EQ(valor(email), antes);
    ProntuarioConsultas::gravaEmailPaciente(conn(), 1, 35001, QStringLiteral("maria.o'neil@exemplo.com.br"));
    EXPECT_EQ(valor(email).toString(), QStringLiteral("maria.o'neil@exemplo.com.br"));
}

TEST_F(ProntuarioBanco, SpecialtiesComparedAsSixCharacterCodes)
{
    // Inserted with IGNORE, so a row that is already there, for instance after a run that stopped
    // early, is no error.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT IGNORE INTO vestrel35_clientes.tiss_cbo (Cbo_Codigo, Cbo_Descricao) VALUES ('010105', 'Oficial teste')"));
    // The record holds 10105 without the leading zero and must still be matched with the code
    // '010105'.
    executa(QStringLiteral("INSERT INTO prontuario (Pac_Cod, CBOS, Pront_Texto) VALUES (50001, 10105, 'x')"));
    Dataset &esp = *DmClinica->dsEspecProntuario, &lista = *DmClinica->dsEspecialidade;
    // Fatal, because the loop below needs the opened list.
    ASSERT_TRUE(ProntuarioGravacao::FiltraEspecialidade(esp, lista, 1, 50001));
    QStringList codigos, nomes;
    for (lista.first(); !lista.eof(); lista.next()) {
        codigos << lista.value(QStringLiteral("Cbo_Codigo")).toString();
        nomes << lista.value(QStringLiteral("Cbo_Descricao")).toString();
    }
    // Sorted because the order of the list is not what is checked here.
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("010105"), QStringLiteral("225125"), QStringLiteral("225265")}));
    EXPECT_TRUE(nomes.contains(QStringLiteral("Oficial teste")));
    EXPECT_EQ(esp.recNo(), 0);
    // another clinic reaches neither the patient nor the record
    EXPECT_FALSE(ProntuarioGravacao::FiltraEspecialidade(esp, lista, 2, 50001));
    // The list must be closed as well, or the specialties found for clinic 1 would still be there.
    EXPECT_FALSE(lista.isOpen());
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.tiss_cbo WHERE Cbo_Codigo='010105'"));
}

// Eight users save onto one patient and specialty that has no record yet: every block stays.
TEST_F(ProntuarioBanco, ConcurrentSavesKeepEveryBlock)
{
    constexpr int kConexoes = 8, kBlocos = 25;
    std::atomic<int> falhas{0};
    std::vector<std::unique_ptr<QThread>> threads;
    // Sized before the threads start, so each thread writes only its own element and no lock is
    // needed. The failure counter is shared by them all and is atomic.
    std::vector<std::string> erros(kConexoes);
    for (int c = 0; c < kConexoes; ++c)
        threads.emplace_back(QThread::create([c, &falhas, &erros] {
            // Opened inside the thread, since a Qt database connection may only be used by the
            // thread that created it.
            auto connection = makeTestConnection();
            try {
                for (int b = 0; b < kBlocos; ++b)
                    ProntuarioGravacao::gravaBloco(*connection, 1, 50001, 225130,
                                                   QStringLiteral("<%1-%2>\r\n").arg(c).arg(b));
            } catch (const AppError &e) {
                // An exception leaving the thread's function would end the program, so it is kept
                // as text and counted. That thread then writes no further blocks.
                ++falhas;
                erros[c] = e.message().toStdString();
            }
        }));
    // Started only after all of them are built, so that their saves overlap.
    for (auto &t : threads)
        t->start();
    for (auto &t : threads)
        t->wait();
    EXPECT_EQ(falhas, 0) << erros[0];
    const QString t = texto(50001, 225130);
    for (int c = 0; c < kConexoes; ++c) {
        // Blocks of different connections may mix freely, but within one connection 24 must come
        // before 23 and so on down to 0. Starting at -1 also makes a missing block fail, since
        // indexOf returns -1 for it.
        int anterior = -1;
        for (int b = kBlocos - 1; b >= 0; --b) {
            const QString bloco = QStringLiteral("<%1-%2>\r\n").arg(c).arg(b);
            EXPECT_EQ(t.count(bloco), 1) << bloco.toStdString();
            const int pos = t.indexOf(bloco);
            EXPECT_GT(pos, anterior) << "newest first, " << bloco.toStdString();
            anterior = pos;
        }
    }
    // 8 x 25 blocks are 200, joined by 199 separators. A lost or doubled separator shows here even
    // if every block is present.
    EXPECT_EQ(t.count(QStringLiteral(" \r\n \r\n")), kConexoes * kBlocos - 1);
}

} // namespace

} // namespace ProntuarioBancoCasos

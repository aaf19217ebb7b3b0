/*
 * Exercises the drawing of provider numbers and the generation of guides against a live test
 * database. Each test resets the guide tables, recreates a fixed set of operators and patients,
 * calls the generator or the editing path and then reads the stored rows back with SQL. The
 * concurrent tests give each thread its own connection, gather results under a mutex and assert
 * after the threads have been waited for. The later tests mix generated and typed numbers and hold
 * both to one rule: within a clinic, a provider number belongs to one guide.
 */
#include "AppError.h"
#include "DataTestConnection.h"
#include "GuiaEdicao.h"
#include "GuiaAlteracao.h"
#include "GuiasGeracao.h"
#include "TestDatabase.h"

#include <QSet>
#include <QThread>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guias_geracao_test {

using namespace meusProcedimentos;

namespace {

constexpr qint64 kCli = 1;
constexpr qint64 kMed = 1; // demo doctor of clinic 1: CRM 123456 "SP", council "06"

// Operators, patients of the tests (clinic 1 unless said), keys of a block no demo file uses.
enum : qint64 {
    // Operator and patient keys share values such as 947901. They live in different tables, so the
    // overlap is harmless, but a case must pass an Op key as operator and a Pac key as patient,
    // because the compiler accepts either.
    OpComCodigo = 947901, // "4.01.00", Op_CodOP "OPCOD123"
    OpSemCodigo = 947902, // "4.01.00", no Op_CodOP: the clinic's CNPJ
    OpNenhuma = 947903,
    OpVazia = 947904,
    OpCurta = 947905, // "4.01"
    // Appears in the patients' slots and not as the operator of a generated guide, so it stands
    // for a plan that the requested operator must not be confused with.
    OpTerceira = 947906,
    OpAnsLonga = 947907, // RegANS of 7
    OpCodLongo = 947908, // Op_CodOP of 15
    OpOutraClinica = 947909,
    PacSlot1 = 947901,     // slot 1 OpComCodigo (card A1, validity), slot 2 OpSemCodigo (card B1, none)
    PacSlot2 = 947902,     // slot 1 third operator, slot 2 OpComCodigo (card B2)
    PacTerceira = 947903,  // both slots the third operator
    PacNomeLongo = 947904, // a name of 71
    PacOutraClinica = 947905,
};

// Can run before each test because it first deletes the whole key range 947900 to 947999 and then
// inserts. Key 947999 is in that range but is not inserted, which lets a refusal case use it as an
// unknown patient.
void criaCadastros()
{
    // Several values sit one step past a limit checked below: a name of 71 against 70, an ANS
    // register of 7 against 6, an operator code of 15 against 14. Operator 947902 holds two blanks
    // as its code, not NULL, so blanks have to count as no code. Changing a row here changes the
    // expected values in the case tables.
    TestDatabase::execAsRoot(QString::fromUtf8(
        "DELETE FROM vestrel35_clientes.cad_operadoras WHERE Op_ID BETWEEN 947900 AND 947999;"
        "DELETE FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo BETWEEN 947900 AND 947999;"
        "INSERT INTO vestrel35_clientes.cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, "
        "Op_Particular, Op_RegANS, Op_CodOP, Op_versaoTiss) VALUES "
        "(1, 947901, '2025-01-01', 'Op A', 'Op A', 'A', 'N', '123456', 'OPCOD123', '4.01.00'),"
        "(1, 947902, '2025-01-01', 'Op B', 'Op B', 'A', 'N', '654321', '  ', '4.01.00'),"
        "(1, 947903, '2025-01-01', 'Op C', 'Op C', 'A', 'N', '111111', 'X', 'Nenhuma'),"
        "(1, 947904, '2025-01-01', 'Op D', 'Op D', 'A', 'N', '111111', 'X', ''),"
        "(1, 947905, '2025-01-01', 'Op E', 'Op E', 'A', 'N', '111111', 'X', '4.01'),"
        "(1, 947906, '2025-01-01', 'Op F', 'Op F', 'A', 'N', '111111', 'X', '4.00.01'),"
        "(1, 947907, '2025-01-01', 'Op G', 'Op G', 'A', 'N', '1234567', 'X', '4.01.00'),"
        "(1, 947908, '2025-01-01', 'Op H', 'Op H', 'A', 'N', '123456', '123456789012345', '4.01.00'),"
        "(2, 947909, '2025-01-01', 'Op I', 'Op I', 'A', 'N', '123456', 'X', '4.01.00');"
        "INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Op_CodOP, "
        "Pac_Matricula, Pac_Validade, Op_CodOP2, Pac_Matricula2, Pac_Validade2) VALUES "
        "(1, 947901, '2025-01-01', 'Ana Guia', 'A', 947901, 'A1', '2027-01-31', 947902, 'B1', NULL),"
        "(1, 947902, '2025-01-01', 'Bia Guia', 'A', 947906, 'A2', '2027-02-28', 947901, 'B2', '2028-02-29'),"
        "(1, 947903, '2025-01-01', 'Caio Guia', 'A', 947906, 'A3', NULL, 947906, 'B3', NULL),"
        "(1, 947904, '2025-01-01', REPEAT('n', 71), 'A', 947901, 'A4', NULL, NULL, NULL, NULL),"
        "(2, 947905, '2025-01-01', 'Outra Clinica', 'A', 947909, 'A5', NULL, NULL, NULL, NULL)"));
}

// Handed to TestDatabase::reset before each test. The numbering table has to be in the list, since
// rows left by an earlier run would move the next number and break the tests that expect counting
// to start at 0000000001.
const QStringList kTabelasGuias{"vestrel35_guias.guia_tuss_novopadrao",
                                "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                                "vestrel35_guias.consulta_outrasdespesas", "vestrel35_guias.guia_numprestador"};

} // namespace

// The helpers read through conn, which belongs to the main thread. Qt allows a database connection
// to be used just in the thread that created it, so code inside a worker thread must not call
// them.
class GuiasGeracaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelasGuias);
        criaCadastros();
        conn = makeTestConnection();
    }

    // Looks the guide up by key whatever its clinic. EXPECT_TRUE records a failure but does not
    // stop the test, so with no row the caller goes on with a record that holds no stored values
    // and its own checks fail too.
    QSqlRecord guia(int guId)
    {
        QSqlQuery q =
            conn->exec(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId));
        EXPECT_TRUE(q.next());
        return q.record();
    }
    // Takes the first column of the first row. A NULL or a missing row would turn into 0, so a
    // query whose result could be NULL is better written with COALESCE, as the MAX queries below
    // are.
    int contar(const QString &sql)
    {
        QSqlQuery q = conn->exec(sql);
        q.next();
        return q.value(0).toInt();
    }
    int guias() { return contar("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao"); }
    // Restricted to clinic 1, unlike guias(), which counts the guides of all clinics. A draw for
    // another clinic does not show up here.
    int numeros() { return contar("SELECT COUNT(*) FROM vestrel35_guias.guia_numprestador WHERE Cli_ID=1"); }

    std::unique_ptr<DbConnection> conn;
};

TEST_F(GuiasGeracaoTest, NumbersStartAtOneAndClinicsCountApart)
{
    EXPECT_EQ(GeraNumGuia(*conn, 947990), "0000000001");
    EXPECT_EQ(GeraNumGuia(*conn, 947990), "0000000002");
    EXPECT_EQ(GeraNumGuia(*conn, 947991), "0000000001");
    // The draw for 947991 in between must not use up a number of 947990, so after 1 and 2 this
    // clinic goes on with 3 and not 4.
    EXPECT_EQ(GeraNumGuia(*conn, 947990), "0000000003");
}

TEST_F(GuiasGeracaoTest, NumberCarriedByAGuideIsSkipped)
{
    // a provider number typed in an editor
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, "
        "GuiStatus, GuValida, VersaoTISS, PacCodigo, OpNumero, NumGuiaPrestador, NomePaciente, AtendimentoRN, "
        "CodigoOperadora, NomeContratadoExecutante) VALUES (947992, NOW(), -1, 'O', 'C', '', 'A', 'A', 9, 1, 1, "
        "'0000000002', 'x', 'N', 'x', 'x')");
    // The guide was inserted directly, with no row in guia_numprestador, so number 2 can be
    // recognised as taken just from the guide itself. The draws therefore give 1, step over 2 and
    // give 3.
    EXPECT_EQ(GeraNumGuia(*conn, 947992), "0000000001");
    EXPECT_EQ(GeraNumGuia(*conn, 947992), "0000000003");
}

// Eight threads draw 50 numbers each for one clinic, 8 x 50 = 400. A set of 400 shows there were
// no duplicates, and the loop from 1 to 400 shows there were no gaps.
TEST_F(GuiasGeracaoTest, EightDesksDrawFourHundredDistinctNumbers)
{
    // Highest number of clinic 1 before the draws. The threads draw for clinic 947993, so the same
    // query at the end has to return the same value.
    const qint64 antes =
        contar("SELECT COALESCE(MAX(IDNumGerado), 0) FROM vestrel35_guias.guia_numprestador WHERE Cli_ID=1");
    std::mutex m;
    QSet<QString> todos;
    QStringList erros;
    std::vector<std::unique_ptr<QThread>> ts;
    // The threads capture the mutex and the result containers by reference. Those live in this
    // function, so each thread must be waited for before anything can return from the test,
    // including a failing ASSERT.
    for (int t = 0; t < 8; ++t)
        ts.emplace_back(QThread::create([&] {
            // An exception that leaves a thread's function ends the whole process, so an AppError
            // is turned into text here and reported later from the main thread.
            try {
                // Opened inside the thread, because a Qt database connection may not be used from
                // a thread other than the one that made it.
                auto c = makeTestConnection();
                QStringList meus;
                for (int i = 0; i < 50; ++i)
                    meus << GeraNumGuia(*c, 947993);
                // Taken after the 50 draws and not around them. Holding the mutex while drawing
                // would put the desks in a queue, and the test would no longer show that the
                // database side copes with simultaneous draws.
                std::lock_guard<std::mutex> g(m);
                for (const QString &n : meus)
                    todos.insert(n);
            } catch (const AppError &e) {
                std::lock_guard<std::mutex> g(m);
                erros << e.message();
            }
        }));
    for (auto &t : ts)
        t->start();
    for (auto &t : ts)
        t->wait();
    // Checked first so that a database error is shown with its text and not just as a wrong count
    // further down.
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    ASSERT_EQ(todos.size(), 400);
    // The pattern pads to ten digits in base 10 with zeros, so 7 is looked up as "0000000007".
    for (int n = 1; n <= 400; ++n)
        EXPECT_TRUE(todos.contains(QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')))) << n;
    EXPECT_EQ(contar("SELECT COALESCE(MAX(IDNumGerado), 0) FROM vestrel35_guias.guia_numprestador WHERE Cli_ID=1"),
              antes);
}

TEST_F(GuiasGeracaoTest, EightDesksGenerateOneHundredSixtyGuides)
{
    std::mutex m;
    QList<int> ids;
    QStringList erros;
    std::vector<std::unique_ptr<QThread>> ts;
    // t is captured by value because the threads start after this loop has ended, when a reference
    // to it would dangle. It picks the kind: desks 1, 3, 5 and 7 generate "S" and the others "C",
    // 80 guides of each.
    for (int t = 0; t < 8; ++t)
        ts.emplace_back(QThread::create([&, t] {
            try {
                auto c = makeTestConnection();
                QList<int> meus;
                for (int i = 0; i < 20; ++i)
                    meus << GerarGuia(*c, kCli, "desk", t % 2 ? "S" : "C", QDateTime(QDate(2026, 5, 4), QTime(9, 0)),
                                      OpComCodigo, kMed, "225125", PacSlot1);
                std::lock_guard<std::mutex> g(m);
                ids << meus;
            } catch (const AppError &e) {
                std::lock_guard<std::mutex> g(m);
                erros << e.message();
            }
        }));
    for (auto &t : ts)
        t->start();
    for (auto &t : ts)
        t->wait();
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    ASSERT_EQ(ids.size(), 160);
    EXPECT_EQ(QSet<int>(ids.begin(), ids.end()).size(), 160);
    // COUNT(DISTINCT) leaves out NULL, so 160 shows both that the guides have different numbers
    // and that none of them lacks one. The log text narrows the count to the guides made by these
    // desks.
    EXPECT_EQ(contar("SELECT COUNT(DISTINCT NumGuiaPrestador) FROM vestrel35_guias.guia_tuss_novopadrao "
                     "WHERE Cli_ID=1 AND GuiLog LIKE '%desk - Gerou a guia.%'"),
              160);
}

// Generates one guide per case and compares the stored row with the operator, the patient's card
// and the doctor. The card has to come from the slot that names the requested operator: for
// OpComCodigo and PacSlot2, slot 1 names 947906 and slot 2 names 947901, so B2 and 2028-02-29 are
// expected.
TEST_F(GuiasGeracaoTest, GeneratedRowsFollowTheOperatorPatientAndDoctor)
{
    struct Caso
    {
        const char *tipo;
        qint64 op, pac;
        const char *carteira; // nullptr: no card
        // An invalid date, written {} in the cases, means the column must be NULL. The "H" cases
        // expect that although the patient's slot has a date, because this kind keeps the card
        // number but not its validity.
        QDate validade;
        // nullptr skips the comparison of the operator code and of the contracted name. The "H"
        // cases use it and have their own check at the end of the loop.
        const char *codigoOperadora;
    };
    const Caso casos[] = {
        {"C", OpComCodigo, PacSlot1, "A1", QDate(2027, 1, 31), "OPCOD123"},
        {"S", OpComCodigo, PacSlot1, "A1", QDate(2027, 1, 31), "OPCOD123"},
        {"H", OpComCodigo, PacSlot1, "A1", {}, nullptr},
        {"C", OpSemCodigo, PacSlot1, "B1", {}, "11222333000181"},
        {"S", OpSemCodigo, PacSlot1, "B1", {}, "11222333000181"},
        {"C", OpComCodigo, PacSlot2, "B2", QDate(2028, 2, 29), "OPCOD123"},
        {"H", OpComCodigo, PacSlot2, "B2", {}, nullptr},
        {"C", OpComCodigo, PacTerceira, nullptr, {}, "OPCOD123"},
        {"S", OpComCodigo, PacTerceira, nullptr, {}, "OPCOD123"},
        {"C", OpSemCodigo, PacSlot2, nullptr, {}, "11222333000181"}, // neither slot names it
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " op " + std::to_string(k.op) + " pac " + std::to_string(k.pac));
        const int id = GerarGuia(*conn, kCli, "Márcia", k.tipo, QDateTime(QDate(2026, 5, 4), QTime(10, 30)), k.op, kMed,
                                 "225125", k.pac);
        const QSqlRecord g = guia(id);
        const QString tipo = k.tipo;
        EXPECT_EQ(g.value("GuTipoGuia").toString(), tipo);
        EXPECT_EQ(g.value("GuRegTipo").toString(), tipo == "H" ? "H" : "O");
        EXPECT_EQ(g.value("GuValida").toString(), tipo == "S" ? "V" : "A");
        EXPECT_EQ(g.value("GuiStatus").toString(), "A");
        EXPECT_EQ(g.value("GuiFaturada").toString(), "N");
        EXPECT_EQ(g.value("GuTipoCobranca").toString(), "C");
        EXPECT_EQ(g.value("GuRegOrigem").toLongLong(), -1);
        EXPECT_EQ(g.value("VersaoTISS").toInt(), 9);
        EXPECT_EQ(g.value("GuData").toDate(), QDate(2026, 5, 4));
        EXPECT_TRUE(g.value("GuiLog").toString().endsWith(" - Márcia - Gerou a guia.\r\n"));
        EXPECT_EQ(g.value("NumGuiaPrestador").toString().size(), 10);
        EXPECT_EQ(g.value("Med_ID").toLongLong(), kMed);
        // The NULL test is needed beside the text comparison: a guide without a card must hold
        // NULL, and toString() would give the same empty text for NULL and for an empty string.
        EXPECT_EQ(g.value("NumCarteira").isNull(), k.carteira == nullptr);
        if (k.carteira) {
            EXPECT_EQ(g.value("NumCarteira").toString(), k.carteira);
        }
        // A NULL column gives an invalid QDate, which equals the invalid date of the case. The
        // next check then makes sure that the column really is NULL and not an unreadable value.
        EXPECT_EQ(g.value("ValidadeCarteira").toDate(), k.validade);
        EXPECT_EQ(g.value("ValidadeCarteira").isNull(), !k.validade.isValid());
        if (k.codigoOperadora != nullptr) {
            EXPECT_EQ(g.value("CodigoOperadora").toString(), k.codigoOperadora);
            EXPECT_EQ(g.value("NomeContratadoExecutante").toString(), QString::fromUtf8("Clínica São Lucas Ltda."));
        }
        if (tipo == "C") {
            EXPECT_EQ(g.value("NomeProfExecutante").toString(), QString::fromUtf8("Dr. José Araújo"));
            EXPECT_EQ(g.value("UFProfExecutante").toString(), "35");
            EXPECT_EQ(g.value("ConselhoProfExecutante").toString(), "06");
            EXPECT_EQ(g.value("CBOProfExecutante").toString(), "225125");
        }
        // In this kind the doctor of the call is the one who requests, so the values land in the
        // Sol columns and the executing professional stays NULL. For "C" the same doctor fills the
        // executing columns instead.
        if (tipo == "S") {
            EXPECT_EQ(g.value("UFProfSol").toString(), "35");
            EXPECT_EQ(g.value("CBOSol").toString(), "225125");
            EXPECT_EQ(g.value("ContratadoSolOperadora").toString(), k.codigoOperadora);
            EXPECT_TRUE(g.value("NomeProfExecutante").isNull());
        }
        if (tipo == "H") {
            EXPECT_TRUE(g.value("NomeProfExecutante").isNull());
            EXPECT_TRUE(g.value("ValidadeCarteira").isNull());
            // Compared as text, so both NULL and an empty string pass.
            EXPECT_EQ(g.value("CodigoOperadora").toString(), "");
        }
    }
}

// Each case breaks one condition and expects an AppError, with the guide and number counts
// unchanged. The number count matters as much as the guide count: a refusal found after the draw
// would leave behind a number with no guide.
TEST_F(GuiasGeracaoTest, RefusalsWriteNothingAndDrawNoNumber)
{
    struct Caso
    {
        const char *tipo;
        qint64 op, med, pac;
        const char *mensagem; // start of the message
    };
    // The cases keep raw pointers into this buffer, so it has to be a named variable that outlives
    // them. Calling constData() on a temporary would leave the pointers dangling.
    const QByteArray semVersao = mensagemSemVersao().toUtf8();
    const Caso casos[] = {
        {"C", OpNenhuma, kMed, PacSlot1, semVersao.constData()},
        {"S", OpVazia, kMed, PacSlot1, semVersao.constData()},
        {"H", OpCurta, kMed, PacSlot1, semVersao.constData()},
        {"C", OpOutraClinica, kMed, PacSlot1, "A operadora informada"},
        {"S", OpComCodigo, kMed, PacOutraClinica, "O paciente informado"},
        {"H", OpComCodigo, kMed, 947999, "O paciente informado"},
        {"C", OpComCodigo, 2, PacSlot1, "O profissional informado"}, // doctor of clinic 2
        {"S", OpComCodigo, kMed, PacNomeLongo, "O campo \"Nome do paciente\" aceita no máximo 70"},
        {"H", OpComCodigo, kMed, PacNomeLongo, "O campo \"Nome do paciente\" aceita no máximo 70"},
        {"C", OpAnsLonga, kMed, PacSlot1, "O campo \"Registro ANS da operadora\" aceita no máximo 6"},
        {"S", OpCodLongo, kMed, PacSlot1, "O campo \"Código na operadora\" aceita no máximo 14"},
    };
    // Read once for all cases. This works because no case may add a row, so if one does, the later
    // cases report the difference as well.
    const int guiasAntes = guias(), numerosAntes = numeros();
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " op " + std::to_string(k.op) + " pac " + std::to_string(k.pac));
        try {
            GerarGuia(*conn, kCli, "x", k.tipo, QDateTime::currentDateTime(), k.op, k.med, "225125", k.pac);
            ADD_FAILURE() << "generated";
        } catch (const AppError &e) {
            // Compares just the start of the message, so the wording after the quoted part can
            // change without breaking the test.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.mensagem))) << e.message().toStdString();
        }
        EXPECT_EQ(guias(), guiasAntes);
        EXPECT_EQ(numeros(), numerosAntes);
    }
}

// --- the provider number: one rule for generated and typed numbers ---

namespace {

// Gives a number the form that the generator uses, for example 47006 becomes "0000047006". Ten is
// a minimum width, so a longer number would come out whole.
QString formata(qint64 n)
{
    return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
}

// Writes a number into a guide along the path of an editor: the prompt's calculation is built
// first and then applied to the same target. A number already in use surfaces as an AppError,
// while Gravada means the write was made. The target holds a plain pointer to the connection,
// which must stay alive for both calls.
GuiaAlteracao::Resultado digita(DbConnection &c, qint64 cliId, int guId, const QString &numero)
{
    const GuiaAlteracao::Alvo alvo{&c, cliId, guId, QString(), QStringLiteral("digitou")};
    return GuiaAlteracao::aplica(alvo, GuiaEdicao::calculoPrompt(alvo, GuiaEdicao::promptPrestador(), numero));
}

// Decrements the counter when the scope ends, however it ends.
struct Saida
{
    std::atomic<int> &ativas;
    ~Saida() { --ativas; }
};

} // namespace

// Generating desks and typing desks compete for the same range of numbers. Desks 0 to 7 generate
// 50 guides each, while desks 8 and 9 keep typing numbers that the generator is about to reach.
// Whoever comes second must step aside: the generator takes another number and the typist gets the
// refusal message.
TEST_F(GuiasGeracaoTest, TypedNumbersNearTheGeneratorsNextOnesNeverShareANumber)
{
    const QDateTime quando(QDate(2026, 5, 4), QTime(9, 0));
    // One guide for each typing desk, made before the threads start. As no two desks type into the
    // same guide, a desk can read its number back without another desk having changed it.
    QList<int> alvos; // the guides the typing desks type into
    for (int i = 0; i < 2; ++i)
        alvos << GerarGuia(*conn, kCli, "alvo", "C", quando, OpComCodigo, kMed, "225125", PacSlot1);

    constexpr int kGeradoras = 8, kPorMesa = 50, kDigitadoras = 2;
    // Starts at the full count, before any thread runs. If it were raised by the generators
    // themselves, a typing desk that ran first could see 0 and leave without typing anything.
    std::atomic<int> geradorasAtivas = kGeradoras;
    std::mutex m;
    QList<int> gerados;
    QStringList erros;
    int gravados = 0, recusados = 0;
    const auto falhas = onThreads(kGeradoras + kDigitadoras, [&](int mesa, DbConnection &c) {
        if (mesa < kGeradoras) {
            // Lowers the counter on return and also when GerarGuia throws. Without that, one
            // failed generator would leave the typing desks looping forever.
            Saida saida{geradorasAtivas};
            QList<int> meus;
            for (int i = 0; i < kPorMesa; ++i)
                meus << GerarGuia(c, kCli, "desk", mesa % 2 ? "S" : "C", quando, OpComCodigo, kMed, "225125",
                                  PacSlot1);
            std::lock_guard<std::mutex> g(m);
            gerados << meus;
            return;
        }
        // Desk 8 gets the first target guide and desk 9 the second.
        const int guId = alvos[mesa - kGeradoras];
        // while the generators run: the generator's next numbers, read a moment before typing
        for (int k = 0; geradorasAtivas.load() > 0; ++k) {
            QSqlQuery q = c.exec(QStringLiteral("SELECT COALESCE(MAX(IDNumGerado), 0) FROM "
                                                "vestrel35_guias.guia_numprestador WHERE Cli_ID=%1")
                                     .arg(kCli));
            q.next();
            // Aims 1 to 12 above the highest number drawn. Steps of 7 modulo 12 visit all twelve
            // offsets in twelve rounds, and mesa sets the two desks apart. With a highest number
            // of 47100, k = 1 and desk 8, the offset is 15 % 12 = 3 and the desk types
            // "0000047104".
            const QString numero = formata(q.value(0).toLongLong() + 1 + (k * 7 + mesa) % 12);
            try {
                // Thrown to reach the catch below, where any text other than the in-use message is
                // counted as an error.
                if (digita(c, kCli, guId, numero) != GuiaAlteracao::Resultado::Gravada)
                    throw AppError(QStringLiteral("not written: ") + numero);
                QSqlQuery lido = c.exec(
                    QStringLiteral("SELECT NumGuiaPrestador FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1")
                        .arg(guId));
                lido.next();
                std::lock_guard<std::mutex> g(m);
                if (lido.value(0).toString() == numero)
                    ++gravados;
                else
                    erros << QStringLiteral("typed %1, stored %2").arg(numero, lido.value(0).toString());
            } catch (const AppError &e) {
                std::lock_guard<std::mutex> g(m);
                // Being refused is a proper outcome here, since the generator may have taken the
                // number between the read and the typing. Any other message is a failure of the
                // test.
                if (e.message() == meusProcedimentos::mensagemNumeroEmUso())
                    ++recusados;
                else
                    erros << e.message();
            }
        }
    });
    for (const QString &f : falhas)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    ASSERT_EQ(gerados.size(), kGeradoras * kPorMesa);
    EXPECT_EQ(QSet<int>(gerados.begin(), gerados.end()).size(), kGeradoras * kPorMesa);
    // GROUP BY puts NULLs into one group as well, so two guides of the clinic without a number
    // would also be reported here.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM (SELECT 1 FROM vestrel35_guias.guia_tuss_novopadrao WHERE Cli_ID=1 "
                     "GROUP BY NumGuiaPrestador HAVING COUNT(*) > 1) D"),
              0);
    // The target guides were logged under "alvo" and so are left out. What remains must be the 400
    // generated guides, each with a number of exactly ten digits.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao WHERE Cli_ID=1 "
                     "AND GuiLog LIKE '%desk - Gerou a guia.%' AND NumGuiaPrestador REGEXP '^[0-9]{10}$'"),
              kGeradoras * kPorMesa);
    // How many typed numbers are stored or refused depends on timing, so these counts are printed
    // for the reader and not asserted.
    std::printf("[ figures ] %d desks x %d generated guides, %d typing desks: %d typed numbers stored, %d refused "
                "with the message, %d duplicates, %d numbers drawn\n",
                kGeradoras, kPorMesa, kDigitadoras, gravados, recusados,
                contar("SELECT COUNT(*) FROM (SELECT 1 FROM vestrel35_guias.guia_tuss_novopadrao WHERE Cli_ID=1 "
                       "GROUP BY NumGuiaPrestador HAVING COUNT(*) > 1) D"),
                numeros());
}

TEST_F(GuiasGeracaoTest, ANumberBelongsToOneGuideOfTheClinicWhoeverWritesIt)
{
    const QDateTime quando(QDate(2026, 5, 4), QTime(9, 0));
    const int a = GerarGuia(*conn, kCli, "x", "C", quando, OpComCodigo, kMed, "225125", PacSlot1);
    const int b = GerarGuia(*conn, kCli, "x", "S", quando, OpComCodigo, kMed, "225125", PacSlot1);
    const int outra = GerarGuia(*conn, 2, "x", "H", quando, OpOutraClinica, 0, QString(), PacOutraClinica);
    // Returns 0 when no guide of clinic 1 carries the number. The clinic filter matters further
    // down, where a guide of clinic 2 holds the same number.
    const auto guiaDoNumero = [&](const QString &n) {
        return contar(QStringLiteral("SELECT COALESCE(MAX(GuID), 0) FROM vestrel35_guias.guia_tuss_novopadrao "
                                     "WHERE Cli_ID=1 AND NumGuiaPrestador=%1")
                          .arg(conn->formatValue(n)));
    };

    // "no number" is NULL, on any number of guides
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET NumGuiaPrestador=NULL WHERE GuID "
                                 "IN (%1, %2)")
                      .arg(a)
                      .arg(b));
    EXPECT_EQ(digita(*conn, kCli, a, "P-7"), GuiaAlteracao::Resultado::Gravada);

    // a write that skips the check meets the key: the same message, never the server's text
    try {
        // Differs from "P-7" in case and by a trailing blank, yet the key has to treat it as
        // equal. The direct UPDATE goes around the check made when typing, so the key alone stops
        // it.
        conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET NumGuiaPrestador='p-7 ' "
                                     "WHERE GuID=%1")
                          .arg(b));
        ADD_FAILURE() << "a second guide took the number";
    } catch (const EDatabaseError &e) {
        // 1062 is the MySQL and MariaDB code for a duplicate key entry. The code stays available
        // to callers although the message has been replaced.
        EXPECT_EQ(e.nativeCode(), 1062);
        EXPECT_EQ(e.message(), meusProcedimentos::mensagemNumeroEmUso());
    }

    // typed: another guide's number (as the key compares it), a number the generator handed out
    // and no guide carries yet; another clinic's guide may carry it
    const QString solto = GeraNumGuia(*conn, kCli);
    // The last value was drawn but sits on no guide, so looking through the guides alone would not
    // find it. It must be refused too, because the generator has already given it away.
    for (const QString &n : {QStringLiteral("P-7"), QStringLiteral("p-7"), solto}) {
        SCOPED_TRACE(n.toStdString());
        try {
            digita(*conn, kCli, b, n);
            ADD_FAILURE() << "written";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), meusProcedimentos::mensagemNumeroEmUso());
        }
        // Each refusal must leave the guide without a number, which also gives the next round the
        // same starting point.
        EXPECT_TRUE(guia(b).value("NumGuiaPrestador").isNull());
    }
    EXPECT_EQ(digita(*conn, 2, outra, "P-7"), GuiaAlteracao::Resultado::Gravada);
    EXPECT_EQ(guiaDoNumero("P-7"), a);
    // the guide's own number may be typed again; a free number is taken
    EXPECT_EQ(digita(*conn, kCli, a, "P-7"), GuiaAlteracao::Resultado::Gravada);
    EXPECT_EQ(digita(*conn, kCli, b, "P-8"), GuiaAlteracao::Resultado::Gravada);
    EXPECT_EQ(guiaDoNumero("P-8"), b);
}

} // namespace guias_geracao_test

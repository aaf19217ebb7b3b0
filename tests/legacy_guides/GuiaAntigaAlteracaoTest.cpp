// The one write of the older guides: the locks refuse with the screens' texts and write nothing
// (finished, in a lot, gone, another clinic's, a paid-out line), a lot taken by another desk
// after the guide was read is seen at the write, and a change cut between its lines and its
// totals leaves the guide as it was; otherwise lines, expenses, numbering and totals in cents.
#include "AppError.h"
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "GuiaAntigaAlteracao.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace GuiaAntigaAlteracaoCasos {

using namespace GuiaAntigaAlteracao;

namespace {

constexpr qint64 kGuia = 96701;  // an SP/SADT guide of clinic 1
constexpr qint64 kOutra = 96702; // a guide of clinic 2
// Same number as kGuia, but the key belongs to guia_honorario instead of consulta, so only
// Alvo::tabela tells the two guides apart.
constexpr qint64 kHon = 96701;   // a fee guide of clinic 1

// Quantity and authorised quantity are both 1, so one amount serves as unit and total. The porte
// is a parameter because it decides where the line lands in the numbering.
QVariantMap linhaNova(const QString &codigo, const QString &nome, int porte, double total)
{
    return {{"Pro_Codigo", codigo}, {"Pro_Nome", nome},       {"Pro_Qtde", 1},          {"Pro_Aut", 1},
            {"Pro_Porte", porte},   {"Pro_ValorUnit", total}, {"Pro_ValorTotal", total}};
}

// Quantity and factor are 1, so unit and total are the same amount. The type decides which total
// of the guide receives it: in these tests "07" lands in Con_TotalTaxasAlu and "01" in
// Con_TotalGases.
QVariantMap despesaNova(const QString &tipo, const QString &descricao, double total)
{
    return {{"Out_dm_outrasDespesas", tipo},
            {"Out_dataExecucao", QDate(2026, 3, 2)},
            {"term_Codigo", "18"},
            {"pro_codigo", "T1"},
            {"Out_descricaoProcedimento", descricao},
            {"Out_quantidadeExecutada", 1.0},
            {"Out_unidadeMedida", "036"},
            {"Out_reducaoAcrescimo", 1.0},
            {"Out_valorUnitario", total},
            {"Out_valorTotal", total}};
}

// Gives each test the same starting point: one SP/SADT guide with two lines, another clinic's
// guide without lines, and a fee guide without lines. The expected sums and orders in the tests
// are worked out from these rows, so changing an amount, a name or a porte here changes them too.
class GuiaAntigaAlteracaoTest : public ::testing::Test
{
protected:
    // Some tests call this again inside a loop to start each case afresh, so it must be
    // repeatable. It also replaces conn, which destroys the previous connection: an Alvo built
    // before the call would keep a dangling pointer, so build it afterwards.
    void SetUp() override
    {
        // Comes before the inserts, because the rows below use fixed keys and a second call in the
        // same test inserts them again.
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos",
                             "vestrel35_clientes.consulta_outrasdespesas", "vestrel35_clientes.guia_honorario",
                             "vestrel35_clientes.guia_honorario_procedimentos"});
        // Con_TotalMateriais is NULL so that the general total is also tried with a part that has
        // no value; it has to count as zero.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, "
            "Med_ID, Con_Status, Con_Origem, Op_ID, Con_TotalGeral, Con_TotalMateriais) VALUES "
            "(1, 96701, '2026-03-02', '08:00', '2026-03-02 08:00', 32001, 'R', 'E', 30001, 0, NULL), "
            "(2, 96702, '2026-03-02', '08:00', '2026-03-02 08:00', 32001, 'R', 'E', 30006, 0, NULL)"));
        // Both lines have porte 2, so their order falls to the name: Glicose before Hemograma, the
        // reverse of their keys. Con_repasse 'S' marks only 96702 as paid out, which is what
        // blocks its deletion. Together they add up to 150.50, the base of the later sums.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, "
            "Pro_Qtde, Pro_Aut, Pro_Porte, Pro_ValorTotal, Con_repasse) VALUES "
            "(96701, 96701, '40301010', 'Hemograma', 1, 1, 2, 100.00, NULL), "
            "(96702, 96701, '40302011', 'Glicose', 1, 1, 2, 50.50, 'S')"));
        // Starts with a total of 0 and no lines, so whatever total a test finds comes only from
        // the lines that test added.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.guia_honorario (Cli_ID, Hon_Codigo, Pac_Codigo, Op_ID, Pac_Matricula, "
            "Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, "
            "Hon_ContratadoExecutante, Hon_DataInicioFat, Hon_DataFinalFat, Hon_TotalGuia, Hon_DataEmissao) VALUES "
            "(1, 96701, 35001, 30001, '123', '1', '1', 'Hospital', '2', 'Clínica', '2026-03-01', '2026-03-01', 0, "
            "'2026-03-01')"));
        conn = makeTestConnection();
    }

    // The defaults point at clinic 1's SP/SADT guide. The connection is lent as a raw pointer and
    // stays owned by the fixture, so the result must not outlive conn. The lot message is left as
    // Alvo sets it, which is why tests that don't replace it expect Alvo::mensagemEmLote().
    Alvo alvo(qint64 chave = kGuia, qint64 cli = 1, Tabela t = Tabela::Consulta)
    {
        Alvo a;
        a.conn = conn.get();
        a.cliId = cli;
        a.chave = chave;
        a.tabela = t;
        return a;
    }

    // Flattens the guides, their lines and their expenses into one text, so two calls can be
    // compared to prove that nothing was written. SELECT * brings in each column, including ones a
    // test never names. NULL and an empty string both become empty text, so a change from one to
    // the other would go unnoticed.
    static QString estado()
    {
        QString s;
        for (const char *sql :
             {"SELECT * FROM vestrel35_clientes.consulta WHERE Con_Codigo IN (96701, 96702) ORDER BY Con_Codigo",
              "SELECT * FROM vestrel35_clientes.consulta_procedimentos ORDER BY con_ID",
              "SELECT * FROM vestrel35_clientes.consulta_outrasdespesas ORDER BY Out_ID",
              "SELECT * FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = 96701",
              "SELECT * FROM vestrel35_clientes.guia_honorario_procedimentos ORDER BY Hon_ProCodigo"}) {
            QSqlQuery q = TestDatabase::exec(QString::fromLatin1(sql));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    s += q.value(i).toString() + QLatin1Char('|');
            // Closes each table's part, so a row missing from one table can't be made up for by
            // the same values in the next.
            s += QLatin1Char('\n');
        }
        return s;
    }

    static QVariant valor(const QString &sql)
    {
        QSqlQuery q = TestDatabase::exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    // a change that adds a line, an expense and sets a column
    static Alteracao umaMudanca(const GuiaTravada &)
    {
        // Touches the guide row, its lines and its expenses at once, so a write that stopped
        // halfway would show in estado(). The amounts feed the expected totals: 10.00 goes to the
        // lines and 5.00 to the fees.
        Alteracao a;
        a.colunas[QStringLiteral("Con_IndicacaoClinica")] = QStringLiteral("Dor");
        a.linhasNovas << linhaNova(QStringLiteral("1"), QStringLiteral("Ureia"), 1, 10.0);
        a.despesasNovas << despesaNova(QStringLiteral("07"), QStringLiteral("Taxa"), 5.0);
        return a;
    }

    // Owns the connection that alvo() lends out; SetUp replaces it.
    std::unique_ptr<DbConnection> conn;
};

// The first three cases spoil the guide itself; the last two leave it intact and ask with a clinic
// that doesn't own it. Those get the same text as a deleted guide, so the answer doesn't reveal
// that the guide exists elsewhere.
TEST_F(GuiaAntigaAlteracaoTest, LocksRefuseWithTheirTextAndWriteNothing)
{
    struct Caso
    {
        // Run before the change. "DO 0" is a statement without effect, for the cases where key and
        // clinic alone cause the refusal.
        const char *preparo;
        qint64 chave;
        qint64 cli;
        QString mensagem;
    } casos[] = {
        {"UPDATE vestrel35_clientes.consulta SET Con_FatFinaliz = 'F' WHERE Con_Codigo = 96701", kGuia, 1,
         mensagemFinalizada()},
        {"UPDATE vestrel35_clientes.consulta SET ID_Lote = 5 WHERE Con_Codigo = 96701", kGuia, 1,
         QStringLiteral("A guia está em um lote, retire antes de alterar.")},
        {"DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo = 96701", kGuia, 1, mensagemNaoEncontrada()},
        {"DO 0", kOutra, 1, mensagemNaoEncontrada()},
        {"DO 0", kGuia, 2, mensagemNaoEncontrada()},
    };
    for (const Caso &c : casos) {
        // Without a new start, the finished flag of the first case would still be set in the
        // second and its message would win or mix with the lot's.
        SetUp();
        TestDatabase::execAsRoot(QString::fromLatin1(c.preparo));
        // Taken after the preparation, so the preparation's own update or delete is not mistaken
        // for a write by the change.
        const QString antes = estado();
        Alvo a = alvo(c.chave, c.cli);
        // The caller's own wording for the lot; the second case expects exactly this text back.
        a.mensagemLote = QStringLiteral("A guia está em um lote, retire antes de alterar.");
        bool calculou = false;
        // The callback records that it ran. A refusal has to come before it, so that no change is
        // even worked out for a locked guide.
        const Resultado r = aplica(a, [&](const GuiaTravada &g) {
            calculou = true;
            return umaMudanca(g);
        });
        EXPECT_FALSE(r.gravada) << c.preparo;
        EXPECT_EQ(r.recusa, c.mensagem) << c.preparo;
        EXPECT_FALSE(calculou) << c.preparo;
        EXPECT_EQ(estado(), antes) << c.preparo;
    }
}

TEST_F(GuiaAntigaAlteracaoTest, LotZeroOrNullIsNoLotAndTotalsFollowTheStoredLines)
{
    // Both values stand for a guide outside any lot, so the lock must test for more than NULL.
    for (const char *lote : {"0", "NULL"}) {
        // Each round adds a line and an expense; left in place, the first round's 10.00 and 5.00
        // would raise the second round's totals.
        SetUp();
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote = %1 WHERE Con_Codigo = 96701").arg(lote));
        const Resultado r = aplica(alvo(), umaMudanca);
        ASSERT_TRUE(r.gravada) << lote << r.recusa.toStdString();
        EXPECT_EQ(valor("SELECT Con_IndicacaoClinica FROM vestrel35_clientes.consulta WHERE Con_Codigo = 96701"),
                  QStringLiteral("Dor"));
        // 100.00 + 50.50 + 10.00 in lines, 5.00 of fees, NULL materials
        EXPECT_DOUBLE_EQ(
            valor("SELECT Con_TotalProced FROM vestrel35_clientes.consulta WHERE Con_Codigo = 96701").toDouble(),
            160.50);
        EXPECT_DOUBLE_EQ(
            valor("SELECT Con_TotalTaxasAlu FROM vestrel35_clientes.consulta WHERE Con_Codigo = 96701").toDouble(),
            5.0);
        // 160.50 of lines plus 5.00 of fees; the NULL materials add nothing and must not turn the
        // whole sum into NULL.
        EXPECT_DOUBLE_EQ(
            valor("SELECT Con_TotalGeral FROM vestrel35_clientes.consulta WHERE Con_Codigo = 96701").toDouble(),
            165.50);
        // The change gives the expense no number, so the 1 is assigned by the write itself.
        EXPECT_EQ(valor("SELECT Out_sequencialItem FROM vestrel35_clientes.consulta_outrasdespesas "
                        "WHERE Con_Codigo = 96701")
                      .toInt(),
                  1);
    }
}

TEST_F(GuiaAntigaAlteracaoTest, NumberingFollowsTheListOrderWithTiesByKeyAndAfterADeletion)
{
    // The lines are handed over in the reverse of their final order, so numbering by arrival would
    // fail the check.
    const Resultado r = aplica(alvo(), [](const GuiaTravada &) {
        Alteracao a;
        a.linhasNovas << linhaNova("9", "Ureia", 1, 1.0) << linhaNova("8", "Glicose", 2, 1.0)
                      << linhaNova("7", "Acido", 5, 1.0);
        return a;
    });
    ASSERT_TRUE(r.gravada);
    // Reads the codes in stored Pro_Seq order, to be called before and after the deletion.
    auto ordem = [] {
        QStringList l;
        QSqlQuery q = TestDatabase::exec("SELECT Pro_Codigo FROM vestrel35_clientes.consulta_procedimentos "
                                         "WHERE Con_Codigo = 96701 ORDER BY Pro_Seq");
        while (q.next())
            l << q.value(0).toString();
        return l;
    };
    // porte 5 first; then porte 2 by name, the two "Glicose" by key; porte 1 last
    EXPECT_EQ(ordem(), (QStringList{"7", "40302011", "8", "40301010", "9"}));
    // The key is given by the database on insert, so it has to be looked up by the line's code
    // before it can be removed.
    const qint64 glicose = valor("SELECT con_ID FROM vestrel35_clientes.consulta_procedimentos "
                                 "WHERE Pro_Codigo = '8'")
                               .toLongLong();
    // Removes the third of five lines, so the two after it have to move up.
    ASSERT_TRUE(aplica(alvo(), [&](const GuiaTravada &) {
                    Alteracao a;
                    a.linhasRemovidas << glicose;
                    return a;
                }).gravada);
    EXPECT_EQ(ordem(), (QStringList{"7", "40302011", "40301010", "9"}));
    // The order alone would also be right with a gap (1,2,4,5); the numbers themselves show that
    // the lines were renumbered.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(Pro_Seq ORDER BY Pro_Seq) FROM vestrel35_clientes.consulta_procedimentos "
                    "WHERE Con_Codigo = 96701"),
              QStringLiteral("1,2,3,4"));
}

TEST_F(GuiaAntigaAlteracaoTest, APaidOutLineIsNotDeleted)
{
    const QString antes = estado();
    const Resultado r = aplica(alvo(), [](const GuiaTravada &) {
        Alteracao a;
        // Only 96702 is paid out, yet 96701 must survive as well: one blocked line refuses the
        // whole change instead of deleting the others.
        a.linhasRemovidas << 96701 << 96702;
        return a;
    });
    EXPECT_FALSE(r.gravada);
    EXPECT_EQ(r.recusa, mensagemRepasse());
    EXPECT_EQ(estado(), antes);
}

TEST_F(GuiaAntigaAlteracaoTest, FeeGuideTotalAndNumbering)
{
    Alvo a = alvo(kHon, 1, Tabela::Honorario);
    const Resultado r = aplica(a, [](const GuiaTravada &) {
        Alteracao x;
        QVariantMap l = linhaNova("1", "Consulta", 0, 0.10);
        // A fee guide's lines have no Pro_Aut column, so the key is taken out of the map before
        // the insert.
        l.remove("Pro_Aut");
        l["Pro_TabelaTISS"] = "22";
        QVariantMap m = l;
        // Only the total differs between the two lines, so the guide's sum has to come from
        // Pro_ValorTotal; adding the unit values would give 0.20.
        m["Pro_ValorTotal"] = 0.20;
        x.linhasNovas << l << m;
        return x;
    });
    ASSERT_TRUE(r.gravada) << r.recusa.toStdString();
    // Compared as text because 0.10 + 0.20 in binary doubles is 0.30000000000000004, and a
    // tolerant comparison would let that through.
    EXPECT_EQ(valor("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = 96701").toString(),
              QStringLiteral("0.3"));
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(Hon_Seq ORDER BY Hon_Seq) FROM "
                    "vestrel35_clientes.guia_honorario_procedimentos WHERE Hon_Codigo = 96701"),
              QStringLiteral("1,2"));
    // The fee guide keeps its lot in Hon_Lote, whereas the other guides use ID_Lote.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.guia_honorario SET Hon_Lote = 3 WHERE Hon_Codigo = 96701");
    // Even an empty change is refused, so the lock doesn't depend on what the callback returns.
    EXPECT_EQ(aplica(a, [](const GuiaTravada &) { return Alteracao{}; }).recusa, Alvo::mensagemEmLote());
}

TEST_F(GuiaAntigaAlteracaoTest, AmountsGivenAsNumbersAreWrittenToTheCentAndOtherNumbersAsGiven)
{
    const Resultado r = aplica(alvo(), [](const GuiaTravada &) {
        Alteracao a;
        QVariantMap l = linhaNova("1", "Ureia", 1, 2.675); // 2.67499999... in binary
        // 0.30000000000000004 as a double; it has to be stored as 0.3.
        l["Pro_ValorUnit"] = 0.1 + 0.2;
        l["Pro_VrFilme"] = 1.005;
        // Rounded to the cent this would be 0.71 and would alter any total worked out from it.
        l["Pro_Red"] = 0.705; // a factor
        a.linhasNovas << l;
        // A negative half goes away from zero: -0.125 becomes -0.13, not -0.12.
        QVariantMap d = despesaNova("07", "Taxa", -0.125);
        // Just under the half cent, so it goes down to 1234.56. Rounding in two steps, first to
        // 1234.565, would wrongly give 1234.57.
        d["Out_valorUnitario"] = 1234.5649999;
        d["Out_quantidadeExecutada"] = 1.2345; // a quantity
        a.despesasNovas << d;
        return a;
    });
    ASSERT_TRUE(r.gravada) << r.recusa.toStdString();
    // CONCAT_WS leaves out NULLs, so a column that was not written would shorten the text and fail
    // the comparison.
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme, Pro_Red) FROM "
                    "vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo = 96701 AND Pro_Codigo = '1'"),
              QStringLiteral("0.3|2.68|1.01|0.705"));
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', Out_valorUnitario, Out_valorTotal, Out_quantidadeExecutada) FROM "
                    "vestrel35_clientes.consulta_outrasdespesas WHERE Con_Codigo = 96701"),
              QStringLiteral("1234.56|-0.13|1.2345"));
    // the totals add the stored cents: 100.00 + 50.50 + 2.68 of lines, -0.13 of fees
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', Con_TotalProced, Con_TotalTaxasAlu, Con_TotalGeral) FROM "
                    "vestrel35_clientes.consulta WHERE Con_Codigo = 96701"),
              QStringLiteral("153.18|-0.13|153.05"));
}

// Amounts stored off the cent (by an older writer) reach the totals by Dinheiro's one rule, as
// every amount does: 1.005 is 1,01 and 0.285 is 0,29 (a product of 100 in binary would give 1,00
// and 0,28).
TEST_F(GuiaAntigaAlteracaoTest, TotalsBringStoredAmountsToTheCentByTheOneRule)
{
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.consulta_procedimentos SET Pro_ValorTotal = IF(con_ID = 96701, 1.005, 0.285) "
        "WHERE Con_Codigo = 96701; "
        "UPDATE vestrel35_clientes.consulta SET Con_TotalMateriais = 1.005, Con_TotalMedicamento = 0.285, "
        "Con_TotalOpmed = NULL WHERE Con_Codigo = 96701; "
        "INSERT INTO vestrel35_clientes.consulta_outrasdespesas (Cli_ID, Con_Codigo, Out_sequencialItem, "
        "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_descricaoProcedimento, "
        "Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal) "
        "VALUES (1, 96701, 1, '07', '2026-03-02', '18', 'T1', 'Taxa', 1, '036', 1, 0.285, 0.285), "
        "(1, 96701, 2, '01', '2026-03-02', '18', 'G1', 'Gas', 1, '036', 1, 1.005, 1.005)"));
    // Changes neither lines nor expenses; somaTotais asks for the totals to be worked out again
    // all the same.
    const auto soColuna = [](const GuiaTravada &) {
        Alteracao a;
        a.colunas[QStringLiteral("Con_IndicacaoClinica")] = QStringLiteral("Dor");
        a.somaTotais = true;
        return a;
    };
    // Each amount is brought to the cent before adding: 1.30 + 0.29 + 1.01 + 1.01 + 0.29 = 3.90.
    // Adding the raw amounts first would give 3.87, so the order of rounding and adding matters.
    const Resultado r = aplica(alvo(), soColuna);
    ASSERT_TRUE(r.gravada) << r.recusa.toStdString();
    // lines 1,01 + 0,29; fees 0,29; gases 1,01; materials 1,01 and medicines 0,29 as stored
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', Con_TotalProced, Con_TotalTaxasAlu, Con_TotalGases, Con_TotalGeral) "
                    "FROM vestrel35_clientes.consulta WHERE Con_Codigo = 96701")
                  .toString(),
              QStringLiteral("1.3|0.29|1.01|3.9"));

    // a consultation guide: its total is its one procedure's value, to the cent
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.consulta SET Con_Origem = 'C', Pro_Valor = 1.005 WHERE Con_Codigo = 96701"));
    // The lines and expenses of the first part are still stored, yet the total is now 1.01: with
    // Con_Origem 'C' they don't enter it.
    ASSERT_TRUE(aplica(alvo(), soColuna).gravada);
    EXPECT_EQ(valor("SELECT Con_TotalGeral FROM vestrel35_clientes.consulta WHERE Con_Codigo = 96701").toString(),
              QStringLiteral("1.01"));
    // The second half-cent amount, for the path that reads Pro_Valor.
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_clientes.consulta SET Pro_Valor = 0.285 WHERE Con_Codigo = 96701"));
    ASSERT_TRUE(aplica(alvo(), soColuna).gravada);
    EXPECT_EQ(valor("SELECT Con_TotalGeral FROM vestrel35_clientes.consulta WHERE Con_Codigo = 96701").toString(),
              QStringLiteral("0.29"));
}

TEST_F(GuiaAntigaAlteracaoTest, ALotTakenByAnotherDeskAfterTheReadIsSeenAtTheWrite)
{
    // the editor read the guide free of any lot
    QSqlQuery lida =
        conn->exec(QStringLiteral("SELECT ID_Lote FROM vestrel35_clientes.consulta WHERE Con_Codigo = 96701"));
    ASSERT_TRUE(lida.next());
    EXPECT_TRUE(lida.value(0).isNull());
    // Releases the result before aplica() uses the same connection for its own statements.
    lida.finish();
    // another desk puts it in a lot before the write
    auto outra = makeTestConnection();
    // Goes through a second connection, so the one that read the guide has no knowledge of the
    // change other than what it reads again.
    outra->execute(QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote = 7 WHERE Con_Codigo = 96701"));
    // Taken with the lot already set, so the comparison covers only what the refused change might
    // write.
    const QString antes = estado();
    const Resultado tarde = aplica(alvo(), umaMudanca);
    EXPECT_FALSE(tarde.gravada);
    EXPECT_EQ(tarde.recusa, Alvo::mensagemEmLote());
    EXPECT_EQ(estado(), antes);
}

// Separate fixture because this case leaves a trigger in the database that has to be removed
// whatever the outcome.
class GuiaAntigaCortadaTest : public GuiaAntigaAlteracaoTest
{
protected:
    // Runs after a failed assertion too. A trigger left behind would make later updates that
    // change Con_TotalGeral sleep as well.
    void TearDown() override
    {
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_guia_antiga_dorme"));
    }
};

// The trigger acts only when Con_TotalGeral changes, comparing with <=> so that NULLs are handled.
// It takes the named lock before it sleeps, so the lock being held is the signal that the change
// has reached its totals. umaMudanca raises the total from 0 to 165.50, which is enough to set it
// off.
TEST_F(GuiaAntigaCortadaTest, AConnectionKilledBetweenALineAndTheTotalsLeavesTheGuideAsBefore)
{
    // the totals' update sleeps; meanwhile its connection is killed
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_clientes.tst_guia_antiga_dorme BEFORE UPDATE ON vestrel35_clientes.consulta "
        "FOR EACH ROW SET @tst_dorme = IF(NOT (NEW.Con_TotalGeral <=> OLD.Con_TotalGeral), "
        "GET_LOCK('tst_guia_antiga_cortada', 0) + SLEEP(30), 0)"));
    // Taken before the change starts; creating the trigger alters no row.
    const QString antes = estado();
    QString erro;
    const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_guia_antiga_cortada"), [&] {
        // Opens its own connection, since this one is going to be killed; the fixture's is left
        // out of it.
        auto c = makeTestConnection();
        Alvo a;
        a.conn = c.get();
        a.cliId = 1;
        a.chave = kGuia;
        // Keeps the error as text, so that the checks after the kill can tell a reported failure
        // from a silent one.
        try {
            aplica(a, umaMudanca);
        } catch (const EDatabaseError &e) {
            erro = e.message();
        }
    });
    // If no connection was killed at the lock, the unchanged guide below would prove nothing about
    // a cut change.
    EXPECT_TRUE(morto) << "the change never reached its totals";
    EXPECT_FALSE(erro.isEmpty()) << "the cut change was reported as done";
    EXPECT_EQ(estado(), antes);
}

} // namespace

} // namespace GuiaAntigaAlteracaoCasos

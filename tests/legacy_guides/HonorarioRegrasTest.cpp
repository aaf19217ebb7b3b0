// The fee guide's writes and values: line prices worked by hand, lines added and removed through
// the locked write (repetitions, lots, payouts), a new guide's number, and the replication to
// another professional (one factor, one film, its own lines, nothing left by a failure).
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "FixedClock.h"
#include "GuiaAntigaPreco.h"
#include "HonorarioGravacao.h"
#include "HonorarioReplicacao.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace HonorarioRegrasCasos {

namespace {

// The SQL strings in these tests spell the same key out as 97201, so the constant and those
// literals have to change together.
constexpr qint64 kHon = 97201;

// surgeon 100 %, first assistant 30 %, anaesthetist 0
GuiaAntigaPreco::PercentuaisOperadora operadora()
{
    GuiaAntigaPreco::PercentuaisOperadora op;
    op.cirurgiao = 100;
    op.auxiliar1 = 30;
    // With "X" the UCO of a repeated exam shrinks unit by unit: of 10.00 the first unit gets
    // 10.00, the second 70 % (7.00) and the third nothing. The expected prices below rest on this
    // flag and on the two percentages.
    op.flagUco = "X";
    return op;
}

// Calls precifica with plain values and no database. Each case starts from a medical value of 100
// and a UCO of 10 and changes only the code, degree, factor, route, film or number of earlier
// lines.
TEST(HonorarioValores, PricesWorkedByHand)
{
    struct Caso
    {
        const char *nome;
        QString codigo;
        QString grau;
        double fator;
        int via;
        // How many lines of the same code the guide already holds before the one being priced; 0
        // makes it the first.
        int repeticoes;
        double filme;
        double unit, total, uco;
    };
    const QString proc = QStringLiteral("30101010"); // a procedure
    const QString exame = QStringLiteral("40301010");
    // Worked from 100 and 10. Surgeon's first line: 100 + 10 = 110, times factor 2 = 220. A
    // repeated procedure loses the UCO (100), and on the same route is halved as well (50). The
    // first assistant's 30 % gives 30 with no UCO, yet on an exam the UCO is added whatever the
    // degree: 30 + 10 = 40, then 30 + 7 = 37. Film joins the unit before the factor: (100 + 10) ×
    // 2 = 220.
    const Caso casos[] = {
        {"surgeon, room, first line", proc, "00", 2, 1, 0, 0, 110.00, 220.00, 10.00},
        {"second line, single route", proc, "00", 2, 1, 1, 0, 100.00, 200.00, 0},
        {"second line, same route", proc, "00", 2, 2, 1, 0, 50.00, 100.00, 0},
        {"first assistant 30 %", proc, "01", 1, 1, 0, 0, 30.00, 30.00, 0},
        {"degree at 0 %", proc, "06", 1, 1, 0, 0, 0, 0, 0},
        {"degree at 0 %, UCO only", exame, "06", 1, 0, 0, 0, 10.00, 10.00, 10.00},
        {"exam, first unit", exame, "01", 1, 0, 0, 0, 40.00, 40.00, 10.00},
        {"exam, second unit (X)", exame, "01", 1, 0, 1, 0, 37.00, 37.00, 7.00},
        {"film in unit and total", proc, "00", 2, 1, 1, 10, 110.00, 220.00, 0},
        {"day hospital", proc, "00", 1.5, 1, 1, 0, 100.00, 150.00, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        GuiaAntigaPreco::EntradaUnidade e;
        e.codigo = c.codigo;
        e.vrMedico = 100;
        e.vrUco = 10;
        e.vrFilme = Dinheiro::deReais(c.filme);
        e.fator = c.fator;
        e.grau = c.grau;
        e.itemVia = c.via;
        e.codOpCPF = "111";
        e.operadora = operadora();
        QList<GuiaAntigaPreco::LinhaContada> antes;
        // The earlier lines carry the same code and the same "111" as the entry's codOpCPF, so
        // they count as repetitions of it. With repeticoes at 0 the list stays empty and the line
        // is priced as the first.
        for (int i = 0; i < c.repeticoes; ++i)
            antes << GuiaAntigaPreco::LinhaContada{c.codigo, "111", 1};
        const auto v = GuiaAntigaPreco::precifica(e, antes);
        EXPECT_DOUBLE_EQ(v.preco.vrUnit.emReais(), c.unit);
        EXPECT_DOUBLE_EQ(v.preco.vrTotal.emReais(), c.total);
        EXPECT_DOUBLE_EQ(v.preco.vrUco.emReais(), c.uco);
    }
}

// Rebuilds one open guide of clinic 1 before each test. The code under test works through conn,
// while the helpers set up rows and read results through TestDatabase, so an assertion looks at
// what is in the tables and not just at what a call returned.
class HonorarioGravacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.guia_honorario", "vestrel35_clientes.guia_honorario_procedimentos",
                             "vestrel35_clientes.cad_operadoras", "vestrel35_clientes.lotes_cabecalho"});
        // The operator is changed by UPDATE, so row (1, 30001) has to exist after the reset; with
        // no such row the percentages would silently stay unset. The guide starts with status 'L',
        // payout 'S' and a total of 400 that no line backs, which lets later tests tell a value
        // that was reset or recalculated from one left alone.
        TestDatabase::execAsRoot(QStringLiteral(
            "UPDATE vestrel35_clientes.cad_operadoras SET Op_Cirurgiao = 100, Op_1Auxlilio = 30, "
            "Op_Anestesista = 0, Op_UCO = 'X' WHERE Cli_ID = 1 AND Op_ID = 30001;"
            "INSERT INTO vestrel35_clientes.guia_honorario (Cli_ID, Hon_Codigo, Pac_Codigo, Op_ID, Pac_Matricula, "
            "Pac_Validade, Hon_NumGuia, Hon_NumGuiaSol, Hon_NumGuiaATribuido, Hon_Senha, Hon_ContratadoExecutadoCNPJ, "
            "Hon_ContratadoExecutado, Hon_ContratadoExecutadoCnes, Hon_ContratadoExecutanteCNPJ, "
            "Hon_ContratadoExecutante, Hon_ContratadoExecutanteCNES, Hon_DataInicioFat, Hon_DataFinalFat, "
            "Hon_RecemNato, Hon_Atendimento, Med_ID, Grau_ID, Aco_ID, Hon_ObservacaoGuia, Hon_TotalGuia, "
            "Hon_DataEmissao, Hon_LiberaLote, Con_Tipo, Hon_Lote, Con_Repasse) VALUES "
            "(1, 97201, 35001, 30001, 'CART1', '2027-01-31', '0000097201', 'SOL1', 'ATR1', 'SEN1', '111', "
            "'Hospital Central', '1234567', '222', 'Clínica', '7654321', '2026-03-01', '2026-03-02', 'N', 'E', "
            "32001, '00', 'A1', 'obs', 400, '2026-03-03', 'L', 'N', NULL, 'S')"));
        conn = makeTestConnection();
    }

    // Takes a whole VALUES tuple, parentheses included, with its 19 values in the column order
    // below. The row goes in by plain SQL and not through HonorarioGravacao, so the guide's total
    // is not brought up to date by it.
    void linha(const QString &valores)
    {
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.guia_honorario_procedimentos (Hon_Codigo, Pro_Codigo, Pro_Nome, "
            "Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme, Pro_VrUCO, Pro_Red, Pro_Porte, "
            "Pro_Via, Pro_Tec, Pro_Data, Hon_Seq, Med_ID, Grau_ID, Hon_CodOpCPF, Con_Repasse) VALUES "
            + valores);
    }

    QVariant valor(const QString &sql)
    {
        QSqlQuery q = TestDatabase::exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    // Ordered by the line's own key, so that an index in the list matches the order in which the
    // lines were inserted; the tests compare by position.
    QList<QSqlRecord> linhasDe(qint64 hon)
    {
        QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT * FROM vestrel35_clientes.guia_honorario_procedimentos "
                                                        "WHERE Hon_Codigo = ? ORDER BY Hon_ProCodigo"),
                                         {hon});
        QList<QSqlRecord> l;
        while (q.next())
            l << q.record();
        return l;
    }

    // A request by the surgeon on route 1 with 100 + 10 UCO and no film: alone on the guide it is
    // priced at 110, or 220 with the default factor 2. The entry and the professional carry the
    // same CPF, so a second request with the same code counts as a repetition by the same person.
    HonorarioGravacao::PedidoLinha pedido(const QString &codigo, int quantidade, double fator = 2)
    {
        HonorarioGravacao::PedidoLinha p;
        p.entrada.codigo = codigo;
        p.entrada.vrMedico = 100;
        p.entrada.vrUco = 10;
        p.entrada.fator = fator;
        p.entrada.grau = "00";
        p.entrada.itemVia = 1;
        p.entrada.codOpCPF = "12345678900";
        p.quantidade = quantidade;
        p.procedimento = {0, codigo, "Proc", "22", "3"};
        p.itemTecnica = 1;
        GuiaAntigaPreco::Profissional prof;
        prof.medId = 32001;
        prof.nome = "Dra. Marina Lopes";
        prof.grau = "00 Cirurgião";
        prof.codigoOpCPF = "12345678900";
        p.profissional = prof;
        return p;
    }

    std::unique_ptr<DbConnection> conn;
};

TEST_F(HonorarioGravacaoTest, LinesArePricedAsRepetitionsAndTotalledWithTheGuide)
{
    const QString msgLote = QStringLiteral("A guia está em um lote, retire antes de alterar.");
    // a procedure with quantity 2 is one line; then a second line of it is a repetition
    auto r = HonorarioGravacao::incluiLinhas(*conn, 1, kHon, pedido("30101010", 2), msgLote);
    // Fatal on purpose: the prices below are compared by position and mean nothing if the first
    // line is not there.
    ASSERT_TRUE(r.resultado.gravada);
    EXPECT_EQ(r.linhas, 1);
    HonorarioGravacao::incluiLinhas(*conn, 1, kHon, pedido("30101010", 1), msgLote);
    // an exam of quantity 3: three lines, UCO whole, 70 %, none
    HonorarioGravacao::incluiLinhas(*conn, 1, kHon, pedido("40301010", 3, 1), msgLote);
    const auto l = linhasDe(kHon);
    ASSERT_EQ(l.size(), 5);
    // The procedure gives 100 + 10 = 110, then 100 as a repetition; the exam gives 100 + 10, 100 +
    // 7 and 100. The totals of the first two are the unit times factor 2. The quantity of 2 on the
    // first line is not multiplied in as well, or its total would be 440. The guide's total must
    // come to 220 + 200 + 110 + 107 + 100 = 737.
    const double unit[] = {110, 100, 110, 107, 100};
    const double total[] = {220, 200, 110, 107, 100};
    double soma = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(l[i].value("Pro_ValorUnit").toDouble(), unit[i]);
        EXPECT_DOUBLE_EQ(l[i].value("Pro_ValorTotal").toDouble(), total[i]);
        // The request sets no date; the expected day is the guide's Hon_DataInicioFat.
        EXPECT_EQ(l[i].value("Pro_Data").toDate(), QDate(2026, 3, 1));
        EXPECT_EQ(l[i].value("Grau_ID").toString(), "00");
        soma += total[i];
    }
    EXPECT_DOUBLE_EQ(valor("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = 97201")
                         .toDouble(),
                     soma);
    // Sorted by the sequence itself, this shows that three separate calls numbered the lines on
    // without gap or duplicate.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(Hon_Seq ORDER BY Hon_Seq) FROM "
                    "vestrel35_clientes.guia_honorario_procedimentos WHERE Hon_Codigo = 97201")
                  .toString(),
              "1,2,3,4,5");

    // removing: a paid-out line is refused; the last ordinary line goes and the total follows
    linha("(97201, '1', 'Pago', '22', 1, 5, 5, 0, 0, 1, 1, 1, 1, '2026-03-01', 9, NULL, NULL, NULL, 'S')");
    // Looked up by its payout mark, which only the line just inserted should carry; its key is
    // given by the server.
    const qint64 pago = valor("SELECT Hon_ProCodigo FROM vestrel35_clientes.guia_honorario_procedimentos "
                              "WHERE Hon_Codigo = 97201 AND Con_Repasse = 'S'")
                            .toLongLong();
    // A missing line would read as 0, and the refusal below would then be tested on a line that
    // does not exist.
    ASSERT_GT(pago, 0);
    auto rem = HonorarioGravacao::removeLinha(*conn, 1, kHon, pago, msgLote);
    EXPECT_FALSE(rem.gravada);
    EXPECT_EQ(rem.recusa, "O repasse deste procedimento já foi feito, alteração não permitida.");
    // The loop runs over a list read once before the first removal, so deleting rows does not
    // disturb it. The paid-out line is skipped because its removal is refused.
    for (const QSqlRecord &r : linhasDe(kHon)) {
        if (r.value("Con_Repasse").toString() != "S") {
            ASSERT_TRUE(HonorarioGravacao::removeLinha(*conn, 1, kHon, r.value("Hon_ProCodigo").toLongLong(), msgLote)
                            .gravada);
        }
    }
    // Only the paid-out line of 5.00 is left. It was inserted without touching the header, so
    // subtracting the removed lines from 737 would end at 0; a result of 5 shows that the total is
    // summed again from the lines that remain.
    EXPECT_DOUBLE_EQ(valor("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = 97201")
                         .toDouble(),
                     5.0);
}

// The guide goes into a lot after SetUp has opened the connection and before the write.
// incluiLinhas has to find this in the table, since nothing in the request tells it.
TEST_F(HonorarioGravacaoTest, AGuidePutInALotByAnotherDeskTakesNoLine)
{
    const QString msgLote = QStringLiteral("A guia está em um lote, retire antes de alterar.");
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.guia_honorario SET Hon_Lote = 5 WHERE Hon_Codigo = 97201");
    const auto r = HonorarioGravacao::incluiLinhas(*conn, 1, kHon, pedido("30101010", 1), msgLote);
    EXPECT_FALSE(r.resultado.gravada);
    // The refusal text is the one handed in by the caller, so it is compared with the same
    // variable.
    EXPECT_EQ(r.resultado.recusa, msgLote);
    EXPECT_TRUE(linhasDe(kHon).isEmpty());
}

// The fee line's TISS table is required by its column: a procedure without one is refused before
// anything is written, naming it, instead of failing with the server's error.
TEST_F(HonorarioGravacaoTest, AProcedureWithoutATissTableIsRefusedNamingIt)
{
    const QString msgLote = QStringLiteral("A guia está em um lote, retire antes de alterar.");
    // The 400 from SetUp has no lines behind it. If a refused request still recalculated the
    // total, the figure would change, so comparing it afterwards also covers the totalling step.
    const double antes = valor("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = 97201")
                             .toDouble();
    // An empty table and one made only of blanks are both treated as missing.
    for (const char *tabela : {"", "  "}) {
        SCOPED_TRACE(tabela);
        auto p = pedido("30101010", 1);
        p.procedimento.tabela = QLatin1String(tabela);
        p.procedimento.nome = QString::fromUtf8("Consulta em consultório");
        const auto r = HonorarioGravacao::incluiLinhas(*conn, 1, kHon, p, msgLote);
        EXPECT_FALSE(r.resultado.gravada);
        EXPECT_EQ(r.resultado.recusa,
                  QString::fromUtf8("O procedimento \"30101010 - Consulta em consultório\" não tem a tabela TISS no "
                                    "cadastro de procedimentos da operadora. Informe a tabela no cadastro antes de "
                                    "incluí-lo na guia."));
        EXPECT_EQ(r.linhas, 0);
        // Checked inside the loop so that a line written for the first value is not blamed on the
        // second.
        EXPECT_TRUE(linhasDe(kHon).isEmpty());
    }
    EXPECT_DOUBLE_EQ(valor("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = 97201")
                         .toDouble(),
                     antes);
}

// Follows a guide through its saves: a new one whose number comes from its key, one whose key is
// too long for the number, and an existing one that points to a lot that is gone.
TEST_F(HonorarioGravacaoTest, SavesNumberNewGuidesAndDropADeletedLot)
{
    // a new guide: row and number together
    QVariantMap nova{{"Pac_Codigo", 35001},         {"Op_ID", 30001},
                     {"Pac_Matricula", "C"},         {"Hon_NumGuiaSol", "S"},
                     {"Hon_ContratadoExecutadoCNPJ", "1"}, {"Hon_ContratadoExecutado", "H"},
                     {"Hon_ContratadoExecutanteCNPJ", "2"}, {"Hon_ContratadoExecutante", "C"},
                     {"Hon_DataInicioFat", QDate(2026, 3, 1)}, {"Hon_DataFinalFat", QDate(2026, 3, 1)},
                     {"Hon_TotalGuia", 0.0},         {"Hon_DataEmissao", QDate(2026, 3, 1)},
                     {"Hon_LiberaLote", "N"}};
    // Asks for a low next key, but the assertion is built from the key actually returned, so it
    // holds whichever the server gives: 987 becomes "0000000987" and 97202 becomes "0000097202".
    TestDatabase::execAsRoot("ALTER TABLE vestrel35_clientes.guia_honorario AUTO_INCREMENT = 987");
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo >= 987 AND Hon_Codigo < 990");
    // (the table may hold higher keys already: then the number is simply that key padded)
    const auto s = HonorarioGravacao::salvaNova(*conn, 1, nova);
    ASSERT_TRUE(s.gravada());
    EXPECT_EQ(s.numero, QString::number(s.chave).rightJustified(10, '0'));
    // Read back from the table, because the number returned by salvaNova does not by itself show
    // that it was stored.
    EXPECT_EQ(valor(QStringLiteral("SELECT Hon_NumGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = %1")
                        .arg(s.chave))
                  .toString(),
              s.numero);

    // a key of more than 10 digits: the message, nothing written
    TestDatabase::execAsRoot("ALTER TABLE vestrel35_clientes.guia_honorario AUTO_INCREMENT = 12345678901");
    // Counted after the counter is moved and before the call, so the comparison below covers the
    // refused guide alone.
    const qint64 antes = valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario").toLongLong();
    const auto longa = HonorarioGravacao::salvaNova(*conn, 1, nova);
    // Put back straight after the call and ahead of the assertions. Left at 11 digits, the counter
    // would make the next new guide fail as well. MySQL raises the 1 to just above the highest key
    // in the table.
    TestDatabase::execAsRoot("ALTER TABLE vestrel35_clientes.guia_honorario AUTO_INCREMENT = 1");
    EXPECT_FALSE(longa.gravada());
    EXPECT_EQ(longa.recusa, "Quantidade de casas do texto ultrapassa a informada.");
    // The key is given by the insert itself, so an unchanged count shows that the row did not
    // outlive the refusal.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario").toLongLong(), antes);

    // an existing guide whose lot was deleted: the reference goes, the header is written
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.guia_honorario SET Hon_Lote = 999999, Hon_NumGuia = NULL "
                             "WHERE Hon_Codigo = 97201");
    // The map still names lot 999999, just as the table does, so the save has to look the lot up
    // and drop the reference instead of writing back what it was given. Only two columns are
    // passed.
    const auto e = HonorarioGravacao::salva(*conn, 1, kHon, {{"Hon_Senha", "NOVA"}, {"Hon_Lote", 999999}});
    ASSERT_TRUE(e.gravada()) << e.recusa.toStdString();
    EXPECT_TRUE(valor("SELECT Hon_Lote FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = 97201").isNull());
    EXPECT_EQ(valor("SELECT Hon_Senha FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = 97201").toString(),
              "NOVA");
    // The number was set to NULL above and is not in the map: the save fills it in again from key
    // 97201, padded to ten digits.
    EXPECT_EQ(valor("SELECT Hon_NumGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = 97201").toString(),
              "0000097201");
    // another clinic's guide is not found
    EXPECT_FALSE(HonorarioGravacao::salva(*conn, 2, kHon, {{"Hon_Senha", "X"}}).gravada());
}

// verificaCabecalho needs no database: it takes the header's columns and the patient's name and
// returns the first complaint, or nothing when the header is complete.
TEST(HonorarioCabecalho, ChecksInOrder)
{
    QVariantMap ok{{"Pac_Matricula", "C"},
                   {"Hon_NumGuiaSol", "S"},
                   {"Hon_Atendimento", "E"},
                   {"Hon_ContratadoExecutado", "H"},
                   {"Hon_ContratadoExecutadoCNPJ", "1"},
                   {"Hon_ContratadoExecutadoCnes", "1"},
                   {"Hon_ContratadoExecutante", "C"},
                   {"Hon_ContratadoExecutanteCNPJ", "2"},
                   {"Hon_ContratadoExecutanteCNES", "2"},
                   {"Hon_LiberaLote", "N"}};
    EXPECT_FALSE(HonorarioGravacao::verificaCabecalho(ok, "Ana").has_value());
    // Blanks alone count as no name, even though the header itself is complete.
    EXPECT_EQ(HonorarioGravacao::verificaCabecalho(ok, "  ")->mensagem, "Paciente não foi informado.");
    // Each case spoils a single column of a complete header, so the message can only come from
    // that column.
    const std::pair<const char *, const char *> casos[] = {
        {"Pac_Matricula", "Informe o número da carteira do paciente."},
        {"Hon_NumGuiaSol", "Informe o número da guia de solicitação."},
        {"Hon_Atendimento", "Informe se o atendimento foi em enfermaria ou apartamento."},
        {"Hon_ContratadoExecutado", "Informe onde o procedimento foi executado."},
        {"Hon_ContratadoExecutadoCNPJ", "Informe onde o CNPJ/código na operadora do local onde foi executado o "
                                        "procedimento."},
        {"Hon_ContratadoExecutadoCnes", "Informe onde o CNES do local onde foi executado o procedimento."},
        {"Hon_ContratadoExecutante", "Informe o contratado executante."},
        {"Hon_ContratadoExecutanteCNPJ", "Informe o CNPJ/código na operadora do executante."},
        {"Hon_ContratadoExecutanteCNES", "Informe onde o CNES do executante."},
        {"Hon_LiberaLote", "Informe o status da guia."},
    };
    for (const auto &[coluna, msg] : casos) {
        QVariantMap g = ok;
        g[coluna] = " ";
        // For the status column the blank set just above is replaced by a null value, so the
        // status is tested as missing while the other columns are tested as one space.
        g["Hon_LiberaLote"] = coluna == QLatin1String("Hon_LiberaLote") ? QVariant() : QVariant("N");
        EXPECT_EQ(HonorarioGravacao::verificaCabecalho(g, "Ana")->mensagem, QString::fromUtf8(msg)) << coluna;
    }
}

// Works on the guide and connection of the parent fixture; the lines to be copied are added by
// each test with linha.
class HonorarioReplicacaoTest : public HonorarioGravacaoTest
{
protected:
    // The target is professional 32002, while the source lines belong to 32001, so a copied line
    // shows whose it became. The CPF is empty unless given.
    HonorarioReplicacao::Destino destino(const QString &grau, const QString &cpf = {})
    {
        return {32002, "Dr. Paulo Henrique Souza", grau, cpf};
    }
    // Copies the guide within clinic 1. A failure is reported without stopping the test and the
    // key is then 0, so callers check the key before they use it.
    qint64 replica(const QString &grau)
    {
        const auto r = HonorarioReplicacao::replica(*conn, 1, kHon, destino(grau));
        EXPECT_TRUE(r.falha.isEmpty()) << r.falha.toStdString();
        return r.novaGuia;
    }
};

// The same guide is copied once per degree and each copy is compared with prices worked from the
// source lines.
TEST_F(HonorarioReplicacaoTest, LinesArePricedForTheNewDegreeWithFactorAndFilmOnce)
{
    // 200,00 with factor 1; 60,00 unit with factor 2; a film of 10,00 in the unit; no route
    linha("(97201, '30101010', 'Cirurgia A', '22', 1, 200, 200, 0, 0, 1, 3, 1, 1, '2026-03-01', 1, 32001, '00', "
          "'111', 'S')");
    // Route, technique and date are NULL here, to see how the copy stores missing values.
    linha("(97201, '30101011', 'Cirurgia B', '22', 1, 200, 400, 0, 0, 2, 2, NULL, NULL, NULL, 2, 32001, '00', "
          "'111', NULL)");
    // Quantity 2 with factor 1: the unit of 110 already holds the film of 10, and the total is 110
    // × 2 = 220.
    linha("(97201, '30101012', 'Cirurgia C', '22', 2, 110, 220, 10, 0, 1, 1, 2, 1, '2026-03-01', 3, 32001, '00', "
          "'111', NULL)");
    struct Caso
    {
        const char *grau;
        double unit[3];
        double total[3];
    };
    // At 30 % the lines become 200 → 60, 200 → 60 and 110 → 33, with totals 60 × 1, 60 × factor 2
    // = 120 and 33 × quantity 2 = 66. The other two degrees leave the amounts as they were. The
    // film is not added a second time: 110 stays 110 and does not become 120.
    const Caso casos[] = {
        {"01 Primeiro Auxiliar", {60, 60, 33}, {60, 120, 66}},
        {"07 Auxiliar de Anestesista", {200, 200, 110}, {200, 400, 220}},
        {"06 Anestesista", {200, 200, 110}, {200, 400, 220}}, // 0 % counts 100
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.grau);
        // Every pass starts from the same source guide, so the second and third cases would also
        // fail if an earlier copy had changed the source's prices.
        const qint64 nova = replica(c.grau);
        ASSERT_GT(nova, 0);
        const auto l = linhasDe(nova);
        ASSERT_EQ(l.size(), 3);
        double soma = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(l[i].value("Pro_ValorUnit").toDouble(), c.unit[i]) << i;
            EXPECT_DOUBLE_EQ(l[i].value("Pro_ValorTotal").toDouble(), c.total[i]) << i;
            // The degree arrives as text such as "01 Primeiro Auxiliar"; its first two characters
            // are what the line stores.
            EXPECT_EQ(l[i].value("Grau_ID").toString(), QString(c.grau).left(2));
            EXPECT_EQ(l[i].value("Med_ID").toLongLong(), 32002);
            EXPECT_EQ(l[i].value("Hon_CodOpCPF").toString(), "");
            // The first source line is marked as paid out with 'S'; the copy must start unpaid.
            EXPECT_TRUE(l[i].value("Con_Repasse").isNull());
            soma += c.total[i];
        }
        // toInt gives 0 for NULL too, so these two accept either form, whereas the date below has
        // to be NULL.
        EXPECT_EQ(l[1].value("Pro_Via").toInt(), 0);
        EXPECT_EQ(l[1].value("Pro_Tec").toInt(), 0);
        EXPECT_TRUE(l[1].value("Pro_Data").isNull());
        EXPECT_FALSE(l[0].value("Med_CRMNum").toString().isEmpty());
        // The film is scaled with the unit: 30 % of 10.00 is 3.00, otherwise it stays 10.00.
        EXPECT_DOUBLE_EQ(l[2].value("Pro_VrFilme").toDouble(), QString(c.grau).startsWith("01") ? 3.0 : 10.0);
        // The header holds the sum of its own new lines, 60 + 120 + 66 = 246 or 200 + 400 + 220 =
        // 820, and not the 400 of the source header.
        EXPECT_DOUBLE_EQ(
            valor(QStringLiteral("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = %1")
                      .arg(nova))
                .toDouble(),
            soma);
    }
}

TEST_F(HonorarioReplicacaoTest, HeaderIsCopiedAndTaggedAndTwoCopiesInOneSecondKeepTheirLines)
{
    linha("(97201, '30101010', 'Cirurgia A', '22', 1, 200, 200, 0, 0, 1, 3, 1, 1, '2026-03-01', 1, 32001, '00', "
          "'111', NULL)");
    // Holds the time still, so both copies are made in the same second and the tag checked at the
    // end can be computed in advance.
    FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15)));
    const qint64 a = replica("01 Primeiro Auxiliar");
    const qint64 b = replica("02 Segundo Auxiliar");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_NE(a, b);
    // The two copies share clinic, patient and second, so they cannot be told apart by those. One
    // line in each shows that the lines went to the right guide, not two to one and none to the
    // other.
    EXPECT_EQ(linhasDe(a).size(), 1);
    EXPECT_EQ(linhasDe(b).size(), 1);
    // The comparison in ORDER BY is 1 for the source guide and 0 for the copy, so with DESC the
    // source comes first whatever key the copy received.
    QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT * FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo "
                                                    "IN (97201, ?) ORDER BY Hon_Codigo = 97201 DESC"),
                                     {a});
    ASSERT_TRUE(q.next());
    const QSqlRecord fonte = q.record();
    ASSERT_TRUE(q.next());
    const QSqlRecord nova = q.record();
    // These columns must equal the source's. Med_ID and Grau_ID are among them: the header keeps
    // the original professional and degree, and only the lines change hands.
    for (const char *c : {"Cli_ID", "Pac_Codigo", "Pac_Matricula", "Pac_Validade", "Op_ID", "Hon_NumGuiaSol",
                          "Hon_NumGuiaATribuido", "Hon_ContratadoExecutadoCNPJ", "Hon_ContratadoExecutado",
                          "Hon_ContratadoExecutadoCnes", "Hon_ContratadoExecutanteCNPJ", "Hon_ContratadoExecutante",
                          "Hon_ContratadoExecutanteCNES", "Med_ID", "Grau_ID", "Aco_ID", "Hon_ObservacaoGuia",
                          "Hon_DataInicioFat", "Hon_DataFinalFat", "Hon_Senha", "Hon_DataEmissao", "Hon_RecemNato",
                          "Hon_Atendimento"})
        EXPECT_EQ(nova.value(c), fonte.value(c)) << c;
    // The source has status 'L' and payout 'S', so 'N' here and NULL below show that these are
    // reset and not copied.
    EXPECT_EQ(nova.value("Hon_LiberaLote").toString(), "N");
    EXPECT_EQ(nova.value("Con_Tipo").toString(), "N");
    EXPECT_TRUE(nova.value("Hon_Lote").isNull());
    EXPECT_TRUE(nova.value("Con_Repasse").isNull());
    EXPECT_EQ(nova.value("Hon_NumGuia").toString(), QString::number(a).rightJustified(10, '0'));
    // The hashed text is clinic 1, patient 35001 and the fixed time as dd/MM/yyyy HH:mm:ss, joined
    // without separators; the tag is its MD5 in hexadecimal.
    const QString tag = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray("13500105/03/2026 09:30:15"), QCryptographicHash::Md5).toHex());
    EXPECT_EQ(nova.value("Hon_Hash").toString(), tag);
}

// Provokes two failures, one in a line and one in the guide's number, and compares the row counts
// of both tables with those taken beforehand.
TEST_F(HonorarioReplicacaoTest, AFailedLineOrALongKeyLeavesNothing)
{
    linha("(97201, '30101010', 'Cirurgia A', '22', 1, 200, 200, 0, 0, 1, 3, 1, 1, '2026-03-01', 1, 32001, '00', "
          "'111', NULL)");
    const qint64 guias = valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario").toLongLong();
    const qint64 linhas = valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario_procedimentos").toLongLong();
    // Makes any insert of a fee line fail with an error of the server's own, while the header can
    // still be written.
    TestDatabase::execAsRoot(
        "CREATE TRIGGER vestrel35_clientes.tr_falha_linha BEFORE INSERT ON "
        "vestrel35_clientes.guia_honorario_procedimentos FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'");
    const auto r = HonorarioReplicacao::replica(*conn, 1, kHon, destino("01 Primeiro Auxiliar"));
    // Dropped before the assertions, since linha would fail as long as the trigger exists.
    TestDatabase::execAsRoot("DROP TRIGGER vestrel35_clientes.tr_falha_linha");
    // The caller sees a general message and not the trigger's text.
    EXPECT_EQ(r.falha, "Falha ao replicar conta, tente novamente.");
    EXPECT_EQ(r.novaGuia, 0);
    // The header may already have been inserted when the line fails, so an equal count shows that
    // both belong to one change that is undone as a whole.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario").toLongLong(), guias);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario_procedimentos").toLongLong(), linhas);

    TestDatabase::execAsRoot("ALTER TABLE vestrel35_clientes.guia_honorario AUTO_INCREMENT = 12345678901");
    const auto longa = HonorarioReplicacao::replica(*conn, 1, kHon, destino("01 Primeiro Auxiliar"));
    // Restores the counter before anything is asserted, so that later guides get keys that fit in
    // ten digits again.
    TestDatabase::execAsRoot("ALTER TABLE vestrel35_clientes.guia_honorario AUTO_INCREMENT = 1");
    // A key that is too long keeps its own message, unlike the failed line above.
    EXPECT_EQ(longa.falha, "Quantidade de casas do texto ultrapassa a informada.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario").toLongLong(), guias);
}

// Tries the checks made ahead of a replication, then copies a guide to which no line was added.
TEST_F(HonorarioReplicacaoTest, ChecksAndAGuideWithoutLines)
{
    using HonorarioReplicacao::verifica;
    EXPECT_EQ(verifica("01", true, destino("01 Primeiro Auxiliar")), HonorarioReplicacao::mensagemNaoCirurgiao());
    // Professional 0 means none was chosen; the valid degree shows that the complaint is about the
    // professional.
    EXPECT_EQ(verifica("00", true, {0, {}, "01 Primeiro Auxiliar", {}}), "Selecione um profissional.");
    EXPECT_EQ(verifica("00", true, destino("xx")), "Informe o grau de participação.");
    // An empty text means that nothing stands in the way: with the second argument false, a
    // missing source degree is accepted.
    EXPECT_EQ(verifica({}, false, destino("01 Primeiro Auxiliar")), QString());
    // No line was inserted, so the copy succeeds with none, and its total is 0 although the source
    // header says 400.
    const qint64 nova = replica("01 Primeiro Auxiliar");
    ASSERT_GT(nova, 0);
    EXPECT_TRUE(linhasDe(nova).isEmpty());
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = %1")
                  .arg(nova))
            .toDouble(),
        0.0);
    // another clinic's guide is not copied
    EXPECT_FALSE(HonorarioReplicacao::replica(*conn, 2, kHon, destino("01 Primeiro Auxiliar")).falha.isEmpty());
}

} // namespace

} // namespace HonorarioRegrasCasos

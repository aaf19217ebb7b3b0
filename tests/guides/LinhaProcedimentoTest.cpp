// The rules of the procedure lines and other expenses: degree percentage, routes and
// techniques, the price of a unit, the line it becomes, the expense row, and the repeat count.
#include "DataTestConnection.h"
#include "LinhaProcedimento.h"
#include "LinhasGuiaFixture.h"
#include "LinhaPreco.h"
#include "TestSession.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace linha_procedimento_test {

using namespace LinhaProcedimento;

namespace {

// Each degree gets a different percentage, so reading the wrong field gives a visibly wrong
// number. Only the surgeon's share varies between tests, because it is the one tried with zero and
// negative values.
PercentuaisOperadora operadora(double cirurgiao, const QString &uco = {})
{
    PercentuaisOperadora op;
    op.cirurgiao = cirurgiao;
    op.auxiliar1 = 30;
    op.auxiliar2 = 20;
    op.auxiliar3 = 15;
    op.auxiliar4 = 10;
    op.instrumentador = 5;
    op.anestesista = 40;
    op.flagUco = uco;
    return op;
}

// Returns a marker text when the column is missing. A column that is present but null reads as an
// empty string instead, so the tests can tell "not written" from "written as null".
QVariant coluna(const Colunas &c, const QString &nome)
{
    for (const auto &p : c)
        if (p.first == nome)
            return p.second;
    return QVariant(QStringLiteral("<absent>"));
}

} // namespace

// A surgeon share of 0 or less counts as not filled in and gives 100, while a positive one is used
// as it is. Degrees such as 07, 08, 12 and 13, and texts that are no degree at all, take 100 even
// though the operator has 80 for the surgeon.
TEST(LinhaProcedimentoRegras, DegreePercentageOneRuleForEveryDegree)
{
    const struct
    {
        QString grau;
        double cirurgiao;
        double esperado;
    } casos[] = {
        {"00", 80, 80},  {"00", 0, 100},  {"00", -5, 100}, {"01", 0, 30}, {"06", 0, 40},   {"07", 80, 100},
        {"08", 80, 100}, {"12", 80, 100}, {"13", 80, 100}, {"", 80, 100}, {"ab", 80, 100}, {"0", 80, 100},
    };
    for (const auto &c : casos)
        EXPECT_EQ(percentualGrau(c.grau, operadora(c.cirurgiao)), c.esperado)
            << c.grau.toStdString() << " " << c.cirurgiao;
    // an operator without any row (a closed dataset once): every degree 100
    EXPECT_EQ(percentualGrau("03", PercentuaisOperadora{}), 100);
}

TEST(LinhaProcedimentoRegras, RoutesAndTechniques)
{
    // Item -1 (nothing chosen), item 0 and item 4, past the known routes, all give 100% and empty
    // codes, so an unexpected position never reduces the price.
    const struct
    {
        int item;
        int perc;
        QString via;
        QString tecnica;
    } casos[] = {{-1, 100, "", ""}, {0, 100, "", ""},  {1, 100, "1", "1"},
                 {2, 50, "2", "2"}, {3, 70, "3", "3"}, {4, 100, "", ""}};
    for (const auto &c : casos) {
        EXPECT_EQ(percentualVia(c.item), c.perc) << c.item;
        EXPECT_EQ(codigoVia(c.item), c.via) << c.item;
        EXPECT_EQ(codigoTecnica(c.item), c.tecnica) << c.item;
    }
    // The label quotes the percentage, so it must agree with the 70 that percentualVia gives for
    // item 3.
    EXPECT_EQ(vias().at(3).texto, "Diferentes Vias (70%)");
    EXPECT_EQ(tecnicas().at(2).texto, QString::fromUtf8("Vídeo"));
}

// The unit price equals the shared pricing with the route, count and percentage the rule picks.
TEST(LinhaProcedimentoRegras, UnitPriceIsThePricingOfTheRulesInputs)
{
    // The first fields feed the rule and the last four are what it must pick. The repeat count is
    // not computed here: contagemDevolvida is what the callback answers.
    struct Caso
    {
        const char *nome;
        QString grau, codigo, cpf;
        int itemVia;
        double cirurgiao;
        QString uco;
        int contagemDevolvida;
        // expected
        QString tipo;
        QString profContado;
        int itemViaFinal;
        double percGrau;
    };
    // First row traced: 100 x 80% = 80, route 3 is replaced by route 1 at 100%, the repeated exam
    // with flag X takes 70% of 10.01 = 7.01, and the film adds 5. The unit is 92.01, and with
    // factor 1.5 the total is 138.015, stored as 138.02.
    const Caso casos[] = {
        {"exam forces route 1, counts without the professional", "00", "40805018", "123.456.789-09", 3, 80, "X", 1, "E",
         "", 1, 80},
        {"clinician preset takes 100", "12", "31009174", "111", 2, 80, "", 0, "P", "111", 2, 100},
        {"procedure counted per professional", "00", "31009174", "123.456.789-09", 3, 0, "", 1, "P", "123.456.789-09",
         3, 100},
        {"first assistant", "01", "31009174", "", -1, 80, "", 0, "P", "", -1, 30},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaUnidade e;
        e.grau = c.grau;
        // The leading space checks trimming: the callback must receive the bare code.
        e.codigo = QStringLiteral(" ") + c.codigo;
        e.codOpCPF = c.cpf;
        e.vrMedico = 100;
        e.vrUco = 10.01;
        e.vrFilme = Dinheiro::deReais(5);
        e.fator = 1.5;
        e.itemVia = c.itemVia;
        e.operadora = operadora(c.cirurgiao, c.uco);
        QString codigoContado, profContado;
        // Stands in for the count of earlier lines and records its arguments. For an exam the
        // professional must arrive empty, so repeats are counted whoever performed them; for a
        // procedure the code or CPF is passed on with its punctuation.
        const PrecoUnidade u = precoUnidade(e, [&](const QString &cod, const QString &prof) {
            codigoContado = cod;
            profContado = prof;
            return c.contagemDevolvida;
        });
        EXPECT_EQ(u.tipo, c.tipo);
        EXPECT_EQ(codigoContado, c.codigo);
        EXPECT_EQ(profContado, c.profContado);
        EXPECT_EQ(u.itemVia, c.itemViaFinal);
        EXPECT_EQ(u.percGrau, c.percGrau);
        EXPECT_EQ(u.repeticoes, c.contagemDevolvida);
        // The same inputs go straight to the shared pricing, using the expected percentage and
        // route and not those returned in u. A wrong choice inside precoUnidade therefore shows up
        // as a different price.
        const auto p =
            meusProcedimentos::calculaLinha({100, 10.01, 1, 1.5, c.percGrau, Dinheiro::deReais(5), percentualVia(c.itemViaFinal), c.grau,
                                             c.contagemDevolvida, c.tipo, c.uco});
        EXPECT_EQ(u.preco.vrUnit, p.vrUnit);
        EXPECT_EQ(u.preco.vrTotal, p.vrTotal);
        EXPECT_EQ(u.preco.vrUco, p.vrUco);
        EXPECT_EQ(u.preco.porcUco, p.porcUco);
        // The total has to follow from the unit already rounded to cents; rounding the two
        // separately could leave them a cent apart.
        EXPECT_DOUBLE_EQ(u.preco.vrTotal.emReais(), myProcs::TBRound(u.preco.vrUnit.emReais() * 1.5, 2));
    }
}

// The prices are set by hand, so this test looks only at how a unit is laid out in columns. The
// procedure code has trailing spaces and the CPF has punctuation, and both must be cleaned on the
// way.
TEST(LinhaProcedimentoRegras, TheLineAUnitBecomesWithAndWithoutTheProfessional)
{
    const Procedimento pro{968001, QStringLiteral("40805018  "), QStringLiteral("RX - Tórax"), QStringLiteral("22"),
                           QStringLiteral("10")};
    PrecoUnidade u;
    u.itemVia = 1;
    // The unit and the total agree with the factor 1.5 passed below: 46.2 x 1.5 = 69.3.
    u.preco.vrUnit = Dinheiro::deReais(46.2);
    u.preco.vrTotal = Dinheiro::deReais(69.3);
    u.preco.vrUco = Dinheiro::deReais(8.8);
    Profissional p;
    p.medId = 968001;
    p.nome = QStringLiteral("Dra. Lívia");
    p.grau = QStringLiteral("12");
    p.codigoOpCPF = QStringLiteral("123.456.789-09");
    p.conselho = QStringLiteral("06");
    p.numeroConselho = QStringLiteral("968001");
    p.uf = QStringLiteral("SP");
    p.cbo = QStringLiteral("225125");

    const Colunas com = linhaDaUnidade(968001, QDate(2026, 3, 10), pro, u, 0, 1.5, p);
    EXPECT_EQ(coluna(com, "GuiID").toLongLong(), 968001);
    EXPECT_EQ(coluna(com, "TipoItem").toString(), "P");
    EXPECT_EQ(coluna(com, "DataRealizacao").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(coluna(com, "CodigoProcedimento").toString(), "40805018");
    // One unit makes one line, so both the executed and the requested quantity are 1.
    EXPECT_EQ(coluna(com, "Qtde").toInt(), 1);
    EXPECT_EQ(coluna(com, "QtdeSol").toInt(), 1);
    EXPECT_EQ(coluna(com, "VrUnit").toDouble(), 46.2);
    EXPECT_EQ(coluna(com, "VrTotal").toDouble(), 69.3);
    EXPECT_EQ(coluna(com, "VrUCO").toDouble(), 8.8);
    EXPECT_EQ(coluna(com, "ProPorte").toString(), "10");
    EXPECT_EQ(coluna(com, "Via").toString(), "1");
    // Technique item 0 has no code and is written as null. The column is still there, as its
    // missing marker would not be null.
    EXPECT_TRUE(coluna(com, "Tecnica").isNull());
    EXPECT_EQ(coluna(com, "FatRedAcresc").toDouble(), 1.5);
    // Stored without dots and dash, the form that the repeat count compares with.
    EXPECT_EQ(coluna(com, "CodigoOpCPF").toString(), "12345678909");
    EXPECT_EQ(coluna(com, "GrauPart").toString(), "12");
    EXPECT_EQ(coluna(com, "Med_ID").toLongLong(), 968001);
    EXPECT_EQ(coluna(com, "CodigoCBO").toString(), "225125");
    EXPECT_EQ(coluna(com, "VrFilme").toString(), "<absent>"); // stays empty: the unit holds the film

    // Without a professional the columns about the person must be left out altogether, not written
    // as null. Technique item 2 now gives the code "2".
    const Colunas sem = linhaDaUnidade(968001, QDate(2026, 3, 10), pro, u, 2, 1, std::nullopt);
    EXPECT_EQ(coluna(sem, "Tecnica").toString(), "2");
    for (const char *c : {"GrauPart", "CodigoOpCPF", "NomeProfissional", "ConselhoProfissional", "NumeroConselho",
                          "UFProfissional", "CodigoCBO", "Med_ID"})
        EXPECT_EQ(coluna(sem, c).toString(), "<absent>") << c;
}

// An empty answer means the professional fits. The name is tried at 70 and then 71 characters,
// which fixes the limit exactly.
TEST(LinhaProcedimentoRegras, ProfessionalTooLongForTheLineIsRefusedNamingTheField)
{
    Profissional p;
    p.nome = QString(70, QLatin1Char('a'));
    p.codigoOpCPF = QStringLiteral("123.456.789-09");
    EXPECT_EQ(recusaProfissional(p), "");
    p.nome += QLatin1Char('a');
    EXPECT_TRUE(recusaProfissional(p).contains("\"Profissional\"")) << recusaProfissional(p).toStdString();
    EXPECT_TRUE(recusaProfissional(p).contains("70"));
    // Brings the name back to 70 characters, so the refusal that follows can come only from the
    // code, which is now 15 characters long.
    p.nome.chop(1);
    p.codigoOpCPF = QStringLiteral("123456789012345");
    EXPECT_TRUE(recusaProfissional(p).contains("CPF")) << recusaProfissional(p).toStdString();
}

// Kinds "T" and "A" share the code "07", while "D" and an empty kind have none. In the totals,
// 10.01 x 0.3333 = 3.336333 becomes 3.34, so a fractional quantity is still rounded to the cent.
TEST(LinhaProcedimentoRegras, ExpenseKindsAndTotals)
{
    EXPECT_EQ(tipoDespesa("G"), "01");
    EXPECT_EQ(tipoDespesa("T"), "07");
    EXPECT_EQ(tipoDespesa("A"), "07");
    EXPECT_EQ(tipoDespesa("D"), "");
    EXPECT_EQ(tipoDespesa(""), "");
    EXPECT_DOUBLE_EQ(totalDespesa(Dinheiro::deReais(12.5), 2.5, 1).emReais(), 31.25);
    EXPECT_DOUBLE_EQ(totalDespesa(Dinheiro::deReais(12.5), 2.5, 1.2).emReais(), 37.5);
    EXPECT_DOUBLE_EQ(totalDespesa(Dinheiro::deReais(0), 2.5, 1.2).emReais(), 0);
    EXPECT_DOUBLE_EQ(totalDespesa(Dinheiro::deReais(10.01), 0.3333, 1).emReais(), 3.34);
}

// These tests need the test database. Before each of them the fixture data is loaded and a new
// connection is opened, which the fixture owns until the test ends.
class ContagemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LinhasGuiaFixture::carrega();
        conn = makeTestConnection();
    }
    // By default counts on kGuiaC for client 1, the pair most checks use. The argument order
    // differs from that of the function it calls, where the client comes first and the guide last.
    int conta(const QString &codigo, const QString &prof, qint64 guia = LinhasGuiaFixture::kGuiaC, qint64 cli = 1)
    {
        return RetornaQtdeProcedRepeteSADT(*conn, cli, codigo, prof, guia);
    }
    std::unique_ptr<DbConnection> conn;
};

// Lines are inserted as guide, code, executed quantity and professional. Two match both code and
// person; each of the others differs in one respect, so a filter left out of the query would raise
// a count.
TEST_F(ContagemTest, CountsTheGuidesExecutedLinesOfTheCodeAndProfessionalInStoredForm)
{
    using namespace LinhasGuiaFixture;
    linha(kGuiaC, "40805018", 1, "12345678909");
    linha(kGuiaC, "40805018", 1, "12345678909");
    linha(kGuiaC, "40805018", 1, "55566677788");
    // Quantity 0 means the line was requested but not carried out, so it must not count as a
    // repeat.
    linha(kGuiaC, "40805018", 0, "12345678909"); // not executed
    linha(kGuiaC, "31009174", 1, "12345678909");
    linha(kGuiaP, "40805018", 1, "12345678909"); // another guide
    linha(kGuiaFilial, "40805018", 1, "12345678909");

    EXPECT_EQ(conta("40805018", "12345678909"), 2);
    EXPECT_EQ(conta("40805018", "123.456.789-09"), 2);
    // A blank professional means anyone: the two lines of the first person plus the one of the
    // second make 3.
    EXPECT_EQ(conta(" 40805018 ", "  "), 3);
    EXPECT_EQ(conta("40805018", ""), 3);
    EXPECT_EQ(conta("31009174", ""), 1);
    EXPECT_EQ(conta("99999999", ""), 0);
    // The apostrophe would end a string literal if the name were pasted raw into the SQL. The
    // count must come back as a plain 0.
    EXPECT_EQ(conta("40805018", "O'Brien"), 0);
    // The same guide counts 0 for client 1 and 1 for client 2, so the guide's id alone is not
    // enough to reach its lines.
    EXPECT_EQ(conta("40805018", "", kGuiaFilial, 1), 0); // another clinic's guide counts nothing
    EXPECT_EQ(conta("40805018", "", kGuiaFilial, 2), 1);

    // the count over lines at hand (a locked guide's) agrees with the database's
    QList<LinhaContada> linhas;
    // The guide id is written out here, and it has to be the guide that conta uses by default, or
    // the comparison below would set two different guides side by side.
    QSqlQuery q = conn->exec("SELECT CodigoProcedimento, CodigoOpCPF, Qtde FROM "
                             "vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=968001");
    // Lines with quantity 0 are loaded too, so contaRepeticoes has to leave them out by itself, as
    // the database count does.
    while (q.next())
        linhas << LinhaContada{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()};
    // Crosses four codes with five professionals, 20 pairs in all, including a padded code, a
    // punctuated CPF and a blank person. Both counts must clean their input in the same way, or a
    // locked guide would price its repeats differently from an open one.
    for (const QString &cod : QStringList{"40805018", " 40805018 ", "31009174", "99999999"})
        for (const QString &prof : QStringList{"", "12345678909", "123.456.789-09", "55566677788", "O'Brien"})
            EXPECT_EQ(contaRepeticoes(linhas, cod, prof), conta(cod, prof))
                << cod.toStdString() << "/" << prof.toStdString();
}

} // namespace linha_procedimento_test

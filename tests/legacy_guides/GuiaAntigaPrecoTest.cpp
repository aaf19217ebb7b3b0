// Pricing of the older guide lines: the degree percentage with its 0 for an operator without
// one, the UCO share by repetition, the factor counted once in the total (never in the unit),
// the film in unit and total, the columns a unit, an expense and a booking line become, and the
// count of a guide's stored lines that keeps another clinic's guide out.
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "GuiaAntigaPreco.h"
#include "TestDatabase.h"

#include <QTime>

#include <gtest/gtest.h>

namespace GuiaAntigaPrecoCasos {

using namespace GuiaAntigaPreco;

namespace {

// Sets only the three percentages the tests use: surgeon as given, 30 for the first assistant and
// 40 for the anaesthetist. The flag decides whether repeated exam units lose part of the UCO.
PercentuaisOperadora operadora(double cirurgiao, const QString &uco = {})
{
    PercentuaisOperadora op;
    op.cirurgiao = cirurgiao;
    op.auxiliar1 = 30;
    op.anestesista = 40;
    op.flagUco = uco;
    return op;
}

constexpr const char *kExame = "40301010";  // an exam group
constexpr const char *kProced = "30101012"; // a procedure

// Common starting values: 100 for the doctor, 20 of UCO, no film, factor 1 and route 2. The
// operator's code is punctuated, so the comparison with stored, digits-only codes is exercised as
// well.
EntradaUnidade entrada(const QString &codigo, const QString &grau, const PercentuaisOperadora &op)
{
    EntradaUnidade e;
    e.codigo = codigo;
    e.grau = grau;
    e.vrMedico = 100;
    e.vrUco = 20;
    e.vrFilme = Dinheiro::deReais(0);
    e.fator = 1;
    e.itemVia = 2;
    e.codOpCPF = QStringLiteral("123.456.789-01");
    e.operadora = op;
    return e;
}

// Prices and stores `quantidade` units one after the other, each counting the ones before.
QList<QVariantMap> unidades(const EntradaUnidade &e, int quantidade, QList<LinhaContada> linhas = {})
{
    // The list of counted lines is a copy, so the lines added here never reach the caller's list.
    QList<QVariantMap> r;
    Unidade u;
    u.procedimento.codigo = e.codigo;
    u.procedimento.nome = QStringLiteral("Proc");
    u.procedimento.porteSala = QStringLiteral("3");
    u.entrada = e;
    u.quantidadeDigitada = quantidade;
    u.itemTecnica = 1;
    u.data = QDate(2026, 3, 2);
    Profissional p;
    p.medId = 1;
    p.nome = QStringLiteral("Dr. A");
    p.grau = e.grau;
    p.codigoOpCPF = e.codOpCPF;
    u.profissional = p;
    for (int i = 0; i < quantidade; ++i) {
        // Priced inside the loop because the result depends on the lines so far: the second unit
        // has to see the first as a repetition.
        const QVariantMap l = linhaDaUnidade(Tabela::Consulta, u, precifica(e, linhas));
        // Turns the stored columns back into the counted form, as if the line had been read from
        // the guide.
        linhas << contada(Tabela::Consulta, l);
        r << l;
    }
    return r;
}

} // namespace

TEST(GuiaAntigaPreco, DegreePercentageIsZeroWhereTheOperatorHasNone)
{
    // Degree 00 takes the surgeon's percentage, with a negative one treated as 0; 01 and 06 take
    // their own whatever the surgeon's is. The remaining codes, the blank and the unreadable one
    // included, give 100.
    const struct
    {
        QString grau;
        double cirurgiao;
        double esperado;
    } casos[] = {
        {"00", 80, 80}, {"00", 0, 0},    {"00", -5, 0},   {"01", 0, 30},  {"06", 0, 40},  {"07", 80, 100},
        {"10", 0, 100}, {"12", 80, 100}, {"13", 80, 100}, {"", 80, 100},  {"ab", 0, 100},
    };
    for (const auto &c : casos)
        EXPECT_EQ(percentualDoGrau(c.grau, operadora(c.cirurgiao)), c.esperado)
            << c.grau.toStdString() << " " << c.cirurgiao;
    // an operator row read with NULL percentages
    EXPECT_EQ(percentualDoGrau("03", PercentuaisOperadora{}), 0);
    // the 4.00 guides keep their 100
    EXPECT_EQ(LinhaProcedimento::percentualGrau("00", operadora(0)), 100);
}

TEST(GuiaAntigaPreco, UcoShareByRepetitionAndKind)
{
    // The expected UCO has one entry per unit, starting from 20: the second exam unit keeps 70 %,
    // which is 14, and the third nothing.
    const struct
    {
        const char *codigo;
        QString grau;
        QString flag;
        int quantidade;
        QList<double> uco;
        QVariant via; // stored route of every unit
    } casos[] = {
        {kExame, "12", "X", 3, {20, 14, 0}, 1},  // exam: route forced to 1, 100/70/0 %
        {kExame, "12", "", 2, {20, 20}, 1},      // without "X" the second unit keeps the whole UCO
        {kProced, "00", "X", 2, {20, 0}, 2},     // surgeon: the first unit only
        {kProced, "01", "X", 2, {0, 0}, 2},      // an assistant never
        {kProced, "12", "X", 3, {20, 14, 0}, 2}, // clinician: exam rules, procedure route and count
    };
    for (const auto &c : casos) {
        const auto linhas = unidades(entrada(c.codigo, c.grau, operadora(80, c.flag)), c.quantidade);
        // Fatal on a mismatch, as the loop below indexes both lists with the same counter.
        ASSERT_EQ(linhas.size(), c.uco.size());
        for (int i = 0; i < linhas.size(); ++i) {
            SCOPED_TRACE(std::string(c.codigo) + " " + c.grau.toStdString() + " unit " + std::to_string(i));
            EXPECT_DOUBLE_EQ(linhas[i].value("Pro_VrUCO").toDouble(), c.uco[i]);
            // Each unit is a row of its own with quantity 1, while Pro_Aut repeats the quantity
            // typed for the whole entry.
            EXPECT_EQ(linhas[i].value("Pro_Aut").toInt(), c.quantidade);
            EXPECT_EQ(linhas[i].value("Pro_Qtde").toInt(), 1);
            EXPECT_EQ(linhas[i].value("Pro_Via"), c.via);
        }
    }
    // a procedure counts only the professional's own lines; a blank code counts them all
    const QList<LinhaContada> deOutro{{kProced, "99999999999", 1}};
    // The earlier line has the same procedure but another professional's code, so this unit is
    // still a first one and keeps the whole 20.
    EXPECT_DOUBLE_EQ(unidades(entrada(kProced, "00", operadora(80)), 1, deOutro)[0]["Pro_VrUCO"].toDouble(), 20);
    // Without a code there is nobody to match against, so the other professional's line now counts
    // as a repetition.
    auto semCodigo = entrada(kProced, "00", operadora(80));
    semCodigo.codOpCPF.clear();
    EXPECT_EQ(precifica(semCodigo, deOutro).repeticoes, 1);
    // the stored code is the count's form: "123.456.789-01" repeats "12345678901"
    EXPECT_EQ(precifica(entrada(kProced, "00", operadora(80)), {{kProced, "12345678901", 1}}).repeticoes, 1);
}

TEST(GuiaAntigaPreco, FilmInUnitAndTotalFactorOnlyInTheTotal)
{
    auto e = entrada(kProced, "08", operadora(80)); // degree 100 %
    e.vrFilme = Dinheiro::deReais(10);
    e.itemVia = 2; // "Mesma Via"
    // Route 2 halves the doctor's 100 to a base of 50. This degree gets no UCO, and the film's 10
    // is added whole: 50 + 0 + 10 = 60. With factor 1, unit and total agree.
    const PrecoUnidade p = precifica(e, {});
    EXPECT_DOUBLE_EQ(p.preco.base.emReais(), 50.00);
    EXPECT_DOUBLE_EQ(p.preco.vrUco.emReais(), 0);
    EXPECT_DOUBLE_EQ(p.preco.vrUnit.emReais(), 60.00);
    EXPECT_DOUBLE_EQ(p.preco.vrTotal.emReais(), 60.00);
    e.grau = QStringLiteral("00"); // surgeon at 80 % on the first unit: the whole UCO
    e.operadora = operadora(100);
    // With the operator's percentage at 100, the unit is 50 of base + 20 of UCO + 10 of film = 80.
    EXPECT_DOUBLE_EQ(precifica(e, {}).preco.vrUnit.emReais(), 80.00);

    // The factor enters only at the total, 80 x 1.5 = 120. Pro_Red keeps it, so a reader of the
    // stored line must not apply it to the total again.
    e.fator = 1.5;
    const auto l = unidades(e, 1).first();
    EXPECT_DOUBLE_EQ(l["Pro_ValorUnit"].toDouble(), 80.00);
    EXPECT_DOUBLE_EQ(l["Pro_ValorTotal"].toDouble(), 120.00);
    EXPECT_DOUBLE_EQ(l["Pro_Red"].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(l["Pro_VrFilme"].toDouble(), 10);
}

TEST(GuiaAntigaPreco, ColumnsOfAUnit)
{
    auto e = entrada(kProced, "00", operadora(100));
    Unidade u;
    // The code has blanks around it, which must not reach the column, and the last field, the
    // porte, is empty.
    u.procedimento = {0, QStringLiteral(" 30101012 "), QStringLiteral("Sutura"), QStringLiteral("22"), QStringLiteral("")};
    u.entrada = e;
    u.itemTecnica = 0;
    u.data = QDate(2026, 3, 2);
    // Midnight stands for an hour that was not given and is stored as NULL, and so is text that
    // isn't a valid time, such as the 25:99 below.
    u.horaInicio = QStringLiteral("00:00");
    u.horaFim = QStringLiteral("25:99");
    e.itemVia = 0;
    // The unit holds its own copy of the entry, so the route changed in e has to be assigned
    // again.
    u.entrada = e;
    const QVariantMap sem = linhaDaUnidade(Tabela::Consulta, u, precifica(e, {}));
    EXPECT_EQ(sem["Pro_Codigo"], "30101012");
    EXPECT_EQ(sem["Pro_Porte"], 0); // empty Pro_PorteSala
    EXPECT_TRUE(sem["Pro_Via"].isNull());
    EXPECT_TRUE(sem["Pro_Tec"].isNull());
    EXPECT_TRUE(sem["Pro_HrIni"].isNull());
    EXPECT_TRUE(sem["Pro_HrFim"].isNull());
    // Without a professional the column is absent from the map, not present with a NULL.
    EXPECT_FALSE(sem.contains("Med_ID"));
    EXPECT_EQ(sem["Pro_Data"], QDate(2026, 3, 2));

    // Not a number, so the porte falls back to 0 just as the empty one did.
    u.procedimento.porteSala = QStringLiteral("A1");
    u.horaInicio = QStringLiteral("08:30");
    Profissional p;
    p.medId = 7;
    p.nome = QStringLiteral("Dra. B");
    p.grau = QStringLiteral("00");
    p.codigoOpCPF = QStringLiteral("123.456.789-01");
    p.conselho = QStringLiteral("06");
    u.profissional = p;
    // The same unit for the fee guide: the professional's code goes to a column with another name,
    // stripped of its punctuation.
    const QVariantMap com = linhaDaUnidade(Tabela::Honorario, u, precifica(e, {}));
    EXPECT_EQ(com["Pro_Porte"], 0);
    EXPECT_EQ(com["Pro_HrIni"].toTime(), QTime(8, 30));
    EXPECT_EQ(com["Hon_CodOpCPF"], "12345678901");
    EXPECT_FALSE(com.contains("Pro_Aut")); // the fee guide's lines have none
    EXPECT_EQ(com["Grau_ID"], "00");
    EXPECT_EQ(com["Med_ID"], 7);

    // One digit too many for the field; the message names the field so the user can find it.
    p.codigoOpCPF = QString(21, QLatin1Char('1'));
    EXPECT_TRUE(confereProfissional(p).contains("CPF ou Código na operadora"));
    // Punctuation is accepted on input, and an empty answer means there is nothing to complain
    // about.
    p.codigoOpCPF = QStringLiteral("1.2.3-4");
    EXPECT_TRUE(confereProfissional(p).isEmpty());
    p.nome = QString(101, QLatin1Char('x'));
    EXPECT_TRUE(confereProfissional(p).contains("Profissional"));
}

TEST(GuiaAntigaPreco, BookingLineUnitStaysTheBaseValue)
{
    EntradaAgendamento e;
    e.procedimento = {0, QStringLiteral("40301010"), QStringLiteral("Hemograma"), QStringLiteral("22"), QStringLiteral("2")};
    // Rounded to 12.35 before it is multiplied, so three units cost 37.05; multiplying first would
    // give 37.035, which rounds to 37.04.
    e.vrUnit = Dinheiro::deReais(12.345);
    e.quantidade = 3;
    e.itemVia = 1;
    e.itemTecnica = 0;
    e.data = QDate(2026, 3, 2);
    // The second argument decides whether the line carries Pro_Aut; the later calls pass false and
    // the key is gone.
    QVariantMap l = linhaAgendamento(e, true);
    EXPECT_DOUBLE_EQ(l["Pro_ValorUnit"].toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(l["Pro_ValorTotal"].toDouble(), 37.05);
    EXPECT_EQ(l["Pro_Qtde"], 3);
    EXPECT_EQ(l["Pro_Aut"], 3);
    EXPECT_EQ(l["Pro_Via"], 1);
    EXPECT_TRUE(l["Pro_Tec"].isNull());
    // Here a line without a professional does have the column, holding NULL, unlike the line of a
    // unit.
    EXPECT_TRUE(l["Med_ID"].isNull());

    // 12.35 x 3 x 2 = 74.10, with the unit left at 12.35. If the factor were worked into the unit,
    // repeated calls could multiply it again.
    e.fator = 2;
    for (int vez = 0; vez < 3; ++vez) { // the dialog's events give it the same inputs again
        l = linhaAgendamento(e, false);
        EXPECT_DOUBLE_EQ(l["Pro_ValorUnit"].toDouble(), 12.35);
        EXPECT_DOUBLE_EQ(l["Pro_ValorTotal"].toDouble(), 74.10);
    }
    EXPECT_FALSE(l.contains("Pro_Aut"));
    EXPECT_DOUBLE_EQ(totalAgendamento(Dinheiro::deReais(12.345), 3, 2).emReais(), 74.10);
}

TEST(GuiaAntigaPreco, ExpenseRowAndItsChecksInOrder)
{
    const auto R = [](double v) { return Dinheiro::deReais(v); };
    EXPECT_DOUBLE_EQ(totalDespesa(R(10.00), 2.5, 1, R(0)).emReais(), 25.00);
    EXPECT_DOUBLE_EQ(totalDespesa(R(10.00), 2.5, 1.5, R(0)).emReais(), 37.50);
    // With no unit value the last argument, a total typed by hand, is taken as it is, and quantity
    // and factor are ignored.
    EXPECT_DOUBLE_EQ(totalDespesa(R(0), 2.5, 1.5, R(42.42)).emReais(), 42.42);
    EXPECT_DOUBLE_EQ(totalDespesa(R(3.3333), 1.0001, 1, R(0)).emReais(), 3.33);

    EntradaDespesa ok;
    ok.codigo = QStringLiteral(" T01 ");
    ok.descricao = QStringLiteral("Taxa de sala");
    // The screen's own letter for the kind of expense; the row stores it as "07".
    ok.tipoTaxa = QStringLiteral("A");
    ok.quantidade = 2.5;
    ok.vrUnit = Dinheiro::deReais(10);
    ok.fator = 1.5;
    ok.data = QDate(2026, 3, 2);
    ok.tabela = QStringLiteral("18");
    ok.unidade = QStringLiteral("036");
    EXPECT_FALSE(confereDespesa(ok));
    const QVariantMap d = despesa(ok);
    EXPECT_EQ(d["pro_codigo"], "T01");
    EXPECT_EQ(d["Out_dm_outrasDespesas"], "07");
    EXPECT_DOUBLE_EQ(d["Out_valorTotal"].toDouble(), 37.50);
    EXPECT_EQ(d["Out_unidadeMedida"], "036");

    const struct
    {
        // The first six cases break one field and, but for the last of them, a later one too. The
        // answer must name the earlier field, which fixes the order of the checks. The final two
        // try texts that are too long.
        std::function<void(EntradaDespesa &)> muda;
        CampoDespesa campo;
        QString texto;
    } casos[] = {
        {[](EntradaDespesa &e) { e.codigo = "  "; e.descricao.clear(); }, CampoDespesa::Codigo, "O campo código é obrigatório."},
        {[](EntradaDespesa &e) { e.descricao.clear(); e.quantidade = 0; }, CampoDespesa::Taxa, "O campo TAXA é obrigatório."},
        {[](EntradaDespesa &e) { e.quantidade = 0; e.fator = 0; }, CampoDespesa::Quantidade, "A quantidade está incorreta."},
        {[](EntradaDespesa &e) { e.fator = 0; e.tabela.clear(); }, CampoDespesa::Fator, "A redução ou acréscimo está incorreta."},
        {[](EntradaDespesa &e) { e.tabela.clear(); e.unidade.clear(); }, CampoDespesa::Tabela,
         "A tabela TISS de terminologia deve ser informada."},
        {[](EntradaDespesa &e) { e.unidade.clear(); }, CampoDespesa::Unidade, mensagemUnidadeDesconhecida()},
        {[](EntradaDespesa &e) { e.codigo = QString(11, 'C'); }, CampoDespesa::Codigo, "Código"},
        {[](EntradaDespesa &e) { e.descricao = QString(151, 'd'); }, CampoDespesa::Descricao, "Taxa"},
    };
    for (const auto &c : casos) {
        // A fresh copy of the valid expense, so the damage of one case doesn't carry over to the
        // next.
        EntradaDespesa e = ok;
        c.muda(e);
        const auto r = confereDespesa(e);
        // Stops here when no complaint came back, since the result is dereferenced right after.
        ASSERT_TRUE(r) << c.texto.toStdString();
        EXPECT_EQ(r->campo, c.campo) << c.texto.toStdString();
        // Looks for a part of the message only, because the cases of excessive length give just
        // the field's label.
        EXPECT_TRUE(r->mensagem.contains(c.texto)) << r->mensagem.toStdString();
    }
}

TEST(GuiaAntigaPreco, StoredLinesAreCountedForTheClinicsGuideOnly)
{
    TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos"});
    // Both clinics get a guide with an identical line, so only the clinic's key can tell which of
    // them may be counted.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, "
        "Med_ID, Con_Status, Con_Origem, Op_ID) VALUES "
        "(1, 96801, '2026-03-02', '08:00', '2026-03-02 08:00', 1, 'R', 'E', 30001), "
        "(2, 96802, '2026-03-02', '08:00', '2026-03-02 08:00', 2, 'R', 'E', 30006); "
        "INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, "
        "Pro_Aut, Con_CodOpCPF) VALUES "
        "(96801, '40301010', 'Hemograma', 1, 1, '111'), (96802, '40301010', 'Hemograma', 1, 1, '111')"));
    auto conn = makeTestConnection();
    const auto linhas = leLinhas(*conn, 1, Tabela::Consulta, 96801);
    ASSERT_EQ(linhas.size(), 1);
    // The stored line belongs to code 111, not to the professional being priced, yet it counts
    // because exams are counted whoever performed them: second unit, 70 % of 20 = 14.
    EXPECT_EQ(precifica(entrada(kExame, "12", operadora(80, "X")), linhas).preco.vrUco.emReais(), 14);
    // Clinic 1 asks for clinic 2's guide and gets an empty list, not an error, so the price would
    // come out as for a first unit.
    EXPECT_TRUE(leLinhas(*conn, 1, Tabela::Consulta, 96802).isEmpty());
}

} // namespace GuiaAntigaPrecoCasos

// The SP/SADT lines service on the database: repricing in place, numbering, totals, the line's
// professional, the model load, and the refusals of a guide in a lot.
#include "AppError.h"
#include "GuiaTela.h"
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "DinheiroBanco.h"
#include "GuiaEditorFixture.h"
#include "LinhasGuiaFixture.h"
#include "LinhasSADT.h"
#include "MeiosDeCentavo.h"
#include "ModelosSADT.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "myProcsNumeros.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace linhas_sadt_test {

using namespace LinhasGuiaFixture;
using LinhasSADT::Resultado;

namespace {

const QDate kDia(2026, 3, 10);

QList<QSqlRecord> linhasDaSADT(qint64 guId, const QString &ordem = QStringLiteral("GuiProcedID"))
{
    return GuiaEditorFixture::registros(
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1 ORDER BY %2")
            .arg(guId)
            .arg(ordem));
}

using GuiaEditorFixture::guia;

// A line written straight into the table; returns its id.
qint64 insere(qint64 guId, const QString &colunas, const QString &valores)
{
    QSqlQuery q(TestDatabase::connection());
    const bool ok = q.exec(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                          "(GuiID, TipoItem, Descricao, %1) VALUES (%2, 'P', 'Linha', %3)")
                               .arg(colunas)
                               .arg(guId)
                               .arg(valores));
    EXPECT_TRUE(ok) << q.lastError().text().toStdString();
    return q.lastInsertId().toLongLong();
}

// A line of a procedure of the fixture's price table.
qint64 linhaDe(qint64 guId, qint64 proId, const QString &codigo, int qtde, const QString &grau = {},
               const QString &cpf = {}, const QString &via = {})
{
    const auto txt = [](const QString &t) { return TestDatabase::literal(t.isEmpty() ? QVariant() : t); };
    return insere(guId, "Pro_ID, CodigoProcedimento, QtdeSol, Qtde, GrauPart, CodigoOpCPF, Via, VrUnit, VrTotal",
                  QStringLiteral("%1, %2, %3, %3, %4, %5, %6, 1, %3")
                      .arg(proId)
                      .arg(TestDatabase::literal(codigo))
                      .arg(qtde)
                      .arg(txt(grau), txt(cpf), txt(via)));
}

double somaLinhas(qint64 guId)
{
    double s = 0;
    for (const QSqlRecord &l : linhasDaSADT(guId))
        if (l.value("Qtde").toInt() > 0)
            s += l.value("VrTotal").toDouble();
    return myProcs::TBRound(s, 2);
}

QString primeiraLinhaDoLog(qint64 guId)
{
    return guia(guId).value("GuiLog").toString().section(QStringLiteral("\r\n"), 0, 0);
}

void despesa(qint64 guId, const QString &tipo, double valor)
{
    TestDatabase::execAsRoot(
        QStringLiteral("INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, "
                       "Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, "
                       "Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, "
                       "Out_valorTotal, Out_descricaoProcedimento) VALUES (1, %1, -1, 1, %2, '2026-03-10', '18', "
                       "'968X', 1, '036', 1, %3, %3, 'Despesa')")
            .arg(guId)
            .arg(TestDatabase::literal(tipo))
            .arg(valor));
}

void poeEmLote(qint64 guId, bool faturada = true)
{
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=9%1 "
                                            "WHERE GuID=%2")
                                 .arg(faturada ? QStringLiteral(", GuiFaturada='S'") : QString())
                                 .arg(guId));
}

LinhaProcedimento::Profissional livia()
{
    LinhaProcedimento::Profissional p;
    p.medId = kMedico;
    p.nome = QStringLiteral("Dra. Lívia Linhas");
    p.grau = QStringLiteral("00 Cirurgião");
    p.codigoOpCPF = QStringLiteral("123.456.789-09");
    p.conselho = QStringLiteral("06");
    p.numeroConselho = QStringLiteral("968001");
    p.uf = QStringLiteral("SP");
    p.cbo = QStringLiteral("225125");
    return p;
}

} // namespace

class LinhasSADTTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carrega();
        TestDatabase::reset({"vestrel35_clientes.guia_modelo_spsadt", "vestrel35_clientes.guia_modelo_spsadt_proced"});
        conn = makeTestConnection();
    }
    std::unique_ptr<DbConnection> conn;
    ScriptedDialogs dialogs;
};

// A line of quantity 3 of an exam becomes three numbered lines of quantity 1, the first keeping
// its id; the units take 100 %, 70 % and 0 % of the UCO ("X"), all route "1"; the totals are the
// lines' and the guide is logged and open for validation again.
TEST_F(LinhasSADTTest, AQuantityOfThreeBecomesThreeNumberedUnitsPricedInOrder)
{
    const qint64 id = linhaDe(kGuiaC, 968001, "40805018", 3);
    // a receipt recorded on the line stays on it alone
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PValorRec = 30, "
                                 "PTipoRec = 'T', VrPgMedico = 20, VrRepasse = 20 WHERE GuiProcedID = %1")
                      .arg(id));
    despesa(kGuiaC, "01", 10);
    ASSERT_EQ(LinhasSADT::recalcula(*conn, 1, kGuiaC, kDia), Resultado::Gravado);
    const auto l = linhasDaSADT(kGuiaC);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].value("GuiProcedID").toLongLong(), id);
    EXPECT_DOUBLE_EQ(l[0].value("PValorRec").toDouble(), 30);
    for (int i = 1; i < 3; ++i)
        for (const char *c : {"PValorRec", "PTipoRec", "VrPgMedico", "VrRepasse", "PRepasseF", "PRepasseLote"})
            EXPECT_TRUE(l[i].value(c).isNull()) << i << " " << c;
    const double uco[] = {8.8, 6.16, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].value("Qtde").toInt(), 1);
        EXPECT_EQ(l[i].value("QtdeSol").toInt(), 1);
        EXPECT_EQ(l[i].value("SeqRef").toString(), QString::number(i + 1));
        EXPECT_EQ(l[i].value("Via").toString(), "1");
        EXPECT_EQ(l[i].value("DataRealizacao").toDate(), kDia);
        EXPECT_DOUBLE_EQ(l[i].value("VrUCO").toDouble(), uco[i]);
        EXPECT_DOUBLE_EQ(l[i].value("VrFilme").toDouble(), 12.4);
        EXPECT_DOUBLE_EQ(l[i].value("VrUnit").toDouble(), myProcs::TBRound(25 + uco[i] + 12.4, 2));
        EXPECT_DOUBLE_EQ(l[i].value("VrTotal").toDouble(), l[i].value("VrUnit").toDouble());
    }
    const QSqlRecord g = guia(kGuiaC);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), somaLinhas(kGuiaC));
    EXPECT_DOUBLE_EQ(g.value("VrTotalGases").toDouble(), 10);
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), myProcs::TBRound(somaLinhas(kGuiaC) + 10, 2));
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_TRUE(primeiraLinhaDoLog(kGuiaC).endsWith(LinhasSADT::kLogRecalculo));
}

// Each unit with its own degree, professional, route and factor; what a line carries besides
// its price stays.
TEST_F(LinhasSADTTest, EachUnitIsPricedWithItsOwnDegreeProfessionalAndRouteAndKeepsItsColumns)
{
    struct Caso
    {
        const char *nome;
        double cirurgiao; // the operator's surgeon percentage
        QList<QStringList> linhas; // grau, cpf, via
        QList<double> unidades;    // VrUnit of each line in order
    };
    // procedure 31009174: porte 520, UCO 18.5 (on a surgeon's first line only), no film
    const QList<Caso> casos{
        {"two professionals count 0, 0", 0, {{"00", "111"}, {"00", "222"}}, {538.5, 538.5}},
        {"one professional counts 0, 1", 0, {{"00", "111"}, {"00", "111"}}, {538.5, 520}},
        {"no professional counts everyone", 0, {{"00", "111"}, {"00", ""}}, {538.5, 520}},
        {"surgeon at 80", 80, {{"00", "111"}}, {434.5}},
        {"surgeon at 0 is 100", 0, {{"00", "111"}}, {538.5}},
        {"clinician is 100", 80, {{"12", "111"}}, {538.5}},
        {"route 3 is 70 %", 0, {{"01", "111", "3"}}, {109.2}}, // 520 x 30 % x 70 %
        {"route 2 is 50 %", 0, {{"01", "111", "2"}}, {78}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                                "WHERE GuiID=968001; UPDATE vestrel35_clientes.cad_operadoras SET "
                                                "Op_Cirurgiao=%1 WHERE Op_ID=968001")
                                     .arg(c.cirurgiao));
        for (const QStringList &l : c.linhas)
            linhaDe(kGuiaC, 968002, "31009174", 1, l.value(0), l.value(1), l.value(2));
        ASSERT_EQ(LinhasSADT::recalcula(*conn, 1, kGuiaC, kDia), Resultado::Gravado);
        const auto l = linhasDaSADT(kGuiaC);
        ASSERT_EQ(l.size(), c.unidades.size());
        for (int i = 0; i < l.size(); ++i)
            EXPECT_DOUBLE_EQ(l[i].value("VrUnit").toDouble(), c.unidades[i]) << i;
    }

    // route "3", technique "2", factor 1.5, times, assistant and payout mark stay; the unit x
    // factor is the total; a procedure gone from the price table prices 0
    TestDatabase::execAsRoot("DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=968001");
    const qint64 id = insere(kGuiaC,
                             "Pro_ID, CodigoProcedimento, QtdeSol, Qtde, GrauPart, Via, Tecnica, FatRedAcresc, "
                             "HoraInicial, HoraFinal, ProAuxiliar, PRepasseF, ProPorte, Med_ID",
                             "968002, '31009174', 1, 1, '12', '3', '2', 1.5, '08:00', '09:30', 2, 'F', '10', 968001");
    const qint64 sumiu = insere(kGuiaC, "Pro_ID, CodigoProcedimento, QtdeSol, Qtde, VrUnit, VrTotal, VrUCO",
                                "999999, '40805018', 1, 1, 50, 50, 8");
    ASSERT_EQ(LinhasSADT::recalcula(*conn, 1, kGuiaC, kDia), Resultado::Gravado);
    const auto l = linhasDaSADT(kGuiaC);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].value("GuiProcedID").toLongLong(), id);
    EXPECT_EQ(l[0].value("Via").toString(), "3");
    EXPECT_EQ(l[0].value("Tecnica").toString(), "2");
    EXPECT_DOUBLE_EQ(l[0].value("FatRedAcresc").toDouble(), 1.5);
    EXPECT_EQ(l[0].value("HoraInicial").toTime(), QTime(8, 0));
    EXPECT_EQ(l[0].value("HoraFinal").toTime(), QTime(9, 30));
    EXPECT_EQ(l[0].value("ProAuxiliar").toInt(), 2);
    EXPECT_EQ(l[0].value("PRepasseF").toString(), "F");
    EXPECT_EQ(l[0].value("ProPorte").toString(), "10");
    EXPECT_EQ(l[0].value("Med_ID").toLongLong(), kMedico);
    EXPECT_DOUBLE_EQ(l[0].value("VrUnit").toDouble(), 382.5); // 520 x 70 % + UCO of a clinician's first
    EXPECT_DOUBLE_EQ(l[0].value("VrTotal").toDouble(), 573.75);
    EXPECT_EQ(l[1].value("GuiProcedID").toLongLong(), sumiu);
    EXPECT_DOUBLE_EQ(l[1].value("VrUnit").toDouble(), 0);
    EXPECT_DOUBLE_EQ(l[1].value("VrTotal").toDouble(), 0);
    EXPECT_DOUBLE_EQ(l[1].value("VrUCO").toDouble(), 0);
    EXPECT_DOUBLE_EQ(guia(kGuiaC).value("VrTotalProced").toDouble(), 573.75);
}

// One order everywhere: the price table's name, then the id; a guide of 120 lines numbers 1-120.
TEST_F(LinhasSADTTest, LinesAreNumberedInTheOneOrderPastNinetyNine)
{
    // "Exame em série 01..19" sort before "RX - Tórax"; a quantity of 120 makes 120 lines
    linhaDe(kGuiaC, 968001, "40805018", 100);
    linhaDe(kGuiaC, 968101, "9991001", 20);
    ASSERT_EQ(LinhasSADT::recalcula(*conn, 1, kGuiaC, kDia), Resultado::Gravado);
    QSqlQuery q(TestDatabase::connection());
    q.exec(LinhasSADT::sqlExecutados().replace(":pGuiID", "968001"));
    int n = 0;
    while (q.next()) {
        ++n;
        EXPECT_EQ(q.value("SeqRef").toString(), QString::number(n));
        EXPECT_EQ(q.value("CodigoProcedimento").toString(), n <= 20 ? "9991001" : "40805018") << n;
    }
    EXPECT_EQ(n, 120);
    // renumbering alone keeps the same numbers
    TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET SeqRef=NULL");
    ASSERT_EQ(LinhasSADT::renumera(*conn, 1, kGuiaC), Resultado::Gravado);
    q.exec(LinhasSADT::sqlExecutados().replace(":pGuiID", "968001"));
    for (n = 1; q.next(); ++n)
        EXPECT_EQ(q.value("SeqRef").toString(), QString::number(n));
}

// Sums: the three expense kinds, the general total over lines and expenses, the fee guide's
// general total its procedures; a professional's change re-sums (never zeroes) and logs.
TEST_F(LinhasSADTTest, TotalsFollowLinesExpensesAndProfessionalChanges)
{
    const qint64 id = linhaDe(kGuiaC, 968002, "31009174", 1, "00", "111");
    TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET VrTotal=100.1 "
                             "WHERE GuiID=968001");
    despesa(kGuiaC, "01", 10);
    despesa(kGuiaC, "05", 20);
    despesa(kGuiaC, "07", 5);
    ASSERT_EQ(LinhasSADT::soma(*conn, 1, kGuiaC), Resultado::Gravado);
    QSqlRecord g = guia(kGuiaC);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), 100.1);
    EXPECT_DOUBLE_EQ(g.value("VrTotalGases").toDouble(), 10);
    EXPECT_DOUBLE_EQ(g.value("VrTotalDiarias").toDouble(), 20);
    EXPECT_DOUBLE_EQ(g.value("VrTotalTaxasAlugueis").toDouble(), 5);
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), 135.1);
    EXPECT_EQ(g.value("GuiLog").toString(), "Gerou a guia.\r\n");
    EXPECT_EQ(g.value("GuValida").toString(), "A");

    ASSERT_EQ(LinhasSADT::alteraProfissional(*conn, 1, kGuiaC, id, livia()), Resultado::Gravado);
    auto l = linhasDaSADT(kGuiaC);
    EXPECT_EQ(l[0].value("GrauPart").toString(), "00");
    EXPECT_EQ(l[0].value("CodigoOpCPF").toString(), "12345678909");
    EXPECT_EQ(l[0].value("NomeProfissional").toString(), "Dra. Lívia Linhas");
    EXPECT_EQ(l[0].value("Med_ID").toLongLong(), kMedico);
    EXPECT_EQ(l[0].value("CodigoCBO").toString(), "225125");
    g = guia(kGuiaC);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), 100.1);
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), 135.1);
    EXPECT_TRUE(primeiraLinhaDoLog(kGuiaC).endsWith(LinhasSADT::kLogAlterouProfissional));

    ASSERT_EQ(LinhasSADT::alteraProfissional(*conn, 1, kGuiaC, id, std::nullopt), Resultado::Gravado);
    l = linhasDaSADT(kGuiaC);
    for (const char *c : {"GrauPart", "Med_ID", "NomeProfissional", "CodigoOpCPF", "ConselhoProfissional",
                          "NumeroConselho", "UFProfissional", "CodigoCBO"})
        EXPECT_TRUE(l[0].value(c).isNull()) << c;
    EXPECT_DOUBLE_EQ(guia(kGuiaC).value("VrTotalGerarl").toDouble(), 135.1);
    EXPECT_TRUE(primeiraLinhaDoLog(kGuiaC).endsWith(LinhasSADT::kLogRemoveuProfissional));

    // a name too long for the line is refused naming the field, nothing written
    auto longo = livia();
    longo.nome = kNomeLongo;
    EXPECT_THROW(LinhasSADT::alteraProfissional(*conn, 1, kGuiaC, id, longo), AppError);
    EXPECT_TRUE(linhasDaSADT(kGuiaC)[0].value("NomeProfissional").isNull());

    // the fee guide: the general total is its procedures
    TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='H', VrTotalGases=7 "
                             "WHERE GuID=968002");
    linhaDe(kGuiaP, 968002, "31009174", 1);
    ASSERT_EQ(LinhasSADT::soma(*conn, 1, kGuiaP, "H"), Resultado::Gravado);
    EXPECT_DOUBLE_EQ(guia(kGuiaP).value("VrTotalGerarl").toDouble(), 1);
    EXPECT_EQ(LinhasSADT::soma(*conn, 1, kGuiaP, "S"), Resultado::NaoEncontrada);
}

// The guide's totals are the lines' and expenses' sums brought to the cent by the program's one
// rule (SqlDinheiro), not by ROUND(x, 2): a line of 1,005 makes procedures of 1,01; the general
// total is the partial totals' sum to the cent.
TEST_F(LinhasSADTTest, TotalsAreToTheCentByTheOneRule)
{
    for (const MeiosDeCentavo::Caso &c : MeiosDeCentavo::casos()) {
        TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                                "WHERE GuiID=%1;"
                                                "DELETE FROM vestrel35_guias.consulta_outrasdespesas WHERE GuID=%1")
                                     .arg(kGuiaC));
        linhaDe(kGuiaC, 968002, "31009174", 1);
        despesa(kGuiaC, "05", 0);
        const QString v = QString::number(c.reais, 'g', 17) + QStringLiteral("e0");
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET VrTotal=%1 "
                           "WHERE GuiID=%2;"
                           "UPDATE vestrel35_guias.consulta_outrasdespesas SET Out_valorTotal=%1 "
                           "WHERE GuID=%2")
                .arg(v)
                .arg(kGuiaC));
        ASSERT_EQ(LinhasSADT::soma(*conn, 1, kGuiaC), Resultado::Gravado);
        const QSqlRecord g = guia(kGuiaC);
        const auto centavos = [&](const char *coluna) { return DinheiroBanco::le(g.value(coluna)).centavos(); };
        EXPECT_EQ(centavos("VrTotalProced"), c.centavos) << c.reais;
        EXPECT_EQ(centavos("VrTotalDiarias"), c.centavos) << c.reais;
        EXPECT_EQ(centavos("VrTotalGases"), 0) << c.reais;
        qint64 parciais = 0;
        for (const char *p : {"VrTotalProced", "VrTotalGases", "VrTotalDiarias", "VrTotalTaxasAlugueis",
                              "VrTotalMateriais", "VrTotalMedicamento", "VrTotalOPME"})
            parciais += centavos(p);
        EXPECT_EQ(centavos("VrTotalGerarl"), parciais) << c.reais;
    }
}

// No line, a guide in a lot (also by CodigoLote alone, or put there by another desk after it
// was shown), another clinic's guide, a line gone: refused with nothing written.
TEST_F(LinhasSADTTest, RefusalsWriteNothing)
{
    EXPECT_EQ(LinhasSADT::recalcula(*conn, 1, kGuiaC, kDia), Resultado::SemLinhas);
    EXPECT_EQ(LinhasSADT::mensagem(Resultado::SemLinhas), "Não existem procedimentos para recalcular.");
    dialogs.answerMessageBox(Dialogs::Ok, "Não existem procedimentos para recalcular.");
    EXPECT_FALSE(LinhasSADT::recalculaNaTela(*conn, 1, kGuiaC, kDia));
    EXPECT_EQ(guia(kGuiaC).value("GuValida").toString(), "V");

    linhaDe(kGuiaLote, 968001, "40805018", 2);
    EXPECT_EQ(LinhasSADT::recalcula(*conn, 1, kGuiaLote, kDia), Resultado::EmLote);
    linhaDe(kGuiaFilial, 968201, "40805018", 2);
    EXPECT_EQ(LinhasSADT::recalcula(*conn, 1, kGuiaFilial, kDia), Resultado::NaoEncontrada);
    EXPECT_EQ(linhasDaSADT(kGuiaLote).size(), 1);
    EXPECT_EQ(linhasDaSADT(kGuiaFilial).size(), 1);

    const qint64 id = linhaDe(kGuiaC, 968001, "40805018", 2);
    ModelosSADT::criaModelo(*conn, 1, kOperadora, "M", kDia);
    const auto antes = guia(kGuiaC);
    for (const bool faturada : {false, true}) {
        SCOPED_TRACE(faturada);
        TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=NULL, GuiFaturada='N' "
                                 "WHERE GuID=968001");
        poeEmLote(kGuiaC, faturada); // another desk, after the editor showed the guide
        EXPECT_EQ(LinhasSADT::recalcula(*conn, 1, kGuiaC, kDia), Resultado::EmLote);
        EXPECT_EQ(LinhasSADT::alteraProfissional(*conn, 1, kGuiaC, id, livia()), Resultado::EmLote);
        EXPECT_EQ(LinhasSADT::soma(*conn, 1, kGuiaC), Resultado::EmLote);
        EXPECT_EQ(ModelosSADT::carrega(*conn, 1, kGuiaC, 1, ModelosSADT::Carga::Acrescenta, livia(), kDia),
                  Resultado::EmLote);
    }
    const auto l = linhasDaSADT(kGuiaC);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value("Qtde").toInt(), 2);
    EXPECT_TRUE(l[0].value("CodigoOpCPF").isNull());
    EXPECT_EQ(guia(kGuiaC).value("GuiLog").toString(), antes.value("GuiLog").toString());
    EXPECT_EQ(LinhasSADT::mensagem(Resultado::EmLote), "Esta guia esta em um lote, este campo não pode ser alterado.");

    TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=NULL, GuiFaturada='N' "
                             "WHERE GuID=968001");
    EXPECT_EQ(LinhasSADT::alteraProfissional(*conn, 1, kGuiaC, 99999999, livia()), Resultado::Sumiu);
}

// Eight desks reprice the guide while a ninth links it to a lot: after the link commits nothing
// changes any more, and every repricing left whole lines.
TEST_F(LinhasSADTTest, EightRepricingsAndALotLinkRace)
{
    for (int i = 0; i < 5; ++i)
        linhaDe(kGuiaC, 968001, "40805018", 2);
    std::atomic<bool> ligada = false;
    std::atomic<int> depoisDoLote = 0;
    QSemaphore primeiras; // one release per desk after its first repricing
    std::vector<std::unique_ptr<QThread>> t;
    for (int i = 0; i < 8; ++i)
        t.emplace_back(QThread::create([&] {
            auto c = makeTestConnection();
            for (int k = 0; k < 5; ++k) {
                const bool jaLigada = ligada;
                const Resultado r = LinhasSADT::recalcula(*c, 1, kGuiaC, kDia);
                if (jaLigada && r != Resultado::EmLote)
                    ++depoisDoLote;
                if (k == 0)
                    primeiras.release();
            }
        }));
    t.emplace_back(QThread::create([&] {
        auto c = makeTestConnection();
        (void)primeiras.tryAcquire(8, 60000); // the lot comes in while the desks are repricing
        c->execute("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=9, GuiFaturada='S' WHERE GuID=968001");
        ligada = true;
    }));
    for (auto &th : t)
        th->start();
    for (auto &th : t)
        th->wait();
    EXPECT_EQ(depoisDoLote, 0);
    const auto l = linhasDaSADT(kGuiaC);
    EXPECT_TRUE(l.size() == 10 || l.size() == 5) << l.size(); // repriced whole, or never
    if (l.size() == 10) {
        EXPECT_DOUBLE_EQ(guia(kGuiaC).value("VrTotalProced").toDouble(), somaLinhas(kGuiaC));
    }
}

// The connection dies while the 50th line's update waits in a test-only trigger: lines and
// totals stay as they were and the caller gets the error.
TEST_F(LinhasSADTTest, AConnectionKilledMidRepricingLeavesLinesAndTotalsAsBefore)
{
    for (int i = 0; i < 60; ++i)
        linhaDe(kGuiaC, 968001, "40805018", 1);
    TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadrao SET VrTotalProced=60, VrTotalGerarl=60 "
                             "WHERE GuID=968001");
    TestDatabase::execAsRoot(
        "CREATE OR REPLACE TRIGGER vestrel35_guias.teste_dorme_recalculo BEFORE UPDATE ON "
        "vestrel35_guias.guia_tuss_novopadraoprocedimentos FOR EACH ROW SET @teste_dormiu = "
        "IF(NEW.SeqRef = '50', SLEEP(20), 0)");
    struct Limpa
    {
        ~Limpa() { TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_guias.teste_dorme_recalculo"); }
    } limpa;
    const auto antes = linhasDaSADT(kGuiaC);
    {
        ConnectionKiller vigia(QStringLiteral("INFO LIKE '%SLEEP(20)%' OR INFO LIKE '%SeqRef = ''50''%'"));
        EXPECT_ANY_THROW(LinhasSADT::recalcula(*conn, 1, kGuiaC, kDia));
        EXPECT_TRUE(vigia.join()) << vigia.error().toStdString();
    }
    const auto depois = linhasDaSADT(kGuiaC);
    ASSERT_EQ(depois.size(), antes.size());
    for (int i = 0; i < depois.size(); ++i) {
        EXPECT_TRUE(depois[i].value("SeqRef").isNull());
        EXPECT_DOUBLE_EQ(depois[i].value("VrUnit").toDouble(), 1);
    }
    EXPECT_DOUBLE_EQ(guia(kGuiaC).value("VrTotalProced").toDouble(), 60);
    EXPECT_EQ(guia(kGuiaC).value("GuValida").toString(), "V");
}

// --- loading a model ---

class CargaModeloTest : public LinhasSADTTest
{
protected:
    void SetUp() override
    {
        LinhasSADTTest::SetUp();
        modelo = ModelosSADT::criaModelo(*conn, 1, kOperadora, "EXAMES", kDia);
        ModelosSADT::incluiExame(*conn, 1, modelo, 968001, "40805018", 2, kDia);
        ModelosSADT::incluiExame(*conn, 1, modelo, 968002, " 31009174 ", 1, kDia);
        ModelosSADT::incluiExame(*conn, 1, modelo, 999999, "77777777", 1, kDia); // gone from the price table
    }
    qint64 modelo = 0;
};

// Appending: quantity 2 gives two lines; the numbering runs over the old and new lines in the
// one order; the professional's columns; the gone procedure loads empty at 0; log, GuValida,
// totals equal to the lines.
TEST_F(CargaModeloTest, AppendingAddsAUnitPerLineWithTheProfessionalAndRepricesTheGuide)
{
    const qint64 velha = linhaDe(kGuiaC, 968101, "9991001", 1);
    ASSERT_EQ(ModelosSADT::carrega(*conn, 1, kGuiaC, modelo, ModelosSADT::Carga::Acrescenta, livia(), kDia),
              Resultado::Gravado);
    const auto l = linhasDaSADT(kGuiaC, "CAST(SeqRef AS UNSIGNED)");
    ASSERT_EQ(l.size(), 5);
    // "" (gone) < "Exame em série 01" < "Herniorrafia" < "RX", then id
    const QStringList codigos{"77777777", "9991001", "31009174", "40805018", "40805018"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].value("SeqRef").toString(), QString::number(i + 1));
        EXPECT_EQ(l[i].value("CodigoProcedimento").toString(), codigos[i]);
        EXPECT_EQ(l[i].value("Qtde").toInt(), 1);
        if (i == 1) {
            EXPECT_EQ(l[i].value("GuiProcedID").toLongLong(), velha);
            continue;
        }
        EXPECT_EQ(l[i].value("NomeProfissional").toString(), "Dra. Lívia Linhas");
        EXPECT_EQ(l[i].value("CodigoOpCPF").toString(), "12345678909");
        EXPECT_EQ(l[i].value("GrauPart").toString(), "00");
        EXPECT_EQ(l[i].value("Med_ID").toLongLong(), kMedico);
        EXPECT_EQ(l[i].value("DataRealizacao").toDate(), kDia);
    }
    EXPECT_EQ(l[0].value("Descricao").toString(), "");
    EXPECT_TRUE(l[0].value("Tabela").isNull());
    EXPECT_DOUBLE_EQ(l[0].value("VrTotal").toDouble(), 0);
    EXPECT_EQ(l[2].value("Descricao").toString(), "Herniorrafia inguinal unilateral");
    EXPECT_EQ(l[2].value("Tabela").toString(), "22");
    EXPECT_DOUBLE_EQ(l[2].value("VrUnit").toDouble(), 538.5); // surgeon at 0 -> 100, UCO on the first
    EXPECT_DOUBLE_EQ(l[3].value("VrUCO").toDouble(), 8.8);
    EXPECT_DOUBLE_EQ(l[4].value("VrUCO").toDouble(), 6.16);
    const QSqlRecord g = guia(kGuiaC);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), somaLinhas(kGuiaC));
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), somaLinhas(kGuiaC));
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    const QStringList log = g.value("GuiLog").toString().split("\r\n");
    EXPECT_TRUE(log.value(0).endsWith(LinhasSADT::kLogRecalculo));
    EXPECT_TRUE(log.value(1).endsWith(ModelosSADT::kLogCarregou));
}

// Replacing removes the executed lines (refused while one is paid out); without a professional
// the lines carry none; another clinic's model loads nothing.
TEST_F(CargaModeloTest, ReplacingWithoutProfessionalAndItsRefusals)
{
    const qint64 paga = linhaDe(kGuiaC, 968101, "9991001", 1);
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PRepasseF='F' WHERE GuiProcedID=%1")
            .arg(paga));
    EXPECT_EQ(ModelosSADT::carrega(*conn, 1, kGuiaC, modelo, ModelosSADT::Carga::Substitui, std::nullopt, kDia),
              Resultado::Repassado);
    EXPECT_EQ(LinhasSADT::mensagem(Resultado::Repassado),
              "O repasse deste procedimento já foi feito, alteração não permitida.");
    EXPECT_EQ(linhasDaSADT(kGuiaC).size(), 1);
    EXPECT_EQ(guia(kGuiaC).value("GuValida").toString(), "V");

    TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PRepasseF=NULL");
    ASSERT_EQ(ModelosSADT::carrega(*conn, 1, kGuiaC, modelo, ModelosSADT::Carga::Substitui, std::nullopt, kDia),
              Resultado::Gravado);
    const auto l = linhasDaSADT(kGuiaC);
    ASSERT_EQ(l.size(), 4);
    for (const QSqlRecord &r : l) {
        EXPECT_NE(r.value("GuiProcedID").toLongLong(), paga);
        for (const char *c : {"GrauPart", "Med_ID", "NomeProfissional", "CodigoOpCPF", "ConselhoProfissional",
                              "NumeroConselho", "UFProfissional", "CodigoCBO"})
            EXPECT_TRUE(r.value(c).isNull()) << c;
    }
    EXPECT_DOUBLE_EQ(guia(kGuiaC).value("VrTotalProced").toDouble(), somaLinhas(kGuiaC));

    // the branch's model is not the head office's
    const qint64 daFilial = ModelosSADT::criaModelo(*conn, 2, kOperadoraFilial, "FILIAL", kDia);
    EXPECT_EQ(ModelosSADT::carrega(*conn, 1, kGuiaC, daFilial, ModelosSADT::Carga::Acrescenta, std::nullopt, kDia),
              Resultado::SemModelo);
    EXPECT_EQ(linhasDaSADT(kGuiaC).size(), 4);
}

// The editor's part: the question only when the guide has lines; Cancel changes nothing.
TEST_F(CargaModeloTest, TheQuestionDecidesAndCancelWritesNothing)
{
    ASSERT_TRUE(ModelosSADT::carregaNaTela(*conn, 1, kGuiaC, modelo, std::nullopt, kDia)); // no question
    EXPECT_EQ(linhasDaSADT(kGuiaC).size(), 4);
    dialogs.answerMessageBox(Dialogs::Cancel, ModelosSADT::kPerguntaSubstituir);
    EXPECT_FALSE(ModelosSADT::carregaNaTela(*conn, 1, kGuiaC, modelo, std::nullopt, kDia));
    EXPECT_EQ(linhasDaSADT(kGuiaC).size(), 4);
    dialogs.answerMessageBox(Dialogs::No, ModelosSADT::kPerguntaSubstituir);
    ASSERT_TRUE(ModelosSADT::carregaNaTela(*conn, 1, kGuiaC, modelo, std::nullopt, kDia));
    EXPECT_EQ(linhasDaSADT(kGuiaC).size(), 8);
    dialogs.answerMessageBox(Dialogs::Yes, ModelosSADT::kPerguntaSubstituir);
    ASSERT_TRUE(ModelosSADT::carregaNaTela(*conn, 1, kGuiaC, modelo, std::nullopt, kDia));
    EXPECT_EQ(linhasDaSADT(kGuiaC).size(), 4);
    poeEmLote(kGuiaC);
    dialogs.answerMessageBox(Dialogs::Yes, ModelosSADT::kPerguntaSubstituir);
    dialogs.answerMessageBox(Dialogs::Ok, "Esta guia esta em um lote");
    EXPECT_FALSE(ModelosSADT::carregaNaTela(*conn, 1, kGuiaC, modelo, std::nullopt, kDia));
    EXPECT_EQ(linhasDaSADT(kGuiaC).size(), 4);
}

// The demo guide: its quantity-3 line becomes three lines, its expenses stay in the totals.
TEST_F(LinhasSADTTest, TheDemoGuideRepricesIntoNumberedUnitsWithItsExpenses)
{
    ASSERT_EQ(LinhasSADT::recalcula(*conn, 1, 62001, kDia), Resultado::Gravado);
    const auto l = linhasDaSADT(62001, "CAST(SeqRef AS UNSIGNED)");
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].value("GuiProcedID").toLongLong(), 62001);
    EXPECT_DOUBLE_EQ(l[0].value("VrUCO").toDouble(), 3.35);
    EXPECT_DOUBLE_EQ(l[1].value("VrUCO").toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(l[2].value("VrUCO").toDouble(), 0);
    EXPECT_EQ(l[3].value("CodigoProcedimento").toString(), "40302911");
    const QSqlRecord g = guia(62001);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), somaLinhas(62001));
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), myProcs::TBRound(somaLinhas(62001) + 35, 2));
}

} // namespace linhas_sadt_test

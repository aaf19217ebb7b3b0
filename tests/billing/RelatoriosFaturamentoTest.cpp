// The billing reports' queries on the database (rows, order, the other clinic's rows left out),
// the covers' formatters, and the report forms driven offscreen, read back from their PDFs.
#include "RelatoriosFaturamentoFixture.h"

#include "CapaLoteFormato.h"
#include "FormRegistry.h"
#include "PdfProbe.h"
#include "RelatoriosFaturamentoSql.h"
#include "RelatoriosLotesSql.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestClock.h"
#include "frmRelatFaturamentoCompleto.h"
#include "frmLotes.h"
#include "frmRelatoriosFaturamento.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QFile>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace RelatoriosFaturamentoCasos {

using namespace RelatoriosFixture;
namespace R = RelatoriosFaturamento;

namespace {

// The day shared by the attendance, cooperative and lot cover tests. Rows meant to fall outside a
// selection by date, or to sort after it, are dated relative to this Friday in May 2024.
const QDate kDia(2024, 5, 10);

// The form fixtures further down derive from this class, so they start from the same emptied
// tables and the same login. Totals and row counts are compared exactly, and rows left behind by
// an earlier test would change them.
class RelatoriosQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears before the test instead of after it, so a test that stopped at a failed ASSERT
        // cannot leave rows that count in the next one.
        limpa();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
};

// --- the month per operator ---

TEST_F(RelatoriosQueryTest, MonthPerOperatorOnBothBases)
{
    // older consultation lot started in May, guides of April
    const qint64 l1 = loteAntigo("C", {2024, 5, 10});
    // Lot of May, guides of April: the two guides count on the lot's date as one line of 2 guides,
    // 100 + 50 = 150.00 billed and 80 + 50 = 130.00 received, and are absent when the procedure's
    // date decides. The SP/SADT lot below is the opposite case, its 30.00 showing on the
    // procedure's date alone.
    consulta({.dia = {2024, 4, 20}, .total = 100, .lote = l1, .recebido = 80, .glosa = 20});
    consulta({.dia = {2024, 4, 21}, .total = 50, .lote = l1, .recebido = 50, .glosa = 0});
    // an SP/SADT lot started in June with a guide of May; a May guide in no lot
    consulta({.dia = {2024, 5, 15}, .origem = QStringLiteral("E"), .total = 30, .lote = loteAntigo("E", {2024, 6, 2})});
    // The date lies in May, but without a lot the 999 must stay out of both bases: a guide reaches
    // the report through its lot even when the procedure's date selects it.
    consulta({.dia = {2024, 5, 16}, .total = 999});
    // a fee lot
    honorario(loteAntigo("H", {2024, 5, 12}), {2024, 5, 11}, 175.25, 175.25, 0);
    // 4.00 lots: the last minute of May, the first of June, a removed one, one without guides
    guia400({.lote = loteNovo({{2024, 5, 31}, {23, 59}}), .total = 200, .recebido = 150, .glosa = 50});
    // Midnight of June 1 is one minute after the lot above and marks the end of the month as
    // exclusive. The guide is dated June too, so 999 is absent on both bases.
    guia400({.lote = loteNovo({{2024, 6, 1}, {0, 0}}), .data = {{2024, 6, 1}, {8, 0}}, .total = 999});
    // Status "R" takes the lot out although its date is in May; 777 appears in neither expected
    // list. The empty lot on the next line still yields a line on the lot's date, with 0 guides
    // and empty values.
    guia400({.lote = loteNovo({{2024, 5, 10}, {9, 0}}, "R"), .total = 777});
    loteNovo({{2024, 5, 5}, {9, 0}}, "A", kBemEstar);
    // another clinic's rows
    consulta({.total = 555, .lote = loteAntigo("C", {2024, 5, 10}, kOutraClinicaOp, TestSession::Filial),
              .cli = TestSession::Filial});
    // The lot and its guide both belong to the other clinic, as do the older lot and appointment
    // above, so neither 444 nor 555 may reach the totals.
    guia400({.lote = loteNovo({{2024, 5, 10}, {9, 0}}, "A", kOutraClinicaOp, TestSession::Filial), .total = 444,
             .cli = TestSession::Filial});

    // The order here is the order of the fields between the bars in the expected strings, so a
    // column moved here must be moved there as well.
    const QStringList cols{"Op_Fantasia", "Qtde de Guias", "Valor Total Faturado", "Total Recebido", "Total Glosa"};
    const QStringList totais{"SUM(ValorTotalFaturado)", "SUM(QtdedeGuias)", "SUM(TotalRecebido)", "SUM(TotalGlosa)"};
    const QVariantMap p = R::parametrosMes(TestSession::Matriz, 5, 2024);
    struct Caso
    {
        // Selects which date places a line in the month: the lot's or the procedure's. The same
        // rows are read twice, and the differences between the two cases come from this value
        // alone.
        R::Base base;
        QStringList linhas; // sorted
        QString totais;
    };
    // The totals string is the sum of the lines above it. By lot date, 175.25 + 200.00 + 150.00 =
    // 525.25 for 1 + 1 + 2 + 0 = 4 guides, the line with empty values adding nothing. By procedure
    // date, 175.25 + 200.00 + 30.00 = 405.25 for 3 guides; the 30.00 line has neither receipt nor
    // disallowance, so received stays at 175.25 + 150.00 = 325.25.
    const Caso casos[] = {
        {R::Base::DataLote,
         {"Bem Estar Saúde|0|||", "Saúde Vida|1|175.25|175.25|0.00", "Saúde Vida|1|200.00|150.00|50.00",
          "Saúde Vida|2|150.00|130.00|20.00"},
         "525.25|4.00|455.25|70.00"},
        {R::Base::DataProcedimento,
         {"Saúde Vida|1|175.25|175.25|0.00", "Saúde Vida|1|200.00|150.00|50.00", "Saúde Vida|1|30.00||"},
         "405.25|3.00|325.25|50.00"},
    };
    for (const Caso &c : casos) {
        QStringList l = linhas(R::porOperadora(c.base), p, cols);
        // A copy reduced to the first field, the operator's name, taken before the lines are
        // sorted. The order coming from the query is checked by name only.
        QStringList ordem = l;
        for (QString &x : ordem)
            x = x.section(QLatin1Char('|'), 0, 0);
        EXPECT_TRUE(std::is_sorted(ordem.begin(), ordem.end())) << ordem.join(QLatin1Char(',')).toStdString();
        // Sorting removes the order of the lines within one operator from the comparison, which is
        // why the expected lists are written in sorted order.
        l.sort();
        EXPECT_EQ(l, c.linhas) << static_cast<int>(c.base);
        EXPECT_EQ(linhas(R::totais(c.base), p, totais), QStringList{c.totais}) << static_cast<int>(c.base);
    }
}

// --- the day's attendance ---

TEST_F(RelatoriosQueryTest, AttendanceKeepsBilledLinesWholePerAppointment)
{
    // Fills in day, hour and procedure name over whatever the caller passed in x, so a call states
    // just the field that sets its row apart. The returned appointment key serves to attach lines
    // and guides.
    auto c = [](const char *hora, const char *nome, Consulta x = {}) {
        x.dia = kDia;
        x.hora = QString::fromLatin1(hora);
        x.proNome = QString::fromUtf8(nome);
        return consulta(x);
    };
    c("08:00", "Consulta realizada");
    // From here to the other clinic's row, one field at a time is changed from the accepted
    // appointment at 08:00: status, patient, procedure code, origin without lines, clinic. None of
    // these names may appear in the result.
    c("08:05", "Consulta cancelada", {.status = QStringLiteral("C")});
    c("08:10", "Consulta transferida", {.status = QStringLiteral("T")});
    c("08:15", "Consulta G", {.status = QStringLiteral("G")});
    c("08:20", "Consulta sem paciente", {.pac = QVariant()});
    c("08:25", "Consulta sem codigo", {.proCodigo = QVariant()});
    c("08:30", "Exame sem linhas", {.origem = QStringLiteral("E")});
    c("08:35", "Consulta outra clinica", {.cli = TestSession::Filial});
    // Left out when Marina is asked for, and the eighth line when the doctor is not restricted.
    c("08:40", "Consulta do Paulo", {.med = kPaulo});
    // an exam with 3.x lines and a billed 4.00 guide, under one appointment
    const qint64 exame = c("09:00", "x", {.origem = QStringLiteral("E")});
    linha(exame, "40304361", "Hemograma completo");
    const qint64 g = guia400({.origem = exame});
    linha400(g, "40301630", "Glicose 4.00");
    // 4.00 guides that are not billed: another kind of origin, a fee guide, open and unvalidated,
    // released then cancelled
    const qint64 outra = c("09:30", "Consulta com guias fora");
    // Each entry departs from a billable guide in the fields it names. All four hang on the 09:30
    // appointment, which must still be listed once under its own name: unbilled guides neither add
    // lines nor hide the appointment.
    const struct { Guia400 g; const char *nome; } fora[] = {
        {{.regTipo = QStringLiteral("A")}, "Guia sem agendamento"},
        {{.tipoGuia = QStringLiteral("H")}, "Guia de honorario"},
        {{.valida = QStringLiteral("N")}, "Guia nao validada"},
        {{.status = QStringLiteral("E"), .valida = QStringLiteral("F")}, "Guia liberada e cancelada"},
    };
    for (const auto &f : fora) {
        Guia400 x = f.g;
        x.origem = outra;
        linha400(guia400(x), "10101012", f.nome);
    }
    // two patients at one hour: the first one's lines stay together
    const qint64 primeiro = c("10:00", "x", {.origem = QStringLiteral("E")});
    linha(primeiro, "1", "B linha");
    linha(primeiro, "2", "D linha");
    c("10:00", "C consulta", {.pac = kJoao});

    const QStringList cols{"MEDICO", "HORA", "Pro_Nome"};
    // Read with the doctor's key and the flag false; the flag given to the statement and the one
    // given to the parameters must agree, as they do in the pair with true below.
    EXPECT_EQ(linhas(R::atendimento(false), R::parametrosAtendimento(TestSession::Matriz, kDia, kMarina, false), cols),
              (QStringList{"Dra. Marina Lopes|08:00|Consulta realizada", "Dra. Marina Lopes|09:00|Glicose 4.00",
                           "Dra. Marina Lopes|09:00|Hemograma completo",
                           "Dra. Marina Lopes|09:30|Consulta com guias fora", "Dra. Marina Lopes|10:00|B linha",
                           "Dra. Marina Lopes|10:00|D linha", "Dra. Marina Lopes|10:00|C consulta"}));
    // every doctor, by name
    const QStringList todos =
        linhas(R::atendimento(true), R::parametrosAtendimento(TestSession::Matriz, kDia, 0, true), cols);
    // Marina's seven lines plus Paulo's one. An ASSERT, because first() on an empty list in the
    // next check would not be valid.
    ASSERT_EQ(todos.size(), 8);
    EXPECT_EQ(todos.first(), QStringLiteral("Dr. Paulo Henrique Souza|08:40|Consulta do Paulo"));
    // the 4.00 line carries its guide's total, the exam line the appointment's
    EXPECT_EQ(linhas(R::atendimento(false), R::parametrosAtendimento(TestSession::Matriz, kDia, kMarina, false),
                     {"Pro_Nome", "Con_TotalGeral", "Tipo", "Primeira Vez", "Tipo de Atendimento"})
                  .mid(1, 2),
              (QStringList{"Glicose 4.00|200.00|Exame|Sim|Normal", "Hemograma completo|150.50|Exame|Sim|Normal"}));
}

// --- the cooperative's guides ---

TEST_F(RelatoriosQueryTest, CooperativeGuidesByCnpjPrefix)
{
    // Stored with and without punctuation in the rows below. The filter compares the text from its
    // beginning, so the value followed by "-SP" matches and the dotted form of the same number
    // does not.
    const QString cnpj = QStringLiteral("11222333000181");
    // Like the attendance helper, but the day and the requester's CNPJ are explicit, since those
    // two decide whether a row enters this report.
    auto c = [](const QDate &dia, const char *hora, const char *nome, const QVariant &solicitante, Consulta x = {}) {
        x.dia = dia;
        x.hora = QString::fromLatin1(hora);
        x.proNome = QString::fromUtf8(nome);
        x.cnpjSolicitante = solicitante;
        return consulta(x);
    };
    // Eight appointments, of which three are listed: days 10 and 11, and the exam. The others fail
    // on status, CNPJ spelling, interval, clinic or missing patient, one reason apiece.
    c(kDia, "08:00", "Consulta do dia 10", cnpj);
    c(kDia.addDays(1), "07:00", "Consulta do dia 11", QString(cnpj + QStringLiteral("-SP")));
    c(kDia, "09:00", "Consulta agendada", cnpj, {.status = QStringLiteral("A")});
    c(kDia, "09:10", "Consulta pontuada", QStringLiteral("11.222.333/0001-81"));
    c({2024, 6, 1}, "09:20", "Consulta fora do intervalo", cnpj);
    c(kDia, "09:30", "Consulta outra clinica", cnpj, {.cli = TestSession::Filial});
    c(kDia, "09:40", "Consulta sem paciente", cnpj, {.pac = QVariant()});
    const qint64 exame = c(kDia, "10:00", "x", cnpj, {.origem = QStringLiteral("E")});
    // Two identical lines on purpose. They must come out as two rows of quantity 1, so the
    // statement may neither merge equal rows nor add them up.
    linha(exame, "40304361", "Hemograma completo");
    linha(exame, "40304361", "Hemograma completo");

    const QVariantMap p{{"pCliID", TestSession::Matriz},
                        {"pConDataDe", QDate(2024, 5, 1)},
                        {"pConDataAte", QDate(2024, 5, 31)},
                        {"pCooperativaCNPJ", R::padraoCooperativa(cnpj)}};
    const QStringList cols{"COn_Data", "HORA", "Pro_Nome", "Qtde"};
    // The newest day comes first although its hour, 07:00, is the earliest; within day 10 the
    // hours ascend, 08:00 before 10:00.
    EXPECT_EQ(linhas(RelatoriosLotesSql::cooperativa(), p, cols),
              (QStringList{"2024-05-11|07:00|Consulta do dia 11|1", "2024-05-10|08:00|Consulta do dia 10|1",
                           "2024-05-10|10:00|Hemograma completo|1", "2024-05-10|10:00|Hemograma completo|1"}));

    // "%" and "_" in a CNPJ match themselves; an empty CNPJ is no pattern at all
    c(kDia, "11:00", "Consulta 1122%", QStringLiteral("1122%9"));
    c(kDia, "11:10", "Consulta 11229", QStringLiteral("112299"));
    c(kDia, "11:20", "Consulta 11_2", QStringLiteral("11_2"));
    c(kDia, "11:30", "Consulta 1102", QStringLiteral("1102"));
    for (const auto &[padrao, esperado] : std::initializer_list<std::pair<QString, QStringList>>{
             {QStringLiteral("1122%"), {"Consulta 1122%"}}, {QStringLiteral("11_2"), {"Consulta 11_2"}}}) {
        QVariantMap q = p;
        // Replaces the pattern in a copy, so that the clinic and the interval stay those of the
        // first query and the CNPJ alone decides.
        q["pCooperativaCNPJ"] = R::padraoCooperativa(padrao);
        EXPECT_EQ(linhas(RelatoriosLotesSql::cooperativa(), q, {"Pro_Nome"}), esperado) << padrao.toStdString();
    }
    // Blanks count as empty. An empty prefix would otherwise match whatever CNPJ is stored,
    // turning a cooperative without a number into a report on everybody.
    EXPECT_TRUE(R::padraoCooperativa(QStringLiteral("  ")).isEmpty());
}

// --- the lot covers' rows ---

TEST_F(RelatoriosQueryTest, CoverRowsByOriginAndOrder)
{
    // In each of the three lots the first guide is the earlier one, on day 10, and the second is
    // João's, on day 12. João sorts before the default patient, Maria, so ordering by name
    // reverses the order by date and the two cannot be confused.
    const qint64 sadt = loteAntigo("E", kDia);
    const qint64 s1 = consulta({.dia = {2024, 5, 10}, .origem = QStringLiteral("E"), .lote = sadt});
    const qint64 s2 = consulta({.dia = {2024, 5, 12}, .origem = QStringLiteral("E"), .pac = kJoao, .lote = sadt});
    for (const char *n : {"Linha 1", "Linha 2", "Linha 3", "Linha 4"})
        linha(s1, "40304361", n);
    const qint64 con = loteAntigo("C", kDia);
    const qint64 c1 = consulta({.dia = {2024, 5, 10}, .lote = con});
    const qint64 c2 = consulta({.dia = {2024, 5, 12}, .pac = kJoao, .lote = con});
    const qint64 hon = loteAntigo("H", kDia);
    const qint64 h1 = honorario(hon, {2024, 5, 10}, 10);
    const qint64 h2 = honorario(hon, {2024, 5, 12}, 20, {}, {}, TestSession::Matriz, kJoao);
    // Placed in the very lot under test, so that filtering by lot alone would show it; the clinic
    // has to be part of the condition.
    consulta({.origem = QStringLiteral("E"), .lote = sadt, .cli = TestSession::Filial}); // another clinic's

    const auto n = [](qint64 k) { return QString::number(k); };
    struct Caso
    {
        const char *tipo;
        qint64 lote;
        bool porNome;
        // Guide keys in the expected order: the simple cover has one row per guide, the complete
        // cover one row per line of the guide.
        QStringList simples, completa;
    };
    // The SP/SADT guide with four lines repeats its key four times on the complete cover. The
    // guide without lines still gets one row, so the complete list has 4 + 1 = 5 rows against 2 on
    // the simple one.
    const QStringList s4{n(s1), n(s1), n(s1), n(s1)};
    // Consultation and fee guides have no lines here, so both covers give the same rows for them.
    const Caso casos[] = {
        {"E", sadt, false, {n(s1), n(s2)}, s4 + QStringList{n(s2)}},
        {"E", sadt, true, {n(s2), n(s1)}, QStringList{n(s2)} + s4},
        {"C", con, false, {n(c1), n(c2)}, {n(c1), n(c2)}},
        {"C", con, true, {n(c2), n(c1)}, {n(c2), n(c1)}},
        {"H", hon, false, {n(h1), n(h2)}, {n(h1), n(h2)}},
        {"H", hon, true, {n(h2), n(h1)}, {n(h2), n(h1)}},
    };
    for (const Caso &c : casos) {
        const QVariantMap p{{"pIDLote", c.lote}, {"pCliID", TestSession::Matriz}};
        const QString t = QString::fromLatin1(c.tipo);
        EXPECT_EQ(linhas(RelatoriosLotesSql::capaSimples(t, c.porNome), p, {"Con_Codigo"}), c.simples)
            << c.tipo << c.porNome;
        EXPECT_EQ(linhas(RelatoriosLotesSql::capaCompleta(t, c.porNome), p, {"Con_Codigo"}), c.completa)
            << c.tipo << c.porNome;
    }
    // a fee guide: its number, the executing contractor, no origin; a guide without lines once
    const QVariantMap p{{"pIDLote", hon}, {"pCliID", TestSession::Matriz}};
    // The empty last field is the origin, which a fee guide does not have.
    EXPECT_EQ(linhas(RelatoriosLotesSql::capaSimples(QStringLiteral("H"), false), p,
                     {"Con_NumGuia", "Con_ContratadoSol", "Con_Tipo"})
                  .first(),
              QStringLiteral("HON-0001|Hospital Executor|"));
    // Both the procedure code and the quantity are empty, leaving the bar alone: the row exists
    // for the guide, not for a line.
    EXPECT_EQ(linhas(RelatoriosLotesSql::capaCompleta(QStringLiteral("H"), false), p, {"Pro_Codigo", "Qtde"}).first(),
              QStringLiteral("|"));
}

// --- the covers' formatters ---

TEST(CapaLoteFormatoTest, PrintsAsTheCoversShowThem)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end.
    // The checks in between are EXPECTs, which do not leave the function; an ASSERT would skip the
    // restoring line.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    using namespace CapaLoteFormato;
    // The two money formats differ. QRDBText9Print pads the number to eight characters after "R$"
    // and keeps a decimal point: 1234.50 gets one blank, 0.00 gets four, and 12345678.90, already
    // eleven long, gets none. totalCompleto follows the Brazilian locale. Null prints as zero in
    // both. Address parts that are empty or blank vanish together with their label, and the
    // phone's shape follows its digit count: 8, 10, 11 or 12.
    const struct { QString obtido, esperado; } casos[] = {
        {QRDBText1Print("C"), "Consulta"},
        {QRDBText1Print("A"), "Ambulatorial"},
        {QRDBText1Print("F"), "Faturamento"},
        {QRDBText1Print("S"), "Secundária"},
        {QRDBText1Print("R"), "Internação"},
        {QRDBText1Print("N"), "N"},
        {QRDBText1Print(""), ""},
        {QRDBText9Print(1234.5), "R$ 1234.50"},
        {QRDBText9Print(12345678.9), "R$12345678.90"},
        {QRDBText9Print(QVariant()), "R$    0.00"},
        {totalCompleto(1234.5), "R$ 1.234,50"},
        {totalCompleto(QVariant()), "R$ 0,00"},
        {QRPDBText2Print("52998224725"), "52998224725"},
        {QRPDBText2Print("11222333000181"), "CNPJ: 11.222.333/0001-81"},
        {QRPDBText3Print({"Rua A", "10", "Sala 2", "Centro", "Campinas", "SP", "13010001"}),
         "Rua A, Nº: 10, Sala 2, Centro, Campinas, SP, CEP: 13.010-001"},
        {QRPDBText3Print({"Rua A", " ", "", "Centro", "Campinas", "SP", ""}), "Rua A, Centro, Campinas, SP"},
        {QRPDBText4Print("33334444"), "Telefone: 3333-4444"},
        {QRPDBText4Print("1133334444"), "Telefone: (11)3333-4444"},
        {QRPDBText4Print("11988887777"), "Telefone: (11)9 8888-7777"},
        {QRPDBText4Print("551133334444"), "Telefone: +55(11)3333-4444"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
    QLocale::setDefault(antes);
}

// --- the forms ---

class RelatoriosFormTest : public RelatoriosQueryTest
{
protected:
    // Answers the next preview by exporting its PDF; returns the file's path.
    QString exportaPreview(const QString &nome)
    {
        // The file does not exist yet when the path is returned; it is written once the test
        // clicks the report's button, hence the ASSERT on its existence after each click.
        const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
        // The answers are queued before the click, because the modal preview holds the click until
        // it closes. Exporting asks for a file name and takes this one.
        dialogs.answerSaveFile(pdf);
        // Export comes before closing, and closing is needed for the button's click to return to
        // the test.
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
            w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
            w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        return pdf;
    }
    // Finds the word whose whole text matches, so "234,50" does not hit "1.234,50". ocorrencia
    // counts from 0 and goes down on matching words only. The result points into ws, which must
    // outlive it, and is null when there is no such word.
    static const PdfProbe::Word *palavra(const QList<PdfProbe::Word> &ws, const QString &texto, int ocorrencia = 0)
    {
        for (const PdfProbe::Word &w : ws)
            if (w.text == texto && ocorrencia-- == 0)
                return &w;
        return nullptr;
    }

    // Removed together with its files when the fixture goes, so PDFs do not pass from one test to
    // another.
    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    // Set before the test body creates a form. The initial dates expected of the forms follow from
    // it: month 5 of 2024, the day May 31, and the interval from May 1 to May 31.
    TestClock relogio{QDateTime({2024, 5, 31}, {9, 0})};
};

// Drives the monthly form from its initial values to the printed page, then to a month without
// data. Two operators are billed so that the printed total, 1234.50 + 99.90 = 1334.40, differs
// from either line.
TEST_F(RelatoriosFormTest, MonthlyReportPrintsEachOperatorUnderItsHeadings)
{
    const qint64 l1 = loteAntigo("C", {2024, 5, 10});
    consulta({.total = 1234.5, .lote = l1, .recebido = 1000, .glosa = 234.5});
    honorario(loteAntigo("H", {2024, 5, 12}, kBemEstar), {2024, 5, 11}, 99.9, 99.9, 0);
    TRelatoriosFaturamento f;
    f.show();
    EXPECT_EQ(f.editMes->value(), 5);
    EXPECT_EQ(f.editAno->value(), 2024);
    EXPECT_EQ(f.editAno->minimum(), 2019);
    EXPECT_EQ(f.editAno->maximum(), 2999);

    const QString pdf = exportaPreview(QStringLiteral("mes"));
    f.Button7->click();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = PdfProbe::flatText(pdf);
    for (const char *t : {"Relatórios de Contas Faturadas", "Relatório de: 5/2024", "Qude de Guias", "Total:",
                          "Saúde Vida 1 R$ 1.234,50 R$ 234,50 R$ 1.000,00", "R$ 99,90", "R$ 1.334,40"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // the values' right edges under their headings' right edges
    const QList<PdfProbe::Word> ws = PdfProbe::words(pdf);
    // Values of the first operator's line, each distinct from the others and from the totals, so
    // the first word found is the one under the heading. The tolerance is one unit of the page's
    // coordinates.
    const struct { const char *titulo, *valor; } colunas[] = {
        {"Faturado", "1.234,50"}, {"Glosado", "234,50"}, {"Recebido", "1.000,00"}};
    for (const auto &c : colunas) {
        const PdfProbe::Word *t = palavra(ws, QString::fromLatin1(c.titulo));
        const PdfProbe::Word *v = palavra(ws, QString::fromLatin1(c.valor));
        ASSERT_TRUE(t && v) << c.titulo;
        EXPECT_NEAR(t->box.right(), v->box.right(), 1.0) << c.titulo;
    }

    // a month without lots: the message, no preview
    f.editMes->setValue(4);
    dialogs.answerMessageBox(Dialogs::Ok, frmRelatoriosFaturamento::kMsgMesVazio);
    f.Button7->click();
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 1);
}

TEST_F(RelatoriosFormTest, AttendanceUsesItsOwnDoctorListAndPrintsTheDay)
{
    // The appointment's 150.50 equals its lines, 100.00 + 50.50. Both printed lines carry the
    // appointment's total, and adding it per line would give 301.00; the expected "Valor Total"
    // counts it once.
    const qint64 exame = consulta({.dia = {2024, 5, 31}, .origem = QStringLiteral("E"), .total = 150.5});
    linha(exame, "40304361", "Hemograma completo", 100.0);
    linha(exame, "40301630", "Glicose", 50.5);
    // the agenda's doctor list, on its own row
    Dataset *medicos = DmClinica->dsMedicos;
    // The data module's list is shared with other screens. It is opened and left on its last row,
    // so that a form that reopened it or moved to the first row would be noticed at the end, when
    // its SQL and row number are compared.
    medicos->close();
    medicos->setParam(QStringLiteral("pCliID"), TestSession::Matriz);
    medicos->open();
    medicos->last();
    const QString sql = DatasetSql::sql(*medicos);
    const int linhaAtual = medicos->recNo();

    TRelatoriosFaturamento f;
    f.show();
    // no doctor chosen
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    EXPECT_EQ(f.dtpRelatorio->date(), QDate(2024, 5, 31));
    EXPECT_EQ(f.lkpMedico->currentIndex(), 0); // the first doctor by name
    EXPECT_EQ(f.lkpMedico->findText(QStringLiteral("Grupo Ortopedia")), -1);
    // The list starts on a doctor, so the selection has to be cleared to reach the message. No
    // preview may open then.
    f.lkpMedico->setCurrentIndex(-1);
    dialogs.answerMessageBox(Dialogs::Ok, frmRelatoriosFaturamento::kMsgSemMedico);
    f.Button1->click();
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 0);

    f.lkpMedico->setCurrentIndex(f.lkpMedico->findData(kMarina));
    const QString pdf = exportaPreview(QStringLiteral("dia"));
    f.Button1->click();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = PdfProbe::flatText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de atendimento")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor Total: R$ 150,50"))) << texto.toStdString();
    // Compared while the form is still alive and after it has printed, covering both its opening
    // and its report.
    EXPECT_EQ(DatasetSql::sql(*medicos), sql);
    EXPECT_EQ(medicos->recNo(), linhaAtual);
}

TEST_F(RelatoriosFormTest, CooperativeReportPrintsItsAppointmentsWithoutValues)
{
    const QString cnpj = QStringLiteral("11222333000181");
    // Three cooperatives, two of them listed: the one with status "R" is not offered, while the
    // one without CNPJ is and meets the empty result later.
    cooperativa(QStringLiteral("Unimed Horizonte"), cnpj);
    cooperativa(QStringLiteral("Coop Sem CNPJ"), QString());
    cooperativa(QStringLiteral("Coop Removida"), cnpj, "R");
    consulta({.dia = {2024, 5, 20}, .proNome = QStringLiteral("Consulta cooperada"), .cnpjSolicitante = cnpj});
    TRelatFaturamentoCompleto f;
    f.show();
    EXPECT_EQ(f.dtpDe->date(), QDate(2024, 5, 1));
    EXPECT_EQ(f.dtpAte->date(), QDate(2024, 5, 31));
    EXPECT_EQ(f.lkpCooperativa->count(), 2);

    namespace F = frmRelatFaturamentoCompleto;
    // The form opens with no cooperative chosen, so the first click already leads to this message.
    dialogs.answerMessageBox(Dialogs::Ok, F::kMsgSemCooperativa);
    f.Button1->click();
    f.lkpCooperativa->setCurrentIndex(f.lkpCooperativa->findText(QStringLiteral("Coop Sem CNPJ")));
    dialogs.answerMessageBox(Dialogs::Ok, F::kMsgVazio);
    f.Button1->click();
    f.lkpCooperativa->setCurrentIndex(f.lkpCooperativa->findText(QStringLiteral("Unimed Horizonte")));
    // June 1 lies after the end date, May 31. A cooperative with a matching appointment is chosen
    // at this point, which leaves the inverted interval as the reason for the message.
    f.dtpDe->setDate({2024, 6, 1});
    dialogs.answerMessageBox(Dialogs::Ok, F::kMsgIntervalo);
    f.Button1->click();
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 0);

    f.dtpDe->setDate({2024, 5, 1});
    const QString pdf = exportaPreview(QStringLiteral("coop"));
    f.Button1->click();
    ASSERT_TRUE(QFile::exists(pdf));
    // Wider than high: the report is printed in landscape.
    const QSizeF pagina = PdfProbe::pageSize(pdf);
    EXPECT_GT(pagina.width(), pagina.height());
    const QString texto = PdfProbe::flatText(pdf);
    for (const char *t : {"Relatório: Unimed Horizonte", "no intervalo de: 01/05/2024 até 31/05/2024",
                          "Consulta cooperada", "Maria Aparecida dos Santos", "Dra. Marina Lopes"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("R$")));
    const QList<PdfProbe::Word> ws = PdfProbe::words(pdf);
    // Starts left of the page so the first heading passes; each next heading must begin further
    // right than the one before, which fixes the order of the columns.
    double x = -1;
    for (const char *h : {"Data", "Hora", "Pront.", "Paciente", "Telefone", "Convênio", "Status", "Médico"}) {
        const PdfProbe::Word *w = palavra(ws, QString::fromUtf8(h));
        ASSERT_TRUE(w) << h;
        EXPECT_GT(w->box.left(), x) << h;
        x = w->box.left();
    }
}

// --- the older lot covers, from the lot screen ---

class CapasLoteTest : public RelatoriosFormTest
{
protected:
    // The lot screen on the operator's lots of the origin, the newest lot current.
    std::unique_ptr<TLotes> abre(LoteAntigo::Origem origem, bool porNome = false)
    {
        auto f = std::make_unique<TLotes>();
        f->show();
        // The button is found by the enum's numeric value, so the order of the enum and of the
        // screen's buttons must stay the same.
        f->origens[static_cast<int>(origem)]->setChecked(true);
        const int i = f->lkpConvenio->findData(kSaudeVida);
        // An EXPECT, because ASSERT needs a function returning void and this one returns the form.
        EXPECT_GE(i, 0);
        f->lkpConvenio->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user; the signal is sent by hand so the screen reacts as to a click.
        Q_EMIT f->lkpConvenio->activated(i);
        f->rgOrdenar->findChild<QRadioButton *>(QString::fromLatin1(porNome ? "rgOrdenar_1" : "rgOrdenar_0"))->setChecked(true);
        return f;
    }
    // Writes the lot's stored total, guide count and protocol straight into its header. It has to
    // run before the screen is opened, which is where the cover's totals are then compared.
    static void resumo(qint64 lote, double total, int qtde)
    {
        exec(QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Lot_ValorTotal=?, Lot_QtdeGuias=?, "
                            "LotProtocolo='PROT-778' WHERE Lot_Cod=?"),
             {total, qtde, lote});
    }
};

TEST_F(CapasLoteTest, SimpleCoverListsTheGuidesWithTheClinicAndTheScreensTotals)
{
    const qint64 lote = loteAntigo("E", kDia);
    consulta({.origem = QStringLiteral("E"), .total = 1234.5, .lote = lote, .numGuia = QStringLiteral("GUIA-0001")});
    // A null total, to be printed as "R$ 0.00" and not left blank.
    consulta({.origem = QStringLiteral("E"), .pac = kJoao, .total = QVariant(), .lote = lote});
    consulta({.origem = QStringLiteral("E"), .total = 10, .lote = lote, .tipo = QStringLiteral("A")});
    // 1234.50 + 10 with the null guide adding nothing, over 3 guides.
    resumo(lote, 1244.5, 3);
    auto f = abre(LoteAntigo::Origem::SADT);
    ASSERT_TRUE(f->btnPrint->isEnabled());
    const QString pdf = exportaPreview(QStringLiteral("simples"));
    f->btnPrint->click();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = PdfProbe::flatText(pdf);
    // The total is taken from the screen's label rather than written out, so the cover and the
    // screen are held to the same text.
    const QStringList esperados{QStringLiteral("LOTE SP/SADT"), QStringLiteral("Operadora: Saúde Vida"),
                             QString(QStringLiteral("Lote número: ") + QString::number(lote)), QStringLiteral("PROT-778"),
                             QStringLiteral("R$ 1234.50"), QStringLiteral("R$ 0.00"), QStringLiteral("Ambulatorial"),
                             QStringLiteral("CNPJ: 11.222.333/0001-81"), QStringLiteral("Avenida Paulista, Nº: 1000"),
                             QStringLiteral("Telefone: (11) 3333-4444"), f->lbValorTotal->text(),
                             QStringLiteral("Qtde de Guias: 3"), QStringLiteral("Página 1")};
    for (const QString &t : esperados)
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // the guide number under the card number, on the same left edge
    const QList<PdfProbe::Word> ws = PdfProbe::words(pdf);
    const PdfProbe::Word *carteira = palavra(ws, QStringLiteral("000123456"));
    const PdfProbe::Word *guia = palavra(ws, QStringLiteral("GUIA-0001"));
    ASSERT_TRUE(carteira && guia);
    EXPECT_NEAR(carteira->box.left(), guia->box.left(), 0.5);
    // Coordinates grow downwards, so a greater top means lower on the page.
    EXPECT_GT(guia->box.top(), carteira->box.top());
}

TEST_F(CapasLoteTest, CompleteCoverPrintsEachGuideOnceWithItsLines)
{
    const qint64 lote = loteAntigo("E", kDia);
    const qint64 com = consulta({.origem = QStringLiteral("E"), .total = 1234.5, .lote = lote});
    for (const char *n : {"Linha um", "Linha dois", "Linha tres", "Linha quatro"})
        linha(com, "40304361", n);
    consulta({.origem = QStringLiteral("E"), .pac = kJoao, .total = 10, .lote = lote});
    // Ordered by name, so João's guide, created second, has to be printed first.
    auto f = abre(LoteAntigo::Origem::SADT, true);
    const QString pdf = exportaPreview(QStringLiteral("completa"));
    f->btncapaLotes->click();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = PdfProbe::flatText(pdf);
    // The four lines are four rows carrying the same patient; a single occurrence shows that the
    // guide's heading is not repeated per row.
    EXPECT_EQ(texto.count(QStringLiteral("Maria Aparecida dos Santos")), 1);
    for (const char *n : {"Linha um", "Linha dois", "Linha tres", "Linha quatro", "R$ 1.234,50", "R$ 10,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(n))) << n;
    // "Nome": João's guide, without lines, before Maria's
    EXPECT_LT(texto.indexOf(QStringLiteral("João Pedro Oliveira")), texto.indexOf(QStringLiteral("Maria Aparecida")));

    // a fee lot: the guide's number, the executing contractor, no origin
    honorario(loteAntigo("H", kDia), kDia, 175.25);
    // A new screen, opened after the fee lot was created, so its list includes it; the first
    // screen is still open beside it.
    auto h = abre(LoteAntigo::Origem::Honorario);
    const QString pdfH = exportaPreview(QStringLiteral("honorario"));
    h->btncapaLotes->click();
    ASSERT_TRUE(QFile::exists(pdfH));
    const QString textoH = PdfProbe::flatText(pdfH);
    for (const char *t : {"LOTE HONORARIO", "HON-0001", "Hospital Executor", "R$ 175,25"})
        EXPECT_TRUE(textoH.contains(QString::fromUtf8(t))) << t << "\n" << textoH.toStdString();
}

} // namespace

} // namespace RelatoriosFaturamentoCasos

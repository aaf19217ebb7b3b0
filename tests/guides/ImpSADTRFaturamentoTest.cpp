// The stored 3.x SP/SADT guide's two sheets, printed through their entry functions on the
// database and read back from the captured PDFs: the requester's state as its numeric code, the
// logo rule on both sheets, the observation under its underscores, the line bands of a guide
// without lines, the expense total with thousands, a guide without expenses, another clinic's guide.
#include <gtest/gtest.h>

#include "DmClinicaDados.h"
#include "ImpSADTRFaturamento.h"
#include "LogoTeste.h"
#include "PdfProbe.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QAction>
#include <QWidget>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace imp_sadtr_faturamento_test {

namespace {

// The SQL in carregaImpressao() repeats these numbers as literals, so an id has to be changed in
// both places.
constexpr qint64 kGuia = 969701;       // clinic 1, operator without logo, two lines, expenses
constexpr qint64 kGuiaVazia = 969702;  // clinic 1, operator with logo, no lines, no expenses
constexpr qint64 kGuiaFilialImpressao = 969703; // clinic 2
// The requester's Med_ID in cad_medicos. It equals kGuia by number alone; the two are keys of
// different tables.
constexpr qint64 kSolicitante = 969701;

// Loads three guides with their operators, patients, doctors, lines and expenses. The first
// guide's amounts agree with each other: lines of 46.20 and 15.20 make 61.40 of procedures,
// expenses of 30 and 1200 make 1230, and together they give 1291.40. The requester is registered
// in DF and the executing doctor in SP, so the two states can be told apart on the sheet.
void carregaImpressao()
{
    TestDatabase::execAsRoot(QStringLiteral(R"SQL(
INSERT INTO vestrel35_clientes.cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, Op_Particular,
  Op_RegANS, Op_Logomarca)
VALUES (1, 969701, '2026-01-02', 'Operadora Sem Marca', 'Fantasia Sem Marca', 'A', 'N', '412345', NULL),
       (1, 969702, '2026-01-02', 'Operadora Com Marca', 'Fantasia Com Marca', 'A', 'N', '412346', NULL),
       (2, 969703, '2026-01-02', 'Operadora da Filial', 'Filial', 'A', 'N', '412347', NULL);
INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status)
VALUES (1, 969701, '2026-01-02', 'Paciente Impressa', 'A'), (2, 969703, '2026-01-02', 'Paciente Filial', 'A');
INSERT INTO vestrel35_clientes.cad_medicos (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status,
  Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo)
VALUES (1, 969701, '2026-01-02', 'Dra. Solange Solicitante', 'x', 'N/P', 'A', '7711', 'DF', '06', 'CRM', 'CRM7711', '',
        '225125'),
       (1, 969702, '2026-01-02', 'Dr. Ernesto Executante', 'x', 'N/P', 'A', '7722', 'SP', '06', 'CRM', 'CRM7722', '',
        '225120');
INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status,
  Con_Origem, Op_ID, Pac_Codigo, Pac_Matricula, Con_NumGuia, Med_IDSolicitante, Cbo_CodigoSolicitante,
  Con_ContratExecOpCNPJ, Con_ContratadoExec, Con_Contratado_CnesExecutante, Con_IndicacaoClinica, Con_ObservacaoGuia,
  Con_TotalProced, Con_TotalGases, Con_TotalTaxasAlu, Con_TotalGeral)
VALUES (1, 969701, '2026-03-10', '08:00', '2026-03-10 08:00', 969702, 'R', 'E', 969701, 969701, 'CART-0001',
        'GP-4401', 969701, '225125', 'EXEC-77', 'Clínica Executora', '7654321', 'Dor torácica aguda',
        'Paciente em jejum', 61.4, 30, 1200, 1291.4),
       (1, 969702, '2026-03-10', '09:00', '2026-03-10 09:00', 969702, 'R', 'E', 969702, 969701, 'CART-0002',
        'GP-4402', 969701, '225125', 'EXEC-77', 'Clínica Executora', '7654321', NULL, NULL, 0, 0, 0, 0),
       (2, 969703, '2026-03-10', '09:00', '2026-03-10 09:00', 969702, 'R', 'E', 969703, 969703, 'CART-0003',
        'GP-4403', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 10, 0, 10);
INSERT INTO vestrel35_clientes.consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS,
  Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Red, Pro_Porte, Pro_Seq, Med_ID, Med_Nome, Grau_ID,
  Con_CodOpCPF, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo)
VALUES (969701, 969701, '40805018', 'RX - Tórax PA e perfil', '22', 1, 1, 46.2, 46.2, 1, 0, 1, 969702,
        'Dr. Ernesto Executante', '00', 'CPF-EXEC', '06', '7722', 'SP', '225120'),
       (969702, 969701, '40301630', 'Hemograma completo', '22', 1, 1, 15.2, 15.2, 1, 0, 2, 969702,
        'Dr. Ernesto Executante', '00', 'CPF-EXEC', '06', '7722', 'SP', '225120');
INSERT INTO vestrel35_clientes.consulta_outrasdespesas (Cli_ID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas,
  Out_dataExecucao, term_Codigo, pro_codigo, Out_descricaoProcedimento, Out_quantidadeExecutada, Out_unidadeMedida,
  Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal)
VALUES (1, 969701, 1, '01', '2026-03-10', '18', '60000015', 'Oxigênio medicinal', 3, '036', 1, 10, 30),
       (1, 969701, 2, '07', '2026-03-10', '18', '60033010', 'Taxa de sala', 1, '036', 1, 1200, 1200),
       (2, 969703, 1, '01', '2026-03-10', '18', '60000015', 'Oxigênio da filial', 1, '036', 1, 10, 10);
)SQL"));
}

// Prints through the entry functions with the preview window driven by a script, then works on the
// text of the exported PDF. Rows and login are set up again for each test.
class ImpSADTRFaturamentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ids are fixed, so rows left over from an earlier test would clash with the inserts
        // that follow.
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos",
                             "vestrel35_clientes.consulta_outrasdespesas", "vestrel35_clientes.cad_operadoras",
                             "vestrel35_clientes.cad_paciente", "vestrel35_clientes.cad_medicos"});
        carregaImpressao();
        TestSession::loginAs(TestSession::User::Administrador);
    }

    // The application's own client connection, which the entry functions under test receive as an
    // argument.
    DbConnection &conn() { return *DmClinica->UniConnectionCliente; }

    // Previews one sheet of a guide of clinic 1, exports the preview and gives the PDF's text.
    QString previa(const std::function<ReportResult()> &imprime)
    {
        // The counter gives each preview its own file, previa1.pdf, previa2.pdf and so on, because
        // one test may print several times.
        const QString pdf = m_pasta.filePath(QStringLiteral("previa%1.pdf").arg(++m_n));
        // The answers have to be ready before imprime() runs: the preview is modal, so control
        // does not come back here until it is closed.
        ScriptedDialogs dialogs;
        dialogs.answerSaveFile(pdf);
        // Runs while the preview is open. The export asks for a file name and gets the path
        // scripted above; closing the window afterwards lets imprime() return.
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
            w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
            w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        EXPECT_EQ(imprime(), ReportResult::Done);
        // Runs of white space become one blank, so that the tests can look for neighbouring fields
        // such as "7711 53 225125" without depending on the layout.
        return PdfProbe::flatText(pdf).simplified();
    }
    // Fixed to clinic 1, so guides of another clinic are tested by calling the entry functions
    // directly.
    QString guia(qint64 conCodigo)
    {
        return previa([&] { return ImpSADTRFaturamento::imprimeGuia(conn(), 1, conCodigo, nullptr); });
    }
    QString despesas(qint64 conCodigo)
    {
        return previa([&] { return ImpSADTRFaturamento::imprimeOutrasDespesas(conn(), 1, conCodigo, nullptr); });
    }

    QTemporaryDir m_pasta;
    int m_n = 0;
};

} // namespace

TEST_F(ImpSADTRFaturamentoTest, TheGuideSheetPrintsTheStoredGuideItsLinesAndTheirProfessionals)
{
    const QString t = guia(kGuia);
    // The amounts follow from the loaded rows: 46,20 is one line, 1.200,00 the rates, and 1.291,40
    // the sum of procedures, gases and rates.
    for (const char *esperado :
         {"GUIA DE SOLICITAÇÃO E DE REALIZAÇÃO DE SERVIÇO PROFISSIONAL /",
          "SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT", "GP-4401", "969701", "412345", "CART-0001",
          "Paciente Impressa", "Dra. Solange Solicitante", "7711", "Dor torácica aguda", "EXEC-77", "Clínica Executora",
          "RX - Tórax PA e perfil", "40805018", "Hemograma completo", "46,20", "Dr. Ernesto Executante", "CPF-EXEC",
          "Identificação do(s) Profissiona(is) Executante(s)", "Total Geral da Conta R$", "1.291,40", "1.200,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // the lines' professionals keep their state's letters; the requester's prints as its code
    EXPECT_TRUE(t.contains(QStringLiteral(" SP "))) << t.toStdString();
    // The blanks around the letters keep the search from matching inside a longer word. DF is the
    // requester's stored state and SP that of the lines' professional.
    EXPECT_FALSE(t.contains(QStringLiteral(" DF "))) << t.toStdString();
    // without a logo the operator's name prints; the observation comes after its two underscore lines
    EXPECT_TRUE(t.contains(QStringLiteral("Operadora Sem Marca")));
    const qsizetype sublinhado = t.indexOf(QStringLiteral("_____"));
    // indexOf() gives -1 when nothing is found, and then the comparison below would hold for an
    // observation anywhere in the text.
    ASSERT_GE(sublinhado, 0);
    EXPECT_GT(t.indexOf(QStringLiteral("Paciente em jejum")), sublinhado);
}

TEST_F(ImpSADTRFaturamentoTest, TheRequestersStatePrintsAsItsNumericCode)
{
    // Each row pairs the stored letters with the code expected on the sheet. "EX" has a code as
    // well, and an empty state prints nothing.
    const struct
    {
        const char *uf;
        const char *impresso; // nullptr: nothing
    } casos[] = {{"DF", "53"}, {"EX", "98"}, {"", nullptr}};
    for (const auto &c : casos) {
        // Changes the requester's own record. The guide is printed anew in each round, so the
        // sheet must show the state as it is stored at that moment.
        TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_CRMUF = '%1' "
                                                "WHERE Med_ID = %2")
                                     .arg(QLatin1String(c.uf))
                                     .arg(kSolicitante));
        const QString t = guia(kGuia);
        // the state box sits between the council's number and the CBO
        const QString esperado = c.impresso ? QStringLiteral("7711 %1 225125").arg(QLatin1String(c.impresso))
                                            : QStringLiteral("7711 225125");
        EXPECT_TRUE(t.contains(esperado)) << c.uf << "\n" << t.toStdString();
    }
}

TEST_F(ImpSADTRFaturamentoTest, AGuideWithoutLinesStillPrintsBothLineBandsAndTheLogoReplacesTheName)
{
    // The logo is bound as a parameter because PNG bytes cannot be put into the statement's text.
    // carregaImpressao() leaves it NULL for this operator.
    TestDatabase::exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_Logomarca = ? WHERE Op_ID = ?"),
                       {LogoTeste::png(QColor(20, 90, 160)), 969702});
    const QString t = guia(kGuiaVazia);
    // One heading from each of the two bands: the procedure lines and their professionals. The
    // guide has no row for either, so the bands must be printed without data.
    EXPECT_TRUE(t.contains(QStringLiteral("28-Valor Total-R$"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("36-Código CBO"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Operadora Com Marca")));
    // Shows that the sheet is really this guide's, so the operator's name is missing because of
    // the logo and not because something else was printed.
    EXPECT_TRUE(t.contains(QStringLiteral("GP-4402")));
}

TEST_F(ImpSADTRFaturamentoTest, TheExpensesSheetTotalsTheSixExpenseGroups)
{
    // The loaded expenses are 30 of gases and 1200 of rates, hence 1.230,00. The guide's own total
    // is larger by the 61,40 of procedures.
    const QString t = despesas(kGuia);
    for (const char *esperado : {"GUIA DE OUTRAS DESPESAS", "Operadora Sem Marca", "412345", "GP-4401", "EXEC-77",
                                 "Clínica Executora", "7654321", "Oxigênio medicinal", "Taxa de sala", "R$ 1.230,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // the guide's general total (with the procedures) is not the expenses'
    EXPECT_FALSE(t.contains(QStringLiteral("1.291,40")));
}

TEST_F(ImpSADTRFaturamentoTest, NoExpensesOrAnotherClinicsGuidePrintNothing)
{
    // a preview opened here would be an unexpected modal window and fail the test
    {
        // The script lives in this inner block alone, so the message about missing expenses is not
        // expected for the calls after it.
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, ImpSADTRFaturamento::kSemDespesas);
        EXPECT_EQ(ImpSADTRFaturamento::imprimeOutrasDespesas(conn(), 1, kGuiaVazia, nullptr), ReportResult::Empty);
    }
    // This guide exists, but in clinic 2. Asked for with clinic 1 it must count as not found on
    // both sheets, although its number is right.
    EXPECT_EQ(ImpSADTRFaturamento::imprimeGuia(conn(), 1, kGuiaFilialImpressao, nullptr), ReportResult::Empty);
    EXPECT_EQ(ImpSADTRFaturamento::imprimeOutrasDespesas(conn(), 1, kGuiaFilialImpressao, nullptr),
              ReportResult::Empty);
    // The reader returns an empty optional, so the refusal is already made when the guide is read
    // and not just when it is printed.
    EXPECT_FALSE(ImpSADTRFaturamento::leGuia(conn(), 1, kGuiaFilialImpressao).has_value());
    // the branch reads its own
    const auto filial = ImpSADTRFaturamento::leOutrasDespesas(conn(), 2, kGuiaFilialImpressao);
    // Ends the test before an empty optional is dereferenced. Finding the single line here also
    // proves that the empty results above came from the clinic asked for and not from missing
    // rows.
    ASSERT_TRUE(filial.has_value());
    EXPECT_EQ(filial->linhas.size(), 1);
    EXPECT_EQ(filial->linhas.first().descricao, QStringLiteral("Oxigênio da filial"));
}

} // namespace imp_sadtr_faturamento_test

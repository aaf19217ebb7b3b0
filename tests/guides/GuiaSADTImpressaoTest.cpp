// "Imprimir" of the SP/SADT guide editors (clinic and billing side) on the demo guide 65001 of
// Saúde Vida (an operator without logo; appointment 65001): the guide goes to the printer, the
// cooperative hiding follows the charge kind stored at the click, and on request the
// other-expenses guide opens in a preview (exported to a PDF here). Printing writes nothing.
#include "CapturedPrinter.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "FormDriver.h"
#include "GuiaSADTImpressao.h"
#include "LogoTeste.h"
#include "PdfProbe.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"
#include "frmTISSGuiaSPSADTExamesV400.h"

#include <QAction>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_sadt_impressao_test {

namespace {

// Guide and appointment share the number 65001 but are separate keys: this one is matched against
// GuID and GuiID, the next one goes into Con_Codigo and into the opening data of the editors.
constexpr int kGuia = 65001;
constexpr qint64 kConsultaSADTImpressao = 65001;

// Reset before each test, because the tests change charge kinds, clinics, expenses and the
// operator's logo in place. A test that writes to a further table has to add it here, or its rows
// reach the next test.
const QStringList kTabelasGuiaSADTImpressao{
    "vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
    "vestrel35_guias.consulta_outrasdespesas", "vestrel35_clientes.cad_operadoras", "vestrel35_clientes.cad_paciente"};

// The five contracted-provider values, each its own text so a blank one is seen.
const QStringList kCinco{"SOL7788", "Hospital Solicitante Norte", "EXE5566", "Laboratório Executante Sul", "7654321"};

// Selects which of the two editors a test opens; abre turns it into the concrete form.
enum class LadoSADTImpressao { Clinica, Faturamento };

// Prepares the guide in the database, opens either editor on it and scripts the dialogs a print
// brings up. The usual order in a test is rows first, then responde, then the click: the answers
// have to be waiting before a modal dialog appears.
class ImpressaoSADTTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the UPDATE below, which changes rows that the reset puts back.
        TestDatabase::reset(kTabelasGuiaSADTImpressao);
        conn = makeTestConnection();
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
        // Writes the values of kCinco into the guide, so the print can be searched for each of
        // them. They differ from the clinic's own name and code, which lets a test tell stored
        // values from those a switch of the charge kind fills in.
        exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET ContratadoSolOperadora='SOL7788', "
                            "NomeContratadoSol='Hospital Solicitante Norte', CodigoOperadora='EXE5566', "
                            "NomeContratadoExecutante='Laboratório Executante Sul', CnesExecutante='7654321', "
                            "NomeSocial='Apelido Social', VersaoTISS=5 "
                            "WHERE GuID=%1")
                 .arg(kGuia));
    }

    void exec(const QString &sql) { conn->execute(sql); }

    // Returns either editor through their common base, so the same steps run on both sides. The
    // caller owns the form, which is destroyed when the pointer goes out of scope.
    std::unique_ptr<TGuiaSPSADTEditorV400> abre(LadoSADTImpressao lado)
    {
        std::unique_ptr<TGuiaSPSADTEditorV400> f;
        if (lado == LadoSADTImpressao::Clinica) {
            // Each side has its own opening structure, though both carry the appointment and the
            // guide under the same field names.
            f = std::make_unique<TTISSGuiaSPSADTExamesV400>(
                Aberturas::GuiaSADTV400{.CstNumeroAGUIASPExamesA = kConsultaSADTImpressao, .IDDaGuiaSPE = kGuia});
        } else {
            f = std::make_unique<TTISSGuiaSPSADTExamesFaturamentoV400>(Aberturas::GuiaSADTFaturamentoV400{
                .CstNumeroAGUIASPExamesA = kConsultaSADTImpressao, .IDDaGuiaSPE = kGuia});
        }
        f->show();
        return f;
    }

    // The expense question answered with `resposta` (NoButton: none may come); on Yes the
    // preview is exported to a PDF whose path is returned.
    QString responde(Dialogs::Button resposta)
    {
        // Nothing is scripted in this case, and the empty path tells the caller that no PDF is to
        // be expected.
        if (resposta == Dialogs::NoButton)
            return {};
        // Queued before the click, since the question blocks the click until it is answered.
        dialogs.answerMessageBox(resposta, GuiaSADTImpressao::kPerguntaOutrasDespesas);
        if (resposta != Dialogs::Yes)
            return {};
        // The counter gives each export its own name (despesas-1.pdf, then despesas-2.pdf), so a
        // file left by an earlier print of the same test cannot pass for the new one.
        const QString pdf = pasta.filePath(QStringLiteral("despesas-%1.pdf").arg(++m_pdfs));
        // The file name has to be waiting before the preview opens, because the export triggered
        // in the callback below asks for it.
        dialogs.answerSaveFile(pdf);
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
            // Exports first and closes second. Without the closing action the modal preview would
            // stay open and the click on the print button would not return.
            w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
            w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        // The path is returned before the file exists; it is written while the test clicks the
        // print button.
        return pdf;
    }

    // Everything the print could touch, as text.
    QString estado()
    {
        QString s;
        // The guide, its procedures and its expenses in turn. The rows are sorted by their keys,
        // because two snapshots are compared as text and a different row order would look like a
        // write.
        for (const QString &sql :
             {QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1"),
              QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1 "
                             "ORDER BY GuiProcedID"),
              QStringLiteral("SELECT * FROM vestrel35_guias.consulta_outrasdespesas WHERE GuID=%1 ORDER BY Out_ID")}) {
            // The three statements name the guide's column differently (GuID or GuiID) but share
            // the one placeholder.
            QSqlQuery q = conn->exec(sql.arg(kGuia));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    s += q.value(i).toString() + QLatin1Char('|');
            // Closes the part of one table, so a value cannot move from one table to the next
            // without changing the text.
            s += QLatin1Char('\n');
        }
        return s;
    }

    // Gases 10.00 and a daily rate 20.00 as the guide's expenses, procedures of 100.00.
    void despesasDeTrinta()
    {
        // Removes the demo expenses first, for whatever clinic, so that the sums below rest on the
        // inserted rows alone.
        exec(QStringLiteral("DELETE FROM vestrel35_guias.consulta_outrasdespesas WHERE GuID=%1").arg(kGuia));
        // Two rows belong to clinic 1 and add up to 30. The third has the same guide but clinic 2
        // and the striking value 999, so it shows up at once if a query forgets to filter by
        // clinic.
        exec(QStringLiteral(
                 "INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, Out_sequencialItem, "
                 "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_quantidadeExecutada, "
                 "Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal, "
                 "Out_descricaoProcedimento) VALUES "
                 "(1, %1, %2, 1, '01', CURDATE(), '18', '60031040', 1, '019', 1, 10, 10, 'Oxigênio medicinal'), "
                 "(1, %1, %2, 2, '05', CURDATE(), '18', '60001011', 1, '036', 1, 20, 20, 'Diária de enfermaria'), "
                 "(2, %1, %2, 3, '01', CURDATE(), '18', '60031058', 1, '019', 1, 999, 999, 'Gás de outra clínica')")
                 .arg(kGuia)
                 .arg(kConsultaSADTImpressao));
        // The line with the key 65001 gets 60 and the guide's other line gets 40, together the 100
        // stored as the total of procedures below.
        exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET VrUnit=IF(GuiProcedID=65001, "
                            "60, 40), VrTotal=IF(GuiProcedID=65001, 60, 40) WHERE GuiID=%1")
                 .arg(kGuia));
        // The stored totals follow the rows: 100 + 10 + 20 = 130. The expense guide has to show
        // 30, so printing the stored grand total instead would be noticed.
        exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET VrTotalProced=100, VrTotalGases=10, "
                            "VrTotalDiarias=20, VrTotalTaxasAlugueis=0, VrTotalGerarl=130 WHERE GuID=%1")
                 .arg(kGuia));
    }

    // The tests' own connection, used to prepare rows as another desk would and to read back what
    // the editors stored.
    std::unique_ptr<DbConnection> conn;
    ScriptedDialogs dialogs;
    // Holds the exported PDFs and is deleted with its contents when the test object goes away.
    QTemporaryDir pasta;

private:
    int m_pdfs = 0;
};

QByteArray logoPng()
{
    return LogoTeste::png(QColor(30, 120, 60));
}

} // namespace

// Runs both editors with an agreement guide ("C") and a cooperative guide ("O"). The guide goes to
// the printer in all four cases; the contracted-provider values appear for "C" only.
TEST_F(ImpressaoSADTTest, BothSidesPrintStraightToThePrinterACooperativeGuideWithoutTheContractedProviders)
{
    struct Caso
    {
        LadoSADTImpressao lado;
        const char *tipo;
        // Whether the values of kCinco are expected on the paper.
        bool mostra;
    };
    for (const Caso &c :
         {Caso{LadoSADTImpressao::Clinica, "C", true}, Caso{LadoSADTImpressao::Clinica, "O", false},
          Caso{LadoSADTImpressao::Faturamento, "C", true}, Caso{LadoSADTImpressao::Faturamento, "O", false}}) {
        SCOPED_TRACE(std::string(c.lado == LadoSADTImpressao::Clinica ? "clinic " : "billing ") + c.tipo);
        // Stored before the form opens, so here the form and the database agree on the kind; the
        // next test lets them differ.
        exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoCobranca=%1 WHERE GuID=%2")
                 .arg(TestDatabase::literal(QLatin1String(c.tipo)))
                 .arg(kGuia));
        // A new capture for each case, so the job looked at is always number 0 and the count
        // starts again from none.
        CapturedPrinter printer;
        // The question is declined because only the SP/SADT guide matters here; with Yes a preview
        // would open as well.
        responde(Dialogs::No);
        auto f = abre(c.lado);
        // Stops the test when the button is off, since the checks on the printed job would then
        // say nothing about the printing.
        ASSERT_TRUE(f->btnImprime->isEnabled());
        FormDriver(f.get()).click("btnImprime");
        ASSERT_EQ(printer.jobs().size(), 1);
        EXPECT_FALSE(printer.jobs().first().preview);
        EXPECT_EQ(printer.printerChoices(), 0); // no printer asked for
        const QString texto = printer.simplifiedText(0);
        // These texts are expected for both charge kinds. The captions "Código na Operadora",
        // "Nome do Contratado" and "Código CNES" are among them, so a cooperative guide keeps its
        // captions and loses just the values.
        for (const char *sempre : {"DIAGNÓSTICO E TERAPIA - SP/SADT", "Heloísa Barreto Campos", "0000065001",
                                   "40304361", "Hemograma com contagem de plaquetas ou frações", "40302040",
                                   "Dr. José Araújo", "Código na Operadora", "Nome do Contratado", "Código CNES",
                                   "Apelido Social"}) // the social name prints for every version
            EXPECT_TRUE(texto.contains(QString::fromUtf8(sempre))) << sempre << "\n" << texto.toStdString();
        // Comparing with mostra checks both directions: each value has to be there for "C" and has
        // to be gone for "O".
        for (const QString &v : kCinco)
            EXPECT_EQ(texto.contains(v), c.mostra) << v.toStdString();
        EXPECT_TRUE(dialogs.sawText(GuiaSADTImpressao::kPerguntaOutrasDespesas));
    }
}

TEST_F(ImpressaoSADTTest, TheChargeKindIsReadAtTheClickAndEachPrintStartsWithEveryBoxShown)
{
    // One capture for both prints: job 0 is the cooperative guide, job 1 the one after the switch
    // back.
    CapturedPrinter printer;
    auto f = abre(LadoSADTImpressao::Clinica);
    FormDriver drive(f.get());
    // another desk makes it cooperative after it was shown
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoCobranca='O' WHERE GuID=%1").arg(kGuia));
    responde(Dialogs::No);
    // The form was loaded while the guide had its former kind and has not been reloaded. The
    // hidden values in job 0 therefore show that the print reads the kind from the database.
    drive.click("btnImprime");
    // the editor switches it back to convênio (the clinic's own values); validated again, it prints
    ASSERT_TRUE(f->TrocaCooperativaPorConvenio());
    EXPECT_FALSE(f->btnImprime->isEnabled()); // a changed guide waits for its check
    // Validates the switched guide again, which turns the print button back on.
    drive.click("btnSave");
    ASSERT_TRUE(f->btnImprime->isEnabled());
    responde(Dialogs::No);
    drive.click("btnImprime");
    ASSERT_EQ(printer.jobs().size(), 2);
    const QString cooperativa = printer.simplifiedText(0);
    const QString convenio = printer.simplifiedText(1);
    for (const QString &v : kCinco)
        EXPECT_FALSE(cooperativa.contains(v)) << v.toStdString();
    // The switch has put the clinic's own name and code into the guide. Finding them in job 1
    // shows that what job 0 had hidden did not stay hidden for the following print of the same
    // form.
    EXPECT_TRUE(convenio.contains(QStringLiteral("Clínica São Lucas Ltda."))) << convenio.toStdString();
    EXPECT_TRUE(convenio.contains(QStringLiteral("100234"))) << convenio.toStdString();
    EXPECT_FALSE(cooperativa.contains(QStringLiteral("Clínica São Lucas Ltda.")));
}

TEST_F(ImpressaoSADTTest, TheExpenseGuideComesOnlyOnRequestWithTheExpensesWithoutProceduresAsItsTotal)
{
    // Called once for all cases: the rows and the later changes to them stay from one case to the
    // next.
    despesasDeTrinta();
    struct Caso
    {
        const char *nome;
        bool despesas;
        bool comLogo;
        Dialogs::Button resposta; // NoButton: no question
    };
    // The order matters, because nothing is reset between cases. The logo is stored only after
    // both cases without one have run, and the expenses are deleted last.
    for (const Caso &c : {Caso{"answered No", true, false, Dialogs::No}, Caso{"answered Yes", true, false, Dialogs::Yes},
                          Caso{"with the operator's logo", true, true, Dialogs::Yes},
                          Caso{"without expenses", false, false, Dialogs::NoButton}}) {
        SCOPED_TRACE(c.nome);
        // Deletes the rows of clinic 1 only. The row of 999 for clinic 2 stays on the same guide,
        // so this case also shows that another clinic's expense does not bring up the question.
        if (!c.despesas)
            exec(QStringLiteral("DELETE FROM vestrel35_guias.consulta_outrasdespesas WHERE GuID=%1 AND Cli_ID=1")
                     .arg(kGuia));
        if (c.comLogo) {
            // The picture is written as a hexadecimal literal (0x...), which puts the binary bytes
            // into the statement without any quoting.
            TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_Logomarca=0x%1 "
                                                    "WHERE Op_ID=30001 AND Cli_ID=1")
                                         .arg(QString::fromLatin1(logoPng().toHex())));
        }
        CapturedPrinter printer;
        // The dialog history runs through all cases of the loop. Remembering its length here lets
        // the check below look only at what this case has brought up.
        const int vistas = int(dialogs.shown().size());
        const QString pdf = responde(c.resposta);
        auto f = abre(LadoSADTImpressao::Clinica);
        FormDriver(f.get()).click("btnImprime");
        ASSERT_EQ(printer.jobs().size(), 1); // the SP/SADT guide only; the expense guide is a preview
        bool perguntou = false;
        // Searches the new entries alone; looking through the whole history would find the
        // question of an earlier case.
        for (qsizetype i = vistas; i < dialogs.shown().size(); ++i)
            perguntou |= dialogs.shown()[i].text == GuiaSADTImpressao::kPerguntaOutrasDespesas;
        EXPECT_EQ(perguntou, c.resposta != Dialogs::NoButton);
        // Without a Yes no preview opens and there is no PDF to read, so the case ends here.
        if (c.resposta != Dialogs::Yes) {
            EXPECT_TRUE(pdf.isEmpty());
            continue;
        }
        // The export ran inside the click above, so the file has to exist by now.
        ASSERT_TRUE(QFile::exists(pdf));
        const QString texto = PdfProbe::flatText(pdf);
        // The amounts are those of the two own rows, 10,00 and 20,00, and their sum. "R$ 30,00" is
        // searched with its currency sign, since "30,00" alone would also be found within
        // "130,00".
        for (const char *esperado : {"GUIA DE OUTRAS DESPESAS", "412345", "0000065001", "EXE5566",
                                     "Laboratório Executante Sul", "7654321", "Oxigênio medicinal",
                                     "Diária de enfermaria", "Total de Gases Medicinais R$", "10,00",
                                     "Total de Diárias R$", "20,00", "Total Geral R$", "R$ 30,00"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("130,00"))); // the guide's total, with the procedures
        EXPECT_FALSE(texto.contains(QStringLiteral("Gás de outra clínica")));
        EXPECT_FALSE(texto.contains(QStringLiteral("999")));
        // without logo the trade name heads the sheet; with it, the picture
        EXPECT_EQ(PdfProbe::images(pdf), c.comLogo ? 1 : 0);
        // The trade name stands in for the logo, so exactly one of the two may be on the sheet.
        EXPECT_EQ(texto.contains(QStringLiteral("Saúde Vida")), !c.comLogo) << texto.toStdString();
    }
}

TEST_F(ImpressaoSADTTest, PrintingWritesNothing)
{
    despesasDeTrinta();
    // Taken after the expenses are prepared, so a difference later on can only come from the
    // editors.
    const QString antes = estado();
    CapturedPrinter printer;
    for (const LadoSADTImpressao lado : {LadoSADTImpressao::Clinica, LadoSADTImpressao::Faturamento}) {
        // Answering Yes takes the longest path: question, preview, export and closing, all of
        // which has to leave the rows alone.
        responde(Dialogs::Yes);
        auto f = abre(lado);
        FormDriver(f.get()).click("btnImprime");
        // Closing the editor belongs to the check, as an editor could also write when it closes.
        FormDriver(f.get()).click("btnClose");
    }
    // One job for each side. The expense guides were previews and add none, and the count proves
    // that both clicks really printed.
    EXPECT_EQ(printer.jobs().size(), 2);
    EXPECT_EQ(estado(), antes);
}

TEST_F(ImpressaoSADTTest, AnotherClinicsGuidePrintsNothing)
{
    CapturedPrinter printer;
    // shown here, then moved to the branch by another desk: the click finds no guide of the clinic
    auto f = abre(LadoSADTImpressao::Clinica);
    // The button is still on because the form was loaded while the guide belonged to the clinic;
    // only the click can discover the change.
    ASSERT_TRUE(f->btnImprime->isEnabled());
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET Cli_ID=2 WHERE GuID=%1").arg(kGuia));
    FormDriver(f.get()).click("btnImprime");
    // opened as the branch's guide: nothing shown, and the print itself finds nothing either
    auto g = abre(LadoSADTImpressao::Clinica);
    EXPECT_FALSE(g->btnImprime->isEnabled());
    // Calls the print directly, past the disabled button, so the routine's own handling of an
    // empty guide is tested and not only the state of the button.
    GuiaSADTImpressao::imprime(g->dsGuia, g->dsGuiaEdit, g.get());
    EXPECT_TRUE(printer.jobs().isEmpty());
    // A guide that is not found must not lead to the question about its expenses either.
    EXPECT_FALSE(dialogs.sawText(GuiaSADTImpressao::kPerguntaOutrasDespesas));
    // the expense rows are read for the session's clinic only
    EXPECT_EQ(GuiaSADTImpressao::taxasDaGuia(*conn, 1, kGuia).size(), 3);
    // The guide now belongs to clinic 2 but its three expense rows still carry clinic 1, so the
    // result is empty: the rows are chosen by their own clinic, not by the guide's.
    EXPECT_TRUE(GuiaSADTImpressao::taxasDaGuia(*conn, 2, kGuia).isEmpty());
}

TEST_F(ImpressaoSADTTest, TheDemoGuidePassesTheCheckAndPrintsItsExpenseGuide)
{
    // Repeats the reset to take back the provider values and the version that SetUp writes; this
    // test is about the demo rows themselves.
    TestDatabase::reset(kTabelasGuiaSADTImpressao); // the demo rows as shipped
    // validated again from scratch: the check finds nothing missing
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='A' WHERE GuID=%1").arg(kGuia));
    {
        // The block ends the first form before the state is read back and a second form is opened,
        // which then has to find the print button enabled from the stored state alone.
        auto f = abre(LadoSADTImpressao::Clinica);
        FormDriver(f.get()).click("btnSave");
    }
    QSqlQuery q = conn->exec(
        QStringLiteral("SELECT GuValida, GuTipoCobranca FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1")
            .arg(kGuia));
    ASSERT_TRUE(q.next());
    // "V" is the state after a passing check; the "A" set above would have stayed after a failing
    // one.
    EXPECT_EQ(q.value(0).toString(), "V");
    EXPECT_EQ(q.value(1).toString(), "C");
    QSqlQuery op = conn->exec(
        QStringLiteral("SELECT Op_Logomarca FROM vestrel35_clientes.cad_operadoras WHERE Op_ID=30001 AND Cli_ID=1"));
    ASSERT_TRUE(op.next());
    EXPECT_TRUE(op.value(0).toByteArray().isEmpty()); // an operator without logo

    CapturedPrinter printer;
    const QString pdf = responde(Dialogs::Yes);
    auto f = abre(LadoSADTImpressao::Clinica);
    ASSERT_TRUE(f->btnImprime->isEnabled());
    FormDriver(f.get()).click("btnImprime");
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(printer.simplifiedText(0).contains(QStringLiteral("Clínica São Lucas Ltda.")));
    const QString texto = PdfProbe::flatText(pdf);
    // The three amounts are the demo expenses, and the total is their sum: 25 + 350 + 45 = 420.
    // The trade name heads the sheet because the operator has no logo.
    for (const char *esperado :
         {"Saúde Vida", "Oxigênio medicinal (por hora)", "Diária de apartamento",
          "Taxa de sala de procedimento ambulatorial", "25,00", "350,00", "45,00", "R$ 420,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

} // namespace guia_sadt_impressao_test

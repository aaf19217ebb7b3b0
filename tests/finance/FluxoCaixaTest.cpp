// The cash flow: one filter for the list and its six totals (so "Caixa:" is always inflows plus
// outflows of the listed rows), the month list newest first, the text search beginning with what
// was typed ("%" and "_" literal), another clinic's rows kept out; the screen driven offscreen
// with its month preselected from the clock, and its print read back from the PDF.
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "FixedClock.h"
#include "FluxoCaixa.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "RepasseFixture.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"
#include "frmFluxoDeCaixa.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

namespace FluxoCaixaCasos {

using RepasseTeste::sql;
using namespace FluxoCaixa;

namespace {

// Writes one payable that is its document's only instalment, so value and total are both valor.
// The due date keeps the time given in dia, while the document date goes through DATE() and loses
// it.
void pagamento(qint64 id, const char *descreve, double valor, double pago, const char *status, const char *dia,
               qint64 cli = 1)
{
    // A single arg() fills the lowest marker left in the text, so the calls must follow the
    // numbering: id, cli, descreve and valor take %1 to %4, the two-argument call takes %5 and %6
    // together, and pago comes last as %7. A description with a percent sign before a digit would
    // be taken for a marker by the next call.
    sql(QStringLiteral("INSERT INTO pagamentos (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, "
                       "pag_Descricao, pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, "
                       "pag_DataDocumento, pag_Status, pag_DataVencimento, pag_ValorPago, pag_Fornecedor) VALUES (%1, "
                       "%2, -1, 'PGF', '%3', 'Conta', 1, 1, 0, %4, %4, DATE('%6'), '%5', '%6', %7, 'Fornecedor')")
            .arg(id)
            .arg(cli)
            .arg(QString::fromUtf8(descreve))
            .arg(valor)
            .arg(QLatin1String(status), QLatin1String(dia))
            .arg(pago));
}

// Mirrors pagamento() for money coming in, where a settled row has status "R" instead of "P". The
// same marker order applies; "100% pago" passes through unharmed because a blank, not a digit,
// follows its percent sign.
void recebimento(qint64 id, const char *descreve, double valor, double recebido, const char *status, const char *dia,
                 qint64 cli = 1)
{
    sql(QStringLiteral("INSERT INTO recebimentos (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, "
                       "rec_Descricao, rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, "
                       "rec_DataDocumento, rec_Status, rec_DataAReceber, rec_ValorRecebido, rec_TipoRecebimento) VALUES "
                       "(%1, %2, 0, 'RGF', '%3', 'Cliente', 1, 1, 0, %4, %4, DATE('%6'), '%5', '%6', %7, 'D')")
            .arg(id)
            .arg(cli)
            .arg(QString::fromUtf8(descreve))
            .arg(valor)
            .arg(QLatin1String(status), QLatin1String(dia))
            .arg(recebido));
}

class FluxoCaixaTest : public ::testing::Test
{
protected:
    // The tables are emptied after the reset so that the totals come from the rows inserted here
    // and nothing else.
    void SetUp() override
    {
        TestDatabase::reset({"pagamentos", "recebimentos", "vestrel35_administradores.cad_clientes"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        sql("DELETE FROM pagamentos");
        sql("DELETE FROM recebimentos");
        // the month: A 100 paid 60 open, B 50 paid, C 200 received, D 300 open
        pagamento(967001, "A", 100, 60, "A", "2025-03-05");
        // Due at 22:00 on the last day: a month filter ending at the 31st at midnight would lose
        // this row.
        pagamento(967002, "B", 50, 50, "P", "2025-03-31 22:00");
        recebimento(967003, "C", 200, 200, "R", "2025-03-10");
        recebimento(967004, "D", 300, 0, "A", "2025-03-01");
        // another clinic in the same month, the month around it
        pagamento(967005, "Outra", 999, 999, "P", "2025-03-10", 2);
        recebimento(967006, "Outra", 999, 999, "R", "2025-03-10", 2);
        // The first instant of April and, below, the last second of February lie just outside
        // March on either side.
        pagamento(967007, "Abril", 80, 80, "P", "2025-04-01 00:00");
        recebimento(967008, "Fevereiro", 7, 7, "R", "2025-02-28 23:59:59");
        conn = makeTestConnection();
    }
    // Dereferences conn, so it can be called only after SetUp has opened the connection.
    Consulta consulta(qint64 cli = 1) { return Consulta(*conn, cli); }
    // Joins the descriptions in the order returned, so a comparison checks the sorting as well as
    // the selection.
    static QString nomes(const Resultado &r)
    {
        QStringList n;
        for (const Linha &l : r.linhas)
            n << l.descricao;
        return n.join(',');
    }
    // Prints an absent total as "-", which keeps "nothing to sum" apart from a sum of 0.
    static QString totais(const Totais &t)
    {
        QStringList v;
        for (const std::optional<Dinheiro> &x : {t.entradas, t.entradasRecebidas, t.saidas, t.saidasPagas, t.caixa, t.caixaPagosRecebidos})
            v << (!x ? QStringLiteral("-") : QString::number(x->emReais()));
        return v.join('|');
    }

    std::unique_ptr<DbConnection> conn;
};

TEST_F(FluxoCaixaTest, TheBoxesChooseTheRowsAndEveryTotalSumsExactlyThem)
{
    // Settled rows are listed whatever the boxes say; each box adds the open rows of its side, in
    // due date order. With both ticked: inflows 200 + 300 = 500, of which 200 received; outflows
    // -(100 + 50) = -150, of which -(60 + 50) = -110 paid; so the cash is 500 - 150 = 350, and 200
    // - 110 = 90 for what was paid and received.
    const struct
    {
        bool receber, pagar;
        const char *linhas, *totais;
    } casos[] = {{false, false, "C,B", "200|200|-50|-50|150|150"},
                 {true, true, "D,A,C,B", "500|200|-150|-110|350|90"},
                 {true, false, "D,C,B", "500|200|-50|-50|450|150"},
                 {false, true, "A,C,B", "200|200|-150|-110|50|90"}};
    for (const auto &c : casos) {
        const Resultado r = consulta().pesquisa({.receberTodos = c.receber, .pagarTodos = c.pagar, .mes = Mes{3, 2025}});
        EXPECT_EQ(nomes(r), c.linhas) << c.receber << c.pagar;
        EXPECT_EQ(totais(r.totais), c.totais) << c.receber << c.pagar;
    }
    const Resultado a = consulta().pesquisa({.receberTodos = true, .pagarTodos = true, .mes = Mes{3, 2025}});
    // The second row is A, the partly paid payable: outflows carry a negative sign both in the
    // full value and in the paid part.
    EXPECT_EQ(a.linhas[1].valor->emReais(), -100);
    EXPECT_EQ(a.linhas[1].final->emReais(), -60);
    // a month of payables only
    const Resultado abril = consulta().pesquisa({.receberTodos = true, .pagarTodos = true, .mes = Mes{4, 2025}});
    // Without receivables the inflow totals are absent, yet the cash totals still exist and equal
    // the outflows.
    EXPECT_EQ(totais(abril.totais), "-|-|-80|-80|-80|-80");
}

TEST_F(FluxoCaixaTest, MonthsNewestFirstAndTextsThatBeginWithWhatWasTyped)
{
    for (int m = 1; m <= 12; ++m)
        recebimento(967100 + m, "Ano", 1, 1, "R", QStringLiteral("2024-%1-15").arg(m, 2, 10, QLatin1Char('0')).toLatin1());
    QStringList meses;
    for (const Mes &m : consulta().meses())
        meses << m.data();
    // The order follows year and month as numbers: sorted as text, 9/2024 would come before
    // 12/2024.
    EXPECT_EQ(meses.join(','), "4/2025,3/2025,2/2025,12/2024,11/2024,10/2024,9/2024,8/2024,7/2024,6/2024,5/2024,4/2024,"
                               "3/2024,2/2024,1/2024");
    // Clinic 2 has a payable and a receivable in March 2025, and the two must merge into one
    // month.
    EXPECT_EQ(consulta(2).meses().size(), 1);

    // These rows are all open, so the searches below tick both boxes to reach them.
    pagamento(967201, "Repasse", 10, 10, "A", "2023-01-01");
    pagamento(967202, "xRep", 10, 10, "A", "2023-01-01");
    recebimento(967203, "Rep_x", 10, 10, "A", "2023-01-01");
    recebimento(967204, "100% pago", 10, 10, "A", "2023-01-01");
    const struct
    {
        // As a wildcard, "%" would list every row and "Rep_" would also find "Repasse"; taken
        // literally they give no row and "Rep_x" alone. "xRep" stays out because it only contains
        // the text.
        const char *texto, *linhas;
    } casos[] = {{"Rep", "Repasse,Rep_x"}, {"%", ""}, {"_", ""}, {"Rep_", "Rep_x"}, {"100%", "100% pago"}};
    for (const auto &c : casos)
        EXPECT_EQ(nomes(consulta().pesquisa({.receberTodos = true, .pagarTodos = true, .texto = c.texto})), c.linhas)
            << c.texto;
    EXPECT_EQ(nomes(consulta(2).pesquisa({.texto = "Rep"})), "");
}

class FluxoCaixaFormTest : public FluxoCaixaTest
{
protected:
    ScriptedDialogs dialogs;
    QTemporaryDir pasta;
};

TEST_F(FluxoCaixaFormTest, TheMonthOfTheClockIsListedWithItsTotalsAndPrinted)
{
    // The clock is fixed before the form is built, since the form takes its preselected month from
    // it.
    FixedClock relogio(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
    TFluxoDeCaixa tela;
    tela.show();
    FormDriver d(&tela);
    EXPECT_EQ(tela.lkpListaData->currentText(), "3/2025");
    // The popup handler is what updates the print action, so it is called again after the search.
    tela.PopupMenu1Popup();
    EXPECT_FALSE(tela.Imprimir1->isEnabled());
    d.click("btnPesquisa");
    // Both boxes start unticked, which leaves the settled rows C and B.
    EXPECT_EQ(tela.fluxo().linhas.size(), 2);
    const struct
    {
        const char *nome, *texto;
    } rotulos[] = {{"lbTotalEntradas", "R$ 200,00"}, {"lbTotalEntradasRecebidas", "R$ 200,00"},
                   {"lbTotalSaidas", "-R$ 50,00"},   {"lbTotalSaidasPagas", "-R$ 50,00"},
                   {"lbCaixa", "R$ 150,00"},         {"lbCaixaPagosRecebidos", "R$ 150,00"}};
    for (const auto &r : rotulos)
        EXPECT_EQ(d.text(r.nome), r.texto) << r.nome;
    FormDriver::click(tela.ckbPagar);
    FormDriver::click(tela.ckbReceber);
    d.click("btnPesquisa");
    EXPECT_EQ(d.text("lbCaixa"), "R$ 350,00");
    tela.PopupMenu1Popup();
    ASSERT_TRUE(tela.Imprimir1->isEnabled());

    const QString pdf = pasta.filePath("fluxo.pdf");
    // The file answer and the preview script are set up before the trigger, because both are used
    // while the print is running.
    dialogs.answerSaveFile(pdf);
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    tela.Imprimir1->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = PdfProbe::flatText(pdf);
    for (const QString &e :
         {QStringLiteral("FLUXO DE CAIXA"), QStringLiteral("Pagamento"), QStringLiteral("Recebimento"),
          QStringLiteral("Total de Entradas R$ 500,00"), QStringLiteral("Total de Entradas Recebidas R$ 200,00"),
          QStringLiteral("Total de Saídas -R$ 150,00"), QStringLiteral("Total de Saídas Pagas: -R$ 110,00"),
          QStringLiteral("Caixa R$ 350,00"), QStringLiteral("Caixa Pagos e Recebidos R$ 90,00")})
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    // 999 is the amount of the other clinic's rows.
    EXPECT_FALSE(texto.contains(QStringLiteral("999")));
    EXPECT_GT(PdfProbe::pageSize(pdf).width(), PdfProbe::pageSize(pdf).height()) << "landscape";
}

TEST_F(FluxoCaixaFormTest, AMonthWithoutRowsAndABlankTextAskFirst)
{
    FixedClock relogio(QDateTime(QDate(2025, 7, 1), QTime(10, 0)));
    TFluxoDeCaixa tela;
    tela.show();
    FormDriver d(&tela);
    // No row falls in July 2025, so the list has no month to preselect.
    EXPECT_EQ(tela.lkpListaData->currentIndex(), -1);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgSemMes);
    d.click("btnPesquisa");
    dialogs.answerMessageBox(Dialogs::Ok, kMsgSemTexto);
    d.click("Button3");
    // The text search ticks both boxes itself and ignores the month: the April row is found with
    // the clock in July.
    d.type("editPesquisa", "Abr");
    d.click("Button3");
    EXPECT_TRUE(tela.ckbPagar->isChecked());
    EXPECT_TRUE(tela.ckbReceber->isChecked());
    EXPECT_EQ(tela.fluxo().linhas.size(), 1);
    EXPECT_EQ(d.text("lbTotalSaidas"), "-R$ 80,00");
    // An absent total leaves its label blank instead of showing zero.
    EXPECT_EQ(d.text("lbTotalEntradas"), "");
}

} // namespace

} // namespace FluxoCaixaCasos

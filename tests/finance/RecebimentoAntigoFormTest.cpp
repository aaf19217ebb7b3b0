// The lot receipt screen and the SP/SADT receipt form driven offscreen: the lot lists per kind and
// receipt state, a guide received line by line and finished from the screen, the lot marked and
// reopened, the denial and finish refusals, "Cancelar" and "Fechar", and the prints' checks.
#include "FixedClock.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "RecebimentoAntigoFixture.h"
#include "RecebimentoAntigoRegras.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"
#include "frmGuiaSADTRecebimentoGlosa.h"
#include "frmInformarRecebimento.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace RecebimentoAntigoFormCasos {

using namespace RecebimentoAntigo;
using namespace RecebimentoAntigoTeste;

namespace {

// Drives the two receipt screens as a user would, with real clicks and typed text, and then checks
// both what the widgets show and what the database holds. A test seeds a lot through the fixture,
// searches it on the lot screen or opens the guide form directly, and scripts the answer to a
// message box before the click that raises it. Line actions reach the database at once, while the
// guide's own columns wait for its save, so several tests read both tables to tell the two apart.
// The seeded tables, the logged-in session and the fixed clock are shared by the tests through the
// fixture.
constexpr qint64 kLote = 57;
// These ids are also written as plain numbers inside the SQL texts below, so changing a constant
// means changing those texts too.
constexpr qint64 kG1 = 970601, kG2 = 970602;

// Reads the colour from the item in column 0, so the grid's model must itself be a
// QStandardItemModel, not a proxy over one, and the row must have an item there.
QColor corDaLinha(QTableView *g, int row)
{
    return qobject_cast<QStandardItemModel *>(g->model())->item(row, 0)->background().color();
}

// Holds the seeded data, the session and the lot screen for one test. The screen is not opened in
// SetUp, because a test must seed its lot before the search and some tests open the guide form
// alone.
class RecebimentoAntigoFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables are emptied first, so the fixed ids used by the inserts cannot clash with
        // rows left by an earlier test.
        TestDatabase::reset(kTabelas);
        medicos();
        operadora();
        operadora(970511, "Operadora Outra Clínica", 2);
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override
    {
        // The screen goes before the logout. As a member it would otherwise outlive TearDown and
        // be destroyed with no session.
        tela.reset();
        TestSession::logout();
    }

    // The SP/SADT lot of two guides: guide 1 with lines 100,00 and 50,00 (the second paid out in
    // `repassada`) and the expenses "01" 30,00 and "07" 20,00; guide 2 of 80,00.
    void loteSADT(bool repassada = false)
    {
        // The lot's own value, 1000, differs on purpose from the 280 its guides add up to, so a
        // total taken from the wrong place shows.
        lote(kLote, "E", 1000);
        guia({.codigo = kG1, .lote = kLote, .total = 200});
        // The guide's expense totals must match its expense rows: 100 + 50 in lines and 30 + 20 in
        // expenses make the 200 given as the guide's total.
        sql("UPDATE consulta SET Con_TotalGases = 30, Con_TotalTaxasAlu = 20 WHERE Con_Codigo = 970601");
        linha(970701, kG1, 100);
        linha(970702, kG1, 50, repassada ? "S" : "");
        despesa(970801, kG1, "01", 30);
        despesa(970802, kG1, "07", 20);
        guia({.codigo = kG2, .lote = kLote, .total = 80});
        linha(970703, kG2, 80);
    }

    void abreTela()
    {
        tela = std::make_unique<TInformarRecebimento>();
        tela->show();
    }
    // `tipo` and `estado` are positions in the screen's radio button lists: 0, 1 and 2 are
    // SP/SADT, consultation and fee guides for the first, and "A RECEBER", "PARCIALMENTE" and
    // "RECEBIDA" for the second. The buttons are set before the click, since the search is what
    // takes them up.
    void pesquisa(int tipo, int estado, bool comOperadora = true)
    {
        // findText gives -1 for a name that is not listed, which leaves the combo without a
        // selection, the same as searching with no operator.
        if (comOperadora)
            tela->lkpConvenio->setCurrentIndex(tela->lkpConvenio->findText("Operadora Recebimento"));
        tela->botoesTipoConta[tipo]->setChecked(true);
        tela->botoesTipoRecebimento[estado]->setChecked(true);
        FormDriver(tela.get()).click("btnPesquisar");
    }
    // The position in guias() is used as a row of the guide grid, so both must keep the same
    // order. A guide that is not listed gives -1.
    int linhaDaGuia(qint64 codigo) const
    {
        for (int i = 0; i < tela->guias().size(); ++i)
            if (tela->guias()[i].value("Con_Codigo").toLongLong() == codigo)
                return i;
        return -1;
    }

    std::unique_ptr<TInformarRecebimento> tela;
    // Being a member, the clock is fixed before SetUp runs and stays so until after TearDown.
    FixedClock clock{QDate(2024, 4, 10)};
};

} // namespace

// Follows one guide from the search to its finish. The guide form is modal, so its whole script is
// handed over first and runs while the menu action near the end is still waiting for the form to
// close.
TEST_F(RecebimentoAntigoFormTest, GuiaRecebidaLinhaALinhaEFinalizadaPelaTela)
{
    loteSADT();
    lote(970058, "E", 5, "", 2, QDate(2024, 3, 5), 970511); // another clinic's lot
    abreTela();
    ScriptedDialogs dialogs;
    pesquisa(0, 0);
    EXPECT_EQ(tela->TipoPEsquisado(), "SADT");
    ASSERT_EQ(tela->lotes().size(), 1);
    ASSERT_EQ(tela->guias().size(), 2);
    // 200 + 80 from the two guides, not the 1000 of the lot.
    EXPECT_EQ(tela->lbTotalFaturado->text(), "R$ 280,00");
    // With nothing denied yet the label is blank, not "R$ 0,00".
    EXPECT_EQ(tela->lbTotalGlosa->text(), "");

    // The row is looked up by the guide's code, so the test does not depend on the order of the
    // list.
    FormDriver::pickRow(tela->dbGuiaPEsq, linhaDaGuia(kG1));
    dialogs.onModal("TGuiaSADTRecebimentoGlosa", [&](QWidget *w) {
        auto *f = static_cast<TGuiaSADTRecebimentoGlosa *>(w);
        FormDriver d(f);
        f->PageControl1->setCurrentIndex(1);
        EXPECT_FALSE(f->PanInformarGlosa->isVisible());
        EXPECT_EQ(f->DBEdit7->maxLength(), 45) << "the expense's reason stops at its column's width";
        // Panel denial 25 on line 1; a denial above the total is refused first.
        FormDriver::pickRow(f->DBGrid1, 0);
        f->PossuiGlosa1->trigger();
        EXPECT_TRUE(f->PanInformarGlosa->isVisible());
        // One cent above the line's 100,00, the smallest amount that must be refused.
        d.replace("DBEdit3", "100,01");
        // The answer is queued before the click because the box is modal: the click returns once
        // the box has been answered.
        dialogs.answerMessageBox(Dialogs::Ok, kMsgGlosaAcima);
        d.click("btnSalvaGlosa");
        EXPECT_TRUE(f->PanInformarGlosa->isVisible());
        d.replace("DBEdit3", "25,00");
        // The received value follows the typing, before any save: 100,00 - 25,00.
        EXPECT_EQ(d.text("DBEdit4"), "75,00");
        d.click("btnSalvaGlosa");
        EXPECT_FALSE(f->PanInformarGlosa->isVisible());
        // "Recebida" on line 2, every expense received.
        FormDriver::pickRow(f->DBGrid1, 1);
        f->Recebida1->trigger();
        f->MenuItem8->trigger();
        EXPECT_EQ(f->valorExibido("Con_TotalProced_Glosa"), "R$ 25,00");
        EXPECT_EQ(f->valorExibido("Con_TotalProced_Recebido"), "R$ 125,00");
        EXPECT_EQ(f->valorExibido("Con_TotalGases_Recebido"), "R$ 30,00");
        EXPECT_EQ(f->valorExibido("Con_TotalTaxasAlu_Recebido"), "R$ 20,00");
        EXPECT_EQ(f->valorExibido("Con_TotalGeral_Glosa"), "R$ 25,00");
        EXPECT_EQ(f->valorExibido("Con_TotalGeral_Recebido"), "R$ 175,00");
        EXPECT_EQ(d.text("DBEdit2"), "175,00");
        // "Recebida" again on a line received in full only tells it.
        dialogs.answerMessageBox(Dialogs::Ok, kMsgProcedimentoRecebido);
        f->Recebida1->trigger();
        f->PageControl1->setCurrentIndex(4);
        // The finish is accepted because 25 denied + 175 received make the guide's 200.
        d.click("ckbFinalizar");
        dialogs.answerMessageBox(Dialogs::Ok, kMsgGuiaSalva);
        d.click("Button3"); // "Fechar": saves, then closes
    });
    tela->Informarpagamentoglosaparaumaguia1->trigger();

    EXPECT_EQ(num("SELECT Rec_ValorGlosa FROM consulta_procedimentos WHERE con_ID = 970701"), 25);
    // "F" is the finished mark and "I" says the guide was finished by itself, where a guide
    // finished with its lot carries "L".
    EXPECT_EQ(texto("SELECT CONCAT(Con_FatFinaliz, Con_FinalizOrigem, Rec_ValorGlosa, '/', Rec_ValorFinal, '/', "
                    "Con_TotalProced_Recebido) FROM consulta WHERE Con_Codigo = 970601"),
              "FI25/175/125");
    EXPECT_EQ(texto("SELECT rec_Observacao FROM recebimentos WHERE rec_OrigemInfo = 'GUI' AND rec_OrigemID = 970601"),
              "Glosa no valor de: R$25");
    // The lot left "A RECEBER"; under "PARCIALMENTE" it is yellow, the finished guide red.
    EXPECT_TRUE(tela->lotes().isEmpty());
    // The search is run again because the finish moved the lot to another receipt state.
    pesquisa(0, 1);
    ASSERT_EQ(tela->lotes().size(), 1);
    EXPECT_EQ(corDaLinha(tela->dbLotes, 0), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(corDaLinha(tela->dbGuiaPEsq, linhaDaGuia(kG1)), QColor(0xFF, 0xB9, 0xB9));
    // Guide 2 is still open and adds nothing.
    EXPECT_EQ(tela->lbTotalRecebido->text(), "R$ 175,00");
}

// Shows that "Cancelar" drops the guide's recomputed totals but cannot take back a line, which was
// written when it was marked. Each form lives in its own block, so the first is gone before the
// second opens.
TEST_F(RecebimentoAntigoFormTest, CancelarDescartaAGuiaMantemLinhasEFecharSemMudancaSalva)
{
    loteSADT(true);
    ScriptedDialogs dialogs;
    {
        TGuiaSADTRecebimentoGlosa f({1, kG1, kLote, true});
        f.show();
        // The paid-out line is announced as soon as the form opens. The compared text stops before
        // the physician's name.
        EXPECT_TRUE(f.MemInfoGeral->toPlainText().contains("O repasse do procedimento: Linha para o médico: "));
        FormDriver::pickRow(f.DBGrid1, 0);
        f.Recebida1->trigger();
        EXPECT_EQ(f.valorExibido("Con_TotalProced_Recebido"), "R$ 100,00");
        // The paid-out line is reported and skipped by the walk; line 1 is already received.
        dialogs.answerMessageBox(Dialogs::Ok, kMsgRepasseLinha);
        f.Marcartodoscomorecebidos1->trigger();
        dialogs.answerMessageBox(Dialogs::Ok, kMsgDescartadas);
        FormDriver(&f).click("Button2");
        // The total returns to blank, which is how the form shows the stored NULL.
        EXPECT_EQ(f.valorExibido("Con_TotalProced_Recebido"), "");
        EXPECT_FALSE(f.editando());
    }
    EXPECT_EQ(num("SELECT Rec_ValorFinal FROM consulta_procedimentos WHERE con_ID = 970701"), 100); // kept
    EXPECT_TRUE(valor("SELECT Con_TotalProced_Recebido FROM consulta WHERE Con_Codigo = 970601").isNull());
    {
        // Guide 2 has not been touched, yet "Fechar" still saves it before closing.
        TGuiaSADTRecebimentoGlosa f({1, kG2, kLote, true});
        f.show();
        dialogs.answerMessageBox(Dialogs::Ok, kMsgGuiaSalva);
        FormDriver(&f).click("Button3");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // The brackets and the word null tell an empty string from NULL: saving an unfinished guide
    // stores the empty string.
    EXPECT_EQ(texto("SELECT CONCAT('[', COALESCE(Con_FatFinaliz, 'null'), ']') FROM consulta WHERE Con_Codigo = 970602"),
              "[]");
}

// Each refused save is compared with a snapshot taken before the first attempt, so a partial write
// by any of them would show at the end.
TEST_F(RecebimentoAntigoFormTest, GlosaEFinalizacaoRecusadasNaoGravamNada)
{
    loteSADT();
    ScriptedDialogs dialogs;
    TGuiaSADTRecebimentoGlosa f({1, kG1, kLote, true});
    f.show();
    FormDriver d(&f);
    f.PageControl1->setCurrentIndex(4);
    // CONCAT_WS leaves NULL arguments out together with their separator, so COALESCE keeps each
    // value in its place.
    const QString antes = texto("SELECT CONCAT_WS('/', COALESCE(Con_FatFinaliz, ''), COALESCE(Rec_ValorGlosa, ''), "
                                "(SELECT COUNT(*) FROM recebimentos)) FROM consulta WHERE Con_Codigo = 970601");
    struct Caso
    {
        const char *glosa;
        QString mensagem;
    };
    // the box shows thousands, so "1.500" is 1500 (above the total) and a point out of its
    // place refuses the text
    for (const Caso &c : {Caso{"-1", kMsgGlosaNegativa}, Caso{"200,01", kMsgGlosaAcima}, Caso{"1.500", kMsgGlosaAcima},
                          Caso{"1.50", kMsgValorInvalido}, Caso{"15.00,00", kMsgValorInvalido}}) {
        d.replace("DBEdit1", QString::fromLatin1(c.glosa));
        dialogs.answerMessageBox(Dialogs::Ok, c.mensagem);
        // The save is called directly here because its return value is what is checked.
        EXPECT_FALSE(f.Button1Click()) << c.glosa;
    }
    // Line 1 received alone: denial + received does not make Con_TotalGeral; the box is cleared.
    FormDriver::pickRow(f.DBGrid1, 0);
    // 100 received and 0 denied against a total of 200. The line itself is stored at once, but the
    // snapshot reads only the guide and the count of receivables.
    f.Recebida1->trigger();
    d.click("ckbFinalizar");
    dialogs.answerMessageBox(Dialogs::Ok, kMsgFinalizarSoma);
    d.click("Button3");
    EXPECT_FALSE(f.ckbFinalizar->isChecked());
    EXPECT_TRUE(f.isVisible()); // "Fechar" stays open when its save fails
    EXPECT_EQ(texto("SELECT CONCAT_WS('/', COALESCE(Con_FatFinaliz, ''), COALESCE(Rec_ValorGlosa, ''), "
                    "(SELECT COUNT(*) FROM recebimentos)) FROM consulta WHERE Con_Codigo = 970601"),
              antes);
    // An unfinished guide is not sent to appeal.
    dialogs.answerMessageBox(Dialogs::Ok, "Esta conta deve ser finalizada para poder ser enviada para o recurso.");
    d.click("Button5");
}

// The denial boxes show thousands ("1.500,00"): each reads back the amount it shows, and an
// amount retyped with thousands is written as such.
TEST_F(RecebimentoAntigoFormTest, CaixasComMilharesLeemOValorQueMostram)
{
    lote(kLote, "E", 2500);
    guia({.codigo = kG1, .lote = kLote, .total = 2500, .glosa = 1500});
    // The stored figures agree with each other, 1500 denied + 1000 received = 2500, on the guide
    // and on its line, so saving them unchanged is valid.
    sql("UPDATE consulta SET Rec_ValorFinal = 1000 WHERE Con_Codigo = 970601");
    linha(970701, kG1, 2500);
    sql("UPDATE consulta_procedimentos SET Rec_ValorGlosa = 1500, Rec_ValorFinal = 1000 WHERE con_ID = 970701");
    ScriptedDialogs dialogs;
    TGuiaSADTRecebimentoGlosa f({1, kG1, kLote, true});
    f.show();
    FormDriver d(&f);
    EXPECT_EQ(d.text("DBEdit1"), "1.500,00");
    EXPECT_EQ(d.text("DBEdit2"), "1.000,00");

    // the line's panel saved as it opens
    f.PageControl1->setCurrentIndex(1);
    FormDriver::pickRow(f.DBGrid1, 0);
    f.PossuiGlosa1->trigger();
    ASSERT_TRUE(f.PanInformarGlosa->isVisible());
    EXPECT_EQ(d.text("DBEdit3"), "1.500,00");
    // Nothing is typed here, so the save has to read back the box's own text. Taking the point for
    // a decimal mark would turn 1.500,00 into 1,5 and change the row.
    d.click("btnSalvaGlosa");
    EXPECT_FALSE(f.PanInformarGlosa->isVisible());
    EXPECT_EQ(texto("SELECT CONCAT(Rec_ValorGlosa, '/', Rec_ValorFinal) FROM consulta_procedimentos "
                    "WHERE con_ID = 970701"),
              "1500/1000");

    // retyped with thousands: the received value follows, and both are written
    FormDriver::pickRow(f.DBGrid1, 0);
    f.PossuiGlosa1->trigger();
    d.replace("DBEdit3", "1.200,00");
    // 2.500,00 - 1.200,00, recomputed while typing.
    EXPECT_EQ(d.text("DBEdit4"), "1.300,00");
    d.click("btnSalvaGlosa");
    EXPECT_FALSE(f.PanInformarGlosa->isVisible());
    EXPECT_EQ(texto("SELECT CONCAT(Rec_ValorGlosa, '/', Rec_ValorFinal) FROM consulta_procedimentos "
                    "WHERE con_ID = 970701"),
              "1200/1300");

    // the guide's denial box likewise
    f.PageControl1->setCurrentIndex(4);
    d.replace("DBEdit1", "1.200,00");
    EXPECT_EQ(d.text("DBEdit2"), "1.300,00");
    dialogs.answerMessageBox(Dialogs::Ok, kMsgGuiaSalva);
    // The finish box is left alone, so this is an ordinary save of an open guide.
    EXPECT_TRUE(f.Button1Click());
    EXPECT_EQ(texto("SELECT CONCAT(Rec_ValorGlosa, '/', Rec_ValorFinal) FROM consulta WHERE Con_Codigo = 970601"),
              "1200/1300");
    EXPECT_EQ(d.text("DBEdit1"), "1.200,00");
}

TEST_F(RecebimentoAntigoFormTest, ImpressoesDaGuiaEDasOutrasDespesas)
{
    loteSADT();
    // Raises one total so that the sum passes a thousand: 30 + 1200 = 1.230,00. The expense rows
    // still add up to 50, so the printed figure shows that the report uses the guide's totals.
    sql("UPDATE consulta SET Con_TotalGases = 30, Con_TotalTaxasAlu = 1200 WHERE Con_Codigo = 970601");
    QTemporaryDir pasta;
    // Each preview is exported to a PDF whose text is read back.
    const auto previa = [&](TGuiaSADTRecebimentoGlosa &f, const char *botao, int n) {
        const QString pdf = pasta.filePath(QStringLiteral("previa%1.pdf").arg(n));
        ScriptedDialogs dialogs;
        dialogs.answerSaveFile(pdf);
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
            // The export comes before the close, which ends the preview.
            w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
            w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        FormDriver(&f).click(QString::fromLatin1(botao));
        // Runs of spaces and line breaks become one space, so a phrase is found even where the
        // page breaks it.
        return PdfProbe::flatText(pdf).simplified();
    };
    TGuiaSADTRecebimentoGlosa f({1, kG1, kLote, true});
    f.show();
    const QString despesas = previa(f, "btnImprimeOutrasDespesas", 1);
    EXPECT_TRUE(despesas.contains("R$ 1.230,00")) << despesas.toStdString();
    const QString guia = previa(f, "btnConImprime", 2);
    EXPECT_TRUE(guia.contains("Dra. Solicitante Recebimento")) << guia.toStdString();

    ScriptedDialogs dialogs;
    // Guide 2 has no expenses, so the button answers with a message instead of a preview.
    TGuiaSADTRecebimentoGlosa sem({1, kG2, kLote, true});
    sem.show();
    dialogs.answerMessageBox(Dialogs::Ok, kMsgSemDespesas);
    FormDriver(&sem).click("btnImprimeOutrasDespesas");
}

// Takes a consultation lot through its whole cycle from the screen: question refused, lot marked,
// guide opened while closed by the lot, lot reopened. A new search is needed after each change of
// state to see the lot again.
TEST_F(RecebimentoAntigoFormTest, LoteMarcadoEReabertoPelaTela)
{
    lote(kLote, "C", 1000);
    guia({.codigo = kG1, .lote = kLote, .total = 600, .tipo = "C"});
    guia({.codigo = kG2, .lote = kLote, .total = 400, .tipo = "C"});
    abreTela();
    ScriptedDialogs dialogs;
    // No operator: nothing searched, the actions do nothing.
    pesquisa(1, 0, false);
    EXPECT_EQ(tela->TipoPEsquisado(), "");
    // No answer is queued, because no question should appear without a searched lot.
    tela->Informarpagamentoparaolote1->trigger();
    pesquisa(1, 0);
    ASSERT_EQ(tela->lotes().size(), 1);
    // "No" comes first, to show that the question alone writes nothing.
    dialogs.answerMessageBox(Dialogs::No, kPerguntaMarcarLote);
    tela->Informarpagamentoparaolote1->trigger();
    EXPECT_TRUE(valor("SELECT Con_FatFinaliz FROM lotes_cabecalho WHERE Lot_Cod = 57").isNull());
    dialogs.answerMessageBox(Dialogs::Yes, kPerguntaMarcarLote);
    tela->Informarpagamentoparaolote1->trigger();
    EXPECT_TRUE(tela->lotes().isEmpty()); // left "A RECEBER"
    EXPECT_EQ(num("SELECT rec_ValorRecebido FROM recebimentos WHERE rec_OrigemInfo = 'LOT' AND rec_OrigemID = 57"), 1000);

    pesquisa(1, 2);
    ASSERT_EQ(tela->lotes().size(), 1);
    // The same green marks the lot and its guides once received.
    EXPECT_EQ(corDaLinha(tela->dbLotes, 0), QColor(0xC4, 0xEC, 0xBD));
    EXPECT_EQ(corDaLinha(tela->dbGuiaPEsq, 0), QColor(0xC4, 0xEC, 0xBD));
    EXPECT_EQ(tela->lbTotalRecebido->text(), "R$ 1.000,00");
    // A consultation guide finished by its lot: the message, and the form (not built yet) without "Salvar".
    dialogs.answerMessageBox(Dialogs::Ok, kMsgConsultaFechadaPeloLote);
    dialogs.answerMessageBox(Dialogs::Ok, "ainda não está disponível");
    tela->Informarpagamentoglosaparaumaguia1->trigger();

    dialogs.answerMessageBox(Dialogs::Yes, kPerguntaReabrirLote);
    tela->ReabrirLoteRecebido1->trigger();
    EXPECT_TRUE(tela->lotes().isEmpty()); // left "RECEBIDA"
    EXPECT_EQ(num("SELECT COUNT(*) FROM recebimentos WHERE rec_OrigemInfo = 'LOT' AND rec_OrigemID = 57"), 0);
    pesquisa(1, 0);
    EXPECT_EQ(tela->lotes().size(), 1);
}

TEST_F(RecebimentoAntigoFormTest, CliqueNoLoteSegueOTipoDaUltimaPesquisa)
{
    lote(kLote, "H", 90);
    honorario(kG1, kLote, 90);
    abreTela();
    ScriptedDialogs dialogs;
    pesquisa(2, 0);
    EXPECT_EQ(tela->TipoPEsquisado(), "HONORARIO");
    ASSERT_EQ(tela->guias().size(), 1);
    // The guides of a clicked lot must be looked up by the type remembered from the search. Taking
    // the radio instead would look for SP/SADT guides in a fee lot.
    tela->botoesTipoConta[0]->setChecked(true); // the radio changed, no new search
    FormDriver::pickRow(tela->dbLotes, 0);
    ASSERT_EQ(tela->guias().size(), 1);
    EXPECT_EQ(tela->guias()[0].value("Con_Codigo").toLongLong(), kG1);
    EXPECT_EQ(tela->lbTotalFaturado->text(), "R$ 90,00");
}

} // namespace RecebimentoAntigoFormCasos

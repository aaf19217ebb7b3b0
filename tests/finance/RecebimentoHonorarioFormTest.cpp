// The receipt of a 3.x fee guide driven offscreen: lines received and denied, the guide's totals
// from its lines, finishing with its "GUH" receivable, a finish that does not add up, a guide the
// lot finished, a paid-out line in a walk, "Cancelar" on the denial panel, the note's limit and
// the appeal copy made from the form.
#include "FormDriver.h"
#include "RecebimentoAntigoFixture.h"
#include "RecebimentoAntigoRegras.h"
#include "RecursoGuiaAntiga.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"
#include "frmGuiaHonorarioIndividualRecebimentoGlosa.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

namespace RecebimentoHonorarioFormCasos {

using namespace RecebimentoAntigo;
using namespace RecebimentoAntigoTeste;

namespace {

// Works a fee guide with two lines through its receipt form and checks both the screen and the
// tables. Line actions write to the line rows at once and refresh the guide's totals on screen,
// while the guide row, its receivable and the lot's state wait for the save. The shared fixture
// header supplies the lot, guide and query helpers. Answers to message boxes are queued before the
// action that opens them.
constexpr qint64 kLote = 73;
// The second guide of the lot is seeded as finished, so finishing the first one completes the lot.
constexpr qint64 kHon = 973001, kOutra = 973002;

// Queries the stored guide row, not the form, which lets a test tell a total shown on screen from
// one already saved.
QVariant coluna(const char *c, qint64 hon = kHon)
{
    return valor(QStringLiteral("SELECT %1 FROM guia_honorario WHERE Hon_Codigo = %2").arg(QLatin1String(c)).arg(hon));
}

// A fee line with its size (lines list by size, biggest first) and payout mark.
void linhaHon(qint64 id, qint64 hon, double total, int porte, const char *repasse = "")
{
    // Repeated placeholders all take the same argument, so the id also names the line and the
    // total doubles as unit price at quantity 1. NULLIF turns an empty mark into NULL, and only
    // "S" brings payout lot 44 with it.
    sql(QStringLiteral("INSERT INTO guia_honorario_procedimentos (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, "
                       "Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal, Pro_Porte, Med_Nome, Con_Repasse, "
                       "Rep_Lote) VALUES (%1, %2, '1010', 'Linha %1', '22', 1, %3, %3, %4, 'Dr. Executante', "
                       "NULLIF('%5', ''), IF('%5' = 'S', 44, NULL))")
            .arg(id)
            .arg(hon)
            .arg(total)
            .arg(porte)
            .arg(QLatin1String(repasse)));
}

class RecebimentoHonorarioFormTest : public ::testing::Test
{
protected:
    // Doctors, insurer and lot go in before the guides and lines that refer to them.
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        medicos();
        operadora();
        lote(kLote, "H", 150);
        // The stored total differs from the lines': the recompute rewrites it.
        honorario(kHon, kLote, 120);
        // Sizes 5 and 3 fix the grid order: the line of 100 is row 0 and the line of 50 is row 1.
        // The tests pick lines by these positions.
        linhaHon(973101, kHon, 100, 5);
        linhaHon(973102, kHon, 50, 3);
        honorario(kOutra, kLote, 80, "F", "I");
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override { TestSession::logout(); }

    // The driver is built from the form's address, so the form has to remain the first member.
    struct Tela
    {
        Tela() : form(Aberturas::RecebimentoGuia3x{1, kHon, kLote, true}), drive(&form) { form.show(); }
        TGuiaHonorarioIndividualRecebimentoGlosa form;
        FormDriver drive;
    };

    // Panel denial 20 on line 1 and "Recebida" on line 2.
    static void recebe(Tela &t)
    {
        // Row 0 is the line of 100, so a denial of 20 must leave 80,00 in the received box.
        FormDriver::pickRow(t.form.dbProcedimento, 0);
        t.form.PossuiGlosa1->trigger();
        EXPECT_TRUE(t.form.PanInformarGlosa->isVisible());
        t.drive.replace("DBEdit3", "20");
        EXPECT_EQ(t.form.DBEdit4->text(), "80,00");
        t.drive.click("btnSalvaGlosa");
        EXPECT_FALSE(t.form.PanInformarGlosa->isVisible());
        FormDriver::pickRow(t.form.dbProcedimento, 1);
        t.form.Recebida1->trigger();
    }

    // Counts fee receivables of any guide, so a zero also rules out one made for the other guide.
    qint64 recebiveis() const
    {
        return num(QStringLiteral("SELECT COUNT(*) FROM recebimentos WHERE rec_OrigemInfo = 'GUH'"));
    }

    ScriptedDialogs dialogs;
};

} // namespace

// Follows the whole path: lines, totals on screen, save, receivable and lot.
TEST_F(RecebimentoHonorarioFormTest, LinhasSomamNaGuiaEFinalizarGravaRecebivelGUH)
{
    Tela t;
    recebe(t);
    // The screen shows 100 + 50 from the lines, though the stored guide total is still 120.
    EXPECT_EQ(t.form.valorExibido("Hon_TotalGuia"), "R$ 150,00");
    EXPECT_EQ(t.form.DBEdit1->text(), "20,00");
    // 80 from the first line plus 50 from the second.
    EXPECT_EQ(t.form.DBEdit2->text(), "130,00");
    // The lines are written as each action runs; the guide only on "Salvar".
    EXPECT_DOUBLE_EQ(num("SELECT Rec_ValorGlosa FROM guia_honorario_procedimentos WHERE Hon_ProCodigo = 973101"), 20);
    EXPECT_DOUBLE_EQ(num("SELECT Rec_ValorFinal FROM guia_honorario_procedimentos WHERE Hon_ProCodigo = 973102"), 50);
    // The lines are already stored at this point, but the guide row keeps its old total until the
    // save.
    EXPECT_DOUBLE_EQ(coluna("Hon_TotalGuia").toDouble(), 120);

    t.form.ckbFinalizar->click();
    t.form.DBMemo1->setPlainText("Protocolo 123");
    dialogs.answerMessageBox(Dialogs::Ok, kMsgGuiaSalva);
    t.drive.click("Button1");
    EXPECT_DOUBLE_EQ(coluna("Hon_TotalGuia").toDouble(), 150);
    EXPECT_DOUBLE_EQ(coluna("Rec_ValorGlosa").toDouble(), 20);
    EXPECT_DOUBLE_EQ(coluna("Rec_ValorFinal").toDouble(), 130);
    EXPECT_EQ(coluna("Con_FatFinaliz").toString(), "F");
    EXPECT_EQ(coluna("Con_FinalizOrigem").toString(), "I");
    EXPECT_EQ(coluna("Hon_ObservacaoGuia").toString(), "Protocolo 123");
    QSqlQuery r(TestDatabase::connection());
    ASSERT_TRUE(r.exec(
        "SELECT rec_ValorTotal, rec_Descricao, rec_DescreveOrigem, rec_Observacao, rec_Status FROM recebimentos "
        "WHERE Cli_ID = 1 AND rec_OrigemInfo = 'GUH' AND rec_OrigemID = 973001"));
    // Reading values needs a current row, so a missing receivable ends the test here.
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 130);
    EXPECT_EQ(r.value(1).toString(), "Guia data: 02/03/2024");
    EXPECT_EQ(r.value(2).toString(), "Guia de Honorário");
    EXPECT_EQ(r.value(3).toString(), "Glosa no valor de: R$20");
    EXPECT_EQ(r.value(4).toString(), "R");
    EXPECT_FALSE(r.next());
    // Both guides of the lot finished: the lot is "F".
    EXPECT_EQ(texto("SELECT Con_FatFinaliz FROM lotes_cabecalho WHERE Lot_Cod = 73"), "F");
    // After the save the form must have left edit mode, with no change pending on the guide.
    EXPECT_FALSE(t.form.editando());
}

// Line actions stay stored, but a refused finish must leave the guide row and the receivables as
// they were.
TEST_F(RecebimentoHonorarioFormTest, FinalizarQueNaoSomaDesmarcaENaoGravaNada)
{
    Tela t;
    recebe(t);
    // A guide denial typed over the line sums: 30 + 130 is not 150.
    t.drive.replace("DBEdit1", "30");
    t.form.ckbFinalizar->click();
    dialogs.answerMessageBox(Dialogs::Ok, kMsgFinalizarSoma);
    t.drive.click("Button1");
    // Clearing the box means the user has to tick it again after correcting the amounts.
    EXPECT_FALSE(t.form.ckbFinalizar->isChecked());
    EXPECT_FALSE(dialogs.sawText(kMsgGuiaSalva));
    EXPECT_DOUBLE_EQ(coluna("Hon_TotalGuia").toDouble(), 120);
    EXPECT_TRUE(coluna("Rec_ValorGlosa").isNull());
    EXPECT_TRUE(coluna("Con_FatFinaliz").isNull());
    EXPECT_EQ(recebiveis(), 0);
    EXPECT_TRUE(t.form.isVisible());
}

// The first line is paid out and the guide is closed by its lot, so both guards apply; for fee
// lines the lot's message must win.
TEST_F(RecebimentoHonorarioFormTest, GuiaFechadaPeloLoteAvisaOLoteAntesDoRepasseENadaGrava)
{
    sql("UPDATE guia_honorario SET Con_FatFinaliz = 'F', Con_FinalizOrigem = 'L' WHERE Hon_Codigo = 973001");
    sql("UPDATE guia_honorario_procedimentos SET Con_Repasse = 'S' WHERE Hon_ProCodigo = 973101");
    Tela t;
    // Four actions on the current line and two walks over all lines, which must be stopped by the
    // same guard.
    const std::function<void()> acoes[] = {
        [&] { t.form.Recebida1->trigger(); },
        [&] { t.form.PossuiGlosa1->trigger(); },
        [&] { t.form.GlosaTotal1->trigger(); },
        [&] { t.form.Norecebida1->trigger(); },
        [&] { t.form.Marcartodoscomorecebidos1->trigger(); },
        [&] { t.form.Marcartodoscomoglosa1->trigger(); },
    };
    for (const auto &a : acoes) {
        FormDriver::pickRow(t.form.dbProcedimento, 0); // the paid-out line
        // Forgetting earlier messages lets the count below cover this action alone.
        dialogs.clearShown();
        dialogs.answerMessageBox(Dialogs::Ok, kMsgFechadaPeloLote);
        a();
        // One message even for the walks over two lines: the closed guide stops them as a whole,
        // not line by line.
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_EQ(dialogs.texts().first(), kMsgFechadaPeloLote);
    }
    EXPECT_FALSE(t.form.PanInformarGlosa->isVisible());
    dialogs.clearShown();
    // Saving a closed guide does nothing and says nothing, and closing the form is silent too.
    t.drive.click("Button1");
    t.drive.click("Button3");
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(num("SELECT COUNT(*) FROM guia_honorario_procedimentos WHERE Rec_ValorFinal IS NOT NULL "
                    "OR Rec_ValorGlosa IS NOT NULL")
                == 0);
    EXPECT_DOUBLE_EQ(coluna("Hon_TotalGuia").toDouble(), 120);
    EXPECT_EQ(recebiveis(), 0);
}

// In a guide that is still open, a paid-out line costs one warning and is skipped, and the walk
// goes on to the next line.
TEST_F(RecebimentoHonorarioFormTest, CaminhadaAvisaALinhaRepassadaESegue)
{
    sql("UPDATE guia_honorario_procedimentos SET Con_Repasse = 'S', Rep_Lote = 44 WHERE Hon_ProCodigo = 973101");
    Tela t;
    EXPECT_TRUE(t.form.MemInfoGeral->toPlainText().contains("feito no lote 44"));
    // A single answer is enough, since only one line is paid out and the other has nothing
    // informed to ask about.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgRepasseLinha);
    t.form.Marcartodoscomoglosa1->trigger();
    EXPECT_TRUE(num("SELECT Rec_ValorGlosa FROM guia_honorario_procedimentos WHERE Hon_ProCodigo = 973101") == 0);
    EXPECT_DOUBLE_EQ(num("SELECT Rec_ValorGlosa FROM guia_honorario_procedimentos WHERE Hon_ProCodigo = 973102"), 50);
    EXPECT_EQ(t.form.DBEdit1->text(), "50,00");
    // The skipped line still counts in the guide's total, 100 + 50, while only the 50 of the
    // second line is denied.
    EXPECT_EQ(t.form.valorExibido("Hon_TotalGuia"), "R$ 150,00");
}

// A denial typed in the panel is pending until its own save button is clicked, so cancelling can
// drop it without touching the table.
TEST_F(RecebimentoHonorarioFormTest, CancelarDescartaAGlosaDigitadaNoPainel)
{
    Tela t;
    FormDriver::pickRow(t.form.dbProcedimento, 0);
    t.form.PossuiGlosa1->trigger();
    t.drive.replace("DBEdit3", "40");
    dialogs.answerMessageBox(Dialogs::Ok, kMsgDescartadas);
    t.drive.click("Button2");
    EXPECT_FALSE(t.form.PanInformarGlosa->isVisible());
    EXPECT_TRUE(num("SELECT COUNT(*) FROM guia_honorario_procedimentos WHERE Rec_ValorGlosa IS NOT NULL") == 0);
    // After a line action there is nothing pending on the line: no message.
    t.form.Recebida1->trigger();
    dialogs.clearShown();
    t.drive.click("Button2");
    // "Recebida" writes the line immediately, so this cancel finds nothing to discard and stays
    // silent.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(RecebimentoHonorarioFormTest, ObservacaoAlemDe250CaracteresERecusada)
{
    Tela t;
    // 251 characters, one more than the limit, so an off-by-one in the check would show.
    t.form.DBMemo1->setPlainText(QString(251, QLatin1Char('x')));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgObservacaoLonga.arg(kMaxObservacaoHonorario));
    t.drive.click("Button1");
    // The note is refused as a whole and not cut to the limit.
    EXPECT_TRUE(coluna("Hon_ObservacaoGuia").isNull());
}

// The same button is clicked three times on one form: refused while unfinished, then saved and
// copied, then refused because a copy exists.
TEST_F(RecebimentoHonorarioFormTest, RecursoPeloFormularioFazACopia)
{
    {
        Tela t;
        dialogs.answerMessageBox(Dialogs::Ok, RecursoGuiaAntiga::mensagemNaoFinalizada());
        t.drive.click("Button5");
        EXPECT_TRUE(coluna("Con_CodigoReferenciaRecurso").isNull());
        recebe(t);
        t.form.ckbFinalizar->click();
        dialogs.answerMessageBox(Dialogs::Ok, kMsgGuiaSalva);
        // This answer follows the one for the save because the guide is stored before it is
        // copied.
        dialogs.answerMessageBox(Dialogs::Ok, RecursoGuiaAntiga::mensagemEnviada());
        t.drive.click("Button5");
        // The open form must pick up the copy's key itself; the next click depends on it to report
        // the existing appeal.
        EXPECT_GT(t.form.valorExibido("Con_CodigoReferenciaRecurso").toLongLong(), 0);
        dialogs.answerMessageBox(Dialogs::Ok, RecursoGuiaAntiga::mensagemJaPossui());
        t.drive.click("Button5");
    }
    const qint64 copia = coluna("Con_CodigoReferenciaRecurso").toLongLong();
    ASSERT_GT(copia, 0);
    EXPECT_EQ(coluna("Con_CodigoReferenciaRecurso", copia).toLongLong(), kHon);
    EXPECT_EQ(coluna("Con_Tipo", copia).toString(), "G");
    EXPECT_EQ(coluna("Hon_LiberaLote", copia).toString(), "N");
    // The copy takes the total of 150 that the save has just written, not the 120 the guide had
    // before.
    EXPECT_DOUBLE_EQ(coluna("Hon_TotalGuia", copia).toDouble(), 150);
    // Both lines are copied, but without the denial, so the copy starts with nothing denied.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM guia_honorario_procedimentos WHERE Hon_Codigo = %1 AND "
                                 "Rec_ValorGlosa IS NULL")
                      .arg(copia)),
              2);
    EXPECT_EQ(num("SELECT COUNT(*) FROM guia_honorario WHERE Con_CodigoReferenciaRecurso = 973001"), 1);
    // toLongLong also gives 0 for NULL, so this holds whether the copy's lot is empty or zero: it
    // belongs to no lot yet.
    EXPECT_EQ(coluna("Hon_Lote", copia).toLongLong(), 0);
}

TEST_F(RecebimentoHonorarioFormTest, ImprimirEntregaAGuiaGravadaESuasLinhas)
{
    QVariantMap guia;
    QList<QVariantMap> linhas;
    // Replaces the print step with a function that keeps what it is given. The hook is static and
    // captures local variables by reference, so it must be cleared before this test returns.
    frmGuiaHonorarioIndividualRecebimentoGlosa::defineImpressao(
        [&](QWidget *, const QVariantMap &g, const QList<QVariantMap> &l) {
            guia = g;
            linhas = l;
        });
    {
        Tela t;
        recebe(t); // unsaved on the guide: the print shows the stored row
        t.drive.click("btnConImprime");
    }
    // An empty function removes the hook, which would otherwise outlive guia and linhas and write
    // to dead variables.
    frmGuiaHonorarioIndividualRecebimentoGlosa::defineImpressao({});
    EXPECT_EQ(guia.value("Hon_Codigo").toLongLong(), kHon);
    // 120 is the stored total; 150 would mean the print had used the unsaved figures on screen.
    EXPECT_DOUBLE_EQ(guia.value("Hon_TotalGuia").toDouble(), 120);
    EXPECT_EQ(guia.value("Op_Nome").toString(), "Operadora Recebimento");
    ASSERT_EQ(linhas.size(), 2);
    // The lines arrive in the grid's order, biggest size first.
    EXPECT_EQ(linhas[0].value("Pro_Nome").toString(), "Linha 973101");
}

} // namespace RecebimentoHonorarioFormCasos

// The receipt of a 3.x consultation guide driven offscreen: the opening's received value, the
// denial box, finishing with its receivable, the sum refused, a fully denied guide, a guide the
// lot finished and one paid out, re-pricing on Enter, a failing receivable that writes nothing,
// "Fechar", and the appeal from the form and from the SP/SADT receipt.
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "RecebimentoAntigoRegras.h"
#include "RecursoGuiaAntiga.h"
#include "RecursoGuiaAntigaTela.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmGuiaConsultaRecebimentoGlosa.h"
#include "frmGuiaSADTRecebimentoGlosa.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace RecebimentoConsultaFormCasos {

namespace {

// Opens the consultation receipt on a guide seeded in the test database, types and clicks as a
// user would, then reads the tables back to see what was stored. Each test starts from the same
// lot, guide and price row, and changes them by SQL before opening the form when it needs another
// state. Message boxes open inside the click or the opening itself, so their answers must be
// queued beforehand. Guide and lot share one number here, which is harmless because they live in
// different tables.
constexpr qint64 kGuia = 71701;
constexpr qint64 kLote = 71701;

// Reads the stored value afresh on each call, bypassing the form. The column name is spliced into
// the text because a placeholder can't stand for an identifier; the guide's key is bound.
QVariant coluna(const char *c, qint64 guia = kGuia)
{
    return TestDatabase::scalar(
        QStringLiteral("SELECT %1 FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?").arg(QLatin1String(c)), {guia});
}

// Counts only receivables that point back to this guide by origin and key, so zero means none was
// created for it.
qint64 recebiveis()
{
    return TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.recebimentos WHERE Cli_ID = 1 AND "
                                "rec_OrigemInfo = 'GUI' AND rec_OrigemID = ?",
                                {kGuia})
        .toLongLong();
}

class RecebimentoConsultaTela : public ::testing::Test
{
protected:
    // The keys are fixed, so the tables are reset before the rows go in again.
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.recebimentos",
                             "vestrel35_clientes.lotes_cabecalho", "vestrel35_clientes.cad_procedimentos"});
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.lotes_cabecalho (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, "
            "Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias, Lot_ValorTotal) VALUES (71701, 1, 30001, 'C', "
            "'P', '2026-03-10', '2026-03-01', '2026-03-10', '3', 1, 100)");
        // The guide is worth 100 and its Rec_ columns are not set. The opening tests rely on that
        // to see the received box filled with 100,00, and the refusal tests to see NULL
        // afterwards.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
            "Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_Origem, Con_NumGuia, Pac_Matricula, Pro_Codigo, Pro_Nome, "
            "Pro_TabelaTISS, Pro_Valor, Con_TotalGeral, Con_LiberaLote, ID_Lote) VALUES (1, 71701, '2026-03-05', "
            "'09:00', '2026-03-05 09:00:00', 32001, 'R', 35001, 'N', 30001, 'C', '000000000071701', '55667788', "
            "'71710101', 'Consulta eletiva', '22', 100, 100, 'L', 71701)");
        // The table price is 120 against the guide's 100, so that a re-pricing shows.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.cad_procedimentos (Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_VrMedico, "
            "Pro_VrTotal, Pro_TabelaTISS) VALUES (30001, '71710101', 'Consulta eletiva', '2026-01-01', 120, 120, '22')");
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }

    void TearDown() override
    {
        // Cleaning up here drops the trigger even when its test stops at a failed check; left
        // behind, it would make later receivable inserts fail. IF EXISTS covers the tests that
        // never create it.
        TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_clientes.recebimento_falha");
    }

    ScriptedDialogs dialogs;
};

// Bundles the form with its driver. Form must stay declared before drive, because members are
// built in that order and the driver takes the form's address.
struct Tela
{
    explicit Tela(bool mostraSalvar = true)
        : form(Aberturas::RecebimentoGuia3x{1, kGuia, kLote, mostraSalvar}), drive(&form)
    {
        form.show();
    }
    TGuiaConsultaRecebimentoGlosa form;
    FormDriver drive;
};

TEST_F(RecebimentoConsultaTela, DenialThenFinishWritesTheGuideAndItsReceivable)
{
    Tela t;
    EXPECT_EQ(t.form.DBEdit2->text(), "100,00");
    // Typing the denial recomputes the received box at once: 100 - 30 = 70.
    t.drive.replace("DBEdit1", "30");
    EXPECT_EQ(t.form.DBEdit2->text(), "70,00");
    t.form.ckbFinalizar->setChecked(true);
    dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
    t.drive.click("Button1");
    // A successful save closes the form, whereas a refused one leaves it open.
    EXPECT_FALSE(t.form.isVisible());
    EXPECT_DOUBLE_EQ(coluna("Rec_ValorGlosa").toDouble(), 30);
    EXPECT_DOUBLE_EQ(coluna("Rec_ValorFinal").toDouble(), 70);
    EXPECT_EQ(coluna("Con_FatFinaliz").toString(), "F");
    // "I" marks a guide finished on its own; a guide finished through its lot carries "L" and
    // opens read-only.
    EXPECT_EQ(coluna("Con_FinalizOrigem").toString(), "I");
    const QString medico =
        TestDatabase::scalar("SELECT Med_Nome FROM vestrel35_clientes.cad_medicos WHERE Med_ID = 32001").toString();
    QSqlQuery r = TestDatabase::exec("SELECT rec_ValorTotal, rec_Observacao, rec_DescreveOrigem, rec_Descricao FROM "
                                     "vestrel35_clientes.recebimentos WHERE Cli_ID = 1 AND rec_OrigemInfo = 'GUI' AND "
                                     "rec_OrigemID = ?",
                                     {kGuia});
    // The values below need a row to read, so the test stops here without one. The last check then
    // proves there is no second receivable.
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 70);
    EXPECT_EQ(r.value(1).toString(), "Glosa no valor de: R$30");
    EXPECT_EQ(r.value(2).toString(), "Guia de Consulta");
    EXPECT_TRUE(r.value(3).toString().contains(medico)) << r.value(3).toString().toStdString();
    EXPECT_FALSE(r.next());
}

// Each refusal must leave guide and receivables untouched and the form open for correction.
TEST_F(RecebimentoConsultaTela, RefusalsWriteNothing)
{
    struct Caso
    {
        const char *glosa, *recebido;
        QString mensagem;
        bool limpaFinalizar;
    };
    // The first two rows fail on the sum: 60 + 30 is 90, and 0,10 + 0,10 is 0,20, against 100. The
    // third does add up, -5 + 105 = 100, and is refused for its sign instead. Only a wrong sum
    // clears the finish box.
    const Caso casos[] = {
        {"60", "30", RecebimentoAntigo::kMsgFinalizarSoma, true},
        {"0,10", "0,10", RecebimentoAntigo::kMsgFinalizarSoma, true},
        {"-5", "105", RecebimentoAntigo::kMsgGlosaNegativa, false},
        {"100,01", "0", RecebimentoAntigo::kMsgGlosaAcima, false},
        {"10", "1.500", RecebimentoAntigo::kMsgValorInvalido, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.glosa);
        // A new form for each row keeps typed values and the box from leaking into the next case.
        Tela t;
        t.drive.replace("DBEdit1", QString::fromUtf8(c.glosa));
        // Received is typed after the denial on purpose: typing the denial recomputes this box, so
        // the other order would lose the value under test.
        t.drive.replace("DBEdit2", QString::fromUtf8(c.recebido));
        t.form.ckbFinalizar->setChecked(true);
        dialogs.answerMessageBox(Dialogs::Ok, c.mensagem);
        t.drive.click("Button1");
        EXPECT_TRUE(t.form.isVisible());
        EXPECT_EQ(t.form.ckbFinalizar->isChecked(), !c.limpaFinalizar);
        // NULL, rather than zero, shows that the columns were never written.
        EXPECT_TRUE(coluna("Rec_ValorGlosa").isNull());
        EXPECT_TRUE(coluna("Con_FatFinaliz").isNull());
        EXPECT_EQ(recebiveis(), 0);
    }
    // cents add up: 0,10 + 0,20 against 0,30
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.consulta SET Pro_Valor = 0.3, Con_TotalGeral = 0.3 WHERE "
                             "Con_Codigo = 71701");
    Tela t;
    t.drive.replace("DBEdit1", "0,10");
    t.drive.replace("DBEdit2", "0,20");
    t.form.ckbFinalizar->setChecked(true);
    dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
    t.drive.click("Button1");
    EXPECT_EQ(coluna("Con_FatFinaliz").toString(), "F");
}

// A received value of zero can mean a full denial. Reopening must show it as stored and not fill
// in the full price, as it does for a guide with nothing informed.
TEST_F(RecebimentoConsultaTela, FullyDeniedGuideKeepsItsValuesWhenReopened)
{
    {
        // The inner block destroys the first form, so that the second one can take its values only
        // from the database.
        Tela t;
        t.drive.replace("DBEdit1", "100");
        EXPECT_EQ(t.form.DBEdit2->text(), "0,00");
        t.form.ckbFinalizar->setChecked(true);
        dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
        t.drive.click("Button1");
    }
    EXPECT_DOUBLE_EQ(coluna("Rec_ValorFinal").toDouble(), 0);
    EXPECT_EQ(coluna("Con_FatFinaliz").toString(), "F");
    Tela t;
    EXPECT_EQ(t.form.DBEdit1->text(), "100,00");
    EXPECT_EQ(t.form.DBEdit2->text(), "0,00");
    EXPECT_TRUE(t.form.ckbFinalizar->isChecked());
    // "Fechar" after typing writes nothing
    t.drive.replace("DBEdit1", "40");
    t.drive.click("Button3");
    // The stored 100 survives the typed 40, since closing does not save.
    EXPECT_DOUBLE_EQ(coluna("Rec_ValorGlosa").toDouble(), 100);
}

// Covers two separate reasons for a locked form: first the lot's finish, then the doctor's payout.
TEST_F(RecebimentoConsultaTela, LotFinishedAndPaidOutGuidesAreReadOnly)
{
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.consulta SET Con_FatFinaliz = 'F', Con_FinalizOrigem = 'L', "
                             "Rec_ValorFinal = 100 WHERE Con_Codigo = 71701");
    {
        // This message appears while the form opens, so its answer has to be queued before the
        // form is built.
        dialogs.answerMessageBox(Dialogs::Ok, RecebimentoAntigo::kMsgFechadaPeloLote);
        Tela t(false);
        EXPECT_FALSE(t.form.Button1->isVisible());
        EXPECT_TRUE(t.form.DBEdit1->isReadOnly());
        EXPECT_FALSE(t.form.ckbFinalizar->isEnabled());
        // The handler is called directly because the button is hidden; it must guard itself and
        // not rely on that.
        t.form.Button1Click(); // does nothing
    }
    // The lot's finish is removed first, so that only the payout mark can explain the lock that
    // follows.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.consulta SET Con_FatFinaliz = NULL, Con_FinalizOrigem = NULL, "
                             "Con_repasse = 'S', Rep_Lote = 9 WHERE Con_Codigo = 71701");
    Tela t;
    EXPECT_EQ(t.form.MemInfoGeral->toPlainText(), "O repasse para este médico ja foi feito, lote deste repasse: 9");
    EXPECT_TRUE(t.form.DBEdit2->isReadOnly());
    EXPECT_EQ(recebiveis(), 0);
}

TEST_F(RecebimentoConsultaTela, EnterRepricesFromTheProcedureTable)
{
    Tela t;
    // Enter in the code box looks the procedure up again and takes the price of 120. With no
    // denial typed, the received value follows the new price.
    t.drive.key("editConProCodigo", Qt::Key_Return);
    EXPECT_EQ(t.form.lbProValor->text(), "120,00");
    EXPECT_EQ(t.form.DBEdit2->text(), "120,00");
    t.form.ckbFinalizar->setChecked(true);
    dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
    t.drive.click("Button1");
    // The new price reaches the database only with the save, which writes it to the procedure
    // value and the guide total alike.
    EXPECT_DOUBLE_EQ(coluna("Pro_Valor").toDouble(), 120);
    EXPECT_DOUBLE_EQ(coluna("Con_TotalGeral").toDouble(), 120);
    EXPECT_DOUBLE_EQ(coluna("Rec_ValorFinal").toDouble(), 120);
}

// Guide and receivable stand or fall together: when the second can't be inserted, the guide must
// not stay finished or keep its denial.
TEST_F(RecebimentoConsultaTela, AFailingReceivableWritesNothingAndSaysSo)
{
    // SIGNAL makes the server reject the insert, and its text is what the form is expected to
    // show.
    TestDatabase::execAsRoot("CREATE TRIGGER vestrel35_clientes.recebimento_falha BEFORE INSERT ON "
                             "vestrel35_clientes.recebimentos FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                             "'recebivel recusado'");
    Tela t;
    t.drive.replace("DBEdit1", "30");
    t.form.ckbFinalizar->setChecked(true);
    dialogs.answerMessageBox(Dialogs::Ok, "recebivel recusado");
    t.drive.click("Button1");
    EXPECT_TRUE(t.form.isVisible());
    EXPECT_FALSE(dialogs.sawText("A guia foi salva."));
    EXPECT_TRUE(coluna("Con_FatFinaliz").isNull());
    EXPECT_TRUE(coluna("Rec_ValorGlosa").isNull());
}

// Three tries on one form, each getting further: not finished, finished with a wrong sum, then
// saved and copied. The appeal button saves first and makes the copy only if that save succeeds.
TEST_F(RecebimentoConsultaTela, AppealFromTheForm)
{
    {
        // not finished: its message, no copy
        Tela t;
        dialogs.answerMessageBox(Dialogs::Ok, RecursoGuiaAntiga::mensagemNaoFinalizada());
        t.drive.click("Button5");
        // a save refused by the sum: no copy
        t.drive.replace("DBEdit1", "60");
        // 60 + 30 gives 90 against 100, so the save is refused and the finish box is cleared.
        t.drive.replace("DBEdit2", "30");
        t.form.ckbFinalizar->setChecked(true);
        dialogs.answerMessageBox(Dialogs::Ok, RecebimentoAntigo::kMsgFinalizarSoma);
        t.drive.click("Button5");
        EXPECT_TRUE(coluna("Con_CodigoReferenciaRecurso").isNull());
        // finished with a denial: saved, then the copy
        t.drive.replace("DBEdit2", "40");
        // The refusal cleared the box, so it has to be ticked again now that 60 + 40 makes 100.
        t.form.ckbFinalizar->setChecked(true);
        dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
        // Two boxes open during one click, first for the save and then for the copy, so two
        // answers are queued in that order.
        dialogs.answerMessageBox(Dialogs::Ok, RecursoGuiaAntiga::mensagemEnviada());
        t.drive.click("Button5");
    }
    // One column links both ways: on the original it holds the copy's key, on the copy the
    // original's.
    const qint64 copia = coluna("Con_CodigoReferenciaRecurso").toLongLong();
    ASSERT_GT(copia, 0);
    EXPECT_EQ(coluna("Con_Status", copia).toString(), "G");
    EXPECT_EQ(coluna("Con_CodigoReferenciaRecurso", copia).toLongLong(), kGuia);
    EXPECT_EQ(coluna("Con_FatFinaliz").toString(), "F");
    // once more: the guide already has one
    Tela t;
    dialogs.answerMessageBox(Dialogs::Ok, RecursoGuiaAntiga::mensagemJaPossui());
    t.drive.click("Button5");
}

// The same appeal from another form, on a guide that is already finished when it opens.
TEST_F(RecebimentoConsultaTela, TheSADTReceiptSendsItsGuideToAppeal)
{
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.lotes_cabecalho (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, "
        "Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias, Lot_ValorTotal) VALUES (71702, 1, 30001, 'E', 'P', "
        "'2026-03-10', '2026-03-01', '2026-03-10', '3', 1, 50)");
    // Stored as finished on its own, with 10 denied and 40 received out of 50, so no typing is
    // needed before the appeal.
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
        "Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_Origem, Con_NumGuia, Pac_Matricula, Con_TotalProced, "
        "Con_TotalProced_Glosa, Con_TotalProced_Recebido, Con_TotalGeral, Con_TotalGeral_Glosa, "
        "Con_TotalGeral_Recebido, Rec_ValorGlosa, Rec_ValorFinal, Con_FatFinaliz, Con_FinalizOrigem, Con_LiberaLote, "
        "ID_Lote, Med_IDSolicitante) VALUES (1, 71702, '2026-03-06', '10:00', '2026-03-06 10:00:00', 32001, 'R', "
        "35001, 'N', 30001, 'E', '000000000071702', '55667788', 50, 10, 40, 50, 10, 40, 10, 40, 'F', 'I', 'L', "
        "71702, 32001)");
    // The single procedure line carries the same 10 and 40, which keeps the guide's sum valid when
    // the form saves it again.
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, "
        "Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Red, Pro_Porte, Pro_Seq, Med_ID, Grau_ID, Con_CodOpCPF, "
        "Rec_ValorGlosa, Rec_ValorFinal) VALUES (71702, '40301630', 'Hemograma completo', '22', 1, 1, 50, 50, 1, 0, 1, "
        "32001, '12', '11111111111', 10, 40)");
    {
        TGuiaSADTRecebimentoGlosa form(Aberturas::RecebimentoGuia3x{1, 71702, 71702, true});
        form.show();
        // The box must come up ticked from the stored "F"; otherwise the click would bring the
        // not-finished message and the queued answers would not fit.
        ASSERT_TRUE(form.ckbFinalizar->isChecked());
        dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
        dialogs.answerMessageBox(Dialogs::Ok, RecursoGuiaAntiga::mensagemEnviada());
        FormDriver(&form).click("Button5");
        // The second click on the same open form must already know about the copy.
        dialogs.answerMessageBox(Dialogs::Ok, RecursoGuiaAntiga::mensagemJaPossui());
        FormDriver(&form).click("Button5");
    }
    const qint64 copia = coluna("Con_CodigoReferenciaRecurso", 71702).toLongLong();
    ASSERT_GT(copia, 0);
    EXPECT_EQ(coluna("Con_Status", copia).toString(), "G");
    // The guide's line is copied along with it, exactly once in spite of two clicks.
    EXPECT_EQ(TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo = ?",
                                   {copia})
                  .toLongLong(),
              1);
}

} // namespace

} // namespace RecebimentoConsultaFormCasos

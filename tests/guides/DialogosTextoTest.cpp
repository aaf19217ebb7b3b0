// The observation, clinical indication and date dialogs, and the consultation procedure picker.
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmIndicacaoClinicaF.h"
#include "frmInformarData.h"
#include "frmObservacaoJustificativa.h"
#include "frmSelecionaProcedimentoConsulta.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace dialogos_texto_test {


// Checks three small input dialogs and the consultation procedure picker by the same path:
// construct with a current value, show, click, then read escolha(). That result is optional: it
// stays std::nullopt when the input is refused or the dialog is closed, and holds a value only
// once the confirming button accepts. A refusal also leaves the dialog open. Message box answers
// are scripted before the call that raises the box. The picker alone needs the database, so its
// tests use a fixture that fills a small procedure table.
TEST(ObservacaoJustificativa, BlankIsRefusedAcceptedTextKeepsBlanksAndCrLf)
{
    ScriptedDialogs dialogs;
    TObservacaoJustificativa d(QStringLiteral("   "));
    d.show();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe uma observação ou justificativa."));
    FormDriver(&d).click(QStringLiteral("btnAplicar"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("DORIMAN"));
    EXPECT_EQ(d.escolha(), std::nullopt);

    // a stored text (CR LF) comes back whole, blanks and line ends kept
    TObservacaoJustificativa e(QStringLiteral("  primeira\r\nsegunda  "));
    e.show();
    // QPlainTextEdit gives line ends as a bare LF, so the CR LF expected from escolha() below has
    // to be put back when the text is applied.
    EXPECT_EQ(FormDriver(&e).get<QPlainTextEdit>(QStringLiteral("memObservacao"))->toPlainText(),
              QStringLiteral("  primeira\nsegunda  "));
    FormDriver(&e).click(QStringLiteral("btnAplicar"));
    EXPECT_EQ(e.escolha(), QStringLiteral("  primeira\r\nsegunda  "));

    // "Fechar" and the window's button give no choice
    TObservacaoJustificativa f(QStringLiteral("x"));
    f.show();
    FormDriver(&f).click(QStringLiteral("btnFechar"));
    EXPECT_EQ(f.escolha(), std::nullopt);
    TObservacaoJustificativa g(QStringLiteral("x"));
    g.show();
    g.close();
    EXPECT_EQ(g.escolha(), std::nullopt);
}

TEST(ObservacaoJustificativa, TextPastTheLimitCannotBeTypedOrPasted)
{
    // Starts two characters short of the limit of 300, so of the four letters typed below only
    // "bc" fits.
    TObservacaoJustificativa d(QString(298, QLatin1Char('a')));
    d.show();
    auto *memo = FormDriver(&d).get<QPlainTextEdit>(QStringLiteral("memObservacao"));
    memo->moveCursor(QTextCursor::End);
    FormDriver::typeText(memo, QStringLiteral("bcde"));
    EXPECT_EQ(memo->toPlainText(), QString(298, QLatin1Char('a')) + QStringLiteral("bc"));
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    // Pasting at the start tells a refused paste from a trimmed one: if the tail were cut to make
    // room, the size would still match but the final "abc" would be lost.
    memo->moveCursor(QTextCursor::Start);
    memo->paste();
    EXPECT_EQ(memo->toPlainText().size(), frmObservacaoJustificativa::kLimite);
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("abc")));
}

TEST(IndicacaoClinica, BlankRefusedUntrimmedTextReturnedCloseGivesEmpty)
{
    ScriptedDialogs dialogs;
    TIndicacaoClinicaF d(QStringLiteral("  "));
    d.show();
    // The length limit is set on the line edit itself, so Qt stops typing at 500 characters.
    EXPECT_EQ(FormDriver(&d).get<QLineEdit>(QStringLiteral("editIndicacao"))->maxLength(), 500);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Descreva a indicação clínica."));
    FormDriver(&d).click(QStringLiteral("btnAplicar"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.escolha(), std::nullopt);

    FormDriver(&d).replace(QStringLiteral("editIndicacao"), QStringLiteral(" dor lombar "));
    FormDriver(&d).click(QStringLiteral("btnAplicar"));
    EXPECT_FALSE(d.isVisible());
    // Blanks count only for the emptiness check; the text is returned with its outer spaces.
    EXPECT_EQ(d.escolha(), QStringLiteral(" dor lombar "));

    TIndicacaoClinicaF e(QStringLiteral("x"));
    e.show();
    e.close();
    // Closing gives no value at all, which a caller can tell from an empty text, even though the
    // dialog held "x".
    EXPECT_EQ(e.escolha(), std::nullopt);
}

TEST(InformarData, PresetRangeSelectAndClose)
{
    // Fixes today at 10 March 2026 while it is in scope, so the fallback date below can be
    // compared with a constant.
    FixedClock relogio(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    {
        TInformarData d(QDate(2026, 2, 5));
        d.show();
        EXPECT_EQ(d.Dateedit->date(), QDate(2026, 2, 5));
        FormDriver(&d).click(QStringLiteral("btnSelecionar"));
        EXPECT_EQ(d.escolha(), QDate(2026, 2, 5));
    }
    { // a date outside the caller's range is held within it
        TInformarData d(QDate(2026, 2, 5));
        // The caller narrows the range after construction and before showing. 5 February lies
        // before it, so the date moves to the nearest bound, 1 March.
        d.Dateedit->setDateRange(QDate(2026, 3, 1), QDate(2026, 3, 31));
        d.show();
        EXPECT_EQ(d.Dateedit->date(), QDate(2026, 3, 1));
    }
    { // not a date: today, within the range
        // Braces are needed: with parentheses, TInformarData d(QDate()) would declare a function.
        TInformarData d{QDate()};
        d.Dateedit->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
        d.show();
        // Today lies inside the range, so it is shown as it is.
        EXPECT_EQ(d.Dateedit->date(), QDate(2026, 3, 10));
        FormDriver(&d).click(QStringLiteral("btnFechar"));
        EXPECT_EQ(d.escolha(), std::nullopt);
    }
}

namespace {
// Gives operator 30001 exactly four procedures, so the expected lists can be written out in full.
// Two codes start with 1010, one with 0101, and 40301010 is there to be left out of every list.
class ProcedimentoConsultaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_procedimentos"});
        TestSession::loginAs(TestSession::User::Administrador);
        db = TestDatabase::connection();
        exec("DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID=30001");
        for (const char *c : {"10101012", "10101039", "01010101", "40301010"})
            exec(QStringLiteral(
                     "INSERT INTO vestrel35_clientes.cad_procedimentos (Op_ID, Pro_Codigo, Pro_Nome, Pro_Data) "
                     "VALUES (30001, '%1', 'Proc %1', '2026-01-01')")
                     .arg(QLatin1String(c)));
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Reads the code from each item's user data, so the checks do not depend on the label shown.
    static QStringList listados(TSelecionaProcedimentoConsulta &d)
    {
        QStringList l;
        for (int i = 0; i < d.lkpConsultas->count(); ++i)
            l << d.lkpConsultas->item(i)->data(Qt::UserRole).toString();
        return l;
    }
    QSqlDatabase db;
};
} // namespace

TEST_F(ProcedimentoConsultaTest, StandardsListTheConsultationCodesWithTheCurrentChosen)
{
    // Fields not named here keep their defaults; the second block below reuses this object with
    // another table and current code.
    frmSelecionaProcedimentoConsulta::Abertura a{.ProCodigoSelecCST = QStringLiteral("10101039"),
                                                 .ProOpID = 30001,
                                                 .ProCodificaTabela = QStringLiteral("01")};
    {
        TSelecionaProcedimentoConsulta d(a);
        d.show();
        // Table "01" lists the two 1010 codes; 01010101 appears only under "03", further down.
        EXPECT_EQ(listados(d), (QStringList{"10101012", "10101039"}));
        // ASSERT stops the test here, since the next line dereferences the item.
        ASSERT_NE(d.lkpConsultas->currentItem(), nullptr);
        EXPECT_EQ(d.lkpConsultas->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("10101039"));
        FormDriver(&d).click(QStringLiteral("btnSelecionar"));
        EXPECT_EQ(d.escolha(), QStringLiteral("10101039"));
        // Besides returning the code, the picker leaves the shared dataset on the chosen
        // procedure, where its other fields can be read.
        EXPECT_EQ(DmClinica->dsLocalizarProced->field("Pro_Codigo").toString(), QStringLiteral("10101039"));
    }
    {
        a.ProCodificaTabela = QStringLiteral("03");
        a.ProCodigoSelecCST = QStringLiteral("01010101");
        TSelecionaProcedimentoConsulta d(a);
        d.show();
        EXPECT_EQ(listados(d), QStringList{"01010101"});
        EXPECT_TRUE(d.lkpConsultas->currentItem() != nullptr);
        FormDriver(&d).click(QStringLiteral("btnFechar"));
        EXPECT_EQ(d.escolha(), std::nullopt);
    }
}

TEST_F(ProcedimentoConsultaTest, WithoutConsultationsWarnsAndSelectAsksForOne)
{
    ScriptedDialogs dialogs;
    // Removes 10101012 and 10101039. The operator still has 01010101 and 40301010, so the empty
    // list comes from the filter and not from an empty table.
    exec("DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID=30001 AND Pro_Codigo LIKE '101%'");
    TSelecionaProcedimentoConsulta d({.ProOpID = 30001, .ProCodificaTabela = QStringLiteral("02")});
    // The warning comes while the dialog is being shown, so its answer must be ready before
    // show().
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum procedimento foi filtrado"));
    d.show();
    EXPECT_EQ(d.lkpConsultas->count(), 0);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione uma consulta."));
    FormDriver(&d).click(QStringLiteral("btnSelecionar"));
    // With nothing to select, the button only asks for a consultation, and the dialog stays open
    // without a choice.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.escolha(), std::nullopt);
}

} // namespace dialogos_texto_test

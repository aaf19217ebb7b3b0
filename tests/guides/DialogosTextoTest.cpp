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

using namespace frmObservacaoJustificativa;
using namespace frmIndicacaoClinicaF;
using namespace frmInformarData;

TEST(ObservacaoJustificativa, BlankIsRefusedAcceptedTextKeepsBlanksAndCrLf)
{
    ScriptedDialogs dialogs;
    MemJustificaTCS = QStringLiteral("   ");
    TObservacaoJustificativa d;
    d.show();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe uma observação ou justificativa."));
    FormDriver(&d).click(QStringLiteral("btnAplicar"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("DORIMAN"));
    EXPECT_EQ(MemJustificaTCS, QStringLiteral("   "));

    // a stored text (CR LF) comes back whole, blanks and line ends kept
    MemJustificaTCS = QStringLiteral("  primeira\r\nsegunda  ");
    TObservacaoJustificativa e;
    e.show();
    EXPECT_EQ(FormDriver(&e).get<QPlainTextEdit>(QStringLiteral("memObservacao"))->toPlainText(),
              QStringLiteral("  primeira\nsegunda  "));
    FormDriver(&e).click(QStringLiteral("btnAplicar"));
    EXPECT_EQ(MemJustificaTCS, QStringLiteral("  primeira\r\nsegunda  "));

    // "Fechar" and the window's button give "FALSE"
    TObservacaoJustificativa f;
    f.show();
    FormDriver(&f).click(QStringLiteral("btnFechar"));
    EXPECT_EQ(MemJustificaTCS, QStringLiteral("FALSE"));
    MemJustificaTCS = QStringLiteral("x");
    TObservacaoJustificativa g;
    g.show();
    g.close();
    EXPECT_EQ(MemJustificaTCS, QStringLiteral("FALSE"));
}

TEST(ObservacaoJustificativa, TextPastTheLimitCannotBeTypedOrPasted)
{
    MemJustificaTCS = QString(298, QLatin1Char('a'));
    TObservacaoJustificativa d;
    d.show();
    auto *memo = FormDriver(&d).get<QPlainTextEdit>(QStringLiteral("memObservacao"));
    memo->moveCursor(QTextCursor::End);
    FormDriver::typeText(memo, QStringLiteral("bcde"));
    EXPECT_EQ(memo->toPlainText(), QString(298, QLatin1Char('a')) + QStringLiteral("bc"));
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    memo->moveCursor(QTextCursor::Start);
    memo->paste();
    EXPECT_EQ(memo->toPlainText().size(), frmObservacaoJustificativa::kLimite);
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("abc")));
}

TEST(IndicacaoClinica, BlankRefusedUntrimmedTextReturnedCloseGivesEmpty)
{
    ScriptedDialogs dialogs;
    IndicaJustficaMST = QStringLiteral("  ");
    TIndicacaoClinicaF d;
    d.show();
    EXPECT_EQ(FormDriver(&d).get<QLineEdit>(QStringLiteral("editIndicacao"))->maxLength(), 500);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Descreva a indicação clínica."));
    FormDriver(&d).click(QStringLiteral("btnAplicar"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(IndicaJustficaMST, QString());

    FormDriver(&d).replace(QStringLiteral("editIndicacao"), QStringLiteral(" dor lombar "));
    FormDriver(&d).click(QStringLiteral("btnAplicar"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(IndicaJustficaMST, QStringLiteral(" dor lombar "));

    TIndicacaoClinicaF e;
    e.show();
    e.close();
    EXPECT_EQ(IndicaJustficaMST, QString());
}

TEST(InformarData, PresetRangeSelectAndClose)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    {
        DataInf = QStringLiteral("05/02/2026");
        TInformarData d;
        d.show();
        EXPECT_EQ(d.Dateedit->date(), QDate(2026, 2, 5));
        FormDriver(&d).click(QStringLiteral("btnSelecionar"));
        EXPECT_EQ(DataInf, QStringLiteral("05/02/2026"));
    }
    { // a date outside the caller's range is held within it
        DataInf = QStringLiteral("05/02/2026");
        TInformarData d;
        d.Dateedit->setDateRange(QDate(2026, 3, 1), QDate(2026, 3, 31));
        d.show();
        EXPECT_EQ(d.Dateedit->date(), QDate(2026, 3, 1));
    }
    { // not a date: today, within the range
        DataInf = QStringLiteral("xx");
        TInformarData d;
        d.Dateedit->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
        d.show();
        EXPECT_EQ(d.Dateedit->date(), QDate(2026, 3, 10));
        FormDriver(&d).click(QStringLiteral("btnFechar"));
        EXPECT_EQ(DataInf, QString());
    }
}

namespace {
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
    using namespace frmSelecionaProcedimentoConsulta;
    ProOpID = 30001;
    ProCodificaTabela = QStringLiteral("01");
    ProCodigoSelecCST = QStringLiteral("10101039");
    {
        TSelecionaProcedimentoConsulta d;
        d.show();
        EXPECT_EQ(listados(d), (QStringList{"10101012", "10101039"}));
        ASSERT_NE(d.lkpConsultas->currentItem(), nullptr);
        EXPECT_EQ(d.lkpConsultas->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("10101039"));
        FormDriver(&d).click(QStringLiteral("btnSelecionar"));
        EXPECT_EQ(ProCodigoSelecCST, QStringLiteral("10101039"));
        EXPECT_EQ(DmClinica->dsLocalizarProced->field("Pro_Codigo").toString(), QStringLiteral("10101039"));
    }
    {
        ProCodificaTabela = QStringLiteral("03");
        ProCodigoSelecCST = QStringLiteral("01010101");
        TSelecionaProcedimentoConsulta d;
        d.show();
        EXPECT_EQ(listados(d), QStringList{"01010101"});
        EXPECT_TRUE(d.lkpConsultas->currentItem() != nullptr);
        FormDriver(&d).click(QStringLiteral("btnFechar"));
        EXPECT_EQ(ProCodigoSelecCST, QStringLiteral("FALSE"));
    }
}

TEST_F(ProcedimentoConsultaTest, WithoutConsultationsWarnsAndSelectAsksForOne)
{
    using namespace frmSelecionaProcedimentoConsulta;
    ScriptedDialogs dialogs;
    ProOpID = 30001;
    ProCodificaTabela = QStringLiteral("02");
    exec("DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID=30001 AND Pro_Codigo LIKE '101%'");
    ProCodigoSelecCST.clear();
    TSelecionaProcedimentoConsulta d;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum procedimento foi filtrado"));
    d.show();
    EXPECT_EQ(d.lkpConsultas->count(), 0);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione uma consulta."));
    FormDriver(&d).click(QStringLiteral("btnSelecionar"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ProCodigoSelecCST, QString());
}

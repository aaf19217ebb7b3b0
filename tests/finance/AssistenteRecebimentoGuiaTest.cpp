// The receipt wizard driven offscreen: one line received or denied with its reason and value
// (answered by script), the all-lines and expense buttons, receiving, closing and reopening the
// account, the date and remarks prompts, the line colours and the summary after each step, a
// consultation without its expense page, another clinic's guide and a failing write.
#include "FixedClock.h"
#include "FormDriver.h"
#include "RecebimentoGuiaFixture.h"
#include "RecebimentoGuiaRegras.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmAssistenteRecebimentoGuia.h"
#include "frmInformarData.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace AssistenteRecebimentoGuiaCasos {

using namespace RecebimentoGuia;

namespace {

// The form's log lines and the receipt date are compared as text with this instant, for example
// "05/04/2026 09:08:07" in the log.
const QDateTime kAgora(QDate(2026, 4, 5), QTime(9, 8, 7));

// Returns the first row as column name to value. A failed statement fails the test and gives an
// empty map, as does a query without rows, so a missing row shows up later as empty values in the
// comparisons.
QVariantMap linha(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QVariantMap m;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
    return m;
}

QVariantMap guia(qint64 guId)
{
    return linha(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID = %1").arg(guId));
}

QVariantMap item(qint64 id)
{
    return linha(
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiProcedID = %1").arg(id));
}

// A fingerprint of the guide, item and expense tables. CHECKSUM TABLE gives one row per table, its
// name and its checksum, and the checksums are joined in the order of the statement. Tests take it
// before and after a step to show that no row of the three tables changed.
QString soma()
{
    QSqlQuery q(TestDatabase::connection());
    q.exec(QStringLiteral("CHECKSUM TABLE vestrel35_guias.guia_tuss_novopadrao, "
                          "vestrel35_guias.guia_tuss_novopadraoprocedimentos, vestrel35_guias.consulta_outrasdespesas"));
    QString s;
    while (q.next())
        s += q.value(1).toString() + u';';
    return s;
}

// Reads the brush of the line's first cell only. The grid's model has to be the QStandardItemModel
// itself: a proxy in between would make the cast return null.
QColor corDaLinha(QTableView *g, int row)
{
    return qobject_cast<QStandardItemModel *>(g->model())->item(row, 0)->background().color();
}

// Presses the first button below w whose text is exactly the one given, then returns at once, so
// at most one button is pressed. If none matches, the test is marked as failed but goes on.
void clica(QWidget *w, const QString &texto)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == texto) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << texto.toStdString();
}

} // namespace

class AssistenteRecebimentoGuiaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecebimentoGuiaFixture::carrega();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override
    {
        // The form is destroyed while the user is still logged in and before the fixed clock goes,
        // because this runs ahead of the members' destructors.
        w.reset();
        TestSession::logout();
    }
    void abre(qint64 guId, const QString &titulo = QStringLiteral("GUIA DE SP/SADT"))
    {
        w = std::make_unique<TAssistenteRecebimentoGuia>(Aberturas::AssistenteRecebimentoGuia{guId, titulo});
        w->show();
    }
    // A double click on the line of the items grid.
    void duploClique(QTableView *g, int row)
    {
        // The row is picked first, then the signal is emitted by hand with a column 0 index, so
        // the test needs no mouse position or visible cell.
        FormDriver::pickRow(g, row);
        Q_EMIT g->doubleClicked(g->model()->index(row, 0));
    }
    std::unique_ptr<TAssistenteRecebimentoGuia> w;
    FixedClock clock{kAgora};
};

TEST_F(AssistenteRecebimentoGuiaTest, OneLineAtATimeWithScriptedAnswersColoursAndSummary)
{
    abre(956001);
    ScriptedDialogs dialogs;
    EXPECT_EQ(w->lbTitulo->text(), "GUIA DE SP/SADT");
    EXPECT_TRUE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->tsTaxas)));
    ASSERT_EQ(w->itens().size(), 3) << "the line without quantity is not listed";
    ASSERT_EQ(w->despesas().size(), 3) << "only the listed expense kinds";

    // denied to 30,00
    dialogs.answerMessageBox(Dialogs::Yes, kMsgTeveGlosa);
    // Answers are registered before the double click because the prompts come up inside it. They
    // follow the form's sequence: was there a denial, its reason, the value received.
    dialogs.answerInput(QStringLiteral("não coberto"), kCaptionMotivo);
    dialogs.answerInput(QStringLiteral("30,00"), kCaptionValor);
    duploClique(w->DBGrid1, 0);
    // The row is read back from the database, not from the form. The line's 100,00 splits into
    // 30,00 received and 70,00 denied, which gives type "P" and the two totals below.
    QVariantMap l = item(9560011);
    EXPECT_DOUBLE_EQ(l.value("PValorRec").toDouble(), 30);
    EXPECT_EQ(l.value("PTipoRec").toString(), "P");
    EXPECT_EQ(l.value("PMotivoNaoRecebeGlosa").toString(), "não coberto");
    EXPECT_EQ(corDaLinha(w->DBGrid1, 0), QColor(0xFF, 0xFF, 0xBB));
    EXPECT_EQ(w->resumo("VrTotalProcedGlosa"), "R$ 70,00");
    EXPECT_EQ(w->resumo("GuRecTotRecebido"), "R$ 30,00");
    EXPECT_TRUE(w->memLog->toPlainText().startsWith("05/04/2026 09:08:07"));

    // received in full
    dialogs.answerMessageBox(Dialogs::No, kMsgTeveGlosa);
    duploClique(w->DBGrid1, 1);
    // Without a denial neither reason nor value is asked. The line's whole 50,00 is received, type
    // "T", and the guide's total goes from 30,00 to 80,00.
    EXPECT_EQ(item(9560012).value("PTipoRec").toString(), "T");
    EXPECT_EQ(corDaLinha(w->DBGrid1, 1), QColor(0xC4, 0xEC, 0xBD));
    EXPECT_EQ(w->resumo("GuRecTotRecebido"), "R$ 80,00");

    // refused values, a cancelled prompt and the marked line: nothing saved
    const QString antes = soma();
    // Each text passes the denial question and the reason and is refused only at the value. The
    // first four are invalid as amounts; "100,01" is a valid amount but one cent above the line's
    // 100,00, so it gets the other message.
    for (const char *texto : {"abc", "1.500", "-5", "", "100,01"}) {
        dialogs.answerMessageBox(Dialogs::Yes, kMsgTeveGlosa);
        dialogs.answerInput(QStringLiteral("m"), kCaptionMotivo);
        dialogs.answerInput(QString::fromUtf8(texto), kCaptionValor);
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(texto) == QLatin1String("100,01") ? kMsgValorAcima
                                                                                                : kMsgValorInvalido);
        duploClique(w->DBGrid1, 0);
    }
    dialogs.answerMessageBox(Dialogs::Yes, kMsgTeveGlosa);
    // Cancelling the reason ends the sequence, so no value is scripted here.
    dialogs.cancelInput(kCaptionMotivo);
    duploClique(w->DBGrid1, 0);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgLinhaRepassada);
    duploClique(w->DBGrid1, 2);
    // One comparison covers all the refusals above, since each of them must leave the three tables
    // as they were.
    EXPECT_EQ(soma(), antes);

    // an expense denied to 0
    dialogs.answerMessageBox(Dialogs::Yes, kMsgTeveGlosa);
    dialogs.answerInput(QStringLiteral("sem"), kCaptionMotivo);
    // Zero is a valid value and means that nothing was received, while the empty text in the loop
    // above was refused.
    dialogs.answerInput(QStringLiteral("0"), kCaptionValor);
    duploClique(w->GrListaTaxas, 0);
    EXPECT_EQ(w->despesas().at(0).value("Rec_ValorFinal").toDouble(), 0.0);
    EXPECT_EQ(w->despesas().at(0).value("Out_RecMotivo").toString(), "sem");
}

// The reason's prompt stops at its column's width (an item's 150 characters, an expense's 45), on
// one line and on "Glosa Todos" alike: what the user could type is saved, nothing is refused.
TEST_F(AssistenteRecebimentoGuiaTest, TheReasonStopsAtItsColumnsWidth)
{
    abre(956001);
    ScriptedDialogs dialogs;
    FormDriver d(w.get());
    // The letter takes two bytes in UTF-8, so the cuts at 150 and 45 hold only if the widths are
    // counted in characters.
    const QString longo = QString(200, QChar(0x00E7)); // "ç" x 200
    const auto motivoItem = [](qint64 id) { return item(id).value("PMotivoNaoRecebeGlosa").toString(); };
    const auto motivoDespesa = [](qint64 id) {
        return linha(QStringLiteral("SELECT Out_RecMotivo FROM vestrel35_guias.consulta_outrasdespesas WHERE Out_ID = %1")
                         .arg(id))
            .value("Out_RecMotivo")
            .toString();
    };

    dialogs.answerMessageBox(Dialogs::Yes, kMsgTeveGlosa);
    dialogs.answerInput(longo, kCaptionMotivo);
    dialogs.answerInput(QStringLiteral("30,00"), kCaptionValor);
    duploClique(w->DBGrid1, 0);
    EXPECT_EQ(motivoItem(9560011), longo.left(150));

    dialogs.answerMessageBox(Dialogs::Yes, kMsgTeveGlosa);
    dialogs.answerInput(longo, kCaptionMotivo);
    dialogs.answerInput(QStringLiteral("0"), kCaptionValor);
    duploClique(w->GrListaTaxas, 0);
    EXPECT_EQ(motivoDespesa(956001), longo.left(45));

    // The extra letter is number 201, beyond both widths, so it must be cut off as well.
    dialogs.answerInput(longo + QStringLiteral("x"), kCaptionMotivo);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgLinhasPuladas);
    d.click("Button11");
    EXPECT_EQ(motivoItem(9560012), longo.left(150));

    dialogs.answerInput(longo + QStringLiteral("x"), kCaptionMotivo);
    d.click("Button14");
    EXPECT_EQ(motivoDespesa(956002), longo.left(45));
}

TEST_F(AssistenteRecebimentoGuiaTest, TheButtonsOfTheLinesAndTheAccount)
{
    abre(956001);
    ScriptedDialogs dialogs;
    FormDriver d(w.get());
    dialogs.answerInput(QStringLiteral("sem cobertura"), kCaptionMotivo);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgLinhasPuladas);
    d.click("Button11");
    // One reason serves all the lines the button denies. "G" is a line denied in full, against "P"
    // for a part and "T" for a line received in full.
    EXPECT_EQ(item(9560012).value("PTipoRec").toString(), "G");
    EXPECT_EQ(corDaLinha(w->DBGrid1, 0), QColor(0xFF, 0xB9, 0xB9));
    // The denied total is 100,00 + 50,00 from the first two lines; the skipped line adds nothing.
    EXPECT_EQ(w->resumo("GuTotalGlosa"), "R$ 150,00");

    dialogs.cancelInput(kCaptionMotivo); // a cancelled reason changes nothing
    const QString antes = soma();
    d.click("Button14");
    EXPECT_EQ(soma(), antes);

    d.click("Button15");
    EXPECT_EQ(w->resumo("VrTotalGasesRecebidos"), "R$ 10,00");

    dialogs.answerMessageBox(Dialogs::Ok, kMsgLinhasPuladas);
    d.click("Button19");
    // The account is received only in part, because its lines were denied just before. The date
    // shown comes from the fixed clock.
    QVariantMap g = guia(956001);
    EXPECT_EQ(g.value("GuRecSitua").toString(), "P");
    EXPECT_EQ(w->lbSituacao->text(), "Parcialmente Recebida");
    EXPECT_EQ(w->DBText26->text(), "05/04/2026");

    dialogs.answerMessageBox(Dialogs::Ok, kMsgEncerrada);
    d.click("Button10");
    d.click("Button21");
    // After both clicks the guide is back at "A", shown as "Pendente", although it stood at "P"
    // before them.
    EXPECT_EQ(guia(956001).value("GuRecSitua").toString(), "A");
    EXPECT_EQ(w->lbSituacao->text(), "Pendente");

    // the date: closed without a choice changes nothing, a chosen one is written and logged
    dialogs.onModal("TInformarData", [](QWidget *x) { static_cast<TInformarData *>(x)->reject(); });
    const QString semData = soma();
    d.click("DBText26");
    EXPECT_EQ(soma(), semData);
    // The handler runs while the window is open, so it must set the date before it presses the
    // button that closes it.
    dialogs.onModal("TInformarData", [](QWidget *x) {
        static_cast<TInformarData *>(x)->Dateedit->setDate(QDate(2026, 3, 30));
        clica(x, QStringLiteral("Selecionar"));
    });
    d.click("DBText26");
    EXPECT_EQ(guia(956001).value("GuDtRecebido").toDate(), QDate(2026, 3, 30));
    EXPECT_TRUE(w->memLog->toPlainText().contains("Informou a data de recebimento: 30/03/2026"));

    // remarks: "Fechar" writes nothing; a remark goes on top
    dialogs.onModal("TObservacaoJustificativa", [](QWidget *x) { clica(x, QStringLiteral("Fechar")); });
    const QString semObs = soma();
    w->DBMemo1Click();
    EXPECT_EQ(soma(), semObs);
    dialogs.onModal("TObservacaoJustificativa", [](QWidget *x) {
        x->findChild<QPlainTextEdit *>(QStringLiteral("memObservacao"))->setPlainText(QStringLiteral("pago em parte"));
        clica(x, QStringLiteral("Aplicar"));
    });
    w->DBMemo1Click();
    EXPECT_TRUE(guia(956001).value("GuObservacoes").toString().endsWith("Incluiu a observação: \r\npago em parte"));
    // The column keeps "\r\n" while the text widget gives back "\n", so the line ends are made
    // equal before comparing.
    EXPECT_EQ(w->DBMemo1->toPlainText(), guia(956001).value("GuObservacoes").toString().replace("\r\n", "\n"));
}

TEST_F(AssistenteRecebimentoGuiaTest, AConsultationHidesItsExpensesButCountsThem)
{
    abre(956002, QStringLiteral("GUIA DE CONSULTA"));
    ScriptedDialogs dialogs;
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->tsTaxas)));
    dialogs.answerMessageBox(Dialogs::No, kMsgTeveGlosa);
    // The consultation's item is received in full, which leaves its expense as the only thing
    // still open when the account is received.
    duploClique(w->DBGrid1, 0);
    FormDriver(w.get()).click("Button1");
    const QVariantMap g = guia(956002);
    EXPECT_EQ(g.value("GuRecSitua").toString(), "P") << "its expense is billed and not received";
    EXPECT_EQ(w->lbSituacao->text(), "Parcialmente Recebida");
}

TEST_F(AssistenteRecebimentoGuiaTest, AnotherClinicsGuideShowsAnEmptyWizardThatWritesNothing)
{
    abre(956003, QStringLiteral("GUIA DE CONSULTA"));
    ScriptedDialogs dialogs; // no dialog at all
    const QString antes = soma();
    EXPECT_TRUE(w->guia().isEmpty());
    EXPECT_TRUE(w->itens().isEmpty());
    FormDriver d(w.get());
    // No answer is scripted, so each of these actions has to end without asking anything.
    for (const char *b : {"Button10", "Button11", "Button12", "Button13", "Button14", "Button15", "Button19", "Button1",
                          "Button21", "DBText26"})
        d.click(QString::fromLatin1(b));
    w->DBMemo1Click();
    EXPECT_EQ(soma(), antes);
}

TEST_F(AssistenteRecebimentoGuiaTest, AFailingWriteIsToldAndKeepsNothingOfTheStep)
{
    abre(956001);
    // The trigger refuses the update of the guide's row, not of the item's. An item written in the
    // same step must therefore be undone with it, which the checksum over all three tables shows.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_guias.tr_teste_falha_assistente BEFORE UPDATE ON vestrel35_guias.guia_tuss_novopadrao "
        "FOR EACH ROW BEGIN IF NEW.GuID = 956001 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'; "
        "END IF; END"));
    ScriptedDialogs dialogs;
    const QString antes = soma();
    dialogs.acceptMessage(QStringLiteral("Database error: "));
    dialogs.answerMessageBox(Dialogs::No, kMsgTeveGlosa);
    duploClique(w->DBGrid1, 0);
    // The trigger outlives the test's connection and would break later tests on this guide, so it
    // is dropped before the results are checked.
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER vestrel35_guias.tr_teste_falha_assistente"));
    EXPECT_EQ(soma(), antes);
    EXPECT_TRUE(dialogs.sawText(QStringLiteral("falha de teste")));
}

} // namespace AssistenteRecebimentoGuiaCasos

// "Consulta Repasses" and "Lote Repasse" driven offscreen: the overview's search, its empty row and
// refusals; the lot editor with an unknown doctor, a refused new lot, a line included with its
// footer, release with and without rows, reopening answered both ways, the rows' colours, and
// the buttons that open the next dialogs.
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "RepasseNovoFixture.h"
#include "RepasseNovoGrade.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestSession.h"
#include "frmConsultaRepasses.h"
#include "frmInformarData.h"
#include "frmLoteRepassev400.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

namespace RepasseNovoFormCasos {

using namespace RepasseNovoTeste;
using namespace RepasseNovo;

namespace {

// One guide is received and the other awaits receipt. Lines kL1 to kL3 start free, while kL8
// starts inside kLote.
constexpr qint64 kFechada = 965601, kAguarda = 965602;
constexpr qint64 kL1 = 965701, kL2 = 965702, kL3 = 965703, kL8 = 965708;
constexpr qint64 kLote = 965801;
// Message expected from the editor's buttons when the dialog they ask for is not available.
const QString kIndisponivel = QStringLiteral("Este recurso ainda não está disponível nesta versão.");

// Each test starts from one doctor with two free received lines, one line awaiting receipt and an
// open lot worth 20.00, which is 30.00 for kL8 less the extra of 10.00. The tests work the forms
// and then check both the widgets and the stored rows.
class RepasseNovoFormTest : public ::testing::Test
{
protected:
    // The tables are emptied before the first insert because the ids are fixed. kL1 is the one
    // line with UCO and film values, so it is the one that shows their deduction from the payout.
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        medicos();
        guia({.id = kFechada});
        guia({.id = kAguarda, .recebida = ""});
        linha({.id = kL1, .guia = kFechada, .total = 100, .uco = 5.0, .filme = 3.0, .tipoRec = "T", .valorRec = 80.0});
        linha({.id = kL2, .guia = kFechada, .total = 50, .tipoRec = "P", .valorRec = 50.0, .dia = QDate(2025, 3, 2)});
        linha({.id = kL3, .guia = kAguarda, .total = 40});
        linha({.id = kL8, .guia = kFechada, .total = 30, .lote = kLote, .pago = 30});
        lote(kLote, "A");
        extra(965901, kLote, "00", -10);
    }

    // Finds the column by its header text, so the tests do not depend on column positions. A
    // missing title records a failure and yields an empty text, since a function that returns a
    // value cannot use the ASSERT macros.
    static QString celula(QTableView *g, int linha, const QString &titulo)
    {
        auto *m = qobject_cast<QStandardItemModel *>(g->model());
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->horizontalHeaderItem(c)->text() == titulo)
                return m->item(linha, c)->text();
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return {};
    }
    // Column 0 stands for the whole row: the colour checks compare this one cell's background.
    static QColor fundo(QTableView *g, int linha)
    {
        auto *m = qobject_cast<QStandardItemModel *>(g->model());
        return m->item(linha, 0)->background().color();
    }
    // The index in the form's list is used as the row of its grid, which works only while both
    // keep the same order. Extras are looked up here too, by their own id. Gives -1 when the id is
    // absent.
    static int linhaDe(const QList<Linha> &l, qint64 id)
    {
        for (int i = 0; i < l.size(); ++i)
            if (l[i].guiProcedID == id)
                return i;
        return -1;
    }

    // Holds "now" at 20/03/2025 10:00, which the log lines and the limits of the release date are
    // compared with.
    FixedClock relogio{QDateTime(QDate(2025, 3, 20), QTime(10, 0))};
    // Answers and modal handlers are queued before the click that raises the dialog, because the
    // click returns only after the dialog has closed.
    ScriptedDialogs dialogs;
};

TEST_F(RepasseNovoFormTest, OverviewListsTheDoctorsLinesWithTotalsAndItsEmptyRow)
{
    TConsultaRepasses form;
    form.show();
    FormDriver d(&form);
    // "Lote" before a search
    dialogs.answerMessageBox(Dialogs::Ok, "Selecione o profissional para poder acessar o lote.");
    d.click("btnLote");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, kCaption);

    FormDriver::click(form.rbLiberadosAguardando);
    form.lkpMedico->setCurrentIndex(form.lkpMedico->findText("Dra. Clara Repasse"));
    // findText gives -1 for a missing name. Without a chosen doctor the totals below would mean
    // nothing, so the test stops here.
    ASSERT_GE(form.lkpMedico->currentIndex(), 0);
    d.click("btnPesquisar");
    // kL1, kL2 and kL3 are listed, while kL8 is left out as it is already in a lot. Billed is 100
    // + 50 + 40 = 190, received is 80 + 50 = 130 with nothing for kL3, and the UCO of 5 comes from
    // kL1 alone.
    ASSERT_EQ(form.linhas().size(), 3);
    EXPECT_EQ(d.text("lbTotal"), "3");
    EXPECT_EQ(d.text("lbValorFaturado"), "R$ 190,00");
    EXPECT_EQ(d.text("lbValorRecebido"), "R$ 130,00");
    EXPECT_EQ(d.text("lbValorUCO"), "R$ 5,00");
    // The expected name is the professional's name as written on the lines, shorter than the one
    // in the doctor lookup.
    EXPECT_EQ(d.text("lbNomeMedico"), "Listando: Dra. Clara");
    EXPECT_EQ(fundo(form.gdRepasses, linhaDe(form.linhas(), kL1)), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(fundo(form.gdRepasses, linhaDe(form.linhas(), kL3)), RepasseNovoGrade::cor(Cor::Pendente));
    EXPECT_EQ(celula(form.gdRepasses, linhaDe(form.linhas(), kL1), "Tipo Recurso"), "Recebido");

    // "Em Lotes": the lot lookup shows, and stays empty until the doctor lookup is used
    FormDriver::click(form.rbEmLotes);
    EXPECT_TRUE(form.lkpLote->isVisible());
    EXPECT_EQ(form.linhas().size(), 3); // the list of the last search stays
    dialogs.answerMessageBox(Dialogs::Ok, "Selecione um lote para exibir.");
    d.click("btnPesquisar");

    // nothing found: one row
    FormDriver::click(form.rbLiberados);
    form.lkpMedico->setCurrentIndex(form.lkpMedico->findText("Dra. Clara Repasse"));
    // A line with quantity 0 is not listed, so this empties the search without deleting rows.
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET Qtde = 0"));
    d.click("btnPesquisar");
    // The placeholder is an entry of the list as well, so the total counts it as 1.
    ASSERT_EQ(form.linhas().size(), 1);
    EXPECT_EQ(d.text("lbTotal"), "1");
    EXPECT_EQ(celula(form.gdRepasses, 0, "Médico"), "Nenhum registro encontrado.");
    EXPECT_EQ(celula(form.gdRepasses, 0, "ID Procedimento:"), "");
    // "Lote" still opens the chosen doctor's lots
    QString cabecalho;
    // The handler reads the label while the editor is open and then rejects the dialog, which lets
    // the click below return.
    dialogs.onModal("TLoteRepassev400", [&](QWidget *w) {
        cabecalho = static_cast<TLoteRepassev400 *>(w)->lbNomeMedico->text();
        static_cast<QDialog *>(w)->reject();
    });
    d.click("btnLote");
    EXPECT_EQ(cabecalho, "Listando dados para o médico(a): Dra. Clara Repasse");
}

TEST_F(RepasseNovoFormTest, EditorWithAnUnknownDoctorShowsNothingAndStopsAtTheFirstCheck)
{
    // kMedOutra belongs to clinic 2, so the editor reports the doctor as not found and offers no
    // lots or lines.
    TLoteRepassev400 form({.pMedID = kMedOutra});
    form.show();
    FormDriver d(&form);
    EXPECT_EQ(d.text("lbNomeMedico"), kMsgMedicoNaoEncontrado);
    EXPECT_EQ(form.lkpLote->count(), 0);
    EXPECT_TRUE(form.ofertadas().isEmpty());
    EXPECT_FALSE(form.btnGerarNovoLote->isEnabled());
    EXPECT_FALSE(form.btnLiberar->isEnabled());
    dialogs.answerMessageBox(Dialogs::Ok, kMsgSemRepasses);
    QMetaObject::invokeMethod(form.btnGerarNovoLote, &QPushButton::click); // a disabled button ignores a click
    // Enabling the button by hand gets past the form's own guard to the click handler, which must
    // refuse by itself. The answer queued above is meant for this click.
    form.btnGerarNovoLote->setEnabled(true);
    d.click("btnGerarNovoLote");
    // kMed still has just the one lot from SetUp.
    EXPECT_EQ(
        contar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.loterepassenovo WHERE Med_ID = %1").arg(kMed)), 1);
}

TEST_F(RepasseNovoFormTest, EditorIncludesALineAndFollowsWithItsFooter)
{
    TLoteRepassev400 form({.pMedID = kMed, .pLoteID = 4242}); // a lot not of the doctor: his first is chosen
    form.show();
    FormDriver d(&form);
    EXPECT_EQ(d.text("lbNomeMedico"), "Listando dados para o médico(a): Dra. Clara Repasse");
    EXPECT_EQ(form.lkpLote->currentText(), QStringLiteral("Lote %1 - 05/03/2025 - Aberto").arg(kLote));
    // kL3 awaits receipt and is not offered yet, so the offer is 100 + 50 = 150. The lot holds kL8
    // at 30 and the extra at -10: two items, 20 in the end.
    EXPECT_EQ(d.text("lbTotalDisponiveis"), "2");
    EXPECT_EQ(d.text("lbFaturadoDisponiveis"), "R$ 150,00");
    EXPECT_EQ(d.text("lbValorFinal"), "R$ 20,00");
    EXPECT_EQ(d.text("lbTotalItens"), "2");
    // the tax in orange, the line in yellow
    EXPECT_EQ(fundo(form.DBGrid1, 0), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(fundo(form.DBGrid1, 1), QColor(0xFF, 0xB0, 0x8A));

    // a new lot beside the open one
    dialogs.answerMessageBox(Dialogs::Ok, kMsgAnteriorPago);
    // Refused because kLote is still open. The editor stays on that lot, which the inclusion below
    // goes into.
    d.click("btnGerarNovoLote");

    d.pickRow("gdRepassesDisponiveis", linhaDe(form.ofertadas(), kL1));
    form.mnIncluir->trigger();
    // 72.00 is the received 80 less UCO 5 and film 3. With kL8's 30 the lines come to 102, and the
    // extra of -10 brings the lot to 92 over three items.
    EXPECT_EQ(repasse(kL1), QStringLiteral("%1|F|72.00").arg(kLote));
    EXPECT_EQ(d.text("lbTotalDisponiveis"), "1");
    EXPECT_EQ(d.text("lbTotalRece"), "R$ 102,00");
    EXPECT_EQ(d.text("lbValoresExtras"), "-R$ 10,00");
    EXPECT_EQ(d.text("lbValorFinal"), "R$ 92,00");
    EXPECT_EQ(d.text("lbTotalItens"), "3");
    EXPECT_DOUBLE_EQ(form.pTotFinal.emReais(), 92.0);

    // the check box offers the lines awaiting receipt too, in cream
    FormDriver::click(form.ckbRecebimento);
    // Looked up after the box is checked, since kL3 enters the offered list only then; the index
    // is -1 before that.
    const int aguarda = linhaDe(form.ofertadas(), kL3);
    ASSERT_GE(aguarda, 0);
    EXPECT_EQ(fundo(form.gdRepassesDisponiveis, aguarda), RepasseNovoGrade::cor(Cor::Pendente));

    // the extra cannot be removed here; the line can
    d.pickRow("DBGrid1", linhaDe(form.linhasDoLote(), 965901));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgExtraNaoRemove);
    form.mnRemover->trigger();
    d.pickRow("DBGrid1", linhaDe(form.linhasDoLote(), kL8));
    form.mnRemover->trigger();
    // Removal clears the lot, the flag and the value together, so the line is free again.
    EXPECT_EQ(repasse(kL8), "-|-|0.00");
    // New log entries go on top, so the removal is the first line even though an inclusion was
    // logged before it.
    EXPECT_TRUE(logLote(kLote).startsWith("20/03/2025 10:00:00 - " + Session.LoginPor + " - Removeu um procedimento"));
}

TEST_F(RepasseNovoFormTest, ReleaseAsksADateAndReopeningAsksFirst)
{
    // Taking kL8 out and deleting the extras leaves the lot with nothing in it, the state in which
    // the first release must be refused.
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PRepasseLote = NULL, PRepasseF = "
                       "NULL WHERE GuiProcedID = %1")
            .arg(kL8));
    sql(QStringLiteral("DELETE FROM vestrel35_guias.loteadicionaisrepassenovo"));
    TLoteRepassev400 form({.pMedID = kMed, .pLoteID = kLote});
    form.show();
    FormDriver d(&form);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgLiberarVazio);
    d.click("btnLiberar");
    EXPECT_EQ(situacaoLote(kLote), "A");

    d.click("btnIncluirTodos");
    // kL2 has no UCO or film, so its payout is the full 50 received.
    EXPECT_EQ(repasse(kL2), QStringLiteral("%1|F|50.00").arg(kLote));
    // the date box closed without a choice writes nothing
    dialogs.onModal("TInformarData", [](QWidget *w) { static_cast<TInformarData *>(w)->reject(); });
    d.click("btnLiberar");
    EXPECT_EQ(situacaoLote(kLote), "A");
    QDate minima, maxima;
    // The limits are copied out while the box exists and compared after the click. The chosen
    // 15/04 lies inside them, and the button is found by its caption.
    dialogs.onModal("TInformarData", [&](QWidget *w) {
        auto *data = static_cast<TInformarData *>(w);
        minima = data->Dateedit->minimumDate();
        maxima = data->Dateedit->maximumDate();
        data->Dateedit->setDate(QDate(2025, 4, 15));
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == "Selecionar")
                b->click();
    });
    d.click("btnLiberar");
    // The date may run from today to two months ahead: 20/03 to 20/05.
    EXPECT_EQ(minima, QDate(2025, 3, 20));
    EXPECT_EQ(maxima, QDate(2025, 5, 20));
    EXPECT_EQ(situacaoLote(kLote), "F");
    EXPECT_EQ(d.text("lbSituacao"), "Liberado");
    // A released lot can be paid but takes no more lines.
    EXPECT_TRUE(form.btnPagar->isEnabled());
    EXPECT_FALSE(form.btnIncluirTodos->isEnabled());

    dialogs.answerMessageBox(Dialogs::No, kMsgReabrir);
    d.click("btnReabrir");
    EXPECT_EQ(situacaoLote(kLote), "F");
    // No is the default button, so pressing Enter by habit leaves the lot released.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
    dialogs.answerMessageBox(Dialogs::Yes, kMsgReabrir);
    d.click("btnReabrir");
    EXPECT_EQ(situacaoLote(kLote), "A");
    EXPECT_EQ(d.text("lbSituacao"), "Aberto");
    // Section 0 of the log is the reopening just done, so the release is found in section 1.
    EXPECT_TRUE(logLote(kLote).section("\r\n", 1, 1).endsWith("Liberou o lote para a data: 15/04/2025"));
}

TEST_F(RepasseNovoFormTest, TheNextDialogsOpenThroughTheRegistryAndTheLogShowsTheLot)
{
    TLoteRepassev400 form({.pMedID = kMed});
    form.show();
    FormDriver d(&form);
    for (const char *b : {"btnAdicionarExtras", "btnComprovantes", "btnImprimirLote"}) {
        dialogs.answerMessageBox(Dialogs::Ok, kIndisponivel);
        d.click(QString::fromLatin1(b));
    }
    QString log;
    // Registers a plain dialog for the log, only to capture the text the editor passes along. Its
    // object name is the one the modal handler below waits for.
    FormRegistry::add(Aberturas::kLogAlteracoesLote, [&](const Aberturas::LogAlteracoesLote &a) -> QWidget * {
        log = a.MemLogLoteRep;
        auto *visor = new QDialog;
        visor->setObjectName(QStringLiteral("TLogAlteracoeslote"));
        return visor;
    });
    dialogs.onModal("TLogAlteracoeslote", [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    d.click("btnVerLog");
    // The registered function holds a reference to the local variable log, so it must leave the
    // registry before the test returns.
    FormRegistry::remove(Aberturas::kLogAlteracoesLote.nome);
    EXPECT_EQ(log, "linha antiga\r\n");
}

} // namespace

} // namespace RepasseNovoFormCasos

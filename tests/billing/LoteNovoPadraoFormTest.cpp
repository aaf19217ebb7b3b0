// The lot list driven offscreen: opened from the worklist's "Lote", empty until "Pesquisar",
// rows coloured by state, a new lot through the kind and operator dialog (answered by script) and
// the real lot editor, "Editar Lote" selecting the lot again, a lot number searched once the
// list's timer fires.
#include "FormDriver.h"
#include "FormRegistry.h"
#include "LoteFixture.h"
#include "LoteRegras.h"
#include "LotesNovoPadraoJanelas.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"
#include "frmFaturaGuias.h"
#include "frmLoteNovoPadrao.h"
#include "frmedicaolotesnovo.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace LoteNovoPadraoFormCasos {

using namespace LoteFixture;

namespace {

// Each test starts from cleared lot data, a fresh login and registered windows. The helpers script
// a modal window before the click that opens it, because the handler has to be waiting when that
// window starts its own event loop.
class LoteNovoPadraoFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        LotesNovoPadraoJanelas::registra();
    }
    // Takes both window names out of the registry again, so a registration does not outlast the
    // test that made it.
    void TearDown() override
    {
        FormRegistry::remove(Aberturas::kEdicaoLotesNovo.nome);
        FormRegistry::remove(Aberturas::kLoteNovoPadrao.nome);
    }
    // Runs `drive` while the list is open as a modal window, then clicks its close button so that
    // openModal can return. With -1 the list opens without a lot number and its timer stays off; a
    // real number is searched when the timer fires.
    void abre(qint64 numLote, const std::function<void(TLoteNovoPadrao &)> &drive)
    {
        dialogs.onModal(QStringLiteral("TLoteNovoPadrao"), [&](QWidget *w) {
            auto &f = *qobject_cast<TLoteNovoPadrao *>(w);
            drive(f);
            FormDriver(&f).click(QStringLiteral("btnClose"));
        });
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kLoteNovoPadrao, {.PNumLote = numLote}));
    }
    // Keeps the rows in the order the list holds them, so comparing the result checks the sorting
    // as well as the content.
    static QList<qint64> listados(TLoteNovoPadrao &f)
    {
        QList<qint64> r;
        for (const QVariantMap &m : f.dsLista()->linhas())
            r << m.value(QStringLiteral("IdLote")).toLongLong();
        return r;
    }
    // The new-lot dialog answered: `tipo` the option's objectName (none: no option), `op` an operator.
    void novoLote(const char *tipo, bool op, const QStringList &mensagens = {})
    {
        // Captures by value because the handler runs after novoLote has returned. Only the pointer
        // `tipo` is copied, so pass a string literal or something else that lives as long.
        dialogs.onModal(QStringLiteral("TTipoGuiaGeraLote"), [=, this](QWidget *w) {
            auto &d = *qobject_cast<TTipoGuiaGeraLote *>(w);
            FormDriver dd(&d);
            // The replies are queued before any click, in the order the messages will appear,
            // since a message box blocks the click that raises it.
            for (const QString &m : mensagens)
                dialogs.answerMessageBox(Dialogs::Ok, m);
            if (!mensagens.isEmpty())
                dd.click(QStringLiteral("btnConfirmar")); // nothing chosen yet
            if (tipo)
                dd.click(QString::fromLatin1(tipo));
            // Two messages mean two refused confirmations: the first click has no option, the
            // second has an option but no operator, and the last one below goes through. With one
            // message only the first refusal is played.
            if (mensagens.size() > 1)
                dd.click(QStringLiteral("btnConfirmar")); // no operator yet
            if (op) {
                const int i = d.lkpConvenio->findText(QStringLiteral("Saúde Vida"));
                ASSERT_GE(i, 0);
                d.lkpConvenio->setCurrentIndex(i);
            }
            dd.click(QStringLiteral("btnConfirmar"));
        });
    }

    // Holds the scripted handlers and replies that the helpers and the test bodies queue.
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(LoteNovoPadraoFormTest, OpenedFromTheWorklistEmptyUntilSearchedColouredByState)
{
    // The lots are created in the order A, E, F, R, and the full list is expected in reverse,
    // newest first.
    const qint64 a = lote(QStringLiteral("A"));
    const qint64 e = lote(QStringLiteral("E"));
    const qint64 f = lote(QStringLiteral("F"));
    const qint64 r = lote(QStringLiteral("R"));
    // Set by the handler and checked at the end; without it, a window that never opened would skip
    // every expectation inside and still pass.
    bool visto = false;
    dialogs.onModal(QStringLiteral("TLoteNovoPadrao"), [&](QWidget *w) {
        auto &l = *qobject_cast<TLoteNovoPadrao *>(w);
        visto = true;
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Lote"));
        EXPECT_FALSE(l.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(l.TimerLote->isActive()) << "the worklist passes -1";
        EXPECT_EQ(l.dbGuias->model()->rowCount(), 0);
        EXPECT_EQ(l.FiltrarP, 0);
        FormDriver d(&l);
        d.click(QStringLiteral("btnPesquisar"));
        EXPECT_EQ(l.FiltrarP, 1);
        EXPECT_EQ(listados(l), QList<qint64>{a}) << "\"Abertos\" first";
        d.click(QStringLiteral("rbTodas"));
        d.click(QStringLiteral("btnPesquisar"));
        EXPECT_EQ(listados(l), (QList<qint64>{r, f, e, a}));
        EXPECT_EQ(l.lbTotalG->text(), QStringLiteral("4"));
        // In row order, so by state R, F, E, A: row 0 is the removed lot and row 3 the open one.
        // Every column of a row must carry its colour.
        const QColor cores[] = {QColor(255, 128, 128), QColor(102, 255, 102), QColor(159, 224, 255),
                                QColor(255, 255, 128)};
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < l.dbGuias->model()->columnCount(); ++c)
                EXPECT_EQ(l.dbGuias->model()->index(i, c).data(Qt::BackgroundRole).value<QColor>(), cores[i]);
        EXPECT_EQ(l.dbGuias->model()->index(0, 7).data().toString(), QStringLiteral("Removido"));
        EXPECT_EQ(l.dbGuias->model()->index(3, 4).data().toString(), QStringLiteral("R$ 0,00"));
        d.click(QStringLiteral("btnLimparPEsq"));
        EXPECT_EQ(l.lbTotalG->text(), QStringLiteral("0"));
        FormDriver(&l).click(QStringLiteral("btnClose"));
    });
    TFaturaGuias worklist;
    FormDriver(&worklist).click(QStringLiteral("btnlote"));
    EXPECT_TRUE(visto);
}

TEST_F(LoteNovoPadraoFormTest, NewLotThroughTheKindAndOperatorDialog)
{
    guia({}); // a free consultation guide of Saúde Vida
    abre(-1, [&](TLoteNovoPadrao &l) {
        FormDriver d(&l);
        // Shows all states, because the new lot ends up as "R" and the default choice lists open
        // lots only.
        d.click(QStringLiteral("rbTodas"));
        // No option, then no operator: told each; "Cancelar" with an operator makes no lot.
        novoLote("rbCancelar", true,
                 {QStringLiteral("Selecione uma das opções."), QStringLiteral("Selecione um convênio.")});
        d.click(QStringLiteral("btnLote"));
        EXPECT_TRUE(listados(l).isEmpty());
        // "Consulta": the editor creates the lot; closing it at once turns it "R".
        novoLote("rbConsulta", true);
        // Filled in by the editor's handler, so a value above zero later also proves that the
        // editor opened.
        qint64 novo = 0;
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
            auto &e = *qobject_cast<Tedicaolotesnovo *>(w);
            novo = e.abertura().pNumLoteEdita;
            EXPECT_EQ(e.lbInfoLote->text(), LoteRegras::kCriandoLote);
            dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kSeraRemovido);
            FormDriver(&e).click(QStringLiteral("btnFechar"));
        });
        // One click runs both windows in turn, the kind dialog and then the editor, and the list
        // is read afterwards without another search.
        d.click(QStringLiteral("btnLote"));
        ASSERT_GT(novo, 0);
        EXPECT_EQ(listados(l), QList<qint64>{novo});
        EXPECT_EQ(l.dsLista()->linhas().at(0).value(QStringLiteral("LoteSituacao")).toString(), QStringLiteral("R"));
        EXPECT_TRUE(loteRow(novo).value("LotLog").toString().contains(QStringLiteral("para: CONSULTAS. ")));
    });
    // The dialog offers only the clinic's active operators.
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_Status='I' WHERE Op_ID=30001"));
    // The count check keeps an empty combo box from passing as a correctly filtered one. This
    // handler is queued before the list's own, yet runs after it, as each is tied to its window's
    // name.
    dialogs.onModal(QStringLiteral("TTipoGuiaGeraLote"), [](QWidget *w) {
        auto &d = *qobject_cast<TTipoGuiaGeraLote *>(w);
        EXPECT_EQ(d.lkpConvenio->findText(QStringLiteral("Saúde Vida")), -1);
        EXPECT_GT(d.lkpConvenio->count(), 0);
        d.reject();
    });
    abre(-1, [](TLoteNovoPadrao &l) { FormDriver(&l).click(QStringLiteral("btnLote")); });
}

TEST_F(LoteNovoPadraoFormTest, EditLotReselectsItAndALotNumberIsSearchedByTheTimer)
{
    const qint64 a = lote(QStringLiteral("A"));
    const qint64 b = lote(QStringLiteral("A"));
    // Lot b gets a guide, so unlike the new-lot test no removal message is scripted for closing
    // the editor.
    Guia g;
    g.lote = b;
    g.status = QStringLiteral("F");
    guia(g);
    abre(-1, [&](TLoteNovoPadrao &l) {
        FormDriver d(&l);
        d.click(QStringLiteral("btnPesquisar"));
        ASSERT_EQ(listados(l), (QList<qint64>{b, a}));
        d.pickRow(QStringLiteral("dbGuias"), 0);
        qint64 aberto = 0, outro = 0;
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
            auto &e = *qobject_cast<Tedicaolotesnovo *>(w);
            aberto = e.abertura().pNumLoteEdita;
            // Another desk's lot made meanwhile comes first after the editor closes.
            outro = lote(QStringLiteral("A"));
            FormDriver(&e).click(QStringLiteral("btnFechar"));
        });
        // Called directly in place of opening the menu, so the action's state is up to date before
        // it is checked and triggered.
        l.PopupMenu1Popup();
        EXPECT_TRUE(l.EditarLote1->isEnabled());
        l.EditarLote1->trigger();
        EXPECT_EQ(aberto, b);
        ASSERT_EQ(listados(l), (QList<qint64>{outro, b, a}));
        // Lot b moved from row 0 to row 1 when the other lot came in above it, so keeping the old
        // row number would select the wrong lot.
        EXPECT_EQ(l.dbGuias->currentIndex().row(), 1) << "the edited lot selected again";
    });
    // PNumLote: lot b searched once the timer fires, kind "Todos".
    abre(b, [&](TLoteNovoPadrao &l) {
        EXPECT_TRUE(l.TimerLote->isActive());
        EXPECT_EQ(l.TimerLote->interval(), 2000);
        EXPECT_TRUE(listados(l).isEmpty());
        l.rbConsulta->setChecked(true);
        // Calls the handler directly instead of waiting the 2000 ms; it must also stop the timer,
        // so the search runs once.
        l.TimerLoteTimer();
        EXPECT_FALSE(l.TimerLote->isActive());
        EXPECT_TRUE(l.rbTodos->isChecked());
        EXPECT_EQ(l.editLote->text(), QString::number(b));
        // Lot a is open too, so its absence shows that the lot number narrowed the search.
        EXPECT_EQ(listados(l), QList<qint64>{b});
    });
}

} // namespace LoteNovoPadraoFormCasos

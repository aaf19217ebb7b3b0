// The lot editor and the lot change-log viewer driven offscreen as a user does, opened through
// the form registry, their questions and messages answered by script; what reached the database
// is read back.
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "LogCapture.h"
#include "LoteFixture.h"
#include "LoteRegras.h"
#include "LotesNovoPadraoJanelas.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "ServidorParado.h"
#include "TestSession.h"
#include "frmLogAlteracoeslote.h"
#include "frmedicaolotesnovo.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace EdicaoLotesFormCasos {

using namespace LoteFixture;

namespace {

// Each test starts from cleared data, a logged-in user and the lot windows registered. Tests queue
// the answers to the expected boxes in dialogs, open the editor through abre and act on it inside
// the callback, then read the database once the window has closed.
class EdicaoLotesFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        LotesNovoPadraoJanelas::registra();
    }
    void TearDown() override
    {
        // The registration is made through static calls and would outlast the fixture, so the two
        // forms are taken out by name.
        FormRegistry::remove(Aberturas::kEdicaoLotesNovo.nome);
        FormRegistry::remove(Aberturas::kLogAlteracoesLote.nome);
    }

    // Opens the editor by name with `abertura`, runs `drive` on it, then leaves with "Fechar".
    void abre(const Aberturas::EdicaoLotesNovo &abertura, const std::function<void(Tedicaolotesnovo &)> &drive)
    {
        // The handler has to be in place before openModal, which returns only when the window has
        // closed; drive therefore runs while the editor is open. An answer to a box shown on
        // opening must be queued before abre, and one to a box shown on closing before drive
        // returns.
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
            auto &f = *qobject_cast<Tedicaolotesnovo *>(w);
            drive(f);
            FormDriver(&f).click(QStringLiteral("btnFechar"));
        });
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, abertura));
    }

    // The name must be that of an existing widget: the result of findChild is used without a null
    // check.
    static bool on(Tedicaolotesnovo &f, const char *nome)
    {
        return f.findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled();
    }
    // Names of the enabled buttons among the nine listed, in the order of this list. Expected
    // lists are compared whole, so they must follow the same order; a size of 9 means that every
    // action is on.
    static QStringList ligados(Tedicaolotesnovo &f)
    {
        QStringList l;
        for (const char *b : {"btnIncluiLote", "btnIncluiTodas", "btnremoveLote", "btnRemoveTodas",
                              "btnAlteranumeroLote", "btnXML", "btnFinalizar", "btnImprimeCapa", "btnImprimeDetalhes"})
            if (on(f, b))
                l << QString::fromLatin1(b);
        return l;
    }
    // Counts the rows of the grid's model, so the grid needs a model even when no lot is loaded.
    static int linhas(Tedicaolotesnovo &f, const char *grade)
    {
        return f.findChild<QTableView *>(QString::fromLatin1(grade))->model()->rowCount();
    }
    // Counts the lots of every clinic and state. A removed lot keeps its row with situation R, so
    // this number does not fall when a lot is removed.
    static qint64 lotes()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.lotenovopadrao")).toLongLong();
    }

    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(EdicaoLotesFormTest, ANewLotIsFilledEmptiedAndRenumbered)
{
    // The three guides are of the consultation kind and differ in what the test later looks at: g2
    // has the earliest date and its own value, 80.50.
    const qint64 g1 = guiaDeConsulta(QDate(2026, 5, 4), QStringLiteral("09:00"));
    Guia b;
    b.valor = 80.5;
    const qint64 g2 = guiaDeConsulta(QDate(2026, 5, 3), QStringLiteral("10:00"), b);
    const qint64 g3 = guia({}); // without appointment, 04/05/2026
    qint64 idLote = 0, renumerado = 0;

    // Queued before the opening because the box appears while the editor loads, before the
    // callback runs.
    dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kSemGuiasPendentes);
    abre({.pNovoLote = true, .pTipoGuia = QStringLiteral("E"), .pCvnCodigo = 30001}, [&](Tedicaolotesnovo &f) {
        // An SP/SADT lot of this operator has no free guide: nothing made, every action off.
        EXPECT_TRUE(ligados(f).isEmpty());
        EXPECT_EQ(f.lbInfoLote->text(), QString());
    });
    EXPECT_EQ(lotes(), 0);

    abre({.pNovoLote = true, .pTipoGuia = QStringLiteral("C"), .pCvnCodigo = 30001}, [&](Tedicaolotesnovo &f) {
        FormDriver d(&f);
        // The editor puts the number of the lot it has just made into its own opening parameters;
        // it is kept here to read the row after the window has closed.
        idLote = f.abertura().pNumLoteEdita;
        EXPECT_EQ(f.lbInfoLote->text(), LoteRegras::kCriandoLote);
        EXPECT_EQ(f.lbDescreveTipo->text(), QStringLiteral("Consulta"));
        EXPECT_EQ(f.lbStatusLote->text(), QStringLiteral("Aberto"));
        EXPECT_EQ(f.lbVersaoTISSDesc->text(), QStringLiteral("4.01.00"));
        EXPECT_EQ(f.lbOp_Fantasia->text(), QStringLiteral("Saúde Vida"));
        EXPECT_EQ(f.lbCon_Usuario->text(), QStringLiteral("saolucas"));
        EXPECT_EQ(f.DBMemoInstrucoes->toPlainText(), QStringLiteral("Entrega pelo portal até o dia 10."));
        EXPECT_EQ(f.lbTotal_Guias->text(), QStringLiteral("0"));
        // With no guide in the lot, the actions that remove, export, finish or print are off.
        EXPECT_EQ(ligados(f), (QStringList{"btnIncluiLote", "btnIncluiTodas", "btnAlteranumeroLote"}));
        EXPECT_EQ(linhas(f, "DBGrid1"), 3);

        // Title click: the free grid by patient date, then by value; the picked row is the
        // guide it shows.
        QHeaderView *h = f.DBGrid1->horizontalHeader();
        // Clicks 5 pixels inside the left edge of the sixth column's title, taking the position
        // from the header so that column widths do not matter. Sorted by date, g2 of 3 May comes
        // before the two guides of 4 May.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(5) + 5, 5));
        EXPECT_EQ(f.DBGrid1->model()->index(0, 0).data().toLongLong(), g2);
        d.pickRow(QStringLiteral("DBGrid1"), 0);
        d.click(QStringLiteral("btnIncluiLote"));
        EXPECT_EQ(guiaRow(g2).value("CodigoLote").toLongLong(), idLote);
        EXPECT_EQ(f.lbTotal_Guias->text(), QStringLiteral("1"));
        EXPECT_EQ(f.lbValor_Total->text(), QStringLiteral("R$ 80,50"));
        EXPECT_EQ(linhas(f, "DBGrid1"), 2);
        // One guide in the lot is enough to turn on all nine actions, as two others are still
        // free.
        EXPECT_EQ(ligados(f).size(), 9);

        // "Não" to the question: nothing; "Sim": all in.
        dialogs.answerMessageBox(Dialogs::No, LoteRegras::kPerguntaIncluirTodas);
        d.click(QStringLiteral("btnIncluiTodas"));
        EXPECT_EQ(guiasNoLote(idLote), 1);
        dialogs.answerMessageBox(Dialogs::Yes, LoteRegras::kPerguntaIncluirTodas);
        d.click(QStringLiteral("btnIncluiTodas"));
        EXPECT_EQ(guiasNoLote(idLote), 3);
        EXPECT_EQ(f.lbTotal_Guias->text(), QStringLiteral("3"));
        // 80.50 of g2 plus 240.00 of the other two guides.
        EXPECT_EQ(f.lbValor_Total->text(), QStringLiteral("R$ 320,50"));
        EXPECT_EQ(linhas(f, "DBGrid2"), 3);
        // No free guide is left to put in.
        EXPECT_FALSE(on(f, "btnIncluiLote"));
        EXPECT_TRUE(f.DBMemoLog->toPlainText().contains(QStringLiteral("Incluiu a guia da consulta: -1 do paciente")));

        // One out, then "Não" to all out.
        d.pickRow(QStringLiteral("DBGrid2"), 0);
        // Read before the click, since the removal reloads the grid and row 0 may then be another
        // guide or none.
        const qint64 primeira = f.DBGrid2->model()->index(0, 0).data().toLongLong();
        d.click(QStringLiteral("btnremoveLote"));
        EXPECT_TRUE(guiaRow(primeira).value("CodigoLote").isNull());
        EXPECT_EQ(f.lbTotal_Guias->text(), QStringLiteral("2"));
        dialogs.answerMessageBox(Dialogs::No, LoteRegras::kPerguntaRemoverTodas);
        d.click(QStringLiteral("btnRemoveTodas"));
        EXPECT_EQ(guiasNoLote(idLote), 2);

        // Renumbering: "Não" writes nothing; "Sim" makes the successor, which the editor shows.
        const qint64 n = lotes();
        dialogs.answerMessageBox(Dialogs::No, LoteRegras::kPerguntaRenumerar);
        d.click(QStringLiteral("btnAlteranumeroLote"));
        EXPECT_EQ(lotes(), n);
        dialogs.answerMessageBox(Dialogs::Yes, LoteRegras::kPerguntaRenumerar);
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kNovoNumeroGerado);
        d.click(QStringLiteral("btnAlteranumeroLote"));
        renumerado = f.abertura().pNumLoteEdita;
        // The editor has moved to the successor, and the total of 2 below shows that the guides
        // went along with it.
        EXPECT_NE(renumerado, idLote);
        EXPECT_EQ(f.lbIdLote->text(), QString::number(renumerado));
        EXPECT_EQ(f.lbTotal_Guias->text(), QStringLiteral("2"));

        // All out; closing the emptied lot removes it.
        dialogs.answerMessageBox(Dialogs::Yes, LoteRegras::kPerguntaRemoverTodas);
        d.click(QStringLiteral("btnRemoveTodas"));
        EXPECT_EQ(f.lbTotal_Guias->text(), QStringLiteral("0"));
        EXPECT_EQ(linhas(f, "DBGrid1"), 3);
        EXPECT_EQ(ligados(f), (QStringList{"btnIncluiLote", "btnIncluiTodas", "btnAlteranumeroLote"}));
        // Answers the box that comes after this callback returns, when abre presses "Fechar" on
        // the emptied lot.
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kSeraRemovido);
    });
    const QSqlRecord novo = loteRow(idLote);
    // The first lot was given up by the renumbering; the successor, checked below, by being closed
    // empty.
    EXPECT_EQ(novo.value("LoteSituacao").toString(), QStringLiteral("R"));
    // The creation entry is still at the end although guides went in and out afterwards: newer
    // entries are put above older ones.
    EXPECT_TRUE(novo.value("LotLog").toString().endsWith(
        QStringLiteral(" - Ana Faturista - Gerou um novo lote para o convênio: Saúde Vida para: CONSULTAS. \r\n")));
    EXPECT_EQ(loteRow(renumerado).value("LoteSituacao").toString(), QStringLiteral("R"));
    for (const qint64 g : {g1, g2, g3})
        EXPECT_TRUE(guiaRow(g).value("CodigoLote").isNull());
}

TEST_F(EdicaoLotesFormTest, NothingIsLoadedWhenThereIsNothingToLoad)
{
    struct Caso
    {
        const char *oque;
        Aberturas::EdicaoLotesNovo abertura;
        QString mensagem; // shown at opening, or none
    };
    // Gives this operator a free guide, so that the refusal comes from the missing version and not
    // from having nothing to bill.
    Guia particular;
    particular.op = 30003; // "Nenhuma" as its TISS version
    guia(particular);
    // Building this table already writes the two lots made by lote(), before any editor opens.
    const Caso casos[] = {
        {"an operator without a TISS version",
         {.pNovoLote = true, .pTipoGuia = QStringLiteral("C"), .pCvnCodigo = 30003},
         LoteRegras::kVersaoNaoInformada},
        {"another clinic's lot", {.pNumLoteEdita = lote(QStringLiteral("A"), QStringLiteral("C"), 30001, 2)}, {}},
        {"a lot of a kind the editor does not know",
         {.pNumLoteEdita = lote(QStringLiteral("A"), QStringLiteral("S"))},
         {}},
        {"no such lot", {.pNumLoteEdita = 987654}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        dialogs.clearShown();
        // Taken inside the loop, after the table's own lots exist, so the comparison at the end
        // covers just the opening and the click.
        const qint64 n = lotes();
        // Only the first case has a message; the other three must open without one.
        if (!c.mensagem.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, c.mensagem);
        abre(c.abertura, [&](Tedicaolotesnovo &f) {
            EXPECT_TRUE(ligados(f).isEmpty());
            EXPECT_FALSE(f.ImgAlerta->isVisible());
            EXPECT_EQ(f.lbIdLote->text(), QString());
            EXPECT_EQ(linhas(f, "DBGrid1"), 0);
            EXPECT_EQ(linhas(f, "DBGrid2"), 0);
            // No action writes with no lot loaded.
            FormDriver(&f).click(QStringLiteral("btnIncluiTodas"));
        });
        // Neither the opening, even with pNovoLote set, nor the click on "btnIncluiTodas" made a
        // lot.
        EXPECT_EQ(lotes(), n);
    }
}

TEST_F(EdicaoLotesFormTest, ALoadedLotOffersWhatItsStateAllows)
{
    struct Caso
    {
        const char *situacao;
        QString info;
        QStringList botoes;
    };
    // Without this guide the empty free grid checked in each case would prove nothing, as there
    // would be none to offer.
    guia({}); // a free guide the lots could take
    // Seven of the nine names, in the order in which ligados returns them.
    const QStringList tudoMenosIncluir{"btnremoveLote", "btnRemoveTodas", "btnAlteranumeroLote", "btnXML",
                                       "btnFinalizar",  "btnImprimeCapa", "btnImprimeDetalhes"};
    // The choice narrows as the lot advances: seven actions in E, three in F, two in R.
    const Caso casos[] = {
        {"E", LoteRegras::kNaoPermiteIncluir, tudoMenosIncluir},
        {"F", LoteRegras::kNaoPermiteIncluir, {"btnFinalizar", "btnImprimeCapa", "btnImprimeDetalhes"}},
        {"R", LoteRegras::kNaoPermiteIncluir, {"btnImprimeCapa", "btnImprimeDetalhes"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.situacao);
        const qint64 l = lote(QString::fromLatin1(c.situacao));
        // The description is set before the opening because the editor reads it on loading; it is
        // what brings up the alert image, which the open lot at the end, without it, does not
        // show.
        exec(QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET LoteDescricao='Reenviar' WHERE IdLote=?"), {l});
        Guia g;
        g.lote = l;
        g.status = QStringLiteral("F");
        guia(g);
        abre({.pNumLoteEdita = l}, [&](Tedicaolotesnovo &f) {
            EXPECT_EQ(f.lbInfoLote->text(), c.info);
            EXPECT_EQ(ligados(f), c.botoes);
            EXPECT_EQ(linhas(f, "DBGrid1"), 0) << "free guides offered to a lot that takes none";
            EXPECT_EQ(linhas(f, "DBGrid2"), 1);
            // Asks whether the image would show within the form, whatever the state of the form's
            // own window.
            EXPECT_TRUE(f.ImgAlerta->isVisibleTo(&f));
            EXPECT_TRUE(f.DBMemoLog->isReadOnly());
        });
    }
    // An open lot lists its operator's free guides and says it is being edited (left empty, it is
    // removed on closing).
    const qint64 aberto = lote();
    dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kSeraRemovido);
    abre({.pNumLoteEdita = aberto}, [&](Tedicaolotesnovo &f) {
        EXPECT_EQ(f.lbInfoLote->text(), LoteRegras::kEditandoLote);
        // The one free guide is the one made at the start; the others were each created inside a
        // lot.
        EXPECT_EQ(linhas(f, "DBGrid1"), 1);
        EXPECT_FALSE(f.ImgAlerta->isVisibleTo(&f));
    });
}

TEST_F(EdicaoLotesFormTest, AGuideClosedMeanwhileIsRefusedWithItsMessage)
{
    const qint64 l = lote();
    Guia g;
    g.lote = l;
    g.status = QStringLiteral("F");
    const qint64 id = guia(g);
    abre({.pNumLoteEdita = l}, [&](Tedicaolotesnovo &f) {
        // Changed in the database with the editor already open, so its grid still shows the guide
        // as it was when loaded.
        exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuRecSitua='P' WHERE GuID=?"), {id});
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kGuiaEncerrada);
        FormDriver d(&f);
        d.pickRow(QStringLiteral("DBGrid2"), 0);
        d.click(QStringLiteral("btnremoveLote"));
        // Removing all brings two boxes, the question and then the notice about guides left
        // behind, and both answers must be waiting before the click.
        dialogs.answerMessageBox(Dialogs::Yes, LoteRegras::kPerguntaRemoverTodas);
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kAlgumasEncerradas);
        d.click(QStringLiteral("btnRemoveTodas"));
    });
    // Read after both attempts: neither the single removal nor the removal of all took the guide
    // out.
    EXPECT_EQ(guiaRow(id).value("CodigoLote").toLongLong(), l);
}

// Leaving never needs the server: with it stopped while the editor shows an emptied lot,
// "Fechar" and Escape close the editor at once, with no box (neither the error's nor the
// connection's notice, set up as the program sets it), the reason in the log and the lot left as
// it is. Once the server answers again, closing the empty lot removes it with its notice.
TEST_F(EdicaoLotesFormTest, TheEditorLeavesWithTheServerStoppedAndRemovesTheEmptyLotOnceItAnswers)
{
    DbConnection &conexao = *DmClinicaDados::DmClinica->UniConnectionCliente;
    // as the program sets the clinic connection up: its notice of a failed connect
    conexao.setShowConnectErrorMessage(true);
    setUserNoticeHandler(&Dialogs::showNotice);
    // The connection and the notice handler are shared with other tests, so they are put back even
    // when a fatal check leaves the test early.
    const auto semAviso = qScopeGuard([&] {
        setUserNoticeHandler({});
        conexao.setShowConnectErrorMessage(false);
    });
    struct Saida
    {
        const char *oque;
        std::function<void(Tedicaolotesnovo &)> sai;
    };
    // The two ways out are run through the same checks, since Escape does not go through the
    // button.
    const Saida saidas[] = {
        {"Fechar", [](Tedicaolotesnovo &f) { FormDriver(&f).click(QStringLiteral("btnFechar")); }},
        {"Escape", [](Tedicaolotesnovo &f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    for (const Saida &s : saidas) {
        SCOPED_TRACE(s.oque);
        // A new empty lot for each way out, because the end of each pass removes the one it used.
        const qint64 l = lote();
        const QString log = loteRow(l).value("LotLog").toString();
        LogCapture registro;
        dialogs.clearShown();
        // Set only inside the callback, so it also catches an editor that never opened.
        bool fechou = false;
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
            auto &f = *qobject_cast<Tedicaolotesnovo *>(w);
            ASSERT_EQ(f.lbIdLote->text(), QString::number(l));
            // Stopped only after the editor has loaded the lot, and for the rest of this callback;
            // the database reads further down need the server back.
            ServidorParado parado(conexao);
            s.sai(f);
            // Measured while the server is still stopped, so a close that waited for its return
            // would not pass.
            fechou = !f.isVisible() && f.result() == QDialog::Rejected;
            EXPECT_TRUE(conexao.showsConnectErrorMessage()) << "the notice held back only while closing";
        });
        // Opened without abre, which would press "Fechar" once more after the callback.
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, {.pNumLoteEdita = l}));
        EXPECT_TRUE(fechou);
        QStringList caixas; // what was shown but the editor itself
        // The editor is itself recorded as a modal window, so it is left out and whatever remains
        // is an unwanted box.
        for (const ScriptedDialogs::Shown &x : dialogs.shown())
            if (x.kind != ScriptedDialogs::Kind::Modal)
                caixas << x.text;
        EXPECT_TRUE(caixas.isEmpty()) << caixas.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(registro.contains(QStringLiteral("A edição do lote %1 foi fechada sem o servidor").arg(l)))
            << registro.lines().join(u'\n').toStdString();
        EXPECT_EQ(loteRow(l).value("LoteSituacao").toString(), QStringLiteral("A")) << "not removed now";
        EXPECT_EQ(loteRow(l).value("LotLog").toString(), log);

        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kSeraRemovido);
        // Nothing is done in the editor this time: abre's own "Fechar", with the server answering,
        // is what removes the lot.
        abre({.pNumLoteEdita = l}, [](Tedicaolotesnovo &) {});
        EXPECT_EQ(loteRow(l).value("LoteSituacao").toString(), QStringLiteral("R"));
    }
}

TEST_F(EdicaoLotesFormTest, TheViewerShowsTheLogWholeAndReadOnly)
{
    QString longo;
    // 400 entries, enough to need scrolling. The seconds wrap at 60 and are padded to two digits:
    // i = 75 gives 14:30:15 and consultation 75.
    for (int i = 0; i < 400; ++i)
        longo += QStringLiteral("06/05/2026 14:30:%1 - Ana - Incluiu a guia da consulta: %2 do paciente: Maria\r\n")
                     .arg(i % 60, 2, 10, QLatin1Char('0'))
                     .arg(i);
    const QString tres =
        QStringLiteral("06/05/2026 14:30:05 - Ana - Lote finalizado. \r\n"
                       "06/05/2026 14:00:00 - Ana - Incluiu a guia da consulta: -1 do paciente: Zé\r\n"
                       "05/05/2026 09:00:00 - Ana - Gerou um novo lote para o convênio: X para: CONSULTAS. \r\n");
    // A short log, an empty one and one longer than the window.
    for (const QString &texto : {tres, QString(), longo}) {
        bool visto = false;
        dialogs.onModal(QStringLiteral("TLogAlteracoeslote"), [&](QWidget *w) {
            auto &f = *qobject_cast<TLogAlteracoeslote *>(w);
            visto = true;
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Log de Alterações do lote"));
            EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_TRUE(f.MemJustificativa->isReadOnly());
            // The editor widget holds line breaks as a single \n and the viewer drops the last
            // one. An empty text has nothing to drop, and chopped() must not be asked for more
            // characters than there are, hence the 0.
            EXPECT_EQ(
                f.MemJustificativa->toPlainText(),
                QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).chopped(texto.isEmpty() ? 0 : 1));
            // The short log has three \r\n and shows three blocks, with no blank one at the end;
            // an empty document still counts one block.
            EXPECT_EQ(f.MemJustificativa->document()->blockCount(),
                      texto.isEmpty() ? 1 : int(texto.count(QStringLiteral("\r\n"))));
            FormDriver d(&f);
            // Types into the field as a user would, so that the protection is tested by its effect
            // and not just by the read-only flag.
            d.type(QStringLiteral("MemJustificativa"), QStringLiteral("apagado"));
            EXPECT_FALSE(f.MemJustificativa->toPlainText().contains(QStringLiteral("apagado")));
            if (texto == longo) {
                EXPECT_GT(f.MemJustificativa->verticalScrollBar()->maximum(), 0);
            }
            d.click(QStringLiteral("btnFechar"));
        });
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kLogAlteracoesLote, {.MemLogLoteRep = texto}));
        // The checks above run only if the viewer opened; without this flag a window that never
        // came up would pass unnoticed.
        EXPECT_TRUE(visto);
    }
}

} // namespace EdicaoLotesFormCasos

// The lot editor's delivery work driven offscreen: the delivery dialog, finalising and reopening,
// the remarks, the operator's delivery data, the buttons of each state, a guide's billing editor
// from either grid (registry doubles record what they were opened with) and the two prints.
#include "CapturedPrinter.h"
#include "DataTestConnection.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "LoteEntrega.h"
#include "LoteEntregaDialogos.h"
#include "LoteFixture.h"
#include "LoteRegras.h"
#include "LotesNovoPadraoJanelas.h"
#include "RegisteredForms.h"
#include "ReportPreview.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"
#include "frmedicaolotesnovo.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace LoteEntregaFormCasos {

using namespace LoteFixture;

namespace {

// Each test starts on a cleaned database with a logged-in user and the real lot editor registered.
// The tests queue an answer for a window first and then do the action that opens it, because a
// modal window blocks the caller until the script closes it.
class LoteEntregaFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        LotesNovoPadraoJanelas::registra();
        // The 30 days are what the expected payment date rests on: a delivery on 05/05/2026 gives
        // 04/06/2026. The operator row is shared by the tests, so the value is set again before
        // each one.
        exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_DiasRecebimento=30 WHERE Op_ID=30001"));
    }
    void TearDown() override
    {
        // Registrations outlive a test body. The billing doubles hold references to local
        // variables of their test, so they must be gone before another test can open them. Names
        // that a test did not register are removed here too.
        for (const QString &n : {Aberturas::kEdicaoLotesNovo.nome, Aberturas::kConsultaFaturamentoV400.nome,
                                 Aberturas::kSADTFaturamentoV400.nome, Aberturas::kHonorarioV400.nome})
            FormRegistry::remove(n);
    }

    // Opens the lot in the real editor, runs `drive` while it is modal and then closes it with its
    // own button, so the form's closing work is part of each test using this. The references
    // captured in the script are good because openModal returns only after the script has run.
    void abre(qint64 idLote, const std::function<void(Tedicaolotesnovo &)> &drive)
    {
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
            auto &f = *qobject_cast<Tedicaolotesnovo *>(w);
            drive(f);
            FormDriver(&f).click(QStringLiteral("btnFechar"));
        });
        // ASSERT leaves only this helper and not the calling test, so checks placed after abre
        // still run when the editor fails to open.
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, {.pNumLoteEdita = idLote}));
    }
    // The first guide is worth 1000 and each further one 117.25, so a lot of two holds 1117.25.
    // With `guias` at 0 the lot stays empty.
    static qint64 loteCom(const QString &situacao, int guias)
    {
        const qint64 l = lote(situacao);
        for (int i = 0; i < guias; ++i) {
            Guia g;
            g.lote = l;
            g.status = QStringLiteral("F");
            g.valor = i == 0 ? 1000 : 117.25;
            guia(g);
        }
        return l;
    }
    static void clica(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    // The delivery dialog answered by `drive`.
    void entrega(const std::function<void(TNumeroProtocoloEDataEntrega &)> &drive)
    {
        // The script is copied into the handler, since this helper returns before the click that
        // opens the dialog. What the script itself captured by reference must still live at that
        // click.
        dialogs.onModal(QStringLiteral("TNumeroProtocoloEDataEntrega"),
                        [=](QWidget *w) { drive(*qobject_cast<TNumeroProtocoloEDataEntrega *>(w)); });
    }
    // Gives the enabled buttons in the fixed order of this list, so an expected list must follow
    // the same order. A button added to the form is not noticed until its name is added here.
    static QStringList ligados(Tedicaolotesnovo &f)
    {
        QStringList l;
        for (const char *b : {"btnIncluiLote", "btnIncluiTodas", "btnremoveLote", "btnRemoveTodas",
                              "btnAlteranumeroLote", "btnXML", "btnFinalizar", "btnImprimeCapa", "btnImprimeDetalhes"})
            if (f.findChild<QWidget *>(QString::fromLatin1(b))->isEnabled())
                l << QString::fromLatin1(b);
        return l;
    }

    ScriptedDialogs dialogs;
};

} // namespace

// One lot goes through four visits to the dialog in a single editor: left without saving,
// delivered, cleared, and overtaken by another desk. Each visit starts from the state the one
// before it left, so the blocks can't be reordered.
TEST_F(LoteEntregaFormTest, DeliveryDialogByScript)
{
    const qint64 l = loteCom(QStringLiteral("A"), 1);
    guia({}); // a free guide the open lot could take
    abre(l, [&](Tedicaolotesnovo &f) {
        // The row count of this grid shows whether the lot can still take guides: 1 while it is
        // open, 0 once it is sent, and 1 again after the protocol is cleared.
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
        // "Fechar": nothing written.
        entrega([](TNumeroProtocoloEDataEntrega &d) {
            // Without a close button in the frame, the dialog is left through its own buttons,
            // which are the paths tested here.
            EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(d.edProtocolo->maxLength(), 70);
            FormDriver(&d).type(QStringLiteral("edProtocolo"), QStringLiteral("P-1"));
            FormDriver(&d).click(QStringLiteral("btnFechar"));
        });
        // The delivery date label and the protocol label both open the same dialog, and the test
        // uses them in turn. The script has to be queued before the click.
        clica(f.lbDataEntregue);
        EXPECT_EQ(loteRow(l).value("LoteSituacao").toString(), QStringLiteral("A"));
        EXPECT_TRUE(loteRow(l).value("NumeroProtocolo").isNull());

        // A protocol without a date: told, the dialog stays; then with a date.
        entrega([&](TNumeroProtocoloEDataEntrega &d) {
            FormDriver dd(&d);
            dd.type(QStringLiteral("edProtocolo"), QStringLiteral("PR-2026/9"));
            // The answer is queued before the button is pressed because the message box appears,
            // and has to be answered, inside that click.
            dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kInformeDataEntrega);
            dd.click(QStringLiteral("btnSelecionar"));
            // Still visible means that the refusal did not end the dialog. The protocol typed
            // before stays in its field, so only the date is added for the second try.
            EXPECT_TRUE(d.isVisible());
            dd.type(QStringLiteral("edDataEntrega"), QStringLiteral("05/05/2026"));
            dd.click(QStringLiteral("btnSelecionar"));
        });
        clica(f.lbNumeroProtocolo);
        QSqlRecord r = loteRow(l);
        EXPECT_EQ(r.value("LoteSituacao").toString(), QStringLiteral("E"));
        EXPECT_EQ(r.value("NumeroProtocolo").toString(), QStringLiteral("PR-2026/9"));
        EXPECT_EQ(r.value("DataEntregue").toDate(), QDate(2026, 5, 5));
        // 5 May plus the operator's 30 days is 4 June.
        EXPECT_EQ(r.value("DataPagamento").toDate(), QDate(2026, 6, 4));
        EXPECT_EQ(f.lbStatusLote->text(), QStringLiteral("Enviado"));
        EXPECT_EQ(f.lbDataPagamento->text(), QStringLiteral("04/06/2026"));
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 0) << "a sent lot takes no new guide";

        // Cleared: "Não" keeps the dialog, "Sim" removes protocol and dates; the free grid is back.
        entrega([&](TNumeroProtocoloEDataEntrega &d) {
            FormDriver dd(&d);
            // The dialog opens filled with what was saved, so clearing starts from a real protocol
            // and date.
            EXPECT_EQ(d.edProtocolo->text(), QStringLiteral("PR-2026/9"));
            EXPECT_EQ(d.edDataEntrega->text(), QStringLiteral("05/05/2026"));
            // Only the protocol is emptied and the date stays typed. An empty protocol is enough
            // to bring up the removal question, and a "Sim" then clears the delivery and payment
            // dates as well.
            d.edProtocolo->clear();
            dialogs.answerMessageBox(Dialogs::No, LoteRegras::kPerguntaRemoverProtocolo);
            dd.click(QStringLiteral("btnSelecionar"));
            EXPECT_TRUE(d.isVisible());
            // The same question comes a second time and needs an answer of its own, since the
            // first one was used up by the "Não".
            dialogs.answerMessageBox(Dialogs::Yes, LoteRegras::kPerguntaRemoverProtocolo);
            dd.click(QStringLiteral("btnSelecionar"));
        });
        clica(f.lbDataEntregue);
        EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("VESTRELS DIZEZURI"));
        r = loteRow(l);
        EXPECT_EQ(r.value("LoteSituacao").toString(), QStringLiteral("A"));
        EXPECT_TRUE(r.value("DataEntregue").isNull());
        EXPECT_TRUE(r.value("DataPagamento").isNull());
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);

        // Finalised on another desk while the dialog is open: told, nothing written.
        const QString log = loteRow(l).value("LotLog").toString();
        // The update runs once the dialog is already open, so the editor still works from "A"
        // while the row says "F". The save has to notice the difference by itself.
        entrega([&](TNumeroProtocoloEDataEntrega &d) {
            exec(QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET LoteSituacao='F' WHERE IdLote=?"), {l});
            FormDriver dd(&d);
            dd.type(QStringLiteral("edProtocolo"), QStringLiteral("X"));
            dd.type(QStringLiteral("edDataEntrega"), QStringLiteral("06/05/2026"));
            dd.click(QStringLiteral("btnSelecionar"));
        });
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kLoteAlterado);
        clica(f.lbDataEntregue);
        // An unchanged log shows that the refused save did not leave even a log line behind.
        EXPECT_EQ(loteRow(l).value("LotLog").toString(), log);
        EXPECT_TRUE(loteRow(l).value("NumeroProtocolo").toString().isEmpty());
        // After the refusal the editor shows the state now in the database and not the one it was
        // opened with.
        EXPECT_EQ(f.lbStatusLote->text(), QStringLiteral("Finalizado"));
        // A finalised lot ignores the delivery fields.
        clica(f.lbDataEntregue);
    });
}

// Three lots are used: a sent one that is finalised and reopened, a removed one, and an empty one
// that closing removes. For the first two, the enabled buttons are compared as a whole list, so a
// button wrongly left on fails as well as one missing.
TEST_F(LoteEntregaFormTest, FinaliseReopenRemarksAndButtonsByState)
{
    // The fixture gives a sent lot the protocol PROT-77, which is checked again after the
    // reopening.
    const qint64 l = loteCom(QStringLiteral("E"), 2);
    abre(l, [&](Tedicaolotesnovo &f) {
        FormDriver d(&f);
        // The same notice is answered for finalising and for reopening, because one button does
        // both depending on the lot's state.
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kAvisoFinalizar);
        d.click(QStringLiteral("btnFinalizar"));
        EXPECT_EQ(loteRow(l).value("LoteSituacao").toString(), QStringLiteral("F"));
        // btnFinalizar stays enabled on a finalised lot because it is also the way to reopen it.
        EXPECT_EQ(ligados(f), (QStringList{"btnFinalizar", "btnImprimeCapa", "btnImprimeDetalhes"}));
        // Reopened: "A" with its protocol kept.
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kAvisoFinalizar);
        d.click(QStringLiteral("btnFinalizar"));
        // The lot went in as "E" but comes back as "A": reopening does not restore the earlier
        // state, even though the protocol is still there.
        EXPECT_EQ(loteRow(l).value("LoteSituacao").toString(), QStringLiteral("A"));
        EXPECT_EQ(loteRow(l).value("NumeroProtocolo").toString(), QStringLiteral("PROT-77"));
        // Finalised again; a guide received meanwhile keeps it finalised.
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kAvisoFinalizar);
        d.click(QStringLiteral("btnFinalizar"));
        // The receipt changes behind the editor's back, so the refusal has to come from reading
        // the guides at the moment of the click.
        exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuRecSitua='R' WHERE CodigoLote=?"), {l});
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kReciboEncerrado);
        d.click(QStringLiteral("btnFinalizar"));
        EXPECT_EQ(loteRow(l).value("LoteSituacao").toString(), QStringLiteral("F"));

        // Remarks in a finalised lot: written with their line, the alert shown.
        EXPECT_FALSE(f.ImgAlerta->isVisibleTo(&f));
        // The handler is queued for one opening only; the removed lot further down queues its own,
        // with other checks.
        dialogs.onModal(QStringLiteral("TObservacoesLote"), [](QWidget *w) {
            auto &o = *qobject_cast<TObservacoesLote *>(w);
            EXPECT_EQ(o.MemObservacoes->toPlainText(), QString());
            o.MemObservacoes->setPlainText(QStringLiteral("Reenviar a guia 2"));
            FormDriver(&o).click(QStringLiteral("btnOK"));
        });
        clica(f.lbObservacoes);
        EXPECT_EQ(loteRow(l).value("LoteDescricao").toString(), QStringLiteral("Reenviar a guia 2"));
        // isVisibleTo asks whether the icon would show when the form does, so the answer depends
        // on the icon's own state and not on whether the offscreen window is shown.
        EXPECT_TRUE(f.ImgAlerta->isVisibleTo(&f));
        // The new line is looked for in the form's log box, so the form must have refreshed itself
        // after the write.
        EXPECT_TRUE(f.DBMemoLog->toPlainText().contains(QStringLiteral("Incluiu ou alterou uma observação do lote.")));
    });
    // Read after the editor has closed, so a line added by closing would be counted too. The test
    // finalised twice and reopened once; the refused reopening must add nothing.
    const QString log = loteRow(l).value("LotLog").toString();
    EXPECT_EQ(int(log.count(QStringLiteral("Lote finalizado. "))), 2);
    EXPECT_EQ(int(log.count(QStringLiteral("Lote reaberto. "))), 1);
    EXPECT_EQ(loteRow(l).value("LoteSituacao").toString(), QStringLiteral("F")) << "closing leaves a lot with guides";

    // A removed lot: only the prints; the remarks only shown; closing adds no second line.
    const qint64 r = lote(QStringLiteral("R"));
    // Written directly by SQL, so the remark exists without a log line and any change to it or to
    // the log must come from the editor.
    exec(QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET LoteDescricao='antes' WHERE IdLote=?"), {r});
    const QString logR = loteRow(r).value("LotLog").toString();
    abre(r, [&](Tedicaolotesnovo &f) {
        EXPECT_EQ(ligados(f), (QStringList{"btnImprimeCapa", "btnImprimeDetalhes"}));
        // "OK" is pressed even though the text is read-only, to show that confirming an unchanged
        // remark on a removed lot writes nothing.
        dialogs.onModal(QStringLiteral("TObservacoesLote"), [](QWidget *w) {
            auto &o = *qobject_cast<TObservacoesLote *>(w);
            EXPECT_TRUE(o.MemObservacoes->isReadOnly());
            FormDriver(&o).click(QStringLiteral("btnOK"));
        });
        clica(f.lbObservacoes);
        // This lot holds no guide, so the delivery field asks for one and the delivery dialog does
        // not open.
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kIncluaGuia);
        clica(f.lbDataEntregue);
    });
    // abre has closed the editor by now, so an equal log also covers the closing of a lot that was
    // already removed.
    EXPECT_EQ(loteRow(r).value("LotLog").toString(), logR);
    EXPECT_EQ(loteRow(r).value("LoteDescricao").toString(), QStringLiteral("antes"));

    // An empty open lot closed: "R" with its line, once.
    const qint64 vazio = lote();
    // Queued before the editor opens because this box comes only at closing, after the lambda has
    // run. The answer queued inside the lambda is the one needed first.
    dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kSeraRemovido);
    abre(vazio, [&](Tedicaolotesnovo &f) {
        // No guide: the remarks still work; the delivery fields say so.
        dialogs.answerMessageBox(Dialogs::Ok, LoteRegras::kIncluaGuia);
        clica(f.lbNumeroProtocolo);
    });
    // The test itself does not change the state, so "R" here comes from the editor's closing.
    EXPECT_EQ(loteRow(vazio).value("LoteSituacao").toString(), QStringLiteral("R"));
    EXPECT_EQ(int(loteRow(vazio).value("LotLog").toString().count(QStringLiteral("Lote removido por não possuir"))), 1);
}

// The first visit leaves the dialog twice without saving, the second saves. Between them the row
// is compared with a copy taken before, and at the end it is read again for the columns that
// should and should not have changed.
TEST_F(LoteEntregaFormTest, DeliveryDataCancelAndSave)
{
    const qint64 l = loteCom(QStringLiteral("A"), 1);
    const QSqlRecord antes = linha("vestrel35_clientes.cad_operadoras", "Op_ID", 30001);
    abre(l, [&](Tedicaolotesnovo &f) {
        // Queues the script and then triggers the menu action, which returns only once the dialog
        // is closed, so the lines after a call to this helper can check the result at once.
        auto dialogo = [&](const std::function<void(TeditaFormaEnvioFaturamento &)> &drive) {
            dialogs.onModal(QStringLiteral("TeditaFormaEnvioFaturamento"),
                            [=](QWidget *w) { drive(*qobject_cast<TeditaFormaEnvioFaturamento *>(w)); });
            f.EditarInstrucoes->trigger();
        };
        // View mode; "Cancelar" and "Fechar" write nothing.
        dialogo([](TeditaFormaEnvioFaturamento &d) {
            FormDriver dd(&d);
            // The dialog opens locked: only "Alterar" is on, and the fields can't be typed in
            // until it is pressed.
            EXPECT_TRUE(d.btnAlterar->isEnabled());
            EXPECT_FALSE(d.btnSalvar->isEnabled());
            EXPECT_TRUE(d.edSiteFaturamento->isReadOnly());
            EXPECT_EQ(d.edSiteAtendimento->maxLength(), 80);
            EXPECT_EQ(d.edSenha->maxLength(), 30);
            dd.click(QStringLiteral("btnAlterar"));
            dd.replace(QStringLiteral("edUsuario"), QStringLiteral("outro"));
            dd.click(QStringLiteral("btnCancelar"));
            // "Cancelar" has to put the old text back in the open dialog as well as leave the row
            // alone.
            EXPECT_NE(d.edUsuario->text(), QStringLiteral("outro"));
            dd.click(QStringLiteral("btnAlterar"));
            dd.replace(QStringLiteral("edUsuario"), QStringLiteral("outro"));
            // Closed in the middle of an edit, with "outro" still in the field, so closing must
            // not save by itself.
            dd.click(QStringLiteral("btnFechar"));
        });
        EXPECT_EQ(linha("vestrel35_clientes.cad_operadoras", "Op_ID", 30001).value("Con_Usuario"),
                  antes.value("Con_Usuario"));
        // "Salvar" keeps a trade name changed meanwhile by another desk.
        dialogo([](TeditaFormaEnvioFaturamento &d) {
            FormDriver dd(&d);
            // The trade name changes after the dialog has loaded the operator. A save that wrote
            // back the whole loaded row would bring the old name back.
            exec(QStringLiteral(
                "UPDATE vestrel35_clientes.cad_operadoras SET Op_Fantasia='Vida Nova' WHERE Op_ID=30001"));
            dd.click(QStringLiteral("btnAlterar"));
            d.MemInstrucoes->setPlainText(QStringLiteral("Pelo portal até o dia 5"));
            dd.replace(QStringLiteral("edSiteFaturamento"), QStringLiteral("HTTPS://Fat.Example"));
            // The address is already in lower case in the field, before "Salvar" is pressed.
            EXPECT_EQ(d.edSiteFaturamento->text(), QStringLiteral("https://fat.example"));
            dd.replace(QStringLiteral("edUsuario"), QStringLiteral("fat01"));
            dd.click(QStringLiteral("btnSalvar"));
            // "Alterar" enabled again means that saving has returned the dialog to view mode
            // without closing it.
            EXPECT_TRUE(d.btnAlterar->isEnabled());
            dd.click(QStringLiteral("btnFechar"));
        });
        // The editor behind the dialog must show the saved data without being opened again.
        EXPECT_EQ(f.DBMemoInstrucoes->toPlainText(), QStringLiteral("Pelo portal até o dia 5"));
        EXPECT_EQ(f.lbCon_Usuario->text(), QStringLiteral("fat01"));
    });
    const QSqlRecord depois = linha("vestrel35_clientes.cad_operadoras", "Op_ID", 30001);
    EXPECT_EQ(depois.value("Op_Fantasia").toString(), QStringLiteral("Vida Nova"));
    EXPECT_EQ(depois.value("Con_SiteFaturamento").toString(), QStringLiteral("https://fat.example"));
    EXPECT_EQ(depois.value("Con_Usuario").toString(), QStringLiteral("fat01"));
}

// The three billing editors are replaced by doubles that note their arguments. Each case then asks
// for the editing of a guide inside the lot and, where the free grid offers one, of a free guide
// of the same kind.
TEST_F(LoteEntregaFormTest, EditGuideOpensItsKindsBillingEditor)
{
    // One opening as a double saw it: the window's letter, the origin number and the guide's id.
    struct Aberto
    {
        QString janela;
        qint64 origem = 0, guia = 0;
    };
    QList<Aberto> abertos;
    // Returns a plain dialog under one common name, so a single script can dismiss the three kinds
    // of window. The order of `abertos` is the order of opening.
    auto duplo = [&](const QString &nome, qint64 origem, qint64 guia) {
        abertos.append({nome, origem, guia});
        auto *d = new QDialog;
        d->setObjectName(QStringLiteral("duplo"));
        return d;
    };
    // The std::function spells out the argument type that the generic lambda leaves open. The
    // three argument types name their fields differently, and each lambda brings its own down to
    // the same origin and guide pair.
    FormRegistry::add(Aberturas::kConsultaFaturamentoV400,
                      std::function<QWidget *(const Aberturas::GuiaConsultaFaturamentoV400 &)>([&](const auto &a) {
                          return duplo(QStringLiteral("C"), a.CstNumeroAGUIAConsultaA, a.IDDaGuiaC);
                      }));
    FormRegistry::add(Aberturas::kSADTFaturamentoV400,
                      std::function<QWidget *(const Aberturas::GuiaSADTFaturamentoV400 &)>([&](const auto &a) {
                          return duplo(QStringLiteral("S"), a.CstNumeroAGUIASPExamesA, a.IDDaGuiaSPE);
                      }));
    FormRegistry::add(Aberturas::kHonorarioV400,
                      std::function<QWidget *(const Aberturas::GuiaHonorarioV400 &)>([&](const auto &a) {
                          return duplo(QStringLiteral("H"), a.CstNumeroAHonorarioA, a.IDDaGuiaSPH);
                      }));
    // The handler is permanent because the number of windows differs by case: none, one or two.
    dialogs.onModal(QStringLiteral("duplo"), [](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); }).always();

    // tipoGuia and regTipo are given to the guide, comConsulta makes it from an appointment, and
    // janela is the letter of the double expected to open.
    struct Caso
    {
        const char *tipoGuia, *regTipo;
        bool comConsulta;
        const char *janela; // none: nothing opens
    };
    // The guide's type alone does not decide the window: "C" with "O" or "Q" opens the
    // consultation editor, while "C" with "P" opens nothing.
    const Caso casos[] = {{"C", "O", false, "C"},
                          {"C", "Q", true, "C"},
                          {"S", "U", true, "S"},
                          {"H", "N", false, "H"},
                          {"C", "P", false, nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipoGuia) + c.regTipo);
        abertos.clear();
        const qint64 l = lote();
        Guia g;
        g.tipoGuia = QString::fromLatin1(c.tipoGuia);
        g.regTipo = QString::fromLatin1(c.regTipo);
        g.lote = l;
        g.status = QStringLiteral("F");
        const qint64 id = c.comConsulta ? guiaDeConsulta(QDate(2026, 5, 4), QStringLiteral("09:00"), g) : guia(g);
        // The origin is read back from the stored guide, so the comparison holds whether it was
        // made with or without an appointment.
        const qint64 origem = guiaRow(id).value("GuRegOrigem").toLongLong();
        // It has the same kind as the guide in the lot but no lot of its own, which is what makes
        // it a candidate for the upper grid.
        Guia livre;
        livre.tipoGuia = g.tipoGuia;
        livre.regTipo = g.regTipo;
        const qint64 idLivre = guia(livre);
        abre(l, [&](Tedicaolotesnovo &f) {
            FormDriver d(&f);
            // The lot's own grid comes first, so the first record in `abertos` belongs to `id` and
            // the second, if there is one, to the free guide.
            d.pickRow(QStringLiteral("DBGrid2"), 0);
            f.EditarGuia2->trigger();
            // The free grid may be empty for some kinds, and there would be no row to pick. The
            // size check at the end of the loop allows for the missing second record.
            if (f.DBGrid1->model()->rowCount() > 0) {
                d.pickRow(QStringLiteral("DBGrid1"), 0);
                f.EditarGuia1->trigger();
            }
        });
        // Both guides go before the next case starts, since a free guide left behind could take
        // the row that case picks. This stands above the `continue` so that the case opening
        // nothing is cleared as well.
        exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=NULL WHERE CodigoLote=?"), {l});
        exec(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID IN (?, ?)"), {id, idLivre});
        if (!c.janela) {
            EXPECT_TRUE(abertos.isEmpty());
            continue;
        }
        // An ASSERT, because the lines below read the first record and could not do so on an empty
        // list.
        ASSERT_GE(abertos.size(), 1);
        EXPECT_EQ(abertos.at(0).janela, QString::fromLatin1(c.janela));
        EXPECT_EQ(abertos.at(0).origem, origem);
        EXPECT_EQ(abertos.at(0).guia, id);
        if (abertos.size() > 1) {
            EXPECT_EQ(abertos.at(1).guia, idLivre);
        }
    }
}

// The three guides add up to 1000 + 117.25 + 117.25 = 1234.50, the total expected on the cover.
// The details must then carry the guides one by one.
TEST_F(LoteEntregaFormTest, CoverAndDetailsPrintTheWholeLot)
{
    const qint64 l = lote(QStringLiteral("E"));
    exec(QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET DataEntregue='2026-05-05' WHERE IdLote=?"), {l});
    // One Guia is reused for the three rows: lot and status stay, and only the value changes after
    // the first.
    Guia g;
    g.lote = l;
    g.status = QStringLiteral("F");
    g.valor = 1000;
    guia(g); // without appointment
    g.valor = 117.25;
    guiaDeConsulta(QDate(2026, 5, 2), QStringLiteral("10:30"), g);
    guiaDeConsulta(QDate(2026, 5, 3), QStringLiteral("11:00"), g);
    // It must exist before the previews are opened, since it collects what they print.
    CapturedPrinter printer;
    // The folder disappears with this variable, so the files are checked before the test ends.
    QTemporaryDir pasta;
    // Counts the previews, so the two exports go to lote0.pdf and lote1.pdf and neither overwrites
    // the other.
    int n = 0;
    dialogs
        .onModal(QStringLiteral("ReportPreview"),
                 [&](QWidget *w) {
                     // Queued before the export asks for a file name. The preview is printed,
                     // exported and only then closed.
                     dialogs.answerSaveFile(pasta.filePath(QStringLiteral("lote%1.pdf").arg(n++)));
                     w->findChild<QAction *>(QStringLiteral("actImprimir"))->trigger();
                     w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
                     w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
                 })
        .times(2);
    abre(l, [&](Tedicaolotesnovo &f) {
        FormDriver d(&f);
        d.click(QStringLiteral("btnImprimeCapa"));
        d.click(QStringLiteral("btnImprimeDetalhes"));
    });
    // Two prints and two exports must leave two jobs: the PDF files are not counted as printing.
    // The cover is printed first, so it is job 0 and the details are job 1.
    ASSERT_EQ(printer.jobs().size(), 2);
    const QString capa = printer.simplifiedText(0);
    for (const QString &t : QStringList{
             QStringLiteral("Capa de Lote"), QStringLiteral("Sistema DormIAN"), QStringLiteral("Operadora: Saúde Vida"),
             QStringLiteral("Lote Nº ") + QString::number(l), QStringLiteral("Nº Protocolo de Entrega: PROT-77"),
             QStringLiteral("Data de Entrega: 05/05/2026"), QStringLiteral("Guias: Consulta"),
             QStringLiteral("Quantidade de Guias: 3"), QStringLiteral("Valor Total:R$ 1.234,50"),
             QStringLiteral("Assinatura"), QStringLiteral("Página: 1 de 1")})
        EXPECT_TRUE(capa.contains(t)) << t.toStdString() << "\n" << capa.toStdString();
    // The two appointments are looked for with their hour. 04/05/2026 belongs to neither of them
    // and is looked for as a bare date.
    const QString detalhes = printer.simplifiedText(1);
    for (const QString &t : QStringList{
             QStringLiteral("Detalhes do Lote"), QStringLiteral("Médico Principal"), QStringLiteral("02/05/2026 10:30"),
             QStringLiteral("03/05/2026 11:00"), QStringLiteral("04/05/2026"), QStringLiteral("-1 Maria"),
             QStringLiteral("R$ 1.000,00"), QStringLiteral("R$ 117,25"), QStringLiteral("Quantidade de Guias: 3")})
        EXPECT_TRUE(detalhes.contains(t)) << t.toStdString() << "\n" << detalhes.toStdString();
    // Two guides share this value, so finding it once would not show that both were printed.
    EXPECT_EQ(int(detalhes.count(QStringLiteral("R$ 117,25"))), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("lote%1.pdf").arg(i))));
}

} // namespace LoteEntregaFormCasos

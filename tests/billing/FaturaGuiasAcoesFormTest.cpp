// The billing worklist's actions driven offscreen: opening a guide in its billing editor, a new
// guide without appointment, appeal copies and their removal, the manual receipt and the
// automatic receipts of one guide and of its lot, checked in the database. The windows other
// areas build are stand-ins that keep the struct they were opened with.
#include "Aberturas.h"
#include "DmClinicaDados.h"
#include "FaturaGuiasAcoes.h"
#include "FaturaGuiasFixture.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "JanelaSubstituta.h"
#include "RecebimentoGuiaFixture.h"
#include "RecebimentoGuiaRegras.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmFaturaGuias.h"
#include "frmGeraNovaGuia.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <any>
#include <memory>

namespace FaturaGuiasAcoesFormCasos {

using namespace FaturaGuias;

namespace {

// Fixed instant used as the current time. Day 5 and month 4 differ and the parts have one digit,
// so the expected log prefix "05/04/2026 09:08:07" proves both the day-first order and the zero
// padding.
const QDateTime kAgora(QDate(2026, 4, 5), QTime(9, 8, 7));

// Runs a query and returns its first row as a map keyed by column name; further rows are ignored.
// With no row the map is empty, so value() then gives an invalid QVariant that reads as 0 or an
// empty string.
QVariantMap linha(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    // EXPECT rather than ASSERT, because ASSERT needs a void function. A failed query is reported
    // and the test goes on with an empty map.
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QVariantMap m;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
    return m;
}

// Reads the guide fresh from the database, so the checks see what was stored and not what the form
// holds. An unknown GuID gives an empty map.
QVariantMap guia(qint64 guId)
{
    return linha(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID = %1").arg(guId));
}

// Counts the copies whatever their status, so a copy cancelled with GuiStatus 'E' still counts.
int contaCopias(qint64 origem)
{
    return linha(QStringLiteral("SELECT COUNT(*) AS n FROM vestrel35_guias.guia_tuss_novopadrao "
                                "WHERE GuIDRecursoOrigem = %1")
                     .arg(origem))
        .value("n")
        .toInt();
}

// Fingerprint of the guides, their procedure lines and their other expenses. Two equal results
// around an action mean that none of these three tables changed; writes to other tables go
// unnoticed.
QString soma()
{
    QSqlQuery q(TestDatabase::connection());
    q.exec(QStringLiteral("CHECKSUM TABLE vestrel35_guias.guia_tuss_novopadrao, "
                          "vestrel35_guias.guia_tuss_novopadraoprocedimentos, vestrel35_guias.consulta_outrasdespesas"));
    // CHECKSUM TABLE returns one row per table, with the name in column 0 and the checksum in
    // column 1.
    QString s;
    while (q.next())
        s += q.value(1).toString() + u';';
    return s;
}

// Handler for scripted modals that closes the window as cancelled. The widget must be a QDialog,
// since the cast result is used directly.
void fecha(QWidget *w)
{
    qobject_cast<QDialog *>(w)->reject();
}

} // namespace

class FaturaGuiasAcoesFormTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSession::loginAs(TestSession::User::FuncionarioTodos); }
    void abre()
    {
        form = std::make_unique<TFaturaGuias>();
        form->resize(1400, 800);
        form->show();
    }
    void TearDown() override
    {
        // The form goes first, so its destruction still happens with the user logged in and the
        // windows registered.
        form.reset();
        for (const QString &n : {QStringLiteral("TTISSGuiaConsultaFaturamentoV400"),
                                 QStringLiteral("TTISSGuiaSPSADTExamesFaturamentoV400"),
                                 QStringLiteral("TTISSGuiaHonorarioIndividualV400"),
                                 QStringLiteral("TAssistenteRecebimentoGuia")})
            FormRegistry::remove(n);
        TestSession::logout();
    }
    // Lists every guide (or one lot's) and selects the guide.
    void seleciona(qint64 guId, const QString &lote = {})
    {
        FormDriver drive(form.get());
        // The form is reused between calls, so the search is cleared first; otherwise a lot typed
        // by an earlier call could still narrow the list.
        drive.click("btnLimparPEsq");
        drive.click("rgTodas");
        if (!lote.isEmpty())
            drive.type("editLote", lote);
        // Searching on each call also rereads the rows, which is how a test makes the form see an
        // update it has just made in the database.
        drive.click("btnPesquisar");
        for (int i = 0; i < form->linhas().size(); ++i)
            if (form->linhas().at(i).value("GuID").toLongLong() == guId) {
                // The index in linhas() is passed as the grid row, so both must keep the same
                // order.
                drive.pickRow("dbGuias", i);
                return;
            }
        // Reached when no row matched. The failure is not fatal, so the test carries on with
        // whatever row is current.
        ADD_FAILURE() << "guide not listed: " << guId;
    }
    // Looks at the rows the form holds now without searching again, so it shows what the last
    // action left in the list.
    bool listada(qint64 guId) const
    {
        for (const QVariantMap &l : form->linhas())
            if (l.value("GuID").toLongLong() == guId)
                return true;
        return false;
    }
    std::unique_ptr<TFaturaGuias> form;
    FixedClock clock{kAgora};
};

TEST_F(FaturaGuiasAcoesFormTest, GuiaOpensTheBillingEditorOfADoneGuideByItsKind)
{
    FaturaGuiasFixture::carrega();
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia = 'S' WHERE GuID = 910005"));
    std::any consulta, sadt, honorario;
    JanelaSubstituta::registra(Aberturas::kConsultaFaturamentoV400, consulta);
    JanelaSubstituta::registra(Aberturas::kSADTFaturamentoV400, sadt);
    JanelaSubstituta::registra(Aberturas::kHonorarioV400, honorario);
    abre();
    ScriptedDialogs dialogs;
    // One closing per opened editor; the booked guide uses the message box below instead.
    dialogs.onModal("Substituta", fecha).times(3);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgNaoRealizada);

    seleciona(910002); // booked only
    form->Guia1->trigger();
    seleciona(910001);
    form->Guia1->trigger();
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::GuiaConsultaFaturamentoV400>(consulta),
              (Aberturas::GuiaConsultaFaturamentoV400{910001, 910001}));
    seleciona(910005);
    form->Guia1->trigger();
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::GuiaSADTFaturamentoV400>(sadt),
              (Aberturas::GuiaSADTFaturamentoV400{910005, 910005}));
    seleciona(910009); // without appointment: always "done"
    form->Guia1->trigger();
    // The first value is -1 for a guide without appointment. In the two cases above both values
    // are the same number, so this is the check that tells the fields apart.
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::GuiaHonorarioV400>(honorario), (Aberturas::GuiaHonorarioV400{-1, 910009}));
    EXPECT_FALSE(form->linhas().isEmpty()) << "the list is searched again";
}

// Each round goes through two modals: the dialog that asks for the new guide's data, then the
// billing editor of the guide just made. A last round cancels the first dialog.
TEST_F(FaturaGuiasAcoesFormTest, NovaGuiaMakesTheGuideOfEachKindAndOpensItsEditor)
{
    FaturaGuiasFixture::carrega();
    std::any consulta, sadt, honorario;
    JanelaSubstituta::registra(Aberturas::kConsultaFaturamentoV400, consulta);
    JanelaSubstituta::registra(Aberturas::kSADTFaturamentoV400, sadt);
    JanelaSubstituta::registra(Aberturas::kHonorarioV400, honorario);
    abre();
    for (const char *tipo : {"C", "S", "H"}) {
        SCOPED_TRACE(tipo);
        ScriptedDialogs dialogs;
        // Plays the user: fills the dialog's shared variables directly and accepts, without typing
        // into its fields.
        dialogs.onModal("GeraNovaGuia", [tipo](QWidget *w) {
            using namespace frmGeraNovaGuia;
            CNGM = true;
            CNGTPGUIA = QString::fromLatin1(tipo);
            CNGDATA = QDateTime(QDate(2026, 3, 30), QTime(0, 0));
            CNGConvenio = 30001;
            CNGProfissional = 1;
            CNGEspecialidade = QStringLiteral("225125");
            CNGProntuario = 35001;
            qobject_cast<QDialog *>(w)->accept();
        });
        dialogs.onModal("Substituta", fecha);
        FormDriver(form.get()).click("btnNovaGuia");
        // The new guide's number is not known beforehand, so it is taken from the struct the
        // editor was opened with. Each kind has its own struct and field name.
        qint64 guId = -1;
        if (QLatin1String(tipo) == QLatin1String("C"))
            guId = JanelaSubstituta::como<Aberturas::GuiaConsultaFaturamentoV400>(consulta).IDDaGuiaC;
        else if (QLatin1String(tipo) == QLatin1String("S"))
            guId = JanelaSubstituta::como<Aberturas::GuiaSADTFaturamentoV400>(sadt).IDDaGuiaSPE;
        else
            guId = JanelaSubstituta::como<Aberturas::GuiaHonorarioV400>(honorario).IDDaGuiaSPH;
        const QVariantMap g = guia(guId);
        EXPECT_EQ(g.value("GuTipoGuia").toString(), tipo);
        // -1 marks a guide made without an appointment.
        EXPECT_EQ(g.value("GuRegOrigem").toLongLong(), -1);
        EXPECT_EQ(g.value("Cli_ID").toLongLong(), 1);
    }
    // cancelled: nothing made, nothing opened
    ScriptedDialogs dialogs;
    const QString antes = soma();
    // No closing is scripted for an editor here, so one opened after the cancel would be an
    // unexpected dialog.
    dialogs.onModal("GeraNovaGuia", fecha);
    FormDriver(form.get()).click("btnNovaGuia");
    EXPECT_EQ(soma(), antes);
}

// Follows guide 910004 through the life of an appeal copy: refused without lines, made once,
// refused as a duplicate, kept while in a lot, removed, then made anew. The steps build on each
// other's database state, so their order matters.
TEST_F(FaturaGuiasAcoesFormTest, AppealCopiesAreMadeWholeOnceAndRemovedOnlyOutsideALot)
{
    FaturaGuiasFixture::carrega();
    // Puts the fee guide into a lot so that its refusal comes from its kind and not from a missing
    // lot.
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote = 910003 WHERE GuID = 910009"));
    abre();
    {
        ScriptedDialogs dialogs;
        // The three answers follow the order of the three attempts below.
        dialogs.answerMessageBox(Dialogs::Ok, kMsgRecursoSemLoteFinalizado);
        dialogs.answerMessageBox(Dialogs::Ok, kMsgRecursoHonorario);
        dialogs.answerMessageBox(Dialogs::Ok, kMsgRecursoFalha);
        seleciona(910001); // in no lot
        form->Gerarguiaderecurso1->trigger();
        seleciona(910009); // a fee guide of a finalised lot
        form->Gerarguiaderecurso1->trigger();
        seleciona(910004); // no lines: FALHA leaves no row
        form->Gerarguiaderecurso1->trigger();
        EXPECT_EQ(dialogs.shown().last().caption, kCaptionRecurso);
        EXPECT_EQ(contaCopias(910004), 0);
    }
    // Gives the guide the one procedure line it lacked, 1 x 400 = 400, so the same action that
    // failed above can now succeed.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, Tabela, CodigoProcedimento, "
        "Descricao, Qtde, VrUnit, VrTotal) VALUES (910004, 'P', '22', '10101012', 'Consulta', 1, 400, 400)"));
    qint64 copia = -1;
    {
        ScriptedDialogs dialogs;
        seleciona(910004);
        form->Gerarguiaderecurso1->trigger();
        // Fatal on failure, because the next query takes the first copy it finds and the rest of
        // the test works on that number.
        ASSERT_EQ(contaCopias(910004), 1);
        copia = linha("SELECT GuID FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuIDRecursoOrigem = 910004")
                    .value("GuID")
                    .toLongLong();
        EXPECT_TRUE(listada(copia)) << "the guides of the appointment are listed, the copy among them";
        EXPECT_EQ(form->editNumeroRegistro->text(), "910004");
        EXPECT_EQ(guia(copia).value("GuRegTipo").toString(), "Q");
        dialogs.answerMessageBox(Dialogs::Ok, kMsgRecursoExiste);
        seleciona(910004);
        form->Gerarguiaderecurso1->trigger();
        EXPECT_EQ(contaCopias(910004), 1);
    }
    {
        ScriptedDialogs dialogs;
        // in a lot: refused; "Não": nothing
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote = 910001 WHERE GuID = %1").arg(copia));
        // Selecting again makes the form read the lot number just stored, so the refusal comes
        // without the question being asked.
        seleciona(copia);
        dialogs.answerMessageBox(Dialogs::Ok, kMsgRecursoEmLote);
        form->ExcluirGuiadeRecurso1->trigger();
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote = NULL WHERE GuID = %1").arg(copia));
        seleciona(copia);
        dialogs.answerMessageBox(Dialogs::No, kPerguntaRemoverRecurso);
        form->ExcluirGuiadeRecurso1->trigger();
        EXPECT_EQ(guia(copia).value("GuiStatus").toString(), "A");
        // The question starts on "Não", so pressing Enter by habit removes nothing.
        EXPECT_EQ(dialogs.shown().last().defaultButton, Dialogs::No);
        // put into a lot by another desk after the list was read
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote = 910001 WHERE GuID = %1").arg(copia));
        // The guide is deliberately not selected again: the form's row still shows no lot, so the
        // question is asked and answered Yes. The refusal that follows has to come from the stored
        // lot number.
        dialogs.answerMessageBox(Dialogs::Yes, kPerguntaRemoverRecurso);
        dialogs.answerMessageBox(Dialogs::Ok, kMsgRecursoEmLote);
        form->ExcluirGuiadeRecurso1->trigger();
        EXPECT_EQ(guia(copia).value("GuiStatus").toString(), "A");
        EXPECT_TRUE(listada(copia));
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote = NULL WHERE GuID = %1").arg(copia));
        seleciona(copia);
        dialogs.answerMessageBox(Dialogs::Yes, kPerguntaRemoverRecurso);
        form->ExcluirGuiadeRecurso1->trigger();
        const QVariantMap g = guia(copia);
        // Removal keeps the row and moves its status from 'A' to 'E'.
        EXPECT_EQ(g.value("GuiStatus").toString(), "E");
        EXPECT_TRUE(g.value("GuiLog").toString().startsWith("05/04/2026 09:08:07 - "));
        // Section 0 is the first line of the log, where the removal entry is expected. The user
        // name between the time and the text is not checked.
        EXPECT_TRUE(g.value("GuiLog").toString().section("\r\n", 0, 0).endsWith(" - Removeu a guia de recurso."));
        EXPECT_FALSE(listada(copia)) << "the row leaves the list";
    }
    // once the copy is cancelled a new one can be made
    ScriptedDialogs dialogs;
    seleciona(910004);
    form->Gerarguiaderecurso1->trigger();
    // Two rows: the cancelled copy and the new one. The cancelled one no longer blocks the action.
    EXPECT_EQ(contaCopias(910004), 2);
}

TEST_F(FaturaGuiasAcoesFormTest, ManualReceiptOpensTheWizardWithTheGuideAndItsTitle)
{
    RecebimentoGuiaFixture::carrega();
    std::any recebida;
    JanelaSubstituta::registra(Aberturas::kAssistenteRecebimentoGuia, recebida);
    abre();
    ScriptedDialogs dialogs;
    dialogs.onModal("Substituta", fecha);
    seleciona(956001, "956001");
    // No context menu is really opened, so its popup handler is called by hand before the action's
    // state is checked.
    form->PopupMenu1Popup();
    EXPECT_TRUE(form->Receber1->isEnabled());
    form->Receber1->trigger();
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::AssistenteRecebimentoGuia>(recebida),
              (Aberturas::AssistenteRecebimentoGuia{956001, "GUIA DE SP/SADT"}));
}

// A first receipt with skipped lines still finalises the guide, with situation 'P' and 172
// received. A second attempt is then refused and must change nothing.
TEST_F(FaturaGuiasAcoesFormTest, TheAutomaticReceiptFinalisesByTheClosingRuleAndStopsOnAClosedGuide)
{
    RecebimentoGuiaFixture::carrega();
    abre();
    ScriptedDialogs dialogs;
    seleciona(956001, "956001");
    dialogs.answerMessageBox(Dialogs::Ok, RecebimentoGuia::kMsgLinhasPuladas);
    form->EfetuarRecebimentoSemGlosa1->trigger();
    QVariantMap g = guia(956001);
    EXPECT_EQ(g.value("GuRecSitua").toString(), "P") << "the marked line and the 02 expense are still missing";
    EXPECT_DOUBLE_EQ(g.value("GuRecTotRecebido").toDouble(), 172);
    EXPECT_EQ(g.value("GuDtRecebido").toDate(), kAgora.date());
    // Both entries carry the same time because the clock is fixed, and the finalising entry stands
    // above the receipt entry.
    EXPECT_TRUE(g.value("GuiLog").toString().startsWith("05/04/2026 09:08:07 - " + Session.LoginPor
                                                        + " - Finalizou a guia \r\n05/04/2026 09:08:07 - "
                                                        + Session.LoginPor + " - Recebeu sem glosa \r\n"));
    // Taken after the first receipt, so the comparison isolates the second attempt. Situation 'P'
    // already counts as closed here, as 'R' does in the lot test.
    const QString antes = soma();
    seleciona(956001, "956001");
    dialogs.answerMessageBox(Dialogs::Ok, RecebimentoGuia::kMsgEncerrada);
    form->EfetuarRecebimentoSemGlosa1->trigger();
    EXPECT_EQ(soma(), antes);
}

// Started from guide 956001, the action must also reach a closed guide and one the list hides,
// which shows that it works from the stored lot and not from the rows on screen.
TEST_F(FaturaGuiasAcoesFormTest, TheLotWideReceiptWalksEveryGuideOfTheLotAsStored)
{
    RecebimentoGuiaFixture::carrega();
    // Makes one guide of the lot closed beforehand, so the walk has to report it and still go on
    // to 956004.
    RecebimentoGuiaFixture::situacao(956002, "R");
    // a guide of the other charge kind, which the list does not show
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoCobranca = 'O' WHERE GuID = 956004"));
    abre();
    ScriptedDialogs dialogs;
    seleciona(956001, "956001");
    // Guards the point of the test: were 956004 listed, its receipt would not prove that the
    // stored lot was read.
    ASSERT_FALSE(listada(956004));
    dialogs.answerMessageBox(Dialogs::Ok, RecebimentoGuia::kMsgLinhasPuladas);
    dialogs.answerMessageBox(Dialogs::Ok, RecebimentoGuia::kMsgEncerrada); // once, for 956002
    form->Efetuarrecebimentoautomticodetodasasguiasdestelote1->trigger();
    EXPECT_EQ(guia(956001).value("GuRecSitua").toString(), "P");
    EXPECT_EQ(guia(956002).value("GuRecSitua").toString(), "R");
    EXPECT_EQ(guia(956002).value("GuiLog").toString(), "antes\r\n") << "the closed guide is left alone";
    // Unlike 956001, which ends in 'P', this guide ends in 'R', with 80 received.
    EXPECT_EQ(guia(956004).value("GuRecSitua").toString(), "R");
    EXPECT_DOUBLE_EQ(guia(956004).value("GuRecTotRecebido").toDouble(), 80);
    // After the run the form still shows the same lot with all guides selected as the filter.
    EXPECT_EQ(form->editLote->text(), "956001");
    EXPECT_TRUE(form->rgTodas->isChecked());
}

// When a search finds nothing, the list's current row is a placeholder without a guide. The six
// actions are triggered on it and must neither write nor show a dialog.
TEST_F(FaturaGuiasAcoesFormTest, EveryActionStopsAtTheNoRecordRow)
{
    FaturaGuiasFixture::carrega();
    abre();
    ScriptedDialogs dialogs; // any dialog would fail the test
    FormDriver drive(form.get());
    drive.type("editPaciente", "ninguém com este nome");
    drive.click("btnPesquisar");
    // Fatal on failure: with a real guide selected, the triggers below would act on its data.
    ASSERT_TRUE(semGuia(form->linhaAtual()));
    const QString antes = soma();
    for (QAction *a : {form->Guia1, form->Gerarguiaderecurso1, form->ExcluirGuiadeRecurso1, form->Receber1,
                       form->EfetuarRecebimentoSemGlosa1, form->Efetuarrecebimentoautomticodetodasasguiasdestelote1})
        a->trigger();
    // One comparison covers all six triggers, so a failure here does not tell which action wrote.
    EXPECT_EQ(soma(), antes);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace FaturaGuiasAcoesFormCasos

// The clinic-side consultation guide editor: its routines, the creation and the switches on the
// database, and the form offscreen on the demo appointments of the head office (56001 operator
// Saúde Vida with CfgNumGuiaAtOp "S" and the card in the second slot, 56002 private, 56003
// cooperative, 56004 the operator at "Nenhuma").
#include "AppError.h"
#include "CapturedPrinter.h"
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaEditorFixture.h"
#include "GuiaLarguras.h"
#include "GuiasV400Janelas.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmGuiaTISSECooperativa.h"
#include "frmTISSGuiaConsultaV400.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_consulta_v400_test {

using namespace GuiaConsultaGravacao;

namespace {

// Unscoped with a qint64 base, so the names convert on their own to the appointment code that
// criaNa, guiaDe and abre take.
enum : qint64 { ConSegundaCarteira = 56001, ConParticular = 56002, ConCooperativa = 56003, ConNenhuma = 56004 };

// The guide header, its procedure lines and the issued provider numbers. SetUp hands this list to
// the reset before each test, which is what lets guiaDe and the counts start from a known state.
const QStringList kTabelasGuiaConsultaV400{"vestrel35_guias.guia_tuss_novopadrao",
                                           "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                                           "vestrel35_guias.guia_numprestador"};

class GuiaV400Fixture : public ::testing::Test
{
protected:
    // The reset comes before the connection is opened, and GoogleTest builds a new fixture object
    // for each test, so neither rows nor connection pass from one test to the next.
    void SetUp() override
    {
        TestDatabase::reset(kTabelasGuiaConsultaV400);
        conn = makeTestConnection();
    }
    int contar(const QString &sql) { return GuiaEditorFixture::conta(*conn, sql); }
    // Finds the guide by its originating appointment within clinic 1, not by GuID. No guide gives
    // an empty record, which the tests use to prove that nothing was created. The query has no
    // order, so it suits appointments with at most one guide.
    QSqlRecord guiaDe(qint64 con)
    {
        QSqlQuery q = conn->exec(
            QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuRegOrigem=%1 AND Cli_ID=1")
                .arg(con));
        return q.next() ? q.record() : QSqlRecord();
    }
    QList<QSqlRecord> linhasDe(int guId) { return GuiaEditorFixture::linhas(*conn, guId); }
    // Creates through the same three steps for each appointment: the appointment row, the clinic
    // row, then cria, which returns the new GuID. "mesa" is the user name that later shows up in
    // GuiLog. An AppError from cria passes through to the test.
    int criaNa(qint64 con)
    {
        return cria(*conn, leConsulta(*conn, 1, con), leClinica(*conn, 1), QStringLiteral("mesa"));
    }

    std::unique_ptr<DbConnection> conn;
};

} // namespace

// --- routines ---------------------------------------------------------------------------------

TEST_F(GuiaV400Fixture, AppointmentRoutineGivesTheOperatorsCodeTheDoctorsStateAndOnlyTheClinicsRow)
{
    const QSqlRecord c = leConsulta(*conn, 1, ConSegundaCarteira);
    ASSERT_FALSE(c.isEmpty());
    // Presence is checked by name because QSqlRecord::value on an absent column only gives an
    // invalid QVariant, which reads as "" or 0. A column dropped from the routine would otherwise
    // look like an empty value.
    for (const char *col :
         {"COn_Data",       "Con_Codigo",     "Pac_Codigo",   "Op_ID",       "Med_ID",          "Pac_Nome",
          "Op_CodOP",       "Pac_Matricula",  "Pac_Validade", "Op_CodOP2",   "Pac_Matricula2",  "Pac_Validade2",
          "Op_Particular",  "Op_versaoTiss",  "Op_RegANS",    "Op_Padrao",   "CodigoOperadora", "Med_Nome",
          "Med_CRMTabTISS", "Med_CRMNum",     "UFT",          "Cbo_Codigo",  "Con_Hora",        "Con_Tipo",
          "ID_lote",        "Con_FatFinaliz", "Con_Origem",   "Op_Fantasia", "Cbo_Descricao",   "Op_SomenteGuiaSADT",
          "Con_Cirurgia",   "Cli_ID"})
        EXPECT_TRUE(c.contains(QLatin1String(col))) << col;
    EXPECT_EQ(c.value("CodigoOperadora").toString(), "100234"); // the operator's, not the patient's slot
    // The first slot holds 30002 and the second 30001. The creation test relies on this: the card
    // number it expects in the guide is the one that goes with the second slot.
    EXPECT_EQ(c.value("Op_CodOP").toLongLong(), 30002);
    EXPECT_EQ(c.value("Op_CodOP2").toLongLong(), 30001);
    EXPECT_EQ(c.value("UFT").toString(), "35");
    EXPECT_EQ(c.value("Cbo_Codigo").toString(), "225125");
    EXPECT_TRUE(leConsulta(*conn, 2, ConSegundaCarteira).isEmpty()); // another clinic's appointment

    // "XX" is no state, so the routine has no code to give and UFT comes back empty, where a valid
    // state gave "35". The cooperative appointment is read here, so it must belong to doctor 32001
    // for the change to show.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_medicos SET Med_CRMUF='XX' WHERE Med_ID=32001");
    EXPECT_EQ(leConsulta(*conn, 1, ConCooperativa).value("UFT").toString(), "");
}

TEST_F(GuiaV400Fixture, GuideRoutineGivesEveryColumnTheViewReadsAndOnlyTheClinicsConsultationGuide)
{
    const int guId = criaNa(ConSegundaCarteira);
    QSqlQuery q = conn->exec(conn->callSql("vestrel35_clientes.sp_guiaconsulta", {1, guId}));
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    // The expected columns come from the view itself, so an item added to one of its sections is
    // checked here without touching the test. The line record is passed empty, and the procedure
    // section is skipped in the loop below.
    const GuiaVista::Vista v = GuiaVista::consulta(r, QSqlRecord(), "C");
    for (const GuiaVista::Secao &s : v.secoes)
        for (const GuiaVista::Item &i : s.itens)
            if (s.nome != QLatin1String("pnlProcedimento")) {
                EXPECT_TRUE(r.contains(i.coluna)) << i.coluna.toStdString();
            }
    for (const char *col : {"GuTipoCobranca", "GuValida", "VersaoTISS", "GuRegOrigem", "GuiFaturada"})
        EXPECT_TRUE(r.contains(QLatin1String(col))) << col;
    EXPECT_EQ(r.value("CoberturaEspecialD").toString(), ""); // an empty code
    EXPECT_EQ(r.value("TipodeFatura").toString(), "Convênio");
    // A CALL leaves further results behind on a MySQL connection. They are read to the end so that
    // the next statement on the same connection is not refused as out of sync.
    while (q.nextResult()) {
    }
    QSqlQuery outra = conn->exec(conn->callSql("vestrel35_clientes.sp_guiaconsulta", {2, guId}));
    EXPECT_FALSE(outra.next());
}

// --- creation and switches on the database ------------------------------------------------------

TEST_F(GuiaV400Fixture, CreationByChargeKind)
{
    const int g1 = criaNa(ConSegundaCarteira);
    QSqlRecord r = guiaDe(ConSegundaCarteira);
    ASSERT_EQ(r.value("GuID").toInt(), g1);
    EXPECT_EQ(r.value("GuTipoCobranca").toString(), "C");
    // For this operator the provider's own number is repeated as the operator's number. The
    // private guide further down gets an empty one instead.
    EXPECT_EQ(r.value("NumGuiaOperadora").toString(), r.value("NumGuiaPrestador").toString());
    EXPECT_EQ(r.value("NumCarteira").toString(), "3000100123");
    EXPECT_EQ(r.value("CodigoOperadora").toString(), "100234");
    EXPECT_EQ(r.value("GuValida").toString(), "A");
    // Only the end of the log is compared: user, event and the closing line break. What stands
    // before the user is left out of the check.
    EXPECT_TRUE(r.value("GuiLog").toString().endsWith(" - mesa - A guia foi gerada.\r\n"));
    auto ls = linhasDe(g1);
    ASSERT_EQ(ls.size(), 1);
    EXPECT_EQ(ls[0].value("CodigoProcedimento").toString(), "10101012");
    EXPECT_DOUBLE_EQ(ls[0].value("VrTotal").toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(r.value("VrTotalGerarl").toDouble(), 120.0);

    criaNa(ConParticular);
    r = guiaDe(ConParticular);
    EXPECT_EQ(r.value("GuTipoCobranca").toString(), "P");
    // The null test is stricter than the comparison after it: toString gives "" for both NULL and
    // an empty text, so only isNull shows that no card number was stored.
    EXPECT_TRUE(r.value("NumCarteira").isNull());
    EXPECT_EQ(r.value("NumGuiaOperadora").toString(), "");

    const int g3 = criaNa(ConCooperativa);
    r = guiaDe(ConCooperativa);
    EXPECT_EQ(r.value("GuTipoCobranca").toString(), "O");
    EXPECT_EQ(r.value("CodigoOperadora").toString(), "11223344000186"); // Coopermed Paulista
    EXPECT_EQ(r.value("CnesExecutante").toString(), "0000000");
    EXPECT_DOUBLE_EQ(linhasDe(g3).at(0).value("VrTotal").toDouble(), 112.5);
}

TEST_F(GuiaV400Fixture, AValueLongerThanItsColumnStopsTheCreationBeforeANumberIsTaken)
{
    // 71 characters have to exceed the guide's column for the name and still fit the register's
    // own column, because the UPDATE must store them whole for the creation to meet them.
    TestDatabase::execAsRoot(
        "UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome=REPEAT('n', 71) WHERE Pac_Codigo=56001");
    // The count is taken first and compared afterwards, so the test does not depend on how many
    // rows the table starts with. An equal count shows that the width check ran before a provider
    // number was used up.
    const int numeros = contar("SELECT COUNT(*) FROM vestrel35_guias.guia_numprestador");
    try {
        criaNa(ConSegundaCarteira);
        // FAIL records the failure and returns from the test, so a creation that goes through
        // never reaches the checks below. The message is expected to carry the label "Nome", not
        // the column name NomePaciente.
        FAIL() << "created";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("\"Nome\"")) << e.message().toStdString();
    }
    EXPECT_TRUE(guiaDe(ConSegundaCarteira).isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vestrel35_guias.guia_numprestador"), numeros);
}

TEST_F(GuiaV400Fixture, CreationCutBetweenHeaderAndLineLeavesNoGuide)
{
    // The trigger fires before the line is inserted, when the header is already written. The sum
    // only serves to run both functions in one SET: the lock marks which session is there, and the
    // sleep keeps it there for up to 30 seconds while it is killed.
    TestDatabase::execAsRoot("CREATE TRIGGER vestrel35_guias.tst_guia_dorme BEFORE INSERT ON "
                             "vestrel35_guias.guia_tuss_novopadraoprocedimentos FOR EACH ROW "
                             "SET @tst = GET_LOCK('tst_guia_cortada', 0) + SLEEP(30)");
    // Dropped on every way out of the test, including a failed assertion. A trigger left behind
    // would make each later line insert wait for its sleep.
    auto limpa = qScopeGuard([] { TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_guias.tst_guia_dorme"); });
    QString erro;
    // The creation runs on a connection of its own, so the kill ends that session and the
    // fixture's conn can still be used to look for leftovers. The AppError is caught inside, and
    // its text is kept for the check that the failure was reported.
    const bool morto = ConnectionKiller::killHolderOfLock("tst_guia_cortada", [&] {
        auto c = makeTestConnection();
        try {
            cria(*c, leConsulta(*c, 1, ConSegundaCarteira), leClinica(*c, 1), "mesa");
        } catch (const AppError &e) {
            erro = e.message();
        }
    });
    EXPECT_TRUE(morto);
    EXPECT_FALSE(erro.isEmpty());
    // The server rolls back what a killed session had not committed. The header is gone only if
    // header and line are written in one transaction, which is the rule this test guards.
    EXPECT_TRUE(guiaDe(ConSegundaCarteira).isEmpty());
}

TEST_F(GuiaV400Fixture, SwitchesRepriceAndResumBothTotals)
{
    const int guId = criaNa(ConCooperativa);
    // The "C" is not the guide's present charge kind: the same value is passed for this guide,
    // which is "O", and for the private one below, which is "P".
    const GuiaAlteracao::Alvo alvo{conn.get(), 1, guId, "C", "mesa"};
    const QSqlRecord c = leConsulta(*conn, 1, ConCooperativa);
    // The switch replaces the operator code with "VC-77" and works out the prices again. The total
    // is 112.5 here, the same as the cooperative line had at creation.
    ASSERT_EQ(paraConvenio(alvo, c, leClinica(*conn, 1)), GuiaAlteracao::Resultado::Gravada);
    QSqlRecord r = guiaDe(ConCooperativa);
    EXPECT_EQ(r.value("GuTipoCobranca").toString(), "C");
    EXPECT_EQ(r.value("CodigoOperadora").toString(), "VC-77");
    EXPECT_DOUBLE_EQ(r.value("VrTotalGerarl").toDouble(), 112.5);
    EXPECT_TRUE(r.value("GuiLog").toString().startsWith(r.value("GuiLog").toString().left(22)));
    // The newest entry stands first in GuiLog, so section 0 is the one the switch has just
    // written.
    EXPECT_TRUE(
        r.value("GuiLog").toString().section("\r\n", 0, 0).endsWith("Alterou o tipo de cobrança para Convênio."));
    // Going back is not the reverse of the first switch: the line, created at 112.5, is priced at
    // 0 this time, and both header totals have to follow it down to 0.
    ASSERT_EQ(paraCooperativa(alvo, c), GuiaAlteracao::Resultado::Gravada);
    r = guiaDe(ConCooperativa);
    EXPECT_EQ(r.value("GuTipoCobranca").toString(), "O");
    EXPECT_DOUBLE_EQ(r.value("VrTotalProced").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(r.value("VrTotalGerarl").toDouble(), 0.0); // no stale general total
    EXPECT_DOUBLE_EQ(linhasDe(guId).at(0).value("VrTotal").toDouble(), 0.0);

    // no cooperative linked to both: only the log line, the state kept
    const int g2 = criaNa(ConParticular); // its operator has no cooperative
    // A new guide is "A". Setting it to "V" first lets the check below tell a kept state from one
    // put back to "A".
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='V' WHERE GuID=%1").arg(g2));
    // The result is still Gravada although the charge kind does not change, because the log entry
    // alone counts as a write.
    ASSERT_EQ(paraCooperativa({conn.get(), 1, g2, "C", "mesa"}, leConsulta(*conn, 1, ConParticular)),
              GuiaAlteracao::Resultado::Gravada);
    r = guiaDe(ConParticular);
    EXPECT_EQ(r.value("GuTipoCobranca").toString(), "P");
    EXPECT_EQ(r.value("GuValida").toString(), "V");
    EXPECT_TRUE(r.value("GuiLog").toString().section("\r\n", 0, 0).endsWith(GuiaConsultaRegras::logSemCooperativa()));
}

// --- the form offscreen -------------------------------------------------------------------------

namespace {

// A check that always fails on the patient's name.
class RegrasQueFalham : public GuiaVista::Regras
{
public:
    // Returns the text to show and the captions of the fields at fault. The caption must be
    // spelled as on the form, since marcado("Nome:") looks the field up by it. The text ends up in
    // GuiLog with its line breaks.
    GuiaVista::Verificacao consiste(const GuiaVista::Vista &) const override
    {
        return {QStringLiteral("Erros: \r\nO nome está errado.\r\n"), {QStringLiteral("Nome:")}};
    }
};

using GuiaEditorFixture::clica;

class EditorTest : public GuiaV400Fixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand.
        // Without it conn stays null and the tables are not reset.
        GuiaV400Fixture::SetUp();
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    }
    // The factory is static and outlives the form and the test. Left set, the failing rules would
    // be used by the editors of later tests in the same process.
    void TearDown() override { TTISSGuiaConsultaV400::fabricaRegras = {}; }
    // A new guide is asked for with guId -1 and nova true, an existing one with its GuID and nova
    // false. Loading happens in here and may bring up a message box, so its answer has to be
    // scripted before the call. The caller owns the form.
    std::unique_ptr<TTISSGuiaConsultaV400> abre(qint64 con, int guId, bool nova)
    {
        auto f = std::make_unique<TTISSGuiaConsultaV400>(
            Aberturas::GuiaConsultaV400{.CstNumeroAGUIAConsultaA = con, .IDDaGuiaC = guId, .NovaGuiaConsulta = nova});
        f->show();
        return f;
    }
    // toPlainText separates lines with "\n", while GuiLog in the database uses "\r\n", so the two
    // logs have to be split differently.
    QString log(const TTISSGuiaConsultaV400 &f) { return f.DBMemoLog->toPlainText(); }
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(EditorTest, NewGuideIsCreatedShownAndValidated)
{
    auto f = abre(ConSegundaCarteira, -1, true);
    const QSqlRecord r = guiaDe(ConSegundaCarteira);
    ASSERT_FALSE(r.isEmpty());
    // The form was opened with -1; after the creation its opening data carries the new GuID, which
    // other tests read from here.
    EXPECT_EQ(f->abertura().IDDaGuiaC, r.value("GuID").toInt());
    EXPECT_EQ(f->valor("Nome:")->text(), "Iolanda Vasconcelos Prado");
    EXPECT_EQ(f->valor("Valor:")->text(), "R$ 120,00");
    EXPECT_EQ(f->valor("Tabela:")->text(), "22 - TUSS - Procedimentos e eventos em saúde");
    EXPECT_TRUE(log(*f).contains("A guia foi gerada."));
    // The two buttons exclude each other here: an "A" guide can be validated but not printed, and
    // once it is "V" the reverse holds.
    EXPECT_TRUE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->btnImprime->isEnabled());
    EXPECT_EQ(f->windowTitle(), "Guia de Consulta");
    EXPECT_EQ(f->lblTitulo->text(), "GUIA DE CONSULTA");

    FormDriver(f.get()).click("btnSave");
    EXPECT_EQ(guiaDe(ConSegundaCarteira).value("GuValida").toString(), "V");
    EXPECT_TRUE(log(*f).section("\n", 0, 0).endsWith("A guia foi validada."));
    EXPECT_FALSE(f->btnSave->isEnabled());
    EXPECT_TRUE(f->btnImprime->isEnabled());

    // an existing guide from "Alterar Guia"; closing writes nothing
    f.reset();
    // The whole record is kept, log included, so even a single added log entry on opening or
    // closing would make the comparison fail.
    const QSqlRecord antes = guiaDe(ConSegundaCarteira);
    f = abre(ConSegundaCarteira, antes.value("GuID").toInt(), false);
    EXPECT_EQ(f->valor("A situação desta guia é de:")->text(), "Validada");
    FormDriver(f.get()).click("btnClose");
    EXPECT_EQ(guiaDe(ConSegundaCarteira), antes);
}

TEST_F(EditorTest, LoadingStopsWithItsMessagesAndForeignGuidesShowNothing)
{
    dialogs.answerMessageBox(Dialogs::Ok, "Erro ao localizar a consulta para criar a guia.");
    auto f = abre(9999001, -1, true); // no such appointment
    EXPECT_TRUE(f->vista().vazia());
    EXPECT_FALSE(f->btnSave->isEnabled());
    f.reset();
    // The guide is refused for want of a TISS version, and the empty record below shows that no
    // header was left behind.
    dialogs.answerMessageBox(Dialogs::Ok, "A versão do TISS utilizada por este convênio não foi informada");
    f = abre(ConNenhuma, -1, true);
    EXPECT_TRUE(guiaDe(ConNenhuma).isEmpty());
    f.reset();
    // another clinic's guide, or a guide of another kind: an empty view, buttons off
    const int guId = criaNa(ConSegundaCarteira);
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='S' WHERE GuID=%1").arg(guId));
    f = abre(ConSegundaCarteira, guId, false);
    EXPECT_TRUE(f->vista().vazia());
    EXPECT_FALSE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->btnImprime->isEnabled());
}

TEST_F(EditorTest, ChargeKindSwitchesBothWays)
{
    auto f = abre(ConCooperativa, -1, true);
    const int guId = f->abertura().IDDaGuiaC;
    FormDriver drive(f.get());
    dialogs.answerMessageBox(Dialogs::No, "deseja alterar para Cônvenio?");
    // The click goes to the caption here and to the value beside it further down; both start the
    // switch. Answering No must leave "O" in the database.
    clica(f.get(), "lblTipodeFatura");
    EXPECT_EQ(guiaDe(ConCooperativa).value("GuTipoCobranca").toString(), "O");
    dialogs.answerMessageBox(Dialogs::Yes, "deseja alterar para Cônvenio?");
    clica(f.get(), "txtTipodeFatura");
    EXPECT_EQ(guiaDe(ConCooperativa).value("GuTipoCobranca").toString(), "C");
    EXPECT_EQ(f->valor("Valor:")->text(), "R$ 112,50");
    EXPECT_EQ(f->TipodeCobrancaGC, "C");
    dialogs.answerMessageBox(Dialogs::Yes, "deseja alterar para Cooperativa?");
    clica(f.get(), "lblTipodeFatura");
    const QSqlRecord r = guiaDe(ConCooperativa);
    EXPECT_EQ(r.value("GuTipoCobranca").toString(), "O");
    EXPECT_DOUBLE_EQ(r.value("VrTotalGerarl").toDouble(), 0.0);
    // Two switches leave a single procedure line, so a switch must not add a second one.
    EXPECT_EQ(linhasDe(guId).size(), 1);
    f.reset();

    f = abre(ConParticular, -1, true);
    dialogs.answerMessageBox(Dialogs::Ok, "Este convênio é particular");
    clica(f.get(), "lblTipodeFatura");
    // isVisibleTo asks whether the field itself is hidden within the form, whatever the state of
    // the window. A private guide has no card number to show.
    EXPECT_FALSE(f->valor("Número da carteira:")->isVisibleTo(f.get()));
}

TEST_F(EditorTest, FailingCheckShowsItsTextLogsItAndKeepsTheState)
{
    // Set before the form is opened, because the rules already run while it loads and mark the
    // field then.
    TTISSGuiaConsultaV400::fabricaRegras = [] { return std::make_unique<RegrasQueFalham>(); };
    auto f = abre(ConSegundaCarteira, -1, true);
    EXPECT_TRUE(f->marcado("Nome:")); // painted at load
    dialogs.acceptMessage("O nome está errado.");
    FormDriver(f.get()).click("btnSave");
    const QSqlRecord r = guiaDe(ConSegundaCarteira);
    // Saving a guide that fails the check still writes, but only the log entry: the state stays
    // "A".
    EXPECT_EQ(r.value("GuValida").toString(), "A");
    EXPECT_TRUE(r.value("GuiLog").toString().contains(" - Erro ao validar.: Erros: \r\nO nome está errado.\r\n"));
    EXPECT_TRUE(f->marcado("Nome:"));
    EXPECT_FALSE(f->marcado("Contratado:"));
}

TEST_F(EditorTest, EndToEndFromTheGuideListToThePrinter)
{
    const auto limpa = GuiaEditorFixture::registraEditores();
    CapturedPrinter printer;
    bool editou = false;
    // Both handlers are registered before the click on the list, since the modal windows open and
    // close inside that click. The first one picks the consultation guide, which leads to the
    // editor handled by the second.
    dialogs.onModal("TGuiaTISSEConsulteExames",
                    [](QWidget *w) { static_cast<TGuiaTISSEConsulteExames *>(w)->btnGuiaConsulta->click(); });
    dialogs.onModal("TTISSGuiaConsultaV400", [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaConsultaV400 *>(w);
        FormDriver drive(f);
        // Each answer is scripted just before the click that needs it. Saving then has to come
        // before printing, because the print button is enabled only once the guide is validated.
        dialogs.answerMessageBox(Dialogs::Yes, "deseja alterar para Cônvenio?");
        clica(f, "lblTipodeFatura");
        dialogs.answerMessageBox(Dialogs::Yes, "deseja alterar para Cooperativa?");
        clica(f, "lblTipodeFatura");
        drive.click("btnSave");
        drive.click("btnImprime");
        editou = true;
        drive.click("btnClose");
    });
    GuiaEditorFixture::clicaNaLista(ConCooperativa, "btnNovaGuia");
    // Without this flag the test could go on although the editor never opened. It is set after the
    // print click, so it also shows that the handler got that far.
    ASSERT_TRUE(editou);
    const QSqlRecord r = guiaDe(ConCooperativa);
    EXPECT_EQ(r.value("GuValida").toString(), "V");
    EXPECT_EQ(r.value("GuTipoCobranca").toString(), "O");
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString texto = printer.simplifiedText(0);
    EXPECT_TRUE(texto.contains("Zuleica Ferraz Campos")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Coopermed")); // a cooperative guide prints no contracted party
}

TEST_F(EditorTest, ValidateBringsCopiedDataInLineAndRefusesAGuidePutInALotMeanwhile)
{
    auto f = abre(ConSegundaCarteira, -1, true);
    const int guId = f->abertura().IDDaGuiaC;
    // The guide already holds a copy of the old name, so the register and the guide now differ.
    // Saving has to copy the name again and log the change below the validation entry.
    TestDatabase::execAsRoot(
        "UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome='Iolanda V. Prado' WHERE Pac_Codigo=56001");
    FormDriver(f.get()).click("btnSave");
    QSqlRecord r = guiaDe(ConSegundaCarteira);
    EXPECT_EQ(r.value("NomePaciente").toString(), "Iolanda V. Prado");
    const QStringList log = r.value("GuiLog").toString().split("\r\n");
    // Guards the two indexes read next; a shorter log ends the test here instead of reading past
    // the list.
    ASSERT_GE(log.size(), 3);
    EXPECT_TRUE(log[0].endsWith("A guia foi validada."));
    EXPECT_TRUE(log[1].endsWith("O Nome do paciente foi alterado de: Iolanda Vasconcelos Prado para Iolanda V. Prado"));
    EXPECT_EQ(f->valor("Nome:")->text(), "Iolanda V. Prado");

    // another desk edits it back to "A" and a lot takes it: nothing is written here
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='A' WHERE GuID=%1").arg(guId));
    // The form is closed and opened again so that it loads the guide as "A" with saving enabled.
    // Only after that does the lot take the guide, which leaves the open form with outdated data
    // when btnSave is clicked.
    FormDriver(f.get()).click("btnClose");
    f = abre(ConSegundaCarteira, guId, false);
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiFaturada='S', CodigoLote=9 WHERE GuID=%1")
            .arg(guId));
    // Read after the lot has been set, so any difference afterwards can only come from the refused
    // save.
    const QSqlRecord antes = guiaDe(ConSegundaCarteira);
    dialogs.answerMessageBox(Dialogs::Ok, "Esta guia esta em um lote, este campo não pode ser alterado.");
    FormDriver(f.get()).click("btnSave");
    EXPECT_EQ(guiaDe(ConSegundaCarteira), antes);
}

TEST_F(EditorTest, PrintFollowsTheVersionAndCarriesTheProviderNumber)
{
    const int guId = criaNa(ConSegundaCarteira);
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='V', "
                                 "NomeSocial='Apelido Social' WHERE GuID=%1")
                      .arg(guId));
    const QString numero = guiaDe(ConSegundaCarteira).value("NumGuiaPrestador").toString();
    CapturedPrinter printer;
    // The order fixes the print jobs: job 0 is version 9, with the social name, and job 1 is
    // version 5, without it. The form is opened anew for each version so that it loads the value
    // just stored.
    for (const int versao : {9, 5}) {
        conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET VersaoTISS=%1 WHERE GuID=%2")
                          .arg(versao)
                          .arg(guId));
        auto f = abre(ConSegundaCarteira, guId, false);
        ASSERT_TRUE(f->btnImprime->isEnabled());
        FormDriver(f.get()).click("btnImprime");
    }
    ASSERT_EQ(printer.jobs().size(), 2);
    EXPECT_TRUE(printer.simplifiedText(0).contains("Apelido Social"));
    EXPECT_TRUE(printer.simplifiedText(0).contains(numero));
    EXPECT_TRUE(printer.simplifiedText(0).contains("Iolanda Vasconcelos Prado"));
    EXPECT_FALSE(printer.simplifiedText(1).contains("Apelido Social"));   // version 5: no social name
    EXPECT_EQ(guiaDe(ConSegundaCarteira).value("VersaoTISS").toInt(), 5); // printing writes nothing
}

TEST_F(GuiaV400Fixture, GuideColumnWidthsMatchTheTable)
{
    // Only text columns are asked for, since CHARACTER_MAXIMUM_LENGTH is NULL for numbers and
    // dates. It counts characters, not bytes, so accented letters count as one.
    QSqlQuery q = conn->exec("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE "
                             "TABLE_SCHEMA='vestrel35_guias' AND TABLE_NAME='guia_tuss_novopadrao' AND "
                             "DATA_TYPE IN ('char', 'varchar')");
    QStringList conhecidas;
    while (q.next()) {
        const QString col = q.value(0).toString();
        const int largura = GuiaLarguras::largura(col);
        // A width of 0 means that the column is not known to GuiaLarguras and is passed over. The
        // list below makes sure that none of the columns that matter slips through this way.
        if (largura != 0) {
            EXPECT_EQ(largura, q.value(1).toInt()) << col.toStdString();
            conhecidas << col;
        }
    }
    // every column the editor copies register values into is checked
    for (const char *col :
         {"RegANS", "NumCarteira", "NomePaciente", "CodigoOperadora", "NomeContratadoExecutante", "CnesExecutante",
          "NomeProfExecutante", "ConselhoProfExecutante", "NumeroConsProfExecutante", "UFProfExecutante",
          "CBOProfExecutante", "NumGuiaPrestador", "NumGuiaOperadora"})
        EXPECT_TRUE(conhecidas.contains(QLatin1String(col))) << col;
}

TEST_F(EditorTest, AlterarGuiaOfTheGuideListOpensTheGuideItNames)
{
    const auto limpa = GuiaEditorFixture::registraEditores();
    const int guId = criaNa(ConSegundaCarteira);
    QString mostrado;
    Aberturas::GuiaConsultaV400 aberta;
    // The values are copied out while the form is open and compared after the list has returned,
    // so nothing below touches the form once it is closed.
    dialogs.onModal("TTISSGuiaConsultaV400", [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaConsultaV400 *>(w);
        mostrado = f->valor("Código do Registro:")->text();
        aberta = f->abertura();
        FormDriver(f).click("btnClose");
    });
    GuiaEditorFixture::clicaNaLista(ConSegundaCarteira, "btnAlterarGuia");
    EXPECT_EQ(mostrado, QString::number(guId));
    EXPECT_EQ(aberta.IDDaGuiaC, guId);
    EXPECT_FALSE(aberta.NovaGuiaConsulta);
}

} // namespace guia_consulta_v400_test

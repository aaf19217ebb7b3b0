// The billing-side consultation guide editor offscreen, on the demo rows of the head office:
// guide 57001 released without an appointment (origin "P", Maria Aparecida dos Santos), guide
// 57002 released of the done appointment 57001 (origin "C", Ana Beatriz Costa), guide 57003 in the
// open lot 57001 (TISS 4.00.01); all of operator Saúde Vida (30001, 4.01.00).
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Dialogs.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaEditorFixture.h"
#include "Aberturas.h"
#include "RegisteredForms.h"
#include "GuiasV400Janelas.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "LoteNovoExportacao.h"
#include "LoteVinculo.h"
#include "TissArquivo.h"
#include "frmGuiaTISSECooperativa.h"
#include "frmSelecionaProcedimentoConsulta.h"
#include "frmTISSGuiaConsultaFaturamentoV400.h"
#include "frmTISSGuiaConsultaV400.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_consulta_faturamento_v400_test {

namespace {

// Unscoped with int underneath, so the ids go straight into int parameters and into text without a
// cast.
enum : int { GuiaSemConsulta = 57001, GuiaDaConsulta = 57002, GuiaEmLote = 57003 };
// An appointment's id, not a guide's: 57001 is also the number of the guide without appointment,
// in another table.
constexpr qint64 kConsultaFaturamentoV400 = 57001;

// The shared editor tables plus the two registers, operators and patients, that these tests
// change.
const QStringList kTabelasGuiaConsultaFaturamentoV400 =
    GuiaEditorFixture::tabelas({"vestrel35_clientes.cad_operadoras", "vestrel35_clientes.cad_paciente"});
using GuiaEditorFixture::clica;

// Shown for a refused edit of a guide in a lot; the lot link has its own message,
// LoteVinculo::kJaEmLote.
const QString kEmLote = QStringLiteral("Esta guia esta em um lote, este campo não pode ser alterado.");

// Records the operator whose rules were loaded; fails or passes every guide as told.
class RegrasEspia : public GuiaVista::Regras
{
public:
    // Static because the editor makes its own instance through the factory and the tests never
    // hold it. SetUp has to clear both fields, or one test's setting would reach the next.
    inline static qint64 operadoraCarregada = 0;
    inline static bool falha = false;
    void carrega(qint64, qint64 opId) override { operadoraCarregada = opId; }
    GuiaVista::Verificacao consiste(const GuiaVista::Vista &) const override
    {
        if (!falha)
            return {};
        // The text goes to the message and the log; the list names the captions the editor marks
        // as wrong.
        return {QStringLiteral("Erros: \r\nO nome está errado.\r\n"), {QStringLiteral("Nome:")}};
    }
};

// Fixture of the billing editor: opens it on a guide with the spy in place of the real rules, and
// reads the guide's line and lot from the database.
class Faturamento : public GuiaEditorFixture::Teste
{
protected:
    void SetUp() override
    {
        entra(kTabelasGuiaConsultaFaturamentoV400);
        RegrasEspia::operadoraCarregada = 0;
        RegrasEspia::falha = false;
        // Must be in place before the editor is opened, since loading a guide already runs the
        // rules.
        TTISSGuiaConsultaFaturamentoV400::fabricaRegras = [] { return std::make_unique<RegrasEspia>(); };
    }
    // The factory is static and would outlive the test; emptied, it gives editors their own rule
    // set again.
    void TearDown() override { TTISSGuiaConsultaFaturamentoV400::fabricaRegras = {}; }

    // Opens the editor on a guide; an origem of -1 stands for a guide without appointment. The
    // caller owns the window, and resetting the pointer closes it before the next one is opened.
    static std::unique_ptr<TTISSGuiaConsultaFaturamentoV400> abre(qint64 origem, int guId)
    {
        return GuiaEditorFixture::mostra<TTISSGuiaConsultaFaturamentoV400>(
            Aberturas::GuiaConsultaFaturamentoV400{.CstNumeroAGUIAConsultaA = origem, .IDDaGuiaC = guId});
    }
    // First line of the guide, or an empty record when it has none, because QList::value gives a
    // default for a missing index.
    QSqlRecord linha(int guId) { return GuiaEditorFixture::linhas(*conn, guId).value(0); }
    // The lot as stored now, or an empty record if the id doesn't exist.
    QSqlRecord lote(int idLote)
    {
        QSqlQuery q =
            conn->exec(QStringLiteral("SELECT * FROM vestrel35_guias.lotenovopadrao WHERE IdLote=%1").arg(idLote));
        return q.next() ? q.record() : QSqlRecord();
    }
};

} // namespace

TEST_F(Faturamento, AGuideWithoutAppointmentTakesItsRegistersFromItsOwnPatientAndOperator)
{
    // Makes the guide differ from its registers in version, ANS number and patient name, and puts
    // it in a state that can be released.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='A', VersaoTISS=8, RegANS='000000', "
        "NomePaciente='Maria A. Santos' WHERE GuID=57001");
    auto f = abre(-1, GuiaSemConsulta); // no appointment message: the script has none
    EXPECT_EQ(f->windowTitle(), "Guia de Consulta Faturamento");
    EXPECT_EQ(f->lblTitulo->text(), "GUIA DE CONSULTA [FATURAMENTO]");
    EXPECT_EQ(f->btnSave->text(), "Liberar");
    EXPECT_EQ(f->TipoOrigempf, "P");
    EXPECT_EQ(RegrasEspia::operadoraCarregada, 30001); // the guide's own operator's rules
    // Loading shows the name stored in the guide; the register's name replaces it only on release.
    EXPECT_EQ(f->valor("Nome:")->text(), "Maria A. Santos");
    EXPECT_TRUE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->btnImprime->isEnabled());

    FormDriver(f.get()).click("btnSave");
    // The expected ANS number is read from the operator's row instead of being written out here.
    QSqlQuery op = conn->exec("SELECT Op_RegANS FROM vestrel35_clientes.cad_operadoras WHERE Op_ID=30001 AND Cli_ID=1");
    ASSERT_TRUE(op.next());
    QSqlRecord g = guia(GuiaSemConsulta);
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    // Brought from 8 to the code of the operator's version, 4.01.00.
    EXPECT_EQ(g.value("VersaoTISS").toInt(), 9);
    EXPECT_EQ(g.value("RegANS").toString(), op.value(0).toString());
    EXPECT_EQ(g.value("NomePaciente").toString(), "Maria Aparecida dos Santos");
    // Newest entry first: the release is on top because it is logged after the copied data.
    const QStringList log = g.value("GuiLog").toString().split("\r\n");
    ASSERT_GE(log.size(), 4);
    EXPECT_TRUE(log[0].endsWith("A guia foi Liberada."));
    EXPECT_TRUE(log[1].endsWith("O Nome do paciente foi alterado de: Maria A. Santos para Maria Aparecida dos Santos"));
    EXPECT_TRUE(log[3].endsWith("A versão da guia foi alterada de: 8 para 4.01.00"));
    // The buttons change places: a released guide can be printed but not released again.
    EXPECT_FALSE(f->btnSave->isEnabled());
    EXPECT_TRUE(f->btnImprime->isEnabled());

    // no charge-kind switch for a guide without appointment
    dialogs.answerMessageBox(Dialogs::Ok, "Guia de origem de prontuários não podem ser alteradas.");
    clica(f.get(), "lblTipodeFatura");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "Vestrel Dizezuri");
    // Compares the whole record, so a change to any column or to the log would show.
    EXPECT_EQ(guia(GuiaSemConsulta), g);
}

TEST_F(Faturamento, RegistersOfAGuideWithoutAppointmentNeverBlankOrOverflowIt)
{
    // the patient row is gone: the guide keeps its name
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET PacCodigo=99999, GuValida='A' WHERE GuID=57001");
    auto f = abre(-1, GuiaSemConsulta);
    // The release must still succeed without the patient's row; it merely has no name to copy.
    FormDriver(f.get()).click("btnSave");
    QSqlRecord g = guia(GuiaSemConsulta);
    EXPECT_EQ(g.value("NomePaciente").toString(), "Maria Aparecida dos Santos");
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    // Closes the window before the rows behind it are changed.
    f.reset();

    // a register value longer than its guide column stops with the field's name, nothing written
    struct Caso
    {
        // Statement that makes one register value too long for the guide.
        const char *atualiza;
        // Name of the field that the error message has to show in quotes.
        const char *campo;
    };
    // Seven characters for a column of six, then a hundred for a column of seventy.
    for (const Caso &c : {Caso{"UPDATE vestrel35_clientes.cad_operadoras SET Op_RegANS='1234567' WHERE Op_ID=30001",
                               "Registro na ANS"},
                          Caso{"UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome=REPEAT('n', 100) WHERE "
                               "Pac_Codigo=35002",
                               "Nome"}}) {
        SCOPED_TRACE(c.campo);
        // Points the guide at a patient that exists, undoing the missing one from above.
        sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET PacCodigo=35002, GuValida='A' WHERE GuID=57001");
        TestDatabase::execAsRoot(c.atualiza);
        // Taken after the setup statements, so the comparison covers the release alone.
        const QSqlRecord antes = guia(GuiaSemConsulta);
        f = abre(-1, GuiaSemConsulta);
        dialogs.acceptError(QStringLiteral("\"%1\"").arg(c.campo));
        FormDriver(f.get()).click("btnSave");
        EXPECT_EQ(guia(GuiaSemConsulta), antes);
        f.reset();
        // Restores both registers, or the first case's long ANS number would also stop the second
        // case and name the wrong field.
        TestDatabase::reset({"vestrel35_clientes.cad_operadoras", "vestrel35_clientes.cad_paciente"});
    }
}

TEST_F(Faturamento, LoadingStopsWithItsMessagesOnBothOriginsAndForeignGuidesShowNothing)
{
    const QString semVersao = "A versão do TISS utilizada por este convênio não foi informada";
    // origin "C": the appointment is not the clinic's
    dialogs.answerMessageBox(Dialogs::Ok, "Erro ao localizar a consulta para criar a guia.");
    // 57001 + 90000 = 147001, an appointment that can't be found for this clinic.
    auto f = abre(kConsultaFaturamentoV400 + 90000, GuiaDaConsulta);
    EXPECT_TRUE(f->vista().vazia());
    EXPECT_FALSE(f->btnSave->isEnabled());
    f.reset();
    // versions "", "Nenhuma", "5.0" on both origins
    for (const char *versao : {"", "Nenhuma", "5.0"}) {
        SCOPED_TRACE(versao);
        // Goes through literal() because the first case is an empty text, which still has to be
        // quoted.
        TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss=%1 WHERE "
                                     "Op_ID=30001 AND Cli_ID=1")
                          .arg(TestDatabase::literal(QLatin1String(versao))));
        // The version is found through the appointment on one origin and through the guide's own
        // operator on the other, so both have to stop.
        for (const qint64 origem : {kConsultaFaturamentoV400, qint64(-1)}) {
            dialogs.answerMessageBox(Dialogs::Ok, semVersao);
            f = abre(origem, origem == -1 ? GuiaSemConsulta : GuiaDaConsulta);
            // The view stays empty and both buttons are off, so nothing can be released or printed
            // from a load that stopped.
            EXPECT_TRUE(f->vista().vazia());
            EXPECT_FALSE(f->btnSave->isEnabled());
            EXPECT_FALSE(f->btnImprime->isEnabled());
            f.reset();
        }
    }
    // Brings the valid version back, so that the next stop can only come from the missing
    // operator.
    TestDatabase::reset({"vestrel35_clientes.cad_operadoras"});
    // a guide without appointment whose operator row is gone
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET OpNumero=99999 WHERE GuID=57001");
    dialogs.answerMessageBox(Dialogs::Ok, semVersao);
    f = abre(-1, GuiaSemConsulta);
    EXPECT_TRUE(f->vista().vazia());
    f.reset();
    // another clinic's guide, another kind, another origin: an empty view, nothing said
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET Cli_ID=2 WHERE GuID=57001");
    // The kind no longer fits a consultation editor, although clinic and appointment are still
    // right.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='S' WHERE GuID=57002");
    // The third pair opens guide 57003 through an appointment it doesn't come from. No message is
    // scripted for any of the three.
    for (const auto &[origem, guId] : {std::pair<qint64, int>{-1, GuiaSemConsulta},
                                       {kConsultaFaturamentoV400, GuiaDaConsulta},
                                       {kConsultaFaturamentoV400, GuiaEmLote}}) {
        f = abre(origem, guId);
        EXPECT_TRUE(f->vista().vazia()) << guId;
        EXPECT_FALSE(f->btnSave->isEnabled());
        f.reset();
    }
}

TEST_F(Faturamento, LiberarFailingShowsItsTextLogsItAndKeepsTheState)
{
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='V' WHERE GuID=57002");
    // Set before opening, because the first load already marks the faulty field, as checked before
    // the click.
    RegrasEspia::falha = true;
    auto f = abre(kConsultaFaturamentoV400, GuiaDaConsulta);
    EXPECT_EQ(f->TipoOrigempf, "C");
    EXPECT_TRUE(f->btnSave->isEnabled()); // "V" can be released
    EXPECT_TRUE(f->marcado("Nome:"));
    // The box shows the rule's text, while the log entry adds its own heading.
    dialogs.acceptMessage("O nome está errado.");
    FormDriver(f.get()).click("btnSave");
    const QSqlRecord g = guia(GuiaDaConsulta);
    EXPECT_EQ(g.value("GuValida").toString(), "V");
    // The logged text has line breaks of its own, so the top line holds only its heading; the next
    // check looks at the whole entry.
    EXPECT_TRUE(topo(g).endsWith(" - Erro ao Liberar.: Erros: ")) << topo(g).toStdString();
    EXPECT_TRUE(g.value("GuiLog").toString().contains("Erro ao Liberar.: Erros: \r\nO nome está errado.\r\n"));
    // A failed release can be tried again without reopening the editor.
    EXPECT_TRUE(f->btnSave->isEnabled());
}

TEST_F(Faturamento, TheLotLinkAsksFirstAndAfterItEveryChangeIsRefused)
{
    // "V" is a state from which the guide can be released but not yet linked to a lot.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='V' WHERE GuID=57002");
    auto f = abre(kConsultaFaturamentoV400, GuiaDaConsulta);
    FormDriver drive(f.get());
    // not released yet
    dialogs.answerMessageBox(Dialogs::Ok, LoteVinculo::kLiberarAntes);
    clica(f.get(), "lblCodigoLote");
    drive.click("btnSave");
    ASSERT_EQ(guia(GuiaDaConsulta).value("GuValida").toString(), "F");

    // no open lot of version 4.01.00 (lot 57001 is 4.00.01): a new one is offered; "Não" writes nothing
    const int antes = lotes();
    QSqlRecord g = guia(GuiaDaConsulta);
    dialogs.answerMessageBox(Dialogs::No, LoteVinculo::kPerguntaNovoLote);
    // The lot's value takes the click as well as its caption, used above.
    clica(f.get(), "txtCodigoLote");
    // "No" is the default button, so pressing Enter by habit creates no lot.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
    EXPECT_EQ(lotes(), antes);
    EXPECT_EQ(guia(GuiaDaConsulta), g);

    // an edit after "Liberar" makes the guide "A" again: the link is refused until it is released again
    dialogs.answerInput("100", "Informe o novo valor.");
    // The guide was "F"; writing a new value puts it back to "A", which is what blocks the link
    // next.
    clica(f.get(), "lblVrTotal");
    EXPECT_EQ(guia(GuiaDaConsulta).value("GuValida").toString(), "A");
    dialogs.answerMessageBox(Dialogs::Ok, LoteVinculo::kLiberarAntes);
    clica(f.get(), "lblCodigoLote");
    // The lot count is compared instead of ids, since a lot created by mistake would have an
    // unknown one.
    EXPECT_EQ(lotes(), antes);
    // Releases the guide again, which the link needs.
    drive.click("btnSave");

    dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaNovoLote);
    clica(f.get(), "lblCodigoLote");
    g = guia(GuiaDaConsulta);
    const int idLote = g.value("CodigoLote").toInt();
    ASSERT_GT(idLote, 0);
    EXPECT_EQ(lotes(), antes + 1);
    // Linking sets the lot code and the billed flag together and leaves the released state alone.
    EXPECT_EQ(g.value("GuiFaturada").toString(), "S");
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    EXPECT_TRUE(topo(g).endsWith(" - A guia foi incluída no lote número:" + QString::number(idLote)));
    const QSqlRecord l = lote(idLote);
    // The new lot takes version, operator and kind from the guide, so a later guide can be matched
    // against it.
    EXPECT_EQ(l.value("VersaoTISS").toInt(), 9);
    EXPECT_EQ(l.value("OpCodigo").toLongLong(), 30001);
    EXPECT_EQ(l.value("TipoGuia").toString(), "C");
    EXPECT_EQ(l.value("LoteSituacao").toString(), "A");
    // Newest first here too: the lot was created and then the guide included.
    const QStringList logLote = l.value("LotLog").toString().split("\r\n");
    ASSERT_GE(logLote.size(), 2);
    EXPECT_TRUE(logLote[0].endsWith("Incluiu a guia de código: 57002 do paciente: Ana Beatriz Costa."));
    EXPECT_TRUE(logLote[1].endsWith("Criou o lote."));
    EXPECT_EQ(f->valor("Lote:")->text(), QString::number(idLote));
    // The guide's place in a lot is shown at once and the release is switched off without
    // reopening.
    EXPECT_FALSE(f->btnSave->isEnabled());

    // from now on every change is refused and nothing is written
    dialogs.answerMessageBox(Dialogs::Ok, kEmLote).times(2);
    // The value edit and the charge-kind switch each use up one of the two scripted answers.
    clica(f.get(), "txtVrTotal");
    clica(f.get(), "lblTipodeFatura");
    dialogs.answerMessageBox(Dialogs::Ok, LoteVinculo::kJaEmLote);
    clica(f.get(), "lblCodigoLote");
    // g was read right after the link, so the three refused clicks changed neither a column nor
    // the log.
    EXPECT_EQ(guia(GuiaDaConsulta), g);
    f.reset();

    // the guide without appointment, released, is offered the lot just made
    f = abre(-1, GuiaSemConsulta);
    // This guide has the same operator and version as the lot just made, so the question is about
    // an open lot and not about a new one.
    dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaLoteAberto);
    clica(f.get(), "lblCodigoLote");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "DORMIAN");
    EXPECT_EQ(guia(GuiaSemConsulta).value("CodigoLote").toInt(), idLote);
    EXPECT_TRUE(lote(idLote).value("LotLog").toString().section("\r\n", 0, 0).endsWith(
        "Incluiu a guia de código: 57001 do paciente: Maria Aparecida dos Santos."));
    f.reset();

    // a guide in a lot whose state went back to "A": "Liberar" (and its refresh of copied data) writes nothing
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='A', NomePaciente='Outro Nome' WHERE GuID=57003");
    const QSqlRecord emLote = guia(GuiaEmLote);
    f = abre(-1, GuiaEmLote);
    // The state "A" alone enables the button. Being in a lot is found out only when the release is
    // about to be written.
    ASSERT_TRUE(f->btnSave->isEnabled());
    dialogs.answerMessageBox(Dialogs::Ok, kEmLote);
    FormDriver(f.get()).click("btnSave");
    // The differing name stays too: the data copied from the registers belongs to the refused
    // release.
    EXPECT_EQ(guia(GuiaEmLote), emLote);
}

TEST_F(Faturamento, TheValueEditWritesLineTotalsAndLogOnceOrNothing)
{
    // One typed value with what it must leave in the line and the totals.
    struct Caso
    {
        const char *nome;
        std::optional<QString> digitado; // nullopt: the prompt is cancelled
        double vrUnit;                   // < 0: nothing is written
        double vrTotal;
        const char *log;
        bool invalido;
    };
    // The typed value is the unit price, and the line's VrUCO of 10 is added: 50 gives a total of
    // 60. Blanks are trimmed and the comma is the decimal sign, so "1.500" is refused as a number.
    // 120 is what the prompt already shows and counts as no change.
    const QList<Caso> casos{
        {"inteiro", QStringLiteral("50"), 50, 60, "Alterou o valor do procedimento para: 60", false},
        {"centavos", QStringLiteral(" 50,5 "), 50.5, 60.5, "Alterou o valor do procedimento para: 60,5", false},
        {"cancelado", std::nullopt, -1, 0, "", false},
        {"vazio", QStringLiteral("  "), -1, 0, "", false},
        {"o valor mostrado", QStringLiteral("120"), -1, 0, "", false},
        {"texto", QStringLiteral("abc"), -1, 0, "", true},
        {"milhar", QStringLiteral("1.500"), -1, 0, "", true},
        {"negativo", QStringLiteral("-5"), -1, 0, "", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same rows, or the value written by one would be the shown
        // value of the next.
        TestDatabase::reset({"vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.guia_tuss_novopadraoprocedimentos"});
        // 110 + 10 = 120 gives a line that adds up, with a shown value the cases can repeat.
        sql("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET VrUCO=10, VrUnit=110, VrTotal=120 "
            "WHERE GuiID=57002");
        sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='V' WHERE GuID=57002");
        auto f = abre(kConsultaFaturamentoV400, GuiaDaConsulta);
        const QSqlRecord antes = guia(GuiaDaConsulta), linhaAntes = linha(GuiaDaConsulta);
        // An empty optional cancels the prompt, which differs from accepting it with blanks;
        // neither writes anything.
        if (c.digitado)
            dialogs.answerInput(*c.digitado, "Informe o novo valor.");
        else
            dialogs.cancelInput("Informe o novo valor.");
        // The message follows the prompt, so its answer is queued before the click.
        if (c.invalido)
            dialogs.answerMessageBox(Dialogs::Ok, "O valor informado não é válido");
        clica(f.get(), "txtVrTotal");
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Input)->caption, "Alterar valor do procedimento.");
        if (c.invalido) {
            EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "DORMIAN");
        }
        const QSqlRecord g = guia(GuiaDaConsulta), l = linha(GuiaDaConsulta);
        // A negative vrUnit in the table marks the cases that must leave header and line as they
        // were.
        if (c.vrUnit < 0) {
            EXPECT_EQ(g, antes);
            EXPECT_EQ(l, linhaAntes);
            continue;
        }
        EXPECT_DOUBLE_EQ(l.value("VrUnit").toDouble(), c.vrUnit);
        EXPECT_DOUBLE_EQ(l.value("VrTotal").toDouble(), c.vrTotal);
        EXPECT_DOUBLE_EQ(l.value("VrUCO").toDouble(), 10);
        EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), c.vrTotal);
        EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), c.vrTotal);
        EXPECT_EQ(g.value("GuValida").toString(), "A");
        EXPECT_TRUE(topo(g).endsWith(QString(" - ") + c.log)) << topo(g).toStdString();
        // Exactly one more line break: the edit is logged once, although it writes the line and
        // both totals.
        EXPECT_EQ(g.value("GuiLog").toString().count("\r\n"), antes.value("GuiLog").toString().count("\r\n") + 1);
    }

    // a guide without a line opens no prompt and makes none up
    sql("DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=57002");
    auto f = abre(kConsultaFaturamentoV400, GuiaDaConsulta);
    const QSqlRecord antes = guia(GuiaDaConsulta);
    clica(f.get(), "txtVrTotal");
    EXPECT_EQ(guia(GuiaDaConsulta), antes);
    EXPECT_TRUE(linha(GuiaDaConsulta).isEmpty());
    // One prompt for each case and none for the guide without a line, so the count equals the
    // number of cases.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Input), int(casos.size()));
}

// Follows one guide through the real screens: created and validated by the clinic, released and
// put in a lot by billing, exported, and refused for change afterwards.
TEST_F(Faturamento, FromTheAppointmentToTheLotAGuideEndsRefusingEveryChange)
{
    // Held until the end of the test, since the editors registered here are opened through it down
    // to the last step.
    const auto limpa = GuiaEditorFixture::registraEditores();
    // Takes the spy out, so the guide has to pass the editor's own rules.
    TTISSGuiaConsultaFaturamentoV400::fabricaRegras = {};
    constexpr qint64 kConsultaHoje = 56001; // today, Saúde Vida (4.01.00), Iolanda Vasconcelos Prado
    // the clinic creates the appointment's guide and validates it
    dialogs.onModal("TGuiaTISSEConsulteExames",
                    [](QWidget *w) { static_cast<TGuiaTISSEConsulteExames *>(w)->btnGuiaConsulta->click(); });
    // Handlers are set before the click that opens the first window: a modal dialog blocks its
    // caller, so nothing after that click runs until all the dialogs are closed.
    dialogs.onModal(Aberturas::kConsultaV400.nome, [&](QWidget *w) {
        FormDriver drive(w);
        // an edit through a picker first
        dialogs.onModal("TTipodeConsulta", [](QWidget *p) {
            FormDriver(p).click("item1");
            FormDriver(p).click("btnSelecionar");
        });
        clica(w, "DBText24");
        // Validates after the picker's edit, because an edit sets the state back.
        drive.click("btnSave");
        drive.click("btnClose");
    });
    // The click that starts the chain prepared above; it returns once the editor has been closed.
    GuiaEditorFixture::clicaNaLista(kConsultaHoje, "btnNovaGuia");
    // The new guide's id isn't known here, so it is found through its appointment and clinic.
    QSqlQuery q = conn->exec("SELECT GuID, GuValida FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuRegOrigem=56001 "
                             "AND Cli_ID=1");
    ASSERT_TRUE(q.next());
    const int guId = q.value(0).toInt();
    // Validated by the clinic, which is the state the billing side starts from.
    ASSERT_EQ(q.value(1).toString(), "V");
    EXPECT_TRUE(guia(guId).value("GuiLog").toString().contains(" - Alterou o tipo de consulta de: "));

    // the billing side releases it and puts it into a new lot of its version
    bool editou = false;
    QString origem;
    dialogs.onModal(Aberturas::kConsultaFaturamentoV400.nome, [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaConsultaFaturamentoV400 *>(w);
        FormDriver drive(f);
        origem = f->TipoOrigempf;
        drive.click("btnSave");
        // The link opens its question on the click that follows, so the answer has to be waiting.
        dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaNovoLote);
        clica(f, "lblCodigoLote");
        dialogs.answerMessageBox(Dialogs::Ok, kEmLote);
        clica(f, "lblVrTotal");
        dialogs.answerMessageBox(Dialogs::Ok, kEmLote);
        clica(f, "DBText24"); // the picker never opens
        // Set after the last step, so it proves that the handler ran to its end and not only that
        // the window opened.
        editou = true;
        drive.click("btnClose");
    });
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kConsultaFaturamentoV400, {kConsultaHoje, guId}));
    ASSERT_TRUE(editou);
    EXPECT_EQ(origem, "C");
    const QSqlRecord g = guia(guId);
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    EXPECT_EQ(g.value("GuiFaturada").toString(), "S");
    // If the link had failed, the code would be 0 and the record empty, which the next check
    // catches.
    const QSqlRecord l = lote(g.value("CodigoLote").toInt());
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.value("VersaoTISS").toInt(), 9);
    EXPECT_TRUE(l.value("LotLog").toString().contains("do paciente: Iolanda Vasconcelos Prado."));

    // the lot's file: valid in its version, its hash recomputed from the parsed file
    LoteNovoExportacao::Pedido pedido;
    // The lot exported is the one the guide was just put in.
    pedido.idLote = g.value("CodigoLote").toLongLong();
    pedido.cliId = 1;
    pedido.usuario = QStringLiteral("Carla Faturamento");
    const LoteNovoExportacao::Resultado arquivo = LoteNovoExportacao::exporta(*conn, pedido);
    ASSERT_TRUE(arquivo.gravado()) << arquivo.mensagem.toStdString();
    // An empty text means that the validation found no errors.
    EXPECT_EQ(TissArquivo::errosValidacao(arquivo.caminho, QStringLiteral("4.01.00")), QString());
    EXPECT_EQ(TissArquivo::hashRecalculado(arquivo.caminho), TissArquivo::hashGravado(arquivo.caminho));

    // a later change through the primitive, the clinic editor's way, is refused too
    const GuiaAlteracao::Resultado r =
        GuiaAlteracao::aplica({conn.get(), 1, guId, "C", "mesa"}, [](const GuiaAlteracao::GuiaTravada &) {
            // Calls the change directly, without any editor: the lot is checked in the primitive
            // itself and doesn't depend on a screen asking first.
            GuiaAlteracao::Alteracao a;
            a.colunas["NomeSocial"] = "Outro";
            a.log << "Alterou o nome social de:  para: Outro";
            return a;
        });
    EXPECT_EQ(r, GuiaAlteracao::Resultado::EmLote);
    EXPECT_EQ(guia(guId), g);

    // the openers' values of a guide without appointment
    QString mostrado;
    Aberturas::GuiaConsultaFaturamentoV400 aberta;
    dialogs.onModal(Aberturas::kConsultaFaturamentoV400.nome, [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaConsultaFaturamentoV400 *>(w);
        mostrado = f->valor("Código do Registro:")->text();
        origem = f->TipoOrigempf;
        // Copied out of the window, which is gone once it has been closed.
        aberta = f->abertura();
        FormDriver(f).click("btnClose");
    });
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kConsultaFaturamentoV400, {-1, GuiaSemConsulta}));
    EXPECT_EQ(mostrado, QString::number(GuiaSemConsulta));
    EXPECT_EQ(origem, "P");
    // The -1 passed to openModal reaches the editor unchanged; it is not replaced by 0 or by the
    // guide's id.
    EXPECT_EQ(aberta.CstNumeroAGUIAConsultaA, -1);
}

TEST_F(Faturamento, RegistersOfAGuideWithoutAppointmentAreItsOwnPatientOperatorAndProfessional)
{
    // what the field edits read instead of the appointment: the card of the guide's operator
    // (second slot here), the attendance date and the guide's own professional
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_paciente SET Op_CodOP=30002, Pac_Matricula='X1', "
                             "Op_CodOP2=30001, Pac_Matricula2='3000199' WHERE Pac_Codigo=35001");
    // A name differing from the professional's register shows that the guide's own text is the one
    // used.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET NomeProfExecutante='Dra. Outra', Med_ID=32001 "
        "WHERE GuID=57001");
    auto f = abre(-1, GuiaSemConsulta);
    const QSqlRecord g = guia(GuiaSemConsulta);
    // Without an appointment the editor builds this record itself, under the field names an
    // appointment would have, so the field edits can read either one.
    const QSqlRecord r = f->registros();
    EXPECT_EQ(r.value("Op_ID").toLongLong(), 30001);
    EXPECT_EQ(r.value("Op_versaoTiss").toString(), "4.01.00");
    EXPECT_FALSE(r.value("Op_Padrao").toString().isEmpty());
    EXPECT_EQ(r.value("Pac_Nome").toString(), "Maria Aparecida dos Santos");
    EXPECT_EQ(r.value("COn_Data").toDate(), g.value("DataAtendimento").toDate());
    EXPECT_EQ(r.value("Med_ID").toLongLong(), 32001);
    EXPECT_EQ(r.value("Med_Nome").toString(), "Dra. Outra");
    // The card is looked up by the guide's operator, 30001: the first slot belongs to 30002, so
    // the second slot's number is the one expected.
    const GuiaConsultaRegras::Carteira k = GuiaConsultaRegras::carteira(r);
    EXPECT_TRUE(k.achada);
    EXPECT_EQ(k.numero.toString(), "3000199");
    f.reset();

    // a guide of an appointment: the appointment as the routine gives it
    f = abre(kConsultaFaturamentoV400, GuiaDaConsulta);
    // Here the record carries the appointment's own key, which tells the two sources apart.
    EXPECT_EQ(f->registros().value("Con_Codigo").toLongLong(), kConsultaFaturamentoV400);
    EXPECT_EQ(f->registros().value("Pac_Nome").toString(), "Ana Beatriz Costa");
}

// --- field edits on the billing side ----------------------------------------------------------

TEST_F(Faturamento, AProcedureChosenTakesTheGuidesAttendanceDateAndOnOriginPItsProfessional)
{
    // the guide's own date and professional differ from the line's and the session's
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET DataAtendimento='2026-01-15', Med_ID=7, "
        "NomeProfExecutante='Dra. Helena Prado' WHERE GuID=57001");
    auto f = abre(-1, GuiaSemConsulta);
    // The picker is modal, so its handler is set before the click on the field.
    dialogs.onModal("TSelecionaProcedimentoConsulta", [](QWidget *w) {
        auto *d = static_cast<TSelecionaProcedimentoConsulta *>(static_cast<QDialog *>(w));
        // the guide's operator's price table is listed
        for (int i = 0; i < d->lkpConsultas->count(); ++i)
            if (d->lkpConsultas->item(i)->data(Qt::UserRole).toString() == "10101039")
                d->lkpConsultas->setCurrentRow(i);
        // Confirms the row the loop has selected, the one with code 10101039.
        FormDriver(w).click("btnSelecionar");
    });
    clica(f.get(), "DBText26");
    const QSqlRecord l = linha(GuiaSemConsulta);
    EXPECT_EQ(l.value("CodigoProcedimento").toString(), "10101039");
    // The date set on the guide above, and not today's or the one the line had before.
    EXPECT_EQ(l.value("DataRealizacao").toDate(), QDate(2026, 1, 15));
    EXPECT_EQ(l.value("Med_ID").toInt(), 7);
    EXPECT_EQ(l.value("NomeProfissional").toString(), "Dra. Helena Prado");
    const QSqlRecord g = guia(GuiaSemConsulta);
    // The totals follow the chosen procedure's price in the same change that replaces the line.
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), 130.0);
    EXPECT_EQ(g.value("GuValida").toString(), "A"); // released, edited: released again later
    EXPECT_TRUE(topo(g).contains(" - Alterou a consulta de: ")) << topo(g).toStdString();

    // "Valor:" is still this side's value edit, not the picker (no picker is scripted now)
    dialogs.answerInput("150", "Informe o novo valor.");
    clica(f.get(), "txtVrTotal");
    // Read from the line again: this edit works on the procedure that has just been chosen.
    EXPECT_DOUBLE_EQ(linha(GuiaSemConsulta).value("VrUnit").toDouble(), 150.0);
    f.reset();

    // a guide of an appointment is dated with its own attendance too, not the appointment's date
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET DataAtendimento='2026-02-20' WHERE GuID=57002");
    f = abre(kConsultaFaturamentoV400, GuiaDaConsulta);
    // Confirms the picker as it opens, without choosing a row, because only the date matters here.
    dialogs.onModal("TSelecionaProcedimentoConsulta", [](QWidget *w) { FormDriver(w).click("btnSelecionar"); });
    clica(f.get(), "lblDescricao");
    EXPECT_TRUE(topo(guia(GuiaDaConsulta)).contains(" - Alterou a consulta de: "));
    EXPECT_EQ(linha(GuiaDaConsulta).value("DataRealizacao").toDate(), QDate(2026, 2, 20));
}

// The lot is checked before a field opens anything, so the user isn't asked for a value that would
// then be refused.
TEST_F(Faturamento, EveryFieldEditOfAGuideInALotIsRefusedBeforeAnythingOpens)
{
    // In state "A" the guide would take edits, which leaves the lot as the only reason for the
    // refusals.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='A' WHERE GuID=57003");
    auto f = abre(-1, GuiaEmLote);
    const QSqlRecord antes = guia(GuiaEmLote);
    const QSqlRecord linhaAntes = linha(GuiaEmLote);
    // no picker, prompt, question or registry is scripted: one opening fails the test
    for (const char *nome : {"DBText6", "DBText7", "DBText11", "Label21", "DBText20", "Label23", "Label24", "DBText24",
                             "DBText25", "DBText26", "lblDescricao", "Label7"}) {
        // Names the field in a failure, since all the fields share the checks below.
        SCOPED_TRACE(nome);
        // One answer for each click: the same single message is expected whatever the field would
        // have opened.
        dialogs.answerMessageBox(Dialogs::Ok, kEmLote);
        clica(f.get(), nome);
        EXPECT_EQ(guia(GuiaEmLote), antes);
        EXPECT_EQ(linha(GuiaEmLote), linhaAntes);
    }
}

TEST_F(Faturamento, LiberarChecksTheConsultationRulesAndPassesOnceAnEditFixesThem)
{
    TTISSGuiaConsultaFaturamentoV400::fabricaRegras = {}; // the editor's own rule set
    // Gives values to the checked fields and leaves only the newborn answer empty, so exactly one
    // rule fails.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='A', AtendimentoRN='', IndicacaoAcidente='9', "
        "TipoConsulta='1', RegimeAtendimento='01', CnesExecutante='1234567', NumCarteira='0012345678' WHERE "
        "GuID=57001");
    auto f = abre(-1, GuiaSemConsulta);
    dialogs.acceptMessage("O atendimento ao recem nato deve ser informado.");
    FormDriver(f.get()).click("btnSave");
    QSqlRecord g = guia(GuiaSemConsulta);
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_TRUE(topo(g).endsWith("Erro ao Liberar.: Erros: ")) << topo(g).toStdString();
    // The entry's heading is the first line of the log and the failed rule the second.
    EXPECT_EQ(g.value("GuiLog").toString().section("\r\n", 1, 1), "O atendimento ao recem nato deve ser informado.")
        << g.value("GuiLog").toString().toStdString();
    EXPECT_EQ(g.value("GuiLog").toString().section("\r\n", 2, 2), ""); // the only failure
    EXPECT_TRUE(f->marcado("Atendimento a Recém Nato:"));

    dialogs.answerMessageBox(Dialogs::Yes, "recem nascido");
    clica(f.get(), "DBText25");
    // The edit stores the answer the rule was missing, and the same window can then be released.
    EXPECT_EQ(guia(GuiaSemConsulta).value("AtendimentoRN").toString(), "N");
    FormDriver(f.get()).click("btnSave");
    g = guia(GuiaSemConsulta);
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    EXPECT_TRUE(topo(g).endsWith("A guia foi Liberada."));
    // The mark set by the failed release goes away without reopening the editor.
    EXPECT_FALSE(f->marcado("Atendimento a Recém Nato:"));
}

// The patient's data is read again from the register when its window closes, and is copied with
// the card of the guide's operator or not at all.
TEST_F(Faturamento, PatientDataOfAGuideWithoutAppointmentComesFromItsOwnPatientAndOperatorsCard)
{
    // Starts released and with a wrong card number, so both the copied number and the change of
    // state can be seen.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='F', NumCarteira='1' WHERE GuID=57001");
    auto f = abre(-1, GuiaSemConsulta);
    // Kept to show that copying the patient's data adds no entry to the log.
    const QString log = guia(GuiaSemConsulta).value("GuiLog").toString();
    // the registry opens on the guide's patient; the card of the guide's operator is in the second slot
    QVariant aberto;
    // Notes which patient the register opened on, then changes the row as a user would while the
    // window is open.
    dialogs.onModal("CadastroPacientes", [this, &aberto](QWidget *w) {
        aberto = DmClinica->dsVestrelPaciente->value("Pac_Codigo");
        conn->execute("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome='Maria A. dos Santos', Op_CodOP=30002, "
                      "Pac_Matricula='111', Op_CodOP2=30001, Pac_Matricula2='3000100777', "
                      "Pac_Validade2='2029-01-31' WHERE Pac_Codigo=35001");
        // Closed with reject, and the guide still takes the new data: the copy doesn't depend on
        // the dialog's result.
        static_cast<QDialog *>(w)->reject();
    });
    clica(f.get(), "Label7");
    EXPECT_EQ(aberto.toInt(), 35001);
    QSqlRecord g = guia(GuiaSemConsulta);
    EXPECT_EQ(g.value("NomePaciente").toString(), "Maria A. dos Santos");
    // The number from the second slot, whose operator 30001 is the guide's; "111" in the first
    // belongs to 30002.
    EXPECT_EQ(g.value("NumCarteira").toString(), "3000100777");
    EXPECT_EQ(g.value("ValidadeCarteira").toDate(), QDate(2029, 1, 31));
    EXPECT_EQ(g.value("GuValida").toString(), "A"); // to be released again
    EXPECT_EQ(g.value("GuiLog").toString(), log);
    // The open editor shows the new name as well, not just the stored guide.
    EXPECT_EQ(f->valor("Nome:")->text(), "Maria A. dos Santos");

    // no card of the guide's operator: the message, nothing written
    const QSqlRecord antes = guia(GuiaSemConsulta);
    dialogs.onModal("CadastroPacientes", [this](QWidget *w) {
        // Empties the slot of operator 30001. The card of 30002 remains in the first slot and must
        // not be used instead.
        conn->execute("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome='Outro Nome', Op_CodOP2=NULL "
                      "WHERE Pac_Codigo=35001");
        static_cast<QDialog *>(w)->reject();
    });
    dialogs.answerMessageBox(Dialogs::Ok, GuiaEdicao::mensagemSemCarteira());
    clica(f.get(), "Label7");
    // The new name isn't copied either: without a card the whole copy is dropped.
    EXPECT_EQ(guia(GuiaSemConsulta), antes);
}

} // namespace guia_consulta_faturamento_v400_test

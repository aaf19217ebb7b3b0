// The individual fee guide editor offscreen, on the demo rows of the head office: fee guide 66001 as
// the generator leaves it (origin "P", patient 66001), fee guide 66002 of today's appointment 66001
// (origin "C", two lines, ready for "Liberar"), the open fee lot 66001 of Saúde Vida (30001, 4.01.00).
#include "CapturedPrinter.h"
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Dialogs.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "GuiaEditorFixture.h"
#include "GuiaHonorario.h"
#include "Aberturas.h"
#include "RegisteredForms.h"
#include "GuiasGeracao.h"
#include "GuiasV400Janelas.h"
#include "LinhasGuiaPaginas.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "LoteVinculo.h"
#include "frmContratadoExecutante.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_honorario_v400_test {

namespace {

// Opening guide 66001 with origin -1 gives type "P", and opening 66002 with an appointment number
// gives type "C". Several UPDATE statements and expected texts below spell these two ids out as
// literals, so a new value here has to be carried into them as well.
enum : int { GuiaGerada = 66001, GuiaCompleta = 66002 };
// Origin argument for the "C" opens. It has the same digits as GuiaGerada and kLoteH, but it
// numbers an appointment, so the three must not be swapped in calls.
constexpr qint64 kConsultaHonorarioV400 = 66001;
constexpr int kLoteH = 66001;

const QStringList kTabelasGuiaHonorarioV400 = GuiaEditorFixture::tabelas(
    {"vestrel35_clientes.cad_operadoras", "vestrel35_clientes.cad_paciente", "vestrel35_clientes.cad_contratados"});
using GuiaEditorFixture::clica;

// Scripted with Ok ahead of every open that has to stop on the operator's version. That happens
// for three version texts and one unknown operator, which makes up the count of 4 message boxes
// checked at the end of that test.
const QString kSemVersao = QStringLiteral("A versão do TISS utilizada por este convênio não foi informada");

// Fails every guide with one message and paints "Nº Guia Internação:".
class RegrasQueFalhamHonorario : public GuiaVista::Regras
{
public:
    // The view is ignored, so the verdict is the same for every guide and the test does not depend
    // on demo data. The first part is the error text shown and logged; the second lists the
    // captions to paint, with kGradeLinhas standing for the grid of lines.
    GuiaVista::Verificacao consiste(const GuiaVista::Vista &) const override
    {
        // The line breaks matter: the failing "Liberar" test looks for this text unchanged in
        // GuiLog, behind " - Erro ao Liberar.: ". The captions must likewise equal the ones passed
        // to marcado().
        return {QStringLiteral("Erros: \r\nO número da guia de internação é obrigatória.\r\n"),
                {QStringLiteral("Nº Guia Internação:"), GuiaHonorario::kGradeLinhas}};
    }
};

// Passes every call on to the service installed before it (the script), and runs `antes` first when
// a message box's text contains `texto`: another desk acting while a question is on the screen.
class AntesDaPergunta : public Dialogs::DialogService
{
public:
    // The current service is read in the initialiser list, before setService(this) runs. In the
    // opposite order m_base would point to this object and every forwarded call would recurse
    // without end.
    AntesDaPergunta(QString texto, std::function<void()> antes)
        : m_base(Dialogs::installedService()), m_texto(std::move(texto)), m_antes(std::move(antes))
    {
        Dialogs::setService(this);
    }
    // Puts the earlier service back, so nested instances must be destroyed in the reverse order of
    // their creation. An instance is best kept in a small block that ends before the assertions.
    ~AntesDaPergunta() override { Dialogs::setService(m_base); }
    Dialogs::Button messageBox(const QString &text, const QString &caption, Dialogs::Icon icon,
                               Dialogs::Buttons buttons, Dialogs::Button defaultButton) override
    {
        // std::exchange empties m_antes before the action runs, so it fires once, and a matching
        // message box raised by the action itself goes straight on to the script. A text that does
        // not match leaves the action armed for a later question. The caller gets its answer only
        // after the action has finished, so it resumes on data that has already changed.
        if (m_antes && text.contains(m_texto))
            std::exchange(m_antes, {})();
        return m_base->messageBox(text, caption, icon, buttons, defaultButton);
    }
    void showMessage(const QString &text) override { m_base->showMessage(text); }
    void showError(const QString &text) override { m_base->showError(text); }
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override
    {
        return m_base->inputQuery(caption, prompt, value);
    }
    QString openFile(const QString &title, const QString &filter, const QString &initialDir) override
    {
        return m_base->openFile(title, filter, initialDir);
    }
    QStringList openFiles(const QString &title, const QString &filter, const QString &initialDir) override
    {
        return m_base->openFiles(title, filter, initialDir);
    }
    QString saveFile(const QString &title, const QString &filter, const QString &initialDir, const QString &defaultName,
                     const QString &defaultSuffix) override
    {
        return m_base->saveFile(title, filter, initialDir, defaultName, defaultSuffix);
    }
    std::optional<QFont> chooseFont(const QFont &initial) override { return m_base->chooseFont(initial); }
    std::optional<QColor> chooseColor(const QColor &initial) override { return m_base->chooseColor(initial); }
    int execModal(QDialog *dialog) override { return m_base->execModal(dialog); }

private:
    // Not owned: the service installed earlier has to outlive this object, both for the forwarded
    // calls and for the restore in the destructor.
    Dialogs::DialogService *m_base;
    QString m_texto;
    // Empty once it has fired, which is what the check in messageBox() tests before calling it.
    std::function<void()> m_antes;
};

// Opens every test with a rule set that reports no errors, so "Liberar" is decided by the editor's
// own steps. A test that wants failing rules replaces the factory after SetUp and before it opens
// the editor.
class Honorario : public GuiaEditorFixture::Teste
{
protected:
    void SetUp() override
    {
        entra(kTabelasGuiaHonorarioV400);
        // the editor's own flow under the empty rule set (the fee guide's check is tested apart)
        TTISSGuiaHonorarioIndividualV400::fabricaRegras = [] { return std::make_unique<GuiaVista::Regras>(); };
    }
    // The factory is static and therefore shared by every editor in the process. Clearing it here
    // also removes the failing rule set one test installs, even when an ASSERT left that test
    // early.
    void TearDown() override { TTISSGuiaHonorarioIndividualV400::fabricaRegras = {}; }

    // An origin of -1 means no appointment and yields origem() "P"; an appointment number yields
    // "C". When a test assigns a second result to the same pointer, the new editor is built before
    // the old one is destroyed, so both exist for a moment.
    static std::unique_ptr<TTISSGuiaHonorarioIndividualV400> abre(qint64 origem, int guId)
    {
        return GuiaEditorFixture::abreHonorario(origem, guId);
    }
    // Calls the stored routine directly, past the editor, and returns its first row. No row gives
    // an empty record, which the tests read as "guide not visible to this clinic". The row is
    // copied before the loop below moves the query on.
    QSqlRecord rotina(qint64 cliId, int guId)
    {
        QSqlQuery q = conn->exec(conn->callSql("vestrel35_clientes.sp_guiahonorario", {cliId, guId}));
        const QSqlRecord r = q.next() ? q.record() : QSqlRecord();
        // A procedure call can deliver further results after its rows. They are read to the end so
        // that the connection is free for the next statement.
        while (q.nextResult()) {
        }
        return r;
    }
};

} // namespace

// --- the routine -----------------------------------------------------------------------------------

TEST_F(Honorario, RoutineGivesEveryColumnTheEditorReadsAndOnlyTheClinicsFeeGuide)
{
    const QSqlRecord r = rotina(1, GuiaCompleta);
    ASSERT_FALSE(r.isEmpty());
    const GuiaVista::Vista v = GuiaHonorario::vista(r, {});
    // Walks the view the editor is built from and requires each named column in the routine's row,
    // so an item added to the view without its column fails here. Items without a column are
    // skipped.
    for (const GuiaVista::Secao &s : v.secoes)
        for (const GuiaVista::Item &i : s.itens)
            if (!i.coluna.isEmpty()) {
                EXPECT_TRUE(r.contains(i.coluna)) << i.coluna.toStdString();
            }
    // This list is fixed, so it also guards columns whether or not an item of the view names them.
    // The spellings, such as VrTotalGerarl and DatafimFat, are the routine's own and have to stay
    // as they are.
    for (const char *col : {"GuID",
                            "GuData",
                            "GuRegOrigem",
                            "GuRegTipo",
                            "GuTipoGuia",
                            "GuiLog",
                            "GuiStatus",
                            "VersaoTISS",
                            "GuValida",
                            "PacCodigo",
                            "OpNumero",
                            "RegANS",
                            "NumGuiaPrestador",
                            "NumGuiaSolIntern",
                            "NumGuiaOperadora",
                            "Senha",
                            "DataAtendimento",
                            "NumCarteira",
                            "NomeSocial",
                            "NomePaciente",
                            "AtendimentoRN",
                            "CodigoOperadora",
                            "NomeContratadoExecutante",
                            "CnesExecutante",
                            "VrTotalProced",
                            "VrTotalGerarl",
                            "ObservacaoJustificativa",
                            "ContratadoSolOperadora",
                            "NomeContratadoSol",
                            "CnesSolicitante",
                            "DataInicioFat",
                            "DatafimFat",
                            "GuiFaturada",
                            "CodigoLote",
                            "GuTipoCobranca",
                            "Med_ID",
                            "GuiaValida",
                            "TipodeFatura",
                            "TipoDeGuia",
                            "RecemNascido",
                            "VersaoDescGuia",
                            "Op_Fantasia",
                            "Op_Logomarca"})
        EXPECT_TRUE(r.contains(QLatin1String(col))) << col;
    EXPECT_EQ(r.value("TipoDeGuia").toString(), QString::fromUtf8("Honorário individual"));
    EXPECT_EQ(r.value("TipodeFatura").toString(), QString::fromUtf8("Convênio"));
    EXPECT_EQ(r.value("VersaoDescGuia").toString(), "4.01.00");
    EXPECT_EQ(r.value("RecemNascido").toString(), QString::fromUtf8("Não"));
    EXPECT_EQ(r.value("Op_Fantasia").toString(), QString::fromUtf8("Saúde Vida"));

    // an empty newborn code gives an empty text (the check's newborn rule reads it)
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET AtendimentoRN='' WHERE GuID=%1")
            .arg(GuiaCompleta));
    const QVariant rn = rotina(1, GuiaCompleta).value("RecemNascido");
    EXPECT_EQ(rn.toString(), "");
    // another clinic or another kind: no row
    EXPECT_TRUE(rotina(2, GuiaCompleta).isEmpty());
    // Comes last because a guide of kind 'S' is no longer returned by the routine, so nothing
    // further could be read from this row.
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='S' WHERE GuID=%1")
            .arg(GuiaCompleta));
    EXPECT_TRUE(rotina(1, GuiaCompleta).isEmpty());
}

// --- loading -----------------------------------------------------------------------------------------

TEST_F(Honorario, OpensTheGeneratedGuideOnItsHeaderPageWithItsSectionsAndColours)
{
    auto f = abre(-1, GuiaGerada);
    ASSERT_FALSE(f->vista().vazia());
    EXPECT_EQ(f->origem(), "P");
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Guia de Honorário Individual"));
    EXPECT_EQ(f->lblTitulo->text(), QString::fromUtf8("GUIA DE HONORÁRIO INDIVIDUAL [FATURAMENTO]"));
    ASSERT_NE(f->pgGuia, nullptr);
    EXPECT_EQ(f->pgGuia->tabText(0), QString::fromUtf8("Cabeçalho"));
    EXPECT_EQ(f->btnSave->text(), "Liberar");
    // valor() finds a field by its caption, so the caption is the key and must match to the
    // character, including the blank at the end of "Esta é uma guia: " below.
    EXPECT_EQ(f->valor("Código do Registro:")->text(), QString::number(GuiaGerada));
    EXPECT_EQ(f->valor("Nome:")->text(), QString::fromUtf8("Rosângela Pires Antunes"));
    EXPECT_EQ(f->valor("Convênio:")->text(), QString::fromUtf8("Saúde Vida"));
    EXPECT_EQ(f->valor("Esta é uma guia: ")->text(), QString::fromUtf8("Honorário individual"));
    // An unreleased guide can be released but not printed. "Liberar" turns this pair round, as the
    // release tests check.
    EXPECT_TRUE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->btnImprime->isEnabled());
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::MessageBox), 0);
    EXPECT_TRUE(log(*f).contains("Gerou a guia."));
}

// Stopping on the version and finding no row both end in an empty view, but only the first shows a
// message. The message count at the end is what tells the two apart.
TEST_F(Honorario, LoadingStopsOnVersionZeroOfOriginPAndForeignGuidesShowNothing)
{
    // origin "P": an operator version empty, "Nenhuma" or unknown stops loading with the message
    for (const char *versao : {"", "Nenhuma", "5.0"}) {
        SCOPED_TRACE(versao);
        TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss=%1 "
                                                "WHERE Op_ID=30001 AND Cli_ID=1")
                                     .arg(TestDatabase::literal(QLatin1String(versao))));
        // The answer has to be queued before abre(), because the question comes up while the guide
        // is being loaded.
        dialogs.answerMessageBox(Dialogs::Ok, kSemVersao);
        auto f = abre(-1, GuiaGerada);
        EXPECT_TRUE(f->vista().vazia());
        EXPECT_FALSE(f->btnSave->isEnabled());
        EXPECT_FALSE(f->btnImprime->isEnabled());
        // origin "C" is not checked: the guide of the appointment shows
        f = abre(kConsultaHonorarioV400, GuiaCompleta);
        EXPECT_FALSE(f->vista().vazia());
    }
    // Puts the operator's own version back. Otherwise the "5.0" of the last round would still be
    // stored, and the next stop could not be put down to the unknown operator number 99999 alone.
    TestDatabase::reset({"vestrel35_clientes.cad_operadoras"});
    // the operator row is gone
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET OpNumero=99999 WHERE GuID=%1").arg(GuiaGerada));
    dialogs.answerMessageBox(Dialogs::Ok, kSemVersao);
    auto f = abre(-1, GuiaGerada);
    EXPECT_TRUE(f->vista().vazia());
    f.reset();
    const QSqlRecord antes = guia(GuiaGerada);
    // another clinic's fee guide, or a guide of another kind: an empty view, nothing said, nothing written
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET Cli_ID=2 WHERE GuID=%1").arg(GuiaCompleta));
    f = abre(kConsultaHonorarioV400, GuiaCompleta);
    EXPECT_TRUE(f->vista().vazia());
    EXPECT_TRUE(f->valor("Nome:")->text().isEmpty());
    EXPECT_FALSE(f->btnSave->isEnabled());
    // OpNumero goes back to 30001 together with the change of kind, so the unknown operator can no
    // longer be the reason for the empty view that follows.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='S', OpNumero=30001 WHERE GuID=66001");
    f = abre(-1, GuiaGerada);
    EXPECT_TRUE(f->vista().vazia());
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::MessageBox), 4); // the four stops above only
}

// --- "Liberar" -------------------------------------------------------------------------------------------

TEST_F(Honorario, LiberarOnAGuideWithoutAppointmentTakesVersionANSRegistryAndNameFromTheRegisters)
{
    // All three values differ from the registers: version 8 against 9, registry 000000 against
    // 412345, and an abbreviated name without the accent. Each difference must be both corrected
    // and logged.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET VersaoTISS=8, RegANS='000000', "
        "NomePaciente='Rosangela P. Antunes' WHERE GuID=66001");
    auto f = abre(-1, GuiaGerada);
    // Before the release the editor shows the name stored in the guide, not the one in the patient
    // register.
    EXPECT_EQ(f->valor("Nome:")->text(), "Rosangela P. Antunes");
    FormDriver(f.get()).click("btnSave"); // the empty rule set passes
    const QSqlRecord g = guia(GuiaGerada);
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    EXPECT_EQ(g.value("VersaoTISS").toInt(), 9);
    EXPECT_EQ(g.value("RegANS").toString(), "412345");
    EXPECT_EQ(g.value("NomePaciente").toString(), QString::fromUtf8("Rosângela Pires Antunes"));
    // The log is kept newest first, one entry per "\r\n". Read from the bottom it gives the order
    // of the work: generated, version, ANS registry, patient name, released. The size check below
    // keeps the indexing from running past the end of a shorter log.
    const QStringList linhas = g.value("GuiLog").toString().split("\r\n");
    ASSERT_GE(linhas.size(), 5);
    EXPECT_TRUE(linhas[0].endsWith("A guia foi Liberada."));
    EXPECT_TRUE(linhas[1].endsWith(
        QString::fromUtf8("O Nome do paciente foi alterado de: Rosangela P. Antunes para Rosângela Pires Antunes")));
    EXPECT_TRUE(linhas[2].endsWith("O registro da ANS foi alterado de: 000000 para 412345"));
    // The entry names the old version by its stored code, 8, and the new one by its description,
    // 4.01.00, while the column itself now holds the code 9.
    EXPECT_TRUE(linhas[3].endsWith("A versão da guia foi alterada de: 8 para 4.01.00"));
    EXPECT_TRUE(linhas[4].endsWith("Gerou a guia."));
    EXPECT_FALSE(f->btnSave->isEnabled());
    EXPECT_TRUE(f->btnImprime->isEnabled());
    // The field is compared with a fresh call of the routine, which shows that the editor reloaded
    // the guide after the release and did not only switch its buttons.
    EXPECT_EQ(f->valor("A situação desta guia é de:")->text(), rotina(1, GuiaGerada).value("GuiaValida").toString());
}

// The two halves cover the two ways in which registers must not overwrite a guide: with origin "C"
// there is no comparison at all, and with origin "P" there is no patient row to take a name from.
TEST_F(Honorario, LiberarOnAGuideOfAnAppointmentComparesNothingAndAGonePatientOverwritesNothing)
{
    // origin "C": registers differ from the guide, nothing is compared
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET VersaoTISS=8, RegANS='000000', NomePaciente='Outro Nome' "
        "WHERE GuID=66002");
    auto f = abre(kConsultaHonorarioV400, GuiaCompleta);
    EXPECT_EQ(f->origem(), "C");
    EXPECT_TRUE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->btnImprime->isEnabled());
    FormDriver(f.get()).click("btnSave");
    QSqlRecord g = guia(GuiaCompleta);
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    EXPECT_EQ(g.value("VersaoTISS").toInt(), 8);
    EXPECT_EQ(g.value("RegANS").toString(), "000000");
    EXPECT_EQ(g.value("NomePaciente").toString(), "Outro Nome");
    EXPECT_TRUE(topo(g).endsWith(" - A guia foi Liberada."));
    EXPECT_EQ(g.value("GuiLog").toString().count("\r\n"), 3); // two demo lines and this one
    EXPECT_TRUE(f->btnImprime->isEnabled());
    f.reset();

    // origin "P" whose patient row is gone: the name stays, the guide is released
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET PacCodigo=99999, NomePaciente='Nome Guardado' WHERE "
        "GuID=66001");
    f = abre(-1, GuiaGerada);
    FormDriver(f.get()).click("btnSave");
    g = guia(GuiaGerada);
    EXPECT_EQ(g.value("NomePaciente").toString(), "Nome Guardado");
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    EXPECT_FALSE(g.value("GuiLog").toString().contains("O Nome do paciente"));
}

TEST_F(Honorario, LiberarFailingShowsTheTextLogsItAndKeepsTheState)
{
    // Has to be set before abre(), because the rules already run while the guide loads and paint
    // its fields. The switch back to the empty rule set further down is followed by a new abre()
    // for the same reason.
    TTISSGuiaHonorarioIndividualV400::fabricaRegras = [] { return std::make_unique<RegrasQueFalhamHonorario>(); };
    auto f = abre(-1, GuiaGerada);
    EXPECT_TRUE(f->marcado("Nº Guia Internação:")); // painted while loading
    EXPECT_FALSE(f->marcado("Senha:"));
    EXPECT_TRUE(f->marcado(GuiaHonorario::kGradeLinhas));
    dialogs.acceptMessage(QString::fromUtf8("O número da guia de internação é obrigatória."));
    FormDriver(f.get()).click("btnSave");
    const QSqlRecord g = guia(GuiaGerada);
    // A failed release leaves GuValida at "A" but still writes to the guide: the error goes into
    // GuiLog. Because the error text contains line breaks, this one entry spans several lines of
    // the log.
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_TRUE(g.value("GuiLog").toString().contains(
        QString::fromUtf8(" - Erro ao Liberar.: Erros: \r\nO número da guia de internação é obrigatória.\r\n")));
    EXPECT_TRUE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->btnImprime->isEnabled());
    EXPECT_TRUE(f->marcado("Nº Guia Internação:"));
    EXPECT_TRUE(f->marcado(GuiaHonorario::kGradeLinhas));

    // the empty rule set: nothing painted, the grid white again
    TTISSGuiaHonorarioIndividualV400::fabricaRegras = [] { return std::make_unique<GuiaVista::Regras>(); };
    f = abre(-1, GuiaGerada);
    EXPECT_FALSE(f->marcado("Nº Guia Internação:"));
    EXPECT_FALSE(f->marcado(GuiaHonorario::kGradeLinhas));
}

// --- the lot link ------------------------------------------------------------------------------------

TEST_F(Honorario, TheLotLinkTakesOnlyAnOpenFeeLotOfTheSameOperatorAndVersion)
{
    auto f = abre(kConsultaHonorarioV400, GuiaCompleta);
    // Linking is refused while the guide is unreleased, and the label answers with this message.
    // The release comes next so that the rest of the test gets as far as the choice of lot.
    dialogs.answerMessageBox(Dialogs::Ok, LoteVinculo::kLiberarAntes);
    clica(f.get(), "lblCodigoLote");
    FormDriver(f.get()).click("btnSave");
    ASSERT_EQ(guia(GuiaCompleta).value("GuValida").toString(), "F");

    // the demo lot is of another version now, and an open SP/SADT lot of the same key exists: neither is offered
    sql(QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET VersaoTISS=8 WHERE IdLote=%1").arg(kLoteH));
    // This lot matches the guide in clinic, operator, version 9 and open state, and differs only
    // in its kind, 'E' instead of 'H'. The demo lot above now differs only in its version, so each
    // of the two tests one condition.
    sql("INSERT INTO vestrel35_guias.lotenovopadrao (Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, "
        "LotLog) VALUES (1, 30001, 'E', NOW(), 'A', 9, '')");
    // Counted after the INSERT, so the expected increase of one can only be the lot the editor
    // creates.
    const int antes = lotes();
    // The scripted question is the one about creating a new lot. Had either existing lot been
    // accepted, the editor would have asked kPerguntaLoteAberto instead.
    dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaNovoLote);
    clica(f.get(), "txtCodigoLote");
    const QSqlRecord g = guia(GuiaCompleta);
    const int idLote = g.value("CodigoLote").toInt();
    EXPECT_EQ(lotes(), antes + 1);
    QSqlQuery l = conn->exec(QStringLiteral("SELECT TipoGuia, VersaoTISS, OpCodigo, LoteSituacao FROM "
                                            "vestrel35_guias.lotenovopadrao WHERE IdLote=%1")
                                 .arg(idLote));
    ASSERT_TRUE(l.next());
    // The new lot carries the fee kind 'H', the guide's version and operator, and is open, so it
    // meets the same conditions by which the two other lots were passed over.
    EXPECT_EQ(l.value(0).toString(), "H");
    EXPECT_EQ(l.value(1).toInt(), 9);
    EXPECT_EQ(l.value(2).toLongLong(), 30001);
    EXPECT_EQ(l.value(3).toString(), "A");
    EXPECT_EQ(g.value("GuiFaturada").toString(), "S");
    EXPECT_TRUE(topo(g).endsWith(" - A guia foi incluída no lote número:" + QString::number(idLote)));
    EXPECT_EQ(f->valor("Lote:")->text(), QString::number(idLote));

    // in a lot: "Liberar" is off and a second link is refused
    EXPECT_FALSE(f->btnSave->isEnabled());
    dialogs.answerMessageBox(Dialogs::Ok, LoteVinculo::kJaEmLote);
    clica(f.get(), "lblCodigoLote");
    // The whole record is compared, so the refused second link may not even add a line to the
    // guide's log.
    EXPECT_EQ(guia(GuiaCompleta), g);
}

TEST_F(Honorario, AGuideLinkedByAnotherDeskWhileTheQuestionIsOpenIsNotLinkedTwice)
{
    auto f = abre(kConsultaHonorarioV400, GuiaCompleta);
    FormDriver(f.get()).click("btnSave");
    ASSERT_EQ(guia(GuiaCompleta).value("GuValida").toString(), "F");
    const int antes = lotes();
    {
        // another desk puts the guide into the demo lot while the question is on the screen
        AntesDaPergunta outraMesa(LoteVinculo::kPerguntaLoteAberto, [this] {
            LoteVinculo v(*conn, 1, QStringLiteral("Outra Mesa"), QStringLiteral("H"));
            // An ASSERT inside the lambda leaves only the lambda. If this link failed, the test
            // would carry on, and the checks on the lot below would fail too.
            ASSERT_TRUE(v.inclui(GuiaCompleta, kLoteH).ok());
        });
        dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaLoteAberto);
        dialogs.answerMessageBox(Dialogs::Ok, LoteVinculo::kJaEmLote);
        clica(f.get(), "txtCodigoLote");
    }
    const QSqlRecord g = guia(GuiaCompleta);
    EXPECT_EQ(g.value("CodigoLote").toInt(), kLoteH);
    // Neither desk may have created a lot: the guide went into the existing one, and it is logged
    // there once and in the guide once.
    EXPECT_EQ(lotes(), antes);
    EXPECT_EQ(g.value("GuiLog").toString().count("A guia foi incluída no lote número:"), 1);
    QSqlQuery l =
        conn->exec(QStringLiteral("SELECT LotLog FROM vestrel35_guias.lotenovopadrao WHERE IdLote=%1").arg(kLoteH));
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString().count("Incluiu a guia de código: 66002"), 1);
    EXPECT_EQ(f->valor("Lote:")->text(), QString::number(kLoteH)); // the view shows the lot now
}

TEST_F(Honorario, AGuideReleasedAndLinkedByAnotherDeskAfterItWasShownRefusesLiberar)
{
    auto f = abre(kConsultaHonorarioV400, GuiaCompleta);
    ASSERT_TRUE(f->btnSave->isEnabled());
    // Changes the row behind the open editor, which still holds the unreleased state. The guide is
    // released first because only a released guide is meant to enter a lot.
    sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='F', NomePaciente='Outro Nome' WHERE GuID=66002");
    LoteVinculo v(*conn, 1, QStringLiteral("Outra Mesa"), QStringLiteral("H"));
    ASSERT_TRUE(v.inclui(GuiaCompleta, kLoteH).ok());
    // Taken after the link, so the comparison below shows that the refused click wrote nothing,
    // neither a value nor a log line.
    const QSqlRecord emLote = guia(GuiaCompleta);
    dialogs.answerMessageBox(Dialogs::Ok,
                             QString::fromUtf8("Esta guia esta em um lote, este campo não pode ser alterado."));
    FormDriver(f.get()).click("btnSave"); // the view is stale: the button is still on
    EXPECT_EQ(guia(GuiaCompleta), emLote);
    EXPECT_FALSE(f->btnSave->isEnabled()); // the view shows the guide as it is now
    EXPECT_EQ(f->valor("Lote:")->text(), QString::number(kLoteH));
}

// --- print, "Cadastrar", the registry ----------------------------------------------------------------------

TEST_F(Honorario, ImprimirPrintsTheFeeLayoutWithLinesTimesProfessionalsAndTheTotal)
{
    CapturedPrinter printer;
    auto f = abre(kConsultaHonorarioV400, GuiaCompleta);
    FormDriver drive(f.get());
    // Printing is enabled only by the release. The snapshot is taken after this click, so that the
    // final comparison covers the print alone.
    drive.click("btnSave");
    ASSERT_TRUE(f->btnImprime->isEnabled());
    const QSqlRecord antes = guia(GuiaCompleta);
    drive.click("btnImprime");
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_FALSE(printer.jobs().first().preview);
    EXPECT_EQ(printer.printerChoices(), 0); // straight to the printer
    const QString t = printer.simplifiedText(0);
    // Some of the expected texts run across neighbouring cells, such as start time, end time,
    // table and procedure code. They therefore check the order of the columns as well as their
    // content.
    for (const char *esperado :
         {"GUIA DE HONORÁRIOS", "Gilberto Menezes Prado", "Hospital Santa Aurora", "Equipe Cirúrgica Araújo", "6600220",
          "20:15:00 21:05:00 22 40201082", "20:15:00 20:40:00 22 10102019", "Dr. José Araújo", "Dra. Marina Lopes",
          "52998224725", "Valor total dos honorários", "R$ 509,40"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(guia(GuiaCompleta), antes); // printing writes nothing
}

TEST_F(Honorario, CadastrarOpensTheContractedPartiesAndLeavesTheGuideAsItIs)
{
    auto f = abre(-1, GuiaGerada);
    const QSqlRecord antes = guia(GuiaGerada);
    bool aberto = false;
    // Registered before the click, because the modal dialog runs inside it and would otherwise
    // have no one to close it. The flag proves that the dialog opened; without it, an unchanged
    // guide would also be the result of a button that does nothing.
    dialogs.onModal("TContratadoExecutante", [&](QWidget *w) {
        aberto = true;
        static_cast<QDialog *>(w)->reject();
    });
    FormDriver(f.get()).click("btnCadastroMedicoSolicitante");
    EXPECT_TRUE(aberto);
    EXPECT_EQ(guia(GuiaGerada), antes);
    ASSERT_NE(f->btnCadastroMedicoSolicitante, nullptr);
    EXPECT_EQ(f->btnCadastroMedicoSolicitante->text(), "Cadastrar");
}

TEST_F(Honorario, TheRegistryOpensTheEditorAsTheWorklistWill)
{
    // Held in a named variable to the end of the test. An unnamed result would be destroyed at
    // once, taking any cleanup it carries with it before the editors are opened.
    const auto limpa = GuiaEditorFixture::registraEditores();
    for (const auto &[origem, guId, esperada] :
         {std::tuple<qint64, int, const char *>{-1, GuiaGerada, "P"}, {kConsultaHonorarioV400, GuiaCompleta, "C"}}) {
        QString mostrado, tipo;
        qint64 aberta = 0;
        // openModal() returns only when the form has closed, so the handler copies out what the
        // checks need and then closes the form. The checks afterwards must not touch the form
        // itself.
        dialogs.onModal("TTISSGuiaHonorarioIndividualV400", [&](QWidget *w) {
            auto *f = static_cast<TTISSGuiaHonorarioIndividualV400 *>(w);
            mostrado = f->valor("Código do Registro:")->text();
            tipo = f->origem();
            aberta = f->abertura().CstNumeroAHonorarioA;
            FormDriver(f).click("btnClose");
        });
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kHonorarioV400, {origem, guId}));
        EXPECT_EQ(mostrado, QString::number(guId));
        EXPECT_EQ(tipo, esperada);
        EXPECT_EQ(aberta, origem);
    }
}

// --- the road of a fee guide ------------------------------------------------------------------------------

TEST_F(Honorario, FromTheGeneratorThroughTheLinesDialogToReleaseAndTheFeeLot)
{
    const auto limpa = GuiaEditorFixture::registraEditores();
    // Goes through the real generator instead of a demo row. The guide it makes has GuRegOrigem
    // -1, so the editor is opened below with that origin and treats it as type "P".
    const int guId = meusProcedimentos::GerarGuiaHonorario(QDateTime::currentDateTime(), 30001, 1, "225125", 66001);
    ASSERT_GT(guId, 0);
    QSqlRecord g = guia(guId);
    ASSERT_EQ(g.value("GuTipoGuia").toString(), "H");
    ASSERT_EQ(g.value("GuRegOrigem").toInt(), -1);

    bool rodou = false;
    qint64 profissionalProposto = -1;
    // Both handlers are registered before anything opens, because they nest: the editor's handler
    // clicks "btnIncluiProced", and that click runs this one before it returns.
    dialogs.onModal("TIncluiProcedimentosSADTv400", [&](QWidget *w) {
        auto &d = *static_cast<TIncluiProcedimentosSADTv400 *>(w);
        FormDriver drive(&d);
        profissionalProposto = d.lkpProfissional->currentData().toLongLong();
        drive.replace("editBusca", "40201082");
        drive.click("btnBusca");
        drive.click("rbVia1");
        // The quantity 2 does not end up as one line of two. The query further down expects two
        // lines with Qtde 1 each, numbered 1 and 2 in SeqRef.
        d.editQtde->setValue(2);
        drive.click("Button2");
        drive.click("btnFecha");
    });
    dialogs.onModal("TTISSGuiaHonorarioIndividualV400", [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaHonorarioIndividualV400 *>(w);
        FormDriver drive(f);
        EXPECT_EQ(f->origem(), "P");
        QStringList abas;
        for (int i = 0; i < f->pgGuia->count(); ++i)
            abas << f->pgGuia->tabText(i);
        EXPECT_EQ(abas, (QStringList{QString::fromUtf8("Cabeçalho"), "Procedimentos", "Resumo"}));
        drive.click("btnIncluiProced");
        const QSqlRecord depois = guia(guId);
        EXPECT_GT(depois.value("VrTotalProced").toDouble(), 0);
        EXPECT_DOUBLE_EQ(depois.value("VrTotalGerarl").toDouble(), depois.value("VrTotalProced").toDouble());
        drive.click("btnSave");
        EXPECT_EQ(guia(guId).value("GuValida").toString(), "F");
        EXPECT_TRUE(f->btnImprime->isEnabled());
        // Queued only after the release, since the link needs a released guide. Here the demo lot
        // is untouched and fits, so the question is about the open lot and not about a new one.
        dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaLoteAberto);
        clica(f, "txtCodigoLote");
        // Set near the end of the handler, so the check after openModal() fails if the editor
        // never opened. Without it, the expectations in this handler could be skipped unnoticed.
        rodou = true;
        drive.click("btnClose");
    });
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kHonorarioV400, {-1, guId}));
    ASSERT_TRUE(rodou);
    EXPECT_EQ(profissionalProposto, 1); // origin "P": the guide's professional is proposed

    g = guia(guId);
    EXPECT_EQ(g.value("CodigoLote").toInt(), kLoteH);
    EXPECT_EQ(g.value("GuiFaturada").toString(), "S");
    QSqlQuery l = conn->exec(QStringLiteral("SELECT DataRealizacao, Qtde, VrTotal, SeqRef, Med_ID FROM "
                                            "vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1 "
                                            "ORDER BY GuiProcedID")
                                 .arg(guId));
    // Sums the stored lines independently of the editor and compares the result with both totals
    // in the guide. The tolerance of half a cent absorbs the rounding of adding doubles.
    double soma = 0;
    int n = 0;
    while (l.next()) {
        ++n;
        EXPECT_EQ(l.value(0).toDate(), g.value("DataAtendimento").toDate());
        EXPECT_EQ(l.value(1).toInt(), 1);
        EXPECT_EQ(l.value(3).toString().trimmed(), QString::number(n));
        EXPECT_EQ(l.value(4).toLongLong(), 1);
        soma += l.value(2).toDouble();
    }
    EXPECT_EQ(n, 2);
    EXPECT_NEAR(g.value("VrTotalGerarl").toDouble(), soma, 0.005);
    EXPECT_NEAR(g.value("VrTotalProced").toDouble(), soma, 0.005);
}

TEST_F(Honorario, AGuideOfAnAppointmentStartsTheLineDialogWithoutAProfessional)
{
    // A marker the combo box would not supply. It is needed because the text converts to 0 and
    // would pass the final check even if the dialog had never opened.
    QVariant proposto = QStringLiteral("não aberto");
    dialogs.onModal("TIncluiProcedimentosSADTv400", [&](QWidget *w) {
        proposto = static_cast<TIncluiProcedimentosSADTv400 *>(w)->lkpProfissional->currentData();
        FormDriver(w).click("btnFecha");
    });
    auto f = abre(kConsultaHonorarioV400, GuiaCompleta);
    ASSERT_NE(f->paginasLinhas, nullptr);
    FormDriver(f.get()).click("btnIncluiProced");
    EXPECT_NE(proposto.toString(), QStringLiteral("não aberto"));
    // A combo box without a selection gives an invalid value, which converts to 0, so having no
    // choice and having an entry numbered zero or below both count as no professional proposed.
    EXPECT_LE(proposto.toLongLong(), 0);
}

} // namespace guia_honorario_v400_test

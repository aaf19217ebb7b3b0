// The SP/SADT guide editors (clinic and billing side) on the demo rows of the head office:
// appointments 56001 (Saúde Vida, card in the second slot), 56002 (private), 56003 (cooperative
// Coopermed Paulista linked to operator and doctor), 56004 (operator at "Nenhuma"); guide 62001
// made without an appointment for Vitalis Saúde (55002) with two lines and three expenses.
#include "AppError.h"
#include "CapturedPrinter.h"
#include "CodigoSeletor.h"
#include "ColorCodes.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "DataTestConnection.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaEditorFixture.h"
#include "GuiaSADT.h"
#include "Aberturas.h"
#include "RegisteredForms.h"
#include "GuiasV400Janelas.h"
#include "SADTRegras.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "LoteVinculo.h"
#include "frmGuiaTISSECooperativa.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"
#include "frmTISSGuiaSPSADTExamesV400.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_spsadtv400_test {

namespace {

// The underlying type is 64 bits wide, so the names can be passed as appointment keys without a
// cast. Each name says what the appointment brings into a test.
enum : qint64 { ConSegundaCarteira = 56001, ConParticular = 56002, ConCooperativa = 56003, ConNenhuma = 56004 };
constexpr int kGuiaSemConsulta = 62001;

// Adds to the common tables of the editor tests the ones changed here: rule rows, patient names
// and TISS versions of operators. Left out, a changed version or a lengthened name would follow
// into the next test.
const QStringList kTabelasGuiaSPSADTV400 = GuiaEditorFixture::tabelas(
    {"vestrel35_clientes.configura_guias", "vestrel35_clientes.cad_paciente", "vestrel35_clientes.cad_operadoras"});
using GuiaEditorFixture::clica;

// Fails every guide with one message and paints "Senha:".
class RegrasQueFalham : public GuiaVista::Regras
{
public:
    // Ignores the view, so the result is the same at load and at "Validar" whatever the guide
    // holds. That separates how the editor handles a failure from the rules themselves.
    GuiaVista::Verificacao consiste(const GuiaVista::Vista &) const override
    {
        GuiaVista::Verificacao v;
        // Has the form the real rules give: heading, message and closing line break. The editor
        // writes this text into the log, where a test compares it.
        v.texto = QStringLiteral("Erros: \r\nA senha é obrigatória.\r\n");
        v.marcados << QStringLiteral("Senha:");
        return v;
    }
};

class SADTFixture : public GuiaEditorFixture::Teste
{
protected:
    void SetUp() override { entra(kTabelasGuiaSPSADTV400); }
    // The rule factories are static members of the forms and outlive the test. Emptying them
    // returns later tests to the rules the forms use by default; a factory left behind would make
    // every later guide fail.
    void TearDown() override
    {
        TTISSGuiaSPSADTExamesV400::fabricaRegras = {};
        TTISSGuiaSPSADTExamesFaturamentoV400::fabricaRegras = {};
    }
    // Finds the SP/SADT guide of an appointment in clinic 1. Guides of another type are passed
    // over, and an empty record means that there is none.
    QSqlRecord guiaDe(qint64 con)
    {
        QSqlQuery q = conn->exec(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao "
                                                "WHERE GuRegOrigem=%1 AND Cli_ID=1 AND GuTipoGuia='S'")
                                     .arg(con));
        return q.next() ? q.record() : QSqlRecord();
    }
    // Creates a guide without opening a form and returns its GuID. It reads the appointment and
    // the clinic as stored at that moment, so changes to them have to be made first. A refused
    // creation throws AppError.
    int criaNa(qint64 con)
    {
        using namespace GuiaConsultaGravacao;
        return GuiaSADT::cria(*conn, leConsulta(*conn, 1, con), leClinica(*conn, 1), QStringLiteral("mesa"));
    }
    // An appointment with the id -1 and nova set asks the editor to create the guide while it
    // loads; an existing id with nova false only shows it.
    static std::unique_ptr<TTISSGuiaSPSADTExamesV400> abre(qint64 con, int guId, bool nova)
    {
        return GuiaEditorFixture::abreSADT(con, guId, nova);
    }
    // The origin is the appointment, or -1 for a guide made without one. It has to fit the guide,
    // otherwise the view stays empty.
    static std::unique_ptr<TTISSGuiaSPSADTExamesFaturamentoV400> abreFaturamento(qint64 origem, int guId)
    {
        return GuiaEditorFixture::abreSADTFaturamento(origem, guId);
    }
    // Fills what the SP/SADT check asks of a guide (Saúde Vida's rule row: a password of 6 to 9
    // digits, a main guide number) and keeps what it has; the lines are the test's.
    void completa(int guId)
    {
        // The columns wrapped in COALESCE(NULLIF(x, ''), ...) keep a filled value, and null and
        // empty text are both replaced. The others are overwritten each time, so a test that wants
        // a special value in one of those, such as TipoAtendimento, has to set it after this call.
        conn->execute(
            QStringLiteral(
                "UPDATE vestrel35_guias.guia_tuss_novopadrao SET NumGuiaSolIntern='8800631', "
                "DataAutoriz=DataAtendimento, "
                "Senha='123456', SenhaValidade=DataAtendimento + INTERVAL 30 DAY, IndicacaoClinica='Controle', "
                "CaraterAtendimento='1', TipoAtendimento='23', AtendimentoRN='N', IndicacaoAcidente='9', "
                "ConselhoProfSol='06', UFProfSol='35', CBOSol='225125', "
                "NumeroConsSol=COALESCE(NULLIF(NumeroConsSol, ''), '123456'), "
                "NomeProfSolicitante=COALESCE(NULLIF(NomeProfSolicitante, ''), 'Dr. José Araújo'), "
                "ContratadoSolOperadora=COALESCE(NULLIF(ContratadoSolOperadora, ''), CodigoOperadora), "
                "NomeContratadoSol=COALESCE(NULLIF(NomeContratadoSol, ''), NomeContratadoExecutante), "
                "CnesExecutante=COALESCE(NULLIF(CnesExecutante, ''), '1234567') WHERE GuID=%1")
                .arg(guId));
    }
    void linhaExecutada(int guId)
    {
        // One requested and one executed unit of the same procedure, which answers both line
        // rules: at least one requested, at least one authorised. The row goes straight into the
        // table, so the guide's stored totals do not change with it.
        conn->execute(
            QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, "
                           "DataRealizacao, Tabela, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit, VrTotal) "
                           "VALUES (%1, 'P', CURDATE(), '22', '40302910', 'Ácido úrico', 1, 1, 28.05, 28.05)")
                .arg(guId));
    }
};

} // namespace

// --- routine and creation ------------------------------------------------------------------------

TEST_F(SADTFixture, GuideRoutineGivesEveryColumnTheViewReadsAndOnlyTheClinicsSPSADTGuide)
{
    const int guId = criaNa(ConSegundaCarteira);
    // A code that has no description, to see which text the routine gives in its place.
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CBOSol='ZZ9999' WHERE GuID=%1").arg(guId));
    // The arguments are the clinic and the guide, in that order.
    QSqlQuery q = conn->exec(conn->callSql("vestrel35_clientes.sp_guiaexame", {1, guId}));
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    const GuiaVista::Vista v = GuiaSADT::vista(r, "C");
    // Walks through the view instead of a fixed list, so an item added later is checked as well.
    // Items without a column have nothing to look up.
    for (const GuiaVista::Secao &s : v.secoes)
        for (const GuiaVista::Item &i : s.itens)
            if (!i.coluna.isEmpty()) {
                EXPECT_TRUE(r.contains(i.coluna)) << i.coluna.toStdString();
            }
    // Columns the editors need besides the displayed items, such as state, origin and lot flag. No
    // item of the view has to name them, so the loop above could miss them.
    for (const char *col : {"GuTipoCobranca", "GuValida", "VersaoTISS", "GuRegOrigem", "GuiFaturada", "Med_ID",
                            "OpNumero", "Senha", "SenhaValidade"})
        EXPECT_TRUE(r.contains(QLatin1String(col))) << col;
    EXPECT_EQ(r.value("CBOSolD").toString(), "CBO não selecionada"); // a code without description
    EXPECT_EQ(r.value("CoberturaEspecialD").toString(), "");         // an empty code
    // A stored procedure returns further results after its rows. They are read to the end here,
    // since a MySQL connection cannot start the next statement while results are pending.
    while (q.nextResult()) {
    }
    // The same guide asked for by clinic 2 gives no row.
    QSqlQuery outra = conn->exec(conn->callSql("vestrel35_clientes.sp_guiaexame", {2, guId}));
    EXPECT_FALSE(outra.next());
    while (outra.nextResult()) {
    }
    // Clinic 1 again, but the guide is now of type "C": the routine filters by type as well as by
    // clinic.
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='C' WHERE GuID=%1").arg(guId));
    QSqlQuery outroTipo = conn->exec(conn->callSql("vestrel35_clientes.sp_guiaexame", {1, guId}));
    EXPECT_FALSE(outroTipo.next());
    while (outroTipo.nextResult()) {
    }
}

// Creates one guide for each charge kind and compares what differs and what is common. Afterwards
// the operator's SP/SADT rule is switched on to see where the operator number comes from.
TEST_F(SADTFixture, CreationByChargeKind)
{
    struct Caso
    {
        qint64 con;
        const char *tipo;
        // A null pointer in this column and the next means that the value is not compared for that
        // kind, not that it has to be empty.
        const char *codigo; // executant and requesting contracted party
        const char *cnes;
        // Whether a card number is expected; for the private kind the column has to be null.
        bool carteira;
    };
    const QList<Caso> casos{
        {ConSegundaCarteira, "C", "100234", nullptr, true},
        {ConParticular, "P", nullptr, nullptr, false},
        {ConCooperativa, "O", nullptr, "0000000", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.con);
        // Read back from the table after the creation, so the stored row is tested and not the
        // values in memory.
        const QSqlRecord g = guia(criaNa(c.con));
        ASSERT_FALSE(g.isEmpty());
        EXPECT_EQ(g.value("GuTipoGuia").toString(), "S");
        EXPECT_EQ(g.value("GuTipoCobranca").toString(), c.tipo);
        // At creation the requesting party is the same as the executing one, in code and in name,
        // whatever the charge kind.
        EXPECT_EQ(g.value("ContratadoSolOperadora").toString(), g.value("CodigoOperadora").toString());
        EXPECT_EQ(g.value("NomeContratadoSol").toString(), g.value("NomeContratadoExecutante").toString());
        if (c.codigo) {
            EXPECT_EQ(g.value("CodigoOperadora").toString(), c.codigo);
        }
        if (c.cnes) {
            EXPECT_EQ(g.value("CnesExecutante").toString(), c.cnes);
        }
        EXPECT_EQ(!g.value("NumCarteira").isNull(), c.carteira);
        EXPECT_FALSE(g.value("NomeProfSolicitante").toString().isEmpty());
        // The starting values common to all kinds: accident "9", regime "01", newborn "N", state
        // "A" for not yet checked and "N" for not in a lot.
        EXPECT_EQ(g.value("IndicacaoAcidente").toString(), "9");
        EXPECT_EQ(g.value("RegimeAtendimento").toString(), "01");
        EXPECT_EQ(g.value("AtendimentoRN").toString(), "N");
        EXPECT_EQ(g.value("GuValida").toString(), "A");
        EXPECT_EQ(g.value("GuiFaturada").toString(), "N");
        EXPECT_EQ(g.value("VrTotalProced").toDouble(), 0.0);
        EXPECT_EQ(g.value("VrTotalGerarl").toDouble(), 0.0);
        EXPECT_TRUE(g.value("NumGuiaOperadora").toString().isEmpty()); // no "E" rule row
        // The guide starts without procedure lines, in step with its two totals of zero.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                        "WHERE GuiID=%1")
                             .arg(g.value("GuID").toInt())),
                  0);
    }
    // the operator's SP/SADT rule (not its consultation rule) gives the operator number
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, "
                             "CfgNumGuiaAtOp) VALUES (30001, 'E', CURDATE(), 'S') "
                             "ON DUPLICATE KEY UPDATE CfgNumGuiaAtOp='S'");
    // Turns the existing guide of this appointment into another type, so that it no longer counts
    // as the appointment's SP/SADT guide when a second one is created.
    TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='C' "
                             "WHERE GuRegOrigem=56001 AND GuTipoGuia='S'");
    const QSqlRecord g = guia(criaNa(ConSegundaCarteira));
    // With the rule on, the operator number is a copy of the provider's number. In the loop above,
    // without such a row, it stayed empty.
    EXPECT_EQ(g.value("NumGuiaOperadora").toString(), g.value("NumGuiaPrestador").toString());
}

TEST_F(SADTFixture, ANameLongerThanItsColumnStopsTheCreationBeforeANumberIsTaken)
{
    // The column takes 70 characters, so 71 is the shortest name that no longer fits. The join
    // finds the patient through the appointment, which avoids naming his key here.
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_clientes.cad_paciente P JOIN vestrel35_clientes.consulta C ON "
                       "C.Pac_Codigo=P.Pac_Codigo SET P.Pac_Nome=%1 WHERE C.Con_Codigo=%2")
            .arg(TestDatabase::literal(QString(71, QLatin1Char('N'))))
            .arg(ConSegundaCarteira));
    const int numeros = contar("SELECT COUNT(*) FROM vestrel35_guias.guia_numprestador");
    // The creation has to refuse the name rather than shorten it or leave it to the database.
    EXPECT_THROW(criaNa(ConSegundaCarteira), AppError);
    EXPECT_TRUE(guiaDe(ConSegundaCarteira).isEmpty());
    // Provider numbers are handed out by rows in this table. The unchanged count shows that the
    // length is checked before a number is drawn, so a refused creation leaves no gap.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vestrel35_guias.guia_numprestador"), numeros);
}

// --- clinic side offscreen -------------------------------------------------------------------------

TEST_F(SADTFixture, GerarDeExamesCreatesTheGuideShowsItByPageAndValidates)
{
    // Saúde Vida's SP/SADT rules (password, main guide number) also ask for the consultation kind
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.configura_guias SET CfgTipoConsulta='S' "
                             "WHERE Op_ID=30001 AND CfgOrigem='E'");
    // The guide is created by the loading of the form; no button has to be clicked.
    auto f = abre(ConSegundaCarteira, -1, true);
    const QSqlRecord r = guiaDe(ConSegundaCarteira);
    ASSERT_FALSE(r.isEmpty());
    // After the creation the opening data name the stored guide and no longer ask for a new one.
    EXPECT_EQ(f->abertura().IDDaGuiaSPE, r.value("GuID").toInt());
    EXPECT_FALSE(f->abertura().NovaGuiaSPExame);
    EXPECT_EQ(f->windowTitle(), "Guia de SP/SADT de Exames");
    ASSERT_NE(f->pgGuia, nullptr);
    EXPECT_EQ(f->pgGuia->tabText(0), "Cabeçalho");
    EXPECT_EQ(f->valor("Nome:")->text(), r.value("NomePaciente").toString());
    EXPECT_EQ(f->valor("Cód Op ou CNPJ:")->text(), "100234");
    // On a new guide the requesting code is the same as the executing code checked on the line
    // above.
    EXPECT_EQ(f->valor(GuiaSADT::kCodigoSolicitante)->text(), "100234");
    EXPECT_EQ(f->valor("Solicitante:")->text(), r.value("NomeProfSolicitante").toString());
    EXPECT_EQ(log(*f).count("A guia foi gerada."), 1);
    EXPECT_EQ(log(*f).trimmed().count(QLatin1Char('\n')), 0); // one line only: loading writes nothing
    // In state "A" the guide can be validated but not yet printed; after a passing check both
    // buttons turn round.
    EXPECT_TRUE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->btnImprime->isEnabled());
    // the SP/SADT rules paint at load what the new guide lacks (Saúde Vida asks for a password)
    EXPECT_TRUE(f->marcado("Senha:"));
    // Painted although nobody has clicked "Validar": the load runs the same rules to colour the
    // fields, but without a message and without a log entry.
    EXPECT_TRUE(f->marcado("Indicação Clínica:"));
    EXPECT_TRUE(f->marcado("Tipo de Consulta:")); // a required mark only: no rule fails on it here
    EXPECT_FALSE(f->marcado("Nome:"));
    // the line rules paint the executed lines' grid of page "Procedimentos"
    auto *grade = f->findChild<QTableView *>("GrProcedimentos");
    ASSERT_NE(grade, nullptr);
    // Reads the palette anew at each call, so the same lambda serves before and after the check.
    // The colour is converted to the Windows form in which the view's constants are given.
    const auto corGrade = [grade] { return ColorCodes::toWindows(grade->palette().color(QPalette::Base)); };
    EXPECT_EQ(corGrade(), GuiaVista::kCorMarcada);
    // The grid is painted under a key of its own, so it can be asked for like any labelled item.
    EXPECT_TRUE(f->marcado(SADTRegras::kGradeExecutados));

    // "Validar" lists what the SP/SADT rules find broken, logs it and keeps the state
    const QString erros = "Erros: \r\nO número da guia principal é obrigatório.\r\nA senha é obrigatória.\r\n"
                          "A indicação clínica deve ser informada.\r\nO Caráter de Atendimento não foi informado.\r\n"
                          "O tipo de atendimento deve ser informado.\r\n"
                          "Pelo menos 1 procedimento deve ser solicitado.\r\nNenhum procedimento esta autorizado.\r\n";
    // The whole text is expected, so the order of the messages counts too. The consultation kind
    // is missing from it: it is marked as required but no rule fails on it.
    dialogs.acceptMessage(erros);
    FormDriver(f.get()).click("btnSave");
    // A failed check leaves the state at "A"; only the log grows.
    EXPECT_EQ(guiaDe(ConSegundaCarteira).value("GuValida").toString(), "A");
    EXPECT_TRUE(guiaDe(ConSegundaCarteira).value("GuiLog").toString().contains("Erro ao validar.: " + erros));
    EXPECT_TRUE(f->marcado("Senha:"));
    EXPECT_EQ(corGrade(), GuiaVista::kCorMarcada);

    // The missing values and the line are written past the open form. The next click passes
    // without reopening, so "Validar" works on the stored guide and not on what was loaded.
    completa(r.value("GuID").toInt());
    linhaExecutada(r.value("GuID").toInt());
    FormDriver(f.get()).click("btnSave");
    EXPECT_EQ(guiaDe(ConSegundaCarteira).value("GuValida").toString(), "V");
    EXPECT_FALSE(f->marcado("Senha:"));
    EXPECT_EQ(corGrade(), GuiaVista::kCorBranca); // a passing check gives the grid its colour back
    EXPECT_FALSE(f->marcado(SADTRegras::kGradeExecutados));
    // The newest entry stands first in the log, hence the first line is taken.
    EXPECT_TRUE(log(*f).section("\n", 0, 0).endsWith("A guia foi validada."));
    EXPECT_FALSE(f->btnSave->isEnabled());
    EXPECT_TRUE(f->btnImprime->isEnabled());
    {
        // The block limits the capture to this one print. No answer is scripted, because a guide
        // without expenses must not ask anything.
        CapturedPrinter printer; // a guide without other expenses: printed, no question
        FormDriver(f.get()).click("btnImprime");
        EXPECT_EQ(printer.jobs().size(), 1);
    }

    // "Cadastrar Solicitante": the registry on the requesting doctors, the guide unchanged
    const QSqlRecord antes = guiaDe(ConSegundaCarteira);
    QVariant status, nome;
    // The parameters of the dataset are copied while the registry is open, since they are what it
    // was opened with. Rejecting it ends the modal loop and lets the click return.
    dialogs.onModal("TCadastroMedicoSolicitante", [&](QWidget *w) {
        status = DmClinica->dsMedicos2->param("pMedStatus");
        nome = DmClinica->dsMedicos2->param("pMedNome");
        static_cast<QDialog *>(w)->reject();
    });
    FormDriver(f.get()).click("btnCadastroMedicoSolicitante");
    EXPECT_EQ(status.toString(), "S");
    EXPECT_EQ(nome.toString(), "*");
    // The whole record is compared, so a write to a single column, the log included, would be
    // noticed.
    EXPECT_EQ(guiaDe(ConSegundaCarteira), antes);
}

// Opening and closing must not repair anything: the clearing of a password validity belongs to
// "Validar" and is logged once.
TEST_F(SADTFixture, OpeningAndClosingWritesNothingAndValidateClearsAValidityWithoutPasswordOnce)
{
    const int guId = criaNa(ConSegundaCarteira);
    completa(guId);
    linhaExecutada(guId);
    // Without its rule row the operator asks for no password, so the guide can pass with the empty
    // one set below. With the row in place the check would stop on the password.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.configura_guias WHERE Op_ID=30001 AND CfgOrigem='E'");
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET SenhaValidade=CURDATE(), Senha='' "
                                 "WHERE GuID=%1")
                      .arg(guId));
    const QSqlRecord antes = guia(guId);
    // Twice, to see that the second opening finds exactly what the first one found.
    for (int i = 0; i < 2; ++i) {
        auto f = abre(ConSegundaCarteira, guId, false);
        EXPECT_EQ(f->valor("Código do Registro:")->text(), QString::number(guId));
        FormDriver(f.get()).click("btnClose");
    }
    EXPECT_EQ(guia(guId), antes);

    auto f = abre(ConSegundaCarteira, guId, false);
    // One click clears the date, logs that and then validates the guide. The check passes because
    // a validity date without a password is gone by then.
    FormDriver(f.get()).click("btnSave");
    const QSqlRecord depois = guia(guId);
    EXPECT_TRUE(depois.value("SenhaValidade").isNull());
    EXPECT_EQ(depois.value("GuValida").toString(), "V");
    // Counted and not just searched for, so a removal logged twice would fail.
    EXPECT_EQ(depois.value("GuiLog").toString().count("A data de validade da senha foi removida por não possuir senha"),
              1);
}

TEST_F(SADTFixture, FailingCheckShowsItsTextLogsItAndKeepsTheState)
{
    // Set before the form opens, because the load already asks the rules and paints "Senha:" from
    // their answer.
    TTISSGuiaSPSADTExamesV400::fabricaRegras = [] { return std::make_unique<RegrasQueFalham>(); };
    const int guId = criaNa(ConSegundaCarteira);
    auto f = abre(ConSegundaCarteira, guId, false);
    EXPECT_TRUE(f->marcado("Senha:"));
    dialogs.acceptMessage("A senha é obrigatória.");
    FormDriver(f.get()).click("btnSave");
    const QSqlRecord g = guia(guId);
    // The state stays as it was, the full text of the rules goes into the log and the item remains
    // painted after the message is closed.
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_TRUE(g.value("GuiLog").toString().contains(" - Erro ao validar.: Erros: \r\nA senha é obrigatória.\r\n"));
    EXPECT_TRUE(f->marcado("Senha:"));
}

// The fault met by a new user: Saúde Vida is on TISS 4.01.00, which no longer takes "05 - Exame
// Ambulatorial". The picker does not offer it, "Validar" refuses a guide that holds it, naming the
// field, and passes once a code of the version is chosen.
TEST_F(SADTFixture, ACodeTheOperatorsVersionRefusesIsNotOfferedAndStopsValidar)
{
    const int guId = criaNa(ConSegundaCarteira);
    linhaExecutada(guId);
    // Comes before the UPDATE below, since it sets TipoAtendimento to "23" itself. The other order
    // would wipe out the code under test. With everything else filled, "05" is the only thing left
    // to refuse.
    completa(guId);
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET TipoAtendimento='05' WHERE GuID=%1").arg(guId));
    auto f = abre(ConSegundaCarteira, guId, false);
    ASSERT_FALSE(f->vista().vazia());
    // The view holds the version as a number: 9 stands for the operator's "4.01.00".
    EXPECT_EQ(f->vista().versao, 9);
    EXPECT_TRUE(f->marcado("Tipo de Atendimento:")); // painted by the check of the load

    // Registered before the click on the field, which opens the picker and returns only when it is
    // closed.
    dialogs.onModal("TTipoAtendimento", [](QWidget *w) {
        auto *d = static_cast<TCodigoSeletor *>(static_cast<QDialog *>(w));
        const CodigoSeletorLinha &l = d->linha();
        // The picker still knows "05" and gives its index, but does not offer it. "23" is offered,
        // which shows that the filter works by code and does not empty the list.
        EXPECT_FALSE(d->oferecido(TCodigoSeletor::indiceDoCodigo(l, QStringLiteral("05"))));
        EXPECT_TRUE(d->oferecido(TCodigoSeletor::indiceDoCodigo(l, QStringLiteral("23"))));
        // The guide holds "05", yet nothing is preselected: -1 means that no offered entry matches
        // the stored code.
        EXPECT_EQ(d->indiceMarcado(), -1);
        FormDriver(w).click("btnFechar");
    });
    clica(f.get(), "DBText26");

    const QString mensagem =
        QStringLiteral("Tipo de Atendimento: o código \"05\" não é aceito na versão 4.01.00 do TISS.");
    dialogs.acceptMessage(mensagem);
    FormDriver(f.get()).click("btnSave");
    QSqlRecord g = guia(guId);
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    // The refusal leaves the stored code as it is; the user has to choose another one.
    EXPECT_EQ(g.value("TipoAtendimento").toString(), "05");
    EXPECT_TRUE(g.value("GuiLog").toString().contains(" - Erro ao validar.: Erros: \r\n" + mensagem + "\r\n"));
    EXPECT_TRUE(f->marcado("Tipo de Atendimento:"));

    dialogs.onModal("TTipoAtendimento", [](QWidget *w) {
        auto *d = static_cast<TCodigoSeletor *>(static_cast<QDialog *>(w));
        // The buttons are named after the position in the list, so the position is looked up from
        // the code. A code added before "23" then does not break the test.
        FormDriver(w).click(
            QStringLiteral("item%1").arg(TCodigoSeletor::indiceDoCodigo(d->linha(), QStringLiteral("23"))));
        FormDriver(w).click("btnSelecionar");
    });
    clica(f.get(), "DBText26");
    // The chosen code is already stored when the picker closes, so one more click is enough for
    // the guide to pass.
    FormDriver(f.get()).click("btnSave");
    g = guia(guId);
    EXPECT_EQ(g.value("TipoAtendimento").toString(), "23");
    EXPECT_EQ(g.value("GuValida").toString(), "V");
    EXPECT_FALSE(f->marcado("Tipo de Atendimento:"));
}

TEST_F(SADTFixture, LoadingStopsWithItsMessagesAndForeignGuidesShowNothing)
{
    dialogs.answerMessageBox(Dialogs::Ok, "Erro ao localizar a consulta para criar a guia.");
    auto f = abre(999999001, -1, true);
    EXPECT_TRUE(f->vista().vazia());
    EXPECT_FALSE(f->btnSave->isEnabled());
    // The form is closed before the operator changes, so that the next one loads with the new
    // version.
    f.reset();
    const QString semVersao = "A versão do TISS utilizada por este convênio não foi informada";
    // Empty, "Nenhuma" and an unknown number all count as no version. The creation has to stop
    // before a guide is stored, which the loop checks after each opening.
    for (const char *versao : {"", "Nenhuma", "5.0"}) {
        SCOPED_TRACE(versao);
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss=%1 WHERE Op_ID=30001")
                .arg(TestDatabase::literal(QLatin1String(versao))));
        // The message comes during the load, so its answer has to be there before the form is
        // opened.
        dialogs.answerMessageBox(Dialogs::Ok, semVersao);
        f = abre(ConSegundaCarteira, -1, true);
        EXPECT_TRUE(guiaDe(ConSegundaCarteira).isEmpty());
        f.reset();
    }
    // Puts a valid version back, otherwise the cases below would stop on the version and prove
    // nothing about type and clinic.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss='4.01.00' WHERE Op_ID=30001");
    // another kind or another clinic's guide: an empty view, buttons off
    const int guId = criaNa(ConSegundaCarteira);
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='C' WHERE GuID=%1").arg(guId));
    f = abre(ConSegundaCarteira, guId, false);
    EXPECT_TRUE(f->vista().vazia());
    EXPECT_FALSE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->btnImprime->isEnabled());
    f.reset();
    // The type goes back to "S" in the same statement, so the foreign clinic alone is the reason
    // for the empty view.
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoGuia='S', Cli_ID=2 "
                                 "WHERE GuID=%1")
                      .arg(guId));
    f = abre(ConSegundaCarteira, guId, false);
    EXPECT_TRUE(f->vista().vazia());
}

// Takes a cooperative guide to the agreement kind, back again, and then into a switch that cannot
// be done.
TEST_F(SADTFixture, ChargeKindSwitchesThroughTheChangeAndKeepTotalsEqualToTheLines)
{
    auto f = abre(ConCooperativa, -1, true);
    const int guId = f->abertura().IDDaGuiaSPE;
    ASSERT_EQ(guia(guId).value("GuTipoCobranca").toString(), "O");
    // Plants totals that fit no line, so the later comparison shows that the switches work them
    // out anew.
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET VrTotalProced=999, "
                                 "VrTotalGerarl=999 WHERE GuID=%1")
                      .arg(guId));
    ASSERT_TRUE(f->TrocaCooperativaPorConvenio());
    QSqlRecord g = guia(guId);
    EXPECT_EQ(g.value("GuTipoCobranca").toString(), "C");
    // The form's own field has to follow the stored kind, as later steps of the form may rely on
    // it.
    EXPECT_EQ(f->TipodeCobrancaGC, "C");
    EXPECT_TRUE(
        g.value("GuiLog").toString().section("\r\n", 0, 0).endsWith("Alterou o tipo de cobrança para Convênio."));
    // One priced line of 28,05, added between the two switches, so the second one has something to
    // sum.
    conn->execute(
        QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, "
                       "DataRealizacao, Tabela, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit, VrTotal) "
                       "VALUES (%1, 'P', CURDATE(), '22', '40302910', 'Ácido úrico', 1, 1, 28.05, 28.05)")
            .arg(guId));
    ASSERT_TRUE(f->TrocaConvenioPorCooperativa());
    g = guia(guId);
    EXPECT_EQ(g.value("GuTipoCobranca").toString(), "O");
    // A cooperative guide gets the CNES "0000000", as at its creation, and the requesting party
    // again becomes the same as the executing one.
    EXPECT_EQ(g.value("CnesExecutante").toString(), "0000000");
    EXPECT_EQ(g.value("ContratadoSolOperadora").toString(), g.value("CodigoOperadora").toString());
    // A switch leaves the guide in state "A", so it has to pass the check again before it can be
    // printed.
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    // both totals equal to the lines (no stale 999, no zeroed total beside a priced line)
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), 28.05);
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), 28.05);

    // no cooperative linked to both: the log line only
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.rel_coopmedico SET rel_Status='I' WHERE Med_ID=32001");
    // Returns the guide to "C" past the form, so that the switch to a cooperative is asked for
    // again, this time without an active link between doctor and cooperative.
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoCobranca='C' WHERE GuID=%1").arg(guId));
    f->TrocaConvenioPorCooperativa();
    g = guia(guId);
    // The kind stays as it was. The attempt leaves its trace in the log and no message box
    // appears, which is why none is scripted.
    EXPECT_EQ(g.value("GuTipoCobranca").toString(), "C");
    EXPECT_TRUE(g.value("GuiLog")
                    .toString()
                    .section("\r\n", 0, 0)
                    .endsWith("Não foi possível alterar o tipo de cobrança pois a cooperativa não foi encontrada."));
}

TEST_F(SADTFixture, AlterarGuiaOfTheGuideListOpensTheSPSADTEditor)
{
    // Kept in a variable until the end of the test, because the registration has to last while the
    // list opens the editor through it.
    const auto limpa = GuiaEditorFixture::registraEditores();
    const int guId = criaNa(ConSegundaCarteira);
    QString mostrado;
    // Starts as true, so the false expected at the end can only come from the editor's opening
    // data; a callback that never ran would be noticed.
    bool nova = true;
    // The values are copied out while the editor is open, as the widget is not available after the
    // click has returned.
    dialogs.onModal("TTISSGuiaSPSADTExamesV400", [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaSPSADTExamesV400 *>(w);
        mostrado = f->valor("Código do Registro:")->text();
        nova = f->abertura().NovaGuiaSPExame;
        FormDriver(f).click("btnClose");
    });
    GuiaEditorFixture::clicaNaLista(ConSegundaCarteira, "btnAlterarGuia");
    EXPECT_EQ(mostrado, QString::number(guId));
    EXPECT_FALSE(nova);
}

// --- billing side offscreen ----------------------------------------------------------------------

TEST_F(SADTFixture, BillingReleasesAGuideWithoutAppointmentLinksItToALotOfKindEThenRefusesChanges)
{
    // Makes the registry differ from the name stored in the guide, so that the refresh done by
    // "Liberar" can be seen.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome='Maria Aparecida S. Nova' "
                             "WHERE Pac_Codigo=35001 AND Cli_ID=1");
    // The guide has no appointment, hence the origin -1, and TipoOrigempfS becomes "P"; a guide
    // with an appointment gives "C", as in the end-to-end test.
    auto f = abreFaturamento(-1, kGuiaSemConsulta);
    ASSERT_FALSE(f->vista().vazia());
    EXPECT_EQ(f->TipoOrigempfS, "P");
    EXPECT_EQ(f->windowTitle(), "Guia de SP/SADT de Exames Faturamento");
    EXPECT_EQ(f->btnSave->text(), "Liberar");
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::MessageBox), 0); // no appointment message

    // "Lote:" before "Liberar": refused
    dialogs.answerMessageBox(Dialogs::Ok, LoteVinculo::kLiberarAntes);
    // Refused because the guide has not been released yet: a lot takes only guides in state "F".
    clica(f.get(), "txtCodigoLote");

    completa(kGuiaSemConsulta);
    FormDriver(f.get()).click("btnSave");
    QSqlRecord g = guia(kGuiaSemConsulta);
    // On the billing side a passing check gives "F", where the clinic side gives "V".
    EXPECT_EQ(g.value("GuValida").toString(), "F");
    EXPECT_EQ(g.value("NomePaciente").toString(), "Maria Aparecida S. Nova"); // from the registry
    EXPECT_TRUE(g.value("GuiLog").toString().section("\r\n", 0, 0).endsWith("A guia foi Liberada."));

    // Yes to the question creates a new lot and links the guide to it within the same click.
    dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaNovoLote);
    clica(f.get(), "txtCodigoLote");
    g = guia(kGuiaSemConsulta);
    EXPECT_EQ(g.value("GuiFaturada").toString(), "S");
    QSqlQuery lote = conn->exec(QStringLiteral("SELECT TipoGuia, OpCodigo FROM vestrel35_guias.lotenovopadrao "
                                               "WHERE IdLote=%1")
                                    .arg(g.value("CodigoLote").toInt()));
    ASSERT_TRUE(lote.next());
    // The lot is of kind "E" although the guide's own type is "S", and it belongs to the guide's
    // operator.
    EXPECT_EQ(lote.value(0).toString(), "E");
    EXPECT_EQ(lote.value(1).toLongLong(), 55002);

    // in a lot: every write refused, nothing written
    const QSqlRecord emLote = guia(kGuiaSemConsulta);
    // One answer for each of the three refused actions below: the registry button and the two
    // switches. The fourth, the click on the lot, has its own message and is scripted separately.
    dialogs.answerMessageBox(Dialogs::Ok, "Esta guia esta em um lote, este campo não pode ser alterado.").times(3);
    FormDriver(f.get()).click("btnCadastroMedicoSolicitante"); // no registry opens
    EXPECT_FALSE(f->btnSave->isEnabled());
    EXPECT_FALSE(f->TrocaConvenioPorCooperativa());
    EXPECT_FALSE(f->TrocaCooperativaPorConvenio());
    dialogs.answerMessageBox(Dialogs::Ok, LoteVinculo::kJaEmLote);
    clica(f.get(), "txtCodigoLote");
    // Compares the whole record, log included: a refused action leaves no entry either.
    EXPECT_EQ(guia(kGuiaSemConsulta), emLote);
}

TEST_F(SADTFixture, BillingLoadingStopsOnVersionZeroAndShowsNothingOfAnotherOrigin)
{
    // The billing side stops on a missing version just as the clinic side does, here for the
    // guide's operator 55002.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss='Nenhuma' WHERE Op_ID=55002");
    dialogs.answerMessageBox(Dialogs::Ok, "A versão do TISS utilizada por este convênio não foi informada");
    auto f = abreFaturamento(-1, kGuiaSemConsulta);
    EXPECT_TRUE(f->vista().vazia());
    EXPECT_FALSE(f->btnSave->isEnabled());
    f.reset();
    // the guide of an appointment named with another origin: nothing shown, nothing said
    f = abreFaturamento(ConSegundaCarteira, kGuiaSemConsulta);
    // Guide and appointment exist, but they do not belong together. The view stays empty, and as
    // no message is scripted, none is expected.
    EXPECT_TRUE(f->vista().vazia());
}

// --- the road of an SP/SADT guide on the demo rows -----------------------------------------------

TEST_F(SADTFixture, EndToEndFromTheExamAppointmentToALotOfKindE)
{
    // An appointment of the demo rows that has no guide yet, so the test goes through the creation
    // as well.
    constexpr qint64 kExameSemGuia = 63001;
    const auto limpa = GuiaEditorFixture::registraEditores();
    int guId = -1;
    dialogs.onModal("TTISSGuiaSPSADTExamesV400", [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaSPSADTExamesV400 *>(w);
        guId = f->abertura().IDDaGuiaSPE;
        EXPECT_TRUE(log(*f).contains("A guia foi gerada."));
        // the lines and the values come from their own pages and edits; here as fixture rows
        linhaExecutada(guId);
        // Called while the editor is open; the following click on "btnSave" reads the rows from
        // the database and therefore sees them.
        completa(guId);
        FormDriver drive(f);
        drive.click("btnSave");
        EXPECT_TRUE(f->btnImprime->isEnabled());
        drive.click("btnClose");
    });
    // Starts from the exam screen and opens the editor itself; the callback registered above runs
    // inside this call.
    GuiaEditorFixture::geraDeExames(dialogs, kExameSemGuia);
    // The id starts at -1 and is set by the callback, so this also proves that the editor was
    // opened.
    ASSERT_GT(guId, 0);
    EXPECT_EQ(guia(guId).value("GuValida").toString(), "V");

    // the billing side (through the registry) releases it and puts it into a new lot of kind "E"
    QString origem;
    dialogs.onModal("TTISSGuiaSPSADTExamesFaturamentoV400", [&](QWidget *w) {
        origem = static_cast<TTISSGuiaSPSADTExamesFaturamentoV400 *>(w)->TipoOrigempfS;
        FormDriver(w).click("btnSave");
        EXPECT_EQ(guia(guId).value("GuValida").toString(), "F");
        // Queued inside the callback, directly before the click that raises the question.
        dialogs.answerMessageBox(Dialogs::Yes, LoteVinculo::kPerguntaNovoLote);
        clica(w, "txtCodigoLote");
        FormDriver(w).click("btnClose");
    });
    // Opens the billing editor by its registered name with the appointment and the guide as
    // arguments, in that order, the way a caller without the class would do it.
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kSADTFaturamentoV400, {kExameSemGuia, guId}));
    EXPECT_EQ(origem, "C");
    const QSqlRecord g = guia(guId);
    EXPECT_EQ(g.value("GuiFaturada").toString(), "S");
    QSqlQuery lote = conn->exec(QStringLiteral("SELECT TipoGuia FROM vestrel35_guias.lotenovopadrao WHERE IdLote=%1")
                                    .arg(g.value("CodigoLote").toInt()));
    ASSERT_TRUE(lote.next());
    EXPECT_EQ(lote.value(0).toString(), "E");
}

// Demo guide 63001 of appointment 63002 is already validated, so its stored state alone has to set
// the buttons.
TEST_F(SADTFixture, TheDemoValidatedGuideOpensWithImprimirEnabled)
{
    auto f = abre(63002, 63001, false);
    ASSERT_FALSE(f->vista().vazia());
    EXPECT_EQ(f->valor("A situação desta guia é de:")->text(), "Validada");
    EXPECT_FALSE(f->btnSave->isEnabled());
    EXPECT_TRUE(f->btnImprime->isEnabled());
    // it passes every SP/SADT rule of its operator: nothing painted
    EXPECT_EQ(f->regras().consiste(f->vista()).texto, "OK");
    for (const char *item : {"Senha:", "Nº Guia principal:", "Indicação Clínica:", "Validade da Carteira:"})
        EXPECT_FALSE(f->marcado(QString::fromUtf8(item))) << item;
}

TEST_F(SADTFixture, RegisterValuesLongerThanTheirColumnsStopLiberarAndTheSwitchWritingNothing)
{
    // billing, a guide without appointment: the operator's ANS registry 7 into 6, the name 100 into 70
    struct Caso
    {
        const char *sql;
        // The label of the field as the error message quotes it.
        const char *campo;
    };
    // The first value has 7 characters for a column of 6, the second 100 for a column of 70. Both
    // come from registries that "Liberar" copies into the guide, so the fault lies outside the
    // guide itself.
    for (const Caso &c :
         {Caso{"UPDATE vestrel35_clientes.cad_operadoras SET Op_RegANS='1234567' WHERE Op_ID=55002", "Registro na ANS"},
          Caso{"UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome=REPEAT('N', 100) WHERE Pac_Codigo=35001",
               "Nome"}}) {
        SCOPED_TRACE(c.campo);
        // Resets in every round, otherwise the long ANS number of the first case would also stop
        // the second one and hide which field was refused.
        TestDatabase::reset(kTabelasGuiaSPSADTV400);
        TestDatabase::execAsRoot(QString::fromUtf8(c.sql));
        const QSqlRecord antes = guia(kGuiaSemConsulta);
        auto f = abreFaturamento(-1, kGuiaSemConsulta);
        // The field name is expected in quotation marks, so "Nome" alone somewhere in the text
        // does not satisfy it.
        dialogs.acceptError(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.campo)));
        FormDriver(f.get()).click("btnSave");
        EXPECT_EQ(guia(kGuiaSemConsulta), antes);
    }
    // clinic: the cooperative's name 71 into 70 stops the creation and the switch
    TestDatabase::reset(kTabelasGuiaSPSADTV400);
    // Created while the cooperative's name still fits, because the creation is refused once the
    // name is too long.
    const int coop = criaNa(ConCooperativa);
    // Set to "C" so that there is something to switch; the switch to the cooperative is what
    // copies the long name.
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoCobranca='C' WHERE GuID=%1").arg(coop));
    TestDatabase::execAsRoot(
        "UPDATE vestrel35_clientes.cad_cooperativa SET cop_Nome=REPEAT('C', 71) WHERE cop_ID=31001");
    EXPECT_THROW(criaNa(ConCooperativa), AppError);
    auto f = abre(ConCooperativa, coop, false);
    const QSqlRecord antes = guia(coop);
    // the switch's caller (the click) is guarded and shows the message; nothing is written
    EXPECT_THROW(f->TrocaConvenioPorCooperativa(), AppError);
    // The exception leaves the record untouched, with the charge kind still "C" and no new log
    // entry.
    EXPECT_EQ(guia(coop), antes);
}

} // namespace guia_spsadtv400_test

// The field edits of the SP/SADT editors offscreen: the number rules and date ranges as pure
// rules, every clickable item answered by script (column, log line on top, GuValida "A"), the
// cancels, the attendance and character questions, the requester and executant dialogs, the
// charge-kind click, and the refusals of a guide put in a lot by another desk.
#include "CliqueTeste.h"
#include "Clock.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "GuiaEdicao.h"
#include "SADTEdicao.h"
#include "FormDriver.h"
#include "GuiaAlteracao.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaConsultaRegras.h"
#include "GuiaEditorFixture.h"
#include "GuiaSADT.h"
#include "ScriptedDialogs.h"
#include "CodigoSeletor.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmSelecionaContratadoSolicitante.h"
#include "frmTipoAtendimento.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"
#include "frmTISSGuiaSPSADTExamesV400.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace sadt_edicao_test {

using SADTEdicao::Numero;

namespace {

// The enum is unscoped with a qint64 base, so its values pass directly as the appointment argument
// of abre and dataConsulta.
enum : qint64 { ConSaudeVida = 56001, ConParticular = 56002, ConCooperativa = 56003 };
constexpr int kGuiaSemConsulta = 62001;

// SetUp hands this list to the database reset. The four tables added to the shared ones are those
// the tests here change: the operators' number rules, the patients, the contracted parties and the
// doctors. A test that writes to a further table has to add it, or its rows may reach the next
// test.
const QStringList kTabelasSADTEdicao =
    GuiaEditorFixture::tabelas({"vestrel35_clientes.configura_guias", "vestrel35_clientes.cad_paciente",
                                "vestrel35_clientes.cad_contratados", "vestrel35_clientes.cad_medicos"});

// Requesting doctors of a block no demo file uses: an unknown state, a name longer than the
// guide's column.
const char kMedicos[] = R"SQL(INSERT INTO vestrel35_clientes.cad_medicos
  (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status, Med_CPF, Med_CRMNum,
   Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo, Cbo_Codigo2, Med_IDGrupo)
VALUES
  (1, 68901, '2025-01-15', 'Dra. Lívia Sampaio', 'a3c5e1f0b6d24c8e9f7a1b2c3d4e5f60718293a4', 'N/P', 'S', NULL,
   '771122', 'XX', '06', 'CRM', 'CRM771122', '', '225125', NULL, NULL),
  (1, 68902, '2025-01-15', CONCAT('Dr. ', REPEAT('Nome', 18)), 'a3c5e1f0b6d24c8e9f7a1b2c3d4e5f60718293a4', 'N/P',
   'S', NULL, '771133', 'SP', '06', 'CRM', 'CRM771133', '', '225125', NULL, NULL))SQL";

using CliqueTeste::clica;

// Selects the picker's item of that code and clicks "Selecionar".
std::function<void(QWidget *)> escolhe(const CodigoSeletorLinha &linha, const QString &codigo)
{
    // The picker opens later, inside the click under test, so the list and the code are captured
    // by value. The item buttons are named by position, not by code: the index of the code in the
    // list gives the name, and a code at index 3 means clicking "item3".
    return [linha, codigo](QWidget *w) {
        FormDriver(w).click(QStringLiteral("item%1").arg(TCodigoSeletor::indiceDoCodigo(linha, codigo)));
        FormDriver(w).click("btnSelecionar");
    };
}

// Chooses the date in the date prompt.
std::function<void(QWidget *)> data(const QDate &d)
{
    // The date should lie inside the range the prompt allows, because a date edit keeps its value
    // between its minimum and maximum and would otherwise hand back another day than the one asked
    // for.
    return [d](QWidget *w) {
        w->findChild<QDateEdit *>("Dateedit")->setDate(d);
        FormDriver(w).click("btnSelecionar");
    };
}

std::function<void(QWidget *)> solicitante(qint64 medId)
{
    return [medId](QWidget *w) {
        // The casts are unchecked, so this script may only be queued for the
        // "TSelecionaContratadoSolicitante" dialog; given any other window the behaviour is
        // undefined.
        auto *d = static_cast<TSelecionaContratadoSolicitante *>(static_cast<QDialog *>(w));
        // The doctor is looked up by the id stored with the combo entry, not by the name shown.
        // findData gives -1 for a doctor who is not in the list.
        d->escolheSolicitante(d->lkpSolicitante->findData(medId));
        FormDriver(w).click("btnConfirmar");
    };
}

// Finds the contracted party by name and uses it in the guide.
std::function<void(QWidget *)> usaContratado(const QString &nome)
{
    // The three steps depend on each other: the name must be typed before the search, and the
    // search must run before the found party can be used in the guide.
    return [nome](QWidget *w) {
        FormDriver drive(w);
        drive.type("editLocalizar", nome);
        drive.click("btnlocaliza");
        drive.click("btnUtilizarGuia");
    };
}

// Makes a rule row in memory from just the columns a case needs, without the database. A column
// left out reads as an invalid value, as with a flag that was not set, and a default Restricoes
// with an empty record stands for an operator without a rule row.
GuiaRegras::Restricoes restricoes(const QList<std::pair<const char *, QVariant>> &valores)
{
    GuiaRegras::Restricoes r;
    for (const auto &[coluna, valor] : valores) {
        QSqlField campo{QString::fromLatin1(coluna)};
        campo.setValue(valor);
        r.linha.append(campo);
    }
    return r;
}

// A test opens the clinic editor with abre, the billing editor with abreFaturamento, or both side
// by side. It then queues the answers in dialogs, clicks an item and reads the guide back through
// conn, so what is checked is the stored row and not what the editor shows.
class SADTEdicaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelasSADTEdicao);
        // The doctors go in after the reset, which covers their table as well.
        TestDatabase::execAsRoot(QString::fromUtf8(kMedicos));
        conn = makeTestConnection();
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    }
    void TearDown() override
    {
        // Both editors are closed before the doctors are deleted and while dialogs still exists;
        // in the destructor dialogs would go first, as the last member declared.
        f.reset();
        fat.reset();
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.cad_medicos WHERE Med_ID IN (68901, 68902)");
    }
    // A negative id means the guide that abre created. Before abre runs guId is itself -1, so a
    // test that uses just the billing editor has to pass kGuiaSemConsulta.
    QSqlRecord guia(int id = -1) { return GuiaEditorFixture::guia(*conn, id < 0 ? guId : id); }
    // The editors put the newest entry on top, so first() is the line of the last edit and
    // value(1) the one before it. A logged text with a line break of its own would be split into
    // several entries.
    QStringList log(int id = -1) { return guia(id).value("GuiLog").toString().split("\r\n"); }
    void sql(const QString &s) { conn->execute(s); }
    // Writes straight to the row, past the editor, so it adds no log line and does not touch
    // GuValida unless told to. The text is a raw SET list and may name several columns. It must
    // not contain a percent sign followed by a digit, which the second arg call could take for its
    // own placeholder.
    void poe(const QString &atribuicao, int id = -1)
    {
        sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET %1 WHERE GuID=%2")
                .arg(atribuicao)
                .arg(id < 0 ? guId : id));
    }
    // The clinic editor on the appointment's guide (created here).
    void abre(qint64 con = ConSaudeVida)
    {
        using namespace GuiaConsultaGravacao;
        // Each call creates a guide from the appointment and the clinic's data and makes it the
        // current one, so guia, log and poe follow the latest call. The id has to be known before
        // the editor can open on it.
        guId = GuiaSADT::cria(*conn, leConsulta(*conn, 1, con), leClinica(*conn, 1), QStringLiteral("mesa"));
        f = GuiaEditorFixture::abreSADT(con, guId);
    }
    // The billing editor on the guide made without an appointment.
    void abreFaturamento()
    {
        // Opens a guide that already exists and leaves guId alone; the first argument is -1
        // because there is no appointment to pass.
        fat = GuiaEditorFixture::abreSADTFaturamento(-1, kGuiaSemConsulta);
    }
    // Gives a null date when the appointment does not exist.
    QDate dataConsulta(qint64 con)
    {
        QSqlQuery q =
            conn->exec(QStringLiteral("SELECT COn_Data FROM vestrel35_clientes.consulta WHERE Con_Codigo=%1").arg(con));
        return q.next() ? q.value(0).toDate() : QDate();
    }

    std::unique_ptr<DbConnection> conn;
    std::unique_ptr<TTISSGuiaSPSADTExamesV400> f;
    std::unique_ptr<TTISSGuiaSPSADTExamesFaturamentoV400> fat;
    int guId = -1;
    ScriptedDialogs dialogs;
};

} // namespace

// --- pure rules ----------------------------------------------------------------------------------

TEST(SADTEdicaoRegras, NumberRulesApplyOnlyWithTheDigitsOnlyFlag)
{
    const auto op = restricoes({{"CfgNumGuiaAtOpNum", "S"},
                                {"CfgNumGuiaAtOpMax", "S"},
                                {"CfgNumGuiaAtOpMaxNum", 5},
                                {"CfgNumGuiaAtOpMin", "S"},
                                {"CfgNumGuiaAtOpMinNum", 3}});
    // The same limits as above with the digits flag at "N": ten letters and a single character
    // both pass, so the length limits have no effect without that flag.
    const auto opSemNumeros = restricoes({{"CfgNumGuiaAtOpNum", "N"},
                                          {"CfgNumGuiaAtOpMax", "S"},
                                          {"CfgNumGuiaAtOpMaxNum", 5},
                                          {"CfgNumGuiaAtOpMin", "S"},
                                          {"CfgNumGuiaAtOpMinNum", 3}});
    // The maximum of 2 is stored but its own flag is "N", which is why a number of 20 digits is
    // accepted below.
    const auto prin =
        restricoes({{"CfgNumGuiaPrinSoNum", "S"}, {"CfgNumGuiaPrinMax", "N"}, {"CfgNumGuiaPrinMaxNum", 2}});
    const auto senha = restricoes({{"CfgSenhaSoNum", "S"},
                                   {"CfgSenhaMax", "S"},
                                   {"CfgSenhaMaxNum", 9},
                                   {"CfgSenhaMin", "S"},
                                   {"CfgSenhaMinNum", 6}});
    // Lengths are given without the flags that turn them on, so a password of one digit passes.
    const auto senhaSemTamanho = restricoes({{"CfgSenhaSoNum", "S"}, {"CfgSenhaMaxNum", 9}, {"CfgSenhaMinNum", 6}});
    struct Caso
    {
        Numero numero;
        GuiaRegras::Restricoes r;
        QString texto;
        QString falha; // empty: accepted
    };
    // The expected messages are written out as literals rather than taken from the program, so a
    // change to the wording there has to be repeated here.
    const QString opNaoNumerico = "O número da guia na operadora só pode conter números";
    const QString prinNaoNumerico = "O número da guia da guia principal só pode conter números.";
    // Each refusal breaks a single rule. "12A" has an allowed length of 3 and fails on the letter;
    // "+123" would parse as a number but is not digits alone; "123456" has 6 characters against a
    // maximum of 5, and "12" has 2 against a minimum of 3. " 12345 " passes because the spaces are
    // trimmed before counting: 7 characters become 5. The password of 9 digits shows that the
    // limit itself is allowed. An empty main guide number counts as not numeric when the digits
    // flag is on.
    const QList<Caso> casos{
        {Numero::Operadora, {}, "ABC-123", ""}, // no rule row
        {Numero::Operadora, opSemNumeros, "ABCDEFGHIJ", ""},
        {Numero::Operadora, opSemNumeros, "1", ""},
        {Numero::Operadora, op, "12A", opNaoNumerico},
        {Numero::Operadora, op, "+123", opNaoNumerico},
        {Numero::Operadora, op, "-123", opNaoNumerico},
        {Numero::Operadora, op, "123456",
         "O tamanho máximo do número da guia da operadora não esta correto, confirme o tamanho."},
        {Numero::Operadora, op, "12",
         "O tamanho mínimo do número da guia da operadora não esta correto, confirme o tamanho."},
        {Numero::Operadora, op, " 12345 ", ""},
        {Numero::Principal, prin, "", prinNaoNumerico},
        {Numero::Principal, prin, "12345678901234567890", ""}, // 20 digits, beyond a 64-bit integer
        {Numero::Principal, restricoes({{"CfgNumGuiaPrinSoNum", "N"}}), "", ""},
        {Numero::Senha, senha, "12A456", "A senha deve conter somente números."},
        {Numero::Senha, senha, "12345", "O tamanho mínimo da senha não esta correto, confirme o tamanho."},
        {Numero::Senha, senha, "1234567890", "O tamanho máximo da senha não esta correto, confirme o tamanho."},
        {Numero::Senha, senha, "123456789", ""},
        {Numero::Senha, senhaSemTamanho, "1", ""},
        {Numero::Senha, op, "ABC", ""}, // another number's flags
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(SADTEdicao::falhaNumero(c.numero, c.texto, c.r), c.falha);
    }
}

TEST(SADTEdicaoRegras, DateRangesAndProposalsStayInsideTheRange)
{
    using SADTEdicao::Data;
    // Reference and attendance lie two days apart so that a result shows which of them was used.
    // Today is passed in as a value, which keeps the expected dates independent of the day the
    // test runs.
    const QDate ref(2026, 5, 20), atend(2026, 5, 18), hoje(2026, 12, 13);
    struct Caso
    {
        Data data;
        QDate referencia, atual;
        QDate proposta, minima, maxima;
    };
    // The password's validity ranges one month either side of the attendance, 18/04 to 18/06, and
    // proposes the attendance even though a date is already stored. Authorization runs from one
    // month before the reference to three after it; with no stored date it takes today, 13/12,
    // held at the maximum 20/08, and a date in 2020 is raised to the minimum 20/04. The request
    // date runs from five months before the reference up to it; 01/07 lies beyond and falls back
    // to 20/05.
    const QList<Caso> casos{
        {Data::ValidadeSenha, ref, QDate(2026, 1, 1), atend, QDate(2026, 4, 18), QDate(2026, 6, 18)},
        {Data::Autorizacao, ref, QDate(2026, 6, 1), QDate(2026, 6, 1), QDate(2026, 4, 20), QDate(2026, 8, 20)},
        {Data::Autorizacao, ref, QDate(), QDate(2026, 8, 20), QDate(2026, 4, 20), QDate(2026, 8, 20)}, // today, held
        {Data::Autorizacao, ref, QDate(2020, 1, 1), QDate(2026, 4, 20), QDate(2026, 4, 20), QDate(2026, 8, 20)},
        {Data::Solicitacao, ref, QDate(), ref, QDate(2025, 12, 20), ref},
        {Data::Solicitacao, ref, QDate(2026, 2, 2), QDate(2026, 2, 2), QDate(2025, 12, 20), ref},
        {Data::Solicitacao, ref, QDate(2026, 7, 1), ref, QDate(2025, 12, 20), ref},
        {Data::Solicitacao, QDate(), QDate(), hoje, hoje.addMonths(-5), hoje}, // no reference: today
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.atual.toString(Qt::ISODate).toStdString());
        // A null current date means that nothing is stored yet, and a null reference makes the
        // function fall back on the last argument.
        const SADTEdicao::Faixa f = SADTEdicao::faixaData(c.data, c.referencia, atend, c.atual, hoje);
        EXPECT_EQ(f.proposta, c.proposta);
        EXPECT_EQ(f.minima, c.minima);
        EXPECT_EQ(f.maxima, c.maxima);
    }
}

// --- offscreen -----------------------------------------------------------------------------------

TEST_F(SADTEdicaoTest, EveryItemWritesItsColumnAndLogLineAndAsksForValidationAgain)
{
    const auto tipoAt = SeletoresCodigo::tipoAtendimento();
    const auto regime = SeletoresCodigo::regimeInternacao();
    const auto saude = SeletoresCodigo::saudeOcupacional();
    const auto acidente = SeletoresCodigo::indicacaoAcidente();
    const auto consulta = SeletoresCodigo::tipodeConsulta();
    const auto motivo = SeletoresCodigo::motivoEncerramento();
    const auto cobertura = SeletoresCodigo::indicadorCoberturaEspecial();
    // The codes are read from the pickers' own lists by position, so the table below follows a
    // change of code but depends on the order of the items.
    const QString cTipo = tipoAt.itens.value(21).first, c02 = regime.itens.value(1).first, c1 = saude.itens.value(0).first,
                  a0 = acidente.itens.value(0).first, t2 = consulta.itens.value(1).first,
                  m1 = motivo.itens.value(0).first, e1 = cobertura.itens.value(1).first;
    abre();
    const QDate consultaData = dataConsulta(ConSaudeVida);
    // One click and what it must leave behind: responde queues the answer, coluna and valor give
    // the stored result, and log is the entry without the prefix that stands before " - ".
    struct Linha
    {
        QString clicado;
        std::function<void(ScriptedDialogs &)> responde;
        QString coluna;
        QVariant valor;
        QString log; // "%old": the old value as logged
    };
    // The rows run in order on one guide and build on each other. The password comes before its
    // validity, since without a password the validity shows just a message. The dates are offsets
    // from the appointment that stay inside the allowed ranges: 10 days after it for the validity,
    // 5 after for the authorization, 3 before for the request. " SP-77 " is stored without its
    // spaces, and the social name uses exactly the 70 characters its column allows.
    const QList<Linha> tabela{
        {"DBText6", [](ScriptedDialogs &d) { d.answerInput(" SP-77 ", "Informe o código do prestador"); },
         "NumGuiaPrestador", "SP-77", "Alterou o código do prestador de: %old para: SP-77"},
        {"DBText7", [](ScriptedDialogs &d) { d.answerInput("ABC-9", "Informe o código da operadora"); },
         "NumGuiaOperadora", "ABC-9", "Alterou o código da operadora de: %old para: ABC-9"},
        {"lblNumGuiaSolIntern", [](ScriptedDialogs &d) { d.answerInput("P-55", "Informe o código da guia principal"); },
         "NumGuiaSolIntern", "P-55", "Alterou o código da guia principal de: %old para: P-55"},
        {"DBText14", [](ScriptedDialogs &d) { d.answerInput("1234567", "Informe a senha"); }, "Senha", "1234567",
         "Alterou a senha de: %old para: 1234567"},
        {"lblSenhaValidade", [=](ScriptedDialogs &d) { d.onModal("TInformarData", data(consultaData.addDays(10))); },
         "SenhaValidade", consultaData.addDays(10),
         "Alterou a validade da senha de: %old para: " + consultaData.addDays(10).toString("dd/MM/yyyy")},
        {"Label12", [=](ScriptedDialogs &d) { d.onModal("TInformarData", data(consultaData.addDays(5))); },
         "DataAutoriz", consultaData.addDays(5),
         "Alterou a data de autorização de: %old para: " + consultaData.addDays(5).toString("dd/MM/yyyy")},
        {"DBText40", [=](ScriptedDialogs &d) { d.onModal("TInformarData", data(consultaData.addDays(-3))); },
         "DataSolicita", consultaData.addDays(-3),
         "Alterou a data de solicitação de: %old para: " + consultaData.addDays(-3).toString("dd/MM/yyyy")},
        {"Label8", [](ScriptedDialogs &d) { d.answerInput(QString(70, 'n'), "Informe o nome social"); }, "NomeSocial",
         QString(70, 'n'), "Alterou o nome social de: %old para: " + QString(70, 'n')},
        {"DBText26", [=](ScriptedDialogs &d) { d.onModal("TTipoAtendimento", escolhe(tipoAt, cTipo)); },
         "TipoAtendimento", cTipo, "Alterou o tipo de atendimento de: %old para: " + cTipo},
        {"DBText28", [=](ScriptedDialogs &d) { d.onModal("TRegimeInternacao", escolhe(regime, c02)); },
         "RegimeAtendimento", c02, "Alterou o regime de atendimento de: %old para: " + c02},
        {"lblSaudeOcupacionalD", [=](ScriptedDialogs &d) { d.onModal("TSaudeOcupacional", escolhe(saude, c1)); },
         "SaudeOcupacional", c1, "Alterou a Saúde Ocupacional de: %old para: " + c1},
        {"Label30", [=](ScriptedDialogs &d) { d.onModal("TIndicacaoAcidente", escolhe(acidente, a0)); },
         "IndicacaoAcidente", a0, "Alterou a indicação de acidente de: %old para: " + a0},
        {"Label35", [=](ScriptedDialogs &d) { d.onModal("TTipodeConsulta", escolhe(consulta, t2)); }, "TipoConsulta",
         t2, "Alterou o tipo de consulta de: %old para: " + t2},
        {"Label37", [=](ScriptedDialogs &d) { d.onModal("TMotivoDoEncerrameentoAtendimento", escolhe(motivo, m1)); },
         "MotivoEncerraAtend", m1, "Alterou o Motivo do encerramento de: %old para: " + m1},
        {"DBText45", [=](ScriptedDialogs &d) { d.onModal("TIndicadorCoberturaEspecial", escolhe(cobertura, e1)); },
         "CoberturaEspecial", e1, "Alterou o indicador de cobertura especial de: %old para: " + e1},
        {"DBText41",
         [](ScriptedDialogs &d) {
             d.onModal("TIndicacaoClinicaF", [](QWidget *w) {
                 w->findChild<QLineEdit *>("editIndicacao")->setText("Dor lombar");
                 FormDriver(w).click("btnAplicar");
             });
         },
         "IndicacaoClinica", "Dor lombar", "Alterou a indicação clínica de: %old para: Dor lombar"},
        {"DBMemo1",
         [](ScriptedDialogs &d) {
             d.onModal("TObservacaoJustificativa", [](QWidget *w) {
                 w->findChild<QPlainTextEdit *>("memObservacao")->setPlainText("Jejum de 8 horas.");
                 FormDriver(w).click("btnAplicar");
             });
         },
         "ObservacaoJustificativa", "Jejum de 8 horas.",
         "Alterou a Observação/Justificativa de: %old para: Jejum de 8 horas."},
        {"DBText37",
         [](ScriptedDialogs &d) { d.answerMessageBox(Dialogs::Yes, "Alterar recem nascido de Não para Sim?"); },
         "AtendimentoRN", "S", "Alterou o recem nascido de: NÃO para: SIM. "},
        {"DBText39",
         [](ScriptedDialogs &d) {
             // The question offers the value the guide does not have. It starts at 2, so this row
             // is offered 1, and the next row is offered 2 because this one has written 1.
             // Swapping or dropping either row breaks the other.
             d.answerMessageBox(Dialogs::Yes, "Alterar o caráter de atendimento para 1 - Eletivo?");
         },
         "CaraterAtendimento", "1", "Alterou o caráter de atendimento de: 2 para 1 "},
        {"lblCaraterAtendimentoD",
         [](ScriptedDialogs &d) {
             d.answerMessageBox(Dialogs::Yes, "Alterar o caráter de atendimento para 2 - Urgência/Emergência?");
         },
         "CaraterAtendimento", "2", "Alterou o caráter de atendimento de: 1 para 2 "},
        {"lblUFSD", [](ScriptedDialogs &d) { d.onModal("TSelecionaContratadoSolicitante", solicitante(68901)); },
         "NomeProfSolicitante", "Dra. Lívia Sampaio",
         "Alterou o profissional solicitante de: %old para: Dra. Lívia Sampaio"},
    };
    for (const Linha &l : tabela) {
        SCOPED_TRACE(l.clicado.toStdString());
        // The guide is marked "V" before each click, so the "A" checked at the end must come from
        // this edit and not from an earlier row.
        poe("GuValida='V'");
        const QVariant antes = guia().value(l.coluna);
        // The log shows dates as day, month and year, so the old value is put in that form here. A
        // date column that was empty gives an empty text, as it does in the log line.
        const QString antigo =
            antes.typeId() == QMetaType::QDate ? antes.toDate().toString("dd/MM/yyyy") : antes.toString();
        dialogs.clearShown();
        // The answer has to be queued before the click: the dialog is modal, and the click does
        // not return until the dialog is closed.
        l.responde(dialogs);
        clica(f.get(), l.clicado);
        const QSqlRecord r = guia();
        if (l.valor.typeId() == QMetaType::QDate) {
            EXPECT_EQ(r.value(l.coluna).toDate(), l.valor.toDate());
        } else {
            EXPECT_EQ(r.value(l.coluna).toString(), l.valor.toString());
        }
        // Just the end of the line is compared, as it begins with a prefix that varies. The text
        // is copied first because replace changes the string it is called on; entries without the
        // marker stay as they are.
        EXPECT_TRUE(log().first().endsWith(" - " + QString(l.log).replace("%old", antigo)))
            << log().first().toStdString();
        EXPECT_EQ(r.value("GuValida").toString(), "A");
        EXPECT_TRUE(f->btnSave->isEnabled());
    }
    // the requester's choice: the requesting party and professional; the executant is the clinic
    const QSqlRecord r = guia();
    // The doctor was inserted with the state "XX", which matches no code, so the choice goes
    // through and leaves the column empty rather than being refused.
    EXPECT_EQ(r.value("UFProfSol").toString(), ""); // unknown state: an empty code
    EXPECT_EQ(r.value("CBOSol").toString(), "225125");
    EXPECT_EQ(r.value("NumeroConsSol").toString(), "771122");
    // With this guide's charge kind the requester's choice also sets the executant, so the
    // operator code and the CNES are those of the clinic. For a cooperative they stay as they
    // were, as a later test shows.
    const GuiaConsultaRegras::Clinica clinica = GuiaConsultaGravacao::leClinica(*conn, 1);
    EXPECT_EQ(r.value("CodigoOperadora").toString(), clinica.cnpjCpf);
    EXPECT_EQ(r.value("NomeContratadoSol").toString(), clinica.nome);
    EXPECT_EQ(r.value("CnesExecutante").toString(), clinica.regAns);

    // the executant from the register
    sql("INSERT INTO vestrel35_clientes.cad_contratados (CLI_ID, nomeContratado, codigoOperadoraCNPJ, cnesContratado) "
        "VALUES (1, 'Imagem Paulista', '11222333000181', '7654321'), (2, 'Filial Imagem', '9', '9999999')");
    // The register is kept in a shared dataset that may already be open. Closing it makes the
    // dialog read the table again and find the rows inserted just above.
    DmClinica->dsContratadoSADT->close();
    const QString antigo = guia().value("NomeContratadoExecutante").toString();
    dialogs.onModal("TContratadoExecutante", usaContratado("Imagem Paulista"));
    clica(f.get(), "lblCnesExecutante");
    const QSqlRecord e = guia();
    EXPECT_EQ(e.value("NomeContratadoExecutante").toString(), "Imagem Paulista");
    EXPECT_EQ(e.value("CodigoOperadora").toString(), "11222333000181");
    EXPECT_EQ(e.value("CnesExecutante").toString(), "7654321");
    EXPECT_TRUE(log().first().endsWith(" - Alterou o executante de: " + antigo + " para: Imagem Paulista"));
}

TEST_F(SADTEdicaoTest, CancelsClosedDialogsAndNoWriteNothing)
{
    abre();
    // Every field a cancelled dialog might clear holds a value first, so that writing an empty
    // text would show as a difference. The password is also needed for the validity prompt to open
    // at all.
    poe("GuValida='V', TipoAtendimento='05', IndicacaoClinica='Dor', NumGuiaSolIntern='P1', Senha='123456'");
    // The values were written past the editor, so it is opened again to load them before the first
    // click.
    f.reset();
    f = std::make_unique<TTISSGuiaSPSADTExamesV400>(Aberturas::GuiaSADTV400{
        .CstNumeroAGUIASPExamesA = ConSaudeVida, .IDDaGuiaSPE = guId});
    f->show();
    const QSqlRecord antes = guia();
    // Two ways of leaving a dialog are covered: its own close button, and reject, which is also
    // what Escape calls on a QDialog.
    const auto fecha = [](QWidget *w) { FormDriver(w).click("btnFechar"); };
    const auto rejeita = [](QWidget *w) { static_cast<QDialog *>(w)->reject(); };
    // Besides the cancels, some answers are given and still must not be written: a provider number
    // of blanks, an empty password, 71 characters where 70 fit and 21 where 20 fit. The last two
    // also expect the message that names the limit. The entries capture by reference and run
    // within this test.
    const QList<std::pair<QString, std::function<void()>>> casos{
        {"DBText6", [&] { dialogs.cancelInput("código do prestador"); }},
        {"DBText6", [&] { dialogs.answerInput("  ", "código do prestador"); }},
        {"DBText12", [&] { dialogs.cancelInput("guia principal"); }},
        {"DBText14", [&] { dialogs.answerInput("", "Informe a senha"); }},
        {"Label8",
         [&] {
             dialogs.answerInput(QString(71, 'x'), "nome social");
             dialogs.answerMessageBox(Dialogs::Ok, "O tamanho máximo para este campo é de 70.");
         }},
        {"DBText7",
         [&] {
             dialogs.answerInput(QString(21, '1'), "código da operadora");
             dialogs.answerMessageBox(Dialogs::Ok, "O tamanho máximo para este campo é de 20.");
         }},
        {"DBText15", [&] { dialogs.onModal("TInformarData", fecha); }},
        {"Label12", [&] { dialogs.onModal("TInformarData", rejeita); }},
        {"DBText40", [&] { dialogs.onModal("TInformarData", fecha); }},
        {"DBText26", [&] { dialogs.onModal("TTipoAtendimento", fecha); }},
        {"DBText26", [&] { dialogs.onModal("TTipoAtendimento", rejeita); }},
        {"Label35", [&] { dialogs.onModal("TTipodeConsulta", rejeita); }},
        {"DBText41", [&] { dialogs.onModal("TIndicacaoClinicaF", fecha); }},
        {"DBMemo1", [&] { dialogs.onModal("TObservacaoJustificativa", fecha); }},
        {"DBText37", [&] { dialogs.answerMessageBox(Dialogs::No, "recem nascido"); }},
        {"DBText39", [&] { dialogs.answerMessageBox(Dialogs::No, "caráter de atendimento"); }},
        {"DBText16",
         [&] {
             dialogs.onModal("TSelecionaContratadoSolicitante", [](QWidget *w) { FormDriver(w).click("btnSair"); });
         }},
        {"DBText25", [&] { dialogs.onModal("TContratadoExecutante", rejeita); }},
        {"DBText31", [&] { dialogs.answerMessageBox(Dialogs::No, "deseja alterar para Cooperativa?"); }},
    };
    for (const auto &[alvo, responde] : casos) {
        SCOPED_TRACE(alvo.toStdString());
        responde();
        clica(f.get(), alvo);
        // The whole row is compared, so an added log line or a changed GuValida fails just as a
        // changed field does.
        EXPECT_EQ(guia(), antes);
    }
    // the newborn question carries the usual caption here
    dialogs.answerMessageBox(Dialogs::No, "recem nascido");
    clica(f.get(), "DBText37");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "VESTREL DIZEZURI");
    // an empty attendance type (the picker's "nothing") changes nothing either
    dialogs.onModal("TTipoAtendimento", [](QWidget *w) {
        auto *grupo = w->findChild<QButtonGroup *>();
        // An exclusive button group does not let its checked button be unchecked, so this must be
        // switched off before the loop can leave the picker with no choice.
        grupo->setExclusive(false);
        for (QAbstractButton *b : grupo->buttons())
            b->setChecked(false);
        FormDriver(w).click("btnSelecionar");
    });
    clica(f.get(), "DBText26");
    EXPECT_EQ(guia(), antes);
}

TEST_F(SADTEdicaoTest, OperatorNumberRulesOnThePromptsAndTheMainGuideNumberClearedOrRefused)
{
    // Saúde Vida's SP/SADT row: password digits only, 6 to 9 characters
    abre();
    // The number is set so that clearing it later has an old value to write into the log line.
    poe("NumGuiaSolIntern='P-1'");
    struct Caso
    {
        QString clicado, resposta, recusa; // recusa empty: written
        QString coluna;
    };
    const QList<Caso> casos{
        {"DBText14", "12A456", "A senha deve conter somente números.", "Senha"},
        {"DBText14", "12345", "O tamanho mínimo da senha não esta correto, confirme o tamanho.", "Senha"},
        {"DBText14", "1234567890", "O tamanho máximo da senha não esta correto, confirme o tamanho.", "Senha"},
        {"DBText14", "654321", "", "Senha"},
        {"DBText12", "", "", "NumGuiaSolIntern"}, // digits-only flag off: cleared
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        const QSqlRecord antes = guia();
        // The answers are queued in the order in which they are used up: first the prompt, then,
        // for a refused value, the message about it.
        dialogs.answerInput(c.resposta);
        if (!c.recusa.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, c.recusa);
        clica(f.get(), c.clicado);
        if (c.recusa.isEmpty()) {
            // Reading the column as text makes a cleared number equal to the empty answer, whether
            // the column holds NULL or an empty string.
            EXPECT_EQ(guia().value(c.coluna).toString(), c.resposta);
        } else {
            EXPECT_EQ(guia(), antes);
        }
    }
    // The last case of the loop cleared the number, so the top entry has the old value and nothing
    // after "para: ".
    EXPECT_TRUE(log().first().endsWith(" - Alterou o código da guia principal de: P-1 para: "));
    // digits only on: clearing the main-guide number is refused; any length without the flag
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.configura_guias SET CfgNumGuiaPrinSoNum='S', "
                             "CfgNumGuiaAtOpNum='N', CfgNumGuiaAtOpMax='S', CfgNumGuiaAtOpMaxNum=3 "
                             "WHERE Op_ID=30001 AND CfgOrigem='E'");
    poe("NumGuiaSolIntern='77'");
    const QSqlRecord antes = guia();
    dialogs.answerInput("", "guia principal");
    dialogs.answerMessageBox(Dialogs::Ok, "O número da guia da guia principal só pode conter números.");
    clica(f.get(), "DBText12");
    EXPECT_EQ(guia(), antes);
    dialogs.answerInput("ABCDEFGH", "código da operadora");
    clica(f.get(), "DBText7");
    EXPECT_EQ(guia().value("NumGuiaOperadora").toString(), "ABCDEFGH");
}

TEST_F(SADTEdicaoTest, DateRangesFollowTheAppointmentHereAndTheAttendanceDateInBilling)
{
    abre();
    const QDate ref = dataConsulta(ConSaudeVida);
    // no password: the validity opens nothing
    poe("Senha=NULL");
    // Without a password the click must end in an error message, and the count of modals still at
    // 0 shows that the date prompt did not open behind it.
    dialogs.answerMessageBox(Dialogs::Ok, SADTEdicao::mensagemSemSenha());
    clica(f.get(), "DBText15");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 0);

    struct Caso
    {
        QString clicado;
        QDate minima, maxima, proposta;
    };
    QDate minima, maxima, proposta;
    // Copies the range and the proposed date out of the open prompt and leaves it by the close
    // button, so the guide stays unchanged and the next case starts from the same data.
    const auto le = [&](QWidget *w) {
        auto *e = w->findChild<QDateEdit *>("Dateedit");
        minima = e->minimumDate();
        maxima = e->maximumDate();
        proposta = e->date();
        FormDriver(w).click("btnFechar");
    };
    // The request date proposes the appointment's own date, while the authorization proposes
    // today. The second expectation holds as long as the clock's day lies within the range, from
    // one month before the appointment to three months after; outside it the proposal would stop
    // at one of the limits.
    for (const Caso &c : {Caso{"DBText40", ref.addMonths(-5), ref, ref},
                          Caso{"Label12", ref.addMonths(-1), ref.addMonths(3), Clock::today()}}) {
        SCOPED_TRACE(c.clicado.toStdString());
        dialogs.onModal("TInformarData", le);
        clica(f.get(), c.clicado);
        EXPECT_EQ(minima, c.minima);
        EXPECT_EQ(maxima, c.maxima);
        EXPECT_EQ(proposta, c.proposta);
    }

    // billing: the guide's attendance date
    const QDate atend(2026, 3, 10);
    // The dates are emptied so that the proposals come from the attendance date and not from a
    // stored value, and a password is set so that its validity can be opened. From 10/03/2026 the
    // request date reaches back to 10/10/2025, and the validity runs from 10/02 to 10/04.
    poe("DataAtendimento='2026-03-10', DataSolicita=NULL, Senha='1234567', SenhaValidade=NULL", kGuiaSemConsulta);
    abreFaturamento();
    for (const Caso &c : {Caso{"DBText40", atend.addMonths(-5), atend, atend},
                          Caso{"DBText15", atend.addMonths(-1), atend.addMonths(1), atend}}) {
        SCOPED_TRACE(c.clicado.toStdString());
        dialogs.onModal("TInformarData", le);
        clica(fat.get(), c.clicado);
        EXPECT_EQ(minima, c.minima);
        EXPECT_EQ(maxima, c.maxima);
        EXPECT_EQ(proposta, c.proposta);
    }
    dialogs.onModal("TInformarData", data(atend.addDays(-2)));
    clica(fat.get(), "lblDataSolicita");
    EXPECT_EQ(guia(kGuiaSemConsulta).value("DataSolicita").toDate(), atend.addDays(-2));
    // There was no earlier date, so the old value is empty and two spaces stand between "de:" and
    // "para:". Two days before 10/03 gives 08/03/2026.
    EXPECT_TRUE(log(kGuiaSemConsulta).first().endsWith(" - Alterou a data de solicitação de:  para: 08/03/2026"));
}

TEST_F(SADTEdicaoTest, AttendanceOtherThanConsultationEmptiesTheConsultationTypeOnItsOwnLine)
{
    abre(); // Saúde Vida, on 4.01.00: "23 - Exames" is a care kind other than "04"
    const auto tipoAt = SeletoresCodigo::tipoAtendimento();
    // The guide starts as a consultation with a type, the one state in which leaving "04" has
    // something to empty.
    poe("TipoAtendimento='04', TipoConsulta='1'");
    dialogs.onModal("TTipoAtendimento", escolhe(tipoAt, "23"));
    clica(f.get(), "DBText26");
    const QSqlRecord g = guia();
    EXPECT_EQ(g.value("TipoAtendimento").toString(), "23");
    EXPECT_EQ(g.value("TipoConsulta").toString(), "");
    const QStringList l = log();
    // One click writes two entries. The change of attendance is logged first and the emptied
    // consultation type after it, so the later entry stands on top and the change is found at
    // index 1.
    EXPECT_TRUE(l.value(0).endsWith(" - " + SADTEdicao::logSemTipoConsulta()));
    EXPECT_TRUE(l.value(1).endsWith(" - Alterou o tipo de atendimento de: 04 para: 23"));
    // to "04": the consultation type stays
    poe("TipoConsulta='2'");
    dialogs.onModal("TTipoAtendimento", escolhe(tipoAt, "04"));
    clica(f.get(), "lblTipoAtendimentoD");
    EXPECT_EQ(guia().value("TipoConsulta").toString(), "2");
    EXPECT_TRUE(log().value(0).endsWith(" - Alterou o tipo de atendimento de: 23 para: 04"));
    // Going to "04" must not add the entry about the emptied type, which would otherwise be on
    // top.
    EXPECT_FALSE(log().value(0).contains("nenhum"));
}

TEST_F(SADTEdicaoTest, EmptyCharacterOffersElectiveAndTheRequesterKeepsACooperativesExecutant)
{
    abre(ConCooperativa);
    // The rest of the test rests on this charge kind, so it stops here if the cooperative's guide
    // was not created with "O".
    ASSERT_EQ(guia().value("GuTipoCobranca").toString(), "O");
    // With nothing stored there is no opposite value to offer, and the question falls back on 1,
    // elective.
    poe("CaraterAtendimento=NULL");
    dialogs.answerMessageBox(Dialogs::Yes, "Alterar o caráter de atendimento para 1 - Eletivo?");
    clica(f.get(), "DBText39");
    EXPECT_EQ(guia().value("CaraterAtendimento").toString(), "1");
    // "No" is the default button, so pressing Enter at the question leaves the guide as it is.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);

    // charge kind "O": the cooperative stays the executant; the requester's data are the clinic's
    const QSqlRecord antes = guia();
    dialogs.onModal("TSelecionaContratadoSolicitante", solicitante(68901));
    clica(f.get(), "DBText16");
    const QSqlRecord g = guia();
    // For a cooperative the three executant columns must keep their values although the requester
    // changes; the requesting party is still filled in with the clinic's data, as checked below.
    for (const char *c : {"CodigoOperadora", "NomeContratadoExecutante", "CnesExecutante"})
        EXPECT_EQ(g.value(c), antes.value(c)) << c;
    EXPECT_EQ(g.value("CnesExecutante").toString(), "0000000");
    EXPECT_EQ(g.value("NomeProfSolicitante").toString(), "Dra. Lívia Sampaio");
    EXPECT_EQ(g.value("ContratadoSolOperadora").toString(), GuiaConsultaGravacao::leClinica(*conn, 1).cnpjCpf);

    // a name longer than the guide's column: refused naming the field, nothing written
    const QSqlRecord antes2 = guia();
    // This doctor's name has 76 characters, "Dr. " followed by 18 times "Nome". The write is
    // refused as a whole, so none of the requester's other columns may change either.
    dialogs.onModal("TSelecionaContratadoSolicitante", solicitante(68902));
    dialogs.acceptError("\"Solicitante\"");
    clica(f.get(), "lblNomeProfSolicitante");
    EXPECT_EQ(guia(), antes2);
    // a register code longer than the executant's column, likewise
    sql("INSERT INTO vestrel35_clientes.cad_contratados (CLI_ID, nomeContratado, codigoOperadoraCNPJ, cnesContratado) "
        "VALUES (1, 'Codigo Longo', '123456789012345', '7654321')");
    DmClinica->dsContratadoSADT->close();
    dialogs.onModal("TContratadoExecutante", usaContratado("Codigo Longo"));
    dialogs.acceptError("\"Cód Op ou CNPJ\"");
    // The comparison still uses the row read before the doctor was refused, so it covers both
    // refusals at once.
    clica(f.get(), "DBText25");
    EXPECT_EQ(guia(), antes2);
}

TEST_F(SADTEdicaoTest, ChargeKindClickSwitchesThroughTheChangeOncePerClick)
{
    abre(ConCooperativa);
    dialogs.answerMessageBox(Dialogs::Yes, GuiaConsultaRegras::perguntaParaConvenio());
    clica(f.get(), "DBText31");
    EXPECT_EQ(guia().value("GuTipoCobranca").toString(), "C");
    EXPECT_TRUE(log().first().endsWith("Alterou o tipo de cobrança para Convênio."));
    // The editor's own copy of the charge kind must follow the database, because the next click
    // decides from the current kind which switch to offer.
    EXPECT_EQ(f->TipodeCobrancaGC, "C");
    // the next click offers the other switch
    dialogs.answerMessageBox(Dialogs::Yes, GuiaConsultaRegras::perguntaParaCooperativa());
    clica(f.get(), "lblTipodeFatura");
    EXPECT_EQ(guia().value("GuTipoCobranca").toString(), "O");
    // Two clicks, two questions: a click that also ran the opposite switch, or asked twice, would
    // raise the count.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::MessageBox), 2);
    // The first editor is closed before abre creates another guide and replaces guId.
    f.reset();

    // private: the message only
    abre(ConParticular);
    const QSqlRecord antes = guia();
    dialogs.answerMessageBox(Dialogs::Ok, GuiaConsultaRegras::mensagemParticular());
    clica(f.get(), "DBText31");
    EXPECT_EQ(guia(), antes);

    // billing, a guide without appointment: refused
    const QSqlRecord semConsulta = guia(kGuiaSemConsulta);
    abreFaturamento();
    dialogs.answerMessageBox(Dialogs::Ok, "Guia de origem de prontuários não podem ser alteradas.");
    clica(fat.get(), "DBText31");
    // The billing editor writes its caption in mixed case, unlike the capitals of the clinic
    // editor's newborn question.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "Vestrel Dizezuri");
    EXPECT_EQ(guia(kGuiaSemConsulta), semConsulta);
}

TEST_F(SADTEdicaoTest, AGuideLinkedToALotByAnotherDeskIsRefusedOnBothSidesAndInsideTheWrite)
{
    abre();
    abreFaturamento();
    // A second connection plays the other desk, so its update reaches the guide without either
    // open editor knowing of it.
    auto outra = makeTestConnection();
    // inside the write: the link lands while the picker is open
    const QSqlRecord antes = guia();
    // The guide is still free when the click is checked, so the picker opens. The link is written
    // while it is open, and the choice is made afterwards, which means the refusal can only come
    // from a check made at the time of writing.
    dialogs.onModal("TRegimeInternacao", [&](QWidget *w) {
        outra->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiFaturada='S', CodigoLote=9 "
                                      "WHERE GuID=%1")
                           .arg(guId));
        // escolhe returns a function, which is called at once with the open picker.
        escolhe(SeletoresCodigo::regimeInternacao(), "02")(w);
    });
    dialogs.answerMessageBox(Dialogs::Ok, GuiaAlteracao::mensagemEmLote());
    clica(f.get(), "DBText28");
    // This row already carries the lot, so it becomes the reference for the clicks below; the
    // comparison with the earlier row is limited to the chosen column and the log.
    const QSqlRecord emLote = guia();
    EXPECT_EQ(emLote.value("RegimeAtendimento"), antes.value("RegimeAtendimento"));
    EXPECT_EQ(emLote.value("GuiLog"), antes.value("GuiLog"));

    // shown before the link: every item refused before anything opens, the provider number too
    outra->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiFaturada='S', CodigoLote=9 "
                                  "WHERE GuID=%1")
                       .arg(kGuiaSemConsulta));
    const QSqlRecord semConsulta = guia(kGuiaSemConsulta);
    // Both editors loaded their guides before the link, so each click has to read the state from
    // the database again instead of trusting what is on screen. One message is queued per click,
    // ahead of anything else the item would ask.
    for (const char *alvo : {"DBText6", "DBText14", "DBText40", "DBText16", "DBText26", "DBText31", "Label7"}) {
        SCOPED_TRACE(alvo);
        dialogs.answerMessageBox(Dialogs::Ok, GuiaAlteracao::mensagemEmLote());
        clica(f.get(), alvo);
    }
    for (const char *alvo : {"Label28", "txtNumGuiaPrestador", "DBText7", "Label12", "DBText25", "DBText37"}) {
        SCOPED_TRACE(alvo);
        dialogs.answerMessageBox(Dialogs::Ok, GuiaAlteracao::mensagemEmLote());
        clica(fat.get(), alvo);
    }
    // The single modal is the picker opened at the start. Together with no input prompts, it shows
    // that the thirteen later clicks were stopped before their dialogs.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 1); // only the first picker ever opened
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Input), 0);
    EXPECT_EQ(guia(), emLote);
    EXPECT_EQ(guia(kGuiaSemConsulta), semConsulta);
}

TEST_F(SADTEdicaoTest, BillingProviderNumberOnItsCaptionIsUniqueInTheClinic)
{
    abre();
    // The number is first given to the clinic editor's guide, so that the billing guide collides
    // with another guide of the same clinic.
    poe("NumGuiaPrestador='CASA-1'");
    const QSqlRecord antes = guia(kGuiaSemConsulta);
    abreFaturamento();
    dialogs.answerInput("CASA-1", "código do prestador");
    // The refusal may come as an error or as a message box. Both answers are queued as optional,
    // and the check after the click requires that the text was shown in one way or the other.
    dialogs.acceptError(GuiaEdicao::mensagemNumeroEmUso()).optional();
    dialogs.answerMessageBox(Dialogs::Ok, GuiaEdicao::mensagemNumeroEmUso()).optional();
    clica(fat.get(), "Label28");
    EXPECT_TRUE(dialogs.sawText(GuiaEdicao::mensagemNumeroEmUso()));
    EXPECT_EQ(guia(kGuiaSemConsulta), antes);
    dialogs.answerInput("FAT-2", "código do prestador");
    clica(fat.get(), "txtNumGuiaPrestador");
    // A free number is written by a click on the value, after the refusal came from a click on the
    // caption, so both places lead to the same edit.
    EXPECT_EQ(guia(kGuiaSemConsulta).value("NumGuiaPrestador").toString(), "FAT-2");
    EXPECT_EQ(guia(kGuiaSemConsulta).value("GuValida").toString(), "A");
}

TEST_F(SADTEdicaoTest, PatientDataComeFromTheGuidesAppointmentWithoutALogLine)
{
    abre();
    const QString logAntes = guia().value("GuiLog").toString();
    // The script changes the patient in the database while the register is open and then rejects
    // the dialog. The guide must still take the new data, so the refresh may not depend on how the
    // register was closed.
    dialogs.onModal("CadastroPacientes", [this](QWidget *w) {
        sql("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome='Iolanda V. Prado', Pac_Matricula2='3000100999' "
            "WHERE Pac_Codigo=56001");
        static_cast<QDialog *>(w)->reject();
    });
    clica(f.get(), "Label7");
    const QSqlRecord r = guia();
    EXPECT_EQ(r.value("NomePaciente").toString(), "Iolanda V. Prado");
    EXPECT_EQ(r.value("NumCarteira").toString(), "3000100999");
    // Data copied from the register is not an edit of the guide itself: the log stays the same,
    // yet the guide has to be validated again.
    EXPECT_EQ(r.value("GuiLog").toString(), logAntes);
    EXPECT_EQ(r.value("GuValida").toString(), "A");
}

TEST_F(SADTEdicaoTest, BillingPatientDataOfAGuideWithoutAppointmentTakeTheCardOfTheGuidesOperator)
{
    abreFaturamento();
    const QString logAntes = guia(kGuiaSemConsulta).value("GuiLog").toString();
    dialogs.onModal("CadastroPacientes", [this](QWidget *w) {
        // The operator's code goes into the first slot and the second is emptied, so the card can
        // only come from Pac_Matricula.
        sql("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome='Maria A. Santos', Op_CodOP=55002, "
            "Pac_Matricula='5500200777', Op_CodOP2=NULL WHERE Pac_Codigo=35001 AND Cli_ID=1");
        static_cast<QDialog *>(w)->reject();
    });
    clica(fat.get(), "lblNumCarteira");
    QSqlRecord r = guia(kGuiaSemConsulta);
    EXPECT_EQ(r.value("NomePaciente").toString(), "Maria A. Santos");
    EXPECT_EQ(r.value("NumCarteira").toString(), "5500200777");
    EXPECT_EQ(r.value("GuiLog").toString(), logAntes);

    // no slot of the guide's operator: the message, nothing written
    const QSqlRecord antes = guia(kGuiaSemConsulta);
    dialogs.onModal("CadastroPacientes", [this](QWidget *w) {
        // The second slot is still NULL from the update above, so once the first one points to
        // 30001 no slot matches the guide's operator.
        sql("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome='Outra', Op_CodOP=30001 WHERE Pac_Codigo=35001");
        static_cast<QDialog *>(w)->reject();
    });
    dialogs.answerMessageBox(Dialogs::Ok, GuiaEdicao::mensagemSemCarteira());
    clica(fat.get(), "Label7");
    // The new name is held back as well: without a card for the operator none of the patient's
    // data is copied.
    EXPECT_EQ(guia(kGuiaSemConsulta), antes);
}

} // namespace sadt_edicao_test

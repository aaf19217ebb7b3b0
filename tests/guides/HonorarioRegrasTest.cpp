// The fee guide's check: a guide as the fee-guide generator leaves it fails exactly its fourteen
// empty values in table order, each rule fails alone, the operator's SP/SADT rules change nothing,
// the lines are read for the clinic's guide only; the date ranges and the period order.
#include "ColorCodes.h"
#include "DataTestConnection.h"
#include "FormDriver.h"
#include "GuiaHonorario.h"
#include "GuiasGeracao.h"
#include "HonorarioRegras.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"

#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace honorario_regras_test {

using namespace HonorarioRegras;

namespace {

// Emptied before each test because the tests write to these tables: GerarGuia creates the guide,
// completa() adds its values and its line, and the first test stores an operator row in
// configura_guias.
const QStringList kTabelasHonorarioRegras{"vestrel35_guias.guia_tuss_novopadrao",
                                          "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                                          "vestrel35_guias.guia_numprestador", "vestrel35_clientes.configura_guias"};

// These fifteen texts are compared character for character with what the check returns, so
// wording, accents and punctuation have to match it exactly. They stand in the order in which the
// check lists its failures, which the expected lists below follow.
const QString kTipo = QStringLiteral("O tipo de cobrança deve ser informado, campo \"Será faturada como\"");
const QString kInternacao = QStringLiteral("O número da guia de internação é obrigatória.");
const QString kCarteira = QStringLiteral("O número da carteirinha do paciente é obrigatório.");
const QString kInicio = QStringLiteral("A data de início do faturamento deve ser informada.");
const QString kFim = QStringLiteral("A data de fim do faturamento deve ser informada.");
const QString kAns = QStringLiteral("O registro da ANS deve ser informado, este campo é obrigatório no TISS.");
const QString kCodLocal =
    QStringLiteral("O Código na Operadora ou o CNPJ do Contratado (Local onde foi executado) não foi informado");
const QString kCnesLocal = QStringLiteral("O CNES do Contratado (Local onde foi executado) não foi informado");
const QString kNomeLocal = QStringLiteral("O Nome do Contratado (Local onde foi executado) não foi informado");
const QString kCodExec = QStringLiteral("O Código na Operadora ou o CNPJ do Contratado executante não foi informado");
const QString kCnesExec = QStringLiteral("O Código CNES do Contratado executante não foi informado");
const QString kNomeExec = QStringLiteral("O Nome do Contratado executante não foi informado");
const QString kNascido = QStringLiteral("O atendimento ao recem nato deve ser informado.");
// This message and the next depend on the guide's lines, not on a header value: one on the number
// of lines shown, the other on whether an authorised line exists. Either can fail without the
// other.
const QString kUmProc = QStringLiteral("Pelo menos 1 procedimento deve ser solicitado.");
const QString kAutorizado = QStringLiteral("Nenhum procedimento esta autorizado.");

// Builds the full text of a refused check: a heading, then the messages in the given order, each
// closed by CR LF. One message m gives "Erros: \r\n" + m + "\r\n". The space after the colon is
// part of the compared text. A guide that passes gives "OK" instead, not a heading without
// messages.
QString erros(const QStringList &mensagens)
{
    QString t = QStringLiteral("Erros: \r\n");
    for (const QString &m : mensagens)
        t += m + QStringLiteral("\r\n");
    return t;
}

// Gives each test a newly generated guide in clinic 1. The helpers share conn and guId: sql() and
// completa() change the stored guide, and confere() reads it again and checks it, so a change made
// by one shows in the next call of the other.
class HonorarioRegrasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset has to come before GerarGuia, since it would otherwise wipe the guide that
        // guId refers to.
        TestDatabase::reset(kTabelasHonorarioRegras);
        conn = makeTestConnection();
        // operator Saúde Vida (30001), patient Maria (35001, card of 30001 in slot 1)
        guId = meusProcedimentos::GerarGuia(*conn, 1, QStringLiteral("Ana"), QStringLiteral("H"),
                                            QDateTime(QDate(2026, 5, 4), QTime(9, 0)), 30001, 1, QString(), 35001);
    }
    // Reads the guide through the stored procedure on each call and keeps nothing between calls. A
    // test that holds on to a returned view therefore keeps the values of that moment, even if the
    // tables change later.
    GuiaVista::Vista vista()
    {
        QSqlQuery q = conn->exec(QStringLiteral("CALL vestrel35_clientes.sp_guiahonorario(1, %1)").arg(guId));
        // The record is copied out before the loop below, because nextResult() moves the query off
        // this row set. With no row the view is built from an empty record.
        const QSqlRecord r = q.next() ? q.record() : QSqlRecord();
        // A MySQL CALL sends a closing status result after its rows. Reading on to the end leaves
        // the connection free for the next statement, which the tests run on this same connection.
        while (q.nextResult()) {
        }
        return GuiaHonorario::vista(r, QSqlRecord());
    }
    // No reader of the shown lines is passed here, so the check counts them itself through conn.
    // LinesAreReadForTheClinicsGuideOnly passes one to replace that count.
    GuiaVista::Verificacao confere() { return honorario(conn.get())->consiste(vista()); }
    // The guide's number goes into %1, so the statement handed in must contain that marker.
    // Without it no row would be tied to this guide.
    void sql(const QString &s) { conn->execute(s.arg(guId)); }
    // Supplies what the generator leaves empty: nine header values and one line. The billing type,
    // card number, ANS registration and newborn flag are not set here because a generated guide
    // already has them.
    void completa()
    {
        sql("UPDATE vestrel35_guias.guia_tuss_novopadrao SET NumGuiaSolIntern='778899', DataInicioFat='2026-05-01', "
            "DatafimFat='2026-05-31', ContratadoSolOperadora='12345678000199', CnesSolicitante='1234567', "
            "NomeContratadoSol='Hospital Central', CodigoOperadora='OP-77', CnesExecutante='7654321', "
            "NomeContratadoExecutante='Equipe Cirúrgica' WHERE GuID=%1");
        // The lines refer to the guide through GuiID, while the header's key is GuID. The quantity
        // must not be 0, or both line rules would still fail.
        sql("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, CodigoProcedimento, "
            "Descricao, Qtde, VrTotal) VALUES (%1, 'P', '31009042', 'Apendicectomia', 1, 800)");
    }

    std::unique_ptr<DbConnection> conn;
    int guId = 0;
};

} // namespace

TEST_F(HonorarioRegrasTest, AGeneratedGuideFailsItsEmptyValuesInTableOrderWhateverTheOperatorsSadtRules)
{
    // the operator's SP/SADT row requiring the hospitalisation number, then waiving it: no difference
    for (const char *exige : {"S", "N"}) {
        SCOPED_TRACE(exige);
        // REPLACE lets the second pass store 'N' over the 'S' of the first instead of failing on a
        // duplicate key.
        TestDatabase::execAsRoot(
            QStringLiteral("REPLACE INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, "
                           "CfgNumGuiaPrin) VALUES (30001, 'E', CURDATE(), %1)")
                .arg(TestDatabase::literal(QLatin1String(exige))));
        const GuiaVista::Verificacao v = confere();
        // Eleven of the fifteen rules fail, in both passes. The four missing here are the billing
        // type, the card, the ANS registration and the newborn flag, which the generator fills in.
        EXPECT_EQ(v.texto, erros({kInternacao, kInicio, kFim, kCodLocal, kCnesLocal, kNomeLocal, kCodExec, kCnesExec,
                                  kNomeExec, kUmProc, kAutorizado}));
        // each section's own item is painted, the line grid once
        EXPECT_EQ(v.marcados,
                  (QStringList{"Nº Guia Internação:", "Data do inicio do Faturamento::", "Data do Fim do Fat.:",
                               GuiaHonorario::kCodigoLocal, GuiaHonorario::kCnesLocal, GuiaHonorario::kContratadoLocal,
                               GuiaHonorario::kCodigoExecutante, GuiaHonorario::kCnesExecutante,
                               GuiaHonorario::kContratadoExecutante, kGradeLinhas}));
    }
}

TEST_F(HonorarioRegrasTest, EachRuleFailsAlone)
{
    completa();
    // The cases below mean something only if the completed guide passes. Otherwise a leftover
    // failure would show up in each of them.
    ASSERT_EQ(confere().texto, "OK");

    // One case: muda is the SET clause that empties a value, desfaz the one that puts it back, and
    // mensagem and item are the single message and the single mark expected in between.
    struct Caso
    {
        const char *muda;
        const char *desfaz;
        QString mensagem;
        QString item;
    };
    // arg() fills the lowest-numbered marker first, so the first call puts the guide's number in
    // %1 although %2 comes earlier in the text. For guide 7 and the RegANS case the result is "SET
    // RegANS='' WHERE GuID=7".
    const QString g = QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET %2 WHERE GuID=%1");
    // The empty values are a mix of '', NULL and, for the hospitalisation number, two blanks,
    // since each form must count as not informed. The ANS registration is restored from the
    // operator's own row in clinic 1, so its number is not repeated here.
    const QList<Caso> casos{
        {"GuTipoCobranca=''", "GuTipoCobranca='C'", kTipo, "Será faturada como:"},
        {"NumGuiaSolIntern='  '", "NumGuiaSolIntern='778899'", kInternacao, "Nº Guia Internação:"},
        {"NumCarteira=NULL", "NumCarteira='0012345678'", kCarteira, "Número da carteira:"},
        {"DataInicioFat=NULL", "DataInicioFat='2026-05-01'", kInicio, "Data do inicio do Faturamento::"},
        {"DatafimFat=NULL", "DatafimFat='2026-05-31'", kFim, "Data do Fim do Fat.:"},
        {"RegANS=''", "RegANS=(SELECT Op_RegANS FROM vestrel35_clientes.cad_operadoras WHERE Op_ID=30001 AND Cli_ID=1)",
         kAns, "Registro na ANS:"},
        {"ContratadoSolOperadora=''", "ContratadoSolOperadora='12345678000199'", kCodLocal,
         GuiaHonorario::kCodigoLocal},
        {"CnesSolicitante=NULL", "CnesSolicitante='1234567'", kCnesLocal, GuiaHonorario::kCnesLocal},
        {"NomeContratadoSol=''", "NomeContratadoSol='Hospital Central'", kNomeLocal, GuiaHonorario::kContratadoLocal},
        {"CodigoOperadora=''", "CodigoOperadora='OP-77'", kCodExec, GuiaHonorario::kCodigoExecutante},
        {"CnesExecutante=''", "CnesExecutante='7654321'", kCnesExec, GuiaHonorario::kCnesExecutante},
        {"NomeContratadoExecutante=''", "NomeContratadoExecutante='Equipe Cirúrgica'", kNomeExec,
         GuiaHonorario::kContratadoExecutante},
        // an empty newborn flag gives the routine's empty text
        {"AtendimentoRN=''", "AtendimentoRN='N'", kNascido, "Atendimento a Recém Nato:"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.muda);
        conn->execute(g.arg(guId).arg(QLatin1String(c.muda)));
        // The view is read again inside confere(), so it sees the value just emptied.
        const GuiaVista::Verificacao v = confere();
        EXPECT_EQ(v.texto, erros({c.mensagem}));
        EXPECT_EQ(v.marcados, QStringList{c.item});
        // The restoring clauses need UTF-8 because one of them contains "Cirúrgica"; read as
        // Latin-1 its accent would be stored garbled. The emptying clauses are plain ASCII.
        conn->execute(g.arg(guId).arg(QString::fromUtf8(c.desfaz)));
        // A value that was not restored ends the test here, before it can add a second message to
        // the next case.
        ASSERT_EQ(confere().texto, "OK");
    }

    // the lines: the view's lines and the table's are read apart (14 and 15 alone)
    const GuiaVista::Vista v = vista();
    // No line shown but one authorised, a pair that lets the first line rule fail without the
    // second. The next check turns it round.
    EXPECT_EQ(consiste(v, Linhas{0, true}).texto, erros({kUmProc}));
    EXPECT_EQ(consiste(v, Linhas{1, false}).texto, erros({kAutorizado}));
    EXPECT_EQ(consiste(v, Linhas{1, false}).marcados, QStringList{kGradeLinhas});
    // a line of quantity 0 is neither shown nor authorised
    sql("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET Qtde=0 WHERE GuiID=%1");
    // With quantity 0 the row still exists, yet both rules fail, in their usual order.
    EXPECT_EQ(confere().texto, erros({kUmProc, kAutorizado}));
}

TEST_F(HonorarioRegrasTest, LinesAreReadForTheClinicsGuideOnly)
{
    completa();
    // The complete guide has exactly one line. This shows that the zero found for clinic 2 below
    // comes from the clinic asked for and not from an empty table.
    EXPECT_EQ(leLinhas(*conn, 1, guId).mostradas, 1);
    EXPECT_TRUE(leLinhas(*conn, 1, guId).autorizadas);
    // the same GuID asked for by another clinic finds no line
    const Linhas outra = leLinhas(*conn, 2, guId);
    EXPECT_EQ(outra.mostradas, 0);
    EXPECT_FALSE(outra.autorizadas);
    // the editor's reader of the lines shown takes the place of the count
    EXPECT_EQ(honorario(conn.get(), [] { return 0; })->consiste(vista()).texto, erros({kUmProc}));
}

TEST_F(HonorarioRegrasTest, TheEditorPaintsTheFailedValuesAndRestoresTheirSectionColours)
{
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    ScriptedDialogs dialogs;
    auto f = std::make_unique<TTISSGuiaHonorarioIndividualV400>(
        Aberturas::GuiaHonorarioV400{.CstNumeroAHonorarioA = -1, .IDDaGuiaSPH = guId}); // its own check by default
    f->show();
    // Reads the background the widget really has, converted to the colour format of the GuiaVista
    // constants. This checks the painting itself, where marcado() reports the mark.
    const auto cor = [&f](const QString &item) {
        return ColorCodes::toWindows(f->valor(item)->palette().color(QPalette::Window));
    };
    // A sample of the failing items from the identification, the place of execution and the
    // executing contractor.
    for (const QString &item : {QStringLiteral("Nº Guia Internação:"), QStringLiteral("Data do Fim do Fat.:"),
                                GuiaHonorario::kCnesLocal, GuiaHonorario::kContratadoExecutante})
        EXPECT_EQ(cor(item), GuiaVista::kCorMarcada) << item.toStdString();
    // These values came filled from the generator, so opening the guide must leave them unmarked.
    for (const QString &item : {QStringLiteral("Nome:"), QStringLiteral("Registro na ANS:"),
                                QStringLiteral("Número da carteira:"), QStringLiteral("Atendimento a Recém Nato:")})
        EXPECT_FALSE(f->marcado(item)) << item.toStdString();
    EXPECT_TRUE(f->marcado(GuiaHonorario::kGradeLinhas)); // no line

    // "Liberar" refused with the whole list, the state kept
    const QString lista = erros({kInternacao, kInicio, kFim, kCodLocal, kCnesLocal, kNomeLocal, kCodExec, kCnesExec,
                                 kNomeExec, kUmProc, kAutorizado});
    // The script names just one of the eleven messages. The whole text of the box is compared
    // after the click.
    dialogs.acceptMessage(kInternacao);
    FormDriver(f.get()).click("btnSave");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Message)->text, lista);
    // State and log are read from the table, so the check covers what was stored and not what the
    // form shows.
    QSqlQuery q = conn->exec(
        QStringLiteral("SELECT GuValida, GuiLog FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId));
    ASSERT_TRUE(q.next());
    // "A" is the state from before the click; a successful release turns it into "F" below.
    EXPECT_EQ(q.value(0).toString(), "A");
    EXPECT_TRUE(q.value(1).toString().contains(QStringLiteral("Erro ao Liberar.: ") + lista));

    // complete: released, every value back to its section's colour
    completa();
    // The missing values were written straight to the tables and the form was not reopened. The
    // second click can succeed only if the check works on the stored guide and not on what the
    // form loaded.
    FormDriver(f.get()).click("btnSave");
    q = conn->exec(QStringLiteral("SELECT GuValida FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "F");
    // The colour to go back to differs by section: the identification items have a colour of their
    // own, the contractor items are white. Restoring one fixed colour would fail one of the two
    // pairs.
    EXPECT_EQ(cor("Nº Guia Internação:"), GuiaVista::kCorIdentificacao);
    EXPECT_EQ(cor("Data do Fim do Fat.:"), GuiaVista::kCorIdentificacao);
    EXPECT_EQ(cor(GuiaHonorario::kCnesLocal), GuiaVista::kCorBranca);
    EXPECT_EQ(cor(GuiaHonorario::kContratadoExecutante), GuiaVista::kCorBranca);
    EXPECT_FALSE(f->marcado(GuiaHonorario::kGradeLinhas));
}

// Needs no fixture: the functions take today's date as an argument, so neither the database nor
// the clock affects the results.
TEST(HonorarioRegrasDatas, RangesAndPeriodOrder)
{
    const QDate hoje(2026, 12, 13);
    // the attendance date: around the stored date
    Intervalo i = intervaloAtendimento(QDate(2026, 5, 4), hoje);
    EXPECT_EQ(i.proposta, QDate(2026, 5, 4));
    EXPECT_EQ(i.minima, QDate(2025, 5, 4));
    EXPECT_EQ(i.maxima, QDate(2026, 8, 4));
    // a billing-period date: around the shown date, or today when empty
    i = intervaloFaturamento(QDateTime(QDate(2026, 1, 31), QTime(0, 0)), hoje);
    EXPECT_EQ(i.proposta, QDate(2026, 1, 31));
    EXPECT_EQ(i.minima, QDate(2025, 1, 31));
    EXPECT_EQ(i.maxima, QDate(2026, 4, 30));
    // An empty value proposes today and also centres the range on it. Three months from 13
    // December lead into the next year.
    i = intervaloFaturamento(QVariant(), hoje);
    EXPECT_EQ(i.proposta, hoje);
    EXPECT_EQ(i.minima, QDate(2025, 12, 13));
    EXPECT_EQ(i.maxima, QDate(2027, 3, 13));
    // Both limits follow the same reading: the last day still belongs to the range and the day
    // after does not.
    EXPECT_TRUE(i.contem(QDate(2027, 3, 13)));
    EXPECT_FALSE(i.contem(QDate(2027, 3, 14)));
    EXPECT_FALSE(i.contem(QDate(2025, 12, 12)));
    // the generic range: a proposal and a reference of their own
    i = intervalo(QVariant(), QDate(2026, 3, 10), hoje, 5, 0);
    EXPECT_EQ(i.proposta, hoje);
    EXPECT_EQ(i.minima, QDate(2025, 10, 10));
    EXPECT_EQ(i.maxima, QDate(2026, 3, 10));

    // the period: only an end before the start with both set
    EXPECT_TRUE(periodoInvertido(QDate(2026, 5, 2), QDate(2026, 5, 1)));
    // A period of a single day is valid, and a missing date at either end gives nothing to
    // compare.
    EXPECT_FALSE(periodoInvertido(QDate(2026, 5, 1), QDate(2026, 5, 1)));
    EXPECT_FALSE(periodoInvertido(QVariant(), QDate(2026, 5, 1)));
    EXPECT_FALSE(periodoInvertido(QDate(2026, 5, 2), QVariant()));
    EXPECT_EQ(mensagemPeriodo(), "A data de fim do faturamento não pode ser anterior à data de início.");
}

} // namespace honorario_regras_test

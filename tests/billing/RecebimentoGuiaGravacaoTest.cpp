// The receipt steps on the test database: what each step writes on an open account, nothing on a
// closed one or on another clinic's guide, the payout mark, whole-or-nothing when the guide's
// update fails, and desks racing on one guide (threads with connections of their own).
#include "AppError.h"
#include "DataTestConnection.h"
#include "DinheiroBanco.h"
#include "FixedClock.h"
#include "MeiosDeCentavo.h"
#include "RecebimentoGuiaFixture.h"
#include "RecebimentoGuiaGravacao.h"
#include "RecebimentoGuiaRegras.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace RecebimentoGuiaGravacaoCasos {

using namespace RecebimentoGuia;
using Acao = RecebimentoGuiaGravacao::Acao;

namespace {

// Expected stamps derive from this instant: kPrefixo spells the same second in the log's format,
// and the tests compare GuDtRecebido with kAgora.date() after a close. The two constants have to
// be changed together.
const QDateTime kAgora(QDate(2026, 4, 5), QTime(9, 8, 7));
// How an expected log entry opens: date, time and the desk name that rec() passes in. Another desk
// name in rec() would make the log comparisons fail.
const QString kPrefixo = QStringLiteral("05/04/2026 09:08:07 - Mesa 1 - ");

// Gives the first row of the query as field name to value and ignores further rows. With no row
// the map stays empty and a lookup in it yields a null QVariant. The query is checked with EXPECT
// because ASSERT returns without a value, which a function returning a map cannot do.
QVariantMap linha(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QVariantMap m;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
    return m;
}

QVariantMap guia(qint64 guId)
{
    return linha(QStringLiteral("SELECT GuRecSitua, GuTotalGlosa, GuRecTotRecebido, GuDtRecebido, GuiLog, "
                                "GuObservacoes FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID = %1")
                     .arg(guId));
}

// "value|kind|reason" of an item line ("-" for null).
QString item(qint64 id)
{
    // Null and 0 have to stay apart: a line not yet informed reads "-|-|-", one denied to nothing
    // reads "0|G|x", and one emptied by Limpa reads "0|-|-". This is how the tables below tell
    // "not written" from "written as 0".
    const QVariantMap m = linha(QStringLiteral("SELECT PValorRec, PTipoRec, PMotivoNaoRecebeGlosa FROM "
                                               "vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiProcedID = %1")
                                    .arg(id));
    QStringList p;
    for (const char *c : {"PValorRec", "PTipoRec", "PMotivoNaoRecebeGlosa"})
        p << (m.value(QLatin1String(c)).isNull() ? QStringLiteral("-") : m.value(QLatin1String(c)).toString());
    return p.join(u'|');
}

QString despesa(qint64 id)
{
    // An expense has two parts here, value and reason, with no kind: a denial down to 2 reais for
    // "m" reads "2|m", a full receipt of 10 reads "10|-".
    const QVariantMap m = linha(QStringLiteral("SELECT Rec_ValorFinal, Out_RecMotivo FROM "
                                               "vestrel35_guias.consulta_outrasdespesas WHERE Out_ID = %1")
                                    .arg(id));
    QStringList p;
    for (const char *c : {"Rec_ValorFinal", "Out_RecMotivo"})
        p << (m.value(QLatin1String(c)).isNull() ? QStringLiteral("-") : m.value(QLatin1String(c)).toString());
    return p.join(u'|');
}

// A fingerprint of the three tables a step may write, one checksum per table. Taken before and
// after a step, two equal strings show that no stored row changed, including rows the test would
// not think of reading.
QString soma()
{
    QSqlQuery q(TestDatabase::connection());
    // The result has one row per table, with the table name in column 0 and the checksum in column
    // 1, hence value(1) below.
    q.exec(QStringLiteral("CHECKSUM TABLE vestrel35_guias.guia_tuss_novopadrao, "
                          "vestrel35_guias.guia_tuss_novopadraoprocedimentos, vestrel35_guias.consulta_outrasdespesas"));
    QString s;
    while (q.next())
        s += q.value(1).toString() + u';';
    return s;
}

class RecebimentoGuiaGravacaoTest : public ::testing::Test
{
protected:
    // The rows are loaded before the connection under test is opened. Tests that loop over cases
    // call carrega() again themselves, since SetUp runs once per test and not once per case.
    void SetUp() override
    {
        RecebimentoGuiaFixture::carrega();
        conn = makeTestConnection();
    }
    // Built on *conn, so it can be called only after SetUp. Clinic 1 is what makes guide 956003
    // foreign in the refusal cases, and "Mesa 1" must match kPrefixo.
    RecebimentoGuiaGravacao rec() { return RecebimentoGuiaGravacao(*conn, 1, QStringLiteral("Mesa 1")); }
    std::unique_ptr<DbConnection> conn;
    // Holds the time at kAgora while the test lives; without it the stamps in the log and the
    // receipt date would follow the real clock and no fixed text could be expected.
    FixedClock clock{kAgora};
};

// One row of the step table: the call to make on freshly loaded rows, and the whole state expected
// afterwards. Lines the step should leave alone are listed too, so a write that goes too far is
// caught.
struct Passo
{
    const char *nome;
    std::function<RecebimentoGuiaGravacao::Resultado(RecebimentoGuiaGravacao &)> faz;
    QStringList itens;    // 9560011, 9560012, 9560013 after the step
    QStringList despesas; // 956001..956004 after the step
    // The guide's totals in reais, although the steps take cents: denying a line of 100 with 3000
    // cents gives glosa 70 and recebido 30.
    double glosa, recebido;
    // Also decides the expected receipt date: a step that sets a state must date the guide today,
    // one that does not must leave the date null.
    QString estado;       // GuRecSitua after (empty: untouched)
    QString log;          // the lines put on top
    bool puladas;
};

// What untouched rows look like, for steps that work on the other kind of line.
const QStringList kItensIntactos{"-|-|-", "-|-|-", "-|-|-"};
const QStringList kDespesasIntactas{"-|-", "-|-", "-|-", "-|-"};

} // namespace

// Kind letters follow the value: T for a line received in full, P for one denied in part, G for
// one denied to 0. Totals are rebuilt from the stored lines, so clearing the lines of 100 and 50
// leaves them at 0, not null, and they count as 150 denied.
TEST_F(RecebimentoGuiaGravacaoTest, EachStepOnAnOpenAccountWritesItsLinesTotalsStateAndLogTogether)
{
    // 3000 cents, the value still received and not the part denied: on the line billed at 100 it
    // leaves 70 denied.
    const RecebimentoGuiaGravacao::Glosa g30{QStringLiteral("não coberto"), 3000};
    // Receiving the whole account adds the items 100 + 50 and the expenses 10 + 5 + 7, giving 172.
    // It writes two log entries, the closing one above the receiving one because new entries go on
    // top. Closing an untouched account gives P with both totals at 0.
    const Passo passos[] = {
        {"one line received", [](auto &r) { return r.item(956001, 9560011, std::nullopt); },
         {"100|T|-", "-|-|-", "-|-|-"}, kDespesasIntactas, 0, 100, "", kPrefixo + kLogRecebeu + "\r\n", false},
        {"one line denied to 30", [&](auto &r) { return r.item(956001, 9560011, g30); },
         {"30|P|não coberto", "-|-|-", "-|-|-"}, kDespesasIntactas, 70, 30, "",
         kPrefixo + "Informou glosa no item: 40301010\r\n", false},
        {"one line denied to 0", [](auto &r) { return r.item(956001, 9560012, RecebimentoGuiaGravacao::Glosa{"x", 0}); },
         {"-|-|-", "0|G|x", "-|-|-"}, kDespesasIntactas, 50, 0, "", kPrefixo + "Informou glosa no item: 40302040\r\n",
         false},
        {"Recebe Todos", [](auto &r) { return r.itens(956001, Acao::Recebe); },
         {"100|T|-", "50|T|-", "-|-|-"}, kDespesasIntactas, 0, 150, "", kPrefixo + kLogRecebeu + "\r\n", true},
        {"Glosa Todos", [](auto &r) { return r.itens(956001, Acao::Glosa, QStringLiteral("sem cobertura")); },
         {"0|G|sem cobertura", "0|G|sem cobertura", "-|-|-"}, kDespesasIntactas, 150, 0, "",
         kPrefixo + kLogGlosouTodos + "\r\n", true},
        {"Limpa Recebido", [](auto &r) { return r.itens(956001, Acao::Limpa); },
         {"0|-|-", "0|-|-", "-|-|-"}, kDespesasIntactas, 150, 0, "", kPrefixo + kLogLimpou + "\r\n", true},
        {"one expense denied", [](auto &r) { return r.despesa(956001, 956003, RecebimentoGuiaGravacao::Glosa{"m", 200}); },
         kItensIntactos, {"-|-", "-|-", "2|m", "-|-"}, 5, 2, "", kPrefixo + "Informou glosa no item: 60000003\r\n", false},
        {"expenses received", [](auto &r) { return r.despesas(956001, Acao::Recebe); },
         kItensIntactos, {"10|-", "5|-", "7|-", "-|-"}, 0, 22, "", kPrefixo + kLogRecebeu + "\r\n", false},
        {"expenses denied", [](auto &r) { return r.despesas(956001, Acao::Glosa, QStringLiteral("g")); },
         kItensIntactos, {"0|g", "0|g", "0|g", "-|-"}, 22, 0, "", kPrefixo + kLogGlosouTodos + "\r\n", false},
        // the marked line and the "02" expense stay out, so the account is only partly received
        {"Receber toda a conta", [](auto &r) { return r.recebeTudo(956001); },
         {"100|T|-", "50|T|-", "-|-|-"}, {"10|-", "5|-", "7|-", "-|-"}, 0, 172, "P",
         kPrefixo + kLogFinalizou + "\r\n" + kPrefixo + kLogRecebeu + "\r\n", true},
        {"Encerrar conta untouched", [](auto &r) { return r.encerra(956001); },
         kItensIntactos, kDespesasIntactas, 0, 0, "P", kPrefixo + kLogEncerrou + "\r\n", false},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        // Reloaded for each case, because the expected totals and log assume that no earlier step
        // has run.
        RecebimentoGuiaFixture::carrega();
        auto r = rec();
        const auto res = p.faz(r);
        EXPECT_TRUE(res.feito);
        EXPECT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
        EXPECT_EQ(res.linhasPuladas, p.puladas);
        EXPECT_EQ((QStringList{item(9560011), item(9560012), item(9560013)}), p.itens);
        EXPECT_EQ((QStringList{despesa(956001), despesa(956002), despesa(956003), despesa(956004)}), p.despesas);
        EXPECT_EQ(item(9560014), "-|-|-") << "a line without quantity is never touched";
        const QVariantMap g = guia(956001);
        EXPECT_DOUBLE_EQ(g.value("GuTotalGlosa").toDouble(), p.glosa);
        EXPECT_DOUBLE_EQ(g.value("GuRecTotRecebido").toDouble(), p.recebido);
        EXPECT_EQ(g.value("GuRecSitua").toString(), p.estado);
        // A null column reads as an invalid QDate, which equals QDate(); a step that dated the
        // guide without closing it would fail here.
        EXPECT_EQ(g.value("GuDtRecebido").toDate(), p.estado.isEmpty() ? QDate() : kAgora.date());
        // Compares the whole log: the text the rows are loaded with, "antes", must survive below
        // the new entries.
        EXPECT_EQ(g.value("GuiLog").toString(), p.log + "antes\r\n");
    }
}

// Two kinds of refusal are kept apart. A guide or line that exists but may not be written gives a
// message with encontrada true; a guide of another clinic, or a line that belongs to another
// guide, gives encontrada false and no message, so the caller learns nothing about it. In both,
// feito is false and the tables stay as they were.
TEST_F(RecebimentoGuiaGravacaoTest, AClosedAccountAMarkedLineAWrongValueOrAnotherClinicWriteNothing)
{
    struct Caso
    {
        const char *nome;
        qint64 guia;
        // Null leaves the account open, so that the refusal comes from the line, the value or the
        // owner and not from a closed state.
        const char *situacao; // closes 956001 first when set
        std::function<RecebimentoGuiaGravacao::Resultado(RecebimentoGuiaGravacao &)> faz;
        QString recusa;
        bool encontrada;
    };
    // Limits are tried just past the edge: 5001 cents on a line billed at 50, and a reason of 46
    // characters, too long for an expense. The expected text of the latter comes from
    // recusaMotivo, so it follows the rule if the limit changes. Item 9560021 belongs to guide
    // 956002, so asking for it through 956001 must not find it.
    const Caso casos[] = {
        {"closed R: one line", 956001, "R", [](auto &r) { return r.item(956001, 9560011, std::nullopt); }, kMsgEncerrada, true},
        {"closed P: Recebe Todos", 956001, "P", [](auto &r) { return r.itens(956001, Acao::Recebe); }, kMsgEncerrada, true},
        {"closed G: expenses", 956001, "G", [](auto &r) { return r.despesas(956001, Acao::Limpa); }, kMsgEncerrada, true},
        {"closed: receive all", 956001, "R", [](auto &r) { return r.recebeTudo(956001, true); }, kMsgEncerrada, true},
        {"closed: close", 956001, "P", [](auto &r) { return r.encerra(956001); }, kMsgEncerrada, true},
        {"marked line", 956001, nullptr, [](auto &r) { return r.item(956001, 9560013, std::nullopt); },
         kMsgLinhaRepassada, true},
        {"value above the billed one", 956001, nullptr,
         [](auto &r) { return r.item(956001, 9560012, RecebimentoGuiaGravacao::Glosa{"m", 5001}); }, kMsgValorAcima, true},
        {"reason too long", 956001, nullptr,
         [](auto &r) { return r.despesas(956001, Acao::Glosa, QString(46, u'x')); },
         recusaMotivo(QString(46, u'x'), kMaxMotivoDespesa), true},
        {"another clinic's guide", 956003, nullptr, [](auto &r) { return r.recebeTudo(956003); }, QString(), false},
        {"another clinic's remarks", 956003, nullptr, [](auto &r) { return r.incluiObservacao(956003, "x"); }, QString(),
         false},
        {"a line of another guide", 956001, nullptr, [](auto &r) { return r.item(956001, 9560021, std::nullopt); },
         QString(), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        RecebimentoGuiaFixture::carrega();
        if (c.situacao)
            RecebimentoGuiaFixture::situacao(956001, c.situacao);
        // Taken after the account is closed by the fixture; taken earlier, that write would itself
        // show up as a difference.
        const QString antes = soma();
        auto r = rec();
        const auto res = c.faz(r);
        EXPECT_FALSE(res.feito);
        EXPECT_EQ(res.recusa, c.recusa);
        EXPECT_EQ(res.encontrada, c.encontrada);
        // Covers log and remarks as well: a refused step may not leave an entry either.
        EXPECT_EQ(soma(), antes);
    }
}

// The steps run one after another on the same guide, and each check builds on the state left by
// the one before, so their order matters.
TEST_F(RecebimentoGuiaGravacaoTest, ReopenDateAndRemarks)
{
    RecebimentoGuiaFixture::situacao(956001, "P");
    auto r = rec();
    EXPECT_TRUE(r.reabre(956001).feito);
    QVariantMap g = guia(956001);
    EXPECT_EQ(g.value("GuRecSitua").toString(), "A");
    EXPECT_EQ(g.value("GuiLog").toString(), kPrefixo + kLogReabriu + "\r\nantes\r\n");
    // Reopening has no closed-state precondition, unlike the steps that write lines.
    EXPECT_TRUE(r.reabre(956001).feito) << "reopening an open guide writes A and a line again";

    EXPECT_TRUE(r.informaData(956001, QDate(2026, 3, 30)).feito);
    g = guia(956001);
    EXPECT_EQ(g.value("GuDtRecebido").toDate(), QDate(2026, 3, 30));
    // Compares just the start, since the entries of the two reopenings stand below this one.
    EXPECT_TRUE(g.value("GuiLog").toString().startsWith(kPrefixo + "Informou a data de recebimento: 30/03/2026\r\n"));
    // closing replaces the date by today
    EXPECT_EQ(r.encerra(956001).estado, "P");
    // The date typed above, 30/03/2026, is gone: the guide now carries the day of the fixed clock.
    EXPECT_EQ(guia(956001).value("GuDtRecebido").toDate(), kAgora.date());

    // three remarks past 200 characters, kept whole, newest first
    const QString a(120, u'a'), b(120, u'b'), c = QStringLiteral("terceira\r\nlinha\r\n");
    for (const QString &t : QStringList{a + "\r\n", b + "\r\n", c})
        ASSERT_TRUE(r.incluiObservacao(956001, t).feito);
    // Every remark gets this heading, and its own line breaks are kept. The first two alone come
    // to 240 characters, so a column or a cut at 200 would lose text. The exact comparison also
    // needs the guide to start without remarks.
    const QString cab = kPrefixo + QStringLiteral("Incluiu a observação: \r\n");
    EXPECT_EQ(guia(956001).value("GuObservacoes").toString(), cab + c + cab + b + "\r\n" + cab + a + "\r\n");
}

TEST_F(RecebimentoGuiaGravacaoTest, AFailedGuideUpdateLeavesLinesAndTotalsAsTheyWere)
{
    // Makes the database itself refuse any update of guide 956001, whichever columns it sets.
    // SQLSTATE 45000 is the general state for errors raised by user code, and its message lets the
    // test recognise this failure. Item and expense rows have no such trigger, so their writes
    // could succeed and must then be undone.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_guias.tr_teste_falha_recebimento BEFORE UPDATE ON vestrel35_guias.guia_tuss_novopadrao "
        "FOR EACH ROW BEGIN IF NEW.GuID = 956001 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'; "
        "END IF; END"));
    const QString antes = soma();
    auto r = rec();
    // The checks here are non-fatal, so that control still reaches the DROP TRIGGER below; a
    // trigger left behind would break later tests that update this guide.
    try {
        r.recebeTudo(956001);
        ADD_FAILURE() << "the failure must reach the caller";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("falha de teste"))) << e.message().toStdString();
    }
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER vestrel35_guias.tr_teste_falha_recebimento"));
    // The step must be one transaction: if lines were committed before the guide's update failed,
    // the item and expense checksums would differ.
    EXPECT_EQ(soma(), antes);
    EXPECT_EQ(item(9560011), "-|-|-");
}

// Eight desks each write a different line of one guide at the same moment. Unless the steps take
// turns, one desk can total the lines before another's write is visible and then overwrite the
// newer total, or lose the other's log entry. Twenty rounds give the timing a chance to vary.
TEST_F(RecebimentoGuiaGravacaoTest, DesksRacingOnOneGuideKeepTotalsEqualToTheStoredLines)
{
    for (int rodada = 0; rodada < 20; ++rodada) {
        SCOPED_TRACE(rodada);
        RecebimentoGuiaFixture::carrega();
        // Each thread works on the connection it is handed and makes no test assertion; errors
        // come back as texts and are checked on the main thread.
        const auto erros = onThreads(8, [](int i, DbConnection &c) {
            RecebimentoGuiaGravacao r(c, 1, QStringLiteral("Mesa %1").arg(i));
            if (i % 2)
                r.item(956004, 9560041 + i, std::nullopt);
            else
                r.item(956004, 9560041 + i, RecebimentoGuiaGravacao::Glosa{QStringLiteral("m"), 400});
        });
        for (const QString &e : erros)
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        const QVariantMap g = guia(956004);
        // Four odd desks receive 10 in full and four even desks 4 of 10, so 40 + 16 = 56 is
        // received and 4 times 6 = 24 denied.
        EXPECT_DOUBLE_EQ(g.value("GuRecTotRecebido").toDouble(), 4 * 10 + 4 * 4);
        EXPECT_DOUBLE_EQ(g.value("GuTotalGlosa").toDouble(), 4 * 6);
        const QString log = g.value("GuiLog").toString();
        // The separators around the desk name make the match exact, and a count of 1 rules out
        // both a lost and a repeated entry.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(log.count(QStringLiteral(" - Mesa %1 - ").arg(i)), 1) << log.toStdString();
    }
}

// Two orders are allowed and the test accepts either, but nothing between them: line first, then
// the close finds 100 received; or close first, then the line step is refused and 0 is received.
TEST_F(RecebimentoGuiaGravacaoTest, ClosingAgainstALineStepEitherCountsTheStepOrRefusesIt)
{
    for (int rodada = 0; rodada < 20; ++rodada) {
        SCOPED_TRACE(rodada);
        RecebimentoGuiaFixture::carrega();
        // Sized before the threads start, so that each writes its own element and the vector never
        // moves.
        std::vector<RecebimentoGuiaGravacao::Resultado> res(2);
        const auto erros = onThreads(2, [&](int i, DbConnection &c) {
            RecebimentoGuiaGravacao r(c, 1, QStringLiteral("Mesa"));
            res[size_t(i)] = i == 0 ? r.encerra(956002) : r.item(956002, 9560021, std::nullopt);
        });
        for (const QString &e : erros)
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        const QVariantMap g = guia(956002);
        if (res[1].feito) // the line landed first: the close counted it
            EXPECT_EQ(g.value("GuRecSitua").toString(), "P") << "the consultation's expense is still open";
        else
            EXPECT_EQ(res[1].recusa, kMsgEncerrada);
        // A refused line step must leave no amount behind, and an accepted one may not be lost by
        // the close.
        EXPECT_DOUBLE_EQ(g.value("GuRecTotRecebido").toDouble(), res[1].feito ? 100.0 : 0.0);
    }
}

// Order matters in the setup: the expenses are received in full first, then expense 956001 is
// brought from 10 down to 4. The other way round, the mass step would write 10 over it.
TEST_F(RecebimentoGuiaGravacaoTest, TheReceiptViewSumsEachCategoryForTheClinicOnly)
{
    auto r = rec();
    r.item(956001, 9560011, RecebimentoGuiaGravacao::Glosa{"m", 3000});
    r.despesas(956001, Acao::Recebe);
    r.despesa(956001, 956001, RecebimentoGuiaGravacao::Glosa{"m", 400});
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("CALL vestrel35_clientes.sp_listaguiarecedimento(1, 956001)")));
    ASSERT_TRUE(q.next());
    const QSqlRecord rec = q.record();
    // Looks columns up by name, so the test does not depend on their order in the routine's
    // result.
    auto v = [&](const char *c) { return q.value(rec.indexOf(QLatin1String(c))).toDouble(); };
    // Billed items count whether informed or not, here 100 + 50 + 20, while the denied sum takes
    // just the 70 cut from the informed line.
    EXPECT_DOUBLE_EQ(v("VrTotalProced"), 170);
    EXPECT_DOUBLE_EQ(v("VrTotalProcedGlosa"), 70);
    EXPECT_DOUBLE_EQ(v("VrTotalProcedRecebido"), 30);
    EXPECT_DOUBLE_EQ(v("VrTotalGasesGlosado"), 6);
    EXPECT_DOUBLE_EQ(v("VrTotalGasesRecebidos"), 4);
    EXPECT_DOUBLE_EQ(v("VrTotalDiariasRecebido"), 5);
    EXPECT_DOUBLE_EQ(v("VrTotalTaxasAlugueisRecebido"), 7);
    EXPECT_DOUBLE_EQ(v("VrTotalMedicamentoRecebidos"), 0);
    // 70 from the items and 6 from the gases expense; the received sum below is 30 + 4 + 5 + 7 =
    // 46.
    EXPECT_DOUBLE_EQ(v("VrTotalGeralGlosado"), 76);
    EXPECT_DOUBLE_EQ(v("VrTotalGeralRecebido"), 46);
    EXPECT_EQ(q.value(rec.indexOf("Situacaoguia")).toString(), "Pendente");
    EXPECT_EQ(q.value(rec.indexOf("Op_Fantasia")).toString().isEmpty(), false);
    // A CALL leaves a further result after its rows. Both are read to the end so that the same
    // connection can take the next statement.
    while (q.next()) {}
    while (q.nextResult()) {}

    for (const auto &[letra, texto] : {std::pair{"R", "Totalmente Recebida"}, std::pair{"P", "Parcialmente Recebida"},
                                       std::pair{"G", "Totalmente Glosada"}, std::pair{"A", "Pendente"}}) {
        RecebimentoGuiaFixture::situacao(956001, letra);
        QSqlQuery s(TestDatabase::connection());
        ASSERT_TRUE(s.exec(QStringLiteral("CALL vestrel35_clientes.sp_listaguiarecedimento(1, 956001)")));
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.value(s.record().indexOf("Situacaoguia")).toString(), texto);
    }
    // The routine is asked as clinic 1 for a guide of another clinic: it must answer with no row,
    // not with an empty or zeroed one.
    QSqlQuery outra(TestDatabase::connection());
    ASSERT_TRUE(outra.exec(QStringLiteral("CALL vestrel35_clientes.sp_listaguiarecedimento(1, 956003)")));
    EXPECT_FALSE(outra.next()) << "another clinic's guide gives no row";
}

// Each received and denied sum of the view is brought to the cent by the program's one rule (the
// routine's sf_centavo), not by ROUND(x, 2): a line received at 1,005 shows 1,01. One item line and
// one gases expense line get the amount; the others are not received.
TEST_F(RecebimentoGuiaGravacaoTest, TheReceiptViewRoundsEachSumToTheCentByTheOneRule)
{
    // The expected cents, taken from the program's own money type, so routine and program are held
    // to the same rounding.
    const auto centavos = [](double reais) { return Dinheiro::deReais(reais).centavos(); };
    for (const MeiosDeCentavo::Caso &c : MeiosDeCentavo::casos()) {
        // Seventeen significant digits carry a double without loss, and the exponent makes the
        // server read the literal as a DOUBLE; without it, it would be an exact DECIMAL and the
        // half-cent cases would not be the same numbers.
        const QString literal = QString::number(c.reais, 'g', 17) + QStringLiteral("e0");
        // Other lines are set back to null, so each sum contains one amount. Both statements take
        // the same literal, as arg() replaces every %1.
        TestDatabase::execAsRoot(
            QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PValorRec = "
                           "IF(GuiProcedID = 9560011, %1, NULL) WHERE GuiID = 956001;"
                           "UPDATE vestrel35_guias.consulta_outrasdespesas SET Rec_ValorFinal = "
                           "IF(Out_ID = 956001, %1, NULL) WHERE GuID = 956001")
                .arg(literal));
        QSqlQuery q(TestDatabase::connection());
        ASSERT_TRUE(q.exec(QStringLiteral("CALL vestrel35_clientes.sp_listaguiarecedimento(1, 956001)")));
        ASSERT_TRUE(q.next());
        const QSqlRecord rec = q.record();
        auto v = [&](const char *col) {
            return DinheiroBanco::le(q.value(rec.indexOf(QLatin1String(col)))).centavos();
        };
        // Subtracted as doubles and rounded afterwards, the order expected of the routine;
        // rounding the received value first could give another cent.
        const double procedGlosa = 100 - c.reais, gasesGlosa = 10 - c.reais; // line total less received
        EXPECT_EQ(v("VrTotalProcedRecebido"), c.centavos) << c.reais;
        EXPECT_EQ(v("VrTotalGasesRecebidos"), c.centavos) << c.reais;
        EXPECT_EQ(v("VrTotalProcedGlosa"), centavos(procedGlosa)) << c.reais;
        EXPECT_EQ(v("VrTotalGasesGlosado"), centavos(gasesGlosa)) << c.reais;
        // The general sum is rounded once, not added up from rounded parts: two amounts of 1,005
        // make 2,01, though each alone shows 1,01 and these would add up to 2,02.
        EXPECT_EQ(v("VrTotalGeralRecebido"), centavos(c.reais + c.reais)) << c.reais;
        EXPECT_EQ(v("VrTotalGeralGlosado"), centavos(procedGlosa + gasesGlosa)) << c.reais;
        EXPECT_EQ(v("VrTotalDiariasRecebido"), 0) << c.reais;
        // Emptied in every round, because the next one calls the routine on this connection again.
        while (q.next()) {
        }
        while (q.nextResult()) {
        }
    }
}

} // namespace RecebimentoGuiaGravacaoCasos

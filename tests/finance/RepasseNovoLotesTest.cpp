// The 4.00 payout lots on the database: the routines' lines, sums, lots and doctors per
// situation (another clinic's rows kept out); the lot service's changes with their log lines and
// frozen values; desks racing for a doctor's lot or a line; and series cut by a lost connection.
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "FixedClock.h"
#include "MeiosDeCentavo.h"
#include "RepasseNovoFixture.h"
#include "RepasseNovoLotes.h"
#include "Session.h"
#include "TestSession.h"

#include <gtest/gtest.h>

#include <QMutex>

namespace RepasseNovoLotesCasos {

using namespace RepasseNovoTeste;
using namespace RepasseNovo;

namespace {

// guides
constexpr qint64 kFechada = 965101, kAguarda = 965102, kCancelada = 965103, kParticular = 965104,
                 kOutraClinica = 965105, kParcial = 965106;
// lines
constexpr qint64 kL1 = 965201, kL2 = 965202, kL3 = 965203, kL4 = 965204, kL5 = 965205, kL6 = 965206, kL7 = 965207,
                 kL8 = 965208, kL9 = 965209, kL10 = 965210;
// lots
constexpr qint64 kLoteAberto = 965301, kLotePago = 965302, kLoteX = 965303, kLoteB = 965304, kLoteOutra = 965305;

// One doctor's lines cover the grounds for being listed or left out, and the lots cover open,
// paid, unlabelled and other-clinic ones. The tests call the service directly and read the results
// back from the tables, so they compare what was stored as well as what was returned.
class RepasseNovoLotesTest : public ::testing::Test
{
protected:
    // The tables are reset before the inserts, as the ids are fixed. kL4 to kL7 and kL9 must stay
    // out of kMed's lists in clinic 1, each for one reason: cancelled guide, billing type 'P',
    // another doctor, another clinic's guide and quantity 0. kL8 is already in the open lot.
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        conn = makeTestConnection();
        medicos();
        guia({.id = kFechada});
        guia({.id = kAguarda, .recebida = ""});
        guia({.id = kCancelada, .status = "E"});
        guia({.id = kParticular, .cobranca = "P"});
        guia({.id = kOutraClinica, .cli = 2});
        guia({.id = kParcial, .recebida = "P"});
        linha({.id = kL1, .guia = kFechada, .total = 100, .uco = 5.0, .filme = 3.0, .tipoRec = "T", .valorRec = 80.0});
        linha({.id = kL2, .guia = kParcial, .total = 60, .tipoRec = "P", .valorRec = 50.0, .dia = QDate(2025, 3, 2)});
        linha({.id = kL3, .guia = kAguarda, .total = 40});
        linha({.id = kL4, .guia = kCancelada});
        linha({.id = kL5, .guia = kParticular});
        linha({.id = kL6, .guia = kFechada, .med = kMedB});
        linha({.id = kL7, .guia = kOutraClinica}); // the doctor's key on another clinic's guide
        linha({.id = kL8, .guia = kFechada, .total = 30, .lote = kLoteAberto, .pago = 30});
        linha({.id = kL9, .guia = kFechada, .qtde = 0});
        // The dates put kMed's lots in the order open, paid, 'X'. Clinic 2's lot is the newest of
        // all and would come first if the clinic were not filtered.
        lote(kLoteAberto, "A", kMed, 1, "2025-03-05 10:00:00");
        lote(kLotePago, "P", kMed, 1, "2025-02-01 10:00:00");
        lote(kLoteX, "X", kMed, 1, "2025-01-01 10:00:00");
        lote(kLoteB, "A", kMedB);
        lote(kLoteOutra, "A", kMed, 2, "2025-04-01 10:00:00");
    }

    // Builds a new service for each call on the shared connection, so a test sees what was stored
    // and not what an earlier service object remembered.
    RepasseNovoLotes servico(qint64 cli = 1) { return RepasseNovoLotes(*conn, cli); }
    // Keeps the order of the list, so comparing ids checks the sorting too.
    static QList<qint64> ids(const QList<Linha> &l)
    {
        QList<qint64> r;
        for (const Linha &x : l)
            r << x.guiProcedID;
        return r;
    }
    // Gives the newest log line, as entries are put on top. Tests that take section(" - ", 2) of
    // it drop the date and the user and compare the action alone.
    static QString topo(qint64 lote) { return logLote(lote).section(QStringLiteral("\r\n"), 0, 0); }

    FixedClock relogio{QDateTime(QDate(2025, 3, 20), QTime(10, 0))};
    std::unique_ptr<DbConnection> conn;
};

TEST_F(RepasseNovoLotesTest, RoutinesListTheLinesOfEachSituationAndSumExactlyThem)
{
    // 'L' takes the received lines, fully or in part, 'A' those awaiting receipt, 'T' both, and
    // 'O' the lines of the given lot. In 'T' kL2, dated 02/03, comes after kL3 although its id is
    // lower, so the order is not by line id. Clinic 2's lot gives clinic 1 an empty list.
    const struct
    {
        const char *situacao;
        qint64 lote;
        QList<qint64> esperadas;
    } casos[] = {{"L", 0, {kL1, kL2}},
                 {"A", 0, {kL3}},
                 {"T", 0, {kL1, kL3, kL2}},
                 {"O", kLoteAberto, {kL8}},
                 {"O", kLoteOutra, {}}};
    for (const auto &c : casos) {
        const auto r = servico().linhas(kMed, QString::fromLatin1(c.situacao), c.lote);
        EXPECT_EQ(ids(r.linhas), c.esperadas) << c.situacao;
        // The expected sums are added up from the lines just returned, so a filter that differed
        // between the list and the sums would show as a mismatch.
        double total = 0, recebido = 0, uco = 0;
        for (const Linha &l : r.linhas) {
            total += l.vrTotal.toDouble();
            recebido += l.pValorRec.toDouble();
            uco += l.vrUCO.toDouble();
        }
        EXPECT_DOUBLE_EQ(r.somas.total.emReais(), total) << c.situacao;
        EXPECT_DOUBLE_EQ(r.somas.recebido.emReais(), recebido) << c.situacao;
        EXPECT_DOUBLE_EQ(r.somas.uco.emReais(), uco) << c.situacao;
    }
    const auto l = servico().linhas(kMed, "L").linhas;
    // l[0] is kL1: 80 received less UCO 5 and film 3.
    EXPECT_DOUBLE_EQ(l[0].vrPgFinal.emReais(), 72.0);
    EXPECT_EQ(l[0].cvnNome, "Saúde Vida");
    EXPECT_EQ(l[0].guRecSitua, "R");
    // the other clinic sees its own line only
    EXPECT_EQ(ids(servico(2).linhas(kMed, "L").linhas), QList<qint64>{kL7});
}

// The sums routine brings each total to the cent by the program's one rule (sf_centavo), not by
// ROUND(x, 2): the open lot's one line billed, received and with UCO at 1,005 sums to 1,01.
TEST_F(RepasseNovoLotesTest, TheSumsAreToTheCentByTheOneRule)
{
    for (const MeiosDeCentavo::Caso &c : MeiosDeCentavo::casos()) {
        // Seventeen significant digits carry the double over unchanged, and the e0 makes MySQL
        // read the literal as floating point and not as an exact decimal. The half cent thus
        // reaches the statement with its binary error, which is the case the rounding has to get
        // right.
        sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET VrTotal = %1, "
                           "PValorRec = %1, VrUCO = %1 WHERE GuiProcedID = %2")
                .arg(QString::number(c.reais, 'g', 17) + QStringLiteral("e0"))
                .arg(kL8));
        const auto r = servico().linhas(kMed, QStringLiteral("O"), kLoteAberto);
        // kL8 is alone in the lot, so each sum is that one value brought to the cent, with no
        // second line to hide a wrong one.
        ASSERT_EQ(ids(r.linhas), QList<qint64>{kL8});
        // Compared as whole cents, which keeps floating point out of the check itself.
        EXPECT_EQ(r.somas.total.centavos(), c.centavos) << c.reais;
        EXPECT_EQ(r.somas.recebido.centavos(), c.centavos) << c.reais;
        EXPECT_EQ(r.somas.uco.centavos(), c.centavos) << c.reais;
    }
}

TEST_F(RepasseNovoLotesTest, LotsComeNewestFirstWithTheirTextsAndDoctorsBySituation)
{
    const auto lotes = servico().lotes(kMed);
    // Four lots carry kMed's key, but kLoteOutra belongs to clinic 2 and must not appear.
    ASSERT_EQ(lotes.size(), 3);
    EXPECT_EQ(lotes[0].lookup, QStringLiteral("Lote %1 - 05/03/2025 - Aberto").arg(kLoteAberto));
    EXPECT_EQ(lotes[1].lookup, QStringLiteral("Lote %1 - 01/02/2025 - Pago").arg(kLotePago));
    EXPECT_EQ(lotes[1].formaPGD, "Transferência");
    // A situation with no text of its own, here 'X', leaves the label without its last part and
    // without the dash before it.
    EXPECT_EQ(lotes[2].lookup, QStringLiteral("Lote %1 - 01/01/2025").arg(kLoteX));
    EXPECT_EQ(lotes[2].situacaoD, "");

    // Keeps only the fixture's two clinic 1 doctors, so other names in the result would not upset
    // the comparison.
    auto nomes = [&](const char *s) {
        QStringList r;
        for (const auto &m : servico().medicos(QString::fromLatin1(s)))
            if (m.id == kMed || m.id == kMedB)
                r << m.nome;
        return r;
    };
    // Bruno appears under 'L' through kL6. Under 'A' only Clara has a line, kL3, and under 'O' he
    // is missing because his open lot kLoteB has no lines.
    EXPECT_EQ(nomes("L"), (QStringList{"Dr. Bruno Repasse", "Dra. Clara Repasse"}));
    EXPECT_EQ(nomes("A"), QStringList{"Dra. Clara Repasse"});
    EXPECT_EQ(nomes("O"), QStringList{"Dra. Clara Repasse"});
}

TEST_F(RepasseNovoLotesTest, IncludedLineKeepsTheValueFrozenAtInclusion)
{
    // nullopt means the change was made; a text would be the refusal. The inclusion stores the
    // payout in the line, 80 - 5 - 3 = 72. Raising the received value to 90 afterwards would give
    // 82 if the payout were worked out again, but the lot must still add 72 to kL8's 30.
    EXPECT_EQ(servico().inclui(kMed, kLoteAberto, {kL1}, kLogIncluiu), std::nullopt);
    EXPECT_EQ(repasse(kL1), QStringLiteral("%1|F|72.00").arg(kLoteAberto));
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PValorRec = 90 WHERE "
                       "GuiProcedID = %1")
            .arg(kL1));
    // lotes() puts the newest first, so index 0 is kLoteAberto.
    const auto carga = servico().carregaLote(servico().lotes(kMed)[0]);
    EXPECT_DOUBLE_EQ(carga.totais.linhas.emReais(), 72.0 + 30.0);
    EXPECT_EQ(topo(kLoteAberto), "20/03/2025 10:00:00 - " + Session.LoginPor + " - Incluiu um procedimento ao lote. ");
    EXPECT_TRUE(logLote(kLoteAberto).endsWith("linha antiga\r\n"));
}

TEST_F(RepasseNovoLotesTest, IncludeAllAndRemoveAllMoveEveryLineWithOneLogLineAndKeepTheExtras)
{
    extra(965401, kLoteAberto, "00", -10);
    // 'T' offers the line awaiting receipt too, so kL3 goes in with the rest. It has no received
    // value, and its payout is the billed 40.
    const auto ofertadas = servico().linhas(kMed, "T").linhas;
    EXPECT_EQ(servico().inclui(kMed, kLoteAberto, ids(ofertadas), kLogIncluiuTodos), std::nullopt);
    EXPECT_EQ(repasse(kL2), QStringLiteral("%1|F|50.00").arg(kLoteAberto));
    EXPECT_EQ(repasse(kL3), QStringLiteral("%1|F|40.00").arg(kLoteAberto));
    // The whole series gets one entry, not one for each line.
    EXPECT_EQ(logLote(kLoteAberto).count("Incluiu todos os procedimentos ao lote."), 1);
    EXPECT_TRUE(servico().linhas(kMed, "T").linhas.isEmpty());

    const auto carga = servico().carregaLote(servico().lotes(kMed)[0]);
    // Three lines included, kL8 that was there before, and the extra.
    EXPECT_EQ(carga.totais.itens, 5);
    QList<qint64> linhasDoLote;
    // The loaded lot mixes guide lines, marked "G", with extras, marked "D". Only the guide lines'
    // ids go to remove(), so the extra stays behind and the lot ends at -10.
    for (const Linha &l : carga.linhas)
        if (l.origemDados == "G")
            linhasDoLote << l.guiProcedID;
    EXPECT_EQ(servico().remove(kMed, kLoteAberto, linhasDoLote, kLogRemoveuTodos), std::nullopt);
    for (qint64 l : {kL1, kL2, kL3, kL8})
        EXPECT_EQ(repasse(l), "-|-|0.00") << l;
    EXPECT_EQ(topo(kLoteAberto).section(" - ", 2), "Removeu todos os procedimentos do lote. ");
    const auto depois = servico().carregaLote(servico().lotes(kMed)[0]);
    ASSERT_EQ(depois.linhas.size(), 1);
    EXPECT_EQ(depois.linhas[0].origemDados, "D");
    EXPECT_DOUBLE_EQ(depois.totais.final().emReais(), -10.0);
}

TEST_F(RepasseNovoLotesTest, OneLineRemovedGoesBackToTheOfferedLines)
{
    EXPECT_EQ(servico().remove(kMed, kLoteAberto, {kL8}, kLogRemoveu), std::nullopt);
    EXPECT_EQ(repasse(kL8), "-|-|0.00");
    EXPECT_EQ(topo(kLoteAberto).section(" - ", 2), "Removeu um procedimento do lote. ");
    // Once out of the lot, kL8 is offered under 'L' again because its guide is received.
    EXPECT_TRUE(ids(servico().linhas(kMed, "L").linhas).contains(kL8));
}

TEST_F(RepasseNovoLotesTest, NewLotIsRefusedBesideAnOpenOrReleasedLotOnly)
{
    const struct
    {
        const char *situacao;
        bool aceito;
    } casos[] = {{"A", false}, {"F", false}, {"P", true}, {"R", true}};
    for (const auto &c : casos) {
        // Only the lot table is emptied, so each round starts with exactly one earlier lot, in the
        // situation under test.
        TestDatabase::reset({"vestrel35_guias.loterepassenovo"});
        lote(kLotePago, c.situacao);
        const auto r = servico().novo(kMed);
        if (c.aceito) {
            // novo() gives either the new lot's id or a refusal text. The ASSERT stops the test
            // before std::get could throw on the other type.
            ASSERT_TRUE(std::holds_alternative<qint64>(r)) << c.situacao;
            const qint64 novo = std::get<qint64>(r);
            EXPECT_EQ(situacaoLote(novo), "A");
            EXPECT_EQ(logLote(novo), "20/03/2025 10:00:00 - " + Session.LoginPor + " - Criou o lote. \r\n");
            // The new lot carries the doctor's name and starts with nothing paid.
            EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(NomeMedico, '|', VrTotalPago) FROM "
                                           "vestrel35_guias.loterepassenovo WHERE IdLote = %1")
                                .arg(novo))
                          .toString(),
                      "Dra. Clara Repasse|0");
        } else {
            EXPECT_EQ(std::get<QString>(r), kMsgAnteriorPago) << c.situacao;
            // The refusal added no row: the earlier lot is still the only one.
            EXPECT_EQ(
                contar(
                    QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.loterepassenovo WHERE Med_ID = %1").arg(kMed)),
                1)
                << c.situacao;
        }
    }
    // a doctor of another clinic
    EXPECT_EQ(std::get<QString>(servico().novo(kMedOutra)), kMsgMedicoNaoEncontrado);
}

TEST_F(RepasseNovoLotesTest, LotOfExtrasAloneIsReleasedButNotDeleted)
{
    // Frees kL8, so the extra added next is all that the lot holds.
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PRepasseLote = NULL, PRepasseF = "
                       "NULL WHERE GuiProcedID = %1")
            .arg(kL8));
    extra(965401, kLoteAberto, "02", -5);
    // An extra is enough to block the deletion and also enough to allow the release. The refused
    // deletion must leave the lot open, since the release below needs it so.
    EXPECT_EQ(servico().exclui(kMed, kLoteAberto), kMsgLoteAlterado);
    EXPECT_EQ(situacaoLote(kLoteAberto), "A");
    EXPECT_EQ(servico().libera(kMed, kLoteAberto, QDate(2025, 4, 10)), std::nullopt);
    EXPECT_EQ(situacaoLote(kLoteAberto), "F");
    EXPECT_EQ(valor(QStringLiteral("SELECT DATE(DataDisponivel) FROM vestrel35_guias.loterepassenovo WHERE IdLote = %1")
                        .arg(kLoteAberto))
                  .toDate(),
              QDate(2025, 4, 10));
    EXPECT_EQ(topo(kLoteAberto).section(" - ", 2), "Liberou o lote para a data: 10/04/2025");

    // an empty open lot is deleted: the row stays as "R"
    sql(QStringLiteral("DELETE FROM vestrel35_guias.loteadicionaisrepassenovo"));
    EXPECT_EQ(servico().exclui(kMed, kLoteB), kMsgLoteAlterado); // another doctor's lot
    // The same call with the lot's own doctor goes through, as kLoteB has neither lines nor
    // extras.
    EXPECT_EQ(servico().exclui(kMedB, kLoteB), std::nullopt);
    EXPECT_EQ(situacaoLote(kLoteB), "R");
    EXPECT_EQ(topo(kLoteB).section(" - ", 2), "Removeu o lote. ");
}

TEST_F(RepasseNovoLotesTest, ReopeningAPaidLotClearsThePaymentAndDeletesItsPayableOnly)
{
    // A line with its own stored payout, to show below that reopening clears the lot's payment but
    // leaves the lines and their values in place.
    linha({.id = kL10, .guia = kFechada, .lote = kLotePago, .pago = 44.5});
    pagamentoR40(965501, kLotePago);
    pagamentoR40(965502, kLotePago, 2); // another clinic's payable of the same number
    EXPECT_EQ(servico().reabre(kMed, kLotePago), std::nullopt);
    // COALESCE marks the cleared dates with '-'. CONCAT_WS leaves out a NULL along with its bar,
    // so the bar at the end shows that FormaPgt is blank and not NULL.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS('|', LoteSituacao, COALESCE(DataDisponivel, '-'), "
                                   "COALESCE(DataPagamento, '-'), VrTotalPago, FormaPgt) FROM "
                                   "vestrel35_guias.loterepassenovo WHERE IdLote = %1")
                        .arg(kLotePago))
                  .toString(),
              "A|-|-|0|");
    // Both payables point to the same lot number, so the deletion has to match the clinic as well
    // as the lot.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo = 965501"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo = 965502"), 1);
    EXPECT_EQ(repasse(kL10), QStringLiteral("%1|F|44.50").arg(kLotePago));
    EXPECT_EQ(topo(kLotePago).section(" - ", 2), "Reabriu o lote. ");
    // reopened beside the newer open lot: two open lots, and a new one refused
    EXPECT_EQ(std::get<QString>(servico().novo(kMed)), kMsgAnteriorPago);
    // The first call left the lot open, so there is nothing to reopen and the second call is
    // refused.
    EXPECT_EQ(servico().reabre(kMed, kLotePago), kMsgLoteAlterado);
}

TEST_F(RepasseNovoLotesTest, AnotherClinicsLinesAndLotsAreNeverWritten)
{
    // The line and the lot are checked separately and have their own refusal texts: a line of
    // another clinic's guide or of another doctor gives the first, a lot of another clinic the
    // second.
    EXPECT_EQ(servico().inclui(kMed, kLoteAberto, {kL7}, kLogIncluiu), kMsgProcedimentoAlterado);
    EXPECT_EQ(servico().inclui(kMed, kLoteAberto, {kL6}, kLogIncluiu), kMsgProcedimentoAlterado); // another doctor
    EXPECT_EQ(servico().inclui(kMed, kLoteOutra, {kL1}, kLogIncluiu), kMsgLoteAlterado);
    EXPECT_EQ(servico().libera(kMed, kLoteOutra, QDate(2025, 4, 1)), kMsgLoteAlterado);
    EXPECT_EQ(repasse(kL7), "-|-|0.00");
    EXPECT_EQ(repasse(kL1), "-|-|0.00");
    EXPECT_EQ(situacaoLote(kLoteOutra), "A");
    // A refused call adds no log line either.
    EXPECT_EQ(logLote(kLoteAberto), "linha antiga\r\n");
}

TEST_F(RepasseNovoLotesTest, ALineAlreadyTakenOrALotChangedMeanwhileWritesNothing)
{
    // a series with one line taken meanwhile: nothing of it moves
    sql(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PRepasseLote = %1, PRepasseF = "
                       "'F' WHERE GuiProcedID = %2")
            .arg(kLoteB)
            .arg(kL2));
    // kL1 and kL3 are free, yet they stay out because kL2 was taken: a series goes in whole or not
    // at all. kL2 reads 0.00 below because the UPDATE above set only its lot and flag.
    EXPECT_EQ(servico().inclui(kMed, kLoteAberto, {kL1, kL2, kL3}, kLogIncluiuTodos), kMsgProcedimentoAlterado);
    EXPECT_EQ(repasse(kL1), "-|-|0.00");
    EXPECT_EQ(repasse(kL3), "-|-|0.00");
    EXPECT_EQ(repasse(kL2), QStringLiteral("%1|F|0.00").arg(kLoteB));
    // removal from a lot paid meanwhile
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'P' WHERE IdLote = %1")
            .arg(kLoteAberto));
    // The stored situation decides when the change is made, not the one the desk saw when it
    // loaded the lot.
    EXPECT_EQ(servico().remove(kMed, kLoteAberto, {kL8}, kLogRemoveu), kMsgLoteAlterado);
    EXPECT_EQ(repasse(kL8), QStringLiteral("%1|F|30.00").arg(kLoteAberto));
    // a line named in another lot is not taken out of it
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'A' WHERE IdLote = %1")
            .arg(kLoteAberto));
    EXPECT_EQ(servico().remove(kMed, kLoteAberto, {kL2}, kLogRemoveu), kMsgProcedimentoAlterado);
    EXPECT_EQ(repasse(kL2), QStringLiteral("%1|F|0.00").arg(kLoteB));
    EXPECT_EQ(logLote(kLoteAberto), "linha antiga\r\n");
}

// ---- desks at the same time ----

TEST_F(RepasseNovoLotesTest, EightDesksCreatingTheDoctorsLotMakeOne)
{
    // With no lot left, all eight desks start from the state in which novo() can succeed.
    TestDatabase::reset({"vestrel35_guias.loterepassenovo"});
    // Guards recusas, which the threads append to. The checks wait until onThreads has returned,
    // and each thread uses the connection it is handed.
    QMutex m;
    QStringList recusas;
    const auto erros = onThreads(8, [&](int, DbConnection &c) {
        const auto r = RepasseNovoLotes(c, 1).novo(kMed);
        if (const QString *msg = std::get_if<QString>(&r)) {
            QMutexLocker l(&m);
            recusas << *msg;
        }
    });
    // Losing the race must come back as an ordinary refusal, so an error in any thread fails the
    // test apart from the counts below.
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.loterepassenovo WHERE LoteSituacao = 'A' AND "
                                    "Med_ID = %1")
                         .arg(kMed)),
              1);
    // One desk of eight wins, which leaves seven refusals.
    EXPECT_EQ(recusas.size(), 7);
    for (const QString &r : recusas)
        EXPECT_EQ(r, kMsgAnteriorPago);
}

TEST_F(RepasseNovoLotesTest, EightDesksIncludingOneLineIntoTwoOpenLotsLeaveItInOne)
{
    // the paid lot reopened beside the open one
    ASSERT_EQ(servico().reabre(kMed, kLotePago), std::nullopt);
    QMutex m;
    int incluidos = 0;
    QStringList recusas;
    const auto erros = onThreads(8, [&](int i, DbConnection &c) {
        // Odd desks aim at the open lot and even ones at the reopened lot, four each. As the
        // targets differ, locking the lot alone would not keep two desks from taking the same
        // line.
        const auto r = RepasseNovoLotes(c, 1).inclui(kMed, i % 2 ? kLoteAberto : kLotePago, {kL1}, kLogIncluiu);
        // Locked after the call, so it covers only the tally. Locking before it would run the
        // desks one by one and remove the race being tested.
        QMutexLocker l(&m);
        if (r)
            recusas << *r;
        else
            ++incluidos;
    });
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(incluidos, 1);
    for (const QString &r : recusas)
        EXPECT_EQ(r, kMsgProcedimentoAlterado);
    // One entry over both logs together: a desk that lost must not have logged an inclusion.
    EXPECT_EQ(
        logLote(kLoteAberto).count("Incluiu um procedimento") + logLote(kLotePago).count("Incluiu um procedimento"), 1);
    // Either lot may win, so only the flag and the value are compared.
    EXPECT_TRUE(repasse(kL1).endsWith("|F|72.00"));
}

TEST_F(RepasseNovoLotesTest, IncludeAgainstReleaseEitherLandsFirstOrIsRefused)
{
    // Each result is written by one thread and read after both have finished, so no mutex is
    // needed.
    RepasseNovoLotes::Resultado inclusao, liberacao;
    const auto erros = onThreads(2, [&](int i, DbConnection &c) {
        RepasseNovoLotes s(c, 1);
        if (i == 0)
            inclusao = s.inclui(kMed, kLoteAberto, {kL1}, kLogIncluiu);
        else
            liberacao = s.libera(kMed, kLoteAberto, QDate(2025, 4, 1));
    });
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    // The release goes through in either order, since kL8 is already in the lot and keeps it from
    // being empty. Only the inclusion depends on who comes first.
    EXPECT_EQ(liberacao, std::nullopt);
    EXPECT_EQ(situacaoLote(kLoteAberto), "F");
    if (inclusao) {
        EXPECT_EQ(*inclusao, kMsgLoteAlterado);
    }
    // The line is in the lot exactly when the inclusion reported success. A line added despite a
    // refusal, or a success with no line, fails here.
    EXPECT_EQ(repasse(kL1).startsWith(QString::number(kLoteAberto)), !inclusao.has_value());
}

// ---- a connection lost half-way ----

class RepasseNovoCortadoTest : public RepasseNovoLotesTest
{
protected:
    // Runs after a failed test too, so a trigger left behind cannot stall later ones. Each test
    // creates only one of the two, hence IF EXISTS.
    void TearDown() override
    {
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_guias.tst_repasse_dorme; "
                                                "DROP TRIGGER IF EXISTS vestrel35_clientes.tst_repasse_pag_dorme"));
    }
    // Takes a named lock without waiting and then sleeps for 30 seconds. The lock marks the
    // connection that has reached the trigger, so it can be found by name, and the sleep keeps it
    // there to be cut. SET receives the result because a trigger may not return rows.
    static constexpr const char *kDorme = "SET @tst = GET_LOCK('tst_repasse_cortado', 0) + SLEEP(30)";
    // Runs the action and has its connection killed while the trigger sleeps. Returns the refusal
    // or the exception's text, or an empty text if the action reported success, which the callers
    // treat as a failure.
    QString cortaDurante(const std::function<RepasseNovoLotes::Resultado(RepasseNovoLotes &)> &acao)
    {
        QString erro;
        const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_repasse_cortado"), [&] {
            // The action gets a connection of its own because this one is going to be killed; the
            // fixture's conn is not touched.
            auto c = makeTestConnection();
            RepasseNovoLotes s(*c, 1);
            // The lost connection may surface as an exception. Catching it here keeps it inside
            // the callback and turns it into the text to check.
            try {
                const auto r = acao(s);
                erro = r ? *r : QString();
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
        });
        // Without this check, an action that stopped before the trigger could pass for one that
        // was cut.
        EXPECT_TRUE(morto) << "the series never reached the cut";
        return erro;
    }
};

TEST_F(RepasseNovoCortadoTest, IncludeAllCutAtItsThirdLineIncludesNothing)
{
    // Gives the series a third line, placed last in the call so that kL1 and kL2 come before it.
    linha({.id = kL10, .guia = kFechada, .total = 20, .tipoRec = "T", .valorRec = 20.0});
    // Sleeps for kL10 alone, and only when a lot is being set on it. The inner text fills its own
    // %1 and %2 first and then goes whole into the outer %1.
    TestDatabase::execAsRoot(
        QStringLiteral("CREATE TRIGGER vestrel35_guias.tst_repasse_dorme BEFORE UPDATE ON "
                       "vestrel35_guias.guia_tuss_novopadraoprocedimentos FOR EACH ROW %1")
            .arg(QStringLiteral("IF NEW.GuiProcedID = %1 AND NEW.PRepasseLote IS NOT NULL THEN %2; "
                                "END IF")
                     .arg(kL10)
                     .arg(QLatin1String(kDorme))));
    const QString erro = cortaDurante([](RepasseNovoLotes &s) {
        return s.inclui(kMed, kLoteAberto, {kL1, kL2, kL10}, kLogIncluiuTodos);
    });
    EXPECT_FALSE(erro.isEmpty()) << "the cut series was reported as done";
    // kL1 and kL2 must be free as well, although they stand earlier in the series. That holds only
    // while the updates share one transaction, which is rolled back when the connection dies.
    for (qint64 l : {kL1, kL2, kL10})
        EXPECT_EQ(repasse(l), "-|-|0.00") << l;
    // The log entry belongs to the same unit of work, so a cut series leaves none.
    EXPECT_EQ(logLote(kLoteAberto), "linha antiga\r\n");
}

TEST_F(RepasseNovoCortadoTest, ReopenCutBeforeThePayablesDeletionLeavesThePaidLot)
{
    pagamentoR40(965501, kLotePago);
    // The trigger sits on the payable's deletion, so the cut comes once the reopening has got that
    // far.
    TestDatabase::execAsRoot(QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_repasse_pag_dorme BEFORE DELETE ON "
                                            "vestrel35_clientes.pagamentos FOR EACH ROW %1")
                                 .arg(QLatin1String(kDorme)));
    const QString erro = cortaDurante([](RepasseNovoLotes &s) { return s.reabre(kMed, kLotePago); });
    EXPECT_FALSE(erro.isEmpty()) << "the cut reopening was reported as done";
    // The lot is still paid and its payable is still there. If the lot's change were committed
    // before the deletion, it would read 'A' here beside a payable that remains.
    EXPECT_EQ(situacaoLote(kLotePago), "P");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo = 965501"), 1);
}

} // namespace

} // namespace RepasseNovoLotesCasos

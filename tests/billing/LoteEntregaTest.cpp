// Finalising, reopening, delivering, closing and the remarks of new-standard lots on the test
// database: the exact columns and log lines of each write, what each state refuses, another
// clinic's lot, and desks racing on one lot (threads with connections of their own).
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "LoteEdicao.h"
#include "LoteEntrega.h"
#include "LoteFixture.h"
#include "LoteRegras.h"
#include "SqlComando.h"

#include <QSqlRecord>

#include <gtest/gtest.h>

#include <memory>

namespace LoteEntregaCasos {

using namespace LoteFixture;

namespace {

// The frozen time of the tests that check exact log lines. kPrefixo spells out the same moment, so
// the two must be changed together.
const QDateTime kAgora(QDate(2026, 5, 6), QTime(14, 30, 5));
// Time, station and separator as they stand before each new log line. "Mesa 1" must match the name
// that entrega() passes.
const QString kPrefixo = QStringLiteral("06/05/2026 14:30:05 - Mesa 1 - ");
// The single line a fixture lot starts with. New lines go above it, so it stays at the end of
// every log compared here.
const QString kLogInicial = QStringLiteral("01/05/2026 08:00:00 - Ana - Criou o lote.\r\n");

// Works on LoteEntrega directly, without a form. Each test has a connection of its own, and the
// racing tests use the ones their threads are given.
class LoteEntregaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        conn = makeTestConnection();
        // One of the tests sets the days to 0 on this shared operator row, so the usual 30 are put
        // back before each test.
        diasRecebimento(30);
    }
    static void diasRecebimento(int dias)
    {
        exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_DiasRecebimento=? WHERE Op_ID=30001"),
             {dias});
    }
    // Acts for clinic 1 under the name "Mesa 1". The threads pass their own connection here,
    // because a Qt database connection may only be used in the thread that created it; the
    // overload without arguments uses the fixture's.
    LoteEntrega entrega(DbConnection &c) { return LoteEntrega(c, 1, QStringLiteral("Mesa 1")); }
    LoteEntrega entrega() { return entrega(*conn); }

    // A lot in state `situacao` holding `guias` guides (the first with receipt `recibo`).
    static qint64 loteCom(const QString &situacao, int guias, const QString &recibo = {})
    {
        const qint64 l = lote(situacao);
        for (int i = 0; i < guias; ++i) {
            Guia g;
            g.lote = l;
            g.status = QStringLiteral("F");
            // Only the first guide carries the receipt. With two guides in the lot, this shows
            // that a single closed receipt is enough to block the reopening.
            if (i == 0)
                g.recibo = recibo;
            guia(g);
        }
        return l;
    }
    static QString log(qint64 l) { return loteRow(l).value("LotLog").toString(); }

    std::unique_ptr<DbConnection> conn;
};

} // namespace

// A table of actions by state. Each row makes a fresh lot, runs one action and compares the
// result, the state and the whole log; further checks on the dates and remarks depend on the row's
// name.
TEST_F(LoteEntregaTest, EachWriteByStateWritesItsColumnsAndOneLine)
{
    FixedClock relogio(kAgora);
    using Tipo = LoteEntrega::Resultado::Tipo;
    const QDate entregue(2026, 5, 5);
    // One row of the table: the lot to build, the action to run on it, and the result, state, log
    // line and message expected afterwards.
    struct Caso
    {
        // More than a label: the checks at the end of the loop are chosen by how this text begins,
        // or by its containing "protocol". A renamed row can silently lose its checks.
        const char *oque;
        const char *situacao;
        int guias;
        QString recibo;
        // Takes the LoteEntrega and the lot's id, because both are made anew for each row inside
        // the loop.
        std::function<LoteEntrega::Resultado(LoteEntrega &, qint64)> acao;
        Tipo tipo;
        const char *depois;
        QString linha;    // the line on top, or none
        QString mensagem; // told to the user
    };
    // `vista` is the state the user had on screen, while `situacao` is the one in the database.
    // Where they differ, as with "A" on screen and "F" stored, the result is Alterado. The pointer
    // can be kept because it comes from string literals.
    auto finaliza = [](const char *vista) {
        return [=](LoteEntrega &e, qint64 l) { return e.finalizaOuReabre(l, QString::fromLatin1(vista)); };
    };
    // The state seen is "A" in every row, also for sent lots. Those still accept the write, so
    // open and sent count as the same for a delivery, while a finalised lot answers Alterado.
    auto protocolo = [&](const QString &p, std::optional<QDate> d) {
        return [=](LoteEntrega &e, qint64 l) { return e.entrega(l, QStringLiteral("A"), p, d); };
    };
    // Gravado rows write. Recusado means a rule said no, Alterado that the lot no longer allows
    // the action, and Nada that there was nothing to do and no message is shown. A log line comes
    // only with Gravado, but "remarks emptied" is Gravado without one. A protocol of blanks counts
    // as cleared.
    const Caso casos[] = {
        {"finalise an open lot",
         "A",
         2,
         {},
         finaliza("A"),
         Tipo::Gravado,
         "F",
         QStringLiteral("Lote finalizado. "),
         {}},
        {"finalise a sent lot", "E", 1, {}, finaliza("E"), Tipo::Gravado, "F", QStringLiteral("Lote finalizado. "), {}},
        {"reopen, receipts open", "F", 2, {}, finaliza("F"), Tipo::Gravado, "A", QStringLiteral("Lote reaberto. "), {}},
        {"reopen, a guide received", "F", 2, "R", finaliza("F"), Tipo::Recusado, "F", {}, LoteRegras::kReciboEncerrado},
        {"reopen, a guide partly received",
         "F",
         2,
         "P",
         finaliza("F"),
         Tipo::Recusado,
         "F",
         {},
         LoteRegras::kReciboEncerrado},
        {"reopen, a guide denied", "F", 1, "G", finaliza("F"), Tipo::Recusado, "F", {}, LoteRegras::kReciboEncerrado},
        {"finalise an empty lot", "A", 0, {}, finaliza("A"), Tipo::Nada, "A", {}, {}},
        {"finalise a removed lot", "R", 1, {}, finaliza("A"), Tipo::Alterado, "R", {}, LoteRegras::kLoteAlterado},
        {"finalise a lot finalised meanwhile",
         "F",
         1,
         {},
         finaliza("A"),
         Tipo::Alterado,
         "F",
         {},
         LoteRegras::kLoteAlterado},
        {"a protocol",
         "A",
         1,
         {},
         protocolo(QStringLiteral("P-1"), entregue),
         Tipo::Gravado,
         "E",
         QStringLiteral("Incluiu o protocolo de entrega: P-1"),
         {}},
        {"the same protocol again",
         "E",
         1,
         {},
         protocolo(QStringLiteral("PROT-77"), entregue),
         Tipo::Gravado,
         "E",
         QStringLiteral("Incluiu o protocolo de entrega: PROT-77"),
         {}},
        {"a protocol without a date",
         "A",
         1,
         {},
         protocolo(QStringLiteral("P-1"), std::nullopt),
         Tipo::Recusado,
         "A",
         {},
         LoteRegras::kInformeDataEntrega},
        {"the protocol cleared",
         "E",
         1,
         {},
         protocolo(QStringLiteral("  "), std::nullopt),
         Tipo::Gravado,
         "A",
         QStringLiteral("Removeu o protocolo de entrega"),
         {}},
        {"a protocol on an empty lot",
         "A",
         0,
         {},
         protocolo(QStringLiteral("P-1"), entregue),
         Tipo::Alterado,
         "A",
         {},
         LoteRegras::kLoteAlterado},
        {"a protocol on a finalised lot",
         "F",
         1,
         {},
         protocolo(QStringLiteral("P-1"), entregue),
         Tipo::Alterado,
         "F",
         {},
         LoteRegras::kLoteAlterado},
        {"closing an empty open lot",
         "A",
         0,
         {},
         [](LoteEntrega &e, qint64 l) { return e.fecha(l); },
         Tipo::Gravado,
         "R",
         QStringLiteral("Lote removido por não possuir nenhum registro. "),
         {}},
        {"closing an empty sent lot",
         "E",
         0,
         {},
         [](LoteEntrega &e, qint64 l) { return e.fecha(l); },
         Tipo::Gravado,
         "R",
         QStringLiteral("Lote removido por não possuir nenhum registro. "),
         {}},
        {"closing a removed lot",
         "R",
         0,
         {},
         [](LoteEntrega &e, qint64 l) { return e.fecha(l); },
         Tipo::Nada,
         "R",
         {},
         {}},
        {"closing a lot holding a guide",
         "A",
         1,
         {},
         [](LoteEntrega &e, qint64 l) { return e.fecha(l); },
         Tipo::Nada,
         "A",
         {},
         {}},
        {"remarks",
         "F",
         1,
         {},
         [](LoteEntrega &e, qint64 l) { return e.observacoes(l, QStringLiteral("Reenviar em junho")); },
         Tipo::Gravado,
         "F",
         QStringLiteral("Incluiu ou alterou uma observação do lote."),
         {}},
        {"remarks emptied",
         "A",
         0,
         {},
         [](LoteEntrega &e, qint64 l) { return e.observacoes(l, QString()); },
         Tipo::Gravado,
         "A",
         {},
         {}},
        {"remarks of a removed lot",
         "R",
         0,
         {},
         [](LoteEntrega &e, qint64 l) { return e.observacoes(l, QStringLiteral("x")); },
         Tipo::Nada,
         "R",
         {},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        const qint64 l = loteCom(QString::fromLatin1(c.situacao), c.guias, c.recibo);
        // The dates and the remark get known old values first. A column that was rewritten,
        // cleared or left alone can then be told apart, which would not work if they began as
        // null.
        exec(QStringLiteral(
                 "UPDATE vestrel35_guias.lotenovopadrao SET DataEntregue='2026-04-01', "
                 "DataPagamento='2026-04-20', DataConfirmacao='2026-04-02', LoteDescricao='antes' WHERE IdLote=?"),
             {l});
        LoteEntrega e = entrega();
        const LoteEntrega::Resultado r = c.acao(e, l);
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.mensagem, c.mensagem);
        const QSqlRecord row = loteRow(l);
        EXPECT_EQ(row.value("LoteSituacao").toString(), QString::fromLatin1(c.depois));
        // The whole log is compared, so an extra line or a wrong order fails too. For a reopening
        // it reads "06/05/2026 14:30:05 - Mesa 1 - Lote reaberto. " above the initial line;
        // without an expected line the initial one must stand alone.
        EXPECT_EQ(log(l), c.linha.isEmpty() ? kLogInicial : kPrefixo + c.linha + QStringLiteral("\r\n") + kLogInicial);
        // The confirmation date was preset to 02/04/2026, so finding 06/05/2026 shows that
        // finalising wrote it from the clock.
        if (QByteArray(c.oque).startsWith("finalise") && r.gravado()) {
            EXPECT_EQ(row.value("DataConfirmacao").toDate(), kAgora.date());
        }
        if (QByteArray(c.oque).startsWith("reopen")) {
            // Covers both outcomes in one line: a reopening that was written clears the
            // confirmation date, and a refused one leaves it in place.
            EXPECT_EQ(row.value("DataConfirmacao").isNull(), r.gravado());
            // Protocol and dates stay.
            EXPECT_EQ(row.value("DataEntregue").toDate(), QDate(2026, 4, 1));
            EXPECT_EQ(row.value("DataPagamento").toDate(), QDate(2026, 4, 20));
        }
        if (QByteArray(c.oque).contains("protocol") && r.gravado()) {
            // Tells a protocol given from a protocol cleared by the state expected afterwards.
            // Given, the dates become 05/05 and 04/06/2026; cleared, both are null, which reads
            // back as an invalid QDate.
            const bool dado = c.depois[0] == 'E';
            EXPECT_EQ(row.value("DataEntregue").toDate(), dado ? entregue : QDate());
            // Payment counted from the delivery date, not from the day of typing.
            EXPECT_EQ(row.value("DataPagamento").toDate(), dado ? entregue.addDays(30) : QDate());
        }
        if (QByteArray(c.oque).startsWith("remarks") && r.gravado()) {
            // The row that empties the remarks is the one without a log line, so a missing line
            // stands for an empty text here.
            EXPECT_EQ(row.value("LoteDescricao").toString(), c.linha.isEmpty() ? QString() : "Reenviar em junho");
        }
    }
}

// Two separate matters: an operator without payment days, and a lot of clinic 2 handled by a
// LoteEntrega made for clinic 1.
TEST_F(LoteEntregaTest, PaymentDateWithoutDaysStaysAndAnotherClinicsLotIsNotTouched)
{
    FixedClock relogio(kAgora);
    // With 0 days there is nothing to count the payment date from, so the date already in the lot
    // must be kept.
    diasRecebimento(0);
    const qint64 l = loteCom(QStringLiteral("A"), 1);
    exec(QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET DataPagamento='2026-04-20' WHERE IdLote=?"), {l});
    EXPECT_TRUE(entrega().entrega(l, QStringLiteral("A"), QStringLiteral("P-9"), QDate(2026, 5, 2)).gravado());
    // The old date stays even though it now lies before the delivery of 2 May.
    EXPECT_EQ(loteRow(l).value("DataPagamento").toDate(), QDate(2026, 4, 20));
    EXPECT_EQ(loteRow(l).value("DataEntregue").toDate(), QDate(2026, 5, 2));

    // Clinic 2's lot: every write leaves it as it was.
    const qint64 outra = lote(QStringLiteral("A"), QStringLiteral("C"), 30001, 2);
    // Made for clinic 1, while the lot above belongs to clinic 2. Its id is valid, so only the
    // clinic can be what stops the writes.
    LoteEntrega e = entrega();
    // Nada and not Alterado: a lot of another clinic is treated as if there were nothing to act
    // on, and the user gets no message about a change.
    EXPECT_EQ(e.finalizaOuReabre(outra, QStringLiteral("A")).tipo, LoteEntrega::Resultado::Tipo::Nada);
    EXPECT_EQ(e.entrega(outra, QStringLiteral("A"), QStringLiteral("X"), QDate(2026, 5, 2)).tipo,
              LoteEntrega::Resultado::Tipo::Nada);
    EXPECT_EQ(e.fecha(outra).tipo, LoteEntrega::Resultado::Tipo::Nada);
    EXPECT_EQ(e.observacoes(outra, QStringLiteral("x")).tipo, LoteEntrega::Resultado::Tipo::Nada);
    EXPECT_EQ(loteRow(outra).value("LoteSituacao").toString(), QStringLiteral("A"));
    // The log is checked along with the state, because a remark or a refused write could leave a
    // line without touching LoteSituacao.
    EXPECT_EQ(log(outra), kLogInicial);
    // An id without an operator row gives false, so the caller learns that nothing was saved.
    EXPECT_FALSE(e.gravaDadosEnvio(30001 + 999999, {}));
}

// The trade name is changed first and must survive, which shows that the save leaves the
// operator's other data alone.
TEST_F(LoteEntregaTest, DeliveryDataWritesItsSevenColumnsOnly)
{
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_Fantasia='Nome Novo' WHERE Op_ID=30001"));
    // The values go in by position: the instructions, then address, user and password for
    // attendance, then the same three for billing. The two groups differ in every value, so a swap
    // between them shows in the columns checked.
    LoteEntrega::DadosEnvio d{
        QStringLiteral("Pelo portal"), QStringLiteral("HTTPS://Portal.Example/Atend"), QStringLiteral("ana"),
        QStringLiteral("s1"),          QStringLiteral("Https://Fat.Example"),          QStringLiteral("fat"),
        QStringLiteral("s2")};
    ASSERT_TRUE(entrega().gravaDadosEnvio(30001, d));
    const QSqlRecord r = linha("vestrel35_clientes.cad_operadoras", "Op_ID", 30001);
    EXPECT_EQ(r.value("Op_Fantasia").toString(), QStringLiteral("Nome Novo"));
    EXPECT_EQ(r.value("Op_DescreveEntrega").toString(), QStringLiteral("Pelo portal"));
    // The whole address is put in lower case, the path included: "/Atend" is stored as "/atend".
    EXPECT_EQ(r.value("Con_SiteAtendimento").toString(), QStringLiteral("https://portal.example/atend"));
    EXPECT_EQ(r.value("Con_SiteFaturamento").toString(), QStringLiteral("https://fat.example"));
    EXPECT_EQ(r.value("Con_UsuarioAtendimento").toString(), QStringLiteral("ana"));
    // This column belongs to the billing group, so it must hold the last value given, "s2", and
    // not "s1".
    EXPECT_EQ(r.value("Con_Senha").toString(), QStringLiteral("s2"));
}

// Closing an empty lot while another desk puts a guide in: the lot never ends "R" holding a guide.
TEST_F(LoteEntregaTest, ClosingRacesAGuideGoingIn)
{
    // Which desk comes first can't be steered, so the race is repeated on a fresh lot and guide to
    // give both orders a chance.
    for (int rodada = 0; rodada < 50; ++rodada) {
        SCOPED_TRACE(rodada);
        const qint64 l = lote();
        const qint64 g = guia({});
        // Both desks start from the same empty lot, each thread on its own connection. If the
        // closing wins, the lot is "R" and the guide must stay out; if the guide wins, the closing
        // finds it and leaves the lot at "A".
        std::vector<QString> erros = onThreads(2, [&](int i, DbConnection &c) {
            if (i == 0)
                entrega(c).fecha(l);
            else
                LoteEdicao(c, 1, QStringLiteral("Mesa 2")).inclui(l, {g});
        });
        // Losing the race is a normal outcome, so neither desk may end with an error, a database
        // lock failure included.
        for (const QString &e : erros)
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        const QString s = loteRow(l).value("LoteSituacao").toString();
        // The state and the guide count are checked together: "A" goes with exactly one guide and
        // "R" with none. The line after it rules out other states, which this one would let
        // through when the lot is empty.
        EXPECT_TRUE(s == QLatin1String("A") ? guiasNoLote(l) == 1 : guiasNoLote(l) == 0) << s.toStdString();
        EXPECT_TRUE(s == QLatin1String("A") || s == QLatin1String("R"));
    }
}

// Many desks writing remarks, finalising and reopening and giving protocols on one lot: every
// line written is in the log once.
TEST_F(LoteEntregaTest, EveryLineOfManyDesksIsKept)
{
    const qint64 l = loteCom(QStringLiteral("A"), 1);
    // One counter for each thread. They write to separate elements, so no lock is needed, and the
    // totals are read only after onThreads has returned.
    std::vector<int> gravadas(8, 0);
    const auto erros = onThreads(8, [&](int i, DbConnection &c) {
        LoteEntrega e = entrega(c);
        for (int k = 0; k < 25; ++k) {
            LoteEntrega::Resultado r;
            // The desks share the work by i % 3: 0, 3 and 6 write remarks, 1, 4 and 7 finalise or
            // reopen, 2 and 5 give protocols.
            if (i % 3 == 0) {
                r = e.observacoes(l, QStringLiteral("obs %1-%2").arg(i).arg(k));
            } else if (i % 3 == 1) {
                // The state is read first and passed as the one seen. Another desk may change the
                // lot in between; that attempt is then refused and not counted, which is part of
                // what the test provokes.
                const QString vista =
                    SqlComando::seleciona(c, QStringLiteral("SELECT LoteSituacao FROM vestrel35_guias.lotenovopadrao "
                                                            "WHERE IdLote = :l"))
                        .param(QStringLiteral("l"), l)
                        .primeiroValor()
                        .toString();
                r = e.finalizaOuReabre(l, vista);
            } else {
                // Refused while the lot is finalised, so how many of these are written differs
                // from run to run.
                r = e.entrega(l, QStringLiteral("A"), QStringLiteral("P%1-%2").arg(i).arg(k), QDate(2026, 5, 1));
            }
            // Only written steps are counted, so the log is compared with what the calls reported
            // and not with the number of attempts.
            if (r.gravado())
                ++gravadas[i];
        }
    });
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    // Each desk's written steps are in the log, each once.
    int obs = 0, estados = 0, protocolos = 0, total = 0;
    for (int i = 0; i < 8; ++i) {
        (i % 3 == 0 ? obs : i % 3 == 1 ? estados : protocolos) += gravadas[i];
        total += gravadas[i];
    }
    const QString texto = log(l);
    // One line for each written step, plus the line the lot was created with. A desk overwriting
    // another's log would leave fewer.
    EXPECT_EQ(int(texto.count(QStringLiteral("\r\n"))), total + 1);
    EXPECT_EQ(int(texto.count(QStringLiteral("observação do lote"))), obs);
    // Finalising and reopening are counted together because the same threads do both, and which of
    // the two a call does depends on the state it met.
    EXPECT_EQ(int(texto.count(QStringLiteral("Lote finalizado"))) + int(texto.count(QStringLiteral("Lote reaberto"))),
              estados);
    EXPECT_EQ(int(texto.count(QStringLiteral("protocolo de entrega"))), protocolos);
    // No remark may be refused: the lot holds a guide and no desk closes it, so it can't become
    // "R", the state in which remarks are not written. Three desks with 25 each give 75.
    EXPECT_EQ(obs, 3 * 25);
}

} // namespace LoteEntregaCasos

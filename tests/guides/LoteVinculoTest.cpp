// The billing lot table and the lot link of the billing-side guide editors, on the test database:
// what the offer answers, what the link writes and refuses, races between desks (threads with
// connections of their own) and a connection lost between the guide's write and the lot's line.
#include "AppError.h"
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "GuiaAlteracao.h"
#include "GuiasGeracao.h"
#include "TestDatabase.h"
#include "TransactionGuard.h"
#include "LoteVinculo.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace lote_vinculo_test {

namespace {

// Handed to TestDatabase::reset before the fixture's tests and the demo test. After a reset the
// lot table holds demo rows: the demo test reads lot 57001 straight away, while the fixture has to
// delete them.
const QStringList kTabelasLoteVinculo{"vestrel35_guias.lotenovopadrao", "vestrel35_guias.guia_tuss_novopadrao",
                                      "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                                      "vestrel35_guias.consulta_outrasdespesas", "vestrel35_guias.guia_numprestador"};

// Throws with the SQL text when a statement fails, so a broken query ends the test instead of
// passing as an empty result.
QSqlQuery run(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        throw std::runtime_error(sql.toStdString());
    return q;
}

// No row gives an invalid QVariant, which toInt and toLongLong turn into 0, so a missing row and a
// stored 0 look the same to the caller.
QVariant scalar(const QString &sql)
{
    QSqlQuery q = run(sql);
    return q.next() ? q.value(0) : QVariant();
}

// Takes the whole row, so comparing a record read before a refused link with one read after it
// covers each column, the log included. An unknown GuID gives an empty record.
QSqlRecord guia(int guId)
{
    QSqlQuery q = run(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId));
    return q.next() ? q.record() : QSqlRecord();
}

// The fixture has a member also called lote, which inserts a row and hides this reader. Tests of
// the fixture must therefore write lote_vinculo_test::lote to read a lot; a plain lote(aberto)
// there would not mean this function.
QSqlRecord lote(int idLote)
{
    QSqlQuery q = run(QStringLiteral("SELECT * FROM vestrel35_guias.lotenovopadrao WHERE IdLote=%1").arg(idLote));
    return q.next() ? q.record() : QSqlRecord();
}

// Counts lots of every clinic, kind and state. The exact totals the tests expect hold only because
// SetUp empties the table first.
qint64 lotes()
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.lotenovopadrao")).toLongLong();
}

// A lot row as another part of the program would have left it; returns its IdLote.
int novoLote(qint64 cli, qint64 op, const char *tipo, const char *situacao, int versao, const QString &gerado,
             const QString &log = QStringLiteral("01/05/2026 08:00:00 - Ana - Criou o lote.\r\n"))
{
    QSqlQuery q(TestDatabase::connection());
    q.prepare(QStringLiteral("INSERT INTO vestrel35_guias.lotenovopadrao (Cli_ID, OpCodigo, TipoGuia, DataGerado, "
                             "LoteSituacao, VersaoTISS, LotLog) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Positional binding: the values must stand in the same order as the column list of the
    // INSERT, so a column added to one has to be added at the same place in the other.
    for (const QVariant &v : {QVariant(cli), QVariant(op), QVariant(QString::fromLatin1(tipo)), QVariant(gerado),
                              QVariant(QString::fromLatin1(situacao)), QVariant(versao), QVariant(log)})
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error("lot insert");
    // IdLote is a bigint in the table but is handled as int throughout these tests.
    return q.lastInsertId().toInt();
}

// Lets the tests demand that a log line occurs an exact number of times, where a plain contains
// would let a duplicated line through.
int count(const QString &text, const QString &part)
{
    return static_cast<int>(text.count(part));
}

} // namespace

// --- the table ---

TEST(LoteNovoPadraoTabela, ColumnsTypesAndIndexFollowTheLotRecord)
{
    struct Coluna
    {
        const char *nome, *tipo;
        // True when the column accepts NULL, compared with IS_NULLABLE being "YES".
        bool nula;
        int tamanho; // characters of a text column, 0 otherwise
    };
    const Coluna esperadas[] = {
        {"IdLote", "bigint", false, 0},       {"Cli_ID", "bigint", false, 0},
        {"OpCodigo", "bigint", false, 0},     {"TipoGuia", "char", false, 1},
        {"DataGerado", "datetime", false, 0}, {"LoteSituacao", "char", false, 1},
        {"VersaoTISS", "int", false, 0},      {"NumeroProtocolo", "varchar", true, 70},
        {"DataEntregue", "date", true, 0},    {"DataConfirmacao", "date", true, 0},
        {"DataPagamento", "date", true, 0},   {"LoteDescricao", "text", true, 0},
        {"LotLog", "mediumtext", false, 0},
    };
    // The order by ordinal position makes row i of the result line up with entry i of esperadas,
    // so a column that moved fails as well as one that changed.
    QSqlQuery q = run(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, IS_NULLABLE, CHARACTER_MAXIMUM_LENGTH, EXTRA, "
                                     "COLUMN_KEY FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='vestrel35_guias' "
                                     "AND TABLE_NAME='lotenovopadrao' ORDER BY ORDINAL_POSITION"));
    int i = 0;
    while (q.next()) {
        // An ASSERT rather than an EXPECT: with one column too many, going on would read past the
        // end of esperadas.
        ASSERT_LT(i, int(std::size(esperadas))) << "extra column " << q.value(0).toString().toStdString();
        const Coluna &c = esperadas[i++];
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.nome));
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(q.value(2).toString() == QLatin1String("YES"), c.nula);
        // The text and mediumtext columns carry 0 here, so their length, which the server does
        // report, is left unchecked.
        if (c.tamanho) {
            EXPECT_EQ(q.value(3).toInt(), c.tamanho);
        }
        // i was already advanced when c was taken, so 1 means the first column, IdLote: the
        // primary key that the server numbers itself.
        if (i == 1) {
            EXPECT_EQ(q.value(4).toString(), QStringLiteral("auto_increment"));
            EXPECT_EQ(q.value(5).toString(), QStringLiteral("PRI"));
        }
    }
    // Catches columns missing from the end of the table, and also a missing table, for which the
    // loop above never runs and i stays 0.
    EXPECT_EQ(i, int(std::size(esperadas)));

    // The link's search: clinic first, then operator, kind, state, version and the date it orders by.
    QSqlQuery ix = run(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.STATISTICS "
                                      "WHERE TABLE_SCHEMA='vestrel35_guias' AND TABLE_NAME='lotenovopadrao' "
                                      "AND INDEX_NAME='ix_lotenovopadrao_aberto' ORDER BY SEQ_IN_INDEX"));
    QStringList cols;
    while (ix.next())
        cols << ix.value(0).toString();
    // Compares the order as well as the names: an index with the same columns in another order
    // would serve the search differently.
    EXPECT_EQ(cols, (QStringList{"Cli_ID", "OpCodigo", "TipoGuia", "LoteSituacao", "VersaoTISS", "DataGerado"}));
    // The engine matters to the tests below: they count on row locks that make one connection wait
    // for another and on a rollback when a connection dies.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA="
                                    "'vestrel35_guias' AND TABLE_NAME='lotenovopadrao'"))
                  .toString(),
              QStringLiteral("InnoDB"));
}

// --- the lot link, one table over the three lot kinds ---

struct Tipo
{
    // The kind letter in the lot's TipoGuia and the one in the guide's GuTipoGuia. They differ for
    // one pair: lots of kind "E" hold guides of kind "S".
    const char *lote, *guia;
};

class LoteVinculoTest : public ::testing::TestWithParam<Tipo>
{
protected:
    // Gives each test freshly reset tables, no lots at all and a connection of its own. The delete
    // must follow the reset, which would otherwise bring the demo lots back.
    void SetUp() override
    {
        TestDatabase::reset(kTabelasLoteVinculo);
        run(QStringLiteral("DELETE FROM vestrel35_guias.lotenovopadrao")); // no demo lot in the way
        conn = makeTestConnection();
    }
    QString tipoLote() const { return QString::fromLatin1(GetParam().lote); }
    QString tipoGuia() const { return QString::fromLatin1(GetParam().guia); }
    LoteVinculo vinculo(DbConnection &c, qint64 cli = 1)
    {
        // Builds a new object for each call, so an offer and the link after it share nothing but
        // the database, as two separate requests would.
        return LoteVinculo(c, cli, QStringLiteral("Mesa 1"), tipoLote());
    }
    LoteVinculo vinculo() { return vinculo(*conn); }

    // A released guide of Saúde Vida (30001, TISS 4.01.00) for Maria Aparecida dos Santos.
    int liberada(int versao = 9)
    {
        // The guide is generated through the program's own routine, so it carries a real number,
        // patient and log; the kind comes from the test's parameter.
        const int id = meusProcedimentos::GerarGuia(*conn, 1, QStringLiteral("Origem"), tipoGuia(),
                                                    QDateTime(QDate(2026, 5, 4), QTime(9, 0)), 30001, 1,
                                                    QStringLiteral("225125"), 35001);
        // Releases the guide by plain SQL, going round the release step and its checks. This is
        // how the tests can obtain a released guide of a chosen version, such as 6, 8 or 9.
        run(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='F', VersaoTISS=%1 WHERE GuID=%2")
                .arg(versao)
                .arg(id));
        return id;
    }
    // The defaults make an open lot with the same clinic, operator, kind and version as the guide
    // from liberada(), so a test names just the part it wants to differ. A null tipo means the lot
    // kind of the current parameter.
    int lote(const char *situacao = "A", int versao = 9, const QString &gerado = QStringLiteral("2026-05-01 08:00:00"),
             qint64 op = 30001, qint64 cli = 1, const char *tipo = nullptr)
    {
        return novoLote(cli, op, tipo ? tipo : GetParam().lote, situacao, versao, gerado);
    }
    std::unique_ptr<DbConnection> conn;
};

// The lot letter becomes the test's suffix, so it has to be unique among the values and valid in a
// test name.
INSTANTIATE_TEST_SUITE_P(Tipos, LoteVinculoTest, ::testing::Values(Tipo{"C", "C"}, Tipo{"E", "S"}, Tipo{"H", "H"}),
                         [](const auto &info) { return std::string(info.param.lote); });

// Spoils a released guide in one way per case, then checks that the offer and both forms of link
// give the same refusal and that guide, lot and lot count stay as they were.
TEST_P(LoteVinculoTest, AGuideThatCannotGoIntoALotIsRefusedAndNothingIsWritten)
{
    struct Caso
    {
        const char *oque, *set;
        // Left empty where the exact wording is not pinned; the case then demands only that there
        // is a refusal and that inclui repeats the one from oferta.
        QString mensagem;
    };
    const Caso casos[] = {
        {"open", "GuValida='A'", LoteVinculo::kLiberarAntes},
        {"validated", "GuValida='V'", LoteVinculo::kLiberarAntes},
        {"in a lot by its number", "CodigoLote=7", LoteVinculo::kJaEmLote},
        {"billed without a number", "GuiFaturada='S'", LoteVinculo::kJaEmLote},
        {"cancelled", "GuiStatus='E'", LoteVinculo::kCancelada},
        {"charged to the cooperative", "GuTipoCobranca='O'", LoteVinculo::kCooperativa},
        {"TISS version none", "VersaoTISS=0", QString()},
        {"another clinic's", "Cli_ID=2", LoteVinculo::kGuiaNaoEncontrada},
    };
    const int aberto = lote();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        // A new guide per case, so one spoiled column never carries over into the next case.
        const int g = liberada();
        run(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET %1 WHERE GuID=%2")
                .arg(QString::fromLatin1(c.set))
                .arg(g));
        // Read after the guide was spoiled, so any later difference can come only from the calls
        // under test.
        const QSqlRecord antes = guia(g), loteAntes = lote_vinculo_test::lote(aberto);
        const qint64 nLotes = lotes();

        const LoteVinculo::Oferta o = vinculo().oferta(g);
        EXPECT_FALSE(o.ok());
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(o.recusa, c.mensagem);
        }
        // Tries the link both with an open lot of the right key and with 0, which asks for a new
        // lot. The refusal has to come before either path writes anything.
        for (int escolhido : {aberto, 0}) {
            const LoteVinculo::Resultado r = vinculo().inclui(g, escolhido);
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.recusa, o.recusa);
        }
        EXPECT_EQ(guia(g), antes);
        EXPECT_EQ(lote_vinculo_test::lote(aberto), loteAntes);
        EXPECT_EQ(lotes(), nLotes);
    }

    // A guide of another kind is not this editor's guide.
    const int g = liberada();
    // Picks a lot kind that does not match the guide: the "C" run asks as "E", the "E" and "H"
    // runs ask as "C".
    const QString outro = tipoLote() == QLatin1String("C") ? QStringLiteral("E") : QStringLiteral("C");
    EXPECT_EQ(LoteVinculo(*conn, 1, QStringLiteral("Mesa 1"), outro).oferta(g).recusa, LoteVinculo::kGuiaNaoEncontrada);
    EXPECT_EQ(LoteVinculo(*conn, 1, QStringLiteral("Mesa 1"), outro).inclui(g, 0).recusa,
              LoteVinculo::kGuiaNaoEncontrada);
    EXPECT_TRUE(guia(g).value("CodigoLote").isNull());
}

// A released guide carrying a code its TISS version refuses would make its lot's file invalid:
// neither offered a lot nor put into one, with a message naming the guide, the field, the value
// and the version; once the code is one the version takes, it goes in.
TEST_P(LoteVinculoTest, AGuideWithACodeItsVersionRefusesStaysOutNamingIt)
{
    struct Caso
    {
        int versao;
        const char *set, *conserta;
        const char *frase;
    };
    // Each kind spoils a different column. The "C" case uses version 6, the other two version 9,
    // which the expected phrases spell as 3.05.00 and 4.01.00.
    const Caso c =
        tipoGuia() == QLatin1String("C")
            ? Caso{6, "ConselhoProfExecutante='12'", "ConselhoProfExecutante='06'",
                   "o conselho profissional do profissional executante \"12\" não é aceito na versão 3.05.00 do TISS."}
        : tipoGuia() == QLatin1String("S")
            ? Caso{9, "TipoAtendimento='05'", "TipoAtendimento='23'",
                   "o tipo de atendimento \"05\" não é aceito na versão 4.01.00 do TISS."}
            : Caso{9, "AtendimentoRN='X'", "AtendimentoRN='N'",
                   "o atendimento a recém-nascido \"X\" não é aceito na versão 4.01.00 do TISS."};
    // The lot has the guide's own version, so the refusal can only come from the code and not from
    // a lot that does not match.
    const int aberto = lote("A", c.versao);
    const int g = liberada(c.versao);
    run(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET %1 WHERE GuID=%2")
            .arg(QLatin1String(c.set))
            .arg(g));
    const QSqlRecord antes = guia(g), loteAntes = lote_vinculo_test::lote(aberto);
    // The prefix is built from the stored guide number and patient name, so the test does not
    // depend on the number the generator gave.
    const QString esperada =
        QStringLiteral("Guia %1 - %2: ")
            .arg(antes.value("NumGuiaPrestador").toString(), antes.value("NomePaciente").toString())
        + QString::fromUtf8(c.frase);

    EXPECT_EQ(vinculo().oferta(g).recusa, esperada);
    for (int escolhido : {aberto, 0})
        EXPECT_EQ(vinculo().inclui(g, escolhido).recusa, esperada);
    EXPECT_EQ(guia(g), antes);
    EXPECT_EQ(lote_vinculo_test::lote(aberto), loteAntes);

    // Only the offending column changes, and the same lot then takes the guide: the refusal leaves
    // no mark that would block a later link.
    run(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET %1 WHERE GuID=%2")
            .arg(QLatin1String(c.conserta))
            .arg(g));
    const LoteVinculo::Resultado r = vinculo().inclui(g, aberto);
    ASSERT_TRUE(r.ok()) << r.recusa.toStdString();
    EXPECT_EQ(guia(g).value("CodigoLote").toInt(), aberto);
}

TEST_P(LoteVinculoTest, OffersTheNewestOpenLotOfTheGuidesClinicOperatorKindAndVersion)
{
    const int g = liberada();
    // Nothing open of the key: none offered, whatever else is there.
    lote("A", 8, QStringLiteral("2026-05-09 10:00:00"));           // another version
    lote("A", 9, QStringLiteral("2026-05-09 10:00:00"), 30004);    // another operator
    lote("A", 9, QStringLiteral("2026-05-09 10:00:00"), 30001, 2); // another clinic
    // A lot of another kind: "H" for the "C" run, "C" for the other two.
    lote("A", 9, QStringLiteral("2026-05-09 10:00:00"), 30001, 1, GetParam().lote[0] == 'C' ? "H" : "C");
    // The remaining lots match the key in all but their state, which leaves the state as the sole
    // reason to pass them over.
    for (const char *s : {"E", "F", "R"})
        lote(s, 9, QStringLiteral("2026-05-09 10:00:00"));
    LoteVinculo::Oferta o = vinculo().oferta(g);
    ASSERT_TRUE(o.ok()) << o.recusa.toStdString();
    // An offer can be ok and still carry no lot: idLote 0 means that a new one would be made, and
    // pergunta() words the question to match.
    EXPECT_EQ(o.idLote, 0);
    EXPECT_EQ(o.pergunta(), LoteVinculo::kPerguntaNovoLote);

    // Two open lots of the key: the newest; a tie in DataGerado goes to the higher number.
    lote("A", 9, QStringLiteral("2026-05-02 08:00:00"));
    // The newest date is inserted between two older ones, so picking either the first or the last
    // IdLote would fail here.
    const int novo = lote("A", 9, QStringLiteral("2026-05-03 08:00:00"));
    lote("A", 9, QStringLiteral("2026-04-30 08:00:00"));
    o = vinculo().oferta(g);
    EXPECT_EQ(o.idLote, novo);
    EXPECT_EQ(o.pergunta(), LoteVinculo::kPerguntaLoteAberto);
    // Same DataGerado as the lot offered just before, so the choice has to move to this later
    // IdLote.
    const int empate = lote("A", 9, QStringLiteral("2026-05-03 08:00:00"));
    EXPECT_EQ(vinculo().oferta(g).idLote, empate);
}

TEST_P(LoteVinculoTest, ANewLotTakesTheGuidesVersionAndBothLogsGetTheirLines)
{
    // Freezes the time so that DataGerado and the time stamps in both logs can be compared to the
    // second.
    FixedClock relogio(QDateTime(QDate(2026, 5, 6), QTime(14, 30, 5)));
    lote("A", 8); // the operator's open lot of its former version stays out
    const int g = liberada();
    // The apostrophe and the percent sign check that the name reaches the lot's log unchanged: one
    // would break SQL put together by hand, the other could upset a text template.
    run(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET NomePaciente='Zé d''Ávila 100%' "
                       "WHERE GuID=%1")
            .arg(g));
    const QSqlRecord antes = guia(g);

    const LoteVinculo::Resultado r = vinculo().inclui(g, 0);
    ASSERT_TRUE(r.ok()) << r.recusa.toStdString();
    EXPECT_TRUE(r.loteNovo);
    const QSqlRecord l = lote_vinculo_test::lote(r.idLote);
    EXPECT_EQ(l.value("Cli_ID").toLongLong(), 1);
    EXPECT_EQ(l.value("OpCodigo").toLongLong(), 30001);
    EXPECT_EQ(l.value("TipoGuia").toString(), tipoLote());
    EXPECT_EQ(l.value("DataGerado").toDateTime(), QDateTime(QDate(2026, 5, 6), QTime(14, 30, 5)));
    EXPECT_EQ(l.value("LoteSituacao").toString(), QStringLiteral("A"));
    EXPECT_EQ(l.value("VersaoTISS").toInt(), 9);
    // These columns belong to later steps of a lot's life and must stay NULL, not empty text or a
    // zero date.
    for (const char *vazia : {"NumeroProtocolo", "DataEntregue", "DataConfirmacao", "DataPagamento", "LoteDescricao"})
        EXPECT_TRUE(l.value(vazia).isNull()) << vazia;
    // Newest line first: the creation line is written before the guide's line is put in front of
    // it, so it ends up last.
    EXPECT_EQ(
        l.value("LotLog").toString(),
        QStringLiteral("06/05/2026 14:30:05 - Mesa 1 - Incluiu a guia de código: %1 do paciente: Zé d'Ávila 100%.\r\n"
                       "06/05/2026 14:30:05 - Mesa 1 - Criou o lote.\r\n")
            .arg(g));

    const QSqlRecord depois = guia(g);
    EXPECT_EQ(depois.value("CodigoLote").toInt(), r.idLote);
    EXPECT_EQ(depois.value("GuiFaturada").toString(), QStringLiteral("S"));
    // The guide's line also goes in front, with the earlier log kept whole behind it.
    EXPECT_EQ(depois.value("GuiLog").toString(),
              QStringLiteral("06/05/2026 14:30:05 - Mesa 1 - A guia foi incluída no lote número:%1\r\n").arg(r.idLote)
                  + antes.value("GuiLog").toString());
    // The link may change only the lot number, the billed flag and the log; release, status,
    // version, total and guide number must survive it.
    for (const char *igual : {"GuValida", "GuiStatus", "VersaoTISS", "VrTotalGerarl", "NumGuiaPrestador"})
        EXPECT_EQ(depois.value(igual), antes.value(igual)) << igual;

    // Linked once: the next offer and link of the same guide are refused.
    EXPECT_EQ(vinculo().oferta(g).recusa, LoteVinculo::kJaEmLote);
    EXPECT_EQ(vinculo().inclui(g, r.idLote).recusa, LoteVinculo::kJaEmLote);
}

TEST_P(LoteVinculoTest, TheOfferedLotReceivesTheGuideAndKeepsItsLog)
{
    const int aberto = lote();
    const QString logAntes = lote_vinculo_test::lote(aberto).value("LotLog").toString();
    const int g = liberada();
    const LoteVinculo::Oferta o = vinculo().oferta(g);
    ASSERT_EQ(o.idLote, aberto);
    const LoteVinculo::Resultado r = vinculo().inclui(g, o.idLote);
    ASSERT_TRUE(r.ok()) << r.recusa.toStdString();
    EXPECT_EQ(r.idLote, aberto);
    EXPECT_FALSE(r.loteNovo);
    EXPECT_EQ(lotes(), 1);
    EXPECT_EQ(guia(g).value("CodigoLote").toInt(), aberto);
    const QString log = lote_vinculo_test::lote(aberto).value("LotLog").toString();
    // Earlier lines must remain as an unbroken tail, since new ones are added at the front.
    EXPECT_TRUE(log.endsWith(logAntes));
    EXPECT_EQ(count(log, QStringLiteral("Incluiu a guia de código: %1 do paciente: Maria").arg(g)), 1);
    EXPECT_EQ(lote_vinculo_test::lote(aberto).value("LoteSituacao").toString(), QStringLiteral("A"));

    // "New lot" when an open lot of the key appeared since the offer: that lot is used.
    const int g2 = liberada();
    // Passing 0 therefore does not force a new lot. It looks again for an open one, which keeps
    // two desks that were both offered a new lot from making two.
    const LoteVinculo::Resultado r2 = vinculo().inclui(g2, 0);
    EXPECT_EQ(r2.idLote, aberto);
    EXPECT_FALSE(r2.loteNovo);
    EXPECT_EQ(lotes(), 1);
}

TEST_P(LoteVinculoTest, AChosenLotThatIsNoLongerOpenOrNotOfTheKeyIsRefused)
{
    const int g = liberada();
    const int aberto = lote();
    const LoteVinculo::Oferta o = vinculo().oferta(g);
    ASSERT_EQ(o.idLote, aberto);
    // Another desk finalises it before this one links.
    auto outra = makeTestConnection();
    // Runs on a second connection outside any transaction, so it is committed before the link
    // below reads the lot.
    outra->execute(
        QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET LoteSituacao='F' WHERE IdLote=%1").arg(aberto));
    // Taken after the other desk's change, so the comparison shows only what the refused link did.
    const QSqlRecord antes = guia(g), loteAntes = lote_vinculo_test::lote(aberto);
    EXPECT_EQ(vinculo().inclui(g, o.idLote).recusa, LoteVinculo::kLoteNaoAberto);
    EXPECT_EQ(guia(g), antes);
    EXPECT_EQ(lote_vinculo_test::lote(aberto), loteAntes);
    EXPECT_EQ(lotes(), 1);

    // Open lots that are not of the guide's key are refused the same way.
    for (int outro : {lote("A", 8), lote("A", 9, QStringLiteral("2026-05-01 08:00:00"), 30004),
                      lote("A", 9, QStringLiteral("2026-05-01 08:00:00"), 30001, 2), 999999}) {
        // The last number, 999999, stands for a lot that does not exist. It gets the same message
        // as one of another version, operator or clinic, so the caller cannot tell these cases
        // apart.
        EXPECT_EQ(vinculo().inclui(g, outro).recusa, LoteVinculo::kLoteNaoAberto) << outro;
        EXPECT_EQ(guia(g), antes);
    }
}

TEST_P(LoteVinculoTest, AFullLotIsNeitherOfferedNorUsedANewOneIsMade)
{
    const int cheio = lote();
    // Fills the lot to exactly its limit in one statement: seq_1_to_N is MariaDB's built-in
    // sequence table, giving one row per number, here kMaximoGuiasLote of them. The rows are
    // written straight into the guide table, so the lot's own log never mentions them.
    run(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, GuRegOrigem, GuRegTipo, "
                       "GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, GuTipoCobranca, VersaoTISS, CodigoLote, "
                       "PacCodigo, OpNumero, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante) "
                       "SELECT 1, '2026-05-01 08:00:00', -1, 'O', '%1', '', 'F', 'F', 'S', 'C', 9, %2, 35001, 30001, "
                       "'Maria', 'N', '1', 'C' FROM seq_1_to_%3")
            .arg(tipoGuia())
            .arg(cheio)
            .arg(LoteVinculo::kMaximoGuiasLote));
    const int g = liberada();
    const QSqlRecord antes = guia(g), loteAntes = lote_vinculo_test::lote(cheio);
    // A full lot is passed over even though it is open and matches the key.
    EXPECT_EQ(vinculo().oferta(g).idLote, 0);
    // Choosing the full lot by number is refused with its own message and is not turned quietly
    // into a new lot; only 0 leads to one.
    EXPECT_EQ(vinculo().inclui(g, cheio).recusa, LoteVinculo::kLoteCheio);
    EXPECT_EQ(guia(g), antes);
    EXPECT_EQ(lote_vinculo_test::lote(cheio), loteAntes);
    const LoteVinculo::Resultado r = vinculo().inclui(g, 0);
    ASSERT_TRUE(r.ok()) << r.recusa.toStdString();
    EXPECT_TRUE(r.loteNovo);
    EXPECT_NE(r.idLote, cheio);
    EXPECT_EQ(lotes(), 2);
    // The count must still equal the limit, so the last guide did not slip into the full lot as
    // well.
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao WHERE CodigoLote=%1").arg(cheio))
            .toInt(),
        LoteVinculo::kMaximoGuiasLote);
}

// All eight ask for a new lot with none open, so each could find nothing and create its own. One
// lot per version shows that the search and the creation are serialised between connections.
TEST_P(LoteVinculoTest, EightDesksLinkingGuidesOfOneOperatorAtOnceMakeOneLotPerVersion)
{
    for (bool duasVersoes : {false, true}) {
        SCOPED_TRACE(duasVersoes ? "two versions" : "one version");
        // Removes the lots of the first round, so that the second starts from none again and the
        // totals below stay exact.
        run(QStringLiteral("DELETE FROM vestrel35_guias.lotenovopadrao"));
        std::vector<int> guias;
        for (int i = 0; i < 8; ++i)
            guias.push_back(liberada(duasVersoes && i % 2 ? 8 : 9));
        std::vector<LoteVinculo::Resultado> rs(8);
        // Each thread has its own connection and writes only its own element of rs, which was
        // sized beforehand, so the vector needs no lock.
        const auto erros = onThreads(8, [&](int i, DbConnection &c) {
            rs[i] = LoteVinculo(c, 1, QStringLiteral("Mesa %1").arg(i), tipoLote()).inclui(guias[i], 0);
        });
        for (const QString &e : erros)
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        // With two versions, odd indexes got version 8 and even ones 9: four guides each, hence
        // two lots.
        EXPECT_EQ(lotes(), duasVersoes ? 2 : 1);
        int novos = 0;
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(rs[i].ok()) << rs[i].recusa.toStdString();
            // Adds the flag as 0 or 1. Only the desk that really created a lot may report it as
            // new, so the sum must equal the number of lots.
            novos += rs[i].loteNovo;
            const QSqlRecord g = guia(guias[i]);
            EXPECT_EQ(g.value("CodigoLote").toInt(), rs[i].idLote);
            EXPECT_EQ(lote_vinculo_test::lote(rs[i].idLote).value("VersaoTISS"), g.value("VersaoTISS"));
            EXPECT_EQ(count(g.value("GuiLog").toString(), QStringLiteral("incluída no lote")), 1);
        }
        EXPECT_EQ(novos, duasVersoes ? 2 : 1);
        QSqlQuery q = run(QStringLiteral("SELECT IdLote, LotLog FROM vestrel35_guias.lotenovopadrao"));
        while (q.next()) {
            const QString log = q.value(1).toString();
            EXPECT_EQ(count(log, QStringLiteral("Criou o lote.")), 1);
            EXPECT_TRUE(log.endsWith(QStringLiteral("Criou o lote.\r\n")));
            // With two versions each lot's log must name four guides, otherwise eight. A lower
            // count would mean that two desks overwrote each other's line, and the guide count
            // below must agree with it.
            EXPECT_EQ(count(log, QStringLiteral("Incluiu a guia")), duasVersoes ? 4 : 8);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao "
                                            "WHERE CodigoLote=%1")
                                 .arg(q.value(0).toInt()))
                          .toInt(),
                      duasVersoes ? 4 : 8);
        }
    }
}

// Every desk tries the same guide, so exactly one may win and the rest must see it as already
// linked.
TEST_P(LoteVinculoTest, EightLinksOfOneGuideAtOnceLeaveItInOneLot)
{
    const int g = liberada();
    const int aberto = lote();
    std::vector<LoteVinculo::Resultado> rs(8);
    const auto erros = onThreads(8, [&](int i, DbConnection &c) {
        // Odd desks name the open lot and even ones pass 0, which resolves to that same lot.
        // Whoever wins, the guide must end up in it and no second lot may appear.
        rs[i] = LoteVinculo(c, 1, QStringLiteral("Mesa %1").arg(i), tipoLote()).inclui(g, i % 2 ? aberto : 0);
    });
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    int vencedores = 0;
    for (const auto &r : rs) {
        if (r.ok()) {
            ++vencedores;
        } else {
            // The losers get an ordinary refusal and not a database error such as a deadlock;
            // errors thrown by the threads were already checked above.
            EXPECT_EQ(r.recusa, LoteVinculo::kJaEmLote);
        }
    }
    EXPECT_EQ(vencedores, 1);
    EXPECT_EQ(lotes(), 1);
    EXPECT_EQ(guia(g).value("CodigoLote").toInt(), aberto);
    EXPECT_EQ(count(guia(g).value("GuiLog").toString(), QStringLiteral("incluída no lote")), 1);
    EXPECT_EQ(count(lote_vinculo_test::lote(aberto).value("LotLog").toString(), QStringLiteral("Incluiu a guia")), 1);
}

// Either order is correct, so the test accepts both and checks that the stored row agrees with the
// winner. Six rounds give the two threads several chances to interleave.
TEST_P(LoteVinculoTest, AFieldEditAndALinkOfOneGuideAtOnceLetOnlyOneOfThemLand)
{
    const int aberto = lote();
    int edicoes = 0, vinculos = 0;
    for (int rodada = 0; rodada < 6; ++rodada) {
        SCOPED_TRACE(rodada);
        const int g = liberada();
        GuiaAlteracao::Resultado edicao{};
        LoteVinculo::Resultado vinculoFeito;
        const auto erros = onThreads(2, [&](int i, DbConnection &c) {
            if (i == 0) {
                // The callback only describes the change: a column value and a log line. aplica
                // decides whether to write it and answers Gravada or EmLote.
                edicao = GuiaAlteracao::aplica({&c, 1, g, tipoGuia(), QStringLiteral("Mesa E")},
                                               [](const GuiaAlteracao::GuiaTravada &) {
                                                   GuiaAlteracao::Alteracao a;
                                                   a.colunas[QStringLiteral("NumGuiaOperadora")] = QStringLiteral("X9");
                                                   a.log << QStringLiteral("Alterou o número da guia na operadora.");
                                                   return a;
                                               });
            } else {
                vinculoFeito = LoteVinculo(c, 1, QStringLiteral("Mesa L"), tipoLote()).inclui(g, aberto);
            }
        });
        for (const QString &e : erros)
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        const QSqlRecord depois = guia(g);
        // The link won: the edit must find the guide in a lot and leave its column alone.
        if (vinculoFeito.ok()) {
            ++vinculos;
            EXPECT_EQ(edicao, GuiaAlteracao::Resultado::EmLote);
            EXPECT_EQ(depois.value("CodigoLote").toInt(), aberto);
            EXPECT_EQ(depois.value("GuValida").toString(), QStringLiteral("F"));
            EXPECT_NE(depois.value("NumGuiaOperadora").toString(), QStringLiteral("X9"));
        } else {
            ++edicoes;
            // The edit won: it put GuValida back to "A", so the link, arriving second, sees a
            // guide that is no longer released.
            EXPECT_EQ(vinculoFeito.recusa, LoteVinculo::kLiberarAntes);
            EXPECT_EQ(edicao, GuiaAlteracao::Resultado::Gravada);
            EXPECT_TRUE(depois.value("CodigoLote").isNull());
            EXPECT_EQ(depois.value("GuValida").toString(), QStringLiteral("A"));
            EXPECT_EQ(depois.value("NumGuiaOperadora").toString(), QStringLiteral("X9"));
        }
    }
    EXPECT_EQ(edicoes + vinculos, 6);
    // The same lot serves all the rounds, so both its guides and its log lines must add up to the
    // number of links that won.
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao WHERE CodigoLote=%1").arg(aberto))
            .toInt(),
        vinculos);
    EXPECT_EQ(count(lote_vinculo_test::lote(aberto).value("LotLog").toString(), QStringLiteral("Incluiu a guia")), vinculos);
}

TEST_P(LoteVinculoTest, ALotFinalisedWhileTheLinkWaitsForItIsRefused)
{
    const int g = liberada();
    const int aberto = lote();
    // Another desk holds the lot row while it finalises it; the link waits for it, then sees "F".
    TransactionGuard tx(*conn);
    // Left uncommitted on purpose: the row stays locked by this transaction until tx.commit()
    // below.
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET LoteSituacao='F' WHERE IdLote=%1").arg(aberto));
    LoteVinculo::Resultado r;
    QString erro;
    // The link needs a thread and connection of its own, because this thread has to stay free to
    // commit the transaction the link is waiting for.
    QThread *mesa = QThread::create([&] {
        try {
            auto c = makeTestConnection();
            r = LoteVinculo(*c, 1, QStringLiteral("Mesa 2"), tipoLote()).inclui(g, aberto);
        } catch (const std::exception &e) {
            // An exception must not leave the thread's function, so its text is kept and checked
            // after the wait.
            erro = QString::fromStdString(e.what());
        }
    });
    mesa->start();
    // wait until the link is blocked on the lot row (root sees every connection's statement):
    // the link's read of the chosen lot has started, and it cannot end before this commit
    const bool esperando =
        ConnectionKiller::awaitProcess(QStringLiteral("COMMAND='Query' AND INFO LIKE "
                                                      "'SELECT IdLote FROM vestrel35_guias.lotenovopadrao WHERE IdLote = %'"),
                                       false) != 0;
    // Commits whether or not the wait was seen; stopping with a failed check before this point
    // would leave the other thread blocked on the row.
    tx.commit();
    // r and erro are written by the other thread, so they may be read only once it has ended; a
    // QThread must not be deleted while it runs either.
    mesa->wait();
    delete mesa;
    EXPECT_TRUE(esperando) << "the link never waited for the lot row";
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // The link must judge the lot by its state after the wait. Using what it could see before the
    // commit would put the guide into a finalised lot.
    EXPECT_EQ(r.recusa, LoteVinculo::kLoteNaoAberto);
    EXPECT_TRUE(guia(g).value("CodigoLote").isNull());
    EXPECT_EQ(guia(g).value("GuiFaturada").toString(), QStringLiteral("N"));
}

// --- a connection lost between the guide's write and the lot's line ---

class LoteVinculoCortadoTest : public LoteVinculoTest
{
protected:
    // Runs after failed assertions too. A trigger left behind would make links in later tests
    // sleep for 30 seconds.
    void TearDown() override { semGatilhos(); }
    static void semGatilhos()
    {
        // IF EXISTS lets this run at any time: before each cut, when at most one of the two
        // exists, and again at the end.
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_guias.tst_lote_dorme; "
                                                "DROP TRIGGER IF EXISTS vestrel35_guias.tst_guia_dorme"));
    }
};

// A derived fixture does not inherit the instantiation of its base, so the three kinds are listed
// again.
INSTANTIATE_TEST_SUITE_P(Tipos, LoteVinculoCortadoTest,
                         ::testing::Values(Tipo{"C", "C"}, Tipo{"E", "S"}, Tipo{"H", "H"}),
                         [](const auto &info) { return std::string(info.param.lote); });

TEST_P(LoteVinculoCortadoTest, LeavesTheGuideInNoLotAndNoNewLot)
{
    // A test-only trigger sleeps on one of the link's two writes, holding a named lock that tells
    // who it is, while the connection is killed: on the lot's line, and on the guide's update.
    struct Corte
    {
        const char *oque, *gatilho;
    };
    // Both conditions fire only on the link's own write: the new log line in the first, CodigoLote
    // going from NULL to a value in the second. GET_LOCK is taken ahead of the sleep, so whoever
    // watches the lock knows that the write has been reached, and 30 seconds leave time for the
    // kill.
    const Corte cortes[] = {
        {"at the lot's line",
         "CREATE TRIGGER vestrel35_guias.tst_lote_dorme BEFORE UPDATE ON vestrel35_guias.lotenovopadrao "
         "FOR EACH ROW SET @tst_dorme = IF(NEW.LotLog LIKE '%Incluiu a guia%', "
         "GET_LOCK('tst_lote_cortado', 0) + SLEEP(30), 0)"},
        {"at the guide's update",
         "CREATE TRIGGER vestrel35_guias.tst_guia_dorme BEFORE UPDATE ON vestrel35_guias.guia_tuss_novopadrao "
         "FOR EACH ROW SET @tst_dorme = IF(NEW.CodigoLote IS NOT NULL AND OLD.CodigoLote IS NULL, "
         "GET_LOCK('tst_lote_cortado', 0) + SLEEP(30), 0)"},
    };
    for (const Corte &corte : cortes) {
        SCOPED_TRACE(corte.oque);
        // Removes the previous case's trigger, so that the second case is cut at the guide's
        // update and nowhere else.
        semGatilhos();
        TestDatabase::execAsRoot(QString::fromUtf8(corte.gatilho));
        // Releasing the guide updates the same table, but CodigoLote stays NULL, so the second
        // trigger does not sleep here.
        const int g = liberada();
        const QSqlRecord antes = guia(g);
        QString erro;
        bool ok = false;
        // The link runs in the callback while the connection holding the named lock is killed. The
        // lock belongs to that session and goes with it, which frees the name for the next case.
        const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_lote_cortado"), [&] {
            auto c = makeTestConnection();
            try {
                // Passes 0 with no lot in the table, so the transaction also holds the insert of a
                // new lot, which has to be undone along with the rest.
                ok = LoteVinculo(*c, 1, QStringLiteral("Mesa 1"), tipoLote()).inclui(g, 0).ok();
            } catch (const EDatabaseError &e) {
                // The lost connection must surface as a database error. A refusal or a normal
                // return would leave erro empty and fail the check below.
                erro = e.message();
            }
        });
        EXPECT_TRUE(morto) << "the link never reached the write";
        EXPECT_FALSE(ok);
        EXPECT_FALSE(erro.isEmpty()) << "the link was reported as done";
        // Read over the fixture's own connection, which was not the one killed, so it shows what
        // was really committed.
        EXPECT_EQ(guia(g), antes);
        EXPECT_EQ(lotes(), 0);
    }
}

// --- the demo rows ---

TEST(LoteVinculoDemo, ReleasedGuidesOfVersion401GetANewLotBesideTheOpenLotOf40001)
{
    TestDatabase::reset(kTabelasLoteVinculo);
    auto conn = makeTestConnection();
    LoteVinculo vinculo(*conn, 1, QStringLiteral("Carla Faturamento"), QStringLiteral("C"));
    EXPECT_EQ(lote(57001).value("LoteSituacao").toString(), QStringLiteral("A"));
    EXPECT_EQ(vinculo.oferta(57003).recusa, LoteVinculo::kJaEmLote);
    for (int g : {57001, 57002}) {
        const LoteVinculo::Oferta o = vinculo.oferta(g);
        ASSERT_TRUE(o.ok()) << o.recusa.toStdString();
        EXPECT_EQ(o.idLote, 0) << "the open lot of version 4.00.01 was offered to a 4.01.00 guide";
    }
    // The two calls run in order, left to right. The first finds no open lot of version 9 and
    // makes one; the second also passes 0 but joins that lot, as the equal IdLote below confirms.
    const LoteVinculo::Resultado r1 = vinculo.inclui(57001, 0), r2 = vinculo.inclui(57002, 0);
    ASSERT_TRUE(r1.ok() && r2.ok());
    EXPECT_TRUE(r1.loteNovo);
    EXPECT_EQ(r2.idLote, r1.idLote);
    EXPECT_EQ(lote(r1.idLote).value("VersaoTISS").toInt(), 9);
    // The older demo lot must still hold its single guide, so neither new link ended up there.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao WHERE CodigoLote=57001"))
                  .toInt(),
              1);
}

} // namespace lote_vinculo_test

// The new-standard lots' service on the test database: the free guides a lot may take, putting
// guides in and taking them out (exact columns and log lines), races between desks (threads with
// connections of their own), renumbering whole or not at all.
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "FixedClock.h"
#include "GuiaDominios.h"
#include "LoteEdicao.h"
#include "LoteFixture.h"
#include "LoteRegras.h"
#include "LoteVinculo.h"
#include "TransactionGuard.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace LoteEdicaoCasos {

using namespace LoteFixture;

namespace {

// The moment the tests with a FixedClock freeze. kPrefixo spells the same instant out as text, so
// the two must be changed together.
const QDateTime kAgora(QDate(2026, 5, 6), QTime(14, 30, 5));
// How a log line is expected to start: kAgora written as day/month/year and time, then the desk
// name that edicao() hands to the service. The log texts are compared whole, so a change of either
// one breaks them.
const QString kPrefixo = QStringLiteral("06/05/2026 14:30:05 - Mesa 1 - ");

// Gives a test its own connection and short ways to reach the service as desk "Mesa 1" of clinic
// 1. Rows made for clinic 2 are therefore another clinic's to the service under test.
class LoteEdicaoTest : public ::testing::Test
{
protected:
    // The clean-up comes first, so what an earlier test left cannot turn up in the lists and
    // counts, several of which expect exact totals over a whole table.
    void SetUp() override
    {
        limpa();
        conn = makeTestConnection();
    }
    // Takes the connection as a parameter because the race tests run the service in threads, where
    // each desk works through a connection of its own instead of the fixture's conn.
    LoteEdicao edicao(DbConnection &c) { return LoteEdicao(c, 1, QStringLiteral("Mesa 1")); }
    LoteEdicao edicao() { return edicao(*conn); }

    // Reads the free list the way a screen would, walking the opened dataset, and returns the
    // guide ids in the order listed, so a caller can check order as well as presence. The defaults
    // are the operator and kind most tests use.
    QList<qint64> livres(qint64 op = 30001, const QString &tipo = QStringLiteral("C"))
    {
        Dataset ds(conn.get());
        edicao().abreLivres(ds, op, tipo);
        QList<qint64> ids;
        // A dataset left closed gives an empty list, so a caller cannot tell it from an open one
        // without rows.
        if (!ds.isOpen())
            return ids;
        for (ds.first(); !ds.eof(); ds.next())
            ids << ds.value(QStringLiteral("GuID")).toLongLong();
        return ids;
    }
    std::unique_ptr<DbConnection> conn;
};

// Used to count log lines: the texts searched for occur once in a line, so the number of matches
// is the number of lines. The cast brings Qt's size type down to the int the tests compare.
int conta(const QString &texto, const QString &parte)
{
    return int(texto.count(parte));
}

} // namespace

// --- the free guides ---

TEST_F(LoteEdicaoTest, OnlyReleasedFreeGuidesOfTheLotsOperatorKindAndClinicAreOffered)
{
    // The day given to the appointments in the cases.
    const QDate dia(2026, 5, 4);
    struct Caso
    {
        // The label printed when the case fails, as the guide ids alone would not say which rule
        // broke.
        const char *oque;
        bool oferecida;
        // Only a recipe: the guide is made when the loop below calls it, so the ids follow the
        // order of the table.
        std::function<qint64()> cria;
    };
    // Makes a guide that comes from an appointment, by default one that is done ("R") and of the
    // ordinary kind ("N"). The letter "R" has two meanings here: as the status it is a done
    // appointment, as the kind it is a return visit, so the return case passes it twice.
    auto daConsulta = [&](Guia g, const QString &status = QStringLiteral("R"),
                          const QString &tipo = QStringLiteral("N")) {
        g.origem = consulta(dia, QStringLiteral("09:00"), status, tipo);
        return guia(g);
    };
    // Must exist before the cases are run, as the "in a lot" case puts its guide into it.
    const qint64 outroLote = lote();
    const Caso casos[] = {
        {"of a done appointment", true, [&] { return daConsulta({}); }},
        {"a consultation appeal copy", true,
         [&] {
             Guia g;
             g.regTipo = QStringLiteral("Q");
             return daConsulta(g);
         }},
        {"without appointment", true, [&] { return guia({}); }},
        {"without appointment, any origin kind", true,
         [&] {
             Guia g;
             g.regTipo = QStringLiteral("U");
             return guia(g);
         }},
        {"a return visit's", false, [&] { return daConsulta({}, QStringLiteral("R"), QStringLiteral("R")); }},
        {"of an appointment not done", false, [&] { return daConsulta({}, QStringLiteral("P")); }},
        {"cooperative", false,
         [&] {
             Guia g;
             g.cobranca = QStringLiteral("O");
             return daConsulta(g);
         }},
        {"cooperative without appointment", false,
         [&] {
             Guia g;
             g.cobranca = QStringLiteral("O");
             return guia(g);
         }},
        {"open", false,
         [&] {
             Guia g;
             g.valida = QStringLiteral("A");
             return daConsulta(g);
         }},
        {"validated", false,
         [&] {
             Guia g;
             g.valida = QStringLiteral("V");
             return guia(g);
         }},
        {"cancelled", false,
         [&] {
             Guia g;
             g.status = QStringLiteral("E");
             return guia(g);
         }},
        {"in a lot", false,
         [&] {
             Guia g;
             g.lote = outroLote;
             return guia(g);
         }},
        {"another operator's", false,
         [&] {
             Guia g;
             g.op = 30002;
             return daConsulta(g);
         }},
        {"another kind", false,
         [&] {
             Guia g;
             g.tipoGuia = QStringLiteral("S");
             return guia(g);
         }},
        {"another clinic's", false,
         [&] {
             Guia g;
             g.cli = 2;
             return guia(g);
         }},
        {"an SP/SADT appeal copy for a consultation lot", false,
         [&] {
             Guia g;
             g.regTipo = QStringLiteral("U");
             return daConsulta(g);
         }},
    };
    // The guides are all created first and the list is read once afterwards, so the refused ones
    // are in the tables beside the offered ones when the query runs. Only membership is compared
    // here; the order has tests of its own.
    QList<qint64> esperadas;
    QList<std::pair<const char *, qint64>> criadas;
    for (const Caso &c : casos) {
        const qint64 id = c.cria();
        criadas << std::make_pair(c.oque, id);
        if (c.oferecida)
            esperadas << id;
    }
    const QList<qint64> ofertadas = livres();
    for (const auto &[oque, id] : criadas)
        EXPECT_EQ(ofertadas.contains(id), esperadas.contains(id)) << oque;

    // A guide without appointment shows -1, its day of care and no time.
    Dataset ds(conn.get());
    edicao().abreLivres(ds, 30001, QStringLiteral("C"));
    // Index 2 is the third case, "without appointment". A case inserted before it would make this
    // look at another guide.
    ASSERT_TRUE(ds.locate(QStringLiteral("GuID"), criadas.at(2).second));
    EXPECT_EQ(ds.value(QStringLiteral("Con_Codigo")).toLongLong(), -1);
    EXPECT_EQ(ds.value(QStringLiteral("Con_Data")).toDate(), QDate(2026, 5, 4));
    EXPECT_EQ(ds.value(QStringLiteral("Con_Hora")).toString(), QString());
    EXPECT_EQ(ds.value(QStringLiteral("Pac_Nome")).toString(), QStringLiteral("Maria Aparecida dos Santos"));

    // A fee lot takes fee guides of the fee origin kinds; an unknown kind lists nothing.
    Guia h;
    // The guide kind and the origin kind are both "H" here. The consultation guides made above are
    // still free, so the exact one-element list expected below also proves that none of them leaks
    // into a fee lot.
    h.tipoGuia = QStringLiteral("H");
    h.regTipo = QStringLiteral("H");
    const qint64 honorario = daConsulta(h);
    EXPECT_EQ(livres(30001, QStringLiteral("H")), QList<qint64>{honorario});
    EXPECT_TRUE(livres(30001, QStringLiteral("X")).isEmpty());
}

// The list takes the first hundred by date from the guides of appointments and the guides without
// one together: each kind's own first rows are merged, never one kind's rows before the other's.
TEST_F(LoteEdicaoTest, TheFirstHundredMixBothKindsByDate)
{
    // With 120 daily guides the last one falls on 2025-05-01, so more than a hundred of this kind
    // alone compete for the places.
    muitasGuias(120); // without appointment, one a day from 2025-01-02
    const auto daConsulta = [](const QDate &dia) {
        Guia g;
        g.origem = consulta(dia, QStringLiteral("09:00"));
        g.atendimento = dia;
        return guia(g);
    };
    // Two of the three fall among the first hundred dates and the third after every other guide. A
    // list that put one kind wholly before the other would lose the first two or break the date
    // order.
    const qint64 cedo = daConsulta(QDate(2025, 1, 10));
    const qint64 meio = daConsulta(QDate(2025, 3, 15));
    const qint64 tarde = daConsulta(QDate(2025, 12, 1));

    Dataset ds(conn.get());
    edicao().abreLivres(ds, 30001, QStringLiteral("C"));
    QList<qint64> ids;
    QDate anterior, ultima;
    for (ds.first(); !ds.eof(); ds.next()) {
        ids << ds.value(QStringLiteral("GuID")).toLongLong();
        ultima = ds.value(QStringLiteral("Con_Data")).toDate();
        // On the first row anterior is still a null date, which sorts before any valid one, so
        // that row is never reported. Equal dates pass too, as 2025-01-10 and 2025-03-15 each
        // occur twice.
        EXPECT_FALSE(ultima < anterior) << "not by date at " << ids.size();
        anterior = ultima;
    }
    // Stops the test here when the size is wrong, since the last date checked below only has
    // meaning for a list of exactly one hundred.
    ASSERT_EQ(ids.size(), LoteVinculo::kMaximoGuiasLote);
    EXPECT_TRUE(ids.contains(cedo));
    EXPECT_TRUE(ids.contains(meio));
    EXPECT_FALSE(ids.contains(tarde));
    // Two places go to the appointments in January and March, which leaves 98 for the daily
    // guides: 2025-01-02 plus 97 days is 2025-04-09.
    EXPECT_EQ(ultima, QDate(2025, 4, 9)); // 98 without appointment and the two of appointments
}

// Reads the list, puts everything it showed into a lot and reads it again: 130 guides less the 100
// taken leave 30. It shows that the limit cuts the list and not the guides, as the rest come up
// once the first ones are gone.
TEST_F(LoteEdicaoTest, AtMostOneHundredAreListedByDateThenTheRest)
{
    muitasGuias(130);
    const QList<qint64> primeiras = livres();
    ASSERT_EQ(primeiras.size(), LoteVinculo::kMaximoGuiasLote);
    // The guides were made day by day, so ascending ids stand for ascending dates, and comparing
    // with a sorted copy checks the order without reading the dates.
    QList<qint64> ordenadas = primeiras;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(primeiras, ordenadas) << "not by date";
    const qint64 l = lote();
    // The last argument asks for the whole selection to be put in. One hundred guides fill the lot
    // exactly, and since none is left over there is no message about a full lot.
    const LoteEdicao::Inclusao r = edicao().inclui(l, primeiras, true);
    EXPECT_EQ(r.incluidas, 100);
    EXPECT_TRUE(r.mensagem.isEmpty()) << r.mensagem.toStdString();
    const QList<qint64> resto = livres();
    EXPECT_EQ(resto.size(), 30);
    EXPECT_GT(resto.first(), primeiras.last());
}

// --- putting in ---

TEST_F(LoteEdicaoTest, PuttingInWritesTheGuideAndBothLogLines)
{
    // Must live until the log lines have been written: they carry the clock's time, and the real
    // one would not match kPrefixo.
    FixedClock relogio(kAgora);
    const qint64 l = lote();
    const qint64 daConsulta = guiaDeConsulta(QDate(2026, 5, 4), QStringLiteral("09:00"));
    // The origin column holds the appointment's code, which the lot's log line names. A guide
    // without an appointment has -1 there, and the log shows that -1 as it is.
    const qint64 con = guiaRow(daConsulta).value("GuRegOrigem").toLongLong();
    const qint64 semConsulta = guia({});
    // Kept from before the change, as new log lines go above the old text, which must stay whole
    // below them.
    const QString logLote = loteRow(l).value("LotLog").toString();

    // Two calls instead of one, so that the order of the lot's log lines is known: the guide put
    // in last ends up on top.
    EXPECT_TRUE(edicao().inclui(l, {daConsulta}).mensagem.isEmpty());
    EXPECT_TRUE(edicao().inclui(l, {semConsulta}).mensagem.isEmpty());

    // Both guides must end with the same columns, whether they come from an appointment or not. In
    // the guide's own log the new line also goes above the older one.
    for (const qint64 g : {daConsulta, semConsulta}) {
        const QSqlRecord r = guiaRow(g);
        EXPECT_EQ(r.value("CodigoLote").toLongLong(), l);
        EXPECT_EQ(r.value("GuiStatus").toString(), QStringLiteral("F"));
        EXPECT_EQ(r.value("GuValida").toString(), QStringLiteral("F"));
        EXPECT_EQ(r.value("GuiFaturada").toString(), QStringLiteral("S"));
        EXPECT_EQ(r.value("GuiLog").toString(),
                  kPrefixo + QStringLiteral("Incluiu a guia no lote nº: %1\r\nGerou a guia.\r\n").arg(l));
    }
    EXPECT_EQ(
        loteRow(l).value("LotLog").toString(),
        kPrefixo + QStringLiteral("Incluiu a guia da consulta: -1 do paciente: Maria Aparecida dos Santos\r\n")
            + kPrefixo
            + QStringLiteral("Incluiu a guia da consulta: %1 do paciente: Maria Aparecida dos Santos\r\n").arg(con)
            + logLote);
}

// Runs in three stages on the same tables: lots that take nothing, guides that are no longer free,
// and a lot one short of full. The last stage counts on the guides the earlier ones left free.
TEST_F(LoteEdicaoTest, PuttingInIsRefusedOrSkippedAndStopsAtTheLimit)
{
    // A lot that is not open, or another clinic's: nothing written.
    struct Caso
    {
        qint64 lote;
        QString mensagem;
    };
    // The last lot is open but belongs to clinic 2, and it is answered as not found, so its
    // existence is not given away. The others exist for this clinic and are refused for their
    // situation.
    const Caso casos[] = {{lote(QStringLiteral("E")), LoteRegras::kNaoPermiteIncluir},
                          {lote(QStringLiteral("F")), LoteRegras::kNaoPermiteIncluir},
                          {lote(QStringLiteral("R")), LoteRegras::kNaoPermiteIncluir},
                          {lote(QStringLiteral("A"), QStringLiteral("C"), 30001, 2), LoteRegras::kLoteNaoEncontrado}};
    // One guide serves all the refusals, since none of them may take it. It stays free and is
    // counted again in the full-lot stage.
    const qint64 g = guia({});
    for (const Caso &c : casos) {
        // The whole row is kept, so a refused action that still added a log line would be noticed.
        const QSqlRecord antes = loteRow(c.lote);
        const LoteEdicao::Inclusao r = edicao().inclui(c.lote, {g});
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.incluidas, 0);
        EXPECT_EQ(loteRow(c.lote), antes);
        EXPECT_TRUE(guiaRow(g).value("CodigoLote").isNull());
    }

    // A guide that went into another lot meanwhile, or became cooperative, is skipped.
    const qint64 aberto = lote(), outro = lote();
    // All three start free. The first is then put into another lot and the second made
    // cooperative, as if that happened after the desk had read its list; the third is the control
    // that must still go in.
    const qint64 tomada = guia({}), cooperativa = guia({}), livre = guia({});
    ASSERT_EQ(edicao().inclui(outro, {tomada}).incluidas, 1);
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuTipoCobranca='O' WHERE GuID=?"),
         {cooperativa});
    // Without the flag for a whole selection the message speaks of the one guide. With it, the
    // same obstacle is counted and summed up in one message, and the remaining guides are still
    // tried.
    EXPECT_EQ(edicao().inclui(aberto, {tomada}).mensagem, LoteRegras::kGuiaIndisponivel);
    const LoteEdicao::Inclusao todas = edicao().inclui(aberto, {tomada, cooperativa, livre}, true);
    EXPECT_EQ(todas.mensagem, LoteRegras::kAlgumasIndisponiveis);
    EXPECT_EQ(todas.incluidas, 1);
    EXPECT_EQ(todas.indisponiveis, 2);
    EXPECT_EQ(guiaRow(tomada).value("CodigoLote").toLongLong(), outro);
    EXPECT_TRUE(guiaRow(cooperativa).value("CodigoLote").isNull());
    EXPECT_EQ(guiaRow(livre).value("CodigoLote").toLongLong(), aberto);
    // Skipped guides leave no trace in the lot's log: three were asked for, one went in, one line
    // is there.
    EXPECT_EQ(conta(loteRow(aberto).value("LotLog").toString(), QStringLiteral("Incluiu a guia")), 1);

    // 99 guides in: one more goes in, then the lot is full.
    const qint64 quase = lote();
    // Sweeps up the guides still free at this point, which are two: g from the refusals and
    // cooperativa. That is why 97 more are made below, 2 + 97 = 99.
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=? WHERE CodigoLote IS NULL"),
         {quase});
    muitasGuias(97);
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=?, GuiStatus='F' "
                        "WHERE CodigoLote IS NULL"),
         {quase});
    // Guards the sum above: a guide added or removed earlier in this test would shift it, and the
    // limit would then be tested at the wrong place.
    ASSERT_EQ(guiasNoLote(quase), 99);
    // The first guide takes the hundredth place and the next finds the lot full. What went in
    // before the limit stays in; the call is not undone as a whole.
    const qint64 a = guia({}), b = guia({}), c = guia({});
    const LoteEdicao::Inclusao cheio = edicao().inclui(quase, {a, b, c}, true);
    EXPECT_TRUE(cheio.cheio);
    EXPECT_EQ(cheio.incluidas, 1);
    EXPECT_EQ(cheio.mensagem, LoteVinculo::kLoteCheio);
    EXPECT_EQ(guiasNoLote(quase), 100);
    EXPECT_TRUE(guiaRow(b).value("CodigoLote").isNull());
}

// A guide carrying a code the lot's TISS version refuses stays out, named in the message; the
// others go in.
TEST_F(LoteEdicaoTest, AGuideWithACodeTheLotsVersionRefusesStaysOutNamedInTheMessage)
{
    FixedClock relogio(kAgora);
    // A lot of kind "E" takes guides of kind "S": the two letters differ although they belong
    // together.
    const qint64 l = lote(QStringLiteral("A"), QStringLiteral("E"));
    Guia sadt;
    sadt.tipoGuia = QStringLiteral("S");
    const qint64 recusada = guia(sadt), boa = guia(sadt);
    // Set directly in the table, after the guide is made. The guide with '05' is the one to be
    // refused and the one with '23' is the control, alike in all else.
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET TipoAtendimento='05' WHERE GuID=?"),
         {recusada});
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET TipoAtendimento='23' WHERE GuID=?"), {boa});
    const QString mensagem = QStringLiteral("Guia %1 - Maria Aparecida dos Santos: o tipo de atendimento \"05\" não "
                                            "é aceito na versão 4.01.00 do TISS.")
                                 .arg(recusada);
    // Both rows are kept because a refusal may touch neither the guide nor the lot's log.
    const QSqlRecord antes = guiaRow(recusada), loteAntes = loteRow(l);

    const LoteEdicao::Inclusao uma = edicao().inclui(l, {recusada});
    EXPECT_EQ(uma.mensagem, mensagem);
    EXPECT_EQ(uma.incluidas, 0);
    // Refused guides have a counter of their own, apart from the unavailable ones, as the user can
    // correct a code but not a guide someone else took.
    EXPECT_EQ(uma.recusadas, 1);
    EXPECT_EQ(guiaRow(recusada), antes);
    EXPECT_EQ(loteRow(l), loteAntes);

    // The refused guide comes first in the selection, so the good one going in shows that the loop
    // carries on after a refusal. The message still names the guide instead of giving a general
    // summary.
    const LoteEdicao::Inclusao todas = edicao().inclui(l, {recusada, boa}, true);
    EXPECT_EQ(todas.mensagem, mensagem);
    EXPECT_EQ(todas.incluidas, 1);
    EXPECT_EQ(todas.recusadas, 1);
    EXPECT_EQ(guiaRow(recusada), antes);
    EXPECT_EQ(guiaRow(boa).value("CodigoLote").toLongLong(), l);
    EXPECT_EQ(conta(loteRow(l).value("LotLog").toString(), QStringLiteral("Incluiu a guia")), 1);
}

// The codes of many guides read at once give each guide the text its own check gives: executed
// lines only, a consultation's first line whatever its quantity, the expenses, the header.
TEST_F(LoteEdicaoTest, TheCodesOfManyGuidesReadAtOnceRefuseAsEachOnItsOwn)
{
    Guia sadt;
    sadt.tipoGuia = QStringLiteral("S");
    const qint64 conselho = guia(sadt), naoExecutada = guia(sadt), despesa = guia(sadt), atendimento = guia(sadt);
    const qint64 consulta = guia({});
    // Adds one procedure line that differs only in quantity and professional council. A quantity
    // of 0 stands for a line that was not executed.
    const auto linha = [](qint64 gu, int qtde, const QString &conselhoProfissional) {
        exec(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, "
                            "CodigoProcedimento, Descricao, Qtde, ConselhoProfissional) "
                            "VALUES (?, 'P', '10101012', 'CONSULTA', ?, ?)"),
             {gu, qtde, conselhoProfissional});
    };
    linha(conselho, 1, QStringLiteral("12"));
    linha(naoExecutada, 0, QStringLiteral("12"));
    // The order of these two inserts matters, as the line put in first is the one a consultation
    // shows, and here it has quantity 0.
    linha(consulta, 0, QStringLiteral("06"));
    linha(consulta, 1, QStringLiteral("12")); // a consultation lists its first line only
    exec(QStringLiteral("INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, "
                        "Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, "
                        "Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorTotal, "
                        "Out_descricaoProcedimento) VALUES (1, ?, -1, 1, '03', '2026-05-04', '19', '70000001', 1, "
                        "'999', 1, 10, 'GAZE')"),
         {despesa});
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET TipoAtendimento='05' WHERE GuID=?"),
         {atendimento});
    // The last id belongs to no guide made here, so the two ways are also compared on a guide that
    // does not exist.
    const QList<qint64> todas{conselho, naoExecutada, despesa, atendimento, consulta, 999999999};

    for (const int versao : {0, 5, 9}) {
        // Holds only the guides that are refused. The map read at once must leave the accepted
        // ones out as well, or the comparison of the two maps fails.
        QHash<qint64, QString> umaAUma;
        for (const qint64 gu : todas) {
            if (const QString r = GuiaDominios::recusaNoLote(*conn, 1, gu, versao); !r.isEmpty())
                umaAUma.insert(gu, r);
        }
        EXPECT_EQ(GuiaDominios::recusasNoLote(*conn, 1, todas, versao), umaAUma) << versao;
        // Without this, two empty maps would be equal and the test would pass without a single
        // refusal.
        EXPECT_TRUE(umaAUma.contains(despesa)) << versao;
    }
    // another clinic reads none of them
    EXPECT_TRUE(GuiaDominios::recusasNoLote(*conn, 2, todas, 5).isEmpty());
}

// --- taking out ---

TEST_F(LoteEdicaoTest, TakingOutWritesTheGuideAndBothLogLines)
{
    FixedClock relogio(kAgora);
    const qint64 l = lote();
    // The guide is created already inside the lot, so its log holds no line about being put in and
    // the expected text stays short.
    Guia g;
    g.lote = l;
    g.status = QStringLiteral("F");
    const qint64 sem = guia(g);
    const QString logLote = loteRow(l).value("LotLog").toString();
    const LoteEdicao::Remocao r = edicao().remove(l, {sem}, false);
    EXPECT_EQ(r.removidas, 1);
    EXPECT_TRUE(r.mensagem.isEmpty());
    const QSqlRecord depois = guiaRow(sem);
    // Leaving undoes what going in wrote: no lot, status back to "A" and the billed mark emptied
    // to NULL. GuValida keeps its "F".
    EXPECT_TRUE(depois.value("CodigoLote").isNull());
    EXPECT_EQ(depois.value("GuiStatus").toString(), QStringLiteral("A"));
    EXPECT_EQ(depois.value("GuValida").toString(), QStringLiteral("F"));
    EXPECT_TRUE(depois.value("GuiFaturada").isNull());
    EXPECT_EQ(depois.value("GuiLog").toString(),
              kPrefixo + QStringLiteral("Removeu a guia do lote nº: %1\r\nGerou a guia.\r\n").arg(l));
    EXPECT_EQ(loteRow(l).value("LotLog").toString(),
              kPrefixo + QStringLiteral("Removeu a guia da consulta: -1 do paciente: Maria Aparecida dos Santos\r\n")
                  + logLote);
}

// Checks both reasons that hold a guide back, and beside them the near misses that must not: an
// appeal that was cancelled and an appeal that belongs to another guide.
TEST_F(LoteEdicaoTest, AClosedGuideOrOneWithAnActiveAppealStaysInItsLot)
{
    const qint64 l = lote();
    // Takes the guide by value, so each caller's settings are kept and only the lot and the status
    // are filled in.
    auto noLote = [&](Guia g = {}) {
        g.lote = l;
        g.status = QStringLiteral("F");
        return guia(g);
    };
    struct Caso
    {
        const char *oque;
        qint64 guia;
        QString mensagem; // empty: it leaves
    };
    auto fechada = [&](const char *letra) {
        Guia g;
        g.recibo = QString::fromLatin1(letra);
        return noLote(g);
    };
    // Makes the pair an appeal needs: the original inside the lot and a copy that points to it
    // through recursoDe. It returns the original, as that is the guide someone tries to take out.
    auto comRecurso = [&](const char *status) {
        const qint64 origem = noLote();
        Guia copia;
        copia.regTipo = QStringLiteral("Q");
        copia.status = QString::fromLatin1(status);
        copia.recursoDe = origem;
        guia(copia);
        return origem;
    };
    // Another guide without appointment has an appeal copy: both share GuRegOrigem -1.
    const qint64 vizinha = guia({});
    // If the appeal were looked up by GuRegOrigem, this copy would also hold back each other guide
    // with -1. The last case has such a guide and must leave its lot.
    Guia copiaVizinha;
    copiaVizinha.regTipo = QStringLiteral("Q");
    copiaVizinha.recursoDe = vizinha;
    guia(copiaVizinha);
    // The guides are made while this table is built, all in the same lot, so the lot holds every
    // case before the first removal.
    const Caso casos[] = {
        {"receipt closed R", fechada("R"), LoteRegras::kGuiaEncerrada},
        {"receipt closed P", fechada("P"), LoteRegras::kGuiaEncerrada},
        {"receipt closed G", fechada("G"), LoteRegras::kGuiaEncerrada},
        {"active appeal copy", comRecurso("A"), LoteRegras::kGuiaComRecurso},
        {"cancelled appeal copy", comRecurso("E"), {}},
        {"another guide's appeal", noLote(), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        // Read again for each case, since a guide that leaves adds a line to the lot's log and an
        // earlier copy of the row would no longer match.
        const QSqlRecord antes = guiaRow(c.guia), loteAntes = loteRow(l);
        const LoteEdicao::Remocao r = edicao().remove(l, {c.guia}, false);
        EXPECT_EQ(r.mensagem, c.mensagem);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(guiaRow(c.guia).value("CodigoLote").isNull());
        } else {
            EXPECT_TRUE(r.recusada);
            EXPECT_EQ(guiaRow(c.guia), antes);
            EXPECT_EQ(loteRow(l), loteAntes);
        }
    }
}

// Moves the closed guide through the first, middle and last place. A loop that stopped at it would
// take out none or only one when it comes early, where two are expected each time.
TEST_F(LoteEdicaoTest, TakingAllOutKeepsClosedGuidesWhereverTheyAreAndSaysSoOnce)
{
    for (int posicao = 0; posicao < 3; ++posicao) {
        SCOPED_TRACE(posicao);
        const qint64 l = lote();
        QList<qint64> ids;
        for (int i = 0; i < 3; ++i) {
            Guia g;
            g.lote = l;
            g.status = QStringLiteral("F");
            if (i == posicao)
                g.recibo = QStringLiteral("R");
            ids << guia(g);
        }
        // With the flag for all, a closed guide is no refusal of the call: it is counted in
        // mantidas, the others leave, and one message covers it.
        const LoteEdicao::Remocao r = edicao().remove(l, ids, true);
        EXPECT_EQ(r.mensagem, LoteRegras::kAlgumasEncerradas);
        EXPECT_EQ(r.removidas, 2);
        EXPECT_EQ(r.mantidas, 1);
        EXPECT_EQ(guiasNoLote(l), 1);
        EXPECT_EQ(guiaRow(ids.at(posicao)).value("CodigoLote").toLongLong(), l);
    }
    // A finalised or removed lot lets nothing out.
    for (const char *s : {"F", "R"}) {
        // Both situations give the same text here, while renumbering tells a removed lot apart
        // from a finalised one.
        Guia g;
        g.lote = lote(QString::fromLatin1(s));
        const qint64 id = guia(g);
        EXPECT_EQ(edicao().remove(g.lote.toLongLong(), {id}, true).mensagem, LoteRegras::kFinalizado);
        EXPECT_EQ(guiaRow(id).value("CodigoLote"), g.lote);
    }
}

// --- races between desks ---

TEST_F(LoteEdicaoTest, EightDesksPuttingOneGuideIntoEightLotsLeaveItInOne)
{
    QList<qint64> lotes;
    for (int i = 0; i < 8; ++i)
        lotes << lote();
    const qint64 g = guia({});
    // Sized before the threads start, and each thread writes only its own element, so the results
    // need no lock.
    std::vector<LoteEdicao::Inclusao> r(8);
    const auto erros = onThreads(8, [&](int i, DbConnection &c) { r[i] = edicao(c).inclui(lotes.at(i), {g}); });
    int dentro = 0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(erros[i].isEmpty()) << erros[i].toStdString();
        dentro += r[i].incluidas;
        // The lot's log must agree with what the call returned. A line in a losing lot would mean
        // that the log was written although the guide did not go in.
        const int linhas = conta(loteRow(lotes.at(i)).value("LotLog").toString(), QStringLiteral("Incluiu a guia"));
        EXPECT_EQ(linhas, r[i].incluidas);
        if (r[i].incluidas == 0) {
            EXPECT_EQ(r[i].mensagem, LoteRegras::kGuiaIndisponivel);
        }
    }
    // The sum over the desks is checked and not which one won, as that depends on timing.
    EXPECT_EQ(dentro, 1);
    EXPECT_TRUE(lotes.contains(guiaRow(g).value("CodigoLote").toLongLong()));
    EXPECT_EQ(conta(guiaRow(g).value("GuiLog").toString(), QStringLiteral("Incluiu a guia no lote")), 1);
}

// Here the desks compete for the places of one lot as well as for the guides. A limit checked
// without holding the lot would let two desks both see 99 and go past one hundred.
TEST_F(LoteEdicaoTest, EightDesksPuttingAllOf130IntoOneLotStopAtOneHundred)
{
    muitasGuias(130);
    QList<qint64> todas;
    QSqlQuery q = exec(QStringLiteral("SELECT GuID FROM vestrel35_guias.guia_tuss_novopadrao ORDER BY GuID"));
    while (q.next())
        todas << q.value(0).toLongLong();
    const qint64 l = lote();
    // The results are left aside because each desk's share changes from run to run; only the
    // totals in the tables are fixed.
    const auto erros = onThreads(8, [&](int, DbConnection &c) { edicao(c).inclui(l, todas, true); });
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(guiasNoLote(l), 100);
    EXPECT_EQ(conta(loteRow(l).value("LotLog").toString(), QStringLiteral("Incluiu a guia da consulta")), 100);
    // The pattern holds the same text twice, so it finds a guide that was logged as put in more
    // than once, which the plain count below would miss.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao "
                                    "WHERE GuiLog LIKE '%Incluiu a guia no lote%Incluiu a guia no lote%'"))
                  .toInt(),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao "
                                    "WHERE GuiLog LIKE '%Incluiu a guia no lote%'"))
                  .toInt(),
              100);
}

// Holds a change open on one connection, lets the action run into it from another thread, and
// commits only once the action is seen waiting. The action must then decide by the committed
// values and not by what stood there before.
TEST_F(LoteEdicaoTest, ALotFinalisedOrAReceiptClosedWhileTheActionWaitsRefusesIt)
{
    struct Caso
    {
        const char *oque;
        std::function<QString(qint64, qint64)> bloqueio; // the other desk's change (lot, guide), held
        const char *espera;                              // the statement the action waits in
        bool incluir;
        QString mensagem;
    };
    // The third text is a LIKE pattern for the start of the service's own statement. If that SQL
    // is reworded in the service, the pattern must follow, or the wait is never seen.
    const Caso casos[] = {
        {"put in while the lot is finalised",
         [](qint64 l, qint64) {
             return QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET LoteSituacao='F' WHERE IdLote=%1").arg(l);
         },
         "SELECT LoteSituacao%", true, LoteRegras::kNaoPermiteIncluir},
        {"take out while the receipt is closed",
         [](qint64, qint64 g) {
             return QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuRecSitua='R' WHERE GuID=%1")
                 .arg(g);
         },
         "SELECT CodigoLote, GuRecSitua%", false, LoteRegras::kGuiaEncerrada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        const qint64 l = lote();
        Guia g;
        // Taking out needs a guide that is already in the lot; putting in needs a free one.
        if (!c.incluir) {
            g.lote = l;
            g.status = QStringLiteral("F");
        }
        const qint64 id = guia(g);
        auto outra = makeTestConnection();
        // The update stays uncommitted, so its row lock is held until the commit below and the
        // other desk has to wait for it.
        TransactionGuard tx(*outra);
        outra->execute(c.bloqueio(l, id));
        QString mensagem, erro;
        // The lambda captures locals by reference, which holds only because the thread is waited
        // for before they go out of scope.
        QThread *mesa = QThread::create([&] {
            try {
                // The connection is made inside the thread that uses it. An exception must not
                // leave the thread function, as that would end the whole test program, so its text
                // is handed out through erro.
                auto mc = makeTestConnection();
                mensagem =
                    c.incluir ? edicao(*mc).inclui(l, {id}).mensagem : edicao(*mc).remove(l, {id}, false).mensagem;
            } catch (const std::exception &e) {
                erro = QString::fromStdString(e.what());
            }
        });
        mesa->start();
        // Must come before the commit. Without it the action might start only after the lock is
        // gone, and the test would pass without any race.
        const bool esperando = ConnectionKiller::awaitProcess(QStringLiteral("COMMAND='Query' AND INFO LIKE '")
                                                                  + QString::fromLatin1(c.espera) + QStringLiteral("'"),
                                                              false)
                               != 0;
        tx.commit();
        // The message and the error are written by the thread and may be read only after it has
        // ended.
        mesa->wait();
        delete mesa;
        EXPECT_TRUE(esperando) << "the action never waited for the other desk";
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(mensagem, c.mensagem);
        // One comparison for both directions: a refused put-in leaves the guide without a lot
        // (NULL, incluir true), a refused take-out leaves it in its lot (not NULL, incluir false).
        EXPECT_EQ(guiaRow(id).value("CodigoLote").isNull(), c.incluir);
    }
}

// --- renumbering ---

TEST_F(LoteEdicaoTest, RenumberingASentLotMovesEveryGuideToAnOpenSuccessor)
{
    FixedClock relogio(kAgora);
    const qint64 velho = lote(QStringLiteral("E"));
    // More than the hundred a lot may take, so the test also shows that renumbering moves the
    // guides as they are, without applying that limit.
    muitasGuias(150);
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=?, GuiStatus='F' "
                        "WHERE CodigoLote IS NULL"),
         {velho});
    // Both lots must end with this text below their own new line: the successor inherits the
    // history and the old lot keeps it.
    const QString historia = loteRow(velho).value("LotLog").toString();
    // The log of one guide stands for all, as they were made alike. After the move no guide may
    // differ from it, so the renumbering is told in the lots' logs only.
    const QString logGuia =
        guiaRow(scalar(QStringLiteral("SELECT MIN(GuID) FROM vestrel35_guias.guia_tuss_novopadrao")).toLongLong())
            .value("GuiLog")
            .toString();

    const LoteEdicao::Renumeracao r = edicao().renumera(velho);
    ASSERT_TRUE(r.ok()) << r.recusa.toStdString();
    const QSqlRecord novo = loteRow(r.novoLote), antigo = loteRow(velho);
    EXPECT_EQ(novo.value("LoteSituacao").toString(), QStringLiteral("A"));
    // The successor has not been sent, so it starts without a protocol number, while the retired
    // lot keeps the one it was given.
    EXPECT_TRUE(novo.value("NumeroProtocolo").toString().isEmpty());
    EXPECT_EQ(novo.value("TipoGuia").toString(), QStringLiteral("C"));
    EXPECT_EQ(novo.value("OpCodigo").toLongLong(), 30001);
    EXPECT_EQ(novo.value("VersaoTISS").toInt(), 9);
    EXPECT_EQ(novo.value("LotLog").toString(),
              kPrefixo + QStringLiteral("Alterou o número do lote de: %1 para: %2\r\n").arg(velho).arg(r.novoLote)
                  + historia);
    EXPECT_EQ(antigo.value("LoteSituacao").toString(), QStringLiteral("R"));
    EXPECT_EQ(antigo.value("NumeroProtocolo").toString(), QStringLiteral("PROT-77"));
    EXPECT_EQ(
        antigo.value("LotLog").toString(),
        kPrefixo
            + QStringLiteral("Lote removido devido ao pedido de troca de número para o lote: %1\r\n").arg(r.novoLote)
            + historia);
    EXPECT_EQ(guiasNoLote(r.novoLote), 150);
    EXPECT_EQ(guiasNoLote(velho), 0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuiLog <> ?"), {logGuia})
            .toInt(),
        0)
        << "a guide's log changed";

    // The retired lot and a finalised one are refused, nothing written.
    const qint64 finalizado = lote(QStringLiteral("F"));
    // Counted after the finalised lot is made, so any difference later can only be a successor
    // that a refused renumbering left behind.
    const qint64 nLotes = scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.lotenovopadrao")).toLongLong();
    EXPECT_EQ(edicao().renumera(finalizado).recusa, LoteRegras::kFinalizado);
    EXPECT_EQ(edicao().renumera(velho).recusa, LoteRegras::kRemovido);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.lotenovopadrao")).toLongLong(), nLotes);
}

// Breaks the connection in the middle of the move and expects the tables as they were. MySQL rolls
// back the open transaction of a lost connection, so this holds only while the successor, the logs
// and the guides are written in one transaction.
TEST_F(LoteEdicaoTest, ARenumberingCutHalfWayChangesNothing)
{
    const qint64 velho = lote(QStringLiteral("E"));
    muitasGuias(20);
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=? WHERE CodigoLote IS NULL"),
         {velho});
    const QSqlRecord antes = loteRow(velho);
    const qint64 nLotes = scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.lotenovopadrao")).toLongLong();
    // A test-only trigger sleeps when the guides move, holding a named lock, while the
    // connection is killed: the successor and its log are already written by then.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_guias.tst_renumera_dorme BEFORE UPDATE ON vestrel35_guias.guia_tuss_novopadrao "
        "FOR EACH ROW SET @tst_dorme = IF(NEW.CodigoLote <> OLD.CodigoLote, "
        "GET_LOCK('tst_renumera_cortado', 0) + SLEEP(30), 0)"));
    // Removes the trigger when the test is left, also by a failed assertion or an exception, or
    // later tests that move guides between lots would sleep too. Guides entering or leaving a lot
    // do not sleep: comparing with NULL gives NULL, and IF then takes the 0.
    struct Drop
    {
        ~Drop()
        {
            TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_guias.tst_renumera_dorme"));
        }
    } drop;
    QString erro;
    // The named lock tells the killer which connection to end: the trigger takes it in the session
    // that runs the renumbering, just before it sleeps.
    const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_renumera_cortado"), [&] {
        auto c = makeTestConnection();
        try {
            edicao(*c).renumera(velho);
        } catch (const std::exception &e) {
            // The lost connection has to reach the caller as an exception. Its text is kept to
            // show that the failure was not swallowed.
            erro = QString::fromStdString(e.what());
        }
    });
    EXPECT_TRUE(morto) << "the renumbering never moved a guide";
    EXPECT_FALSE(erro.isEmpty()) << "the renumbering was reported as done";
    // The whole row is compared, so neither the situation nor the log of the old lot may have
    // changed.
    EXPECT_EQ(loteRow(velho), antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.lotenovopadrao")).toLongLong(), nLotes);
    EXPECT_EQ(guiasNoLote(velho), 20);
}

// --- the demo rows ---

TEST(LoteEdicaoDemo, TheDemoLotsShowEachCase)
{
    // Works on the rows the reset puts in the tables, and the ids below are theirs. If those rows
    // change, the numbers here must change with them.
    TestDatabase::reset(kTabelas);
    auto conn = makeTestConnection();
    LoteEdicao edicao(*conn, 1, QStringLiteral("Carla Faturamento"));
    auto livres = [&](const char *tipo) {
        Dataset ds(conn.get());
        edicao.abreLivres(ds, 30002, QString::fromLatin1(tipo));
        QList<qint64> ids;
        for (ds.first(); !ds.eof(); ds.next())
            ids << ds.value(QStringLiteral("GuID")).toLongLong();
        return ids;
    };
    // The three lists are read before the actions further down, which change a lot and a guide.
    const QList<qint64> c = livres("C"), e = livres("E"), h = livres("H");
    for (const qint64 g : {73001, 73004})
        EXPECT_TRUE(c.contains(g)) << g;
    for (const qint64 g : {73002, 73005})
        EXPECT_TRUE(e.contains(g)) << g;
    for (const qint64 g : {73003, 73006})
        EXPECT_TRUE(h.contains(g)) << g;
    for (const qint64 g : {73007, 73008, 73010, 73011})
        EXPECT_FALSE(c.contains(g)) << g;
    EXPECT_EQ(edicao.remove(73001, {73010}, false).mensagem, LoteRegras::kGuiaComRecurso);
    // Guide 73005 was offered as free above, so the refusal comes from the lot and not from the
    // guide.
    EXPECT_EQ(edicao.inclui(73002, {73005}).mensagem, LoteRegras::kNaoPermiteIncluir);
    EXPECT_EQ(edicao.remove(73003, {73013}, false).mensagem, LoteRegras::kFinalizado);
    // The same lot that takes no guide in still lets one out: putting in needs an open lot, taking
    // out only one that is neither finalised nor removed.
    EXPECT_EQ(edicao.remove(73002, {73012}, false).removidas, 1);
}

} // namespace LoteEdicaoCasos

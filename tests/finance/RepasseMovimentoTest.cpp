// Work moved into and out of an older payout lot on the database: each kind's item, mark and
// the lot's count and total; the participation labels; the lot tests; the second line of an
// SP/SADT appointment; a missing source row undoing the whole action; removals by kind, from a
// paid lot, beside a mark of another lot; desks racing for one piece of work and one payment; a
// desk killed half-way; paying and reopening with their payable, and the payables browser.
#include "AppError.h"
#include "ConnectionKiller.h"
#include "ContasGravacao.h"
#include "DataTestConnection.h"
#include "RepasseFixture.h"
#include "RepasseLotes.h"
#include "RepasseMovimento.h"
#include "RepassePagamento.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <barrier>
#include <functional>

namespace RepasseMovimentoCasos {

using namespace RepasseTeste;
using namespace Repasse;

namespace {

// The SQL and expected texts below spell these two codes out as 963601 and 963602, so changing a
// constant alone would break the checks. The tests number their rows above 963000, which lets the
// closing counts leave out the rows loaded with the database.
constexpr qint64 kLote = 963601;
constexpr qint64 kLote2 = 963602;

// Each test gets freshly reset tables and a connection of its own for the services, while the
// direct queries read the outcome through TestDatabase::connection(), so what they see is what the
// action left in the database.
class RepasseMovimentoTest : public ::testing::Test
{
protected:
    // Cleaning comes before the test and not after it, so rows left by a test that stopped
    // half-way do no harm. Two doctors belong to clinic 1, for which the services act, and one to
    // clinic 2, for the refusals.
    void SetUp() override
    {
        limpa();
        conn = makeTestConnection();
        medico(1, kMedA, "Dr. Alfa Repasse");
        medico(1, kMedB, "Dr. Beta Repasse");
        medico(2, kOutra, "Dr. Filial Repasse");
    }

    // The tables as loaded, without the demo's lots, items and payables.
    static void limpa()
    {
        // The reset must come first, as it brings the loaded rows back, and the deletes then empty
        // these three tables. Several checks count or read them without a WHERE clause and rely on
        // that. A test that calls this again half-way also writes its doctor again.
        TestDatabase::reset(kTabelas);
        for (const char *t : {"repasse_medico", "repasse_lote", "pagamentos"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    // A new service object is built for each call, so nothing held in the object can pass from one
    // action to the next; what a later action knows comes from the database. The clinic is fixed
    // at 1 here and in pag().
    RepasseMovimento mov() { return RepasseMovimento(*conn, 1); }
    RepassePagamento pag() { return RepassePagamento(*conn, 1); }

    // The lot's count and total as stored, and as its items add up.
    void confereLote(qint64 lote, int qtde, double total, const std::string &caso = {})
    {
        EXPECT_EQ(valor(QStringLiteral("SELECT Rep_QtdeProcedimentos FROM repasse_lote WHERE Rep_Codigo = %1").arg(lote)).toInt(),
                  qtde)
            << caso;
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT RepVrTotal FROM repasse_lote WHERE Rep_Codigo = %1").arg(lote)).toDouble(),
                         total)
            << caso;
        // This sum is taken apart from the stored total, so a stored figure that no longer matches
        // the items fails even when it is the expected number. COALESCE turns the NULL sum of a
        // lot without items into 0.
        EXPECT_DOUBLE_EQ(
            valor(QStringLiteral("SELECT COALESCE(SUM(Pro_VrTotal), 0) FROM repasse_medico WHERE Rep_Lote = %1").arg(lote))
                .toDouble(),
            total)
            << caso;
    }
    int itens(qint64 lote)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM repasse_medico WHERE Rep_Lote = %1").arg(lote)).toInt();
    }
    // Reads a source row's mark and lot as one text: "S/963601" for work taken by that lot, "-/-"
    // for free work. The default column names do not fit the receivables, whose callers pass the
    // particular pair.
    QString marca(const QString &tabela, const QString &chave, qint64 codigo, const char *colMarca = "Con_repasse",
                  const char *colLote = "Rep_Lote")
    {
        // CONCAT gives NULL as soon as one part is NULL, hence the dash for each empty column. The
        // first arg call fills %1 to %4 in one pass, and the numeric code then takes the remaining
        // %5.
        return valor(QStringLiteral("SELECT CONCAT(COALESCE(%1, '-'), '/', COALESCE(%2, '-')) FROM %3 WHERE %4 = %5")
                         .arg(QLatin1String(colMarca), QLatin1String(colLote), tabela, chave)
                         .arg(codigo))
            .toString();
    }
    void grau(const char *tabela, const char *chave, qint64 id, const char *g)
    {
        // The arguments do not follow the parameter order: %2 is the participation code and %3 the
        // key column. NULLIF stores an empty code as NULL, which is how a line without
        // participation is made.
        sql(QStringLiteral("UPDATE %1 SET Grau_ID = NULLIF('%2', '') WHERE %3 = %4")
                .arg(QLatin1String(tabela), QLatin1String(g), QLatin1String(chave))
                .arg(id));
    }

    // Used by the test's own thread only. A Qt database connection may be used only in the thread
    // that opened it, so the racing desks each open another one.
    std::unique_ptr<DbConnection> conn;
};

// What one include writes, kind by kind.
TEST_F(RepasseMovimentoTest, IncludesWriteTheItemItsMarkAndTheLotTotals)
{
    struct Caso
    {
        const char *nome;
        // The lot's origin: "P" for receivables and "C" for the three insurance kinds C, E and H.
        const char *origem;
        // Run after the tables are cleaned, because rows written while the table of cases is being
        // built would be lost to the reset.
        std::function<void()> prepara;
        // Each entry is a kind and two codes. They differ for kind E alone, where the first is the
        // appointment and the second its procedure line; the other kinds repeat the same code.
        QList<Trabalho> trabalhos;
        QStringList itens; // "tipo codigo valor qtde proId equipe"
        int qtde;
        double total;
        // Three words are read from each entry: table, key column and code. The mark expected is
        // the same for every case, "S/963601", so it is not listed.
        QStringList marcas; // "tabela chave codigo marca"
    };
    const Caso casos[] = {
        {"private 150.00", "P",
         [] {
             consulta({.codigo = 963101, .fat = ""});
             recebimento(963201, 963101, "R", 150);
         },
         {{'P', 963201, 963201}},
         {"P 963201 150 1 0 Particular"},
         1, 150, {"recebimentos rec_Codigo 963201"}},
        {"two instalments", "P",
         [] {
             // Two receivables of one appointment are separate pieces of work: each gets its own
             // item and its own mark, and the lot holds 60 + 40.25 = 100.25 with a count of 2.
             consulta({.codigo = 963101, .fat = ""});
             recebimento(963201, 963101, "R", 60);
             recebimento(963202, 963101, "R", 40.25);
         },
         {{'P', 963201, 963201}, {'P', 963202, 963202}},
         {"P 963201 60 1 0 Particular", "P 963202 40.25 1 0 Particular"},
         2, 100.25, {"recebimentos rec_Codigo 963201", "recebimentos rec_Codigo 963202"}},
        {"consultation", "C", [] { consulta({.codigo = 963110, .proValor = 87.5}); },
         {{'C', 963110, 963110}},
         {"C 963110 87.5 1 0 Consulta"},
         1, 87.5, {"consulta Con_Codigo 963110"}},
        {"SP/SADT line net of film and UCO, quantity 3", "C",
         [] {
             // The item is worth 100 - 10 - 5 = 85. The quantity of 3 set below must not multiply
             // it to 255, and the item itself is written with quantity 1.
             consulta({.codigo = 963120, .origem = "E"});
             linhaSadt(963301, 963120, 100, 10, 5);
             sql(QStringLiteral("UPDATE consulta_procedimentos SET Pro_Qtde = 3, Grau_ID = '00' WHERE con_ID = 963301"));
         },
         {{'E', 963120, 963301}},
         {"E 963120 85 1 963301 Cirurgião"},
         1, 85, {"consulta_procedimentos con_ID 963301"}},
        {"fee line", "C",
         [] {
             // The fee line is worth 300 less the UCO of 20, so 280, and the participation code 06
             // must come out as its label.
             guiaHonorario(963401, QDate(2025, 3, 12));
             linhaHonorario(963501, 963401, kMedA, 300);
             sql(QStringLiteral("UPDATE guia_honorario_procedimentos SET Grau_ID = '06', Pro_VrUCO = 20 WHERE "
                                "Hon_ProCodigo = 963501"));
         },
         {{'H', 963501, 963501}},
         {"H 963501 280 1 963501 Anestesista"},
         1, 280, {"guia_honorario_procedimentos Hon_ProCodigo 963501"}},
    };
    for (const Caso &c : casos) {
        limpa();
        medico(1, kMedA, "Dr. Alfa Repasse");
        c.prepara();
        lote(kLote, kMedA, c.origem, "A", kHoje);
        // No value returned means the work went in. A refusal here stops the whole test, since the
        // checks that follow would only report its consequences.
        ASSERT_EQ(mov().inclui(kLote, c.trabalhos, kHoje), std::nullopt) << c.nome;
        QSqlQuery q(TestDatabase::connection());
        // CONCAT_WS skips NULL arguments, so an empty Pro_ID is turned into 0 to keep the words in
        // their places. The second column is a comparison that reads 1 when unit value and total
        // are equal, and Rep_Codigo gives the order of writing.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "SELECT CONCAT_WS(' ', Con_Tipo, Con_Codigo, Pro_VrTotal, Pro_Qtde, COALESCE(Pro_ID, 0), "
            "Rep_TipoEquipe), Pro_VrUnit = Pro_VrTotal, Med_ID, MedNome FROM repasse_medico WHERE Rep_Lote = 963601 "
            "ORDER BY Rep_Codigo")));
        QStringList escritos;
        while (q.next()) {
            escritos << q.value(0).toString();
            EXPECT_EQ(q.value(1).toInt(), 1) << c.nome;
            EXPECT_EQ(q.value(2).toLongLong(), kMedA) << c.nome;
            EXPECT_EQ(q.value(3).toString(), QStringLiteral("Dr. Alfa Repasse")) << c.nome;
        }
        EXPECT_EQ(escritos, c.itens) << c.nome;
        confereLote(kLote, c.qtde, c.total, c.nome);
        for (const QString &m : c.marcas) {
            // The receivables keep their payout mark in columns of their own, so the names are
            // chosen by table before the mark is read.
            const QStringList p = m.split(QLatin1Char(' '));
            const bool particular = p[0] == QLatin1String("recebimentos");
            const bool hon = p[0] == QLatin1String("guia_honorario_procedimentos");
            EXPECT_EQ(marca(p[0], p[1], p[2].toLongLong(),
                            particular ? "Con_RepasseParticular" : hon ? "Con_Repasse" : "Con_repasse",
                            particular ? "Rep_LoteParticular" : "Rep_Lote"),
                      QStringLiteral("S/963601"))
                << c.nome << " " << m.toStdString();
        }
    }
}

// The kind text of insurance items, one by one and all at once: the participation's label, the
// whole of the longest one, "Não Informado" for none, an unknown code as it is, "Consulta".
TEST_F(RepasseMovimentoTest, TeamKindIsTheParticipationLabel)
{
    // Stored participation code and expected text. The empty code becomes NULL in grau(), and 99
    // stands for a code without a label, which must come through unchanged.
    const std::pair<const char *, const char *> graus[] = {
        {"00", "Cirurgião"}, {"10", "Pediatra na sala de parto"}, {"", "Não Informado"}, {"99", "99"}};
    // The same five pieces of work go in through five calls and then through a single one, because
    // both ways must give the same labels and totals.
    for (bool todos : {false, true}) {
        limpa();
        medico(1, kMedA, "Dr. Alfa Repasse");
        lote(kLote, kMedA, "C", "A", kHoje);
        consulta({.codigo = 963120, .origem = "E"});
        consulta({.codigo = 963110});
        QList<Trabalho> trabalhos;
        // The line codes run from 963301 to 963304 in the order of the table above. The checking
        // loop starts again from the same number, which is how each line meets its label.
        qint64 id = 963301;
        for (const auto &[g, rotulo] : graus) {
            linhaSadt(id, 963120, 10, 0, 0);
            grau("consulta_procedimentos", "con_ID", id, g);
            trabalhos << Trabalho{'E', 963120, id++};
        }
        trabalhos << Trabalho{'C', 963110, 963110};
        if (todos) {
            ASSERT_EQ(mov().inclui(kLote, trabalhos, kHoje), std::nullopt);
        } else {
            // Each call here is an action of its own, so a later piece finds the lot already
            // holding the earlier ones and the totals have to grow from call to call.
            for (const Trabalho &t : trabalhos)
                ASSERT_EQ(mov().inclui(kLote, {t}, kHoje), std::nullopt);
        }
        id = 963301;
        for (const auto &[g, rotulo] : graus)
            EXPECT_EQ(valor(QStringLiteral("SELECT Rep_TipoEquipe FROM repasse_medico WHERE Pro_ID = %1").arg(id++)).toString(),
                      QString::fromUtf8(rotulo))
                << g << (todos ? " all" : " one");
        EXPECT_EQ(valor("SELECT Rep_TipoEquipe FROM repasse_medico WHERE Con_Tipo = 'C'").toString(),
                  QStringLiteral("Consulta"));
        // Four lines of 10 and one consultation of 40, the value the fixture gives when none is
        // named, make 80.
        confereLote(kLote, 5, 80);
    }
}

// The lot tests: none of the clinic, paid, release day passed refuse with their messages and
// write nothing; the release day itself is accepted.
TEST_F(RepasseMovimentoTest, WorkEntersOnlyAnOpenLotNotOverdue)
{
    consulta({.codigo = 963110});
    const struct
    {
        const char *nome;
        qint64 cli;
        const char *status;
        QDate liberacao;
        // No value means the work is accepted; otherwise this is the exact answer, message and
        // flag together.
        std::optional<Aviso> esperado;
    } casos[] = {
        {"another clinic's lot", 2, "A", kHoje, Aviso{kMsgLoteNaoAberto, false}},
        {"paid", 1, "P", kHoje, Aviso{kMsgLoteNaoAberto, false}},
        {"release yesterday", 1, "A", kHoje.addDays(-1), Aviso{kMsgLoteVencido, false}},
        {"release today", 1, "A", kHoje, std::nullopt},
    };
    for (const auto &c : casos) {
        // One consultation serves all the cases, so items, lots and marks are cleared before each.
        // A mark left by an accepted case would have the next one refused as taken work, and the
        // lot test would go unseen.
        sql(QStringLiteral("DELETE FROM repasse_medico"));
        sql(QStringLiteral("DELETE FROM repasse_lote"));
        sql(QStringLiteral("UPDATE consulta SET Con_repasse = NULL, Rep_Lote = NULL"));
        // The lot of clinic 2 goes to that clinic's own doctor and is open and due today, so its
        // clinic is what is left to refuse it, with the same message as a paid lot.
        lote(kLote, c.cli == 1 ? kMedA : kOutra, "C", c.status, c.liberacao, c.cli);
        // Today is handed in as a date, so yesterday and today fall on either side of the limit
        // whatever the real clock says.
        EXPECT_EQ(mov().inclui(kLote, {{'C', 963110, 963110}}, kHoje), c.esperado) << c.nome;
        EXPECT_EQ(itens(kLote), c.esperado ? 0 : 1) << c.nome;
        // The mark is checked beside the item, because a refusal that still marked the
        // consultation would keep it out of later lots without anyone being paid for it.
        EXPECT_EQ(marca(QStringLiteral("consulta"), QStringLiteral("Con_Codigo"), 963110),
                  c.esperado ? QStringLiteral("-/-") : QStringLiteral("S/963601"))
            << c.nome;
    }
    // Zero is the code of no lot, and it must end in the ordinary refusal and not in an error.
    EXPECT_EQ(mov().inclui(0, {{'C', 963110, 963110}}, kHoje), (Aviso{kMsgLoteNaoAberto, false})) << "no lot";
}

// The two lines of one SP/SADT appointment are two pieces of work: one after the other, and all
// at once with the second line heading the list.
TEST_F(RepasseMovimentoTest, BothLinesOfAnSpSadtAppointmentEnter)
{
    for (bool todos : {false, true}) {
        limpa();
        medico(1, kMedA, "Dr. Alfa Repasse");
        lote(kLote, kMedA, "C", "A", kHoje);
        consulta({.codigo = 963120, .origem = "E"});
        linhaSadt(963301, 963120, 100, 0, 0);
        linhaSadt(963302, 963120, 50, 0, 0);
        if (todos) {
            // With the second line in front, the outcome cannot depend on the lines coming in the
            // order of their codes.
            EXPECT_EQ(mov().inclui(kLote, {{'E', 963120, 963302}, {'E', 963120, 963301}}, kHoje), std::nullopt);
        } else {
            EXPECT_EQ(mov().inclui(kLote, {{'E', 963120, 963301}}, kHoje), std::nullopt);
            EXPECT_EQ(mov().inclui(kLote, {{'E', 963120, 963302}}, kHoje), std::nullopt);
        }
        confereLote(kLote, 2, 150);
        // For this kind the mark sits on each procedure line and not on the appointment, and that
        // is what lets the second line enter after the first.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM consulta_procedimentos WHERE Rep_Lote = 963601 AND Con_repasse = 'S'").toInt(), 2);
        // the same line again: it is in a lot already
        EXPECT_EQ(mov().inclui(kLote, {{'E', 963120, 963301}}, kHoje), (Aviso{kMsgOutraEstacao, false}));
        // The repeated line was refused and added nothing, so the lot still has its two items.
        EXPECT_EQ(itens(kLote), 2);
    }
}

// A source row that is missing (or another clinic's, or another doctor's) ends the action with
// its kind's message, and the rows before it are undone with it.
TEST_F(RepasseMovimentoTest, AMissingSourceRowUndoesTheWholeAction)
{
    // Two lots are needed because the receivable case works on an origin "P" lot and the insurance
    // cases on a "C" one.
    lote(kLote, kMedA, "P", "A", kHoje);
    lote(kLote2, kMedA, "C", "A", kHoje);
    consulta({.codigo = 963101, .fat = ""});
    recebimento(963201, 963101, "R", 10);
    // This appointment and its receivable do exist, but in clinic 2. Work of another clinic must
    // get the same answer as work that is gone.
    consulta({.codigo = 963102, .fat = "", .cli = 2});
    recebimento(963202, 963102, "R", 10, "", 2);
    consulta({.codigo = 963110});
    consulta({.codigo = 963111, .med = kMedB});
    consulta({.codigo = 963120, .origem = "E"});
    // The guide belongs to clinic 2 although its line names a doctor of clinic 1, so the clinic
    // has to be tested through the guide.
    guiaHonorario(963401, kHoje, "F", 2);
    linhaHonorario(963501, 963401, kMedA, 10);
    const struct
    {
        const char *nome;
        qint64 lote;
        Trabalho falta;
        QString msg;
        // A valid piece placed ahead of the failing one, so that there is something to undo.
        Trabalho antes;
    } casos[] = {
        {"receivable of another clinic", kLote, {'P', 963202, 963202}, kMsgSemRecebimento, {'P', 963201, 963201}},
        {"consultation gone", kLote2, {'C', 963999, 963999}, kMsgSemConsulta, {'C', 963110, 963110}},
        {"another doctor's consultation", kLote2, {'C', 963111, 963111}, kMsgSemConsulta, {'C', 963110, 963110}},
        {"SP/SADT appointment gone", kLote2, {'E', 963999, 963301}, kMsgSemConsulta, {'C', 963110, 963110}},
        {"SP/SADT line gone", kLote2, {'E', 963120, 963999}, kMsgSemProcedimento, {'C', 963110, 963110}},
        {"fee line of another clinic", kLote2, {'H', 963501, 963501}, kMsgSemHonorario, {'C', 963110, 963110}},
    };
    // Nothing is cleaned between the cases. Five of them share consultation 963110 as the valid
    // piece, so a mark left by one would turn the next answer into the one for taken work.
    for (const auto &c : casos) {
        // The flag is true for a source row that is not found, while refusals by the lot or for
        // taken work carry false.
        EXPECT_EQ(mov().inclui(c.lote, {c.antes, c.falta}, kHoje), (Aviso{c.msg, true})) << c.nome;
        EXPECT_EQ(itens(c.lote), 0) << c.nome;
        confereLote(c.lote, 0, 0, c.nome);
    }
    // The items and totals were checked case by case; these last counts look for marks left on any
    // of the test's source rows, in each of the three tables that the valid and failing pieces
    // touch.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM recebimentos WHERE rec_Codigo > 963000 AND Con_RepasseParticular IS NOT NULL")
                  .toInt(),
              0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM consulta WHERE Con_Codigo > 963000 AND Con_repasse IS NOT NULL").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM guia_honorario_procedimentos WHERE Hon_ProCodigo > 963000 AND "
                    "Con_Repasse IS NOT NULL")
                  .toInt(),
              0);
}

// Removals by kind clear the mark naming this lot and delete the item; a paid lot gives
// nothing; a mark naming another lot stays; "Remover Todos" empties the lot.
TEST_F(RepasseMovimentoTest, RemovalsClearOnlyThisLotsMarks)
{
    lote(kLote, kMedA, "C", "A", kHoje.addDays(-5)); // overdue: removals still go
    consulta({.codigo = 963110});
    consulta({.codigo = 963120, .origem = "E"});
    linhaSadt(963301, 963120, 100, 0, 0);
    guiaHonorario(963401, kHoje);
    linhaHonorario(963501, 963401, kMedA, 30);
    // Work cannot enter a lot whose release day has passed, so the day is moved forward for the
    // include and set back afterwards. The removals then run on an overdue lot.
    sql(QStringLiteral("UPDATE repasse_lote SET RepDataPagamento = '2025-03-30' WHERE Rep_Codigo = 963601"));
    ASSERT_EQ(mov().inclui(kLote, {{'C', 963110, 963110}, {'E', 963120, 963301}, {'H', 963501, 963501}}, kHoje),
              std::nullopt);
    sql(QStringLiteral("UPDATE repasse_lote SET RepDataPagamento = '2025-03-01' WHERE Rep_Codigo = 963601"));
    // The stored figures stay at 3 items and 170 (40 + 100 + 30) while the table now holds four
    // items adding up to 165.
    item(kLote, "A", -5); // written beside the service: the lot's totals follow the next action
    // Finds an item by its kind alone, which works because the lot holds one item of each kind.
    // Once that item is removed there is no code left to find.
    const auto codigoDo = [](const char *tipo) {
        return valor(QStringLiteral("SELECT Rep_Codigo FROM repasse_medico WHERE Con_Tipo = '%1'").arg(QLatin1String(tipo)))
            .toLongLong();
    };

    // a paid lot: nothing at all
    sql(QStringLiteral("UPDATE repasse_lote SET Rep_Status = 'P' WHERE Rep_Codigo = 963601"));
    // A paid lot answers without a message, just like a removal that worked, so the count of four
    // items is what shows that nothing happened.
    EXPECT_EQ(mov().remove(kLote, codigoDo("C")), std::nullopt);
    EXPECT_EQ(mov().removeTodos(kLote), std::nullopt);
    EXPECT_EQ(itens(kLote), 4);
    sql(QStringLiteral("UPDATE repasse_lote SET Rep_Status = 'A' WHERE Rep_Codigo = 963601"));

    // The totals must be added up anew from the items left. Taking -5 off the stored 170 would
    // give 175, where the three remaining items make 170.
    EXPECT_EQ(mov().remove(kLote, codigoDo("A")), std::nullopt);
    confereLote(kLote, 3, 170);
    EXPECT_EQ(mov().remove(kLote, codigoDo("C")), std::nullopt);
    EXPECT_EQ(marca(QStringLiteral("consulta"), QStringLiteral("Con_Codigo"), 963110), QStringLiteral("-/-"));
    confereLote(kLote, 2, 130);

    // the SP/SADT line's mark now names another lot: the item goes, the mark stays
    sql(QStringLiteral("UPDATE consulta_procedimentos SET Rep_Lote = 963602 WHERE con_ID = 963301"));
    // The item's value leaves the lot although the mark is not cleared: 130 - 100 = 30. Clearing
    // it would free work that lot 963602 now claims.
    EXPECT_EQ(mov().remove(kLote, codigoDo("E")), std::nullopt);
    EXPECT_EQ(marca(QStringLiteral("consulta_procedimentos"), QStringLiteral("con_ID"), 963301), QStringLiteral("S/963602"));
    confereLote(kLote, 1, 30);

    EXPECT_EQ(mov().remove(kLote, codigoDo("H")), std::nullopt);
    EXPECT_EQ(marca(QStringLiteral("guia_honorario_procedimentos"), QStringLiteral("Hon_ProCodigo"), 963501, "Con_Repasse"),
              QStringLiteral("-/-"));
    confereLote(kLote, 0, 0);
}

// Two removals that fail part-way must leave items, marks and totals as they were, and a third one
// then succeeds. The fault is put right after each failure, so each step starts from the same full
// lot.
TEST_F(RepasseMovimentoTest, RemoveAllEmptiesTheLotOrNothingWhenASourceIsMissing)
{
    lote(kLote, kMedA, "P", "A", kHoje);
    consulta({.codigo = 963101, .fat = ""});
    for (qint64 r : {963201, 963202, 963203})
        recebimento(r, 963101, "R", 10);
    ASSERT_EQ(mov().inclui(kLote, {{'P', 963201, 963201}, {'P', 963202, 963202}, {'P', 963203, 963203}}, kHoje),
              std::nullopt);
    confereLote(kLote, 3, 30);

    // a receivable gone: its message, and nothing removed
    sql(QStringLiteral("UPDATE recebimentos SET Cli_ID = 2 WHERE rec_Codigo = 963203"));
    // The receivable still exists but now belongs to clinic 2, so it is not found for clinic 1.
    // The other two receivables could be removed, yet they must stay.
    EXPECT_EQ(mov().removeTodos(kLote), (Aviso{kMsgSemRecebimento, true}));
    confereLote(kLote, 3, 30);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM recebimentos WHERE Rep_LoteParticular = 963601").toInt(), 3);
    sql(QStringLiteral("UPDATE recebimentos SET Cli_ID = 1 WHERE rec_Codigo = 963203"));
    // an item of an unknown kind
    sql(QStringLiteral("UPDATE repasse_medico SET Con_Tipo = 'Z' WHERE Con_Codigo = 963203"));
    // Without a known kind there is no telling which table holds the mark, so the whole action is
    // refused and the two receivables of known kind keep their items.
    EXPECT_EQ(mov().removeTodos(kLote), (Aviso{kMsgExclusaoNaoProcessada, true}));
    EXPECT_EQ(itens(kLote), 3);
    sql(QStringLiteral("UPDATE repasse_medico SET Con_Tipo = 'P' WHERE Con_Codigo = 963203"));

    EXPECT_EQ(mov().removeTodos(kLote), std::nullopt);
    confereLote(kLote, 0, 0);
    // Either column left filled counts as a remaining mark, so both must be cleared for each
    // receivable.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM recebimentos WHERE rec_Codigo > 963000 AND (Con_RepasseParticular IS NOT "
                    "NULL OR Rep_LoteParticular IS NOT NULL)").toInt(),
              0);
}

// "Incluir Todos" of a mixed list writes the items in the list's order, each value rounded half
// away from zero to cents; a list naming one piece twice is refused as taken, writing nothing.
// "Remover Todos" then clears every mark naming the lot, and leaves the one naming another lot.
TEST_F(RepasseMovimentoTest, IncludeAllKeepsTheListsOrderAndRoundsToCents)
{
    lote(kLote, kMedA, "C", "A", kHoje);
    guiaHonorario(963401, kHoje);
    // 10.125 is held exactly and shows the half going up to 10.13, where rounding to even would
    // give 10.12. 2.675 and 1.005 are held as doubles slightly below the half, so plain rounding
    // of the raw double could give 2.67 and 1.00.
    linhaHonorario(963501, 963401, kMedA, 10.125);
    consulta({.codigo = 963110, .proValor = 2.675});
    consulta({.codigo = 963120, .origem = "E"});
    linhaSadt(963302, 963120, 1.005, 0, 0);
    linhaSadt(963301, 963120, 7, 0, 0);
    const QList<Trabalho> lista = {
        {'H', 963501, 963501}, {'E', 963120, 963302}, {'C', 963110, 963110}, {'E', 963120, 963301}};

    // The repeated line meets the mark its first mention set in the same action and is refused as
    // taken. The four valid pieces ahead of it are undone as well.
    EXPECT_EQ(mov().inclui(kLote, lista + QList<Trabalho>{lista[1]}, kHoje), (Aviso{kMsgOutraEstacao, false}));
    EXPECT_EQ(itens(kLote), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM consulta_procedimentos WHERE con_ID > 963000 AND Con_repasse IS NOT NULL").toInt(),
              0);

    ASSERT_EQ(mov().inclui(kLote, lista, kHoje), std::nullopt);
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CONCAT_WS(' ', Con_Tipo, Con_Codigo, Pro_VrTotal, Pro_VrUnit) FROM "
                                      "repasse_medico WHERE Rep_Lote = 963601 ORDER BY Rep_Codigo")));
    QStringList escritos;
    while (q.next())
        escritos << q.value(0).toString();
    EXPECT_EQ(escritos, (QStringList{QStringLiteral("H 963501 10.13 10.13"), QStringLiteral("E 963120 1.01 1.01"),
                                     QStringLiteral("C 963110 2.68 2.68"), QStringLiteral("E 963120 7 7")}));
    // The total is the sum of the rounded items: 10.13 + 1.01 + 2.68 + 7 = 20.82. Adding first and
    // rounding afterwards would give 20.81.
    confereLote(kLote, 4, 20.82);

    // One line is handed to the other lot behind the service's back. Its item must still go with
    // the rest, while its mark stays.
    sql(QStringLiteral("UPDATE consulta_procedimentos SET Rep_Lote = 963602 WHERE con_ID = 963301"));
    EXPECT_EQ(mov().removeTodos(kLote), std::nullopt);
    confereLote(kLote, 0, 0);
    EXPECT_EQ(marca(QStringLiteral("guia_honorario_procedimentos"), QStringLiteral("Hon_ProCodigo"), 963501, "Con_Repasse"),
              QStringLiteral("-/-"));
    EXPECT_EQ(marca(QStringLiteral("consulta_procedimentos"), QStringLiteral("con_ID"), 963302), QStringLiteral("-/-"));
    EXPECT_EQ(marca(QStringLiteral("consulta"), QStringLiteral("Con_Codigo"), 963110), QStringLiteral("-/-"));
    EXPECT_EQ(marca(QStringLiteral("consulta_procedimentos"), QStringLiteral("con_ID"), 963301), QStringLiteral("S/963602"));
}

// Eight desks put one piece of work into the doctor's two open lots (a reopened one beside a
// newer one): one item, the mark naming its lot; the others are told and write nothing.
TEST_F(RepasseMovimentoTest, EightDesksIncludeOnePieceOfWorkOnce)
{
    // A receivable and a procedure line are both tried, because their marks live in different
    // tables under different column names.
    for (char tipo : {'P', 'E'}) {
        limpa();
        medico(1, kMedA, "Dr. Alfa Repasse");
        const char *origem = tipo == 'P' ? "P" : "C";
        lote(kLote, kMedA, origem, "A", kHoje);
        lote(kLote2, kMedA, origem, "A", kHoje);
        Trabalho t;
        if (tipo == 'P') {
            consulta({.codigo = 963101, .fat = ""});
            recebimento(963201, 963101, "R", 75);
            t = {'P', 963201, 963201};
        } else {
            consulta({.codigo = 963120, .origem = "E"});
            linhaSadt(963301, 963120, 75, 0, 0);
            t = {'E', 963120, 963301};
        }
        constexpr int kDesks = 8;
        // The desks wait for each other after connecting, so that the time taken to open a
        // connection does not spread the includes out and hide the race.
        std::barrier partida(kDesks);
        // An answer other than these two is counted in neither, so 1 and 7 together show that all
        // eight desks got an expected one.
        std::atomic<int> incluidos = 0, avisados = 0;
        std::vector<std::unique_ptr<QThread>> mesas;
        for (int i = 0; i < kDesks; ++i) {
            // The loop counter is copied because it changes while the threads run; the rest is
            // shared by reference and has to outlive them, which the waits below ensure.
            mesas.emplace_back(QThread::create([&, i] {
                auto c = makeTestConnection();
                RepasseMovimento m(*c, 1);
                partida.arrive_and_wait();
                // Four desks aim at each lot. Holding the lot alone would not keep the two groups
                // apart, so the mark on the work itself has to decide.
                const auto r = m.inclui(i % 2 ? kLote : kLote2, {t}, kHoje);
                if (!r)
                    ++incluidos;
                else if (*r == Aviso{kMsgOutraEstacao, false})
                    ++avisados;
            }));
            mesas.back()->start();
        }
        // Waiting comes before the checks so that the counters are final, and before the threads
        // are destroyed, since destroying a running QThread is a fatal error.
        for (auto &m : mesas)
            m->wait();
        EXPECT_EQ(incluidos.load(), 1) << tipo;
        EXPECT_EQ(avisados.load(), kDesks - 1) << tipo;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_medico").toInt(), 1) << tipo;
        // Which lot wins is a matter of chance, so it is read from the single item. The mark must
        // name that lot, and the other must still stand at zero.
        const qint64 dono = valor("SELECT Rep_Lote FROM repasse_medico").toLongLong();
        const QString m = tipo == 'P' ? marca(QStringLiteral("recebimentos"), QStringLiteral("rec_Codigo"), 963201,
                                              "Con_RepasseParticular", "Rep_LoteParticular")
                                      : marca(QStringLiteral("consulta_procedimentos"), QStringLiteral("con_ID"), 963301);
        EXPECT_EQ(m, QStringLiteral("S/%1").arg(dono)) << tipo;
        confereLote(dono, 1, 75);
        confereLote(dono == kLote ? kLote2 : kLote, 0, 0);
    }
}

// A desk killed between the mark and the item writes neither; one killed between the lot's
// payment and its payable leaves the lot open and no payable.
TEST_F(RepasseMovimentoTest, ADeskKilledHalfWayWritesNothing)
{
    consulta({.codigo = 963110});
    // The stored total of 500 has no items behind it. It gives the payment something to pay, and
    // an item count of 0 stays the right answer after both cases.
    lote(kLote, kMedA, "C", "A", kHoje, 1, 500, 1);
    const struct
    {
        // The table whose insert is held up, which sets the point at which the desk dies.
        const char *tabela;
        std::function<void(DbConnection &)> acao;
    } casos[] = {
        {"repasse_medico", [](DbConnection &c) { RepasseMovimento(c, 1).inclui(kLote, {{'C', 963110, 963110}}, kHoje); }},
        {"pagamentos", [](DbConnection &c) { RepassePagamento(c, 1).paga({kLote, 2, QStringLiteral("x"), kHoje}); }},
    };
    for (const auto &c : casos) {
        // The trigger takes a named lock, by which the desk's session can be found, and sleeps
        // inside the insert so that there is time to kill it. The result goes into a user variable
        // because a trigger may not return rows.
        TestDatabase::execAsRoot(QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_repasse_corta BEFORE INSERT ON "
                                                "vestrel35_clientes.%1 FOR EACH ROW SET @tst = "
                                                "GET_LOCK('tst_repasse_corta', 0) + SLEEP(30)")
                                     .arg(QLatin1String(c.tabela)));
        // Drops the trigger however the round ends. Left in place, it would make later inserts
        // into that table sleep for 30 seconds, and the next round could not create a trigger of
        // the same name.
        struct Drop
        {
            ~Drop() { TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_repasse_corta")); }
        } drop;
        QString erro;
        const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_repasse_corta"), [&] {
            // The desk has a connection of its own because that one is killed; the fixture's
            // connection and the one used by the checks go on working.
            auto cx = makeTestConnection();
            try {
                c.acao(*cx);
            } catch (const AppError &e) {
                erro = e.message();
            }
        });
        EXPECT_TRUE(morto) << c.tabela;
        // The broken connection must reach the caller as an AppError with a text, so the user does
        // not take the action for done.
        EXPECT_FALSE(erro.isEmpty()) << c.tabela << ": the desk is told";
        EXPECT_EQ(itens(kLote), 0) << c.tabela;
        // The same checks serve both cases: the first could leave a mark without an item, the
        // second a paid lot without a payable.
        EXPECT_EQ(marca(QStringLiteral("consulta"), QStringLiteral("Con_Codigo"), 963110), QStringLiteral("-/-"));
        EXPECT_EQ(valor("SELECT Rep_Status FROM repasse_lote WHERE Rep_Codigo = 963601").toString(), QStringLiteral("A"));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos").toInt(), 0) << c.tabela;
    }
}

// Paying writes the lot's payment columns and one paid payable of the stored total to the lot's
// doctor; reopening clears both, marks untouched; paying again writes a new payable.
TEST_F(RepasseMovimentoTest, PayingAndReopeningALot)
{
    const struct
    {
        const char *nome;
        double total;
        // The position in the list of forms: 0 is cheque, 1 cash, 2 transfer and 3 other, with -1
        // for none chosen.
        int forma;
        // A null pointer asks for a remark one character over the limit, which is built in the
        // loop.
        const char *obs;
        std::optional<QString> recusa;
        // The payable's remark, made of the form's label, a dash and the typed remark. It is null
        // for refused payments, which write no payable to compare.
        const char *observacao;
    } casos[] = {
        {"transfer", 900, 2, "x", std::nullopt, "Transferência - x"},
        {"charges beyond the work", -35.5, 0, "", std::nullopt, "Cheque - "},
        {"cash, no remark", 10, 1, "", std::nullopt, "Dinheiro - "},
        {"no form", 10, -1, "", kMsgSemForma, nullptr},
        {"other, blank remark", 10, 3, "   ", kMsgOutroSemObservacao, nullptr},
        {"remark too long", 10, 1, nullptr, kMsgObservacaoLonga, nullptr},
    };
    for (const auto &c : casos) {
        limpa();
        medico(1, kMedA, "Dr. Alfa Repasse");
        // The release day lies five days after the payment, so a due date and a payment date that
        // were swapped would show up in the checks.
        lote(kLote, kMedA, "C", "A", kHoje.addDays(5), 1, c.total, 2);
        const QString obs = c.obs ? QString::fromUtf8(c.obs) : QString(kMaxObservacaoPagamento + 1, QLatin1Char('o'));
        EXPECT_EQ(pag().paga({kLote, c.forma, obs, kHoje}), c.recusa) << c.nome;
        if (c.recusa) {
            // A refusal must come before anything is written, so the lot is still open and no
            // payable exists.
            EXPECT_EQ(valor("SELECT Rep_Status FROM repasse_lote").toString(), QStringLiteral("A")) << c.nome;
            EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos").toInt(), 0) << c.nome;
            continue;
        }
        QSqlQuery l(TestDatabase::connection());
        ASSERT_TRUE(l.exec(QStringLiteral("SELECT Rep_Status, RepVrLiquido, Rep_DataPago, `RepForma de Pagamento`, "
                                          "RepObservacao FROM repasse_lote")) &&
                    l.next());
        EXPECT_EQ(l.value(0).toString(), QStringLiteral("P"));
        EXPECT_DOUBLE_EQ(l.value(1).toDouble(), c.total);
        EXPECT_EQ(l.value(2).toDate(), kHoje);
        EXPECT_EQ(l.value(3).toString(), formaPagamento(c.forma));
        EXPECT_EQ(l.value(4).toString(), obs);
        QSqlQuery p(TestDatabase::connection());
        ASSERT_TRUE(p.exec(QStringLiteral(
                        "SELECT pag_ValorTotal, pag_ValorParcela, pag_ValorPago, DATE(pag_DataVencimento), "
                        "pag_parcela, pag_parcelaTotal, pag_Status, pag_Observacao, pag_Fornecedor, pag_NotaNumero, "
                        "pag_OrigemID, pag_OrigemInfo, DATE(pag_DataPagamento), pag_Descricao FROM pagamentos")) &&
                    p.next());
        // Total, instalment and amount paid are the same figure, as the payable is a single
        // instalment settled at once. A negative lot of -35.5 is carried over with its sign.
        for (int i : {0, 1, 2})
            EXPECT_DOUBLE_EQ(p.value(i).toDouble(), c.total) << c.nome;
        EXPECT_EQ(p.value(3).toDate(), kHoje.addDays(5));
        EXPECT_EQ(p.value(4).toInt(), 1);
        EXPECT_EQ(p.value(5).toInt(), 1);
        EXPECT_EQ(p.value(6).toString(), QStringLiteral("P"));
        EXPECT_EQ(p.value(7).toString(), QString::fromUtf8(c.observacao)) << c.nome;
        EXPECT_EQ(p.value(8).toString(), QStringLiteral("Dr. Alfa Repasse"));
        EXPECT_EQ(p.value(9).toString(), QStringLiteral("Repasse"));
        EXPECT_EQ(p.value(10).toLongLong(), kLote);
        EXPECT_EQ(p.value(11).toString(), QStringLiteral("PGR"));
        EXPECT_EQ(p.value(12).toDate(), kHoje);
        EXPECT_EQ(p.value(13).toString(), QStringLiteral("Pagamentos Lançados do Repasse"));
        EXPECT_FALSE(p.next()) << "one payable";
        // paid already: refused, still one payable
        EXPECT_EQ(pag().paga({kLote, 1, QString(), kHoje}), std::optional<QString>(kMsgLoteAlterado));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos").toInt(), 1);
    }

    // reopening with two "PGR" payables deletes both; the marks stay; paying again appends one
    limpa();
    // The lot starts at zero, so the figure paid later comes from the include alone: one
    // consultation of 40.
    medico(1, kMedA, "Dr. Alfa Repasse");
    lote(kLote, kMedA, "C", "A", kHoje, 1, 0, 0);
    consulta({.codigo = 963110});
    ASSERT_EQ(mov().inclui(kLote, {{'C', 963110, 963110}}, kHoje), std::nullopt);
    ASSERT_EQ(pag().paga({kLote, 2, QStringLiteral("a"), kHoje}), std::nullopt);
    // A second payable with the same origin is written by hand, so reopening has to delete by the
    // lot's code and "PGR" and not just the one payable that the payment wrote.
    sql(QStringLiteral("INSERT INTO pagamentos (Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, "
                       "pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, "
                       "pag_DataDocumento, pag_Status, pag_DataVencimento) SELECT 1, 963601, 'PGR', 'Repasse', 'b', 1, "
                       "1, 0, 1, 1, '2025-03-01', 'P', '2025-03-01'"));
    EXPECT_EQ(pag().reabre(kLote), std::nullopt);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos").toInt(), 0);
    // The five columns read as one text: status A, net value 0 and a dash for each of the three
    // that are NULL again, namely payment date, form and remark.
    EXPECT_EQ(valor("SELECT CONCAT(Rep_Status, RepVrLiquido, COALESCE(Rep_DataPago, '-'), "
                    "COALESCE(`RepForma de Pagamento`, '-'), COALESCE(RepObservacao, '-')) FROM repasse_lote")
                  .toString(),
              QStringLiteral("A0---"));
    EXPECT_EQ(marca(QStringLiteral("consulta"), QStringLiteral("Con_Codigo"), 963110), QStringLiteral("S/963601"));
    EXPECT_EQ(pag().reabre(kLote), std::optional<QString>(kMsgLoteAlterado)) << "open already";
    EXPECT_EQ(pag().paga({kLote, 1, QString(), kHoje}), std::nullopt);
    // The value of 40 shows that reopening kept the lot's total while clearing its payment, so the
    // new payable is again of the full amount.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos WHERE pag_OrigemInfo = 'PGR' AND pag_ValorTotal = 40").toInt(), 1);
    // another clinic's lot is neither paid nor reopened
    lote(kLote2, kOutra, "C", "A", kHoje, 2, 10, 1);
    // A lot of another clinic gets the same answer as one that is already paid or already open.
    EXPECT_EQ(pag().paga({kLote2, 1, QString(), kHoje}), std::optional<QString>(kMsgLoteAlterado));
    EXPECT_EQ(valor("SELECT Rep_Status FROM repasse_lote WHERE Rep_Codigo = 963602").toString(), QStringLiteral("A"));
}

// Two desks pay one lot: one payable. A payment and an include at once: the payable carries the
// item's value, or the include is told the lot is no longer open.
TEST_F(RepasseMovimentoTest, PaymentsRacingGiveOnePayableOfTheStoredTotal)
{
    // Round 0 sets two payments against each other; round 1 sets a payment against an include.
    for (int rodada = 0; rodada < 2; ++rodada) {
        limpa();
        medico(1, kMedA, "Dr. Alfa Repasse");
        lote(kLote, kMedA, "C", "A", kHoje, 1, 100, 1);
        // The stored 100 needs an item behind it, because the include adds the items up again:
        // with it the lot comes to 125, without it just to 25.
        item(kLote, "B", 100);
        consulta({.codigo = 963110, .proValor = 25});
        std::barrier partida(2);
        std::atomic<int> pagos = 0;
        // Written by one thread and read only after both have been waited for, so it needs no lock
        // of its own.
        std::optional<Aviso> inclusao;
        std::vector<std::unique_ptr<QThread>> mesas;
        for (int i = 0; i < 2; ++i) {
            mesas.emplace_back(QThread::create([&, i] {
                auto c = makeTestConnection();
                partida.arrive_and_wait();
                if (rodada == 1 && i == 1)
                    inclusao = RepasseMovimento(*c, 1).inclui(kLote, {{'C', 963110, 963110}}, kHoje);
                else if (!RepassePagamento(*c, 1).paga({kLote, 2, QStringLiteral("x"), kHoje}))
                    ++pagos;
            }));
            mesas.back()->start();
        }
        for (auto &m : mesas)
            m->wait();
        // In round 0 the second payment must be refused; in round 1 the only payment must go
        // through whichever side comes first.
        EXPECT_EQ(pagos.load(), 1) << rodada;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos").toInt(), 1) << rodada;
        const double pago = valor("SELECT pag_ValorTotal FROM pagamentos").toDouble();
        EXPECT_DOUBLE_EQ(pago, valor("SELECT RepVrTotal FROM repasse_lote").toDouble());
        if (rodada == 1) {
            if (inclusao) {
                EXPECT_EQ(*inclusao, (Aviso{kMsgLoteNaoAberto, false}));
            }
            // If the include came first, the payment covers 100 + 25 = 125. If the payment came
            // first, the include is refused and 100 is paid. A payable of 100 beside an accepted
            // item would leave the doctor short.
            EXPECT_DOUBLE_EQ(pago, inclusao ? 100 : 125);
        }
    }
}

// The payables browser keeps the payable of a paid lot even once reopened there, and removes a
// "PGR" payable whose lot is gone.
TEST_F(RepasseMovimentoTest, ThePayablesBrowserKeepsAPaidLotsPayable)
{
    // The guard is registered outside the test's own objects and would outlast the test, so the
    // struct below takes it away again, even when an assertion ends the test early.
    RepasseLotes::registraGuardaPagamentos();
    struct Limpa
    {
        ~Limpa() { ContasGravacao::removeGuardaRemocao(QStringLiteral("PGR")); }
    } limpa;
    lote(kLote, kMedA, "C", "A", kHoje, 1, 50, 1);
    ASSERT_EQ(pag().paga({kLote, 1, QString(), kHoje}), std::nullopt);
    // Read while it is the only payable; the orphan written below is looked up by its origin
    // instead.
    const qint64 pago = valor("SELECT pag_Codigo FROM pagamentos").toLongLong();
    // Only the payable is opened, while the lot stays paid, so the refusal below must come from
    // the lot's status and not from the payable's.
    sql(QStringLiteral("UPDATE pagamentos SET pag_Status = 'A'")); // reopened in the browser
    sql(QStringLiteral("INSERT INTO pagamentos (Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, "
                       "pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, "
                       "pag_DataDocumento, pag_Status, pag_DataVencimento) VALUES (1, 963999, 'PGR', 'Repasse', 'o', 1, "
                       "1, 0, 1, 1, '2025-03-01', 'A', '2025-03-01')"));
    const qint64 orfao = valor("SELECT pag_Codigo FROM pagamentos WHERE pag_OrigemID = 963999").toLongLong();
    ContasGravacao contas(*conn, 1);
    EXPECT_EQ(contas.removePagamento(pago),
              std::optional<QString>(QStringLiteral("Este pagamento pertence a um lote de repasse pago; para removê-lo, "
                                                    "reabra o pagamento do repasse.")));
    EXPECT_EQ(contas.removePagamento(orfao), std::nullopt);
    // The list of remaining origins shows both results at once: the paid lot's payable is still
    // there and the orphan is gone.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(pag_OrigemID) FROM pagamentos").toString(), QStringLiteral("963601"));
}

} // namespace

} // namespace RepasseMovimentoCasos

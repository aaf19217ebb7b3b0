// The older payouts' tables, pending work and lot writes on the database: the pending lists and
// their sums agree row for row (edge cases of what is and is not pending), a lot is created once
// per doctor and origin (also by eight desks at once, and not at all when the desk dies inside),
// an empty open lot is removed and a lot with items stays, charges, credits and taxes go only
// into an open lot not past its release day with the lot's totals, and a paid lot keeps its
// payable in the payables browser.
#include "AppError.h"
#include "ConnectionKiller.h"
#include "ContasGravacao.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetCatalog.h"
#include "DinheiroBanco.h"
#include "GuiaCodigos.h"
#include "MeiosDeCentavo.h"
#include "RepasseFixture.h"
#include "RepasseLotes.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QThread>

#include <barrier>

namespace RepasseLotesCasos {

using namespace RepasseTeste;
using namespace Repasse;

namespace {

class RepasseLotesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        conn = makeTestConnection();
        medico(1, kMedA, "Dr. Alfa Repasse");
        medico(1, kMedB, "Dr. Beta Repasse");
        medico(1, kInativo, "Dr. Inativo Repasse", "I");
        medico(2, kOutra, "Dr. Filial Repasse");
    }

    // The pending rows of a doctor: their keys (receivable or line) and what the list adds up,
    // and the sum dataset's answer.
    struct Pendentes
    {
        QSet<qint64> chaves;
        double somaLista = 0;
        double soma = 0;
    };
    Pendentes pendentes(Origem origem, qint64 med, qint64 cli = 1, QDate de = QDate(2025, 3, 1),
                        QDate ate = QDate(2025, 3, 31))
    {
        const bool part = origem == Origem::Particular;
        CatalogDataset lista(part ? QStringLiteral("dsRepassePendente") : QStringLiteral("dsConvenioRepassePendente"),
                             conn.get());
        CatalogDataset soma(part ? QStringLiteral("dsSomaNaoRepasse") : QStringLiteral("dsSomaConvenioNaoRepasse"),
                            conn.get());
        for (Dataset *d : {static_cast<Dataset *>(&lista), static_cast<Dataset *>(&soma)}) {
            d->setParam(QStringLiteral("pCliID"), cli);
            d->setParam(QStringLiteral("pMedID"), med);
            if (!part) {
                d->setParam(QStringLiteral("pDataIni"), de.toString(Qt::ISODate));
                d->setParam(QStringLiteral("pDataFim"), ate.toString(Qt::ISODate));
            }
            d->open();
        }
        Pendentes p;
        for (lista.first(); !lista.eof(); lista.next()) {
            p.chaves.insert(lista.value(part ? QStringLiteral("rec_Codigo") : QStringLiteral("ID")).toLongLong());
            p.somaLista += lista.value(part ? QStringLiteral("rec_ValorRecebido") : QStringLiteral("Valor Final Repasse"))
                               .toDouble();
        }
        p.soma = soma.isEmpty() ? 0 : soma.value(QStringLiteral("Valor Total")).toDouble();
        return p;
    }

    QStringList medicos(const char *ds)
    {
        CatalogDataset d(QString::fromLatin1(ds), conn.get());
        d.setParam(QStringLiteral("pCliID"), 1);
        d.open();
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << d.value(QStringLiteral("Med_Nome")).toString();
        return l;
    }

    RepasseLotes::NovoLote novo(qint64 med, Origem o = Origem::Particular, QDate liberacao = kHoje)
    {
        return {med, o, liberacao, kHoje, QDate(2025, 3, 1), QDate(2025, 3, 31)};
    }

    std::unique_ptr<DbConnection> conn;
};

QStringList colunas(const char *tabela)
{
    QSqlQuery q(TestDatabase::connection());
    q.exec(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, COALESCE(CHARACTER_MAXIMUM_LENGTH, ''), IS_NULLABLE FROM "
                          "information_schema.COLUMNS WHERE TABLE_SCHEMA='vestrel35_clientes' AND TABLE_NAME='%1'")
               .arg(QLatin1String(tabela)));
    QStringList l;
    while (q.next())
        l << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                 .join(QLatin1Char('|'));
    l.sort(Qt::CaseInsensitive);
    return l;
}

// The two tables column by column; every participation label fits the item's kind text; the
// payment form's column (two blanks in its name) is posted through the lots' dataset.
TEST_F(RepasseLotesTest, TablesHaveTheirColumns)
{
    QStringList doLote = {"Cli_ID|bigint||NO", "Med_ID|bigint||NO", "Rep_Codigo|bigint||NO",
                        "Rep_DataLote|datetime||NO", "Rep_DataPago|date||YES", "Rep_Origem|char|1|NO",
                        "Rep_QtdeProcedimentos|int||NO", "Rep_Status|char|1|NO", "RepDataPagamento|datetime||NO",
                        "RepDesconto|double||YES", "RepForma de Pagamento|varchar|100|YES",
                        "RepObservacao|varchar|255|YES", "RepVrLiquido|double||NO", "RepVrTotal|double||NO"};
    QStringList itens = {"Con_Codigo|bigint||NO",      "Con_Data|date||NO",         "Con_Hora|char|5|NO",
                         "Con_Tipo|char|1|NO",         "Med_ID|bigint||NO",         "MedNome|varchar|100|NO",
                         "Op_Fantasia|varchar|100|NO", "Pac_Codigo|bigint||NO",     "Pac_Nome|varchar|100|NO",
                         "Pro_Codigo|varchar|10|YES",  "Pro_ID|bigint||YES",        "Pro_Nome|varchar|100|YES",
                         "Pro_Qtde|int||NO",           "Pro_VrTotal|double||NO",    "Pro_VrUnit|double||NO",
                         "Rep_Codigo|bigint||NO",      "Rep_Lote|bigint||NO",       "Rep_TipoEquipe|varchar|30|YES"};
    doLote.sort(Qt::CaseInsensitive);
    itens.sort(Qt::CaseInsensitive);
    EXPECT_EQ(colunas("repasse_lote"), doLote);
    EXPECT_EQ(colunas("repasse_medico"), itens);
    for (const GuiaCodigos::Item &g : GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao))
        EXPECT_LE(g.texto.size(), 30) << g.texto.toStdString();

    lote(962601, kMedA, "P", "A", kHoje);
    CatalogDataset ds(QStringLiteral("dsRepasseLote"), conn.get());
    ds.setParam(QStringLiteral("pCliID"), 1);
    ds.setParam(QStringLiteral("pMedID"), kMedA);
    ds.setParam(QStringLiteral("pRepStatus"), QStringLiteral("A"));
    ds.setParam(QStringLiteral("pRepOrigem"), QStringLiteral("P"));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    ds.edit();
    ds.setValue(QStringLiteral("RepForma de Pagamento"), QStringLiteral("Transferência"));
    ds.post();
    ds.applyUpdates();
    EXPECT_EQ(valor("SELECT `RepForma de Pagamento` FROM repasse_lote WHERE Rep_Codigo = 962601").toString(),
              QStringLiteral("Transferência"));
    for (const char *t : {"consulta", "consulta_procedimentos", "guia_honorario_procedimentos"})
        EXPECT_TRUE(colunas(t).join(QLatin1Char(' ')).contains(QStringLiteral("Rep_Lote|bigint"))) << t;
}

// Every edge of what is pending, for both origins; the sums add exactly the listed rows.
TEST_F(RepasseLotesTest, PendingWorkAndItsSumsAgreeRowForRow)
{
    // private: one appointment in two received instalments, one still open, one already in a lot
    consulta({.codigo = 962101, .fat = ""}); // private: no insurance receipt
    recebimento(962201, 962101, "R", 100);
    recebimento(962202, 962101, "R", 50);
    recebimento(962203, 962101, "A", 30);
    recebimento(962204, 962101, "R", 70, "S");
    // another clinic's appointment and receivable
    consulta({.codigo = 962102, .med = kOutra, .cli = 2});
    recebimento(962205, 962102, "R", 999, "", 2);

    // insurance
    consulta({.codigo = 962110});                                          // listed: 40
    consulta({.codigo = 962111, .fat = ""});                               // receipt not finished
    consulta({.codigo = 962112, .tipo = "R"});                             // return visit
    consulta({.codigo = 962113, .proCodigo = ""});                         // no procedure code
    consulta({.codigo = 962114, .dia = QDate(2025, 4, 2)});                // outside the interval
    consulta({.codigo = 962115, .repasse = "S"});                          // already in a lot
    consulta({.codigo = 962116, .origem = "E", .proValor = 0});           // SP/SADT: its lines count
    linhaSadt(962301, 962116, 100, 10, 5);                                  // listed: 85
    linhaSadt(962302, 962116, 300, 0, 0, "S");                              // marked
    guiaHonorario(962401, QDate(2025, 3, 12));                             // by its emission day
    linhaHonorario(962501, 962401, kMedA, 60);                              // listed for A
    linhaHonorario(962502, 962401, kMedB, 70);                              // the line's own doctor
    guiaHonorario(962402, QDate(2025, 2, 12));
    linhaHonorario(962503, 962402, kMedA, 500);                             // emitted before the interval
    guiaHonorario(962403, QDate(2025, 3, 12), "");
    linhaHonorario(962504, 962403, kMedA, 500);                             // receipt not finished
    consulta({.codigo = 962117, .med = kInativo});                         // inactive doctor

    const Pendentes pa = pendentes(Origem::Particular, kMedA);
    EXPECT_EQ(pa.chaves, (QSet<qint64>{962201, 962202})) << "two received instalments, two rows";
    EXPECT_DOUBLE_EQ(pa.soma, 150);
    EXPECT_DOUBLE_EQ(pa.somaLista, pa.soma);

    const Pendentes ca = pendentes(Origem::Convenio, kMedA);
    EXPECT_EQ(ca.chaves, (QSet<qint64>{962110, 962301, 962501}));
    EXPECT_DOUBLE_EQ(ca.soma, 185) << "40 + (100 - 10 - 5) + 60: what a lot receives";
    EXPECT_DOUBLE_EQ(ca.somaLista, ca.soma);

    const Pendentes cb = pendentes(Origem::Convenio, kMedB);
    EXPECT_EQ(cb.chaves, (QSet<qint64>{962502}));
    EXPECT_DOUBLE_EQ(cb.soma, 70);

    EXPECT_TRUE(pendentes(Origem::Particular, kOutra).chaves.isEmpty()) << "clinic 1 sees nothing of clinic 2";
    EXPECT_DOUBLE_EQ(pendentes(Origem::Particular, kOutra).soma, 0);
    EXPECT_EQ(pendentes(Origem::Particular, kOutra, 2).chaves, (QSet<qint64>{962205}));

    for (const char *lista : {"dsListaMedicoRepasse", "dsListaMedicoRepasseConvenio"}) {
        const QStringList l = medicos(lista);
        EXPECT_TRUE(l.contains(QStringLiteral("Dr. Alfa Repasse"))) << lista;
        EXPECT_FALSE(l.contains(QStringLiteral("Dr. Beta Repasse"))) << lista << ": fee lines alone do not list him";
        EXPECT_FALSE(l.contains(QStringLiteral("Dr. Inativo Repasse"))) << lista;
        EXPECT_FALSE(l.contains(QStringLiteral("Dr. Filial Repasse"))) << lista;
    }
}

// The refusals in their order, then the lot; the lot of the doctor chosen.
TEST_F(RepasseLotesTest, CreatingALotChecksInTheDatabase)
{
    consulta({.codigo = 962101, .fat = ""}); // private: no insurance receipt
    recebimento(962201, 962101, "R", 100);
    consulta({.codigo = 962110, .med = kMedB});
    lote(962601, kMedB, "P", "A", kHoje.addDays(5)); // B's open private lot
    lote(962602, kMedA, "P", "P", kHoje);            // A's paid lot does not count

    RepasseLotes w(*conn, 1);
    struct Caso
    {
        const char *nome;
        RepasseLotes::NovoLote n;
        QString msg;
    };
    const Caso casos[] = {
        {"B has an open private lot", novo(kMedB), kMsgLoteAberto},
        {"no doctor", novo(0), kMsgSemMedico},
        {"another clinic's doctor", novo(kOutra), kMsgSemMedico},
        {"A without insurance work in the interval",
         {kMedA, Origem::Convenio, kHoje, kHoje, QDate(2025, 3, 1), QDate(2025, 3, 31)}, kMsgSemPendentes},
        {"release day yesterday", novo(kMedA, Origem::Particular, kHoje.addDays(-1)), kMsgLiberacaoPassada},
    };
    for (const Caso &c : casos) {
        const auto r = w.criaLote(c.n);
        ASSERT_TRUE(std::holds_alternative<QString>(r)) << c.nome;
        EXPECT_EQ(std::get<QString>(r), c.msg) << c.nome;
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_lote WHERE Rep_Codigo > 900000").toInt(), 2) << "nothing written";

    const auto r = w.criaLote(novo(kMedA)); // release day today
    ASSERT_TRUE(std::holds_alternative<qint64>(r));
    const qint64 lote = std::get<qint64>(r);
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Med_ID, Cli_ID, Rep_Status, Rep_Origem, DATE(Rep_DataLote), "
                                      "DATE(RepDataPagamento), Rep_QtdeProcedimentos, RepVrTotal, RepVrLiquido "
                                      "FROM repasse_lote WHERE Rep_Codigo = %1")
                           .arg(lote)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), kMedA);
    EXPECT_EQ(q.value(1).toLongLong(), 1);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("A"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("P"));
    EXPECT_EQ(q.value(4).toDate(), kHoje);
    EXPECT_EQ(q.value(5).toDate(), kHoje);
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toDouble(), 0);
    EXPECT_EQ(q.value(8).toDouble(), 0);

    const auto segundo = w.criaLote(novo(kMedA));
    ASSERT_TRUE(std::holds_alternative<QString>(segundo));
    EXPECT_EQ(std::get<QString>(segundo), kMsgLoteAberto) << "one open lot per doctor and origin";
}

// Eight desks create A's private lot at once: one lot.
TEST_F(RepasseLotesTest, EightDesksAtOnceMakeOneLot)
{
    consulta({.codigo = 962101, .fat = ""}); // private: no insurance receipt
    recebimento(962201, 962101, "R", 100);
    constexpr int kDesks = 8;
    std::barrier partida(kDesks);
    std::atomic<int> criados = 0;
    std::vector<std::unique_ptr<QThread>> mesas;
    for (int i = 0; i < kDesks; ++i) {
        mesas.emplace_back(QThread::create([&] {
            auto c = makeTestConnection();
            RepasseLotes w(*c, 1);
            partida.arrive_and_wait();
            if (std::holds_alternative<qint64>(w.criaLote(novo(kMedA))))
                ++criados;
        }));
        mesas.back()->start();
    }
    for (auto &t : mesas)
        t->wait();
    EXPECT_EQ(criados.load(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_lote WHERE Med_ID = 962001").toInt(), 1);
}

// The desk killed inside the creation (its insert waiting in a test-only trigger) writes nothing.
TEST_F(RepasseLotesTest, ADeskKilledInsideTheCreationWritesNothing)
{
    consulta({.codigo = 962101, .fat = ""}); // private: no insurance receipt
    recebimento(962201, 962101, "R", 100);
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_clientes.tst_repasse_dorme BEFORE INSERT ON vestrel35_clientes.repasse_lote "
        "FOR EACH ROW SET @tst_dorme = GET_LOCK('tst_repasse_cortada', 0) + SLEEP(30)"));
    struct Drop
    {
        ~Drop() { TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_repasse_dorme")); }
    } drop;
    QString erro;
    const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_repasse_cortada"), [&] {
        auto c = makeTestConnection();
        RepasseLotes w(*c, 1);
        try {
            w.criaLote(novo(kMedA));
        } catch (const AppError &e) {
            erro = e.message();
        }
    });
    EXPECT_TRUE(morto);
    EXPECT_FALSE(erro.isEmpty()) << "the creation is reported as failed";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_lote WHERE Med_ID = 962001").toInt(), 0);
}

// An empty open lot goes; a lot with an item (also one given by another desk after the list was
// read), a paid lot and another clinic's lot stay.
TEST_F(RepasseLotesTest, OnlyAnEmptyOpenLotOfTheClinicIsRemoved)
{
    lote(962601, kMedA, "P", "A", kHoje);
    lote(962602, kMedA, "C", "A", kHoje);
    item(962602, "C", 40);
    lote(962603, kMedA, "P", "P", kHoje);
    lote(962604, kOutra, "P", "A", kHoje, 2);
    lote(962605, kMedB, "P", "A", kHoje); // its count reads 0, then a second desk adds an item
    item(962605, "P", 10);

    RepasseLotes w(*conn, 1);
    EXPECT_TRUE(w.removeLote(962601));
    for (qint64 l : {962602, 962603, 962604, 962605})
        EXPECT_FALSE(w.removeLote(l)) << l;
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(Rep_Codigo ORDER BY Rep_Codigo) FROM repasse_lote WHERE Rep_Codigo > 900000").toString(),
              QStringLiteral("962602,962603,962604,962605"));
}

// Another clinic's lot: its items and sums stay out of this clinic's lists.
TEST_F(RepasseLotesTest, AnotherClinicsLotShowsNoItemsOrSums)
{
    lote(962604, kOutra, "C", "A", kHoje, 2, 40, 1);
    item(962604, "C", 40);
    for (const char *ds : {"dsRepasseMedico", "dsRepasseConvenio", "dsRepassePago", "dsSomaRepasse",
                           "dsSomaRepasseConvenio"}) {
        for (qint64 cli : {1, 2}) {
            CatalogDataset d(QString::fromLatin1(ds), conn.get());
            d.setParam(QStringLiteral("pCliID"), cli);
            d.setParam(QStringLiteral("pRepLote"), 962604);
            d.open();
            EXPECT_EQ(d.isEmpty(), cli == 1) << ds << " seen from clinic " << cli;
        }
    }
}

// Charges, credits and taxes: their refusals in order, nothing written; the item with its signs
// and the lot's totals.
TEST_F(RepasseLotesTest, ExtrasGoIntoAnOpenLotNotOverdueWithTheTotals)
{
    lote(962601, kMedA, "C", "A", kHoje, 1, 1000, 1);
    item(962601, "C", 1000);
    lote(962602, kMedA, "C", "P", kHoje);
    lote(962603, kMedA, "C", "A", kHoje.addDays(-1)); // overdue
    lote(962604, kOutra, "C", "A", kHoje, 2);

    RepasseLotes w(*conn, 1);
    auto extra = [](qint64 lote, int tipo, const QString &desc, qint64 unit, int qtde) {
        return RepasseLotes::Extra{lote, tipo, desc, unit, qtde, kMedA, QStringLiteral("Dr. Alfa Repasse"), kHoje};
    };
    struct Caso
    {
        const char *nome;
        RepasseLotes::Extra e;
        QString msg;
    };
    const Caso recusas[] = {
        {"no kind", extra(962601, -1, "Aluguel", 100, 1), kMsgSemTipo},
        {"no description", extra(962601, 0, "", 100, 1), kMsgSemDescricao},
        {"unit 0", extra(962601, 0, "Aluguel", 0, 1), kMsgSemUnitario},
        {"unit -5,00", extra(962601, 0, "Aluguel", -500, 1), kMsgSemUnitario},
        {"quantity 0", extra(962601, 0, "Aluguel", 100, 0), kMsgSemQuantidade},
        {"paid lot", extra(962602, 0, "Aluguel", 100, 1), kMsgLoteNaoAberto},
        {"another clinic's lot", extra(962604, 0, "Aluguel", 100, 1), kMsgLoteNaoAberto},
        {"overdue lot", extra(962603, 0, "Aluguel", 100, 1), kMsgLoteVencido},
    };
    for (const Caso &c : recusas)
        EXPECT_EQ(w.incluiExtra(c.e), std::optional<QString>(c.msg)) << c.nome;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_medico WHERE Rep_Lote > 900000").toInt(), 1) << "nothing written";

    // a 10 % tax of the lot's 1.000,00
    const qint64 imposto = percentualCentavos(10, 100000);
    EXPECT_EQ(imposto, 10000);
    EXPECT_EQ(w.incluiExtra(extra(962601, 2, "ISS", imposto, 1)), std::nullopt);
    // a credit of 50,00 x 2 and a charge described by blanks only
    EXPECT_EQ(w.incluiExtra(extra(962601, 1, "Reembolso", 5000, 2)), std::nullopt);
    EXPECT_EQ(w.incluiExtra(extra(962601, 0, "   ", 2500, 1)), std::nullopt);

    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Con_Tipo, Rep_TipoEquipe, Pac_Nome, Pro_VrUnit, Pro_Qtde, Pro_VrTotal, "
                                      "Con_Codigo, Pac_Codigo, Op_Fantasia, Con_Hora, Con_Data, MedNome "
                                      "FROM repasse_medico WHERE Con_Codigo = -1 AND Rep_Lote > 900000 ORDER BY Rep_Codigo")));
    const QStringList esperado = {"I|Impostos|ISS|-100|1|-100", "B|Recebimento|Reembolso|50|2|100",
                                  "A|Cobrança|.|-25|1|-25"};
    QStringList lido;
    while (q.next()) {
        lido << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            QString::number(q.value(3).toDouble()), q.value(4).toString(),
                            QString::number(q.value(5).toDouble())}
                    .join(QLatin1Char('|'));
        EXPECT_EQ(q.value(7).toLongLong(), -1);
        EXPECT_EQ(q.value(8).toString(), QStringLiteral("."));
        EXPECT_EQ(q.value(9).toString(), QStringLiteral("00:00"));
        EXPECT_EQ(q.value(10).toDate(), kHoje);
        EXPECT_EQ(q.value(11).toString(), QStringLiteral("Dr. Alfa Repasse"));
    }
    EXPECT_EQ(lido, esperado);
    EXPECT_EQ(valor("SELECT RepVrTotal FROM repasse_lote WHERE Rep_Codigo = 962601").toDouble(), 975);
    EXPECT_EQ(valor("SELECT Rep_QtdeProcedimentos FROM repasse_lote WHERE Rep_Codigo = 962601").toInt(), 5);
}

// The lot's total written with its items (and the items' sum the payout screen shows) is brought
// to the cent by the program's one rule, not by ROUND(x, 2): an item of 0,005 (a half cent under
// 1,005 less 1,00) and a credit of 1,00 make a lot of 1,01.
TEST_F(RepasseLotesTest, TheLotsTotalIsToTheCentByTheOneRule)
{
    RepasseLotes w(*conn, 1);
    for (const MeiosDeCentavo::Caso &c : MeiosDeCentavo::casos()) {
        sql(QStringLiteral("DELETE FROM repasse_medico WHERE Rep_Lote = 962601"));
        sql(QStringLiteral("DELETE FROM repasse_lote WHERE Rep_Codigo = 962601"));
        lote(962601, kMedA, "C", "A", kHoje);
        item(962601, "C", 1);
        const double parte = c.reais - 1.0;
        sql(QStringLiteral("UPDATE repasse_medico SET Pro_VrTotal = %1e0 WHERE Rep_Lote = 962601")
                .arg(QString::number(parte, 'g', 17)));
        ASSERT_EQ(w.incluiExtra({962601, 1, QStringLiteral("Reembolso"), 100, 1, kMedA,
                                 QStringLiteral("Dr. Alfa Repasse"), kHoje}),
                  std::nullopt);
        const qint64 esperado = Dinheiro::deReais(parte + 1.0).centavos();
        EXPECT_EQ(DinheiroBanco::le(valor("SELECT RepVrTotal FROM repasse_lote WHERE Rep_Codigo = 962601")).centavos(),
                  esperado)
            << c.reais;
        CatalogDataset soma(QStringLiteral("dsSomaRepasseConvenio"), conn.get());
        soma.setParam(QStringLiteral("pCliID"), 1);
        soma.setParam(QStringLiteral("pRepLote"), 962601);
        soma.open();
        ASSERT_FALSE(soma.eof());
        EXPECT_EQ(DinheiroBanco::le(soma.value(QStringLiteral("Valor Total"))).centavos(), esperado) << c.reais;
    }
}

// The item and the totals are one write: a desk killed between them leaves neither.
TEST_F(RepasseLotesTest, AnExtraKilledBeforeItsTotalsWritesNeither)
{
    lote(962601, kMedA, "P", "A", kHoje, 1, 0, 0);
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_clientes.tst_repasse_totais BEFORE UPDATE ON vestrel35_clientes.repasse_lote "
        "FOR EACH ROW SET @tst_dorme = GET_LOCK('tst_repasse_totais', 0) + SLEEP(30)"));
    struct Drop
    {
        ~Drop() { TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_repasse_totais")); }
    } drop;
    QString erro;
    const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_repasse_totais"), [&] {
        auto c = makeTestConnection();
        RepasseLotes w(*c, 1);
        try {
            w.incluiExtra({962601, 1, QStringLiteral("Crédito"), 5000, 1, kMedA, QStringLiteral("Dr. A"), kHoje});
        } catch (const AppError &e) {
            erro = e.message();
        }
    });
    EXPECT_TRUE(morto);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_medico WHERE Rep_Lote = 962601").toInt(), 0);
    EXPECT_EQ(valor("SELECT RepVrTotal FROM repasse_lote WHERE Rep_Codigo = 962601").toDouble(), 0);
}

// A payout lot's payable, reopened to "A": refused while its lot is paid, removed once the lot
// is open again.
TEST_F(RepasseLotesTest, APaidLotKeepsItsPayable)
{
    RepasseLotes::registraGuardaPagamentos();
    struct Limpa
    {
        ~Limpa() { ContasGravacao::removeGuardaRemocao(QStringLiteral("PGR")); }
    } limpa;
    lote(962601, kMedA, "P", "P", kHoje);
    sql(QStringLiteral("INSERT INTO pagamentos (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, "
                       "pag_Descricao, pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, "
                       "pag_DataDocumento, pag_Status, pag_DataVencimento) VALUES (962701, 1, 962601, 'PGR', 'Repasse', "
                       "'Repasse', 1, 1, 0, 100, 100, '2025-03-01', 'A', '2025-03-20')"));
    ContasGravacao pagar(*conn, 1);
    EXPECT_EQ(pagar.removePagamento(962701), std::optional<QString>(kMsgLotePago));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo = 962701").toInt(), 1);
    sql(QStringLiteral("UPDATE repasse_lote SET Rep_Status = 'A' WHERE Rep_Codigo = 962601"));
    EXPECT_EQ(pagar.removePagamento(962701), std::nullopt);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo = 962701").toInt(), 0);
}

// The code sets and colours.
TEST(RepasseCodigos, TextsSignsAndColours)
{
    EXPECT_EQ(textoOrigem(QStringLiteral("P")), QStringLiteral("Particular"));
    EXPECT_EQ(textoOrigem(QStringLiteral("C")), QStringLiteral("Convênio"));
    EXPECT_EQ(textoOrigem(QStringLiteral("X")), QStringLiteral("Nenhuma"));
    const struct
    {
        int indice;
        const char *tipo;
        const char *equipe;
        int sinal;
    } tipos[] = {{0, "A", "Cobrança", -1}, {1, "B", "Recebimento", 1}, {2, "I", "Impostos", -1}};
    for (const auto &t : tipos) {
        ASSERT_NE(tipoExtra(t.indice), nullptr);
        EXPECT_STREQ(tipoExtra(t.indice)->conTipo, t.tipo);
        EXPECT_EQ(tipoExtra(t.indice)->equipe, QString::fromUtf8(t.equipe));
        EXPECT_EQ(tipoExtra(t.indice)->sinal, t.sinal);
    }
    EXPECT_EQ(tipoExtra(3), nullptr);
    EXPECT_EQ(tipoExtra(-1), nullptr);

    const std::pair<const char *, Cor> pendentes[] = {
        {"E", Cor::Oliva}, {"C", Cor::Verde}, {"H", Cor::Laranja}, {"X", Cor::Nenhuma}};
    for (const auto &[o, c] : pendentes)
        EXPECT_EQ(corPendente(QLatin1String(o)), c) << o;
    const std::pair<const char *, Cor> itens[] = {{"E", Cor::Oliva},    {"P", Cor::Verde},
                                                  {"C", Cor::Verde},    {"H", Cor::Laranja},
                                                  {"I", Cor::Vermelha}, {"A", Cor::Azul},
                                                  {"B", Cor::Verdeazulado}, {"Z", Cor::Nenhuma}};
    for (const auto &[t, c] : itens)
        EXPECT_EQ(corItem(QLatin1String(t)), c) << t;
    EXPECT_EQ(corLote(QStringLiteral("A"), kHoje, kHoje), Cor::Oliva);
    EXPECT_EQ(corLote(QStringLiteral("A"), kHoje.addDays(-1), kHoje), Cor::Vermelha);
    EXPECT_EQ(corLote(QStringLiteral("P"), kHoje.addDays(-1), kHoje), Cor::Nenhuma);
    EXPECT_EQ(percentualCentavos(12.5, 33333), 4167);
}

} // namespace

} // namespace RepasseLotesCasos

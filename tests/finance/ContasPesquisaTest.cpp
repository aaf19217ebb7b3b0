// The browsers' searches on the database (each one condition for the list and its sums, so the
// sums are always those of the rows listed; another clinic's rows never listed nor summed), the
// combined search's refusals, typed "%" and "_" taken literally, the colours and menu enabling,
// and the removals: open rows only, a group's open rows in one statement, a key-0 row alone, a
// receivable held by a payout lot and a payable refused by its origin's guard.
#include "ContasExibicao.h"
#include "ContasGravacao.h"
#include "ContasPesquisa.h"
#include "ContasRegras.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetCatalog.h"
#include "DinheiroBanco.h"
#include "MeiosDeCentavo.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

namespace ContasPesquisaCasos {

using namespace ContasPesquisa;
using ContasExibicao::Cor;

namespace {

// Both tables start empty for each test: SetUp clears them, linha fills them through the
// connection of TestDatabase, and the code under test works through conn. A row therefore has to
// be committed or otherwise visible between two connections, as it would be between two programs.
class ContasPesquisaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The deletes after the reset leave no rows in the two tables, which the tests need: they
        // compare whole lists and sums, so one leftover row of clinic 1 would change the result.
        TestDatabase::reset({"recebimentos", "pagamentos"});
        conn = makeTestConnection();
        QSqlQuery q(TestDatabase::connection());
        ASSERT_TRUE(q.exec("DELETE FROM recebimentos"));
        ASSERT_TRUE(q.exec("DELETE FROM pagamentos"));
    }

    // A receivable and a payable of clinic `cli`, due at `quando`, with status and texts.
    void linha(qint64 codigo, qint64 cli, const QString &quando, const QString &status, double valor,
               const QString &texto = QStringLiteral("Consultoria"), qint64 grupo = 0, int total = 1)
    {
        // One call writes the same code, clinic, value and group key to both tables, so a scenario
        // can be checked on either side. The values are pasted in as text by successive arg calls:
        // a text must hold no apostrophe, and no "%" followed by a digit, which the next arg would
        // take for a marker. "Desconto 10% à vista" passes because a blank follows the sign.
        QSqlQuery q(TestDatabase::connection());
        // The text goes to rec_DescreveOrigem, the column in which the receivables' search must
        // find it. The received value is filled for status R and stays NULL otherwise, so an open
        // row has nothing received.
        ASSERT_TRUE(q.exec(QStringLiteral(
                               "INSERT INTO recebimentos (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, "
                               "rec_DescreveOrigem, rec_Descricao, rec_parcela, rec_parcelaTotal, rec_ParcelaID, "
                               "rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status, rec_DataAReceber, "
                               "rec_TipoRecebimento, rec_Observacao, rec_ValorRecebido) VALUES (%1, %2, -1, 'RGF', "
                               "'%3', 'Recebimentos Lançados pelo Financeiro', 1, %7, %6, %4, %4, '2024-01-01', '%5', "
                               "'%8', 'C', NULL, IF('%5'='R', %4, NULL))")
                               .arg(codigo)
                               .arg(cli)
                               .arg(texto)
                               .arg(valor)
                               .arg(status)
                               .arg(grupo)
                               .arg(total)
                               .arg(quando)))
            << q.lastError().text().toStdString();
        // Here the same text is the supplier. A settled payable has the letter P where a
        // receivable has R, so R is translated on the way in, and pag_ValorPago follows the
        // translated letter. The other letters pass unchanged.
        ASSERT_TRUE(q.exec(QStringLiteral(
                               "INSERT INTO pagamentos (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, "
                               "pag_DescreveOrigem, pag_Descricao, pag_parcela, pag_parcelaTotal, pag_parcelaID, "
                               "pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, pag_Status, pag_DataVencimento, "
                               "pag_Fornecedor, pag_ValorPago) VALUES (%1, %2, -1, 'PGF', 'Conta', "
                               "'Pagamentos Lançados pelo Financeiro', 1, %7, %6, %4, %4, '2024-01-01', '%5', '%8', "
                               "'%3', IF('%5'='P', %4, NULL))")
                               .arg(codigo)
                               .arg(cli)
                               .arg(texto)
                               .arg(valor)
                               .arg(status == QLatin1String("R") ? QStringLiteral("P") : status)
                               .arg(grupo)
                               .arg(total)
                               .arg(quando)))
            << q.lastError().text().toStdString();
    }

    // The codes listed, and checks that the sums are those of exactly these rows.
    QList<qint64> lista_(Conta conta, const Condicao &c)
    {
        // the data module's list and sums, on their own stored texts
        const bool receber = conta == Conta::Receber;
        // List and sums are two separate statements in the catalog, so nothing but the condition
        // given to both keeps them in step. A filter that reached one of them alone would show up
        // at the comparison below.
        auto lista = std::make_unique<CatalogDataset>(receber ? "dsRecebimentos" : "dsPagamentos", conn.get());
        auto soma = std::make_unique<CatalogDataset>(receber ? "dsRecebimentosSoma" : "dsPagamentosSoma", conn.get());
        // Both datasets are read straight after this call with no open of their own, so aplica has
        // to leave them open as well as filtered.
        aplica(*lista, *soma, c);
        QList<qint64> codigos;
        double total = 0;
        const QString codigo = conta == Conta::Receber ? QStringLiteral("rec_Codigo") : QStringLiteral("pag_Codigo");
        const QString valor =
            conta == Conta::Receber ? QStringLiteral("rec_ValorParcela") : QStringLiteral("pag_ValorParcela");
        // Codes are gathered in the order the dataset gives them, and QList compares position by
        // position. The expected lists in the tests therefore also fix the sort order: {6, 1}
        // would fail as {1, 6}.
        for (lista->first(); !lista->eof(); lista->next()) {
            codigos << lista->value(codigo).toLongLong();
            total += lista->value(valor).toDouble();
        }
        EXPECT_DOUBLE_EQ(soma->field(0).toDouble(), total) << "the footer sums the listed rows";
        return codigos;
    }

    // Owned by the fixture. The datasets receive a bare pointer to it and ContasGravacao a
    // reference, so it has to outlive them; as a member it is destroyed after the locals of the
    // test body.
    std::unique_ptr<DbConnection> conn;
};

TEST_F(ContasPesquisaTest, SearchesListTheirRowsAndSumExactlyThem)
{
    // Monday 2026-05-04 is today
    const QDate hoje(2026, 5, 4);
    // Rows 1 to 4 sit on the edges of the date limits: one minute before today, today's first
    // instant, a time of day on the seventh day, and the first instant of the eighth. A comparison
    // with the wrong bound, or one that forgets the time of day, moves one of them in or out.
    linha(1, 1, "2026-05-03 23:59:00", "A", 10);  // yesterday, late: overdue
    linha(2, 1, "2026-05-04 00:00:00", "A", 20);  // today: not overdue, due within 7 days
    linha(3, 1, "2026-05-11 10:00:00", "A", 30);  // next Monday with a time of day: within 7 days
    linha(4, 1, "2026-05-12 00:00:00", "A", 40);  // next Tuesday: out
    linha(5, 1, "2026-04-30 23:59:59", "R", 50);  // settled, last second of April
    linha(6, 1, "2025-12-01 00:00:00", "A", 60);  // open, another year
    linha(7, 2, "2026-05-01 00:00:00", "A", 999); // the branch's
    linha(8, 2, "2026-05-03 00:00:00", "A", 999); // the branch's, overdue

    // A month runs from its first instant up to the next month's. Row 5, at 23:59:59 on 30 April,
    // belongs to April and not to May, and row 7 falls in May but belongs to clinic 2, so it is
    // missing here.
    EXPECT_EQ(lista_(Conta::Receber, mes(Conta::Receber, 1, 5, 2026)), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(lista_(Conta::Pagar, mes(Conta::Pagar, 1, 4, 2026)), (QList<qint64>{5}));
    for (const Conta conta : {Conta::Receber, Conta::Pagar}) {
        // Overdue means open and due before today's midnight: row 6 from December and row 1 from
        // last night. Row 5 is older than today too, but it is settled; row 8 is overdue in
        // another clinic.
        EXPECT_EQ(lista_(conta, vencidos(conta, 1, hoje)), (QList<qint64>{6, 1}));
        // All the rows above were written with key 0, so a plain comparison of keys would list six
        // unrelated rows of clinic 1 as one group.
        EXPECT_EQ(lista_(conta, grupo(conta, 1, 0)), QList<qint64>{}) << "key 0 is no group";
    }
    // No date limit applies here, so the open row of another year comes first and row 4, beyond
    // the seven days, is still listed. The settled row 5 stays out.
    EXPECT_EQ(lista_(Conta::Receber, aReceber(1)), (QList<qint64>{6, 1, 2, 3, 4}));
    // The window goes from the start of today to the end of the seventh day after it. Row 3, on 11
    // May at 10:00, is in; row 4, on 12 May at 00:00, is out; row 1 is already overdue and left
    // out.
    EXPECT_EQ(lista_(Conta::Pagar, aVencer(1, hoje)), (QList<qint64>{2, 3}));

    // Both ends of the interval count as whole days: row 5 at 23:59:59 on 30 April and row 1 at
    // 23:59 on 3 May are found. The status plays no part, as row 5 is settled and row 1 open.
    Filtro intervalo;
    intervalo.periodo = Filtro::Periodo::Intervalo;
    intervalo.de = QDate(2026, 4, 30);
    intervalo.ate = QDate(2026, 5, 3);
    Filtro dia;
    dia.periodo = Filtro::Periodo::Dia;
    dia.dia = QDate(2026, 5, 11);
    // combinada returns either a condition or a refusal text. std::get throws when the other one
    // is held, so an unexpected refusal fails the test instead of searching with no filter.
    EXPECT_EQ(lista_(Conta::Receber, std::get<Condicao>(combinada(Conta::Receber, 1, intervalo))),
              (QList<qint64>{5, 1}));
    // Row 3 is due at 10:00, so a search for a single day has to cover the day's hours; equality
    // with midnight would find nothing.
    EXPECT_EQ(lista_(Conta::Pagar, std::get<Condicao>(combinada(Conta::Pagar, 1, dia))), (QList<qint64>{3}));
}

// The footer's sums and the months' totals bring money to the cent by the program's one rule
// (SqlDinheiro), not by ROUND(x, 2) nor by ROUND(x * 100) / 100: a row of 1,005 sums to 1,01.
TEST_F(ContasPesquisaTest, SumsAndMonthTotalsAreToTheCentByTheOneRule)
{
    // The tables are emptied again in each round because SetUp runs once per test, not once per
    // case. With a single row, each sum and each month's total is that row's value after rounding.
    for (const MeiosDeCentavo::Caso &c : MeiosDeCentavo::casos()) {
        QSqlQuery q(TestDatabase::connection());
        ASSERT_TRUE(q.exec("DELETE FROM recebimentos"));
        ASSERT_TRUE(q.exec("DELETE FROM pagamentos"));
        // Status R fills the received value too, though the value 1 is a placeholder: the updates
        // below replace it. The updates need no WHERE because this is the only row.
        linha(1, 1, "2026-05-04 10:00:00", "R", 1);
        // Seventeen significant digits carry a double unchanged, while the arg used in linha keeps
        // six. The exponent makes MySQL read the literal as a double; without it the text would be
        // an exact decimal, and the half cents under test would not be the ones binary numbers
        // give.
        const QString v = QString::number(c.reais, 'g', 17) + QStringLiteral("e0");
        ASSERT_TRUE(
            q.exec(QStringLiteral("UPDATE recebimentos SET rec_ValorParcela = %1, rec_ValorRecebido = %1").arg(v)));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE pagamentos SET pag_ValorParcela = %1").arg(v)));

        CatalogDataset lista("dsRecebimentos", conn.get()), soma("dsRecebimentosSoma", conn.get());
        aplica(lista, soma, mes(Conta::Receber, 1, 5, 2026));
        // The columns are looked up by the text of their SUM expression, so an alias or a
        // different spelling in the stored statement breaks this check. Comparing whole cents
        // avoids any tolerance that could hide a cent lost.
        EXPECT_EQ(DinheiroBanco::le(soma.value(QStringLiteral("SUM(rec_ValorParcela)"))).centavos(), c.centavos)
            << c.reais;
        EXPECT_EQ(DinheiroBanco::le(soma.value(QStringLiteral("SUM(rec_ValorRecebido)"))).centavos(), c.centavos)
            << c.reais;
        // For payables the update touches pag_ValorParcela alone, so the other amounts of that row
        // stay at 1 and a total taken from them would not match. The first row read is enough,
        // since one row makes one month.
        for (const char *meses : {"dsListaRecebe", "dsListaPagVencimento"}) {
            CatalogDataset ds(QLatin1String(meses), conn.get());
            ds.setParam(QStringLiteral("pCliID"), 1);
            ds.open();
            ASSERT_FALSE(ds.eof()) << meses;
            EXPECT_EQ(DinheiroBanco::le(ds.value(QStringLiteral("Total"))).centavos(), c.centavos)
                << meses << " " << c.reais;
        }
    }
}

TEST_F(ContasPesquisaTest, TypedTextAnywhereForReceivablesFromTheBeginningForPayables)
{
    // The rows come in pairs that differ just where a wildcard would matter: 2 and 3 for "%", 4
    // and 5 for "_". Row 6 repeats the text of row 1 in another clinic and must not be found.
    linha(1, 1, "2026-05-04", "A", 10, QStringLiteral("Cemig Distribuição"));
    linha(2, 1, "2026-05-04", "A", 20, QStringLiteral("Desconto 10% à vista"));
    linha(3, 1, "2026-05-04", "A", 30, QStringLiteral("Desconto 10 a vista"));
    linha(4, 1, "2026-05-04", "A", 40, QStringLiteral("conta_luz"));
    linha(5, 1, "2026-05-04", "A", 50, QStringLiteral("contaxluz"));
    linha(6, 2, "2026-05-04", "A", 60, QStringLiteral("Cemig Distribuição"));
    auto busca = [&](Conta conta, const QString &texto) {
        Filtro f;
        f.comTexto = true;
        f.texto = texto;
        return lista_(conta, std::get<Condicao>(combinada(conta, 1, f)));
    };
    // The same typed word gives different results by side. "Distrib" finds row 1 among
    // receivables, where the text may stand anywhere, and finds nothing among payables, where the
    // supplier has to begin with it.
    EXPECT_EQ(busca(Conta::Receber, QStringLiteral("Distrib")), QList<qint64>{1}) << "the middle of the kind";
    EXPECT_EQ(busca(Conta::Pagar, QStringLiteral("Cemig")), QList<qint64>{1}) << "the supplier's beginning";
    EXPECT_EQ(busca(Conta::Pagar, QStringLiteral("Distrib")), QList<qint64>{}) << "not its middle";
    // If "%" kept its LIKE meaning, "10%" would also find row 3, which has 10 without the sign.
    EXPECT_EQ(busca(Conta::Receber, QStringLiteral("10%")), QList<qint64>{2});
    // As a wildcard "_" stands for any one character, so "conta_" would bring row 5, "contaxluz",
    // along with row 4.
    EXPECT_EQ(busca(Conta::Receber, QStringLiteral("conta_")), QList<qint64>{4});

    // A filter with no option chosen is refused, not read as a search for everything. The text of
    // three blanks below counts as nothing typed, although its option is chosen, and gets a
    // message of its own.
    Filtro nada;
    EXPECT_EQ(std::get<QString>(combinada(Conta::Receber, 1, nada)),
              QStringLiteral("Selecione uma das opções de pesquisa"));
    Filtro vazio;
    vazio.comTexto = true;
    vazio.texto = QStringLiteral("   ");
    EXPECT_EQ(std::get<QString>(combinada(Conta::Pagar, 1, vazio)), QStringLiteral("Informe o que deseja pesquisar"));
    Filtro longo;
    longo.comTexto = true;
    longo.texto = QString(400, QLatin1Char('x'));
    // 400 letters are cut to 150, and the "%" at either end, which lets the text stand anywhere in
    // a receivable, makes 152. The cut thus applies to the typed text, not to the finished
    // pattern.
    EXPECT_EQ(std::get<Condicao>(combinada(Conta::Receber, 1, longo)).parametros.value("pTexto").toString().size(),
              152)
        << "the text stops at 150 characters";
}

TEST_F(ContasPesquisaTest, ColoursAndMenuByRow)
{
    using namespace ContasExibicao;
    // A receivable's colour depends on its status letter alone; no date is passed. A letter
    // without a colour of its own, such as X, falls back to the default.
    EXPECT_EQ(corRecebimento("R"), Cor::Verde);
    EXPECT_EQ(corRecebimento("N"), Cor::Vermelha);
    EXPECT_EQ(corRecebimento("A"), Cor::Amarela);
    EXPECT_EQ(corRecebimento("X"), Cor::Padrao);
    EXPECT_EQ(iconeNotaFiscal("S"), 26);
    EXPECT_EQ(iconeNotaFiscal("N"), 27);
    EXPECT_EQ(iconeNotaFiscal(""), -1);
    const QDate hoje(2026, 5, 4);
    struct Caso
    {
        const char *status;
        QDateTime vencimento;
        Cor cor;
    };
    // The status is weighed before the date: a paid row due yesterday is green, not red. For open
    // rows the limits match the searches: yesterday at 23:59 is red, today at 00:00 up to the
    // seventh day at 18:00 is yellow, and the eighth day at 00:00 has the default colour.
    for (const Caso &c : {Caso{"P", QDateTime(hoje.addDays(-1), QTime(0, 0)), Cor::Verde},
                          Caso{"A", QDateTime(hoje.addDays(-1), QTime(23, 59)), Cor::Vermelha},
                          Caso{"A", QDateTime(hoje, QTime(0, 0)), Cor::Amarela},
                          Caso{"A", QDateTime(hoje.addDays(7), QTime(18, 0)), Cor::Amarela},
                          Caso{"A", QDateTime(hoje.addDays(8), QTime(0, 0)), Cor::Padrao}})
        EXPECT_EQ(corPagamento(QLatin1String(c.status), c.vencimento, hoje), c.cor) << c.vencimento.toString().toStdString();

    struct CasoMenu
    {
        const char *nome;
        bool temLinha;
        int total;
        qint64 grupo;
        Menu esperado;
    };
    // The second flag stays on with no row selected. The fifth needs a real group: total 3 with
    // key 70 turns it on, while the same total with key 0 leaves it off, in line with the
    // removals, which never treat key 0 as a group.
    for (const CasoMenu &c : {CasoMenu{"vazia", false, 0, 0, Menu{false, true, false, false, false, false}},
                              CasoMenu{"uma", true, 1, 0, Menu{true, true, true, true, false, true}},
                              CasoMenu{"grupo", true, 3, 70, Menu{true, true, true, true, true, true}},
                              CasoMenu{"chave_zero", true, 3, 0, Menu{true, true, true, true, false, true}}})
        EXPECT_EQ(menu(c.temLinha, c.total, c.grupo), c.esperado) << c.nome;
}

TEST_F(ContasPesquisaTest, RemovalTakesOpenRowsOnlyAndAKeyZeroRowAlone)
{
    // Group 1 mixes the reasons for keeping a row: 1 is settled, 2 and 3 are open, and 6 has the
    // same key in another clinic. Row 5 is an unrelated row that shares key 0 with row 4.
    linha(1, 1, "2026-05-04", "R", 10, "Grupo", 1, 3);
    linha(2, 1, "2026-06-04", "A", 10, "Grupo", 1, 3);
    linha(3, 1, "2026-07-04", "A", 10, "Grupo", 1, 3);
    linha(4, 1, "2026-05-04", "A", 10, "Quebrado", 0, 3); // a group cut before its key
    linha(5, 1, "2026-05-04", "A", 10, "Outro");
    linha(6, 2, "2026-05-04", "A", 10, "Filial", 1, 3);
    ContasGravacao w(*conn, 1);
    // Two are removed, rows 2 and 3; the settled first instalment stays and does not stop the
    // others. The payables' version returns a variant, and std::get<int> would throw if it held
    // something other than the count.
    EXPECT_EQ(w.removeGrupoRecebimentos(1), 2);
    EXPECT_EQ(std::get<int>(w.removeGrupoPagamentos(1)), 2);
    // Key 0 removes nothing. Taken as a group it would delete rows 4 and 5, which have nothing to
    // do with each other.
    EXPECT_EQ(w.removeGrupoRecebimentos(0), 0);
    // std::nullopt means the row was removed; a text is the reason for refusing. Row 4 says it is
    // one of 3, yet it goes alone and row 5 with the same key survives.
    EXPECT_EQ(w.removeRecebimento(4), std::nullopt);
    EXPECT_EQ(w.removePagamento(4), std::nullopt);
    EXPECT_EQ(w.removeRecebimento(1), QStringLiteral("Este recebimento só poderá ser removido após reabrir."));
    EXPECT_EQ(w.removePagamento(1), QStringLiteral("Este pagamento só poderá ser removido após reabrir."));
    EXPECT_EQ(w.removeRecebimento(6).has_value(), true) << "the branch's row";
    QSqlQuery q(TestDatabase::connection());
    for (const char *tabela : {"recebimentos", "pagamentos"}) {
        // The surviving codes come back as one ordered text, so a single comparison shows both a
        // row wrongly removed and one wrongly kept: 1 is settled, 5 was never asked for, and 6
        // belongs to the other clinic.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT GROUP_CONCAT(%1 ORDER BY %1) FROM %2")
                               .arg(QLatin1String(tabela) == QLatin1String("recebimentos") ? "rec_Codigo" : "pag_Codigo",
                                    QLatin1String(tabela))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("1,5,6")) << tabela;
    }
}

TEST_F(ContasPesquisaTest, PayoutHeldRowsAndGuardedOriginsAreNotRemoved)
{
    linha(1, 1, "2026-05-04", "A", 10);
    QSqlQuery q(TestDatabase::connection());
    // The row is still open, so the payout mark alone has to cause the refusal.
    ASSERT_TRUE(q.exec("UPDATE recebimentos SET Con_RepasseParticular='S' WHERE rec_Codigo=1"));
    ASSERT_TRUE(q.exec("UPDATE pagamentos SET pag_OrigemInfo='PGR', pag_OrigemID=77 WHERE pag_Codigo=1"));
    ContasGravacao w(*conn, 1);
    EXPECT_EQ(w.removeRecebimento(1),
              QStringLiteral("Este recebimento está em um lote de repasse; retire-o do repasse antes de removê-lo."));
    qint64 perguntado = 0;
    // Guards are registered on the class by origin letters, not on the object w, so this one also
    // serves other instances until it is taken out. It captures a local by reference and therefore
    // must not stay registered after this test; the checks before its removal are EXPECT, which
    // carry on after a failure.
    ContasGravacao::registraGuardaRemocao(QStringLiteral("PGR"), [&](DbConnection &, qint64, qint64 origem) {
        perguntado = origem;
        return std::optional<QString>(QStringLiteral("Este pagamento pertence a um lote de repasse pago; reabra o "
                                                     "pagamento do repasse para removê-lo."));
    });
    EXPECT_TRUE(w.removePagamento(1).has_value());
    // The guard is given the origin's id, 77, as its third argument, and not the payable's code,
    // which is 1.
    EXPECT_EQ(perguntado, 77);
    ContasGravacao::removeGuardaRemocao(QStringLiteral("PGR"));
    EXPECT_EQ(w.removePagamento(1), std::nullopt) << "an origin without a guard is removed";
    ASSERT_TRUE(q.exec("SELECT (SELECT COUNT(*) FROM recebimentos), (SELECT COUNT(*) FROM pagamentos)"));
    ASSERT_TRUE(q.next());
    // The receivable in the payout is still there, and the payable went once its guard was gone.
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 0);
}

} // namespace

namespace {

TEST(ContasPagamentoTest, PayingChecksInOrder)
{
    using namespace ContasRegras;
    // Apart from the last case, each breaks one rule and names the message due. An accepted
    // payment returns no message, which value_or turns into an empty text so that it can be
    // compared like the rest. 31/02/2026 gets the same message as a blank date.
    struct Caso
    {
        EntradaPagamento e;
        QString mensagem;
    };
    const QString hoje = QStringLiteral("04/05/2026");
    for (const Caso &c : {Caso{{"P", hoje, 100, 0, 0}, kMsgJaPago},
                          Caso{{"A", "", 100, 0, 0}, kMsgDataPagamento},
                          Caso{{"A", "31/02/2026", 100, 0, 0}, kMsgDataPagamento},
                          Caso{{"A", hoje, std::nullopt, 0, 0}, QStringLiteral("Valor inválido.")},
                          Caso{{"A", hoje, -100, 0, 0}, QStringLiteral("O valor não pode ser negativo.")},
                          Caso{{"A", hoje, 100, 0, -1}, QStringLiteral("O valor não pode ser negativo.")},
                          Caso{{"A", hoje, 0, 0, 0}, kMsgValorPago},
                          Caso{{"A", hoje, 1, 1000, 0}, QString()}})
        EXPECT_EQ(checaPagamento(c.e).value_or(QString()), c.mensagem) << c.e.dataTexto.toStdString();
}

// Two desks paying one row: one wins; reopening keeps the paid value and date; the reopened row
// can then be removed.
TEST_F(ContasPesquisaTest, PayingAndReopeningFollowTheStatusRead)
{
    linha(1, 1, "2026-05-04", "A", 100);
    ContasGravacao w(*conn, 1);
    // A second connection stands for the other desk. The calls still run one after the other: the
    // second loses because the status it read, A, is no longer the one stored, not because of
    // timing.
    auto outra = makeTestConnection();
    ContasGravacao w2(*outra, 1);
    const QDate dia(2026, 5, 5);
    EXPECT_EQ(w.efetuaPagamento(1, "A", dia, 10000, 1000, 0, "mesa 1"), ContasGravacao::WriteOutcome::Won);
    EXPECT_EQ(w2.efetuaPagamento(1, "A", dia, 9000, 0, 0, "mesa 2"), ContasGravacao::WriteOutcome::Lost);
    // Here the status passed is the current one, P, so a match with the stored letter is not
    // enough to win. NotFound below is a different outcome: for clinic 2 the row does not exist at
    // all.
    EXPECT_EQ(w.efetuaPagamento(1, "P", dia, 9000, 0, 0, "de novo"), ContasGravacao::WriteOutcome::Lost)
        << "a paid row is never paid again";
    EXPECT_EQ(ContasGravacao(*conn, 2).efetuaPagamento(1, "A", dia, 1, 0, 0, {}), ContasGravacao::WriteOutcome::NotFound);
    EXPECT_EQ(w.reabrePagamento(1, "P", "reaberto"), ContasGravacao::WriteOutcome::Won);
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec("SELECT pag_Status, pag_ValorPago, pag_ValorDesconto, DATE(pag_DataPagamento), pag_Observacao "
                       "FROM pagamentos WHERE pag_Codigo=1"));
    ASSERT_TRUE(q.next());
    // Reopening changes the status and the note but keeps the payment: 10000 and 1000 cents are
    // stored as 100.0 and 10.0, and the date stays. Nothing from the losing calls, 9000 or their
    // notes, may appear.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 10.0);
    EXPECT_EQ(q.value(3).toDate(), dia);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("reaberto"));
    // The status alone decides: the row still has a paid value and date, yet it can be removed
    // because it is open again.
    EXPECT_EQ(w.removePagamento(1), std::nullopt);
}

} // namespace

} // namespace ContasPesquisaCasos

// The finance tables and writes on the test database: the three tables' columns, the migration of
// an older receivables table (rows kept, twice unchanged), the group rule of both tables, a group
// cut between two instalments, the conditional alteration, the month lists and another clinic's
// rows kept out of every list and write.
#include "AppError.h"
#include "ConnectionKiller.h"
#include "ContasCodigos.h"
#include "ContasGravacao.h"
#include "ContasPesquisa.h"
#include "ContasRegras.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ContasGravacaoCasos {

using namespace ContasRegras;
using WriteOutcome = ContasGravacao::WriteOutcome;

namespace {

// First column of the first row. Both a failed statement and an empty result fail the test and
// return an invalid QVariant, which the callers' conversions turn into 0.
QVariant valor(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << " " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

// Each row becomes one text with its columns joined by "|". NULL is written out as "NULL", so it
// stays distinct from an empty string, which leaves nothing between two bars. Date and time
// columns come out in ISO form with milliseconds, as in 2026-01-31T09:30:00.000, and expected
// values must be written that way.
QStringList linhasDe(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << " " << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
        QStringList l;
        for (int i = 0; i < q.record().count(); ++i)
            l << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        out << l.join(QLatin1Char('|'));
    }
    return out;
}

// "column|type|length|nullable" of a table, by name.
QStringList colunas(const QString &schema, const QString &tabela)
{
    // Only text columns have a maximum length. For the others the NULL becomes an empty field, so
    // a bigint key reads "Cli_ID|bigint||NO".
    QStringList l = linhasDe(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, COALESCE(CHARACTER_MAXIMUM_LENGTH, ''), "
                                            "IS_NULLABLE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='%1' AND "
                                            "TABLE_NAME='%2'")
                                 .arg(schema, tabela));
    // Sorted by name without regard to case, since the tables mix prefixes such as "Con_" and
    // "rec_". The order of the columns inside the table is therefore not part of the comparison.
    l.sort(Qt::CaseInsensitive);
    return l;
}

// Each test starts from freshly reset finance tables and gets its own connection for the writer
// under test. Results are read back with plain SQL through the helpers above, so a wrong write
// cannot be hidden by the code that made it.
class ContasGravacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"recebimentos", "pagamentos", "tipo_contafinanceiro", "fornecedor_financeiro"});
        conn = makeTestConnection();
    }

    // A receivable with a fixed document date, type and expected date; only the payment letter and
    // the total in cents vary. The expected date, 10 February, differs from the document's 31
    // January, so a test can tell which of the two was written.
    NovoRecebimentoFinanceiro receber(const QString &letra, qint64 total)
    {
        NovoRecebimentoFinanceiro n;
        n.dataDocumento = QDateTime(QDate(2026, 1, 31), QTime(9, 30));
        n.tipoConta = QStringLiteral("Consultoria");
        n.letra = letra;
        n.totalCentavos = total;
        n.dataAReceber = QDate(2026, 2, 10);
        return n;
    }

    // A payable whose amount due is worked out from the three values in cents: 10000 plus 1000
    // minus 500 gives 10500. The due date carries a time, 14:00, which shows whether a write keeps
    // it.
    NovoPagamentoFinanceiro pagar(qint64 total, qint64 adicional, qint64 desconto)
    {
        NovoPagamentoFinanceiro n;
        n.dataDocumento = QDateTime(QDate(2026, 1, 31), QTime(9, 30));
        n.vencimento = QDateTime(QDate(2026, 1, 31), QTime(14, 0));
        n.notaNumero = QStringLiteral("123");
        n.fornecedor = QStringLiteral("Cemig");
        n.tipoConta = QStringLiteral("Energia");
        n.adicionalCentavos = adicional;
        n.descontoCentavos = desconto;
        n.calculadoCentavos = calculado(total, adicional, desconto);
        return n;
    }

    // The writers are built on a reference to this connection, so it has to live as long as they
    // do.
    std::unique_ptr<DbConnection> conn;
};

// Column by column: key, required columns, widths and types of the two tables and the types'.
TEST_F(ContasGravacaoTest, TablesHaveTheirColumns)
{
    // Every entry reads name, type, length and whether NULL is allowed. A column added, dropped or
    // altered in the schema has to be changed here too, or the lists stop matching.
    const QStringList receber = {
        "Con_RepasseParticular|char|1|YES", "Cli_ID|bigint||NO",           "Rep_LoteParticular|bigint||YES",
        "rec_Adicional|double||YES",        "rec_Codigo|bigint||NO",       "rec_DataAReceber|datetime||NO",
        "rec_DataDocumento|datetime||NO",   "rec_DataRecebido|datetime||YES", "rec_Descricao|varchar|150|NO",
        "rec_DescreveOrigem|varchar|150|NO", "rec_NotaFiscal|char|1|YES",  "rec_Observacao|varchar|150|YES",
        "rec_ObservacaoOutroMeio|varchar|20|YES", "rec_OrigemID|bigint||NO", "rec_OrigemInfo|char|3|NO",
        "rec_parcela|int||NO",              "rec_ParcelaID|bigint||YES",   "rec_parcelaTotal|int||NO",
        "rec_Status|char|1|NO",             "rec_TipoRecebimento|char|1|NO", "rec_ValorParcela|double||NO",
        "rec_ValorRecebido|double||YES",    "rec_ValorTotal|double||NO"};
    const QStringList pagar = {
        "Cli_ID|bigint||NO",                "pag_Codigo|bigint||NO",          "pag_DataDocumento|datetime||NO",
        "pag_DataPagamento|datetime||YES",  "pag_DataVencimento|datetime||NO", "pag_Descricao|varchar|150|NO",
        "pag_DescontoPgt|double||YES",      "pag_DescreveOrigem|varchar|150|NO", "pag_Fornecedor|varchar|100|YES",
        "pag_Multa|double||YES",            "pag_NotaNumero|varchar|50|YES",  "pag_Observacao|varchar|150|YES",
        "pag_OrigemID|bigint||NO",          "pag_OrigemInfo|char|3|NO",       "pag_parcela|int||NO",
        "pag_parcelaID|bigint||NO",         "pag_parcelaTotal|int||NO",       "pag_Status|char|1|NO",
        "pag_ValorAdicional|double||YES",   "pag_ValorDesconto|double||YES",  "pag_ValorPago|double||YES",
        "pag_ValorParcela|double||NO",      "pag_ValorTotal|double||NO"};
    const QStringList tipos = {"Cli_ID|bigint||NO", "TpConta|varchar|100|NO", "TpID|bigint||NO", "TpOrigem|char|1|YES"};
    // The lists above are laid out for reading, so they get the same case-insensitive sort as the
    // columns read from the database.
    auto ordenado = [](QStringList l) {
        l.sort(Qt::CaseInsensitive);
        return l;
    };
    EXPECT_EQ(colunas("vestrel35_clientes", "recebimentos"), ordenado(receber));
    EXPECT_EQ(colunas("vestrel35_clientes", "pagamentos"), ordenado(pagar));
    EXPECT_EQ(colunas("vestrel35_clientes", "tipo_contafinanceiro"), ordenado(tipos));

    // a supplier typed in the payables form carries its name and clinic only
    QSqlQuery q(TestDatabase::connection());
    // The insert names two columns only. It succeeds as long as no other column of the table
    // demands a value.
    EXPECT_TRUE(q.exec("INSERT INTO vestrel35_clientes.fornecedor_financeiro (ForPagNome, Cli_ID) VALUES ('Cemig', 1)"))
        << q.lastError().text().toStdString();
}

// An older receivables table (the front desk's first shape, every column optional) with rows
// missing what is now required: the migration keeps every row and its values, gives the table
// the new shape, and a second run changes nothing.
TEST_F(ContasGravacaoTest, MigrationKeepsTheRowsOfTheOlderTableAndRunsTwice)
{
    // The migration runs on copies with a "tst_" prefix, so the real tables stay as they are. Row
    // 1 is complete and must come through untouched. Row 2 has little more than a code, a clinic,
    // an instalment value of 80, an expected date and the last two columns, so nearly every column
    // that becomes required has to be filled in.
    TestDatabase::execAsRoot(QStringLiteral(
        "DROP TABLE IF EXISTS vestrel35_clientes.tst_recebimentos, vestrel35_clientes.tst_fornecedor; "
        "CREATE TABLE vestrel35_clientes.tst_fornecedor LIKE vestrel35_clientes.fornecedor_financeiro; "
        "CREATE TABLE vestrel35_clientes.tst_recebimentos (rec_Codigo BIGINT NOT NULL AUTO_INCREMENT, Cli_ID BIGINT NOT NULL, "
        "rec_OrigemInfo VARCHAR(3) NULL, rec_OrigemID BIGINT NULL, rec_DescreveOrigem VARCHAR(150) NULL, "
        "rec_Descricao VARCHAR(150) NULL, rec_parcela INT NULL, rec_parcelaTotal INT NULL, rec_ParcelaID BIGINT NULL, "
        "rec_ValorTotal DOUBLE NULL, rec_ValorParcela DOUBLE NULL, rec_DataDocumento DATETIME NULL, "
        "rec_DataAReceber DATETIME NULL, rec_Status CHAR(1) NULL, rec_TipoRecebimento CHAR(1) NULL, "
        "rec_ValorRecebido DOUBLE NULL, rec_DataRecebido DATETIME NULL, rec_Adicional DOUBLE NULL, "
        "rec_Observacao VARCHAR(150) NULL, rec_ObservacaoOutroMeio VARCHAR(20) NULL, rec_NotaFiscal CHAR(1) NULL, "
        "Rep_LoteParticular BIGINT NULL, Con_RepasseParticular CHAR(1) NULL, PRIMARY KEY (rec_Codigo), "
        "KEY ix_recebimentos_origem (Cli_ID, rec_OrigemInfo, rec_OrigemID)) "
        "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci; "
        "INSERT INTO vestrel35_clientes.tst_recebimentos VALUES "
        "(1, 1, 'AGD', 35001, 'Agenda', 'Paciente: 1 Ana', 1, 1, 0, 250, 250, '2024-05-03 09:00:00', "
        "'2024-05-03 00:00:00', 'R', 'D', 250, '2024-05-03 00:00:00', 0, 'pago', '', 'N', NULL, NULL), "
        "(2, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 80, NULL, '2024-06-10 00:00:00', NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, 7, 'S')"));
    // Dropping the copies in a destructor also covers the early return of a failed ASSERT.
    struct Drop
    {
        ~Drop()
        {
            TestDatabase::execAsRoot(
                QStringLiteral("DROP TABLE IF EXISTS vestrel35_clientes.tst_recebimentos, vestrel35_clientes.tst_fornecedor"));
        }
    } drop;

    // The test reads the migration file itself from the source tree, so any edit of that script is
    // tested here without a copy to keep in step.
    QFile f(QStringLiteral(VESTREL_SOURCE_DIR "/db/migrations/0060-recebimentos-colunas-obrigatorias.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString sql = QString::fromUtf8(f.readAll());
    // The script names its tables with their schema, and those full names are swapped for the
    // copies. A table written in another way, or a further table added to the script, would not be
    // redirected and the script would act on the real one.
    sql.replace(QStringLiteral("vestrel35_clientes.recebimentos"), QStringLiteral("vestrel35_clientes.tst_recebimentos"));
    sql.replace(QStringLiteral("vestrel35_clientes.fornecedor_financeiro"),
                QStringLiteral("vestrel35_clientes.tst_fornecedor"));
    QStringList semComentarios;
    // Only lines that begin with "--" after any blanks are removed; a comment behind a statement
    // on the same line stays in the text.
    for (const QString &l : sql.split(QLatin1Char('\n')))
        if (!l.trimmed().startsWith(QLatin1String("--")))
            semComentarios << l;
    sql = semComentarios.join(QLatin1Char('\n'));

    // In row 2 the total takes the instalment's 80 and the document date takes the expected date,
    // 2024-06-10. The row becomes 1 of 1 with origin -1 and status "A", and its required texts
    // become empty. Columns that may stay empty keep their NULL, the instalment key among them,
    // and the 7 and "S" at the end are kept.
    TestDatabase::execAsRoot(sql);
    const QString linhas = QStringLiteral("SELECT * FROM vestrel35_clientes.tst_recebimentos ORDER BY rec_Codigo");
    const QStringList depois = linhasDe(linhas);
    // The two rows are read by position below, so the test must stop here if one is missing.
    ASSERT_EQ(depois.size(), 2);
    EXPECT_EQ(depois.at(0).toStdString(), std::string("1|1|AGD|35001|Agenda|Paciente: 1 Ana|1|1|0|250|250|2024-05-03T09:00:00.000|"
                                           "2024-05-03T00:00:00.000|R|D|250|2024-05-03T00:00:00.000|0|pago||N|NULL|NULL"));
    // the row missing its required columns gets a writer's values, keeping its own
    EXPECT_EQ(depois.at(1).toStdString(), std::string("2|1||-1|||1|1|NULL|80|80|2024-06-10T00:00:00.000|2024-06-10T00:00:00.000|A||NULL|NULL|NULL|NULL|NULL|NULL|7|S"));
    // The reference is the current receivables table rather than a list, so the migrated copy must
    // end with the very same columns.
    EXPECT_EQ(colunas("vestrel35_clientes", "tst_recebimentos"), colunas("vestrel35_clientes", "recebimentos"));
    // An index over several columns has one row per column in STATISTICS; keeping the first
    // position lists each index once.
    const QStringList indices = linhasDe(QStringLiteral(
        "SELECT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='vestrel35_clientes' "
        "AND TABLE_NAME='tst_recebimentos' AND SEQ_IN_INDEX=1 ORDER BY INDEX_NAME"));
    EXPECT_TRUE(indices.contains(QStringLiteral("ix_recebimentos_areceber")));
    EXPECT_TRUE(indices.contains(QStringLiteral("ix_recebimentos_status")));

    // The same text runs again on the table it has already converted, so its steps must cope with
    // columns and indexes that are in place.
    TestDatabase::execAsRoot(sql);
    EXPECT_EQ(linhasDe(linhas), depois) << "a second run changes nothing";
    EXPECT_EQ(colunas("vestrel35_clientes", "tst_recebimentos"), colunas("vestrel35_clientes", "recebimentos"));
}

// Every row of a group carries instalment 1's code, itself included; one row is 1 of 1 with key 0.
TEST_F(ContasGravacaoTest, GroupsCarryTheFirstRowsCodeAndSingleRowsKeyZero)
{
    ContasGravacao w(*conn, 1);
    // 10000 cents in three parts give 33.33, 33.33 and 33.34: the last instalment takes the cent
    // left over. The dates run 31 January, 28 February, 28 March, so once February has shortened
    // the day, the following month keeps the 28th.
    const Plano plano = geraParcelas(QStringLiteral("3"), 10000, QDate(2026, 1, 31));
    const QList<qint64> rec = w.incluiRecebimentos(receber(QStringLiteral("E"), 10000), plano.parcelas);
    ASSERT_EQ(rec.size(), 3);
    // The key is compared inside the query, so the third field is 1 when a row carries the code of
    // instalment 1. The writer returns the codes in the order of the instalments, which is why the
    // first of them identifies the group.
    EXPECT_EQ(linhasDe(QStringLiteral("SELECT rec_parcela, rec_parcelaTotal, rec_ParcelaID=%1, rec_ValorParcela, "
                                      "rec_ValorTotal, DATE(rec_DataAReceber), rec_Status, rec_OrigemInfo, "
                                      "rec_OrigemID, rec_Descricao, rec_DataDocumento FROM recebimentos WHERE "
                                      "Cli_ID=1 AND rec_ParcelaID=%1 ORDER BY rec_parcela")
                          .arg(rec.at(0))),
              (QStringList{"1|3|1|33.33|100|2026-01-31|A|RGF|-1|Recebimentos Lançados pelo Financeiro|2026-01-31T09:30:00.000",
                           "2|3|1|33.33|100|2026-02-28|A|RGF|-1|Recebimentos Lançados pelo Financeiro|2026-01-31T09:30:00.000",
                           "3|3|1|33.34|100|2026-03-28|A|RGF|-1|Recebimentos Lançados pelo Financeiro|2026-01-31T09:30:00.000"}));

    // The plan is made from the amount due, 10000 + 1000 - 500 = 10500 cents, so each of the two
    // rows gets 52.50 and a total of 105. Due dates come from the plan, not from the 31 January of
    // the record.
    const QList<qint64> pag = w.incluiPagamentos(pagar(10000, 1000, 500),
                                                 geraParcelas(QStringLiteral("2"), 10500, QDate(2026, 3, 15)).parcelas);
    EXPECT_EQ(linhasDe(QStringLiteral("SELECT pag_parcela, pag_parcelaTotal, pag_parcelaID=%1, pag_ValorParcela, "
                                      "pag_ValorTotal, pag_ValorAdicional, pag_ValorDesconto, pag_DataVencimento, "
                                      "pag_Status, pag_OrigemInfo, pag_DescontoPgt IS NULL FROM pagamentos WHERE "
                                      "Cli_ID=1 AND pag_parcelaID=%1 ORDER BY pag_parcela")
                          .arg(pag.at(0))),
              (QStringList{"1|2|1|52.5|105|10|5|2026-03-15T00:00:00.000|A|PGF|1",
                           "2|2|1|52.5|105|10|5|2026-04-15T00:00:00.000|A|PGF|1"}));

    // The letter "D" changes more than the status: the expected date of 10 February is replaced by
    // the document's day, without its 09:30, and the full 150.50 counts as received.
    const qint64 um = w.incluiRecebimento(receber(QStringLiteral("D"), 15050));
    EXPECT_EQ(linhasDe(QStringLiteral("SELECT rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_Status, "
                                      "rec_ValorRecebido, rec_DataAReceber, rec_DataRecebido FROM recebimentos "
                                      "WHERE rec_Codigo=%1")
                          .arg(um)),
              QStringList{"1|1|0|R|150.5|2026-01-31T00:00:00.000|2026-01-31T00:00:00.000"})
        << "cash is received at once on the document's date";
    // Without a plan the record's own due date is written, and its time of 14:00 is kept.
    const qint64 umPag = w.incluiPagamento(pagar(10000, 0, 0));
    EXPECT_EQ(linhasDe(QStringLiteral("SELECT pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_DataVencimento FROM "
                                      "pagamentos WHERE pag_Codigo=%1")
                          .arg(umPag)),
              QStringList{"1|1|0|2026-01-31T14:00:00.000"});
}

// A test-only trigger sleeps on the second instalment while the connection is killed: no row
// stays, and the failure reaches the caller.
TEST_F(ContasGravacaoTest, GroupCutBetweenTwoInstalmentsLeavesNoRow)
{
    for (const QString &tabela : {QStringLiteral("recebimentos"), QStringLiteral("pagamentos")}) {
        const QString coluna = tabela == QLatin1String("recebimentos") ? QStringLiteral("rec_parcela")
                                                                       : QStringLiteral("pag_parcela");
        // Only instalment 2 takes the named lock and then sleeps for 30 seconds; the other
        // instalments set 0 and go on. The lock is the signal that the group has reached its
        // second row and also tells which connection to kill.
        TestDatabase::execAsRoot(QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_contas_dorme BEFORE INSERT ON "
                                                "vestrel35_clientes.%1 FOR EACH ROW SET @tst_dorme = IF(NEW.%2 = 2, "
                                                "GET_LOCK('tst_contas_cortada', 0) + SLEEP(30), 0)")
                                     .arg(tabela, coluna));
        // Declared inside the loop so that the trigger is gone before the next round, which
        // creates one of the same name on the other table.
        struct Drop
        {
            ~Drop() { TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_contas_dorme")); }
        } drop;
        const qint64 antes = valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.") + tabela).toLongLong();
        QString erro;
        const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_contas_cortada"), [&] {
            // The write gets a connection of its own because it is the one that will be killed;
            // the fixture's connection is not involved.
            auto c = makeTestConnection();
            ContasGravacao w(*c, 1);
            const auto parcelas = geraParcelas(QStringLiteral("3"), 30000, QDate(2026, 5, 4)).parcelas;
            try {
                if (tabela == QLatin1String("recebimentos"))
                    w.incluiRecebimentos(receber(QStringLiteral("E"), 30000), parcelas);
                else
                    w.incluiPagamentos(pagar(30000, 0, 0), parcelas);
            } catch (const AppError &e) {
                // The text stays empty if the write returns normally, which is how a cut group
                // reported as written is detected below.
                erro = e.message();
            }
        });
        EXPECT_TRUE(morto) << tabela.toStdString() << ": the group never reached its second instalment";
        EXPECT_FALSE(erro.isEmpty()) << tabela.toStdString() << ": the group was reported as written";
        // Instalment 1 had already been inserted when the connection was cut, so an equal count
        // means that it was rolled back too.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.") + tabela).toLongLong(), antes);
    }
}

// The alteration applies while the row keeps the status it was read with; another clinic's row
// is never touched.
TEST_F(ContasGravacaoTest, AlterationAppliesOnlyToTheStatusReadInTheClinic)
{
    ContasGravacao w(*conn, 1);
    // One record serves all three attempts on receivables, so their different outcomes come only
    // from the row's code and the status passed in.
    AlteracaoRecebimentoFinanceiro a;
    a.letra = QStringLiteral("E");
    a.dataDocumento = QDateTime(QDate(2026, 2, 1), QTime(8, 0));
    a.dataAReceber = QDate(2026, 2, 20);
    a.tipoConta = QStringLiteral("Consultoria");
    a.valorCentavos = 31000;
    // 70001 is instalment 2 of a group of three (status "A"): read as "A" it applies and keeps the
    // group's total; read as "R" (settled meanwhile by another desk... in reverse) it loses
    EXPECT_EQ(w.alteraRecebimento(70001, QStringLiteral("R"), a), WriteOutcome::Lost);
    EXPECT_EQ(w.alteraRecebimento(70001, QStringLiteral("A"), a), WriteOutcome::Won);
    // Only the instalment's own value moves, to 310. The total of 900, the group's key 70000 and
    // the position 2 stay, so the row still belongs to its group.
    EXPECT_EQ(linhasDe("SELECT rec_ValorParcela, rec_ValorTotal, rec_ParcelaID, rec_parcela FROM recebimentos WHERE "
                       "rec_Codigo=70001"),
              QStringList{"310|900|70000|2"});
    // A row of another clinic is reported as not found rather than lost, even though a row with
    // that code exists. The read that follows shows its 1200 unchanged.
    EXPECT_EQ(w.alteraRecebimento(70010, QStringLiteral("A"), a), WriteOutcome::NotFound) << "the branch's row";
    EXPECT_EQ(valor("SELECT rec_ValorParcela FROM recebimentos WHERE rec_Codigo=70010").toDouble(), 1200.0);

    AlteracaoPagamentoFinanceiro p;
    p.vencimento = QDateTime(QDate(2026, 2, 20), QTime(0, 0));
    p.dataDocumento = p.vencimento;
    p.fornecedor = QStringLiteral("Cemig");
    p.tipoConta = QStringLiteral("Energia Elétrica");
    p.valorCentavos = 40000;
    EXPECT_EQ(w.alteraPagamento(70010, QStringLiteral("A"), p), WriteOutcome::NotFound) << "the branch's row";
    EXPECT_EQ(valor("SELECT pag_ValorParcela FROM pagamentos WHERE pag_Codigo=70010").toDouble(), 199.9);
    // The losing attempt comes first, while the row still has its status "A". Had it written
    // anything, the attempt after it would not show that on its own.
    EXPECT_EQ(w.alteraPagamento(70003, QStringLiteral("P"), p), WriteOutcome::Lost);
    EXPECT_EQ(w.alteraPagamento(70003, QStringLiteral("A"), p), WriteOutcome::Won);
    // Here the total follows the new value of 40000 cents, unlike the receivable instalment above,
    // which kept its group's total.
    EXPECT_EQ(valor("SELECT pag_ValorTotal FROM pagamentos WHERE pag_Codigo=70003").toDouble(), 400.0);
}

TEST_F(ContasGravacaoTest, TypesAndSuppliersOfAnotherClinicAreNeverRemoved)
{
    ContasGravacao w(*conn, 1);
    // Both calls return the number of rows removed, so 0 means that the clinic condition matched
    // nothing. The counts that follow confirm that the rows are still there.
    EXPECT_EQ(w.removeTipoConta(70011), 0);
    EXPECT_EQ(w.removeFornecedor(70010), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tipo_contafinanceiro WHERE TpID=70011").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM fornecedor_financeiro WHERE For_Codigo=70010").toInt(), 1);
    // A removal that does succeed within the clinic shows that the zeros above do not come from a
    // call that removes nothing at all.
    EXPECT_EQ(w.removeFornecedor(70000), 1) << "a supplier typed in the form";
    QSqlQuery q(TestDatabase::connection());
    // This supplier belongs to the writer's own clinic, so the clinic cannot be the reason for its
    // refusal; the row differs in having For_Tipo 'S'.
    ASSERT_TRUE(q.exec("INSERT INTO fornecedor_financeiro (For_Codigo, ForPagNome, Cli_ID, For_Tipo) "
                       "VALUES (70900, 'CEMIG', 1, 'S')"));
    EXPECT_EQ(w.removeFornecedor(70900), 0) << "a supplier of the registry";
}

// The month lists: one row a month, "Data" as month/year, every row of the month summed, newest
// first compared as numbers, the clinic's rows only; the types and suppliers lists likewise.
TEST_F(ContasGravacaoTest, MonthListsAndSideListsAreTheClinicsNewestFirst)
{
    TestSession::loginAs(TestSession::User::Administrador);
    QSqlQuery q(TestDatabase::connection());
    // Both tables are emptied first because rows from the reset would enter the monthly totals.
    ASSERT_TRUE(q.exec("DELETE FROM recebimentos"));
    ASSERT_TRUE(q.exec("DELETE FROM pagamentos"));
    struct Linha
    {
        int cli;
        const char *data;
        double v;
        const char *status;
    };
    // December 2024 has an open and a settled row, 40 + 0.05, so a total that skipped one status
    // would not reach 40.05. The row of 31 October at 23:59 tests the end of a month. Clinic 2 has
    // a large value in the same December and a later month of its own, which would head the list
    // if its rows leaked in.
    const QList<Linha> linhas = {{1, "2024-01-05 10:00", 10, "A"},  {1, "2024-10-31 23:59", 20, "A"},
                                 {1, "2024-11-01", 30, "R"},        {1, "2024-12-15", 40, "A"},
                                 {1, "2024-12-31", 0.05, "R"},      {1, "2023-12-01", 1, "A"},
                                 {2, "2024-12-10", 999, "A"},       {2, "2025-02-10", 999, "A"}};
    for (const Linha &l : linhas) {
        // All rows share the document date 2024-01-01, so months can come out apart only if the
        // lists group by the expected date, or by the due date in the payables.
        const QString receber = QStringLiteral(
            "INSERT INTO recebimentos (Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, "
            "rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, "
            "rec_Status, rec_DataAReceber, rec_TipoRecebimento) VALUES (%1, -1, 'XXX', 't', 'd', 1, 1, 0, %2, %2, "
            "'2024-01-01', '%3', '%4', 'C')");
        const QString pagar = QStringLiteral(
            "INSERT INTO pagamentos (Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, "
            "pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, "
            "pag_Status, pag_DataVencimento) VALUES (%1, -1, 'XXX', 't', 'd', 1, 1, 0, %2, %2, '2024-01-01', '%3', '%4')");
        const QString status = QLatin1String(l.status);
        ASSERT_TRUE(q.exec(receber.arg(l.cli).arg(l.v).arg(status, QLatin1String(l.data))))
            << q.lastError().text().toStdString();
        // A settled row has the letter "R" among the receivables and "P" among the payables; the
        // open "A" is the same in both.
        ASSERT_TRUE(q.exec(pagar.arg(l.cli).arg(l.v).arg(status == QLatin1String("R") ? QStringLiteral("P") : status,
                                                         QLatin1String(l.data))))
            << q.lastError().text().toStdString();
    }
    // Compared as text, "12/2023" would come right after "12/2024". As numbers, year first, it
    // goes to the end, behind "1/2024".
    const QStringList esperado = {"12|2024|12/2024|40.05", "11|2024|11/2024|30", "10|2024|10/2024|20",
                                  "1|2024|1/2024|10", "12|2023|12/2023|1"};
    // Both lists get the same rows apart from the settled letter, so one expected result serves
    // the two. Each dataset is closed before its parameter is set and then opened again, so that
    // it reads the rows just inserted.
    for (Dataset *ds : {DmClinica->dsListaRecebe, DmClinica->dsListaPagVencimento}) {
        ds->close();
        ds->setParam(QStringLiteral("pCliID"), 1);
        ds->open();
        QStringList lidas;
        for (ds->first(); !ds->eof(); ds->next())
            lidas << QStringList{ds->value("Mes").toString(), ds->value("Ano").toString(), ds->value("Data").toString(),
                                 QString::number(ds->value("Total").toDouble())}
                         .join(QLatin1Char('|'));
        EXPECT_EQ(lidas, esperado) << ds->objectName().toStdString();
    }

    // the month's list (its catalogue text) takes every row of its days, the last minute included
    Dataset *pag = DmClinica->dsPagamentos;
    // October 2024 for clinic 1 holds a single payable, due on the 31st at 23:59. A range that
    // ended at the start of that day would find none.
    ContasPesquisa::aplica(*pag, *DmClinica->dsPagamentosSoma,
                           ContasPesquisa::mes(ContasPesquisa::Conta::Pagar, 1, 10, 2024));
    EXPECT_EQ(pag->recordCount(), 1);

    // the payables' types take the older ones without an origin as well
    Dataset *tipos = DmClinica->dsTipoContaFinanceiro;
    // The names are compared in order as well as in content: "Água" comes before "Aluguel", so the
    // accent must not push it behind the plain letters.
    for (const auto &[origem, esperados] :
         {std::pair{"R", QStringList{"Consultoria", "Venda de Materiais"}},
          std::pair{"P", QStringList{QStringLiteral("Água"), "Aluguel", QStringLiteral("Energia Elétrica"),
                                     QStringLiteral("Material de Escritório")}}}) {
        tipos->close();
        tipos->setParam(QStringLiteral("pCliID"), 1);
        tipos->setParam(QStringLiteral("pTpOrigem"), QLatin1String(origem));
        tipos->open();
        QStringList nomes;
        for (tipos->first(); !tipos->eof(); tipos->next())
            nomes << tipos->value("TpConta").toString();
        EXPECT_EQ(nomes, esperados) << origem;
    }
    Dataset *forn = DmClinica->dsFornecedorFinanceiro;
    forn->close();
    forn->setParam(QStringLiteral("pCliID"), 1);
    forn->open();
    // The second search, for a supplier of clinic 1, shows that the first one did not fail merely
    // because the list was empty.
    EXPECT_FALSE(forn->locate(QStringLiteral("For_Codigo"), 70010)) << "the branch's supplier";
    EXPECT_TRUE(forn->locate(QStringLiteral("For_Codigo"), 70000));
}

} // namespace

} // namespace ContasGravacaoCasos

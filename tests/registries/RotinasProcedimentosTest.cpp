// The price tables' stored routines on the test server: the pickers' limited search and the
// copy from a standard table.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "Dataset.h"
#include "TestDatabase.h"

namespace {

// Demo operators without procedures of their own: Horizonte Coop (head office) and, for the
// "never another operator" checks, Saúde Vida (head office, 22 demo procedures).
constexpr qint64 kHorizonteRotinas = 30004;
constexpr qint64 kSaudeVidaRotinas = 30001;
// SetUp writes this id as a plain 99001 in its insert, so the two must change together;
// addReferencia and copia take it from here.
constexpr int kTabela = 99001; // a standard table of these tests

// Fixture for the two stored routines. addReferencia fills the standard table, addProcedimento an
// operator's own table, busca and copia call the routines and codigos reads back what an operator
// holds. These helpers reach the server through exec, which throws on a failed statement, so a
// broken setup ends the test at once instead of leaving it to compare empty lists.
class RotinasProcedimentosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The header row of table 99001 goes in after the reset, because pro_tabela_referencial is
        // itself one of the tables reset.
        TestDatabase::reset({QStringLiteral("cad_procedimentos"), QStringLiteral("pro_tabela_ref_pro"),
                             QStringLiteral("pro_tabela_referencial"), QStringLiteral("cad_operadoras")});
        db = TestDatabase::connection();
        exec("INSERT INTO pro_tabela_referencial (tab_id, tab_nome) VALUES (99001, 'Tabela de teste')");
    }

    // Lets the driver format the value for its type by way of a throwaway field, so text comes
    // back already quoted and escaped. Callers paste the result into a statement as it is and must
    // not put quotes around it.
    QString literal(const QVariant &v) const
    {
        QSqlField f(QStringLiteral("v"), v.metaType());
        f.setValue(v);
        return db.driver()->formatValue(f);
    }

    // Runs a statement (a CALL as text, its values escaped by the driver) and returns its rows.
    QList<QStringList> exec(const QString &sql)
    {
        // Rows are read once and in order, so the driver need not keep them for going back. The
        // setting has to be made before the statement runs.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throw std::runtime_error(QString(sql + ": " + q.lastError().text()).toStdString());
        QList<QStringList> out;
        // A CALL answers with its result sets and then a closing status that has no rows. The
        // first result is current as soon as the statement has run, hence the test at the bottom
        // of the loop. Results without rows are skipped, and reading on to the last one leaves the
        // connection free for the next statement.
        do {
            if (!q.isSelect())
                continue;
            while (q.next()) {
                QStringList row;
                // NULL gets a mark of its own, so an expected list can tell a missing price from a
                // zero or an empty text.
                for (int i = 0; i < q.record().count(); ++i)
                    row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
                out << row;
            }
        } while (q.nextResult());
        return out;
    }

    void addProcedimento(qint64 op, const QString &codigo, const QString &nome)
    {
        // Both texts go in through one arg call, which fills its markers in a single pass. With
        // chained calls the second would also scan the text just inserted, and a code holding "%3"
        // would be altered.
        exec(QStringLiteral("INSERT INTO cad_procedimentos (Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_VrMedico, Pro_VrTotal) "
                            "VALUES (%1, %2, %3, '2025-01-01', 10, 10)")
                 .arg(op)
                 .arg(literal(codigo), literal(nome)));
    }

    void addReferencia(const QString &codigo, const QString &nome, const QString &porte = QString())
    {
        // The size fills both Pro_PorteSala and Pro_PorteAnest, since %4 stands twice. A null
        // porte is written as the bare word NULL, outside literal, so that the columns are truly
        // NULL and not an empty text.
        exec(QStringLiteral("INSERT INTO pro_tabela_ref_pro (tab_Id, Pro_Codigo, Pro_Data, Pro_Nome, Pro_PorteSala, "
                            "Pro_PorteAnest, Pro_Aux) VALUES (%1, %2, '2020-05-04', %3, %4, %4, '1')")
                 .arg(kTabela)
                 .arg(literal(codigo), literal(nome), porte.isNull() ? QStringLiteral("NULL") : literal(porte)));
    }

    // Both arguments are LIKE patterns, so the caller escapes the typed text and adds the
    // wildcard, normally through prefixo. In the rows returned, index 0 is the operator and index
    // 4 the name.
    QList<QStringList> busca(qint64 op, const QString &codigo, const QString &nome)
    {
        // the operators of these tests are the head office's (clinic 1)
        return exec(QStringLiteral("CALL sp_buscaprocedimentoresultadolimitado(1, %1, %2, %3)")
                        .arg(op)
                        .arg(literal(codigo), literal(nome)));
    }

    // With sub at 1 the routine copies the reference rows whose code or description matches its
    // pattern; with 0 it copies the whole table. The value of tiss ends up in Pro_TabelaTISS of
    // the new rows.
    void copia(qint64 op, int sub, const QString &codigo, const QString &nome, const QString &tiss = QStringLiteral("22"))
    {
        exec(QStringLiteral("CALL sp_replicatabelareferenciaconvenio(%1, %2, %3, %4, %5, %6)")
                 .arg(kTabela)
                 .arg(op)
                 .arg(literal(tiss))
                 .arg(sub)
                 .arg(literal(codigo), literal(nome)));
    }

    // The lists expected from here follow character codes: "40901" comes before "40_01", because
    // "9" is 0x39 and "_" is 0x5F.
    QStringList codigos(qint64 op)
    {
        QStringList out;
        for (const QStringList &r : exec(QStringLiteral("SELECT Pro_Codigo FROM cad_procedimentos WHERE Op_ID = %1 ORDER BY Pro_Codigo").arg(op)))
            out << r[0];
        out.sort(); // by character code, whatever the column's collation says of "_"
        return out;
    }

    // The typed text is escaped first and the wildcard added afterwards; the other way round the
    // final % would be escaped too and match only itself. Typing "40_" gives a pattern for codes
    // that start with exactly those three characters.
    static QString prefixo(const QString &typed) { return Dataset::escapeLike(typed) + QLatin1Char('%'); }

    QSqlDatabase db;
};

TEST_F(RotinasProcedimentosTest, SearchReturnsAtMostTwentyByNameWithTheFifteenColumns)
{
    // Codes and names run in opposite directions: i = 1 gives code 40300001 with "Exame 25", and i
    // = 25 gives 40300025 with "Exame 01". A result in code or insertion order would therefore
    // start with the wrong name.
    for (int i = 1; i <= 25; ++i)
        addProcedimento(kHorizonteRotinas, QStringLiteral("4030%1").arg(i, 4, 10, QLatin1Char('0')),
                        QStringLiteral("Exame %1").arg(26 - i, 2, 10, QLatin1Char('0')));

    // The query is run directly here because exec returns values only, and this check is about the
    // names and order of the columns.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CALL sp_buscaprocedimentoresultadolimitado(1, 30004, '4030%', '4030%')")));
    QStringList colunas;
    for (int i = 0; i < q.record().count(); ++i)
        colunas << q.record().fieldName(i);
    EXPECT_EQ(colunas, (QStringList{"Op_ID", "Pro_ID", "Pro_Codigo", "Pro_Data", "Pro_Nome", "Pro_PorteSala",
                                    "Pro_PorteAnest", "Pro_Aux", "Pro_VrMedico", "Pro_VrFilme", "Pro_VrTotal",
                                    "Pro_TabelaTISS", "pro_Uco", "pro_UcoPorc", "pro_UcoValor"}));
    q.finish();
    while (q.nextResult()) {
    }

    const QList<QStringList> rows = busca(kHorizonteRotinas, prefixo("4030"), prefixo("4030"));
    // All 25 codes match, so it is the routine's limit that leaves out "Exame 21" to "Exame 25".
    // Sorting has to come before the cut for the first twenty names to be the ones returned.
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows.first()[4], QStringLiteral("Exame 01"));
    EXPECT_EQ(rows.last()[4], QStringLiteral("Exame 20"));
    EXPECT_EQ(busca(kHorizonteRotinas, prefixo("Exame 2"), prefixo("Exame 2")).size(), 6); // "Exame 20" .. "Exame 25"
}

TEST_F(RotinasProcedimentosTest, SearchMatchesCodeOrNamePrefixOfThatOperatorOnly)
{
    addProcedimento(kHorizonteRotinas, QStringLiteral("10101012"), QStringLiteral("Consulta em consultório"));
    addProcedimento(kHorizonteRotinas, QStringLiteral("40302040"), QStringLiteral("Glicose"));
    // This name holds "10101" after "ECG ", not at its start. A search that looked inside names
    // would return it along with the consultation.
    addProcedimento(kHorizonteRotinas, QStringLiteral("40101010"), QStringLiteral("ECG 10101 derivações"));

    // Passes the same typed text as code pattern and as name pattern, as a single search box
    // would, and checks on the way that the returned rows belong to the operator asked for.
    auto nomes = [&](const QString &typed) {
        QStringList out;
        for (const QStringList &r : busca(kHorizonteRotinas, prefixo(typed), prefixo(typed))) {
            EXPECT_EQ(r[0], QString::number(kHorizonteRotinas));
            out << r[4];
        }
        return out;
    };
    EXPECT_EQ(nomes("10101"), (QStringList{"Consulta em consultório"}));          // code prefix only
    EXPECT_EQ(nomes("ECG"), (QStringList{"ECG 10101 derivações"}));              // name prefix
    EXPECT_EQ(nomes("consulta"), (QStringList{"Consulta em consultório"}));      // case ignored
    // "0101" occurs inside two of the codes and inside the ECG name, but none of them starts with
    // it.
    EXPECT_EQ(nomes("0101"), QStringList{});                                     // not inside the code
    EXPECT_EQ(nomes("").size(), 3);
    // Saúde Vida holds a "Glicose" too; it never shows for Horizonte, nor Horizonte's for it.
    EXPECT_EQ(nomes("Glicose"), (QStringList{"Glicose"}));
    // The same search from the other side: one row, and it carries Saúde Vida's own id.
    const QList<QStringList> outra = busca(kSaudeVidaRotinas, prefixo("Glicose"), prefixo("Glicose"));
    ASSERT_EQ(outra.size(), 1);
    EXPECT_EQ(outra[0][0], QString::number(kSaudeVidaRotinas));
}

TEST_F(RotinasProcedimentosTest, SearchMatchesPercentAndUnderscoreLiterally)
{
    // The two rows differ just where a wildcard would hide the difference. Unescaped, "A_" would
    // also match AB1, and "Taxa 10%" would also match "Taxa 100 sala".
    addProcedimento(kHorizonteRotinas, QStringLiteral("A_1"), QStringLiteral("Taxa 10% sala"));
    addProcedimento(kHorizonteRotinas, QStringLiteral("AB1"), QStringLiteral("Taxa 100 sala"));

    auto nomes = [&](const QString &typed) {
        QStringList out;
        for (const QStringList &r : busca(kHorizonteRotinas, prefixo(typed), prefixo(typed)))
            out << r[4];
        return out;
    };
    EXPECT_EQ(nomes("A_"), (QStringList{"Taxa 10% sala"}));
    EXPECT_EQ(nomes("Taxa 10%"), (QStringList{"Taxa 10% sala"}));
    EXPECT_EQ(nomes("Taxa 10").size(), 2);
}

TEST_F(RotinasProcedimentosTest, CopyOfOneCodeGivesOneUnpricedRowWithTheChosenTable)
{
    addReferencia(QStringLiteral("10101012"), QStringLiteral("Consulta em consultório"), QStringLiteral("2"));
    // This code starts with the one copied below. The pattern given to copia has no wildcard at
    // its end, so only the exact code may come over; a prefix match would bring two rows.
    addReferencia(QStringLiteral("101010123"), QStringLiteral("Outra consulta"));

    copia(kHorizonteRotinas, 1, Dataset::escapeLike(QStringLiteral("10101012")), QStringLiteral(""),
          QStringLiteral("00"));

    // The date is compared inside the server, which gives "1" when it is today's, so the reference
    // date of 2020-05-04 is not carried over. Sizes and assistants come from the reference, while
    // the money and UCO columns stay NULL, which is different from a price of zero.
    EXPECT_EQ(exec(QStringLiteral("SELECT Pro_Codigo, Pro_Nome, Pro_Data = CURDATE(), Pro_PorteSala, Pro_PorteAnest, Pro_Aux, "
                                  "Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, "
                                  "pro_ValorSegundoProced, Pro_TabelaTISS FROM cad_procedimentos WHERE Op_ID = 30004")),
              (QList<QStringList>{{"10101012", "Consulta em consultório", "1", "2", "2", "1", "<null>", "<null>", "<null>",
                                   "<null>", "<null>", "<null>", "<null>", "00"}}));
}

TEST_F(RotinasProcedimentosTest, CopyOfTheWholeTableOrOfTheSearchedOnesSkipsCodesAlreadyThere)
{
    addReferencia(QStringLiteral("10101012"), QStringLiteral("Consulta em consultório"));
    addReferencia(QStringLiteral("40302040"), QStringLiteral("Glicose"));
    addReferencia(QStringLiteral("40304361"), QStringLiteral("Hemograma"));
    addReferencia(QStringLiteral("40_01"), QStringLiteral("Código com sublinhado"));
    addReferencia(QStringLiteral("40901"), QStringLiteral("Ultrassom"));

    // Patterns: code "403%" or description "Consulta%".
    copia(kHorizonteRotinas, 1, prefixo("403"), prefixo("Consulta"));
    // 40302040 and 40304361 come in by code and 10101012 by its description, so a row needs to
    // match just one of the two patterns.
    EXPECT_EQ(codigos(kHorizonteRotinas), (QStringList{"10101012", "40302040", "40304361"}));

    // "_" typed is itself, not any character.
    copia(kHorizonteRotinas, 1, prefixo("40_"), QStringLiteral(""));
    // Read as a wildcard, "40_" would have brought 40901 as well.
    EXPECT_EQ(codigos(kHorizonteRotinas), (QStringList{"10101012", "40302040", "40304361", "40_01"}));

    // 0: the whole table, whatever the patterns; what is there already is skipped.
    copia(kHorizonteRotinas, 0, QStringLiteral(""), QStringLiteral(""));
    EXPECT_EQ(codigos(kHorizonteRotinas), (QStringList{"10101012", "40302040", "40304361", "40901", "40_01"}));
    // Both ways of copying are repeated over a full destination. A count still at five shows that
    // neither adds a second row for a code already there.
    copia(kHorizonteRotinas, 0, QStringLiteral(""), QStringLiteral(""));
    copia(kHorizonteRotinas, 1, prefixo("4"), prefixo("4"));
    EXPECT_EQ(exec("SELECT COUNT(*) FROM cad_procedimentos WHERE Op_ID = 30004"), (QList<QStringList>{{"5"}}));

    // A code the table holds with a price keeps its price.
    exec("UPDATE cad_procedimentos SET Pro_VrMedico = 7, Pro_VrTotal = 7 WHERE Op_ID = 30004 AND Pro_Codigo = '40302040'");
    // The copy passes over this code again, and a routine that replaced existing rows would reset
    // the price of 7 to NULL.
    copia(kHorizonteRotinas, 0, QStringLiteral(""), QStringLiteral(""));
    EXPECT_EQ(exec("SELECT Pro_VrTotal FROM cad_procedimentos WHERE Op_ID = 30004 AND Pro_Codigo = '40302040'"),
              (QList<QStringList>{{"7"}}));
}

TEST_F(RotinasProcedimentosTest, CopyTouchesOnlyTheDestinationAndNeedsAnExistingOperator)
{
    addReferencia(QStringLiteral("10101012"), QStringLiteral("Consulta em consultório"));
    // Takes every column of all the other operators' rows, in a fixed order, so that a change to
    // any of them shows in the comparison at the end.
    const auto saudeVidaAntes = exec("SELECT * FROM cad_procedimentos WHERE Op_ID <> 30004 ORDER BY Pro_ID");

    copia(kHorizonteRotinas, 0, QStringLiteral(""), QStringLiteral(""));
    // The call has to end without an SQL error, since exec would throw. Rows filed under 987654
    // would show up in the last comparison, which covers everything but operator 30004.
    copia(987654, 0, QStringLiteral(""), QStringLiteral("")); // no such operator

    EXPECT_EQ(codigos(kHorizonteRotinas), (QStringList{"10101012"}));
    EXPECT_EQ(exec("SELECT * FROM cad_procedimentos WHERE Op_ID <> 30004 ORDER BY Pro_ID"), saudeVidaAntes);
}

} // namespace

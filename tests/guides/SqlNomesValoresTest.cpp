// Names and values on their way into the guides' SQL: a row written from a map of columns, the
// copies of a line made by the recalculation and the degree texts of the lines' statement. Texts
// that break hand quoting reach the database exactly; an unknown column or table is refused,
// named, and nothing is written.
#include "AppError.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "GuiaCodigos.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaEditorFixture.h"
#include "LinhasGuiaFixture.h"
#include "LinhasSADT.h"
#include "LinhasGuiaPaginas.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <memory>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace sql_nomes_valores_test {

using namespace LinhasGuiaFixture;

namespace {

// These names serve twice: as the table argument of insere(), and pasted into the SELECT and
// DELETE texts that check or clear the rows.
const QString kGuias = QStringLiteral("vestrel35_guias.guia_tuss_novopadrao");
const QString kLinhas = QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos");

// Texts that hand quoting gets wrong, each short enough for a patient's name.
const QList<QPair<const char *, QString>> &textos()
{
    // The word in the emoji text is split into two literals because a hexadecimal escape in C++
    // takes every hex digit that follows it: the "d" of "dica" would otherwise be read as part of
    // \xA9. The "empty" entry is a null QString, which compares equal to an empty one, so the
    // checks do not tell NULL from an empty text.
    static const QList<QPair<const char *, QString>> t{
        {"single quotes", QStringLiteral("D'Ávila O''Neil '")},
        {"double quotes and backticks", QStringLiteral("aspas \"duplas\" e `crases`")},
        {"backslashes", QStringLiteral("C:\\pasta\\arquivo\\")},
        {"backslash before a quote", QStringLiteral("\\' OR 1=1 -- ")},
        {"NUL", QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("depois")},
        {"emoji", QString::fromUtf8("sorriso \xF0\x9F\x98\x80 e m\xC3\xA9" "dica \xF0\x9F\x91\xA9\xE2\x80\x8D\xE2\x9A\x95\xEF\xB8\x8F")},
        {"place markers", QStringLiteral("%1 %2 :pCliID ? %%")},
        {"line breaks", QStringLiteral("linha\r\nnova\ttab")},
        {"empty", QString()},
    };
    return t;
}

// Puts the text under test into two columns, NomePaciente and GuiLog, in an otherwise complete
// row. The number i makes NumGuiaPrestador unique, for example 968503 for i = 3, and the test
// finds its guide again by that number.
QVariantMap guiaCom(const QString &nome, int i)
{
    return {{"Cli_ID", 1},
            {"GuData", QDateTime(QDate(2026, 3, 10), QTime(9, 0))},
            {"GuRegOrigem", -1},
            {"GuRegTipo", "O"},
            {"GuTipoGuia", "C"},
            {"GuiLog", nome},
            {"GuiStatus", "A"},
            {"GuValida", "A"},
            {"GuiFaturada", "N"},
            {"VersaoTISS", 9},
            {"PacCodigo", 35001},
            {"OpNumero", kOperadora},
            {"NumGuiaPrestador", QStringLiteral("96850%1").arg(i)},
            {"NomePaciente", nome},
            {"AtendimentoRN", "N"},
            {"CodigoOperadora", "100234"},
            {"NomeContratadoExecutante", "Clínica"}};
}

// When no record comes back, value(0) yields an empty record and the count reads as 0 instead of
// failing on an index.
int contaGuias()
{
    return GuiaEditorFixture::registros(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(kGuias))
        .value(0)
        .value("n")
        .toInt();
}

// Returns the message of an AppError, or an empty text when nothing was thrown, so comparing with
// the expected message also catches a missing refusal. Other exceptions pass through and fail the
// test.
QString recusa(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.message();
    }
    return {};
}

class SqlNomesValores : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carrega();
        conn = makeTestConnection();
    }
    // Owned by the fixture, so it outlives the datasets that a test body opens on conn.get().
    std::unique_ptr<DbConnection> conn;
};

// Writes each text through insere() and reads it back twice, once from the guide and once from a
// line hung on that guide.
TEST_F(SqlNomesValores, ARowFromAMapStoresEveryTextExactly)
{
    // Raised before each insert, so the nine texts get the numbers 968501 to 968509. A text added
    // at the end would get 9685010, which is still distinct.
    int i = 0;
    for (const auto &[what, texto] : textos()) {
        SCOPED_TRACE(what);
        GuiaConsultaGravacao::insere(*conn, kGuias, guiaCom(texto, ++i));
        const QList<QSqlRecord> g = GuiaEditorFixture::registros(
            QStringLiteral("SELECT GuID, NomePaciente, GuiLog FROM %1 WHERE NumGuiaPrestador=%2")
                .arg(kGuias, TestDatabase::literal(QStringLiteral("96850%1").arg(i))));
        // A fatal check, because g[0] is read next and would be out of range on an empty list.
        ASSERT_EQ(g.size(), 1);
        EXPECT_EQ(g[0].value("NomePaciente").toString(), texto);
        EXPECT_EQ(g[0].value("GuiLog").toString(), texto);

        // a line of that guide with the text as its description
        GuiaConsultaGravacao::insere(*conn, kLinhas,
                                     {{"GuiID", g[0].value("GuID")},
                                      {"TipoItem", "P"},
                                      {"CodigoProcedimento", "40805018"},
                                      {"Descricao", texto},
                                      {"Qtde", 1}});
        const QList<QSqlRecord> l = GuiaEditorFixture::registros(
            QStringLiteral("SELECT Descricao FROM %1 WHERE GuiID=%2").arg(kLinhas, g[0].value("GuID").toString()));
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].value("Descricao").toString(), texto);
    }
}

TEST_F(SqlNomesValores, AnUnknownColumnOrTableIsRefusedByNameAndNothingIsWritten)
{
    // The baseline is taken once and compared after each case, so a guide written by one case also
    // makes the later ones fail.
    const int antes = contaGuias();
    const struct
    {
        const char *what;
        QString tabela;
        QString coluna; // added to a complete guide row
        QString mensagem;
    } casos[] = {
        {"misspelt column", kGuias, "NomePacientes", "Coluna desconhecida em " + kGuias + ": NomePacientes"},
        {"statement in a name", kGuias, "NomePaciente) VALUES ('x'); DROP TABLE lotenovopadrao; --",
         "Coluna desconhecida em " + kGuias + ": NomePaciente) VALUES ('x'); DROP TABLE lotenovopadrao; --"},
        {"backtick in a name", kGuias, "NomePaciente`", "Coluna desconhecida em " + kGuias + ": NomePaciente`"},
        {"another table", QStringLiteral("vestrel35_guias.lotenovopadrao"), {},
         "Tabela desconhecida: vestrel35_guias.lotenovopadrao"},
        {"a table with a statement", kGuias + "; DELETE FROM " + kGuias, {},
         "Tabela desconhecida: " + kGuias + "; DELETE FROM " + kGuias},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.what);
        QVariantMap row = guiaCom(QStringLiteral("Recusada"), 9);
        // For the two table cases coluna is empty and the row stays valid, so the table name is
        // the only thing left that can cause the refusal.
        if (!c.coluna.isEmpty())
            row[c.coluna] = QStringLiteral("x");
        EXPECT_EQ(recusa([&] { GuiaConsultaGravacao::insere(*conn, c.tabela, row); }), c.mensagem);
        EXPECT_EQ(contaGuias(), antes);
    }
}

// The recalculation copies every column of a line of quantity 2 into a second line: the copy's
// texts are the line's, exactly.
TEST_F(SqlNomesValores, TheRecalculationCopiesALinesTextsExactly)
{
    for (const auto &[what, texto] : textos()) {
        SCOPED_TRACE(what);
        // The lines of the guide are cleared in each round. Otherwise the copies from the previous
        // text would add up, and the check for exactly two lines would fail.
        TestDatabase::execAsRoot(QStringLiteral("DELETE FROM %1 WHERE GuiID=%2").arg(kLinhas).arg(kGuiaC));
        GuiaConsultaGravacao::insere(*conn, kLinhas,
                                     {{"GuiID", kGuiaC},
                                      {"TipoItem", "P"},
                                      {"Pro_ID", 968001},
                                      {"CodigoProcedimento", "40805018"},
                                      {"Descricao", texto},
                                      {"NomeProfissional", texto},
                                      {"QtdeSol", 2},
                                      {"Qtde", 2},
                                      {"VrUnit", 1},
                                      {"VrTotal", 2}});
        // The recalculation has to report that it wrote before the lines are read. The single line
        // of quantity 2 then becomes two, the first keeping the lower GuiProcedID, and SeqRef
        // numbers them 1 and 2 in that order.
        ASSERT_EQ(LinhasSADT::recalcula(*conn, 1, kGuiaC, QDate(2026, 3, 10)), LinhasSADT::Resultado::Gravado);
        const QList<QSqlRecord> l = GuiaEditorFixture::registros(
            QStringLiteral("SELECT Descricao, NomeProfissional, SeqRef FROM %1 WHERE GuiID=%2 ORDER BY GuiProcedID")
                .arg(kLinhas)
                .arg(kGuiaC));
        ASSERT_EQ(l.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(l[i].value("Descricao").toString(), texto) << i;
            EXPECT_EQ(l[i].value("NomeProfissional").toString(), texto) << i;
            EXPECT_EQ(l[i].value("SeqRef").toString(), QString::number(i + 1));
        }
    }
}

// The lines' statement names each participation degree with its own text.
TEST_F(SqlNomesValores, TheLinesStatementGivesEachDegreesText)
{
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM %1 WHERE GuiID=%2").arg(kLinhas).arg(kGuiaC));
    const QList<GuiaCodigos::Item> graus = GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao);
    // One line for each degree, in the order of itens(). The comparison at the end is by position,
    // so it holds only if the statement returns the lines in the order they were inserted.
    for (const GuiaCodigos::Item &g : graus)
        GuiaConsultaGravacao::insere(*conn, kLinhas,
                                     {{"GuiID", kGuiaC},
                                      {"TipoItem", "P"},
                                      {"Pro_ID", 968001},
                                      {"CodigoProcedimento", "40805018"},
                                      {"Descricao", "Linha"},
                                      {"GrauPart", g.codigo},
                                      {"Qtde", 1}});
    Dataset ds(conn.get());
    // The statement is set up first and the parameters are given next, both before open(), which
    // runs the query with them.
    TLinhasGuiaPaginas::preparaExecutados(ds);
    ds.setParam(QStringLiteral("pGuiID"), kGuiaC);
    ds.setParam(QStringLiteral("pCliID"), 1);
    ds.open();
    QStringList lidos, esperados;
    for (ds.first(); !ds.eof(); ds.next())
        lidos << ds.value(QStringLiteral("GrauPartDescreve")).toString();
    for (const GuiaCodigos::Item &g : graus)
        esperados << g.texto;
    // Comparing whole lists also catches a degree that is missing, repeated or out of place, not
    // just a wrong text.
    EXPECT_EQ(lidos, esperados);
}

} // namespace

} // namespace sql_nomes_valores_test

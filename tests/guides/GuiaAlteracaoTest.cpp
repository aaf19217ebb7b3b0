/*
 * Runs GuiaAlteracao against a real test database: a test gives aplica a callback that gets the
 * guide as stored and returns the columns, lines and log texts to write, and the rows are then
 * read back by query. The fixture resets the two guide tables and inserts an unbilled consultation
 * guide before each test, so no test depends on another's rows. Refusals come back as a Resultado,
 * while a value too long or a server error comes out as an exception. The tests check both what
 * was written and, after a refusal or an error, that nothing was. The last one runs the same
 * change from eight threads to show that changes to one guide follow one another.
 */
#include "AppError.h"
#include "GuiaTela.h"
#include "DataTestConnection.h"
#include "DinheiroBanco.h"
#include "GuiaAlteracao.h"
#include "GuiaEditorFixture.h"
#include "MeiosDeCentavo.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <memory>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_alteracao_test {

using namespace GuiaAlteracao;

namespace {

// Header table and line table: SetUp resets both, because criaGuia inserts into both and a change
// can write both.
const QStringList kTabelasGuiaAlteracao{"vestrel35_guias.guia_tuss_novopadrao",
                                        "vestrel35_guias.guia_tuss_novopadraoprocedimentos"};

// One consultation guide of clinic 1 with one line; returns its GuID.
int criaGuia(const QString &log = QStringLiteral("linha antiga\r\n"), const QString &faturada = QStringLiteral("N"))
{
    // One connection serves all three statements, since LAST_INSERT_ID() is kept per connection.
    auto c = makeTestConnection();
    // The two values go into one arg() call, which replaces both markers in a single pass, so a
    // "%2" inside the log text would stay text.
    c->execute(
        QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, GuRegOrigem, GuRegTipo, "
                       "GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, VersaoTISS, PacCodigo, OpNumero, "
                       "NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, "
                       "VrTotalProced, VrTotalGerarl) VALUES (1, NOW(), -1, 'O', 'C', %1, 'A', 'V', %2, 9, 1, 1, "
                       "'0000947001', 'Paciente', 'N', '123', 'Clinica', 10, 10)")
            .arg(c->formatValue(log), c->formatValue(faturada)));
    QSqlQuery q = c->exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    q.next();
    // Kept before the line is inserted, because that insert can replace the connection's last id.
    const int id = q.value(0).toInt();
    // One unit at 10 matches the header's totals of 10, so a new guide starts with totals equal to
    // the sum of its lines.
    c->execute(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, "
                              "CodigoProcedimento, Descricao, Qtde, VrUnit, VrTotal) VALUES (%1, 'P', '10101012', "
                              "'Consulta', 1, 10, 10)")
                   .arg(id));
    return id;
}

} // namespace

class GuiaAlteracaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset has to come before criaGuia, whose rows live in the tables being reset.
        TestDatabase::reset(kTabelasGuiaAlteracao);
        conn = makeTestConnection();
        guId = criaGuia();
    }
    // Queries the database on each call, so a test sees what is stored and not an earlier copy. It
    // uses EXPECT because the ASSERT macros can't be used in a function that returns a value.
    QSqlRecord guia()
    {
        const QSqlRecord g = GuiaEditorFixture::guia(*conn, guId);
        EXPECT_FALSE(g.isEmpty());
        return g;
    }
    QList<QSqlRecord> linhas() { return GuiaEditorFixture::linhas(*conn, guId); }
    // Aims at the guide under its true clinic and kind unless a test passes another clinic. The
    // connection is lent as a raw pointer, so an Alvo must not outlive the fixture.
    Alvo alvo(qint64 cli = 1) { return {conn.get(), cli, guId, QStringLiteral("C"), QStringLiteral("tester")}; }

    std::unique_ptr<DbConnection> conn;
    // Stays 0 until SetUp has inserted the guide.
    int guId = 0;
};

TEST_F(GuiaAlteracaoTest, WritesColumnsLinesTotalsAndLogInOneChange)
{
    // Changed and removed lines are addressed by GuiProcedID, so the id is read before the change.
    const int linha = linhas().at(0).value("GuiProcedID").toInt();
    const Resultado r = aplica(alvo(), [&](const GuiaTravada &g) {
        // The callback sees the stored row; the number is compared as text, leading zeros
        // included.
        EXPECT_EQ(g.texto("NumGuiaPrestador"), "0000947001");
        EXPECT_EQ(g.linhas.size(), 1);
        Alteracao a;
        a.colunas["NumGuiaOperadora"] = QStringLiteral("OP-1");
        // The blank after "segundo" is deliberate: the check on the stored log expects it to be
        // kept.
        a.log << QStringLiteral("primeiro") << QStringLiteral("segundo ");
        // 12.345 and 0.105 show where rounding happens: to the cent per line they give 12.35 +
        // 0.11 = 12.46, while their raw sum would be 12.45.
        a.linhasAlteradas << LinhaAlterada{linha, {{"VrUnit", 12.345}, {"VrTotal", 12.345}}};
        a.linhasNovas << QVariantMap{{"TipoItem", "P"}, {"CodigoProcedimento", "2"}, {"Descricao", "Outra"},
                                     {"Qtde", 1},       {"VrUnit", 0.105},           {"VrTotal", 0.105}};
        a.somaTotais = true;
        return a;
    });
    ASSERT_EQ(r, Resultado::Gravada);
    const QSqlRecord g = guia();
    EXPECT_EQ(g.value("NumGuiaOperadora").toString(), "OP-1");
    // The callback set no state, yet the guide went from "V" to "A": that is what an Alteracao
    // does unless its guValida is cleared.
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), 12.46); // 12.35 + 0.11, each rounded to cents
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), 12.46);
    const QStringList log = g.value("GuiLog").toString().split("\r\n");
    // Two new entries, the old one and the empty piece after the closing line break. The newest
    // entry is on top, so the text added last comes first.
    ASSERT_EQ(log.size(), 4);
    EXPECT_TRUE(log[0].endsWith(" - tester - segundo ")) << log[0].toStdString();
    EXPECT_TRUE(log[1].endsWith(" - tester - primeiro"));
    EXPECT_EQ(log[2], "linha antiga");
    const auto ls = linhas();
    ASSERT_EQ(ls.size(), 2);
    EXPECT_DOUBLE_EQ(ls[0].value("VrTotal").toDouble(), 12.35);
    // The new line's map names no guide; the change itself ties the line to the guide it is aimed
    // at.
    EXPECT_EQ(ls[1].value("GuiID").toInt(), guId);

    // removing the line and keeping the state: totals follow, GuValida stays
    ASSERT_EQ(aplica(alvo(),
                     [&](const GuiaTravada &g2) {
                         Alteracao a;
                         a.linhasRemovidas << g2.linhas.at(1).value("GuiProcedID").toInt();
                         a.somaTotais = true;
                         a.guValida.clear();
                         return a;
                     }),
              Resultado::Gravada);
    // Without the 0.11 line, 12.46 falls back to the 12.35 of the line that is left.
    EXPECT_DOUBLE_EQ(guia().value("VrTotalGerarl").toDouble(), 12.35);
    EXPECT_EQ(guia().value("GuValida").toString(), "A");
}

// The totals a change sums again are the stored lines' sum brought to the cent by the program's
// one rule (SqlDinheiro), not by ROUND(x, 2): a line stored at 1,005 makes totals of 1,01.
TEST_F(GuiaAlteracaoTest, SummedTotalsAreToTheCentByTheOneRule)
{
    // Each pass overwrites the guide's single line, so the cases need no reset between them.
    for (const MeiosDeCentavo::Caso &c : MeiosDeCentavo::casos()) {
        // Written directly, so the value is stored without the program's rounding. Seventeen
        // digits carry a double exactly, and the "e0" ending makes the server read a floating
        // point literal instead of a decimal one.
        TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                                "SET VrTotal = %1e0 WHERE GuiID = %2")
                                     .arg(QString::number(c.reais, 'g', 17))
                                     .arg(guId));
        ASSERT_EQ(aplica(alvo(),
                         [](const GuiaTravada &) {
                             Alteracao a;
                             // Asking for the totals alone already counts as a change: the result
                             // is Gravada, not SemAlteracao.
                             a.somaTotais = true;
                             return a;
                         }),
                  Resultado::Gravada);
        const QSqlRecord g = guia();
        // Compared as whole cents, so no floating point tolerance can hide a difference of one
        // cent.
        EXPECT_EQ(DinheiroBanco::le(g.value("VrTotalProced")).centavos(), c.centavos) << c.reais;
        EXPECT_EQ(DinheiroBanco::le(g.value("VrTotalGerarl")).centavos(), c.centavos) << c.reais;
    }
}

// A refusal is decided before the callback runs, so the callback's own effects can't happen for a
// guide that may not be changed.
TEST_F(GuiaAlteracaoTest, RefusesMissingForeignAndBilledGuidesWritingNothing)
{
    bool chamado = false;
    // Shared by the refused calls; the flag would show if one of them had reached the callback.
    const Calculo calc = [&](const GuiaTravada &) {
        chamado = true;
        Alteracao a;
        a.log << "x";
        return a;
    };
    const QString antes = guia().value("GuiLog").toString();
    EXPECT_EQ(aplica(alvo(2), calc), Resultado::NaoEncontrada); // another clinic's guide
    // Differs from the stored guide in its kind alone, which is enough for it not to be found.
    Alvo outroTipo = alvo();
    outroTipo.tipoGuia = "S";
    EXPECT_EQ(aplica(outroTipo, calc), Resultado::NaoEncontrada);
    EXPECT_FALSE(chamado);

    // the view was read, then a second connection puts the guide in a lot
    const GuiaTravada vista = le(alvo());
    // The guide was still unbilled when read. The refusal below must therefore come from aplica
    // reading the row again, not from this earlier view.
    ASSERT_EQ(vista.texto("GuiFaturada"), "N");
    auto outra = makeTestConnection();
    outra->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiFaturada='S', CodigoLote=5 "
                                  "WHERE GuID=%1")
                       .arg(guId));
    EXPECT_EQ(aplica(alvo(), calc), Resultado::EmLote);
    EXPECT_FALSE(chamado);
    EXPECT_EQ(guia().value("GuiLog").toString(), antes);
    // "A" here would mean that the refused change had still touched the state.
    EXPECT_EQ(guia().value("GuValida").toString(), "V");

    // aplicaNaTela turns a refusal into a message box and returns false, so the answer has to be
    // scripted before the call.
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, mensagemEmLote());
    EXPECT_FALSE(aplicaNaTela(alvo(), calc));

    // the row removed meanwhile
    outra->execute(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId));
    dialogs.answerMessageBox(Dialogs::Ok, mensagemNaoEncontrada());
    EXPECT_FALSE(aplicaNaTela(alvo(), calc, QStringLiteral("DORMIAN")));
    EXPECT_FALSE(chamado);
}

TEST_F(GuiaAlteracaoTest, ARefusalOrErrorInsideTheChangeUndoesItAll)
{
    // Taken before both failing changes, because one set of checks after them covers the two.
    const QSqlRecord antes = guia();
    // a value longer than its column is refused, naming it, before anything is written
    EXPECT_THROW(
        aplica(alvo(),
               [](const GuiaTravada &) {
                   Alteracao a;
                   a.linhasNovas << QVariantMap{{"TipoItem", "P"}, {"CodigoProcedimento", "2"}, {"Descricao", "d"}};
                   // One character over the 70 that NomePaciente takes. The new line in the same
                   // change shows that lines are not written ahead of this check.
                   a.colunas["NomePaciente"] = QString(71, 'x');
                   a.log << "y";
                   return a;
               }),
        AppError);
    // a server error after the lines were written
    EXPECT_THROW(
        aplica(alvo(),
               [](const GuiaTravada &) {
                   Alteracao a;
                   a.linhasNovas << QVariantMap{{"TipoItem", "P"}, {"CodigoProcedimento", "2"}, {"Descricao", "d"}};
                   // Runs on the change's own connection after the lines are in, so the unknown
                   // table makes the server fail halfway through.
                   a.depois = [](DbConnection &c, int) { c.execute("SELECT * FROM tabela_que_nao_existe"); };
                   a.log << "y";
                   return a;
               }),
        EDatabaseError);
    // Still the single line from criaGuia: neither failed change left its new line behind.
    EXPECT_EQ(linhas().size(), 1);
    EXPECT_EQ(guia().value("GuiLog"), antes.value("GuiLog"));
    EXPECT_EQ(guia().value("GuValida"), antes.value("GuValida"));
    // An open transaction would be inherited by the next change on this connection.
    EXPECT_FALSE(conn->inTransaction());
    // an empty change writes nothing, GuValida included
    EXPECT_EQ(aplica(alvo(), [](const GuiaTravada &) { return Alteracao{}; }), Resultado::SemAlteracao);
    EXPECT_EQ(guia().value("GuValida").toString(), "V");
}

TEST_F(GuiaAlteracaoTest, EightDesksChangingOneGuideKeepEveryLogLine)
{
    QStringList erros;
    // The threads get a plain copy of the id and use the connection handed to them, never the
    // fixture's conn.
    const int id = guId;
    for (const QString &e : onThreads(8, [&](int t, DbConnection &c) {
             for (int i = 0; i < 25; ++i) {
                 const QString texto = QStringLiteral("mesa %1 alteracao %2.").arg(t).arg(i);
                 const Resultado r = aplica({&c, 1, id, QStringLiteral("C"), QStringLiteral("mesa")},
                                            [&](const GuiaTravada &g) {
                                                Alteracao a;
                                                // The longest text, such as "mesa 7 alteracao 24.",
                                                // has exactly 20 characters; the cut matters only if
                                                // the counts grow.
                                                a.colunas["NumGuiaOperadora"] = texto.left(20);
                                                // Built on the value just read: if two desks read
                                                // the same total, one increment would be lost and
                                                // the final sum would fall short.
                                                a.colunas["VrTotalProced"] = g.valor("VrTotalProced").toDouble() + 1;
                                                a.log << texto;
                                                return a;
                                            });
                 // The exception leaves the worker and comes back as its entry in the list of
                 // errors; an empty entry means that thread succeeded.
                 if (r != Resultado::Gravada)
                     throw AppError("not written");
             }
         }))
        if (!e.isEmpty())
            erros << e;
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const QString log = guia().value("GuiLog").toString();
    // The full stop and line break are part of the search, so "alteracao 2." is not also counted
    // inside "alteracao 24.".
    for (int t = 0; t < 8; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(log.count(QStringLiteral(" - mesa - mesa %1 alteracao %2.\r\n").arg(t).arg(i)), 1)
                << t << " " << i;
    // 8 desks with 25 changes give 200 entries, plus the line the guide was created with.
    EXPECT_EQ(log.count("\r\n"), 201);
    EXPECT_DOUBLE_EQ(guia().value("VrTotalProced").toDouble(), 210.0); // every change saw the one before
}

} // namespace guia_alteracao_test

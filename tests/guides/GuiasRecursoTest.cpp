/*
 * Exercises ClonaGuia, which copies a guide with its lines and expenses into an appeal guide and
 * answers "OK", "EXISTE" or "FALHA". Most tests run once for kind "C" and once for "S": they build
 * a billed source guide, clone it and compare both sides with SQL. Copies are found through
 * GuIDRecursoOrigem, which holds the key of the source. Simultaneous requests must give one copy,
 * and a connection lost halfway must leave no row behind.
 */
#include "AppError.h"
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "GuiasGeracao.h"
#include "TestDatabase.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guias_recurso_test {

using namespace meusProcedimentos;

namespace {

const QStringList kTabelasGuiasRecurso{"vestrel35_guias.guia_tuss_novopadrao",
                                       "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                                       "vestrel35_guias.consulta_outrasdespesas", "vestrel35_guias.guia_numprestador"};

// A line with every column filled, receipt and payout included.
QString linha(int guId, const char *codigo)
{
    // The code fills two places, the procedure code and the description. The other values are
    // fixed, so two lines of one guide differ just by the code passed in, and the comparison of
    // the copied lines relies on that difference.
    return QStringLiteral(
               "INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, DataRealizacao, "
               "HoraInicial, HoraFinal, Tabela, Pro_ID, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit, VrTotal, "
               "VrUCO, VrFilme, FatRedAcresc, ProPorte, ProAuxiliar, Via, Tecnica, SeqRef, GrauPart, Med_ID, "
               "CodigoOpCPF, NomeProfissional, ConselhoProfissional, NumeroConselho, UFProfissional, CodigoCBO, "
               "ProRepasseTipo, ProEntraRepasse, ProDescreveCalculo, PValorRec, PTipoRec, PMotivoNaoRecebeGlosa, "
               "PRepasseLote, PRepasseF, VrPgMedico, VrRepasse) VALUES (%1, 'P', '2026-05-04', '09:00', '09:40', "
               "'22', 33001, '%2', 'Procedimento %2', 2, 2, 50.5, 101, 1.5, 2.5, 1, '3', 1, '1', '2', '01', '00', 1, "
               "'52998224725', 'Dr. José Araújo', '06', '123456', '35', '225125', 'M', 'S', 'calculo', 90, 'P', "
               "'glosa', 7, 'S', 40, 41)")
        .arg(guId)
        .arg(QString::fromLatin1(codigo));
}

// seq is what tells two expenses of a guide apart. Con_Codigo is -1, the value the slow trigger of
// the connection test looks for, and the Rec_ columns are filled so that their copying can be
// checked.
QString despesa(int guId, int seq)
{
    return QStringLiteral("INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, "
                          "Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, Out_horaInicial, "
                          "Out_horaFinal, term_Codigo, pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, "
                          "Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal, Out_descricaoProcedimento, "
                          "Out_registroANVISA, Out_codigoRefFabricante, Out_autorizacaoFuncionamento, "
                          "Out_itemVinculado, Rec_ValorGlosa, Rec_ValorParcial, Rec_ValorFinal, Out_RecMotivo) "
                          "VALUES (1, %1, -1, %2, '05', '2026-05-04', '08:00', '18:00', '18', '60000775', 1, '036', "
                          "1, 120.25, 120.25, 'Diaria', 'ANV1', 'REF1', 'AUT1', 1, 5, 6, 7, 'motivo')")
        .arg(guId)
        .arg(seq);
}

} // namespace

// The parameter is the kind of the source guide, "C" or "S". Each test starts from reset tables
// and builds its own source with fonte().
class GuiasRecursoTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelasGuiasRecurso);
        conn = makeTestConnection();
    }
    QString tipo() const { return QString::fromLatin1(GetParam()); }
    // The value expected in GuRegTipo of the copy: "U" for an SP/SADT source and "Q" for the other
    // kind. GuTipoGuia keeps the kind of the source.
    QString recurso() const { return tipo() == "S" ? "U" : "Q"; }

    // A guide without appointment of the parameter's kind with two lines (and, SP/SADT, two expenses).
    int fonte(bool comLinhas = true, bool comDespesas = true)
    {
        // Operator 30001 and patient 35001 are not created here, so they must already exist in
        // clinic 1 of the test database.
        const int id =
            GerarGuia(*conn, 1, "origem", tipo(), QDateTime(QDate(2026, 5, 4), QTime(9, 0)), 30001, 1, "225125", 35001);
        // Puts the source in a billed state, with lot, invoice flag and disallowed amount, so the
        // copy test can show that these are not inherited. The totals match the full set of rows:
        // two lines of 101 make 202, two expenses of 120.25 make 240.5, together 442.5. They are
        // set even when the rows are left out.
        conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET VrTotalProced=202, "
                                     "VrTotalDiarias=240.5, VrTotalGerarl=442.5, GuiStatus='F', CodigoLote=9, "
                                     "GuiFaturada='S', GuRecSitua='G', GuTotalGlosa=10, IndicacaoClinica='dor', "
                                     "CaraterAtendimento='1', TipoAtendimento='04' WHERE GuID=%1")
                          .arg(id));
        if (comLinhas) {
            conn->execute(linha(id, "10101012"));
            conn->execute(linha(id, "40301010"));
        }
        if (comDespesas && tipo() == "S") {
            conn->execute(despesa(id, 1));
            conn->execute(despesa(id, 2));
        }
        return id;
    }
    int contar(const QString &sql)
    {
        QSqlQuery q = conn->exec(sql);
        q.next();
        return q.value(0).toInt();
    }
    // Counts cancelled copies too, so the result can exceed 1 after a cancellation and a new
    // appeal.
    int copias(int origem)
    {
        return contar(
            QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuIDRecursoOrigem=%1")
                .arg(origem));
    }
    int guias() { return contar("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao"); }
    // The highest key is the latest copy. With no copy MAX gives NULL, which is read as 0.
    int copiaDe(int origem)
    {
        return contar(
            QStringLiteral("SELECT MAX(GuID) FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuIDRecursoOrigem=%1")
                .arg(origem));
    }
    QString clona(int id) { return ClonaGuia(*conn, 1, "Recurso", id, tipo()); }

    std::unique_ptr<DbConnection> conn;
};

TEST_P(GuiasRecursoTest, ExistsWhileACopyIsNotCancelled)
{
    const int id = fonte();
    EXPECT_EQ(clona(id), "OK");
    // The first copy is still open, so a second request is answered without making another one.
    EXPECT_EQ(clona(id), "EXISTE");
    const int copia = copiaDe(id);
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiStatus='F', CodigoLote=3 WHERE GuID=%1")
            .arg(copia));
    EXPECT_EQ(clona(id), "EXISTE"); // a copy in a lot still counts
    // Status 'E' takes the copy out of consideration, and the source may be appealed again. The
    // cancelled row stays in the table, which is why two copies are counted afterwards.
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiStatus='E' WHERE GuID=%1").arg(copia));
    EXPECT_EQ(clona(id), "OK");
    EXPECT_EQ(copias(id), 2);
    // another guide without appointment (the same GuRegOrigem -1) gets its own copy
    const int outra = fonte();
    // Both sources carry -1 in GuRegOrigem, so an existing copy has to be recognised by the key of
    // its source. A search by GuRegOrigem would wrongly answer "EXISTE" here.
    EXPECT_EQ(clona(outra), "OK");
    EXPECT_EQ(copias(outra), 1);
}

TEST_P(GuiasRecursoTest, FailuresWriteNothing)
{
    // Without procedure lines there is nothing to appeal, even if the guide has expenses, as it
    // does for "S".
    const int semLinhas = fonte(false);
    // Counted after the first source and before the second, so the one extra guide and the one
    // extra number expected at the end belong to the source created in between. The four failed
    // calls add nothing.
    const int antes = guias();
    const int numeros = contar("SELECT COUNT(*) FROM vestrel35_guias.guia_numprestador");
    EXPECT_EQ(clona(semLinhas), "FALHA");
    EXPECT_EQ(clona(semLinhas), "FALHA"); // never "EXISTE" after a failure
    const int id = fonte();
    EXPECT_EQ(ClonaGuia(*conn, 2, "x", id, tipo()), "FALHA");                    // another clinic's guide
    EXPECT_EQ(ClonaGuia(*conn, 1, "x", id, tipo() == "S" ? "C" : "S"), "FALHA"); // the other kind
    EXPECT_EQ(guias(), antes + 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vestrel35_guias.guia_numprestador"), numeros + 1);
    EXPECT_EQ(copias(semLinhas) + copias(id), 0);
}

TEST_P(GuiasRecursoTest, CopyEqualsTheSourceButForItsOwnValues)
{
    const int id = fonte();
    ASSERT_EQ(clona(id), "OK");
    const int copia = copiaDe(id);
    QSqlQuery a =
        conn->exec(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(id));
    QSqlQuery b =
        conn->exec(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(copia));
    // ASSERT is used because the comparisons below mean nothing unless both rows were found.
    ASSERT_TRUE(a.next() && b.next());
    const QSqlRecord s = a.record(), c = b.record();
    EXPECT_EQ(c.value("GuRegTipo").toString(), recurso());
    EXPECT_EQ(c.value("GuTipoGuia").toString(), tipo());
    EXPECT_EQ(c.value("GuiStatus").toString(), "A");
    EXPECT_EQ(c.value("GuValida").toString(), "V");
    EXPECT_EQ(c.value("GuiFaturada").toString(), "N");
    // The source has a lot, a situation and a disallowed amount. The copy starts its own billing
    // cycle, so these must be NULL and not carried over.
    EXPECT_TRUE(c.value("CodigoLote").isNull());
    EXPECT_TRUE(c.value("GuRecSitua").isNull());
    EXPECT_TRUE(c.value("GuTotalGlosa").isNull());
    EXPECT_NE(c.value("NumGuiaPrestador"), s.value("NumGuiaPrestador"));
    EXPECT_TRUE(c.value("GuiLog").toString().endsWith(" - Recurso - Gerou a guia de recurso.\r\n"));
    // Values the copy must share with its source. A column added to the copy should be listed
    // here, or a wrong value in it would go unnoticed.
    for (const char *col : {"GuData", "GuRegOrigem", "VersaoTISS", "PacCodigo", "OpNumero", "RegANS", "NumCarteira",
                            "NomePaciente", "CodigoOperadora", "VrTotalProced", "VrTotalGerarl", "Med_ID"})
        EXPECT_EQ(c.value(col), s.value(col)) << col;
    if (tipo() == "S") {
        for (const char *col :
             {"VrTotalDiarias", "IndicacaoClinica", "CaraterAtendimento", "TipoAtendimento", "CBOSol"})
            EXPECT_EQ(c.value(col), s.value(col)) << col;
    }

    // lines: every column but the key, the guide and the receipt and payout columns
    const QString cols = "TipoItem, DataRealizacao, HoraInicial, HoraFinal, Tabela, Pro_ID, CodigoProcedimento, "
                         "Descricao, QtdeSol, Qtde, VrUnit, VrTotal, VrUCO, VrFilme, FatRedAcresc, ProPorte, "
                         "ProAuxiliar, Via, Tecnica, SeqRef, GrauPart, Med_ID, CodigoOpCPF, NomeProfissional, "
                         "ConselhoProfissional, NumeroConselho, UFProfissional, CodigoCBO, ProRepasseTipo, "
                         "ProEntraRepasse, ProDescreveCalculo";
    // UNION drops equal rows. The source has two different lines, so the result stays at 2 when
    // the copied lines match them, and a changed column would raise it to 3 or 4. A copy without
    // lines would also give 2, which is why the next query counts the copy's own lines.
    EXPECT_EQ(
        contar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                              "WHERE GuiID=%2 UNION SELECT %1 FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                              "WHERE GuiID=%3) u")
                   .arg(cols)
                   .arg(id)
                   .arg(copia)),
        2);
    // The source lines have receipt and payout values such as 90 and 40. A new appeal has received
    // and paid nothing yet, so these columns must be NULL in both copied lines.
    EXPECT_EQ(
        contar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1 "
                              "AND PValorRec IS NULL AND PTipoRec IS NULL AND PRepasseLote IS NULL "
                              "AND VrPgMedico IS NULL AND VrRepasse IS NULL AND Pro_ID=33001 AND Via='1'")
                   .arg(copia)),
        2);
    if (tipo() == "S") {
        // Unlike the receipt columns of the procedure lines, the Rec_ columns of an expense are
        // part of the copy.
        const QString out = "Cli_ID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, "
                            "Out_horaInicial, Out_horaFinal, term_Codigo, pro_codigo, Out_quantidadeExecutada, "
                            "Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal, "
                            "Out_descricaoProcedimento, Out_registroANVISA, Out_codigoRefFabricante, "
                            "Out_autorizacaoFuncionamento, Out_itemVinculado, Rec_ValorGlosa, Rec_ValorParcial, "
                            "Rec_ValorFinal, Out_RecMotivo";
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM vestrel35_guias.consulta_outrasdespesas "
                                        "WHERE GuID=%2 UNION SELECT %1 FROM vestrel35_guias.consulta_outrasdespesas "
                                        "WHERE GuID=%3) u")
                             .arg(out)
                             .arg(id)
                             .arg(copia)),
                  2);
        // Closes the same gap as for the lines: the UNION above would also return 2 if no expense
        // had been copied.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.consulta_outrasdespesas WHERE GuID=%1")
                             .arg(copia)),
                  2);
    }
}

// Missing procedure lines make an appeal fail, but missing expenses must not. Kind "S" is the
// telling run, since fonte() gives "C" no expenses in either case.
TEST_P(GuiasRecursoTest, WithoutExpensesIsStillOk)
{
    const int id = fonte(true, false);
    EXPECT_EQ(clona(id), "OK");
    EXPECT_EQ(
        contar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1")
                   .arg(copiaDe(id))),
        2);
}

// Eight threads appeal the same guide at once. The check for an existing copy and the insertion
// have to act as one step, or two desks could both find no copy and both create one.
TEST_P(GuiasRecursoTest, EightDesksAppealingOneGuideGetOneOk)
{
    const int id = fonte();
    std::mutex m;
    QStringList respostas;
    std::vector<std::unique_ptr<QThread>> ts;
    for (int t = 0; t < 8; ++t)
        ts.emplace_back(QThread::create([&] {
            // Holds either the answer or the error text. An error is therefore listed among the
            // answers, breaks the expected split of 1 and 7 and is printed with it.
            QString r;
            try {
                auto c = makeTestConnection();
                r = ClonaGuia(*c, 1, "desk", id, tipo());
            } catch (const AppError &e) {
                r = e.message();
            }
            std::lock_guard<std::mutex> g(m);
            respostas << r;
        }));
    for (auto &t : ts)
        t->start();
    for (auto &t : ts)
        t->wait();
    EXPECT_EQ(respostas.count("OK"), 1) << respostas.join(", ").toStdString();
    EXPECT_EQ(respostas.count("EXISTE"), 7) << respostas.join(", ").toStdString();
    EXPECT_EQ(copias(id), 1);
}

INSTANTIATE_TEST_SUITE_P(Tipos, GuiasRecursoTest, ::testing::Values("C", "S"));

// Uses kind "S" because fonte() gives expenses to this kind alone, and the connection has to be
// lost after the lines are written and before the expenses are finished. The copy must then vanish
// from all three tables.
TEST(GuiasRecursoConexao, LostBetweenLinesAndExpensesLeavesNoCopy)
{
    TestDatabase::reset(kTabelasGuiasRecurso);
    auto conn = makeTestConnection();
    const int id = GerarGuia(*conn, 1, "o", "S", QDateTime(QDate(2026, 5, 4), QTime(9, 0)), 30001, 1, "225125", 35001);
    conn->execute(linha(id, "40301010"));
    conn->execute(despesa(id, 1));
    auto contar = [&](const char *sql) {
        QSqlQuery q = conn->exec(QString::fromLatin1(sql));
        q.next();
        return q.value(0).toInt();
    };
    const char *const guias = "SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao";
    const char *const linhas = "SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos";
    const char *const despesas = "SELECT COUNT(*) FROM vestrel35_guias.consulta_outrasdespesas";
    // Taken after the source is complete, so its own guide, line and expense are part of the
    // baseline.
    const int antes = contar(guias), linhasAntes = contar(linhas), despesasAntes = contar(despesas);
    // test only: the copy of an expense waits long enough to be killed
    TestDatabase::execAsRoot("CREATE OR REPLACE TRIGGER vestrel35_guias.tr_teste_despesa_lenta BEFORE INSERT ON "
                             "vestrel35_guias.consulta_outrasdespesas FOR EACH ROW BEGIN "
                             "IF NEW.Con_Codigo = -1 AND NEW.GuID <> "
                             + QString::number(id) + " THEN DO SLEEP(30); END IF; END");
    QString erro;
    // Created before the copying thread starts, so that it is already watching when the trigger
    // begins its 30 second sleep.
    ConnectionKiller killer(QStringLiteral("INFO = 'DO SLEEP(30)'")); // the copy waiting in its expense lines
    std::unique_ptr<QThread> t(QThread::create([&] {
        auto c = makeTestConnection();
        try {
            ClonaGuia(*c, 1, "x", id, "S");
            erro = "no error";
        } catch (const AppError &e) {
            // An empty message is replaced, so after the thread ends an empty erro can no longer
            // mean that an exception was caught.
            erro = e.message().isEmpty() ? "error" : e.message();
        }
    }));
    t->start();
    // After this wait erro can be read without a lock, as the thread that writes it has finished.
    t->wait();
    const bool matou = killer.join();
    // Dropped before the first assertion. A failing ASSERT leaves the test at once, and a trigger
    // left behind would slow down later tests that copy expenses.
    TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_guias.tr_teste_despesa_lenta");
    // If the sleeping statement was not caught, the checks below would prove nothing about a lost
    // connection, so the test stops here.
    ASSERT_TRUE(matou) << "the expense copy was never seen waiting: " << erro.toStdString() << killer.error().toStdString();
    EXPECT_NE(erro, "no error") << erro.toStdString();
    EXPECT_FALSE(erro.isEmpty());
    // The guide and its line had been written before the connection was lost, so unchanged counts
    // show that they were undone together with the expense.
    EXPECT_EQ(contar(guias), antes);
    EXPECT_EQ(contar(linhas), linhasAntes);
    EXPECT_EQ(contar(despesas), despesasAntes);
}

TEST(GuiasDemo, NumbersFollowTheDemoGuidesAndTheDemoAppealExists)
{
    TestDatabase::reset(kTabelasGuiasRecurso);
    auto conn = makeTestConnection();
    // Clinic 1 already has demo guides, so its numbering goes on from them, whereas a clinic
    // without any guide or number starts at 0000000001.
    EXPECT_EQ(GeraNumGuia(*conn, 1), "0000047006");
    // The demo data already holds an appeal of guide 47004 that is not cancelled, so no copy is
    // made on this first call.
    EXPECT_EQ(ClonaGuia(*conn, 1, "x", 47004, "C"), "EXISTE");
    EXPECT_EQ(ClonaGuia(*conn, 1, "x", 47001, "C"), "OK");
    EXPECT_EQ(ClonaGuia(*conn, 1, "x", 47002, "S"), "OK");
    EXPECT_EQ(ClonaGuia(*conn, 1, "x", 47003, "C"), "FALHA"); // a fee guide
}

} // namespace guias_recurso_test

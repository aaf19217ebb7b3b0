// SP/SADT guide models without widgets: the two tables, saving a guide's executed lines as a
// model (one transaction), removing a model with its exams, the registry's exam statements and
// the clinic scope of all of them.
#include "AppError.h"
#include "GuiaTela.h"
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "ModelosSADT.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace modelos_sadt_test {

namespace {

// guia() writes 30001 into each guide as its operator. Saving such a guide under kOpB therefore
// shows that the model takes the operator passed in, not the guide's own.
constexpr qint64 kOpA = 30001;
constexpr qint64 kOpB = 30002;

// The statement is added to the failure text because several tests build theirs with arg(). A
// failure ends this helper only; the calling test goes on, with the failure recorded.
void execModelos(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
}

// Every value is turned into text, so numbers are compared as strings and NULL looks the same as
// an empty string. Rows keep the server's order, so a query that returns several needs an ORDER BY
// to be compared reliably.
QList<QStringList> rows(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    QList<QStringList> out;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i).toString();
        out << r;
    }
    return out;
}

// First column of the first row, or an empty string when there is none. A failed query also ends
// up here as empty, but rows() has already recorded the failure.
QString umValorModelos(const QString &sql)
{
    const auto r = rows(sql);
    return r.isEmpty() ? QString() : r.first().value(0);
}

// A guide of the clinic with the given lines (code, quantity); returns its GuID.
int guia(qint64 cliId, const QList<QPair<QString, int>> &linhas)
{
    // EXPECT_TRUE is used because the function returns a value, which rules out ASSERT_TRUE.
    QSqlQuery q(TestDatabase::connection());
    EXPECT_TRUE(q.exec(
        QStringLiteral(
            "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, "
            "GuiLog, "
            "GuiStatus, GuValida, VersaoTISS, PacCodigo, OpNumero, NumGuiaPrestador, NomePaciente, AtendimentoRN, "
            "CodigoOperadora, NomeContratadoExecutante) VALUES (%1, NOW(), -1, 'O', 'S', 'log antigo', 'A', 'V', 9, "
            "35001, 30001, NULL, 'Paciente', 'N', 'x', 'x')")
            .arg(cliId)))
        << q.lastError().text().toStdString();
    // Read before the lines are inserted, since they need it as their GuiID.
    const int guId = q.lastInsertId().toInt();
    // Procedure ids count up from 33010, one per line, whatever the code or quantity. Two lines
    // with the same code thus get 33010 and 33011, which lets a test tell them apart, and a line
    // of quantity 0 uses up a number too.
    int proId = 33010;
    for (const auto &l : linhas)
        execModelos(
            QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, Pro_ID, "
                           "CodigoProcedimento, Descricao, Qtde) VALUES (%1, 'P', %2, %3, 'Linha', %4)")
                .arg(guId)
                .arg(proId++)
                .arg(TestDatabase::literal(l.first))
                .arg(l.second));
    return guId;
}

// The tests call ModelosSADT directly and then read the tables back through TestDatabase's
// connection, so what they check is what was stored and not what the call reported. Dialog answers
// are queued before the call that needs them.
class ModelosSADTTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"guia_modelo_spsadt", "guia_modelo_spsadt_proced", "vestrel35_guias.guia_tuss_novopadrao",
                             "vestrel35_guias.guia_tuss_novopadraoprocedimentos"});
        // The demo models are left out: these tests count every row.
        TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.guia_modelo_spsadt; "
                                                "DELETE FROM vestrel35_clientes.guia_modelo_spsadt_proced"));
        TestSession::loginAs(TestSession::User::Administrador);
        // Borrowed from the data module: the fixture uses the connection but does not delete it.
        conn = DmClinica->UniConnectionCliente;
    }
    // Runs after a failed test body as well. A trigger left behind would make later inserts or
    // deletes on these tables sleep for 30 seconds per row. IF EXISTS is needed because just two
    // of the tests create it.
    void TearDown() override
    {
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_modelo_dorme"));
    }
    // Saves for clinic 1 on the shared connection. A test that has its connection cut must call
    // salvarComoModelo itself with a connection of its own.
    ModelosSADT::Gravacao salva(int guId, qint64 opId = kOpA)
    {
        return ModelosSADT::salvarComoModelo(*conn, 1, opId, guId);
    }
    // Counts the models of all clinics, so rows a test plants for the branch are included in the
    // number it expects.
    int modelos() { return umValorModelos(QStringLiteral("SELECT COUNT(*) FROM guia_modelo_spsadt")).toInt(); }
    int exames() { return umValorModelos(QStringLiteral("SELECT COUNT(*) FROM guia_modelo_spsadt_proced")).toInt(); }

    DbConnection *conn = nullptr;
};

} // namespace

// Compares the full column list in table order, so an added, moved or retyped column fails here.
// COLUMN_TYPE is compared as the server prints it, with the display width, as in bigint(20).
TEST_F(ModelosSADTTest, TablesHaveTheirColumnsKeysAndIndexes)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, EXTRA FROM information_schema.COLUMNS "
                                  "WHERE TABLE_SCHEMA='vestrel35_clientes' AND TABLE_NAME='guia_modelo_spsadt' "
                                  "ORDER BY ORDINAL_POSITION")),
              (QList<QStringList>{{"id_guia", "bigint(20)", "NO", "auto_increment"},
                                  {"cli_id", "bigint(20)", "NO", ""},
                                  {"op_id", "bigint(20)", "NO", ""},
                                  {"guiamod_titulo", "varchar(50)", "NO", ""},
                                  {"guiamod_data", "date", "YES", ""}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, EXTRA FROM information_schema.COLUMNS "
                                  "WHERE TABLE_SCHEMA='vestrel35_clientes' AND TABLE_NAME='guia_modelo_spsadt_proced' "
                                  "ORDER BY ORDINAL_POSITION")),
              (QList<QStringList>{{"id_tabela", "bigint(20)", "NO", "auto_increment"},
                                  {"id_guia", "bigint(20)", "NO", ""},
                                  {"pro_id", "bigint(20)", "YES", ""},
                                  {"pro_codigo", "varchar(10)", "YES", ""},
                                  {"pro_qtde", "int(11)", "YES", ""},
                                  {"guia_data", "date", "YES", ""}}));
    // Keys: the primary keys, the clinic's list of an operator by title (not unique: titles
    // repeat), the exams of a model.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) "
                  "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='vestrel35_clientes' "
                  "AND TABLE_NAME LIKE 'guia_modelo_spsadt%' GROUP BY TABLE_NAME, INDEX_NAME, NON_UNIQUE "
                  "ORDER BY TABLE_NAME, INDEX_NAME")),
              (QList<QStringList>{{"guia_modelo_spsadt", "ix_guia_modelo_spsadt", "1", "cli_id,op_id,guiamod_titulo"},
                                  {"guia_modelo_spsadt", "PRIMARY", "0", "id_guia"},
                                  {"guia_modelo_spsadt_proced", "ix_guia_modelo_spsadt_proced_guia", "1", "id_guia"},
                                  {"guia_modelo_spsadt_proced", "PRIMARY", "0", "id_tabela"}}));
}

TEST_F(ModelosSADTTest, SaveStoresTheNameInCapitalsAndARowPerExecutedLine)
{
    // Two units of one code as two lines, a line of quantity 2 and a line not executed.
    const int g = guia(1, {{"40302040", 1}, {"40302040", 1}, {"01010840", 2}, {"40304361", 0}});
    // Log and validation are joined into one string and taken before the save, so a single
    // comparison at the end covers both.
    const QString antes = umValorModelos(QStringLiteral("SELECT CONCAT(GuiLog, '|', GuValida) FROM "
                                                        "vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1")
                                             .arg(g));
    ScriptedDialogs dialogs;
    // The typed name has blanks at both ends and two in the middle. The outer ones are trimmed and
    // the inner two kept, which gives "EXAMES  DE ROTINA".
    dialogs.answerInput(QStringLiteral("  exames  de rotina "), ModelosSADT::kPromptNome);
    const auto r = salva(g);
    // Fatal on purpose: the queries below use r.idGuia, which means nothing unless the model was
    // stored.
    ASSERT_EQ(r.resultado, ModelosSADT::Resultado::Gravado);
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Input)->caption, ModelosSADT::kCaptionNome);
    // The date is compared with CURDATE() on the server, so the clock and date format of the test
    // machine play no part.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT cli_id, op_id, guiamod_titulo, guiamod_data = CURDATE() FROM guia_modelo_spsadt")),
        (QList<QStringList>{{"1", "30001", "EXAMES  DE ROTINA", "1"}}));
    // Equal codes are not merged: the two lines of 40302040 stay two rows of quantity 1, while the
    // line of quantity 2 stays one row. Ordering by id_tabela checks that they were written in the
    // guide's order.
    EXPECT_EQ(rows(QStringLiteral("SELECT pro_codigo, pro_qtde, guia_data = CURDATE() FROM guia_modelo_spsadt_proced "
                                  "WHERE id_guia=%1 ORDER BY id_tabela")
                       .arg(r.idGuia)),
              (QList<QStringList>{{"40302040", "1", "1"}, {"40302040", "1", "1"}, {"01010840", "2", "1"}}));
    // The guide's lines carry 33010 to 33013. The last has quantity 0, so its id is the one
    // missing here.
    EXPECT_EQ(
        umValorModelos(QStringLiteral("SELECT GROUP_CONCAT(pro_id ORDER BY id_tabela) FROM guia_modelo_spsadt_proced")),
        QStringLiteral("33010,33011,33012"));
    // The guide itself is left as it was: no log line, validation unchanged.
    EXPECT_EQ(
        umValorModelos(QStringLiteral("SELECT CONCAT(GuiLog, '|', GuValida) FROM vestrel35_guias.guia_tuss_novopadrao "
                                      "WHERE GuID=%1")
                           .arg(g)),
        antes);
}

TEST_F(ModelosSADTTest, SaveRefusesAndStopsWithoutWriting)
{
    // This guide has enough executed lines, so each refusal of it below is due to the name alone.
    const int g = guia(1, {{"40302040", 1}, {"40304361", 1}});
    ScriptedDialogs dialogs;
    // One executed line (and another clinic's guide, whose lines are never read): the message.
    for (int outra : {guia(1, {{"40302040", 1}, {"40304361", 0}}), guia(2, {{"40302040", 1}, {"40304361", 1}})}) {
        // No name is queued in this loop, just the message. The second guide has two executed
        // lines, but it belongs to clinic 2 while salva() asks for clinic 1, so it counts as
        // having none.
        dialogs.answerMessageBox(Dialogs::Ok, ModelosSADT::kPoucosExames);
        EXPECT_EQ(salva(outra).resultado, ModelosSADT::Resultado::PoucosExames);
    }
    // An empty or cancelled name: silent.
    dialogs.answerInput(QStringLiteral("   "));
    // Three blanks trim to an empty name and give the same result as cancelling. No message box is
    // queued for either case.
    EXPECT_EQ(salva(g).resultado, ModelosSADT::Resultado::SemNome);
    dialogs.cancelInput();
    EXPECT_EQ(salva(g).resultado, ModelosSADT::Resultado::SemNome);
    // Over 50 characters: the field's limit, never the server's error.
    dialogs.answerInput(QString(51, QLatin1Char('a')));
    dialogs.answerMessageBox(Dialogs::Ok, ModelosSADT::kTamanhoMaximo);
    EXPECT_EQ(salva(g).resultado, ModelosSADT::Resultado::NomeLongo);
    // Checked once after all five refusals, so a row written by any of them would show up here.
    EXPECT_EQ(modelos(), 0);
    EXPECT_EQ(exames(), 0);
    // Exactly 50 fits.
    dialogs.answerInput(QString(50, QLatin1Char('a')));
    // The limit is inclusive and matches the varchar(50) of guiamod_titulo: 50 characters are
    // stored, 51 refused. The guide that was refused before can still be saved.
    EXPECT_EQ(salva(g).resultado, ModelosSADT::Resultado::Gravado);
}

TEST_F(ModelosSADTTest, ARepeatedNameIsRefusedForTheOperatorAndClinicOnly)
{
    const int g = guia(1, {{"40302040", 1}, {"40304361", 1}});
    // The registry may have stored a title as typed: it still counts.
    execModelos(
        QStringLiteral("INSERT INTO guia_modelo_spsadt (cli_id, op_id, guiamod_titulo) VALUES (1, 30001, ' exames ')"));
    // Same name and same operator as the second save below, but in clinic 2. It must not block
    // that save.
    execModelos(
        QStringLiteral("INSERT INTO guia_modelo_spsadt (cli_id, op_id, guiamod_titulo) VALUES (2, 30002, 'EXAMES')"));
    ScriptedDialogs dialogs;
    // "Exames" has to match the stored ' exames ', so the comparison ignores both case and outer
    // blanks.
    dialogs.answerInput(QStringLiteral("Exames"));
    dialogs.answerMessageBox(Dialogs::Ok, ModelosSADT::kNomeExiste);
    EXPECT_EQ(salva(g).resultado, ModelosSADT::Resultado::NomeExiste);
    // The two planted rows and nothing else.
    EXPECT_EQ(modelos(), 2);
    EXPECT_EQ(exames(), 0);
    // Another operator of the clinic (the branch has one of that name for its own operator).
    dialogs.answerInput(QStringLiteral("Exames"));
    // Clinic 1 with operator 30002 shares the clinic with one planted row and the operator with
    // the other. Since neither blocks it, the name must be unique for the pair, not for either one
    // alone.
    EXPECT_EQ(salva(g, kOpB).resultado, ModelosSADT::Resultado::Gravado);
    EXPECT_EQ(umValorModelos(QStringLiteral("SELECT COUNT(*) FROM guia_modelo_spsadt WHERE cli_id=1 AND op_id=30002 "
                                            "AND guiamod_titulo='EXAMES'")),
              QStringLiteral("1"));
}

// Header and exams have to be written in one transaction. The test holds the save open between the
// two inserts, kills its connection there and expects no trace of the header.
TEST_F(ModelosSADTTest, AConnectionCutBetweenHeaderAndExamsLeavesNoModel)
{
    const int g = guia(1, {{"40302040", 1}, {"40304361", 1}});
    // The sleep makes the first exam insert hang once the header is already in, which gives the
    // killer time to hit that exact point. The result goes into a variable because a trigger may
    // not return a result set.
    TestDatabase::execAsRoot(QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_modelo_dorme BEFORE INSERT ON "
                                            "vestrel35_clientes.guia_modelo_spsadt_proced "
                                            "FOR EACH ROW SET @tst = SLEEP(30)"));
    // A connection of its own, because it is going to be killed; the shared one has to stay usable
    // for the other tests.
    auto c = makeTestConnection();
    ScriptedDialogs dialogs;
    dialogs.answerInput(QStringLiteral("Cortado"));
    dialogs.answerMessageBox(Dialogs::Ok, ModelosSADT::kFalhaTransacao);
    // Has to be watching before the save starts, since the save blocks this thread. The second
    // pattern covers a process list that shows the trigger's statement instead of the insert that
    // fired it.
    ConnectionKiller vigia(QStringLiteral(
        "INFO LIKE 'INSERT INTO vestrel35_clientes.guia_modelo_spsadt_proced%' OR INFO LIKE '%SLEEP(30)%'"));
    const auto r = ModelosSADT::salvarComoModelo(*c, 1, kOpA, g);
    // Proves that the cut took place. Without it, a save that failed for some other reason would
    // pass the checks below.
    EXPECT_TRUE(vigia.join()) << vigia.error().toStdString();
    // A lost connection comes back as a result, after a message to the user, and not as an
    // exception. Removal differs: there the database error reaches the caller.
    EXPECT_EQ(r.resultado, ModelosSADT::Resultado::Falhou);
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Information);
    // Counted through another connection than the killed one, so a header that had been committed
    // on its own would be seen.
    EXPECT_EQ(modelos(), 0);
    EXPECT_EQ(exames(), 0);
}

TEST_F(ModelosSADTTest, RemovalTakesModelAndExamsOfTheClinicOnly)
{
    execModelos(QStringLiteral("INSERT INTO guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo) VALUES "
                               "(959101, 1, 30001, 'A'), (959102, 2, 30006, 'B')"));
    execModelos(QStringLiteral(
        "INSERT INTO guia_modelo_spsadt_proced (id_guia, pro_id, pro_codigo, pro_qtde) VALUES "
        "(959101, 33010, '40301583', 1), (959101, 33011, '40301630', 2), (959102, 33029, '10101012', 1)"));
    // Tried first, so that the checks at the end cover both calls: the refused one must have left
    // 959102 and its exam in place. The refusal is a plain false, not an exception.
    EXPECT_FALSE(ModelosSADT::remove(*conn, 1, 959102)); // the branch's
    EXPECT_TRUE(ModelosSADT::remove(*conn, 1, 959101));
    EXPECT_EQ(rows(QStringLiteral("SELECT id_guia FROM guia_modelo_spsadt")), (QList<QStringList>{{"959102"}}));
    // One row is left of three: both exams of 959101 went with their model, and the branch's exam
    // stayed.
    EXPECT_EQ(rows(QStringLiteral("SELECT id_guia FROM guia_modelo_spsadt_proced")), (QList<QStringList>{{"959102"}}));
}

TEST_F(ModelosSADTTest, RemovalCutBetweenItsTwoDeletesLeavesBoth)
{
    execModelos(QStringLiteral("INSERT INTO guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo) VALUES "
                               "(959101, 1, 30001, 'A')"));
    execModelos(QStringLiteral("INSERT INTO guia_modelo_spsadt_proced (id_guia, pro_id, pro_codigo, pro_qtde) VALUES "
                               "(959101, 33010, '40301583', 1), (959101, 33011, '40301630', 2)"));
    // The sleep sits on the delete of the model's own row. With the exams deleted first, the cut
    // falls after their delete and before the model's, where a removal without a transaction would
    // leave a model with no exams.
    TestDatabase::execAsRoot(QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_modelo_dorme BEFORE DELETE ON "
                                            "vestrel35_clientes.guia_modelo_spsadt FOR EACH ROW SET @tst = SLEEP(30)"));
    auto c = makeTestConnection();
    // The blank and WHERE after the table name keep the pattern from matching the delete on
    // guia_modelo_spsadt_proced, whose name begins the same way. A kill during that earlier delete
    // would test a different moment.
    ConnectionKiller vigia(QStringLiteral(
        "INFO LIKE 'DELETE FROM vestrel35_clientes.guia_modelo_spsadt WHERE%' OR INFO LIKE '%SLEEP(30)%'"));
    EXPECT_THROW(ModelosSADT::remove(*c, 1, 959101), EDatabaseError);
    EXPECT_TRUE(vigia.join()) << vigia.error().toStdString();
    // The model is still there, and so are both exams, whose delete had already run and was rolled
    // back.
    EXPECT_EQ(modelos(), 1);
    EXPECT_EQ(exames(), 2);
}

TEST_F(ModelosSADTTest, RegistryStatementsReachOnlyTheClinicsModels)
{
    execModelos(QStringLiteral("INSERT INTO guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo) VALUES "
                               "(959101, 1, 30001, 'A'), (959102, 2, 30006, 'B')"));
    // A fixed day instead of today shows that the stored dates are the ones passed in.
    const QDate dia(2026, 3, 4);
    EXPECT_TRUE(ModelosSADT::incluiExame(*conn, 1, 959101, 33010, QStringLiteral("01010840"), 3, dia));
    // The model exists but belongs to clinic 2, so the clinic check has to be part of the insert.
    // The caller just gets false.
    EXPECT_FALSE(ModelosSADT::incluiExame(*conn, 1, 959102, 33029, QStringLiteral("10101012"), 1, dia));
    execModelos(
        QStringLiteral("INSERT INTO guia_modelo_spsadt_proced (id_tabela, id_guia, pro_id, pro_codigo, pro_qtde) "
                       "VALUES (959201, 959102, 33029, '10101012', 1)"));
    // incluiExame answers true or false without the new row's id, so the id is looked up for the
    // calls below.
    const QString meu =
        umValorModelos(QStringLiteral("SELECT id_tabela FROM guia_modelo_spsadt_proced WHERE id_guia=959101"));
    EXPECT_EQ(umValorModelos(QStringLiteral("SELECT CONCAT(pro_codigo, '/', pro_qtde, '/', guia_data) FROM "
                                            "guia_modelo_spsadt_proced WHERE id_tabela=%1")
                                 .arg(meu)),
              QStringLiteral("01010840/3/2026-03-04"));

    // Zero is accepted as a quantity, and so is -2 further down: this function sets no lower
    // limit. The date passed in replaces the old one, moving from 4 to 5 March.
    EXPECT_TRUE(ModelosSADT::alteraQuantidade(*conn, 1, meu.toLongLong(), 0, dia.addDays(1)));
    // Row 959201 exists but hangs on the branch's model. An exam row has no clinic column, so its
    // clinic has to be found through its model.
    EXPECT_FALSE(ModelosSADT::alteraQuantidade(*conn, 1, 959201, 7, dia));
    EXPECT_TRUE(ModelosSADT::alteraQuantidade(*conn, 1, meu.toLongLong(), -2, dia.addDays(1)));
    EXPECT_EQ(umValorModelos(QStringLiteral("SELECT CONCAT(pro_qtde, '/', guia_data) FROM guia_modelo_spsadt_proced "
                                            "WHERE id_tabela=%1")
                                 .arg(meu)),
              QStringLiteral("-2/2026-03-05"));
    EXPECT_FALSE(ModelosSADT::excluiExame(*conn, 1, 959201));
    EXPECT_TRUE(ModelosSADT::excluiExame(*conn, 1, meu.toLongLong()));
    // The branch's row still has quantity 1, so neither the refused change to 7 nor the refused
    // delete reached it.
    EXPECT_EQ(rows(QStringLiteral("SELECT id_tabela, pro_qtde FROM guia_modelo_spsadt_proced")),
              (QList<QStringList>{{"959201", "1"}}));

    // A title over 50 characters never reaches the server.
    EXPECT_THROW(ModelosSADT::criaModelo(*conn, 1, kOpA, QString(51, QLatin1Char('x')), dia), AppError);
    // Here the title is kept as typed, with its leading blank and small letters, whereas
    // salvarComoModelo trims and capitalises. This is how a title like ' exames ' can exist for
    // the repeated-name check to find.
    const qint64 novo = ModelosSADT::criaModelo(*conn, 1, kOpA, QStringLiteral(" Título como digitado"), dia);
    EXPECT_EQ(
        umValorModelos(QStringLiteral("SELECT CONCAT(cli_id, '/', op_id, '/', guiamod_titulo, '/', guiamod_data) FROM "
                                      "guia_modelo_spsadt WHERE id_guia=%1")
                           .arg(novo)),
        QStringLiteral("1/30001/ Título como digitado/2026-03-04"));
}

} // namespace modelos_sadt_test

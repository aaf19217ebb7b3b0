// What the user reads when the server refuses a write, is lost in the middle of one or cannot
// be reached. Each refusal is provoked for real on the test server, through a dataset and
// through the statement builder, outside a transaction and inside one; the action runs as an
// event handler does, so what it throws reaches the program's handler at the top of the event
// loop and its error box. The box shows the program's own Portuguese message, never the
// server's text; the server's text goes to the log with its code; the error still carries the
// code and the SQLSTATE; and nothing of the refused write is kept.
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "DbEndpoint.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "Dialogs.h"
#include "LogCapture.h"
#include "ScriptedDialogs.h"
#include "LegendaColuna.h"
#include "ServerErrors.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QSqlQuery>

#include <functional>
#include <set>

namespace {

const QString kTabela = QStringLiteral("vestrel35_clientes.tst_erros");
const QString kPai = QStringLiteral("vestrel35_clientes.tst_erros_pai");

// Runs `action` as an event handler runs: what it throws reaches the program's handler at the
// top of the event loop, which shows it in the default error box.
void asAnEventHandler(const std::function<void()> &action)
{
    QMetaObject::invokeMethod(qApp, action, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}

class ServerErrorsTest : public ::testing::Test
{
public: // the cases' writes reach the fixture's helpers
    void SetUp() override
    {
        TestDatabase::execAsRoot(QStringLiteral(
            "DROP TRIGGER IF EXISTS vestrel35_clientes.tst_erros_dorme;"
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_erros_pai (Pai_ID INT NOT NULL PRIMARY KEY,"
            " Pai_Nome VARCHAR(20) NOT NULL) ENGINE=InnoDB;"
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_erros ("
            " Err_ID INT NOT NULL PRIMARY KEY, Err_Nome VARCHAR(10) NULL, Err_Qtde TINYINT NULL, Err_Pai INT NULL,"
            " Err_Situacao CHAR(1) NOT NULL DEFAULT 'A',"
            " CONSTRAINT fk_tst_erros_pai FOREIGN KEY (Err_Pai) REFERENCES vestrel35_clientes.tst_erros_pai (Pai_ID)"
            ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
            "DELETE FROM vestrel35_clientes.tst_erros; DELETE FROM vestrel35_clientes.tst_erros_pai;"
            "INSERT INTO vestrel35_clientes.tst_erros_pai VALUES (1, 'Um');"
            "INSERT INTO vestrel35_clientes.tst_erros VALUES (1, 'Ana', 5, 1, 'A');"
            // a write of the name "cortada" sleeps, holding a lock that tells who it is
            "CREATE TRIGGER vestrel35_clientes.tst_erros_dorme BEFORE INSERT ON vestrel35_clientes.tst_erros "
            " FOR EACH ROW SET @tst_dorme = IF(NEW.Err_Nome = 'cortada', GET_LOCK('tst_erros_cortada', 0) + "
            " SLEEP(30), 0)"));
        conn = makeTestConnection();
        setUserNoticeHandler(&Dialogs::showNotice); // as the program body installs it
    }
    void TearDown() override
    {
        setUserNoticeHandler({});
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_erros_dorme"));
    }
    // Both tables as they stand.
    static QString stored()
    {
        QSqlQuery q(TestDatabase::connection(QStringLiteral("erros")));
        if (!q.exec(QStringLiteral(
                "SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT_WS('|', Err_ID, Err_Nome, Err_Qtde, Err_Pai, Err_Situacao) "
                "ORDER BY Err_ID) FROM vestrel35_clientes.tst_erros), ' / ', "
                "(SELECT GROUP_CONCAT(Pai_ID ORDER BY Pai_ID) FROM vestrel35_clientes.tst_erros_pai))"))
            || !q.next())
            return QStringLiteral("(unreadable)");
        return q.value(0).toString();
    }
    // A new row of the table through a dataset whose form calls Err_Nome "Nome do paciente"
    // and Err_Pai "Responsável", posted outside of any cached update.
    void insere(int id, const QVariant &nome, const QVariant &pai)
    {
        Dataset ds(conn.get());
        DatasetSql::setSql(ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tst_erros WHERE Err_ID = 0"));
        ds.setFieldCaption(QStringLiteral("Err_Nome"), QStringLiteral("Nome do paciente"));
        ds.setFieldCaption(QStringLiteral("Err_Pai"), QStringLiteral("Responsável"));
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("Err_ID"), id);
        ds.setValue(QStringLiteral("Err_Nome"), nome);
        ds.setValue(QStringLiteral("Err_Pai"), pai);
        ds.post();
    }
    int altera(const QString &coluna, const QVariant &valor)
    {
        return SqlComando::altera(*conn, kTabela)
            .valor(coluna, valor)
            .onde(QStringLiteral("Err_ID = :id"))
            .param(QStringLiteral("id"), 1)
            .executa();
    }
    std::unique_ptr<DbConnection> conn;
    QString socket;
};

TEST_F(ServerErrorsTest, EveryRefusalOfTheServerReachesTheUserAsThePrograms)
{
    const QString lost = ServerErrors::lostConnectionMessage();
    const struct
    {
        const char *oque;
        std::function<void(ServerErrorsTest &)> escreve;
        std::set<int> codigos; // what the server may answer
        QString mensagem;      // what the user reads
        std::function<void(ServerErrorsTest &)> antes = {}, depois = {}; // around the action
        QString naTransacao = {}; // what the user reads inside a transaction, where not the same
    } casos[] = {
        {"a text too long, posted by a dataset that captions its field",
         [](ServerErrorsTest &t) { t.insere(2, QStringLiteral("Bernardete C"), 1); },
         {1406},
         QStringLiteral("O campo \"Nome do paciente\" aceita no máximo 10 caracteres. Nada foi gravado.")},
        {"a text too long, by the statement builder",
         [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Nome"), QStringLiteral("Anastacia R.")); },
         {1406},
         QStringLiteral("O campo \"Nome\" aceita no máximo 10 caracteres. Nada foi gravado.")},
        {"a text too long for a column of one character",
         [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Situacao"), QStringLiteral("AB")); },
         {1406},
         QStringLiteral("O campo \"Situação\" aceita no máximo 1 caractere. Nada foi gravado.")},
        {"a number beyond its column",
         [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Qtde"), 300); },
         {1264},
         QStringLiteral("O valor de \"Quantidade\" está fora dos limites aceitos pelo campo. Nada foi gravado.")},
        {"a text that is no number",
         [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Qtde"), QStringLiteral("dez")); },
         {1366},
         QStringLiteral("O valor de \"Quantidade\" não é válido para o campo. Nada foi gravado.")},
        {"a reference to a row that is not there",
         [](ServerErrorsTest &t) { t.insere(2, QStringLiteral("Bia"), 999); },
         {1452},
         QStringLiteral("O valor informado em \"Responsável\" não existe no cadastro (pode ter sido excluído por outro "
                        "usuário). Nada foi gravado.")},
        {"a row other rows refer to",
         [](ServerErrorsTest &t) {
             SqlComando::exclui(*t.conn, kPai).onde(QStringLiteral("Pai_ID = :p")).param(QStringLiteral("p"), 1).executa();
         },
         {1451},
         QStringLiteral("Este registro não pode ser excluído nem alterado: há outros dados ligados a ele. Nada foi "
                        "gravado.")},
        {"a required value left empty",
         [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Situacao"), QVariant()); },
         {1048},
         QStringLiteral("O campo \"Situação\" deve ser preenchido. Nada foi gravado.")},
        {"a required value not given",
         [](ServerErrorsTest &t) { SqlComando::insere(*t.conn, kPai).valor(QStringLiteral("Pai_ID"), 2).executa(); },
         {1364},
         QStringLiteral("O campo \"Nome\" deve ser preenchido. Nada foi gravado.")},
        {"a key that exists",
         [](ServerErrorsTest &t) { t.insere(1, QStringLiteral("Bia"), 1); },
         {1062},
         QStringLiteral("Já existe um registro com estes dados. Nada foi gravado.")},
        {"any other refusal",
         [](ServerErrorsTest &t) {
             SqlComando::comando(*t.conn, QStringLiteral("UPDATE vestrel35_clientes.tst_erros SET Err_Qtde = "
                                                         "Err_Qtde / 0 WHERE Err_ID = :id"))
                 .param(QStringLiteral("id"), 1)
                 .executa();
         },
         {1365},
         ServerErrors::genericWriteMessage()},
        {"a read of a table that is not there",
         [](ServerErrorsTest &t) {
             Dataset ds(t.conn.get());
             DatasetSql::setSql(ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tst_erros_nenhuma"));
             ds.open();
         },
         {1146},
         ServerErrors::genericReadMessage(),
         {},
         {},
         // a save's transaction is undone whole, whatever fails in it
         ServerErrors::genericWriteMessage()},
        {"the connection lost in the middle of the write",
         [](ServerErrorsTest &t) {
             ConnectionKiller killer(QStringLiteral("ID = IS_USED_LOCK('tst_erros_cortada')"));
             try {
                 t.insere(2, QStringLiteral("cortada"), 1);
             } catch (...) {
                 EXPECT_TRUE(killer.join()) << killer.error().toStdString();
                 throw;
             }
         },
         {2013, 2006, 1927},
         lost},
        {"the server that cannot be reached",
         [](ServerErrorsTest &t) { t.altera(QStringLiteral("Err_Nome"), QStringLiteral("Bia")); },
         {2002},
         ServerErrors::connectFailureMessage(ServerErrors::Acesso::Gravacao, ServerErrors::Servidor{.local = true}),
         [](ServerErrorsTest &t) {
             t.socket = t.conn->socket();
             t.conn->disconnectFromServer();
             t.conn->setSocket(QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid()));
         },
         [](ServerErrorsTest &t) { t.conn->setSocket(t.socket); }},
    };
    const QString before = stored();
    ASSERT_EQ(before, QStringLiteral("1|Ana|5|1|A / 1"));
    for (const auto &c : casos) {
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(c.oque) + (inTransaction ? ", inside a transaction" : ", outside a transaction"));
            const QString mensagem = inTransaction && !c.naTransacao.isEmpty() ? c.naTransacao : c.mensagem;
            ScriptedDialogs dialogs;
            dialogs.acceptError(mensagem);
            LogCapture log;
            int codigo = 0;
            QString estado;
            if (c.antes)
                c.antes(*this);
            asAnEventHandler([&] {
                try {
                    if (inTransaction) {
                        TransactionGuard tx(*conn);
                        c.escreve(*this);
                        tx.commit();
                    } else {
                        c.escreve(*this);
                    }
                } catch (const EDatabaseError &e) {
                    codigo = e.nativeCode();
                    estado = e.sqlState();
                    throw;
                }
            });
            if (c.depois)
                c.depois(*this);
            // the box said the program's message and nothing else
            const ScriptedDialogs::Shown *box = dialogs.last(ScriptedDialogs::Kind::Error);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text, mensagem);
            EXPECT_EQ(dialogs.shown().size(), 1);
            // the error still tells code that tests it what the server said
            EXPECT_TRUE(c.codigos.count(codigo)) << codigo;
            EXPECT_FALSE(estado.isEmpty());
            // the server's text went to the log, with its code, and not to the box
            const QString prefixo = QStringLiteral("Erro do servidor %1 (SQLSTATE %2): ").arg(codigo).arg(estado);
            QString servidor;
            for (const QString &l : log.lines())
                if (l.startsWith(prefixo))
                    servidor = l.mid(prefixo.size());
            EXPECT_FALSE(servidor.isEmpty()) << log.lines().join(u'\n').toStdString();
            if (!servidor.isEmpty()) {
                EXPECT_FALSE(box->text.contains(servidor));
            }
            EXPECT_EQ(stored(), before) << "nothing of the refused write is kept";
        }
    }
    // after the loss the next action reconnects and writes
    EXPECT_NO_THROW(altera(QStringLiteral("Err_Nome"), QStringLiteral("Ana Maria")));
    EXPECT_EQ(stored(), QStringLiteral("1|Ana Maria|5|1|A / 1"));
}

// A read that fails says that the data were not read and never that nothing was saved; nor does
// it name a routine's own parameter as if it were a field.
TEST_F(ServerErrorsTest, AFailedReadSaysSoAndNothingOfSaving)
{
    // a list of a routine that only reads, as its library marks it
    const auto lista = [](ServerErrorsTest &t, const QString &nome) {
        Dataset ds(t.conn.get());
        DatasetSql::setReadingSql(ds,
                                  QStringLiteral("CALL vestrel35_clientes.sp_agendalistaaguardadesistencia(:pCliID, "
                                                 ":pMedID, :pDateID, :pPacNome)"));
        ds.setParam(QStringLiteral("pCliID"), 1);
        ds.setParam(QStringLiteral("pMedID"), 1);
        ds.setParam(QStringLiteral("pDateID"), QDate(2026, 3, 12));
        ds.setParam(QStringLiteral("pPacNome"), nome);
        ds.open();
    };
    const struct
    {
        const char *oque;
        std::function<void(ServerErrorsTest &)> le;
        QString mensagem;
        bool paraOServidor = false;
    } casos[] = {
        {"a search longer than the routine's parameter", [&](ServerErrorsTest &t) { lista(t, QString(10000, u'x')); },
         QStringLiteral("Um texto é mais longo do que o campo aceita.")},
        {"a list opened with the server stopped",
         [](ServerErrorsTest &t) {
             Dataset ds(t.conn.get());
             DatasetSql::setSql(ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tst_erros"));
             ds.open();
         },
         QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. Os dados não foram lidos; "
                        "verifique se ele foi iniciado (./run.sh) e tente novamente."),
         true},
        {"a routine's list opened with the server stopped", [&](ServerErrorsTest &t) { lista(t, QString()); },
         QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. Os dados não foram lidos; "
                        "verifique se ele foi iniciado (./run.sh) e tente novamente."),
         true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oque);
        ScriptedDialogs dialogs;
        dialogs.acceptError(c.mensagem);
        if (c.paraOServidor) {
            socket = conn->socket();
            conn->disconnectFromServer();
            conn->setSocket(QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid()));
        }
        asAnEventHandler([&] { c.le(*this); });
        if (c.paraOServidor)
            conn->setSocket(socket);
        const ScriptedDialogs::Shown *box = dialogs.last(ScriptedDialogs::Kind::Error);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, c.mensagem);
        EXPECT_EQ(dialogs.shown().size(), 1);
    }
}

// A save that fails says that nothing was saved, whatever statement it was running: a routine
// that writes, opened as a dataset (a routine tells nothing by itself: it writes unless its
// library marks it as reading), or any statement inside the save's transaction (a locking read,
// a named lock, a reading routine), since the whole transaction is undone. A routine marked as
// reading, outside a save, still says that the data were not read.
TEST_F(ServerErrorsTest, AFailedSaveSaysNothingWasSavedWhateverItWasRunning)
{
    TestDatabase::execAsRoot(QStringLiteral(
        // a routine that writes (the "cortada" row sleeps in the table's trigger) and answers rows
        "CREATE OR REPLACE PROCEDURE vestrel35_clientes.tst_erros_grava(IN pNome VARCHAR(10)) MODIFIES SQL DATA "
        "BEGIN INSERT INTO vestrel35_clientes.tst_erros (Err_ID, Err_Nome, Err_Pai) VALUES (2, pNome, 1); "
        "SELECT COUNT(*) AS total FROM vestrel35_clientes.tst_erros; END;"
        // a routine that only reads, and sleeps holding the same lock
        "CREATE OR REPLACE PROCEDURE vestrel35_clientes.tst_erros_le() READS SQL DATA "
        "SELECT Err_ID, GET_LOCK('tst_erros_cortada', 0) + SLEEP(30) AS d FROM vestrel35_clientes.tst_erros"));
    struct Limpa
    {
        ~Limpa()
        {
            TestDatabase::execAsRoot(QStringLiteral("DROP PROCEDURE IF EXISTS vestrel35_clientes.tst_erros_grava;"
                                                    "DROP PROCEDURE IF EXISTS vestrel35_clientes.tst_erros_le"));
        }
    } limpa;
    // the server kills the connection of the statement that holds the test's lock as it sleeps
    const auto cortada = [](const std::function<void()> &trabalho, const QString &quem) {
        ConnectionKiller killer(quem);
        try {
            trabalho();
        } catch (...) {
            EXPECT_TRUE(killer.join()) << killer.error().toStdString();
            throw;
        }
    };
    const QString aDormir = QStringLiteral("ID = IS_USED_LOCK('tst_erros_cortada')");
    const auto abre = [](ServerErrorsTest &t, const QString &sql, bool rotinaLe) {
        Dataset ds(t.conn.get());
        if (rotinaLe)
            DatasetSql::setReadingSql(ds, sql);
        else
            DatasetSql::setSql(ds, sql);
        if (ds.hasParam(QStringLiteral("pNome")))
            ds.setParam(QStringLiteral("pNome"), QStringLiteral("cortada"));
        ds.open();
    };
    const QString gravaRotina = QStringLiteral("CALL vestrel35_clientes.tst_erros_grava(:pNome)");
    const QString leRotina = QStringLiteral("CALL vestrel35_clientes.tst_erros_le()");
    // a desk holds the named lock the save queues on
    QSqlDatabase fila = TestDatabase::connection(QStringLiteral("erros-fila"));
    QSqlQuery segura(fila);
    ASSERT_TRUE(segura.exec(QStringLiteral("SELECT GET_LOCK('tst_erros_fila', 0)")) && segura.next()
                && segura.value(0).toInt() == 1);
    const QString parado = QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid());
    const struct
    {
        const char *oque;
        bool naTransacao;
        std::function<void(ServerErrorsTest &)> trabalho;
        QString mensagem;
        bool paraOServidor = false;
    } casos[] = {
        {"a routine that writes, opened as a dataset, the connection lost half-way", false,
         [&](ServerErrorsTest &t) { cortada([&] { abre(t, gravaRotina, false); }, aDormir); },
         ServerErrors::lostConnectionMessage()},
        {"a routine that writes, opened as a dataset, the server stopped", false,
         [&](ServerErrorsTest &t) { abre(t, gravaRotina, false); },
         ServerErrors::connectFailureMessage(ServerErrors::Acesso::Gravacao, ServerErrors::Servidor{.local = true}),
         true},
        {"a routine that only reads, inside a save, the connection lost", true,
         [&](ServerErrorsTest &t) { cortada([&] { abre(t, leRotina, true); }, aDormir); },
         ServerErrors::lostConnectionMessage()},
        {"a locking read of a dataset inside a save, the connection lost", true,
         [&](ServerErrorsTest &t) {
             cortada(
                 [&] {
                     abre(t,
                          QStringLiteral("SELECT Err_ID, GET_LOCK('tst_erros_cortada', 0) + SLEEP(30) AS d "
                                         "FROM vestrel35_clientes.tst_erros WHERE Err_ID = 1 FOR UPDATE"),
                          false);
                 },
                 aDormir);
         },
         ServerErrors::lostConnectionMessage()},
        {"a locking read of the statement builder inside a save, the connection lost", true,
         [&](ServerErrorsTest &t) {
             cortada(
                 [&] {
                     SqlComando::seleciona(*t.conn, QStringLiteral("SELECT Err_ID, GET_LOCK(:nome, 0) + SLEEP(30) AS d "
                                                                   "FROM vestrel35_clientes.tst_erros WHERE Err_ID = "
                                                                   "1 FOR UPDATE"))
                         .param(QStringLiteral("nome"), QStringLiteral("tst_erros_cortada"))
                         .abre();
                 },
                 aDormir);
         },
         ServerErrors::lostConnectionMessage()},
        {"a named lock awaited inside a save, the connection lost", true,
         [&](ServerErrorsTest &t) {
             cortada(
                 [&] {
                     Dataset ds(t.conn.get());
                     DatasetSql::setSql(ds, QStringLiteral("SELECT GET_LOCK(:pNome, 60) AS ok"));
                     ds.setParam(QStringLiteral("pNome"), QStringLiteral("tst_erros_fila"));
                     ds.open();
                 },
                 QStringLiteral("STATE = 'User lock' AND INFO LIKE '%tst_erros_fila%'"));
         },
         ServerErrors::lostConnectionMessage()},
        // the other side of the rule: a routine its library marks as reading, outside a save
        {"a routine marked as reading, the connection lost", false,
         [&](ServerErrorsTest &t) { cortada([&] { abre(t, leRotina, true); }, aDormir); },
         ServerErrors::lostConnectionReadMessage()},
    };
    const QString before = stored();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oque);
        ScriptedDialogs dialogs;
        dialogs.acceptError(c.mensagem);
        if (c.paraOServidor) {
            socket = conn->socket();
            conn->disconnectFromServer();
            conn->setSocket(parado);
        }
        asAnEventHandler([&] {
            if (c.naTransacao) {
                TransactionGuard tx(*conn);
                c.trabalho(*this);
                tx.commit();
            } else {
                c.trabalho(*this);
            }
        });
        if (c.paraOServidor)
            conn->setSocket(socket);
        const ScriptedDialogs::Shown *box = dialogs.last(ScriptedDialogs::Kind::Error);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, c.mensagem);
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(stored(), before) << "nothing of the save is kept";
    }
    segura.exec(QStringLiteral("DO RELEASE_LOCK('tst_erros_fila')"));
    // the next action reconnects and writes through the same routine
    Dataset ds(conn.get());
    DatasetSql::setSql(ds, gravaRotina);
    ds.setParam(QStringLiteral("pNome"), QStringLiteral("Bia"));
    ds.open();
    EXPECT_EQ(ds.value(QStringLiteral("total")).toInt(), 2);
}

// What a connect that failed in the middle of the work says: the server the settings name (this
// computer's, or the clinic's by its host) and what was not done.
TEST(ServerErrorsMessages, AStoppedServerIsNamedWithWhatWasNotDone)
{
    using ServerErrors::Acesso;
    const ServerErrors::Servidor local{.local = true};
    const ServerErrors::Servidor clinica{.local = false, .host = QStringLiteral("srv-clinica")};
    const struct
    {
        Acesso acesso;
        ServerErrors::Servidor servidor;
        const char *mensagem;
    } casos[] = {
        {Acesso::Gravacao, local,
         "Não foi possível conectar ao servidor de dados deste computador. Nada foi gravado; verifique se ele foi "
         "iniciado (./run.sh) e tente novamente."},
        {Acesso::Leitura, local,
         "Não foi possível conectar ao servidor de dados deste computador. Os dados não foram lidos; verifique se "
         "ele foi iniciado (./run.sh) e tente novamente."},
        {Acesso::Indefinido, local,
         "Não foi possível conectar ao servidor de dados deste computador. Verifique se ele foi iniciado (./run.sh) "
         "e tente novamente."},
        {Acesso::Gravacao, clinica,
         "Não foi possível conectar ao servidor de dados da clínica (srv-clinica). Nada foi gravado; verifique se ele "
         "está ligado e ao alcance da rede e tente novamente."},
        {Acesso::Leitura, clinica,
         "Não foi possível conectar ao servidor de dados da clínica (srv-clinica). Os dados não foram lidos; "
         "verifique se ele está ligado e ao alcance da rede e tente novamente."},
        {Acesso::Indefinido, clinica,
         "Não foi possível conectar ao servidor de dados da clínica (srv-clinica). Verifique se ele está ligado e ao "
         "alcance da rede e tente novamente."},
    };
    for (const auto &c : casos) {
        const QString m = ServerErrors::connectFailureMessage(c.acesso, c.servidor, 2002);
        EXPECT_EQ(m.toStdString(), c.mensagem);
        EXPECT_FALSE(m.contains(QStringLiteral("internet")));
    }
    // an account refused says so, and what was not done
    EXPECT_EQ(ServerErrors::connectFailureMessage(Acesso::Leitura, clinica, 1045),
              QStringLiteral("O servidor de dados recusou o acesso deste terminal. Os dados não foram lidos."));
    EXPECT_EQ(ServerErrors::connectFailureMessage(Acesso::Gravacao, local, 1049),
              QStringLiteral("O banco de dados não foi encontrado no servidor. Nada foi gravado."));
    // a name past what a message holds is cut
    const QString longo(10004, u'a');
    const QString m =
        ServerErrors::connectFailureMessage(Acesso::Leitura, ServerErrors::Servidor{.local = false, .host = longo});
    EXPECT_LT(m.size(), 250);

    // which server the settings name: a socket or a loopback host is this computer's
    const struct
    {
        const char *host;
        const char *socket;
        bool local;
        const char *nome;
    } servidores[] = {
        {"", "/run/vestrel/mysql.sock", true, ""},
        {"localhost", "/run/x.sock", true, ""},
        {"", "", true, ""},
        {"127.0.0.1", "", true, ""},
        {"localhost", "", true, ""},
        {"::1", "", true, ""},
        {"srv-clinica", "", false, "srv-clinica"},
        {"192.168.0.10", "/run/x.sock", false, "192.168.0.10"},
    };
    for (const auto &c : servidores) {
        const ServerErrors::Servidor s = ServerErrors::Servidor::de(
            DbEndpoint::choose(QString::fromUtf8(c.host), 3306, QString::fromUtf8(c.socket)));
        EXPECT_EQ(s.local, c.local) << c.host << " " << c.socket;
        EXPECT_EQ(s.host.toStdString(), c.nome) << c.host;
    }
}

// A name of the clinic's server that the network does not know (2005) is told as a name not
// found, with what was not done: no server to turn on or to start.
TEST(ServerErrorsMessages, AServerNameNotFoundIsToldAsSuch)
{
    using ServerErrors::Acesso;
    const ServerErrors::Servidor clinica{.local = false, .host = QStringLiteral("srv-clinica.invalid")};
    const QString nome = QStringLiteral("O nome do servidor de dados da clínica (srv-clinica.invalid) não foi encontrado "
                                        "na rede.");
    const QString conselho = QStringLiteral(" Confira se este computador está na rede; se estiver, avise quem mantém o "
                                            "sistema de que esse nome não foi encontrado.");
    const struct
    {
        Acesso acesso;
        QString mensagem;
    } casos[] = {
        {Acesso::Gravacao, nome + QStringLiteral(" Nada foi gravado.") + conselho},
        {Acesso::Leitura, nome + QStringLiteral(" Os dados não foram lidos.") + conselho},
        {Acesso::Indefinido, nome + conselho},
    };
    for (const auto &c : casos) {
        const QString m = ServerErrors::connectFailureMessage(c.acesso, clinica, 2005);
        EXPECT_EQ(m, c.mensagem);
        EXPECT_FALSE(m.contains(QStringLiteral("ligado"))) << m.toStdString();
    }
    EXPECT_EQ(ServerErrors::connectFailureReason(2005),
              QStringLiteral("O nome do servidor de dados não foi encontrado na rede."));
}

// The server's name comes from the settings, and a hostile one stays a name: one line of plain
// words in the message (a line break, an escape or a direction override becomes a space; the
// box shows markup as written, DialogsTest), cut past 60 characters without splitting one; and
// only a loopback address is this computer's, never a name that begins like one.
TEST(ServerErrorsMessages, AServerNameFromTheSettingsIsOnePlainLineAndOnlyLoopbackIsThisComputer)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString muitos;
    for (int i = 0; i < 100; ++i)
        muitos += emoji;
    QString cortados;
    for (int i = 0; i < 59; ++i)
        cortados += emoji;
    const struct
    {
        const char *oque;
        QString host;
        bool local;
        QString nome; // as the message shows it, for the clinic's server
    } casos[] = {
        {"a line break", QStringLiteral("srv-clinica\nLinha falsa do aviso"), false,
         QStringLiteral("srv-clinica Linha falsa do aviso")},
        {"blank lines and tabs", QStringLiteral("srv\tdois\r\n\r\ntrês"), false, QStringLiteral("srv dois três")},
        {"markup", QStringLiteral("<b>srv</b><img src=x>"), false, QStringLiteral("<b>srv</b><img src=x>")},
        {"control characters", QStringLiteral("srv\x1b[31mvermelho\x07\x7f"), false,
         QStringLiteral("srv [31mvermelho")},
        {"a direction override and a line separator", QStringLiteral("srv\u202Eexe.lanigiro\u2028fim"), false,
         QStringLiteral("srv exe.lanigiro fim")},
        {"only control characters", QStringLiteral("\x01\x02"), false, QString()},
        {"a name that begins like a loopback address", QStringLiteral("127.evil.example"), false,
         QStringLiteral("127.evil.example")},
        {"a real remote host", QStringLiteral("db.clinica.com.br"), false, QStringLiteral("db.clinica.com.br")},
        {"a remote address", QStringLiteral("192.168.0.10"), false, QStringLiteral("192.168.0.10")},
        {"a name past what a message holds", QString(200, QChar(0xE9)), false,
         QString(59, QChar(0xE9)) + QChar(0x2026)},
        {"a name of characters outside the basic plane", muitos, false, cortados + QChar(0x2026)},
        {"IPv4 loopback", QStringLiteral("127.0.0.1"), true, {}},
        {"another IPv4 loopback", QStringLiteral("127.3.4.5"), true, {}},
        {"IPv6 loopback", QStringLiteral("::1"), true, {}},
        {"IPv6 loopback in brackets", QStringLiteral("[::1]"), true, {}},
        {"IPv4 loopback mapped into IPv6", QStringLiteral("::ffff:127.0.0.1"), true, {}},
        {"localhost", QStringLiteral("localhost"), true, {}},
        {"localhost in capitals", QStringLiteral("LOCALHOST"), true, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oque);
        const ServerErrors::Servidor s = ServerErrors::Servidor::de(DbEndpoint::choose(c.host, 3306, QString()));
        EXPECT_EQ(s.local, c.local);
        const QString m = ServerErrors::connectFailureMessage(ServerErrors::Acesso::Leitura, s, 2003);
        const QString qual = c.local            ? QStringLiteral("deste computador")
                             : c.nome.isEmpty() ? QStringLiteral("da clínica")
                                                : QStringLiteral("da clínica (%1)").arg(c.nome);
        EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível conectar ao servidor de dados ") + qual + u'.'))
            << m.toStdString();
        // one line of plain words: no control or format character, no lone half of a pair
        for (const QChar ch : m) {
            EXPECT_NE(ch.category(), QChar::Other_Control) << m.toStdString();
            EXPECT_NE(ch.category(), QChar::Other_Format) << m.toStdString();
            EXPECT_NE(ch.category(), QChar::Separator_Line) << m.toStdString();
            EXPECT_NE(ch.category(), QChar::Separator_Paragraph) << m.toStdString();
        }
        EXPECT_TRUE(m.isValidUtf16()) << m.toStdString();
    }
}

// The message of a refusal met while only reading never says that nothing was saved; the write's
// does, for every code a message is worded for.
TEST(ServerErrorsMessages, OnlyAWriteSaysNothingWasSaved)
{
    const ServerErrors::Column campo{QStringLiteral("Nome"), 10};
    for (const int code : {1062, 1406, 1451, 1452, 1264, 1366, 1048, 1364, 1146, 2013, 2006}) {
        SCOPED_TRACE(code);
        for (const ServerErrors::Column &coluna : {ServerErrors::Column{}, campo}) {
            const QString leitura = ServerErrors::userMessage(code, QStringLiteral("x"), coluna, true);
            const QString gravacao = ServerErrors::userMessage(code, QStringLiteral("x"), coluna, false);
            EXPECT_FALSE(leitura.contains(QStringLiteral("gravado"))) << leitura.toStdString();
            EXPECT_TRUE(gravacao.contains(QStringLiteral("Nada foi gravado")) || code == 1146)
                << gravacao.toStdString();
        }
    }
}

// A column's name as the message gives it when the form gave its field no caption: as a user
// writes it, accents and all.
TEST(ServerErrorsNames, AColumnIsNamedAsAReaderWritesIt)
{
    const struct
    {
        const char *coluna;
        const char *nome;
    } casos[] = {
        {"Pac_NomeSocial", "Nome social"},
        {"Con_TipoAtendimento", "Tipo de atendimento"},
        {"tax_Descricao", "Descrição"},
        {"Med_CRMNum", "Número do CRM"},
        {"Med_CRMUF", "UF do CRM"},
        {"NumGuiaPrestador", "Número guia prestador"},
        {"nome", "Nome"},
        {"Cbo_Codigo3", "Código 3"},
        {"valor_total_pago", "Valor total pago"},
        {"Pac_Endereco", "Endereço"},
        {"pac_profissao", "Profissão"},
        {"Pac_Matricula3", "Matrícula 3"},
        {"pacNaoEnviaMensagem", "Paciente não recebe mensagens por WhatsApp"},
        {"Med_TipoProntuario", "Tipo de prontuário"},
        {"pac_estadocivil", "Estado civil"},
        {"Pac_DataAlteracao", "Data de alteração"},
        {"DataPagamento", "Data de pagamento"},
        {"DataEntregue", "Data entregue"},
        {"tax_VrUnit", "Valor unitário"},
        {"Hon_Qtde", "Quantidade"},
        {"Pac_CEP", "CEP"},
        {"Err_Situacao", "Situação"},
        {"undCodigo", "Código"},
        {"FunNomeAlterou", "Alterado por"},
    };
    for (const auto &c : casos) {
        const QString nome = ServerErrors::readableColumnName(QString::fromUtf8(c.coluna));
        EXPECT_EQ(nome.toStdString(), c.nome) << c.coluna;
        EXPECT_TRUE(LegendaColuna::palavrasSemAcento(nome).isEmpty()) << c.coluna;
    }
    EXPECT_EQ(LegendaColuna::palavrasSemAcento(QStringLiteral("Endereco / Observacoes, Nº, não, Situação")),
              (QStringList{QStringLiteral("Endereco"), QStringLiteral("Observacoes")}));
}

// A column a form posts is named from the reviewed table, never from its words alone: the names
// the words gave badly read as a user writes them, and each insurance card's fields say which.
TEST(ServerErrorsNames, APostedColumnHasItsReviewedName)
{
    const struct
    {
        const char *coluna;
        const char *nome;
    } casos[] = {
        {"pac_voltarWhats", "Pedido de retorno pelo WhatsApp"},
        {"Med_CRMTabTISS", "Conselho profissional (tabela TISS)"},
        {"Med_Adm", "Médico administrador"},
        {"Cbo_Codigo2", "Segundo CBO"},
        {"Med_MailConfirmadoLog", "Registro da confirmação do e-mail"},
        {"Med_ExibeCarinhas", "Mostra as carinhas de satisfação na agenda"},
        {"Med_SituacaoEmailEnviado", "Situação do e-mail de confirmação"},
        {"Pac_Matricula", "Carteira do convênio principal"},
        {"Pac_Matricula2", "Carteira do convênio secundário"},
        {"Pac_Plano", "Plano do convênio principal"},
        {"Pac_Plano2", "Plano do convênio secundário"},
        {"Pac_Via", "Via da carteira do convênio principal"},
        {"Pac_Via2", "Via da carteira do convênio secundário"},
        {"PAC_VALIDADE2", "Validade da carteira do convênio secundário"},
        {"pacNaoEnviaEmail", "Paciente não recebe e-mails"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(LegendaColuna::revisada(QString::fromUtf8(c.coluna)).toStdString(), c.nome) << c.coluna;
        EXPECT_EQ(ServerErrors::readableColumnName(QString::fromUtf8(c.coluna)).toStdString(), c.nome) << c.coluna;
    }
    EXPECT_TRUE(LegendaColuna::revisada(QStringLiteral("Pac_NomeSocial")).isEmpty()) << "a column no form posts";
}

} // namespace

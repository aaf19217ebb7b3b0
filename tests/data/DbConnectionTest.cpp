// The connection: disconnected mode, its status, loss of the server, the connect errors of
// the start-up and worker threads.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbEndpoint.h"
#include "LogCapture.h"
#include "ProxyBanco.h"
#include "ScriptedDialogs.h"
#include "ServerErrors.h"
#include "TestClock.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

namespace {

class DbConnectionDb : public ::testing::Test
{
protected:
    void SetUp() override { TestDatabase::server(); }
};

TEST_F(DbConnectionDb, BurstReusesOneConnectionThatClosesWhenIdleWhileRowsStayReadable)
{
    ManualTimers time; // the idle time passes as the test moves it on
    auto connection = makeTestConnection(300);
    ConnectionStatus status;
    connection->setStatus(&status);
    QSignalSpy connects(connection.get(), &DbConnection::afterConnect);
    QSignalSpy disconnects(connection.get(), &DbConnection::afterDisconnect);

    Dataset ds(connection.get());
    DatasetSql::setSql(
        ds, "select Cli_ID, Cli_Fantasia from vestrel35_administradores.cad_clientes where Cli_ID = :pCliID");
    for (int i = 0; i < 5; ++i) {
        ds.close();
        ds.setParam("pCliID", 1);
        ds.open();
    }
    EXPECT_EQ(connects.count(), 1) << "a burst of queries uses one connection";
    EXPECT_TRUE(connection->isConnected());
    EXPECT_EQ(status.state(), "CONECTADO");
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d$").match(status.connectedAt()).hasMatch())
        << status.connectedAt().toStdString();

    time.advance(299);
    EXPECT_TRUE(connection->isConnected()) << "open until the idle time is over";
    EXPECT_EQ(disconnects.count(), 0);
    time.advance(1);
    ASSERT_FALSE(connection->isConnected()) << "closed once idle";
    EXPECT_FALSE(connection->isConnected());
    EXPECT_EQ(disconnects.count(), 1);
    EXPECT_EQ(status.state(), "DESCONECTADO");
    EXPECT_FALSE(status.disconnectedAt().isEmpty());
    EXPECT_EQ(ds.field("Cli_ID").toInt(), 1) << "rows stay readable with the connection closed";
    EXPECT_FALSE(ds.field("Cli_Fantasia").toString().isEmpty());

    ds.refresh(); // the next action connects again
    EXPECT_EQ(connects.count(), 2);
}

TEST_F(DbConnectionDb, ExplicitConnectAndTransactionsHoldTheConnection)
{
    ManualTimers time;
    // The idle time has passed: a connection of the same idle time, used before it, closed.
    const auto idleTimePassed = [&time] {
        auto witness = makeTestConnection(50);
        Dataset ds(witness.get());
        DatasetSql::setSql(ds, "select 1 as um");
        ds.open();
        time.advance(50);
        return !witness->isConnected();
    };
    auto connection = makeTestConnection(50);
    connection->disconnectFromServer(); // harmless when not connected
    connection->connectToServer();
    connection->connectToServer(); // harmless when connected
    ASSERT_TRUE(idleTimePassed());
    EXPECT_TRUE(connection->isConnected()) << "an explicit connect holds it open";
    connection->disconnectFromServer();
    EXPECT_FALSE(connection->isConnected());

    connection->startTransaction();
    ASSERT_TRUE(idleTimePassed());
    EXPECT_TRUE(connection->isConnected()) << "an open transaction holds it open";
    QSignalSpy closed(connection.get(), &DbConnection::afterDisconnect);
    connection->commit();
    EXPECT_TRUE(connection->isConnected()) << "the commit leaves it open for the idle time";
    time.advance(50);
    EXPECT_EQ(closed.count(), 1) << "then it closes when idle";
    EXPECT_NO_THROW(connection->rollback()) << "harmless without a transaction";
}

TEST_F(DbConnectionDb, SessionIsUtf8StrictAndFindsMatchedRows)
{
    auto connection = makeTestConnection();
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select @@character_set_client as cs, @@sql_mode as mode, @@time_zone as tz");
    ds.open();
    EXPECT_EQ(ds.field("cs").toString(), "utf8mb4");
    EXPECT_TRUE(ds.field("mode").toString().contains("STRICT_TRANS_TABLES"));
    EXPECT_EQ(ds.field("tz").toString(), "-03:00");
}

TEST_F(DbConnectionDb, LostServerConnectionIsShownAndTheNextActionReconnects)
{
    auto connection = makeTestConnection();
    ConnectionStatus status;
    connection->setStatus(&status);
    QSignalSpy lost(connection.get(), &DbConnection::connectionLost);
    connection->connectToServer();
    Dataset id(connection.get());
    DatasetSql::setSql(id, "select connection_id() as id");
    id.open();
    const qint64 first = id.field("id").toLongLong();

    TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(first));
    QStringList states;
    QObject::connect(&status, &ConnectionStatus::stateChanged, [&](const QString &s) { states << s; });
    id.refresh(); // a read is retried on a new connection
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(states.contains("RECONECTADO"));
    EXPECT_NE(id.field("id").toLongLong(), first);

    // inside a transaction the loss is an error and the transaction is gone
    connection->startTransaction();
    id.refresh();
    TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(id.field("id").toLongLong()));
    Dataset upd(connection.get());
    DatasetSql::setSql(
        upd, "update vestrel35_administradores.cad_clientes set Cli_Fantasia = Cli_Fantasia where Cli_ID = 1");
    EXPECT_THROW(upd.execute(), EDatabaseError);
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_NO_THROW(upd.execute()) << "the next action reconnects";
    connection->disconnectFromServer();
}

// The watchers of a loss (transactionFinished, connectionLost) run while the connection tells
// of it; a statement they ask for would act on a new session, where nothing of the lost one is
// (its named locks, its temporary tables), and a server out of reach would hold the user for a
// whole connect timeout: it fails at once as lost, no connection opened, and shows no box of its
// own (the statement that met the loss tells it). The next action connects again.
TEST_F(DbConnectionDb, WatchersOfALossOpenNoNewSession)
{
    struct Caso
    {
        const char *sinal;
        QString comando;
    };
    const Caso casos[] = {
        {"transactionFinished", QStringLiteral("DO RELEASE_LOCK('vestrel_fila_teste')")},
        {"connectionLost", QStringLiteral("select 1 as um")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sinal);
        auto connection = makeTestConnection();
        QSignalSpy connects(connection.get(), &DbConnection::afterConnect);
        std::optional<QString> visto; // the watcher's outcome: its error's message, empty when it ran
        const auto vigia = [&] {
            try {
                Dataset ds(connection.get());
                DatasetSql::setSql(ds, c.comando);
                ds.execute();
                visto = QString();
            } catch (const EDatabaseError &e) {
                visto = e.message();
                EXPECT_TRUE(ServerErrors::isLostConnection(e.nativeCode())) << e.nativeCode();
                EXPECT_TRUE(e.userWasTold()) << "the statement that met the loss tells it: one box";
            }
        };
        if (QByteArray(c.sinal) == "transactionFinished")
            QObject::connect(connection.get(), &DbConnection::transactionFinished, connection.get(), vigia);
        else
            QObject::connect(connection.get(), &DbConnection::connectionLost, connection.get(), vigia);

        connection->startTransaction();
        Dataset id(connection.get());
        DatasetSql::setSql(id, "select connection_id() as id");
        id.open();
        TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(id.field("id").toLongLong()));
        Dataset upd(connection.get());
        DatasetSql::setSql(
            upd, "update vestrel35_administradores.cad_clientes set Cli_Fantasia = Cli_Fantasia where Cli_ID = 1");
        EXPECT_THROW(upd.execute(), EDatabaseError);
        ASSERT_TRUE(visto.has_value()) << "the watcher heard of the loss";
        // part of the write the loss undid
        EXPECT_EQ(*visto, QStringLiteral("A conexão com o servidor foi perdida. Nada foi gravado; tente novamente."));
        EXPECT_EQ(connects.count(), 1) << "no connection was opened for the watcher";
        EXPECT_FALSE(connection->isConnected());

        QObject::disconnect(connection.get(), nullptr, connection.get(), nullptr);
        EXPECT_NO_THROW(upd.execute()) << "the next action connects again";
        EXPECT_EQ(connects.count(), 2);
    }
}

// A connection that opens after the server was lost tells that the server answers again, once
// and after its afterConnect: after a statement met the loss (a read, retried on a new session;
// a write inside a transaction, then the next action) and after a connect that failed. An
// ordinary open (the first one, or one after the connection closed when idle) tells nothing.
TEST_F(DbConnectionDb, AReturnOfTheServerIsToldOnceAndAnOrdinaryOpenNever)
{
    const QString dead = QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid());
    const auto idDaSessao = [](DbConnection &c) {
        Dataset id(&c);
        DatasetSql::setSql(id, "select connection_id() as id");
        id.open();
        return id.field("id").toLongLong();
    };
    const auto escreve = [](DbConnection &c) {
        Dataset upd(&c);
        DatasetSql::setSql(
            upd, "update vestrel35_administradores.cad_clientes set Cli_Fantasia = Cli_Fantasia where Cli_ID = 1");
        upd.execute();
    };
    const QString conectou = QStringLiteral("afterConnect"), voltou = QStringLiteral("reconectado");
    struct Caso
    {
        const char *nome;
        std::function<void(DbConnection &)> antes; // what happens before the read
        bool volta;                                // the read's open tells the return
    };
    const Caso casos[] = {
        {"an ordinary open after the connection closed when idle", [](DbConnection &) {}, false},
        {"a read that meets the loss, retried on a new session",
         [&](DbConnection &c) {
             c.connectToServer();
             TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(idDaSessao(c)));
         },
         true},
        {"a write that met the loss inside a transaction",
         [&](DbConnection &c) {
             c.startTransaction();
             TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(idDaSessao(c)));
             EXPECT_THROW(escreve(c), EDatabaseError);
             EXPECT_FALSE(c.isConnected());
         },
         true},
        {"a connect that failed",
         [&](DbConnection &c) {
             const QString socket = c.socket();
             c.setSocket(dead);
             EXPECT_THROW(idDaSessao(c), EDatabaseError);
             c.setSocket(socket);
         },
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto connection = makeTestConnection(0); // closes as soon as a statement is over
        idDaSessao(*connection);                 // the first open
        QStringList sinais;
        QObject::connect(connection.get(), &DbConnection::afterConnect, connection.get(), [&] { sinais << conectou; });
        QObject::connect(connection.get(), &DbConnection::reconectado, connection.get(), [&] {
            EXPECT_TRUE(connection->isConnected()) << "told once the connection is open";
            sinais << voltou;
        });
        c.antes(*connection);
        sinais.clear();
        idDaSessao(*connection);
        EXPECT_EQ(sinais, c.volta ? QStringList({conectou, voltou}) : QStringList({conectou}));
        connection->disconnectFromServer();

        sinais.clear();
        idDaSessao(*connection);
        idDaSessao(*connection);
        EXPECT_EQ(sinais, QStringList({conectou, conectou})) << "the opens after it are ordinary ones";
    }
}

// A connection's reads are bounded when its settings say so, on a socket: a server that accepts
// the connection and then answers nothing (a relay that holds every command: the connect fails),
// and a statement the server does not answer in time, end in the lost connection's error, worded
// as a read, instead of waiting.
TEST_F(DbConnectionDb, AReadTimeoutEndsAReadTheServerDoesNotAnswer)
{
    ProxyBanco mudo;
    mudo.novasConexoes(ProxyBanco::Conexao::Mudo);
    struct Caso
    {
        const char *nome;
        QString socket;
        QString comando;
    };
    const Caso casos[] = {
        {"a server that accepts and then says nothing", mudo.socket(), QStringLiteral("select 1 as um")},
        {"a statement not answered in time", TestDatabase::server().socket, QStringLiteral("select sleep(30) as s")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto connection = makeTestConnection();
        DbConnectionSettings s = connection->settings();
        s.socket = c.socket;
        s.readTimeoutSeconds = 1;
        s.writeTimeoutSeconds = 1;
        connection->setSettings(s);
        Dataset ds(connection.get());
        DatasetSql::setSql(ds, c.comando);
        try {
            ds.open();
            ADD_FAILURE() << "the read was answered: " << ds.field(0).toString().toStdString();
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(ServerErrors::isLostConnection(e.nativeCode())) << e.nativeCode();
            EXPECT_TRUE(e.message().contains(QStringLiteral("Os dados não foram lidos"))) << e.message().toStdString();
        }
    }
}

// What the home page tells the user follows the last attempt to reach the server: the idle
// close is the program's own and changes nothing; a failed connect or a lost server says
// "DESCONECTADO" with the reason, until an attempt succeeds again.
TEST_F(DbConnectionDb, TheUsersStatusFollowsTheLastAttemptNotTheIdleClose)
{
    auto connection = makeTestConnection(0); // closes as soon as a statement is over
    ConnectionStatus status;
    connection->setStatus(&status);
    const QString socket = connection->socket();
    const QString dead = QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid());
    auto read = [&] {
        Dataset ds(connection.get());
        DatasetSql::setSql(ds, "select 1 as um");
        ds.open();
    };
    auto killHeld = [&] { // inside a transaction, so the write is not tried again
        connection->connectToServer();
        connection->startTransaction();
        Dataset id(connection.get());
        DatasetSql::setSql(id, "select connection_id() as id");
        id.open();
        TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(id.field("id").toLongLong()));
    };
    auto write = [&] {
        Dataset upd(connection.get());
        DatasetSql::setSql(
            upd, "update vestrel35_administradores.cad_clientes set Cli_Fantasia = Cli_Fantasia where Cli_ID = 1");
        upd.execute();
    };
    const struct {
        const char *step;
        std::function<void()> before;
        std::function<void()> action;
        bool fails;
        const char *state;   // the connection's own state
        const char *summary; // what the user reads
        QString reason;      // the program's words, empty for none
        const char *logged;  // part of the server's or driver's text, which goes to the log only
    } steps[] = {
        {"a read, then the idle close", {}, read, false, "DESCONECTADO", "CONECTADO", {}, ""},
        {"the server cannot be reached", [&] { connection->setSocket(dead); }, read, true, "ERRO AO CONECTAR",
         "DESCONECTADO", QStringLiteral("Não foi possível conectar ao servidor de dados."), "Can't connect"},
        {"it answers again", [&] { connection->setSocket(socket); }, read, false, "DESCONECTADO", "CONECTADO", {}, ""},
        {"the server drops the connection under a write", killHeld, write, true, "RECONECTADO", "DESCONECTADO",
         QStringLiteral("A conexão com o servidor foi perdida."), "Conexão perdida, erro do servidor "},
        {"the next action reconnects",
         [&] { connection->disconnectFromServer(); },
         read,
         false,
         "DESCONECTADO",
         "CONECTADO",
         {},
         ""},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        if (s.before)
            s.before();
        LogCapture log;
        if (s.fails)
            EXPECT_THROW(s.action(), EDatabaseError);
        else
            EXPECT_NO_THROW(s.action());
        EXPECT_EQ(status.state(), s.state);
        EXPECT_EQ(status.summary(), s.summary);
        EXPECT_EQ(status.reason(), s.reason);
        if (*s.logged) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(s.logged))) << log.lines().join(u'\n').toStdString();
        }
    }
}

TEST_F(DbConnectionDb, ConnectFailuresRaiseAndShowTheirMessages)
{
    // a schema the account may use but that does not exist
    const QString user = QString::fromUtf8(VestrelConstants::VESTREL_DB_USER);
    TestDatabase::execAsRoot(QStringLiteral("GRANT ALL ON `vestrel35fantasma`.* TO '%1'@'localhost'").arg(user));
    const QString down = QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid());
    const struct {
        const char *name;
        std::function<void(DbConnectionSettings &)> change;
        QString startupText; // the start-up's one box, whole
        QString message;     // of the notice and of the error (a connect of no known work)
    } cases[] = {
        {"access denied", [](DbConnectionSettings &s) { s.password = QStringLiteral("senha errada"); },
         QStringLiteral("O sistema identificou uma troca de servidor, mas o acesso ainda não foi liberado.\r\n\r\n"
                        "Por favor, entre em contato com o suporte da Vestrel para autorizar este terminal no novo "
                        "servidor."),
         QStringLiteral("O servidor de dados recusou o acesso deste terminal.")},
        {"server down", [&](DbConnectionSettings &s) { s.socket = down; },
         QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. Verifique se ele foi "
                        "iniciado (./run.sh) e tente novamente."),
         QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. Verifique se ele foi "
                        "iniciado (./run.sh) e tente novamente.")},
        {"unknown database", [](DbConnectionSettings &s) { s.database = QStringLiteral("vestrel35fantasma"); },
         QStringLiteral("Ocorreu uma falha ao conectar ao banco de dados:\r\nO banco de dados não foi encontrado no "
                        "servidor."),
         QStringLiteral("O banco de dados não foi encontrado no servidor.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DbConnection connection;
        ConnectionStatus status;
        setUpReportingConnection(connection, status, c.change);

        ScriptedDialogs dialogs;
        dialogs.acceptMessage(c.message);
        // the first failed connect: its notice, and its error says the user was told (the
        // action's handler shows no second box)
        const auto falha = [&connection]() -> std::optional<EDatabaseError> {
            try {
                connection.connectToServer();
            } catch (const EDatabaseError &e) {
                return e;
            }
            return std::nullopt;
        };
        const std::optional<EDatabaseError> primeira = falha();
        ASSERT_TRUE(primeira.has_value());
        EXPECT_TRUE(primeira->userWasTold());
        EXPECT_EQ(primeira->message(), c.message);
        EXPECT_TRUE(dialogs.sawText(c.message));
        EXPECT_EQ(status.state(), "ERRO AO CONECTAR");
        EXPECT_FALSE(connection.isConnected());
        // the next attempts while the server stays out of reach: no notice of their own, their
        // action's error box tells
        const std::optional<EDatabaseError> segunda = falha();
        ASSERT_TRUE(segunda.has_value());
        EXPECT_FALSE(segunda->userWasTold());
        EXPECT_EQ(dialogs.shown().size(), 1);

        // the start-up: one box, its own, in the program's words (the connection's notice stays
        // out of it); the endpoint tried and the server's text go to the log. Never raises.
        DbConnection inicio;
        setUpReportingConnection(inicio, status, c.change);
        dialogs.clearShown();
        dialogs.answerMessageBox(Dialogs::Ok, c.startupText);
        LogCapture log;
        EXPECT_NO_THROW(ConfigurarEConectarBanco(inicio, {}));
        EXPECT_EQ(status.serverAddress(), "") << "no endpoint answered";
        ASSERT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
        EXPECT_EQ(dialogs.shown().first().kind, ScriptedDialogs::Kind::MessageBox);
        EXPECT_EQ(dialogs.shown().first().text, c.startupText);
        const QString tried = QStringLiteral("Não foi possível conectar ao banco de dados ")
                              + DbEndpoint::of(inicio.settings()).where() + u'.';
        EXPECT_TRUE(log.contains(tried)) << log.lines().join(u'\n').toStdString();
    }
}

TEST_F(DbConnectionDb, WorkerThreadUsesAConnectionOfItsOwn)
{
    auto connection = makeTestConnection();
    ConnectionStatus status;
    connection->setStatus(&status);
    QSignalSpy changes(&status, &ConnectionStatus::stateChanged);
    QVariant result;
    QString error;
    bool finished = false;
    QStringList states;
    bool signalledOffThread = false;
    QObject::connect(&status, &ConnectionStatus::stateChanged, [&](const QString &s) {
        states << s;
        signalledOffThread |= QThread::currentThread() != status.thread();
    });
    runWithOwnConnection(
        *connection, &status,
        [](DbConnection &own) {
            Dataset ds(&own);
            DatasetSql::setSql(ds, "select Cli_Fantasia from vestrel35_administradores.cad_clientes where Cli_ID = 1");
            ds.open();
            return QVariant(ds.field("Cli_Fantasia").toString());
        },
        [&](const QVariant &v) { result = v; finished = true; },
        [&](const QString &e) { error = e; finished = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(result.toString().isEmpty());
    EXPECT_FALSE(connection->isConnected()) << "the caller's connection was not used";
    while (changes.count() < 2 && changes.wait(10000)) {
    }
    QCoreApplication::processEvents(); // a further change already on its way would arrive now
    EXPECT_EQ(states, QStringList({"CONECTADO", "DESCONECTADO"})) << "the worker's connection reports to the status";
    EXPECT_FALSE(signalledOffThread) << "status changes arrive on the user-interface thread";

    finished = false;
    runWithOwnConnection(
        *connection, &status,
        [](DbConnection &own) {
            Dataset ds(&own);
            DatasetSql::setSql(ds, "select * from tabela_que_nao_existe");
            ds.open();
            return QVariant();
        },
        [&](const QVariant &) { finished = true; },
        [&](const QString &e) { error = e; finished = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
    EXPECT_EQ(error, "Não foi possível ler os dados. Detalhes no registro do programa.");
}

} // namespace

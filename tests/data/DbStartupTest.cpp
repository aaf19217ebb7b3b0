// Start-up of the clinic connection: the server address from the configuration endpoints and
// the first connect; and the login's stored routines as their callers use them.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "HttpDouble.h"
#include "LogCapture.h"
#include "ScriptedDialogs.h"
#include "common/Cifras.h"
#include "platform/BlockingHttp.h"
#include "platform/LocalSettings.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds the JSON body a configuration endpoint answers with: one "data" member holding the
// address enciphered with the program's address key, which ObterIPServidorDB turns back into the
// plain address the tests expect. The ciphertext goes between the quotes unescaped, so the body
// stays valid JSON only while the cipher's output has no quote or backslash.
QByteArray scrambled(const QString &address)
{
    const QString data = Cifras::CriptografarIP(address, QString::fromLatin1(VestrelConstants::VESTREL_ADDRESS_KEY));
    return QStringLiteral("{\"data\":\"%1\"}").arg(data).toUtf8();
}

TEST(ServerAddress, EndpointsAreTriedInOrderUntilOneGivesAnAddress)
{
    // Both routes live on one local peer, and secondHits tells whether the search went on: it is 0
    // only where the first answer is usable. The `true` in the second case makes the peer hold its
    // answer back. An unusable body and a status other than 200 both lead on to the next endpoint,
    // even when, as with the 500, the body carries a good address. With no endpoint left the
    // result is an empty string.
    const struct {
        const char *name;
        HttpDouble::Response first;
        HttpDouble::Response second;
        QString expected;
        int secondHits;
    } cases[] = {
        {"first answers", {200, scrambled("10.1.2.3")}, {200, scrambled("10.9.9.9")}, "10.1.2.3", 0},
        {"first times out",
         {200, scrambled("10.1.2.3"), "application/json", true},
         {200, scrambled("db.example")},
         "db.example",
         1},
        {"first has empty data", {200, R"({"data":""})"}, {200, scrambled("10.0.0.2")}, "10.0.0.2", 1},
        {"first is not JSON", {200, "<html>erro</html>", "text/html"}, {200, scrambled("10.0.0.3")}, "10.0.0.3", 1},
        {"first without data", {200, R"({"outro":"x"})"}, {200, scrambled("10.0.0.4")}, "10.0.0.4", 1},
        {"first answers another status", {500, scrambled("10.1.2.3")}, {200, scrambled("10.0.0.5")}, "10.0.0.5", 1},
        {"both fail", {404, ""}, {200, "not json"}, "", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new peer for each case starts the hit counts at zero and drops the routes of the case
        // before.
        HttpDouble peer;
        peer.route("/a/config_db.php", c.first);
        peer.route("/b/config_db.php", c.second);
        QElapsedTimer clock;
        clock.start();
        // A short limit of the test's own: a held answer is given up after it, and the next
        // endpoint is asked.
        const QString address = ObterIPServidorDB(
            {peer.url("/a/config_db.php").toString(), peer.url("/b/config_db.php").toString()}, 300);
        EXPECT_EQ(address, c.expected);
        // Exactly one hit, also in the failing cases: an endpoint that gives no address is not
        // asked again.
        EXPECT_EQ(peer.hits("/a/config_db.php"), 1);
        EXPECT_EQ(peer.hits("/b/config_db.php"), c.secondHits);
        // Two endpoints at 300 ms each make 600 ms at worst, so the bound leaves room for a slow
        // machine.
        EXPECT_LT(clock.elapsed(), 2000) << "an endpoint is given at most its time limit";
    }
}

TEST(ServerAddress, EndpointsComeFromTheLocalSettingsAndEmptyOnesAreSkipped)
{
    HttpDouble peer;
    peer.route("/config_db.php", {200, scrambled("10.7.7.7")});
    // URL1 is written as empty, not just left alone, so that a value already stored there cannot
    // be asked before URL2.
    LocalSettings::setValue("Configuracao", "URL1", QString());
    LocalSettings::setValue("Configuracao", "URL2", peer.url("/config_db.php").toString());
    EXPECT_EQ(ObterIPServidorDB(), "10.7.7.7");
    // With both keys empty there is nothing to ask: the result is empty and the hit count below
    // stays at 1, from the first call. It also leaves no address behind for later tests.
    LocalSettings::setValue("Configuracao", "URL2", QString());
    EXPECT_EQ(ObterIPServidorDB(), "");
    EXPECT_EQ(peer.hits("/config_db.php"), 1);
}

TEST(ServerAddress, StartingMayTakeLongOnlyThroughAnEndpointOrAServerOnAnotherMachine)
{
    // An endpoint counts only if it holds more than blanks, so {"", " "} is the same as none. The
    // socket beside "db.example" does not make that server local, since the host decides. The last
    // case is slow through its endpoint alone, although its server is local.
    const struct {
        const char *name;
        QString host;
        QString socket;
        QStringList endpoints;
        bool mayTakeLong;
    } cases[] = {
        {"local socket", "localhost", "/run/v/mysql.sock", {"", " "}, false},
        {"loopback without socket", "localhost", "", {}, false},
        {"loopback address", "127.0.0.1", "", {}, false},
        {"IPv6 loopback", "::1", "", {}, false},
        {"server on another machine", "db.example", "/run/v/mysql.sock", {}, true},
        {"an endpoint is set", "localhost", "/run/v/mysql.sock", {"", "https://config.example/c"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DbConnectionSettings s;
        s.host = c.host;
        s.socket = c.socket;
        EXPECT_EQ(ConexaoInicialPodeDemorar(s, c.endpoints), c.mayTakeLong);
    }
    // The call without arguments reads the endpoints from the local settings; URL2 alone is
    // enough, with URL1 empty.
    LocalSettings::setValue("Configuracao", "URL1", QString());
    LocalSettings::setValue("Configuracao", "URL2", QStringLiteral("https://config.example/c"));
    EXPECT_TRUE(ConexaoInicialPodeDemorar()) << "the endpoints of the local settings count";
    // Cleared again so that later code reading these settings does not ask an address that exists
    // only for this test.
    LocalSettings::setValue("Configuracao", "URL2", QString());
}

TEST(ServerAddress, PlainHttpOnlyTowardsLoopback)
{
    // Scheme and host are judged together: http passes for the loopback address only, https for
    // another host too, and ftp is refused even towards loopback.
    EXPECT_TRUE(BlockingHttp::isAllowedUrl(QUrl("http://127.0.0.1:8080/x")));
    EXPECT_TRUE(BlockingHttp::isAllowedUrl(QUrl("https://config.example/config_db.php")));
    EXPECT_FALSE(BlockingHttp::isAllowedUrl(QUrl("http://config.example/config_db.php")));
    EXPECT_FALSE(BlockingHttp::isAllowedUrl(QUrl("ftp://127.0.0.1/x")));
    // A refused address comes back as an ordinary response with status 0 and an error text, so
    // callers can handle it like a failed request.
    const BlockingHttp::Response r = BlockingHttp::get(QUrl("http://config.example/config_db.php"));
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(ServerAddress, StartupAppliesTheAddressAndReportsAFailedConnect)
{
    HttpDouble peer;
    peer.route("/config_db.php", {200, scrambled("127.0.0.9")}); // nothing listens there
    DbConnection connection;
    ConnectionStatus status;
    setUpReportingConnection(connection, status, [](DbConnectionSettings &s) { s.port = 3999; });

    // one box, in the program's words: the server of the address given (a loopback one is this
    // computer's) and what to do; the endpoint tried and the server's text go to the log
    const QString aviso = QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. Verifique "
                                         "se ele foi iniciado (./run.sh) e tente novamente.");
    // The answer to the box is scripted before the connect, because the box opens inside
    // ConfigurarEConectarBanco; the log capture must also exist by then to catch its lines.
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, aviso);
    LogCapture log;
    ConfigurarEConectarBanco(connection, {peer.url("/config_db.php").toString()});
    EXPECT_EQ(connection.hostName(), "127.0.0.9");
    // The address received means TCP, so no socket may remain set beside it.
    EXPECT_TRUE(connection.socket().isEmpty());
    EXPECT_EQ(status.serverAddress(), "127.0.0.9");
    EXPECT_EQ(status.state(), "ERRO AO CONECTAR");
    // ASSERT, not EXPECT: the first() below needs a list that is not empty.
    ASSERT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
    const ScriptedDialogs::Shown &box = dialogs.shown().first();
    EXPECT_EQ(box.kind, ScriptedDialogs::Kind::MessageBox);
    EXPECT_EQ(box.icon, Dialogs::Icon::Error);
    EXPECT_EQ(box.text, aviso);
    EXPECT_TRUE(log.contains(QStringLiteral("Não foi possível conectar ao banco de dados em 127.0.0.9:3999.")))
        << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Can't connect"))) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(connection.showsConnectErrorMessage()) << "later failures have the connection's notice again";
}

// A server name that no network knows (".invalid" is reserved for that, whatever the machine's
// resolver does) gets one box that says the name was not found: neither the start-up's extra
// first line nor a server to turn on.
TEST(ServerAddress, StartupWithAServerNameNotFoundSaysSo)
{
    HttpDouble peer;
    // The name in this answer must reach the user unchanged: the box quotes it in parentheses and
    // the log holds it too.
    peer.route("/config_db.php", {200, scrambled("vestrel-teste.invalid")});
    DbConnection connection;
    ConnectionStatus status;
    setUpReportingConnection(connection, status, [](DbConnectionSettings &s) { s.port = 3999; });
    const QString aviso = QStringLiteral(
        "O nome do servidor de dados da clínica (vestrel-teste.invalid) não foi encontrado na rede. Confira se este "
        "computador está na rede; se estiver, avise quem mantém o sistema de que esse nome não foi encontrado.");
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, aviso);
    LogCapture log;
    ConfigurarEConectarBanco(connection, {peer.url("/config_db.php").toString()});
    ASSERT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
    EXPECT_EQ(dialogs.shown().first().text, aviso);
    EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Error);
    EXPECT_EQ(status.state(), "ERRO AO CONECTAR");
    EXPECT_TRUE(log.contains(QStringLiteral("vestrel-teste.invalid"))) << log.lines().join(u'\n').toStdString();
}

TEST(ServerAddress, StartupWithoutAnswerKeepsTheConfiguredServerAndConnects)
{
    TestDatabase::server();
    HttpDouble peer;
    // A 503 yields no address, so the settings made by makeTestConnection stay in force: the
    // socket is kept and the status shows no server address.
    peer.route("/config_db.php", {503, ""});
    auto connection = makeTestConnection(100);
    ConnectionStatus status;
    connection->setStatus(&status);
    // The spy is created before the connect so that no disconnect can be missed, however early it
    // comes.
    QSignalSpy closed(connection.get(), &DbConnection::afterDisconnect);
    ScriptedDialogs dialogs; // no dialog expected
    ConfigurarEConectarBanco(*connection, {peer.url("/config_db.php").toString()});
    EXPECT_EQ(status.state(), "CONECTADO");
    EXPECT_EQ(status.serverAddress(), "");
    EXPECT_FALSE(connection->socket().isEmpty());
    // The count is looked at first because wait() returns true only for a new emission; if the
    // signal had already come, waiting alone would run out after 10 s and fail.
    EXPECT_TRUE(closed.count() > 0 || closed.wait(10000));
    EXPECT_EQ(status.state(), "DESCONECTADO") << "disconnected mode closes the start-up connection when idle";
}

// The routines of the login and the message notice, called as their callers call them.
TEST(LoginRoutines, ReturnTheColumnsTheirCallersRead)
{
    // The row counts below depend on what the tables hold, so they are reset before the connection
    // is used.
    TestDatabase::reset({"chat", "configuracoes_formularios"});
    auto connection = makeTestConnection();
    // The params stand in the order of the placeholders in the SQL. Cases with 0 rows name no
    // column, as there is nothing to read. The three message cases differ in one argument at a
    // time: from {1, 1, "F"}, changing either the clinic to 2 or the origin to "A" leaves no row.
    const struct {
        QString sql;
        QVariantList params;
        int rows;
        QString column;
        QVariant value;
    } cases[] = {
        {"CALL sp_verificaversao(:pTpSistema)", {"C"}, 1, "Sistema_Versao", "3.5.0.1"},
        {"CALL sp_verificaversao(:pTpSistema)", {"X"}, 0, {}, {}},
        {"CALL sp_versaoativa2(:pVerVersao, :pBeta)", {"3.4.0.0", "F"}, 1, "VerStatus", "B"},
        {"CALL sp_versaoativa2(:pVerVersao, :pBeta)", {"3.5.0.1", "F"}, 0, {}, {}},
        {"CALL sp_variaveisconfiguracoes(:pCliID, :pOrigem) ", {1, "O"}, 1, "c1", "N"},
        {"CALL sp_retornadadosmatriz(:pCLIID, :pTipo)", {1, "VM"}, 1, "Cli_Fantasia", QStringLiteral("Clínica São Lucas")},
        {"CALL sp_retornadadosmatriz(:pCLIID, :pTipo)", {999, "VM"}, 0, {}, {}},
        {"CALL sp_verificanovamensagem(:pCliId, :pParaFunID, :pparaFunOrigem)", {1, 1, "F"}, 1, "Cli_ID", 1},
        {"CALL sp_verificanovamensagem(:pCliId, :pParaFunID, :pparaFunOrigem)", {1, 1, "A"}, 0, {}, {}},
        {"CALL sp_verificanovamensagem(:pCliId, :pParaFunID, :pparaFunOrigem)", {2, 1, "F"}, 0, {}, {}},
    };
    Dataset ds(connection.get());
    for (const auto &c : cases) {
        // One dataset serves all the cases, so the previous result is closed before its SQL is
        // replaced.
        ds.close();
        DatasetSql::setSql(ds, c.sql);
        const QStringList names = ds.paramNames();
        for (int i = 0; i < names.size(); ++i)
            ds.setParam(names[i], c.params.value(i));
        ds.open();
        const QString trace = c.sql + ' ' + QVariant(c.params).toStringList().join(',');
        EXPECT_EQ(ds.recordCount(), c.rows) << trace.toStdString();
        if (c.rows > 0) {
            // Both sides are compared as text, so the number 1 expected for Cli_ID matches
            // whatever numeric type the driver returns.
            EXPECT_EQ(ds.value(c.column).toString(), c.value.toString()) << trace.toStdString();
        }
    }

    ds.close();
    DatasetSql::setSql(ds, "CALL sp_retornadatahoraservidor()");
    ds.open();
    // The server's time differs on each run, so only its being a valid time is checked.
    EXPECT_TRUE(ds.field("HoraServidor").toTime().isValid());

    ds.close();
    // The same version as in the table above, now with "B" for pBeta, and read for its end date
    // instead of its status.
    DatasetSql::setSql(ds, "CALL sp_versaoativa2(:pVerVersao, :pBeta)");
    ds.setParam("pVerVersao", "3.4.0.0");
    ds.setParam("pBeta", "B");
    ds.open();
    EXPECT_EQ(ds.field("VerDataFim").toDate(), QDate(2025, 12, 31));
}

} // namespace

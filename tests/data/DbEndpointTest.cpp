// Which endpoint the connection settings reach (one rule for the connection, the start-up and
// the settings ./run.sh writes), and the start-up messages that name it.
#include "DataTestConnection.h"
#include "DbEndpoint.h"
#include "platform/LocalSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(DbEndpointRule, ASocketIsUsedOnlyWithALocalHost)
{
    const struct {
        const char *host;
        int port;
        const char *socket;
        bool viaSocket;
        QString where;
    } cases[] = {
        {"localhost", 3306, "/run/v/mysql.sock", true, "pelo socket /run/v/mysql.sock"},
        {"", 3306, "/run/v/mysql.sock", true, "pelo socket /run/v/mysql.sock"},
        {" LocalHost ", 3417, " /run/v/mysql.sock ", true, "pelo socket /run/v/mysql.sock"},
        // An address, even the loopback one, means TCP: the socket is not used.
        {"127.0.0.1", 3417, "/run/v/mysql.sock", false, "em 127.0.0.1:3417"},
        {"db.exemplo.com.br", 3306, "/run/v/mysql.sock", false, "em db.exemplo.com.br:3306"},
        {"10.0.0.5", 3307, "", false, "em 10.0.0.5:3307"},
        // A local host without a socket is the loopback port, not the client's default socket.
        {"localhost", 3307, "", false, "em 127.0.0.1:3307"},
        {"", 0, "", false, "em 127.0.0.1:3306"},
        {"::1", 3306, "", false, "em [::1]:3306"},
        {"db.exemplo.com.br", 70000, "", false, "em db.exemplo.com.br:3306"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("host '%1' port %2 socket '%3'").arg(c.host).arg(c.port).arg(c.socket).toStdString());
        const DbEndpoint e = DbEndpoint::choose(QString::fromUtf8(c.host), c.port, QString::fromUtf8(c.socket));
        EXPECT_EQ(e.viaSocket, c.viaSocket);
        EXPECT_EQ(e.where(), c.where);
        if (e.viaSocket) {
            EXPECT_TRUE(e.host.isEmpty());
            EXPECT_EQ(e.port, 0);
        } else {
            EXPECT_TRUE(e.socket.isEmpty());
        }
    }
}

TEST(DbEndpointRule, MessagesNameTheEndpointAndCarryTheServerText)
{
    const DbEndpoint socket = DbEndpoint::choose("localhost", 3306, "/run/v/mysql.sock");
    const DbEndpoint tcp = DbEndpoint::choose("db.exemplo.com.br", 3306, "/run/v/mysql.sock");
    EXPECT_EQ(connectedMessage(socket), "Conectado ao banco de dados pelo socket /run/v/mysql.sock.");
    EXPECT_EQ(connectedMessage(tcp), "Conectado ao banco de dados em db.exemplo.com.br:3306.");
    EXPECT_EQ(connectFailedMessage(tcp, "Unknown server host 'db.exemplo.com.br' (-2)"),
              "Não foi possível conectar ao banco de dados em db.exemplo.com.br:3306.\n"
              "Unknown server host 'db.exemplo.com.br' (-2)");
}

// The local settings file as ./run.sh writes it, and as a user may write it, reach the
// connection through the same rule.
TEST(DbEndpointRule, ClinicSettingsFollowTheRule)
{
    const struct {
        QVariant host;
        QVariant socket;
        QString where;
    } cases[] = {
        {"localhost", "/run/v/mysql.sock", "pelo socket /run/v/mysql.sock"},
        {"", "/run/v/mysql.sock", "pelo socket /run/v/mysql.sock"},
        {"127.0.0.1", "/run/v/mysql.sock", "em 127.0.0.1:3417"},
        {"db.exemplo.com.br", "", "em db.exemplo.com.br:3417"},
        {QVariant(), QVariant(), "em 127.0.0.1:3417"}, // nothing given: the program's default host
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where.toStdString());
        for (const auto &[key, value] : {std::pair{"Host", c.host}, std::pair{"Socket", c.socket}}) {
            if (value.isValid())
                ASSERT_TRUE(LocalSettings::setValue("Banco", key, value));
            else
                ASSERT_TRUE(LocalSettings::remove("Banco", key));
        }
        ASSERT_TRUE(LocalSettings::setValue("Banco", "Porta", "3417"));
        EXPECT_EQ(DbEndpoint::of(DbConnection::clinicDefaults()).where(), c.where);
    }
    for (const char *key : {"Host", "Porta", "Socket"})
        LocalSettings::remove("Banco", key);
}

// The connection goes where the rule says: the test server listens on its socket only, so a
// TCP endpoint fails even when a good socket is set beside it, and the message says so.
TEST(DbEndpointConnect, TheConnectionTriesTheEndpointTheRuleNames)
{
    const QString socket = TestDatabase::server().socket;
    const QString missing = socket + QStringLiteral(".nao-existe");
    const struct {
        QString host;
        QString socket;
        bool connected;
        QString message;     // whole message, or its first line when the connect fails
        QString serverText;  // part of the server's text after it
    } cases[] = {
        {"localhost", socket, true, "Conectado ao banco de dados pelo socket " + socket + ".", {}},
        {"", socket, true, "Conectado ao banco de dados pelo socket " + socket + ".", {}},
        {"127.0.0.1", socket, false, "Não foi possível conectar ao banco de dados em 127.0.0.1:1.", "127.0.0.1"},
        {"localhost", missing, false, "Não foi possível conectar ao banco de dados pelo socket " + missing + ".", missing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.host + " / " + c.socket).toStdString());
        DbConnectionSettings s = testConnectionSettings();
        s.host = c.host;
        s.port = 1;
        s.socket = c.socket;
        const DbProbe probe = probeDatabase(s);
        EXPECT_EQ(probe.connected, c.connected) << probe.error.toStdString();
        const QStringList lines = probe.message().split(u'\n');
        EXPECT_EQ(lines.first(), c.message);
        if (!c.connected) {
            ASSERT_EQ(lines.size(), 2);
            EXPECT_FALSE(probe.error.isEmpty());
            EXPECT_EQ(lines[1], probe.error);
            EXPECT_TRUE(probe.error.contains(c.serverText)) << probe.error.toStdString();
        }
    }
}

} // namespace

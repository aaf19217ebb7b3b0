#pragma once
// A DbConnection to the throwaway test database, with the program's own account.
#include "DbConnection.h"
#include "TestDatabase.h"
#include "VestrelConstants.h"

#include <functional>
#include <memory>

inline DbConnectionSettings testConnectionSettings()
{
    DbConnectionSettings s;
    s.socket = TestDatabase::server().socket;
    s.user = QString::fromUtf8(VestrelConstants::VESTREL_DB_USER);
    s.password = QString::fromUtf8(VestrelConstants::VESTREL_DB_PASSWORD);
    s.database = QStringLiteral("vestrel35_clientes");
    s.connectTimeoutSeconds = 5;
    s.compress = false;
    return s;
}

inline std::unique_ptr<DbConnection> makeTestConnection(int poolLifetimeMs = 5000)
{
    auto c = std::make_unique<DbConnection>();
    DbConnectionSettings s = testConnectionSettings();
    s.poolLifetimeMs = poolLifetimeMs;
    c->setSettings(s);
    return c;
}

// A connection set up as the clinic's (its connect failures show their message box and go to
// `status`), on the test settings as `change` leaves them.
inline void setUpReportingConnection(DbConnection &connection, ConnectionStatus &status,
                                     const std::function<void(DbConnectionSettings &)> &change)
{
    DbConnectionSettings s = testConnectionSettings();
    change(s);
    connection.setSettings(s);
    connection.setShowConnectErrorMessage(true);
    connection.setStatus(&status);
}

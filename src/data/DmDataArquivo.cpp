/*
 * Owns the archive connection, which starts from the clinic defaults with its own schema and can
 * later be pointed at the session's archive server. Its signals keep Session.SBDOK current.
 * Applying settings only disconnects and stores them; connecting is a separate step.
 */
#include "DmDataArquivo.h"

#include "VestrelConstants.h"

TDataArquivo::TDataArquivo(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataArquivo"));
    UniConnectionArquivo = new DbConnection(this);
    UniConnectionArquivo->setObjectName(QStringLiteral("UniConnectionArquivo"));
    DbConnectionSettings s = DbConnection::clinicDefaults();
    s.database = QString::fromLatin1(VestrelConstants::VESTREL_ARCHIVE_SCHEMA);
    s.poolLifetimeMs = 500;
    UniConnectionArquivo->setSettings(s);
    // SBDOK follows the last connect or error of the archive connection.
    connect(UniConnectionArquivo, &DbConnection::afterConnect, this, [this] {
        // A later failure or change of settings leaves this copy of the last working settings
        // intact.
        m_lastConnected = UniConnectionArquivo->settings();
        Session.SBDOK = true;
    });
    connect(UniConnectionArquivo, &DbConnection::connectError, this, [] { Session.SBDOK = false; });
    if (!DmDataArquivo::DataArquivo)
        DmDataArquivo::DataArquivo = this;
}

void TDataArquivo::applyArchiveSettings()
{
    // A blank address leaves the connection and its settings untouched.
    if (Session.SIPARQUIVO.trimmed().isEmpty())
        return;
    UniConnectionArquivo->disconnectFromServer();
    DbConnectionSettings s = UniConnectionArquivo->settings();
    s.host = Session.SIPARQUIVO.trimmed();
    // A leftover socket would win over a local address in DbEndpoint::choose().
    s.socket.clear();
    if (!Session.SIPBD.isEmpty())
        s.database = Session.SIPBD;
    s.user = Session.SIPUSEI;
    s.password = Session.SIPSEN;
    UniConnectionArquivo->setSettings(s);
}

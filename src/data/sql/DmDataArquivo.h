#pragma once
// The archive data module: the connection UniConnectionArquivo to the patient-file archive
// database. Its server, database, user and password are replaced at each login with the
// values of the local settings file (applyArchiveSettings()).
#include <QObject>
#include <QPointer>
#include <QString>

#include "DbConnection.h"
#include "Session.h"

class TDataArquivo : public QObject
{
    Q_OBJECT

public:
    explicit TDataArquivo(QObject *parent = nullptr);

    DbConnection *UniConnectionArquivo = nullptr;

    // The settings of the connection's last successful connect (empty before the first).
    const DbConnectionSettings &lastConnected() const { return m_lastConnected; }

    // Points the connection at SIPARQUIVO / SIPBD / SIPUSEI / SIPSEN when the settings hold
    // archive values (an empty server leaves the connection as it is).
    void applyArchiveSettings();

private:
    DbConnectionSettings m_lastConnected;
};

// Globals of the unit: the session's archive values under the names the forms use.
namespace DmDataArquivo {
inline QPointer<TDataArquivo> DataArquivo;
inline QString &SIPARQUIVO = Session.SIPARQUIVO;
inline QString &SIPBD = Session.SIPBD;
inline QString &SIPUSEI = Session.SIPUSEI;
inline QString &SIPSEN = Session.SIPSEN;
inline bool &SBDOK = Session.SBDOK;
inline QString &STDOWNLOADVERSION = Session.STDOWNLOADVERSION;
} // namespace DmDataArquivo

using DmDataArquivo::DataArquivo;

/*
 * Takes the default clinic settings, shortens only their connect timeout, and leaves probing and
 * wording to the probe.
 */
#include "StartupCheck.h"

#include "DbConnection.h"

namespace StartupCheck {

Result reachDatabase()
{
    DbConnectionSettings settings = DbConnection::clinicDefaults();
    settings.connectTimeoutSeconds = 3;
    return probeDatabase(settings);
}

QString describe(const Result &result)
{
    return result.message();
}

} // namespace StartupCheck

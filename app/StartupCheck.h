#pragma once
#include "DbEndpoint.h"

#include <QString>

// The database reachability check of the start-up window, until the main window takes over.
namespace StartupCheck {

using Result = DbProbe;

// Connects once to the clinic database named in the local settings with the program's own
// account (3 s at most), then closes the connection. The endpoint tried follows DbEndpoint.
Result reachDatabase();

// The text the window shows for a result: the endpoint tried, and the server's text when the
// connect failed.
QString describe(const Result &result);

} // namespace StartupCheck

#pragma once
#include <QString>

// The database reachability check of the start-up window, until the main window takes over.
namespace StartupCheck {

struct Result {
    bool connected = false;
    QString server; // "host:port" or the socket path
    QString error;  // the driver's text when it failed
};

// Connects once to the clinic database named in the local settings with the program's own
// account, then closes the connection.
Result reachDatabase();

// The text the window shows for a result.
QString describe(const Result &result);

} // namespace StartupCheck

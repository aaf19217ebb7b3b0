#pragma once
// What the login record tells of the workstation: its IP address, its name and the name of
// its operating system (the data module's ComputerInfo).
#include <QString>

class TComputerInfo
{
public:
    // The first IPv4 address of an interface that is up and not the loopback one; the
    // loopback address when there is none.
    QString ipAddress() const;
    QString computerName() const;
    // The operating system's product name ("Debian GNU/Linux 12 (bookworm)", "Windows 11").
    QString osName() const;
};

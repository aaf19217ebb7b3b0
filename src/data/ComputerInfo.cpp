/*
 * Asks Qt's network and system classes about the machine the program runs on.
 */
#include "ComputerInfo.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>

QString TComputerInfo::ipAddress() const
{
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
    }
    return QHostAddress(QHostAddress::LocalHost).toString();
}

QString TComputerInfo::computerName() const
{
    return QSysInfo::machineHostName();
}

QString TComputerInfo::osName() const
{
    return QSysInfo::prettyProductName();
}

#pragma once
// The program's connections as its windows need them: the data layer's notices handed to the
// program's dialogs, whether the first connection may take a while, the archive data module
// (created and freed with the program, its connection tested from the settings window).
#include "UserNotice.h"

#include <QMetaObject>
#include <QString>

#include <functional>

class QObject;

namespace ConexoesPrograma {

// What the data layer must tell the user goes to `mostra`.
void instalaAvisos(std::function<void(const UserNotice &)> mostra);
// The first connection of the clinic may take seconds (endpoints or a server over the network).
bool conexaoInicialPodeDemorar();

// The clinic connection's status as the main window shows it (DmClinica->StatusConexao).
struct StatusConexao
{
    QString state;          // the connection's own state
    QString connectedAt;    // "14:03:07:045"
    QString disconnectedAt; // "14:03:12:046"
    QString serverAddress;
    QString summary; // "CONECTADO", "DESCONECTADO" or empty
    QString reason;  // why the last attempt failed
};
// The status object of the clinic connection (null before the data module exists).
QObject *objetoStatus();
// What the status object says now (all empty for a null object).
StatusConexao leStatus(const QObject *status);
// What a window does when the status changes, each on the context's thread until it is gone.
struct ObservadorStatus
{
    std::function<void()> mudou;                           // state, summary, either time
    std::function<void(const QString &)> conectadoEm;      // the time of the last connect
    std::function<void(const QString &)> desconectadoEm;   // the time of the last disconnect
    std::function<void(const QString &)> enderecoServidor; // the server's address
};
void observaStatus(QObject *status, QObject *contexto, const ObservadorStatus &observador);

// `volta` runs, on the context's thread until it is gone, whenever the clinic connection
// (DmClinica) opens again after the server was lost; told inside the statement that opened it,
// so what it starts it queues. Watches the connection the data module has now (nothing without
// one); the connection it returns undoes it.
QMetaObject::Connection aoVoltarServidor(QObject *contexto, std::function<void()> volta);

// The archive data module (DmDataArquivo::DataArquivo).
void criaModuloArquivo();
void liberaModuloArquivo();
bool moduloArquivoCriado();

// An archive server as the settings window types it.
struct ServidorArquivo
{
    QString host;
    QString database;
    QString user;
    QString password;
};
// True when the archive connection's last successful connect used exactly these four values
// (false without the archive module).
bool arquivoConectouCom(const ServidorArquivo &servidor);
// Closes the archive connection (the module must exist).
void desconectaArquivo();
// Points the archive connection at `servidor` (by address, no socket), connects and closes it
// again; false when the server refused it.
bool testaArquivo(const ServidorArquivo &servidor);

} // namespace ConexoesPrograma

/*
 * Joins the windows to the clinic connection and the archive connection through plain functions.
 * The clinic side turns the status object into plain values and forwards its signals to callbacks;
 * the archive side creates, tests and frees a module held in one global pointer. The archive
 * functions that close or test the connection use that pointer unchecked, so the module must be
 * created first.
 */
#include "ConexoesPrograma.h"

#include "AppError.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "DmDataArquivo.h"

namespace ConexoesPrograma {

void instalaAvisos(std::function<void(const UserNotice &)> mostra)
{
    setUserNoticeHandler(std::move(mostra));
}

bool conexaoInicialPodeDemorar()
{
    return ConexaoInicialPodeDemorar();
}

QObject *objetoStatus()
{
    return DmClinica ? DmClinica->StatusConexao : nullptr;
}

StatusConexao leStatus(const QObject *status)
{
    const auto *s = qobject_cast<const ConnectionStatus *>(status);
    if (!s)
        return {};
    // The values follow the field order of StatusConexao; reordering the struct means reordering
    // this list.
    return {s->state(), s->connectedAt(), s->disconnectedAt(), s->serverAddress(), s->summary(), s->reason()};
}

void observaStatus(QObject *status, QObject *contexto, const ObservadorStatus &observador)
{
    auto *s = qobject_cast<ConnectionStatus *>(status);
    if (!s)
        return;
    // These four signals share one signature, so one loop connects them. The callback is copied
    // into each lambda, so `observador` need not outlive this call.
    for (auto signal : {&ConnectionStatus::stateChanged, &ConnectionStatus::summaryChanged,
                        &ConnectionStatus::connectedAtChanged, &ConnectionStatus::disconnectedAtChanged})
        QObject::connect(s, signal, contexto, [mudou = observador.mudou] { mudou(); });
    // A new connect time thus reaches both `mudou` and `conectadoEm`; a new server address reaches
    // `enderecoServidor` alone.
    QObject::connect(s, &ConnectionStatus::connectedAtChanged, contexto, observador.conectadoEm);
    QObject::connect(s, &ConnectionStatus::disconnectedAtChanged, contexto, observador.desconectadoEm);
    QObject::connect(s, &ConnectionStatus::serverAddressChanged, contexto, observador.enderecoServidor);
}

QMetaObject::Connection aoVoltarServidor(QObject *contexto, std::function<void()> volta)
{
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        return {};
    return QObject::connect(DmClinica->UniConnectionCliente, &DbConnection::reconectado, contexto, std::move(volta));
}

void criaModuloArquivo()
{
    DmDataArquivo::DataArquivo = new TDataArquivo();
}

void liberaModuloArquivo()
{
    // Deleting a null pointer does nothing, so this can run when the module was never created.
    delete DataArquivo.data();
}

bool moduloArquivoCriado()
{
    return !DataArquivo.isNull();
}

bool arquivoConectouCom(const ServidorArquivo &servidor)
{
    if (!DataArquivo)
        return false;
    const DbConnectionSettings &ok = DataArquivo->lastConnected();
    return ok.host == servidor.host && ok.database == servidor.database && ok.user == servidor.user
           && ok.password == servidor.password;
}

void desconectaArquivo()
{
    DataArquivo->UniConnectionArquivo->disconnectFromServer();
}

bool testaArquivo(const ServidorArquivo &servidor)
{
    DbConnection *conn = DataArquivo->UniConnectionArquivo;
    DbConnectionSettings s = conn->settings();
    s.host = servidor.host;
    // A socket left from the earlier settings is cleared so that the host typed is the one tried.
    s.socket.clear();
    s.user = servidor.user;
    s.password = servidor.password;
    s.database = servidor.database;
    // The connection keeps these settings after the test, whether it succeeds or fails.
    conn->setSettings(s);
    try {
        conn->connectToServer();
        conn->disconnectFromServer();
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

} // namespace ConexoesPrograma

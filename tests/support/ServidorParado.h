#pragma once
// The program's connection seeing this computer's server as stopped: disconnected and pointed at
// a socket that does not exist, until the object goes (then back at the real one; the next action
// reconnects). For the tests of what a window says when its server is down.
#include "DbConnection.h"

#include <QCoreApplication>
#include <QString>

class ServidorParado
{
public:
    explicit ServidorParado(DbConnection &conexao) : m_conexao(conexao), m_socket(conexao.socket())
    {
        m_conexao.disconnectFromServer();
        m_conexao.setSocket(QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid()));
    }
    ~ServidorParado() { volta(); }
    // The real server again, before the object goes (to read what reached it).
    void volta() { m_conexao.setSocket(m_socket); }
    ServidorParado(const ServidorParado &) = delete;
    ServidorParado &operator=(const ServidorParado &) = delete;

    // The box's first sentence and its advice, around what was not done.
    static QString conectar() { return QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. "); }
    static QString conselho() { return QStringLiteral("; verifique se ele foi iniciado (./run.sh) e tente novamente."); }

private:
    DbConnection &m_conexao;
    QString m_socket;
};

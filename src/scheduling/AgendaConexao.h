#pragma once
// Holding the clinic connection for the length of an action, for the agenda's forms (which do
// not reach the connection themselves).
#include <QPointer>

#include <memory>

class DbConnection;

namespace Agenda {

// What an action does with the connection it opens: the message of a failed connect says what
// was not done ("Nada foi gravado" for a save, "Os dados não foram lidos" for a read).
enum class Acao { Leitura, Gravacao };

// Connects for the length of an action and disconnects at its end, unless the connection was
// held already (an outer action keeps it). Without a connection given: DmClinica's. `acao`:
// whether the action saves (Gravacao) or only reads (Leitura); a connect that fails says so.
class ConexaoDaAcao
{
public:
    explicit ConexaoDaAcao(Acao acao, DbConnection *conn = nullptr);
    ~ConexaoDaAcao();
    ConexaoDaAcao(const ConexaoDaAcao &) = delete;
    ConexaoDaAcao &operator=(const ConexaoDaAcao &) = delete;

private:
    QPointer<QObject> m_conn;
    bool m_mine = false;
};

// While it lives, the action saves, whatever its steps do first: a connect or a statement that
// fails inside it, a read among them, says that nothing was saved ("Nada foi gravado"), never
// only that the data were not read. It holds no connection (the steps connect as they go).
// Without a connection given: DmClinica's.
class AcaoQueGrava
{
public:
    explicit AcaoQueGrava(DbConnection *conn = nullptr);
    ~AcaoQueGrava();
    AcaoQueGrava(const AcaoQueGrava &) = delete;
    AcaoQueGrava &operator=(const AcaoQueGrava &) = delete;

private:
    struct Escopo;
    std::unique_ptr<Escopo> m_escopo;
};

// Keeps the connection open (connecting when needed) while it lives, as a lease of the
// connection does. Without a connection given: DmClinica's.
class ConexaoAberta
{
public:
    explicit ConexaoAberta(DbConnection *conn = nullptr);
    ~ConexaoAberta();
    ConexaoAberta(const ConexaoAberta &) = delete;
    ConexaoAberta &operator=(const ConexaoAberta &) = delete;

private:
    struct Lease;
    std::unique_ptr<Lease> m_lease;
};

} // namespace Agenda

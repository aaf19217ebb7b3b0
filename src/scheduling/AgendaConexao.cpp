/*
 * Ties the clinic connection to the life of a local object: constructors take the given connection
 * or the session's, destructors let go. ConexaoDaAcao connects and disconnects, AcaoQueGrava just
 * sets the purpose reported on failure, and ConexaoAberta takes a lease.
 */
#include "AgendaConexao.h"

#include "DbConnection.h"
#include "DmClinicaDados.h"

namespace Agenda {

namespace {

DbConnection *conexaoOuSessao(DbConnection *conn)
{
    return conn ? conn : (DmClinica ? DmClinica->UniConnectionCliente : nullptr);
}

} // namespace

ConexaoDaAcao::ConexaoDaAcao(Acao acao, DbConnection *conn)
{
    DbConnection *c = conexaoOuSessao(conn);
    m_conn = c;
    // When an outer action holds the connection, m_mine stays false and the destructor leaves it
    // connected for that action.
    if (c && !c->isHeld()) {
        // the connect comes before any statement: only the action knows what it came to do
        const DbConnection::Proposito proposito(
            *c, acao == Acao::Gravacao ? ServerErrors::Acesso::Gravacao : ServerErrors::Acesso::Leitura);
        c->connectToServer();
        m_mine = true;
    }
}

ConexaoDaAcao::~ConexaoDaAcao()
{
    // m_conn is a QPointer, so it reads null if the connection was destroyed meanwhile.
    if (m_mine && m_conn)
        static_cast<DbConnection *>(m_conn.data())->disconnectFromServer();
}

struct AcaoQueGrava::Escopo
{
    explicit Escopo(DbConnection &conn) : proposito(conn, ServerErrors::Acesso::Gravacao) {}
    DbConnection::Proposito proposito;
};

AcaoQueGrava::AcaoQueGrava(DbConnection *conn)
{
    if (DbConnection *c = conexaoOuSessao(conn))
        m_escopo = std::make_unique<Escopo>(*c);
}

// Defaulted here, not in the header, because unique_ptr can delete Escopo only where the type is
// complete.
AcaoQueGrava::~AcaoQueGrava() = default;

struct ConexaoAberta::Lease
{
    explicit Lease(DbConnection &conn) : lease(conn) {}
    DbConnection::Lease lease;
};

ConexaoAberta::ConexaoAberta(DbConnection *conn) : m_lease(std::make_unique<Lease>(*conexaoOuSessao(conn)))
{}

ConexaoAberta::~ConexaoAberta() = default;

} // namespace Agenda

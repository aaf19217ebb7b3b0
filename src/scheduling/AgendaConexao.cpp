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

ConexaoDaAcao::ConexaoDaAcao(DbConnection *conn)
{
    DbConnection *c = conexaoOuSessao(conn);
    m_conn = c;
    if (c && !c->isHeld()) {
        c->connectToServer();
        m_mine = true;
    }
}

ConexaoDaAcao::~ConexaoDaAcao()
{
    if (m_mine && m_conn)
        static_cast<DbConnection *>(m_conn.data())->disconnectFromServer();
}

struct ConexaoAberta::Lease
{
    explicit Lease(DbConnection &conn) : lease(conn) {}
    DbConnection::Lease lease;
};

ConexaoAberta::ConexaoAberta(DbConnection *conn) : m_lease(std::make_unique<Lease>(*conexaoOuSessao(conn)))
{}

ConexaoAberta::~ConexaoAberta() = default;

} // namespace Agenda

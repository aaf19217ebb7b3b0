#pragma once
// A relay in front of the test server, for tests of a connection that loses the answer to its
// COMMIT. It listens on a socket of its own (give socket() as the connection's socket) and
// passes every connection's bytes to the server's socket and back, on threads of its own.
//
//   ProxyBanco proxy;
//   DbConnectionSettings s = testConnectionSettings();
//   s.socket = proxy.socket();
//   proxy.proximoCommit(ProxyBanco::Commit::RespostaPerdida);
//   ... the save commits: the server commits, the program sees the connection lost ...
//
// Armed with proximoCommit(), the next COMMIT of any connection through it (a COM_QUERY whose
// text is COMMIT) is handled once as asked, and later ones pass again. The connections must be
// uncompressed and without TLS, as the test settings are.
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class ProxyBanco
{
public:
    enum class Commit {
        Passa,           // forwarded, and its answer too
        RespostaPerdida, // the server gets it and answers; the answer is dropped and both sides
                         // closed: the server committed, the program's connection is lost
        NaoEnviado       // it never reaches the server; both sides closed: the server rolls back
    };

    // Starts the test server if needed and listens; throws std::runtime_error when it cannot.
    ProxyBanco();
    ~ProxyBanco();
    ProxyBanco(const ProxyBanco &) = delete;
    ProxyBanco &operator=(const ProxyBanco &) = delete;

    QString socket() const { return m_socket; }

    // What happens to the next COMMIT; with `recusaDepois`, from then on every new connection
    // is closed as soon as it is accepted (the server out of reach).
    void proximoCommit(Commit modo, bool recusaDepois = false);
    // The armed COMMIT was met (and handled as asked).
    bool commitInterceptado() const { return m_interceptado; }
    // New connections refused (closed as soon as they are accepted) or passed again.
    void recusaConexoes(bool recusa) { m_recusa = recusa; }

private:
    void aceita();
    void repassa(int cliente, int servidor);
    // The armed COMMIT met, handled as `modo` asks: true when the connection ends here.
    bool trataCommit(Commit modo, const QByteArray &pacote, int cliente, int servidor);

    QString m_socket;
    QString m_servidor;
    int m_escuta = -1;
    int m_acorda[2] = {-1, -1}; // written once to stop every thread
    std::atomic<int> m_modo{int(Commit::Passa)};
    std::atomic<bool> m_recusaDepois{false};
    std::atomic<bool> m_recusa{false};
    std::atomic<bool> m_interceptado{false};
    std::thread m_aceita;
    std::mutex m_mutex;
    std::vector<std::thread> m_repasses;
};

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
#include <condition_variable>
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

    // What a new connection meets.
    enum class Conexao {
        Passa,  // relayed to the server
        Recusa, // closed as soon as it is accepted: the server out of reach
        Calado, // accepted and held open, never a byte sent: a server that never answers
        Mudo    // relayed through the login; its first command and all after it held unanswered:
                // a server that accepts the connection and then says nothing
    };

    // What happens to the next COMMIT; with `recusaDepois`, from then on every new connection
    // is closed as soon as it is accepted (the server out of reach).
    void proximoCommit(Commit modo, bool recusaDepois = false);
    // The same, new connections meeting `depois` from the moment the COMMIT is met.
    void proximoCommit(Commit modo, Conexao depois);
    // The armed COMMIT was met (and handled as asked).
    bool commitInterceptado() const { return m_interceptado; }
    // Waits until the armed COMMIT is met (at most `ms` milliseconds): commitInterceptado().
    bool esperaCommit(int ms);
    // Connections accepted since the armed COMMIT was met.
    int conexoesDepoisDoCommit() const { return m_conexoesDepois; }
    // New connections refused (closed as soon as they are accepted) or passed again.
    void recusaConexoes(bool recusa) { m_novas = int(recusa ? Conexao::Recusa : Conexao::Passa); }
    // What new connections meet from now on.
    void novasConexoes(Conexao modo) { m_novas = int(modo); }

private:
    void aceita();
    void repassa(int cliente, int servidor, bool mudo);
    // Reads and drops what the client sends, answering nothing, until it closes or the relay ends.
    void segura(int cliente);
    // The armed COMMIT met, handled as `modo` asks: true when the connection ends here.
    bool trataCommit(Commit modo, const QByteArray &pacote, int cliente, int servidor);

    QString m_socket;
    QString m_servidor;
    int m_escuta = -1;
    int m_acorda[2] = {-1, -1}; // written once to stop every thread
    std::atomic<int> m_modo{int(Commit::Passa)};
    std::atomic<int> m_depois{int(Conexao::Passa)};
    std::atomic<int> m_novas{int(Conexao::Passa)};
    std::atomic<bool> m_interceptado{false};
    std::mutex m_sinalMutex; // m_interceptado's changes told to esperaCommit()
    std::condition_variable m_sinal;
    std::atomic<int> m_conexoesDepois{0};
    std::thread m_aceita;
    std::mutex m_mutex;
    std::vector<std::thread> m_repasses;
};

/*
 * One thread accepts clients and gives each relayed or held connection a thread of its own, which
 * polls its sockets together with the read end of a shared pipe. Client bytes are cut into MySQL
 * packets so that a COMMIT can be recognised, while server bytes pass through unread. The test
 * steers these threads through atomics: the armed mode is taken by the first COMMIT met, which may
 * also change what later connections meet. The destructor writes one byte to the pipe, and the
 * threads have to be joined before the descriptors they poll are closed.
 */
#include "ProxyBanco.h"

#include "TestDatabase.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QAtomicInt g_proxies = 0;

// Reads errno, so it must be called straight after the failing call, before anything else can
// change it.
[[noreturn]] void falha(const char *oQue)
{
    throw std::runtime_error(std::string("ProxyBanco: ") + oQue + ": " + std::strerror(errno));
}

sockaddr_un endereco(const QString &caminho)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray nome = QFile::encodeName(caminho);
    // A name as long as the field is refused too, which leaves room for the closing zero that the
    // zeroed struct supplies.
    if (size_t(nome.size()) >= sizeof(a.sun_path))
        throw std::runtime_error("ProxyBanco: socket path too long");
    std::memcpy(a.sun_path, nome.constData(), size_t(nome.size()));
    return a;
}

bool escreveTudo(int fd, const char *dados, qsizetype tamanho)
{
    while (tamanho > 0) {
        // send() may take only part: of 65536 bytes it may accept 40000, and the next turn sends
        // the other 25536. MSG_NOSIGNAL makes a closed peer an error return here instead of a
        // SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd, dados, size_t(tamanho), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        dados += n;
        tamanho -= n;
    }
    return true;
}

void fecha(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A client's command packet (sequence 0) of COM_QUERY (3) whose text is COMMIT.
bool ehCommit(const QByteArray &pacote)
{
    // Four header bytes and the command byte make five, so the text starts at index 5.
    if (pacote.size() < 5 || quint8(pacote.at(3)) != 0 || quint8(pacote.at(4)) != 0x03)
        return false;
    // Case and outer blanks do not matter, but the match is otherwise exact: "commit " counts,
    // "COMMIT;" does not.
    return pacote.mid(5).trimmed().toUpper() == "COMMIT";
}

} // namespace

ProxyBanco::ProxyBanco()
{
    m_servidor = TestDatabase::server().socket;
    // Process id and counter keep proxies apart: the second one in process 4242 listens on
    // /tmp/vtp-4242-1.sock.
    m_socket = QStringLiteral("/tmp/vtp-%1-%2.sock")
                   .arg(QCoreApplication::applicationPid())
                   .arg(g_proxies.fetchAndAddOrdered(1));
    // bind() fails on a path that exists, such as one left by an ended process with the same id.
    QFile::remove(m_socket);
    if (::pipe(m_acorda) != 0)
        falha("pipe");
    m_escuta = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_escuta < 0)
        falha("socket");
    const sockaddr_un a = endereco(m_socket);
    if (::bind(m_escuta, reinterpret_cast<const sockaddr *>(&a), sizeof(a)) != 0)
        falha("bind");
    if (::listen(m_escuta, 16) != 0)
        falha("listen");
    // Started last, since the thread uses the listening socket, the pipe and the server path at
    // once.
    m_aceita = std::thread([this] { aceita(); });
}

ProxyBanco::~ProxyBanco()
{
    const char um = 1;
    (void)!::write(m_acorda[1], &um, 1); // never read: every thread sees it
    // The accepting thread is joined first because it alone adds to m_repasses; after that the
    // list can no longer grow. The relay threads never take m_mutex, so joining them under it
    // cannot block.
    if (m_aceita.joinable())
        m_aceita.join();
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        for (std::thread &t : m_repasses)
            t.join();
    }
    fecha(m_escuta);
    fecha(m_acorda[0]);
    fecha(m_acorda[1]);
    QFile::remove(m_socket);
}

void ProxyBanco::proximoCommit(Commit modo, bool recusaDepois)
{
    proximoCommit(modo, recusaDepois ? Conexao::Recusa : Conexao::Passa);
}

void ProxyBanco::proximoCommit(Commit modo, Conexao depois)
{
    // The mode is stored last: a COMMIT that finds it armed then also finds the new follow-up and
    // the cleared flag and counter. m_novas is left alone, so a refusal set by an earlier COMMIT
    // lasts until novasConexoes() or recusaConexoes() changes it.
    m_depois = int(depois);
    m_interceptado = false;
    m_conexoesDepois = 0;
    m_modo = int(modo);
}

void ProxyBanco::aceita()
{
    for (;;) {
        pollfd fds[2] = {{m_escuta, POLLIN, 0}, {m_acorda[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        int cliente = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (cliente < 0)
            continue;
        // Counted before the mode is looked at, so refused connections are included.
        if (m_interceptado)
            ++m_conexoesDepois;
        const Conexao modo = Conexao(m_novas.load());
        if (modo == Conexao::Recusa) {
            fecha(cliente);
            continue;
        }
        if (modo == Conexao::Calado) {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_repasses.emplace_back([this, cliente] {
                segura(cliente);
                // The captured descriptor is const inside the lambda, and fecha() needs a variable
                // it can set to -1.
                int fd = cliente;
                fecha(fd);
            });
            continue;
        }
        int servidor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un a = endereco(m_servidor);
        // When the server cannot be reached the client is simply closed, and the relay goes on
        // accepting.
        if (servidor < 0 || ::connect(servidor, reinterpret_cast<const sockaddr *>(&a), sizeof(a)) != 0) {
            fecha(servidor);
            fecha(cliente);
            continue;
        }
        const std::lock_guard<std::mutex> trava(m_mutex);
        m_repasses.emplace_back(
            [this, cliente, servidor, modo] { repassa(cliente, servidor, modo == Conexao::Mudo); });
    }
}

void ProxyBanco::segura(int cliente)
{
    char buf[4096];
    for (;;) {
        pollfd fds[2] = {{cliente, POLLIN, 0}, {m_acorda[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        // A hang-up also sets revents; the read then returns 0 and ends the hold.
        if (fds[0].revents && ::read(cliente, buf, sizeof(buf)) <= 0)
            return;
    }
}

void ProxyBanco::repassa(int cliente, int servidor, bool mudo)
{
    QByteArray doCliente; // bytes of a packet not whole yet
    char buf[65536];
    for (;;) {
        pollfd fds[3] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}, {m_acorda[0], POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[2].revents)
            break;
        // Any event counts, not only POLLIN, so that a closed server is noticed by a read of 0 and
        // ends the relay.
        if (fds[1].revents) {
            const ssize_t n = ::read(servidor, buf, sizeof(buf));
            if (n <= 0 || !escreveTudo(cliente, buf, n))
                break;
        }
        if (fds[0].revents) {
            const ssize_t n = ::read(cliente, buf, sizeof(buf));
            if (n <= 0)
                break;
            doCliente.append(buf, n);
            // whole packets only: a 3-byte length, the sequence number, the payload
            bool fim = false;
            while (!fim && doCliente.size() >= 4) {
                // The length is little-endian and leaves out the header: a COMMIT query has 7
                // (command byte and six letters), 11 bytes in all. One read may bring several
                // packets or part of one; an unfinished rest waits in doCliente.
                const qsizetype tamanho =
                    quint8(doCliente.at(0)) | (quint8(doCliente.at(1)) << 8) | (quint8(doCliente.at(2)) << 16);
                if (doCliente.size() < 4 + tamanho)
                    break;
                const QByteArray pacote = doCliente.left(4 + tamanho);
                doCliente.remove(0, 4 + tamanho);
                // the login over (a command opens at sequence 0): from now on nothing is answered
                if (mudo && quint8(pacote.at(3)) == 0) {
                    fecha(servidor);
                    segura(cliente);
                    fecha(cliente);
                    return;
                }
                // the armed mode taken once: a COMMIT of another connection after it passes
                const Commit modo = ehCommit(pacote) ? Commit(m_modo.exchange(int(Commit::Passa))) : Commit::Passa;
                if (modo != Commit::Passa)
                    fim = trataCommit(modo, pacote, cliente, servidor);
                else if (!escreveTudo(servidor, pacote.constData(), pacote.size()))
                    fim = true;
            }
            if (fim)
                break;
        }
    }
    fecha(servidor);
    fecha(cliente);
}

bool ProxyBanco::trataCommit(Commit modo, const QByteArray &pacote, int cliente, int servidor)
{
    // new connections meet what was asked from now on, before the program sees the loss and
    // connects again
    if (Conexao(m_depois.load()) != Conexao::Passa)
        m_novas = m_depois.load();
    // NaoEnviado skips this block and goes straight to the shutdown. The wait for the answer is
    // limited to 15 seconds, after which the connection is cut anyway.
    if (modo == Commit::RespostaPerdida && escreveTudo(servidor, pacote.constData(), pacote.size())) {
        // the server's answer read and dropped: the commit is done when the program hears of the loss
        pollfd fd{servidor, POLLIN, 0};
        char resposta[256];
        if (::poll(&fd, 1, 15000) > 0)
            (void)!::read(servidor, resposta, sizeof(resposta));
    }
    ::shutdown(servidor, SHUT_RDWR);
    {
        // Set under the mutex so that esperaCommit() cannot miss the change between testing the
        // flag and going to sleep. It also comes before the client is cut off, so a reconnection
        // made in response is counted.
        const std::lock_guard<std::mutex> trava(m_sinalMutex);
        m_interceptado = true;
    }
    m_sinal.notify_all();
    ::shutdown(cliente, SHUT_RDWR);
    // Both sockets are only shut down here; true makes repassa() leave its loop and close them.
    return true;
}

bool ProxyBanco::esperaCommit(int ms)
{
    std::unique_lock<std::mutex> trava(m_sinalMutex);
    // Returns at once when the COMMIT was met before the call, and false if the time runs out
    // first.
    return m_sinal.wait_for(trava, std::chrono::milliseconds(ms), [this] { return m_interceptado.load(); });
}

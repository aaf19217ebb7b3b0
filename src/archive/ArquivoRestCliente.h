#pragma once
// The archive server's client: the seven operations over HTTPS, each ending in one outcome.
//
//   ArquivoRestCliente cliente(ArquivoRestCliente::opcoesLocais());
//   const ArquivoResposta r = cliente.login(7, digest, "F");
//   const auto login = ArquivoLeitura::login(r);        // what the window tells apart
//
// Bodies are compact UTF-8 JSON with the members in the protocol's order, sent as
// "application/json"; every call but Login carries "X-Auth-Token" exactly as Login gave it. Ids
// go whole (64-bit). No call is retried; each waits on the calling thread (the user-interface
// thread's wait lets timers and the network run, see BlockingHttp).
#include "ArquivoConfiguracao.h"

#include "UserNotice.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace BlockingHttp {
class Cancel;
}

// One call's outcome: an answer below 500, a server error (500 or above, status and body
// kept) or a failure without answer (not configured, connection, time-out, refused
// certificate, cancelled) with its text.
struct ArquivoResposta
{
    enum class Tipo { Resposta, ErroServidor, Falha };
    Tipo tipo = Tipo::Falha;
    int status = 0;
    QByteArray corpo;
    QString falha;
    bool sucesso() const { return tipo == Tipo::Resposta && status == 200; }
};

// The members of ListFiles; a search text or date only when given.
struct ArquivoFiltro
{
    qint64 clinica = 0;
    qint64 paciente = 0;
    qint64 usuario = 0;
    QString tipoUsuario;
    std::optional<QString> texto;
    std::optional<QDate> data;
};

class ArquivoRestCliente
{
public:
    struct Opcoes
    {
        QUrl servidor; // base URL; invalid: not configured
        QList<QSslCertificate> autoridades; // of "CertificadoCA"
        ArquivoConfiguracao::TextosEsperados esperados;
        int conectarMs = 30000;
        int lerMs = 30000;
        // Receives the certificate check's boxes on the calling thread (a worker posts them on).
        std::function<void(const UserNotice &)> aviso;
    };

    // The local settings and "client_config.ini" of the program's folder.
    static Opcoes opcoesLocais();

    explicit ArquivoRestCliente(Opcoes opcoes);
    ~ArquivoRestCliente();
    ArquivoRestCliente(const ArquivoRestCliente &) = delete;
    ArquivoRestCliente &operator=(const ArquivoRestCliente &) = delete;

    const Opcoes &opcoes() const { return m_opcoes; }
    void setAviso(std::function<void(const UserNotice &)> aviso) { m_opcoes.aviso = std::move(aviso); }
    QString token() const { return m_token; }
    void setToken(const QString &token) { m_token = token; }

    ArquivoResposta login(qint64 idUsuario, const QString &senha, const QString &tipoUsuario);
    ArquivoResposta listar(const ArquivoFiltro &filtro);
    ArquivoResposta enviar(qint64 clinica, qint64 paciente, const QString &nomeFicheiro, const QByteArray &conteudo);
    ArquivoResposta resumo(qint64 idArquivo, const QString &novoResumo);
    ArquivoResposta espaco(qint64 clinica);
    ArquivoResposta baixar(qint64 idArquivo);
    ArquivoResposta apagar(qint64 idArquivo);

    // From any thread: the request in flight ends at once as a failure, and so does every
    // later one.
    void cancelar();

private:
    ArquivoResposta chama(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo, bool comToken);

    Opcoes m_opcoes;
    QString m_token;
    std::shared_ptr<BlockingHttp::Cancel> m_cancel;
};

// The JSON bodies, written by hand so the members keep their order.
class ArquivoCorpoJson
{
public:
    ArquivoCorpoJson &numero(const char *nome, qint64 valor);
    ArquivoCorpoJson &texto(const char *nome, const QString &valor);
    // The content in Base64, in lines of 76 characters separated by CR LF.
    ArquivoCorpoJson &base64(const char *nome, const QByteArray &conteudo);
    QByteArray fecha() const { return m_corpo + '}'; }

private:
    void nome(const char *nome);
    QByteArray m_corpo = "{";
};

namespace ArquivoBase64 {
// Standard Base64 in lines of 76 characters joined by CR LF (nothing for no bytes).
QByteArray emLinhas(const QByteArray &conteudo);
// Decodes, ignoring line breaks; empty when the text is not Base64.
QByteArray decodifica(const QString &texto);
} // namespace ArquivoBase64

#pragma once
// A local archive server for the tests and for trying the archive on one machine: the archive
// protocol over TLS on 127.0.0.1 (LoopbackTls certificates), files kept in memory by clinic and
// patient, and the server-side rules a real archive server must keep too:
//   - Login against its users (id, password digest, kind, clinic), a random token; every other
//     call without a known token answers 401;
//   - a user reaches only the files and the space of their own clinic (another clinic's file
//     answers 404, another clinic's listing, upload or space 403);
//   - DeleteFile and Resumo answer 403 with a JSON error unless the token's user sent the file
//     that day; administrators ("A") delete any file but edit only their own summaries of the day;
//   - UploadFile records the sender from the token and the moment from its clock, makes a JPEG
//     thumbnail (at most 128 pixels) of images it can read, and answers 413 over its limit.
// Per operation a switch changes the answer (status, a body that is not JSON, the nested
// listing, Login without token, deletion false, DownloadFile 500 with {"error":{"message"}},
// a delay, the connection dropped in the middle of the answer with nothing stored). Every
// request is logged.
//
//   ArquivoServidorLocal servidor;
//   servidor.carregaUsuarios(R"([{"id":7,"senha":"<sha1 hex>","tipo":"F","clinica":1}])");
//   opcoes.servidor = servidor.url();  opcoes.autoridades = {LoopbackTls::authority()};
#include "LoopbackTls.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QUrl>

#include <map>
#include <optional>
#include <memory>

class ArquivoServidorLocal
{
public:
    struct Opcoes
    {
        LoopbackTls::Certificate certificado = LoopbackTls::Certificate::Server;
        quint16 porta = 0;                        // 0: chosen by the system
        qint64 limite = Q_INT64_C(52428800);      // larger uploads answer 413
        qint64 contratadoGiB = 10;                // espaco_contratado_bytes
        std::optional<qint64> usadoBytes;         // espaco_usado_bytes; the stored bytes when unset
    };
    struct Usuario
    {
        qint64 id = 0;
        QString senha; // SHA-1 hex digest
        QString tipo;  // "F", "A", "M"
        qint64 clinica = 0;
    };
    struct Ficheiro
    {
        qint64 id = 0; // given by semeia() when 0
        qint64 clinica = 0;
        qint64 paciente = 0;
        QString nome;
        QByteArray conteudo;
        QString resumo;
        QByteArray miniatura; // JPEG, empty when none
        qint64 idUsuario = 0;
        QString tipoUsuario;
        QDateTime enviado;
    };
    struct Desvio
    {
        int status = 0;             // answer this status (with a JSON error body)
        bool naoJson = false;       // 200 with a body that is not JSON
        QByteArray corpo;           // 200 with this body
        bool listaAninhada = false; // ListFiles: {"result":[[...]]}
        bool loginSemToken = false; // Login: {"result":[{}]}
        bool apagarFalso = false;   // DeleteFile: {"result":[false]}, nothing removed
        bool erro500 = false;       // DownloadFile: 500 {"error":{"message":...}}
        int atrasoMs = 0;
        bool cortar = false;        // the answer stops half-way and the connection drops; nothing stored
        int vezes = -1;             // how many requests it changes (-1: all)
    };
    struct Pedido
    {
        QByteArray metodo;
        QString caminho;
        QByteArray token; // X-Auth-Token, empty when absent
        bool temToken = false;
        QByteArray contentType;
        QByteArray corpo;
    };

    ArquivoServidorLocal();
    explicit ArquivoServidorLocal(const Opcoes &opcoes);
    ~ArquivoServidorLocal();
    ArquivoServidorLocal(const ArquivoServidorLocal &) = delete;
    ArquivoServidorLocal &operator=(const ArquivoServidorLocal &) = delete;

    quint16 porta() const;
    QUrl url(const QString &host = QStringLiteral("127.0.0.1")) const; // https://host:port

    // [{"id":7,"senha":"...","tipo":"F","clinica":1}, ...]; false when it is not such a list.
    bool carregaUsuarios(const QByteArray &json);
    void setUsuarios(const QList<Usuario> &usuarios);
    void setAgora(const QDateTime &agora); // the clock of data_hora and of the same-day rule
    QDateTime agora() const;

    qint64 semeia(Ficheiro ficheiro);
    QList<Ficheiro> ficheiros() const;
    void esvazia(); // every file goes
    void desvia(const QString &operacao, const Desvio &desvio); // "Login", "ListFiles" ...
    QList<Pedido> pedidos() const;
    void limpaPedidos();

    // The rules, used by the server's thread.
    struct Resposta
    {
        int status = 200;
        QByteArray corpo;
        int atrasoMs = 0;
        bool cortar = false;
    };
    Resposta responde(const Pedido &pedido);

    static QByteArray miniaturaDe(const QByteArray &conteudo);
    static QString tamanhoFormatado(qint64 bytes);

private:
    class Servidor;

    Opcoes m_opcoes;
    mutable QMutex m_mutex;
    QList<Usuario> m_usuarios;
    std::map<QByteArray, Usuario> m_tokens;
    QList<Ficheiro> m_ficheiros;
    std::map<QString, Desvio> m_desvios;
    QList<Pedido> m_pedidos;
    QDateTime m_agora;
    qint64 m_proximoId = 1;
    std::unique_ptr<LoopbackTls::ServerThread> m_thread;
};

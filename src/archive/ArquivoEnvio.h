#pragma once
// The background upload of chosen files to the archive server: one file after the other on a
// thread of its own, with a client of its own, reporting to its owner on the owner's thread.
//
//   auto envio = std::make_unique<ArquivoEnvio>(janela, [janela](const ArquivoEnvio::Aviso &a) { ... },
//                                               parametros, ArquivoRestCliente::opcoesLocais());
//   envio->start();
//
// Notices are queued (the thread never waits for the owner) and run in order on the thread
// that created the ArquivoEnvio; once the owner is gone they are dropped. A file over
// 52,428,800 bytes is skipped; only a 200 answer counts as sent. The stop request (cancel())
// is looked at before each file and also aborts the request in flight; after it no notice
// comes. The destructor cancels and waits for the end.
#include "ArquivoRestCliente.h"

#include "UserNotice.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

class ArquivoEnvio : public QThread
{
    Q_OBJECT
public:
    static constexpr qint64 Limite = Q_INT64_C(52428800); // 50 x 1,048,576 bytes

    struct Parametros
    {
        QStringList ficheiros; // paths, in the order chosen
        qint64 clinica = 0;
        qint64 paciente = 0;
        qint64 usuario = 0;   // held: the server names the sender from the token
        QString tipoUsuario; // likewise
        QString token;
    };

    struct Aviso
    {
        enum class Tipo {
            Progresso,   // a file sent (answer 200)
            Grande,      // a file over the limit, not sent
            Falha,       // a file not read or not sent: `resposta` says why
            Fim,         // after the last file, unless stopped
            Certificado, // a box of the certificate check, to show
        };
        Tipo tipo = Tipo::Fim;
        QString ficheiro; // the bare file name
        ArquivoResposta resposta;
        UserNotice aviso; // Certificado
    };
    using Receptor = std::function<void(const Aviso &)>;

    ArquivoEnvio(QObject *dono, Receptor receptor, Parametros parametros, ArquivoRestCliente::Opcoes opcoes);
    ~ArquivoEnvio() override;

    // Before start().
    void setReceptor(Receptor receptor) { m_receptor = std::move(receptor); }
    // From any thread.
    void cancel();

protected:
    void run() override;

private:
    void avisa(Aviso aviso);
    void enviaUm(const QString &caminho);

    QPointer<QObject> m_dono;
    Receptor m_receptor;
    Parametros m_parametros;
    std::unique_ptr<QObject> m_ponte; // lives on the creating thread; notices are queued to it
    std::unique_ptr<ArquivoRestCliente> m_cliente;
};

/*
 * Sends files one by one on a worker thread and tells a receiver how each went. run() walks the
 * paths, enviaUm() reads and uploads one file, and avisa() queues each notice to the bridge
 * object, so the receiver runs on the thread that built it. Stopping takes both the thread's
 * interruption flag and the client's cancel.
 */
#include "ArquivoEnvio.h"

#include <QFile>
#include <QFileInfo>

ArquivoEnvio::ArquivoEnvio(QObject *dono, Receptor receptor, Parametros parametros, ArquivoRestCliente::Opcoes opcoes)
    : m_dono(dono), m_receptor(std::move(receptor)), m_parametros(std::move(parametros)),
      m_ponte(std::make_unique<QObject>())
{
    // Certificate boxes arise on the worker during the handshake, so they take the same queue as
    // the other notices. This replaces any handler already in the options.
    opcoes.aviso = [this](const UserNotice &n) {
        Aviso a;
        a.tipo = Aviso::Tipo::Certificado;
        a.aviso = n;
        avisa(a);
    };
    m_cliente = std::make_unique<ArquivoRestCliente>(std::move(opcoes));
    m_cliente->setToken(m_parametros.token);
}

ArquivoEnvio::~ArquivoEnvio()
{
    // run() uses the members, so the thread must have ended before they are destroyed.
    cancel();
    wait();
}

void ArquivoEnvio::cancel()
{
    // The flag goes first: when the aborted request returns, the worker already sees the stop and
    // does not report it as a failed file.
    requestInterruption();
    m_cliente->cancelar();
}

void ArquivoEnvio::avisa(Aviso aviso)
{
    if (isInterruptionRequested())
        return;
    // Queued to the bridge, which outlives this thread's work; the owner is looked at on its
    // own thread, where it can be deleted.
    QMetaObject::invokeMethod(
        m_ponte.get(),
        [dono = m_dono, receptor = m_receptor, aviso = std::move(aviso)] {
            if (dono)
                receptor(aviso);
        },
        Qt::QueuedConnection);
}

void ArquivoEnvio::run()
{
    for (const QString &caminho : std::as_const(m_parametros.ficheiros)) {
        if (isInterruptionRequested())
            return;
        enviaUm(caminho);
    }
    if (!isInterruptionRequested())
        avisa({Aviso::Tipo::Fim, {}, {}, {}});
}

void ArquivoEnvio::enviaUm(const QString &caminho)
{
    const QString nome = QFileInfo(caminho).fileName();
    const auto falha = [&](const QString &texto) {
        ArquivoResposta r;
        r.falha = texto;
        avisa({Aviso::Tipo::Falha, nome, r, {}});
    };
    QFile ficheiro(caminho);
    if (!ficheiro.open(QIODevice::ReadOnly)) {
        falha(QStringLiteral("Não foi possível abrir o ficheiro: %1").arg(ficheiro.errorString()));
        return;
    }
    // Tested before reading, so an oversized file is never loaded; one of exactly 52,428,800 bytes
    // still goes.
    if (ficheiro.size() > Limite) {
        avisa({Aviso::Tipo::Grande, nome, {}, {}});
        return;
    }
    const QByteArray conteudo = ficheiro.readAll();
    // readAll() cannot signal a failure itself: a short or empty result may be a read error, which
    // only error() reveals.
    if (ficheiro.error() != QFileDevice::NoError) {
        falha(QStringLiteral("Não foi possível ler o ficheiro: %1").arg(ficheiro.errorString()));
        return;
    }
    ficheiro.close();

    const ArquivoResposta r =
        m_cliente->enviar(m_parametros.clinica, m_parametros.paciente, nome, conteudo);
    if (isInterruptionRequested())
        return;
    avisa({r.sucesso() ? Aviso::Tipo::Progresso : Aviso::Tipo::Falha, nome, r, {}});
}

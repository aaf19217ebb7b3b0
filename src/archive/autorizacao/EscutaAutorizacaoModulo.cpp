// The entries of the sign-in's module (see EscutaAutorizacaoFabrica.h).
#include "EscutaAutorizacaoFabrica.h"

#include <QHostAddress>
#include <QOAuthHttpServerReplyHandler>

namespace {

// Gives nullptr for a null pointer or an object of another class; the entries below test for it
// before use.
QOAuthHttpServerReplyHandler *handler(QObject *escuta)
{
    return qobject_cast<QOAuthHttpServerReplyHandler *>(escuta);
}

} // namespace

extern "C" Q_DECL_EXPORT QObject *vestrel_autorizacao_escutar(quint16 porta, const QString &textoResposta,
                                                              const EscutaAutorizacaoRecebido &recebido)
{
    // The constructor with an address listens there only: the one without listens on every
    // interface.
    auto *listener = new QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost), porta);
    // A port already in use ends here; the handler is deleted so that the caller gets either a
    // listening object or nullptr.
    if (!listener->isListening()) {
        delete listener;
        return nullptr;
    }
    listener->setCallbackText(textoResposta);
    // An empty std::function would throw when called, so it is not connected; with the listener as
    // context, deleting it ends the connection.
    if (recebido)
        QObject::connect(listener, &QOAuthHttpServerReplyHandler::callbackReceived, listener, recebido);
    return listener;
}

extern "C" Q_DECL_EXPORT void vestrel_autorizacao_endereco(QObject *escuta, QString *endereco)
{
    // *endereco keeps its earlier value when the cast gives nothing.
    if (QOAuthHttpServerReplyHandler *h = handler(escuta); h && endereco)
        *endereco = h->callback();
}

extern "C" Q_DECL_EXPORT quint16 vestrel_autorizacao_porta(QObject *escuta)
{
    QOAuthHttpServerReplyHandler *h = handler(escuta);
    return h ? h->port() : 0;
}

extern "C" Q_DECL_EXPORT void vestrel_autorizacao_fechar(QObject *escuta)
{
    if (QOAuthHttpServerReplyHandler *h = handler(escuta))
        h->close();
}

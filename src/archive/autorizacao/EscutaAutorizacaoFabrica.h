#pragma once
// The ways into the sign-in's module (libvestrel_autorizacao): the listener on 127.0.0.1 that
// receives the browser's return from the cloud drive's consent page. The program loads the module
// the first time it asks for a consent, so the OAuth library stays out of its start. The module
// needs nothing from the program.
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <functional>

class QObject;

using EscutaAutorizacaoRecebido = std::function<void(const QVariantMap &valores)>;

extern "C" {
// Listens on 127.0.0.1:`porta` (0: a port the system picks) and answers each return with the page
// `textoResposta`; each return's query values go to `recebido`. The listener, owned by the caller
// (deleting it closes it), or nullptr when it cannot listen.
QObject *vestrel_autorizacao_escutar(quint16 porta, const QString &textoResposta,
                                     const EscutaAutorizacaoRecebido &recebido);
// The address the browser returns to (http://127.0.0.1:<port>/), in *endereco.
void vestrel_autorizacao_endereco(QObject *escuta, QString *endereco);
quint16 vestrel_autorizacao_porta(QObject *escuta);
// Stops listening.
void vestrel_autorizacao_fechar(QObject *escuta);
}

#pragma once
// The home page's notice board: the operators whose billing is due today
// (DmClinica->dsAvisoOperadora's statement), read on a worker thread with a connection of its own.
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace AvisosEntrega {

// Reads the trade names of the clinic's operators to deliver to on a worker, then gives them to
// `pronto`, or the error's message to `falhou`, on the thread of `contexto`.
void carrega(QObject *contexto, qint64 cliId, std::function<void(const QStringList &)> pronto,
             std::function<void(const QString &)> falhou);

} // namespace AvisosEntrega

#include "TransactionGuard.h"

#include "DbConnection.h"
#include "AppError.h"
#include "ServerErrors.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtDebug>

namespace {
[[noreturn]] void throwEnded()
{
    throw EDatabaseError(QStringLiteral("A transação foi desfeita antes de ser confirmada: nada foi gravado."));
}
} // namespace

TransactionGuard::TransactionGuard(DbConnection &connection) : m_connection(&connection)
{
    if (connection.inTransaction())
        m_savepoint = connection.setSavepoint();
    else
        connection.startTransaction();
    // Whatever ends the transaction while the guard is active (the loss of the server, a
    // rollback by someone else) finishes it: commit() then reports the loss.
    m_watch = QObject::connect(&connection, &DbConnection::transactionFinished, &connection,
                               [this](bool) { m_ended = true; });
}

TransactionGuard::~TransactionGuard()
{
    if (isActive()) {
        try {
            rollback();
        } catch (const std::exception &e) {
            // A destructor may not throw (it may run while an error unwinds); the server
            // undoes an unfinished transaction when the connection goes in any case.
            qWarning("TransactionGuard: rollback failed: %s", e.what());
        }
    }
    QObject::disconnect(m_watch);
}

void TransactionGuard::commit()
{
    if (m_finished)
        throw EDatabaseError(QStringLiteral("A transação já foi encerrada."));
    m_finished = true;
    if (m_ended || !m_connection)
        throwEnded();
    QObject::disconnect(m_watch);
    if (isNested()) {
        m_connection->releaseSavepoint(m_savepoint);
        return;
    }
    try {
        m_connection->commit();
    } catch (const EDatabaseError &e) {
        // the COMMIT was sent and the connection went before its answer came: the server may
        // have committed (a refusal it answered was rolled back, and is known)
        m_outcomeUnknown = ServerErrors::isLostConnection(e.nativeCode()) && !m_connection->inTransaction();
        if (m_outcomeUnknown)
            qWarning("A conexão caiu durante a confirmação da transação (erro %d): não se sabe se o servidor a gravou.",
                     e.nativeCode());
        throw;
    }
}

void TransactionGuard::rollback()
{
    if (m_finished || m_ended || !m_connection)
        return;
    m_finished = true;
    QObject::disconnect(m_watch);
    if (isNested())
        m_connection->rollbackToSavepoint(m_savepoint);
    else
        m_connection->rollback();
}

bool TransactionGuard::inTransaction(const DbConnection &connection)
{
    return connection.inTransaction();
}

bool TransactionGuard::conflictRetried(const EDatabaseError &e, int attempt)
{
    if (!DbConnection::isConflict(e.nativeCode()) || attempt >= kAttempts)
        return false;
    qWarning("Conflito com outra transação (erro %d), a ação é repetida (tentativa %d de %d).", e.nativeCode(),
             attempt + 1, kAttempts);
    // a pause of random length, so the desks that met do not meet again at once
    QThread::msleep(static_cast<unsigned long>(5 * attempt + QRandomGenerator::global()->bounded(15 * attempt)));
    return true;
}

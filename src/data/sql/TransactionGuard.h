#pragma once
// The one way forms and routines write a series of rows: a scoped transaction that rolls
// back unless committed.
//
//   TransactionGuard tx(*DmClinica->UniConnectionCliente);
//   parcelas.applyUpdates();          // or posts, execute(), CALLs ...
//   guias.applyUpdates();
//   tx.commit();                      // written only here; any throw before it undoes it all
//
// Leaving the scope without commit() (an exception, an early return) rolls the transaction
// back; the error itself goes on to the caller untouched. commit() throws when the
// transaction could not be written or had already ended (the server was lost, or someone
// rolled it back), so a lost write is never reported as success.
//
// Nesting: a guard made while a transaction is open (an outer guard's, or a routine called
// from inside one) never ends that transaction. It works on a savepoint: its commit() keeps
// its writes for the outer transaction to decide, its rollback (or destruction uncommitted)
// undoes only its own writes. So a routine that writes a series takes a guard whether or not
// its caller has one.
//
// One user action that writes runs through retrying(): when its transaction ends in a conflict
// with another desk (a deadlock, a lock wait that timed out) the whole action runs again, its
// reads and checks included:
//
//   return TransactionGuard::retrying(conn, [&] {
//       TransactionGuard tx(conn);
//       ... read and lock, check, write ...
//       tx.commit();
//       return resultado;
//   });
#include "AppError.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class DbConnection;

class TransactionGuard
{
public:
    // Starts a transaction on the connection, or a savepoint inside the open one.
    explicit TransactionGuard(DbConnection &connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // Writes the work (outermost guard) or keeps it for the outer transaction (nested guard).
    // Throws EDatabaseError when that fails or the transaction has already ended; the guard
    // is finished either way.
    void commit();
    // After commit() threw: the connection was lost while the COMMIT was on its way, so the
    // server may have written the work or not (its answer never came). Only a read on a new
    // connection can tell; until then nothing the committed rows would point at (a file) may be
    // undone, and the action is not run again.
    bool commitOutcomeUnknown() const { return m_outcomeUnknown; }
    // Undoes the guard's work now; harmless when already finished.
    void rollback();

    bool isNested() const { return !m_savepoint.isEmpty(); }

    // Runs `action` (one user action: its reads, checks, guards and commit) and returns what
    // it returns. When it fails with a conflict (DbConnection::isConflict) it runs again,
    // whole, up to kAttempts times in all, after a short random pause; the last conflict goes
    // on with DbConnection::conflictMessage(). Inside an open transaction it runs once: the
    // action that owns that transaction is the one run again. A lost connection is no conflict:
    // an action whose COMMIT lost its answer (commitOutcomeUnknown) may be written, and is
    // never run again.
    static constexpr int kAttempts = 5;
    template <class F>
    static auto retrying(DbConnection &connection, F &&action) -> decltype(action())
    {
        for (int attempt = 1;; ++attempt) {
            const bool outermost = !inTransaction(connection);
            try {
                return action();
            } catch (const EDatabaseError &e) {
                if (!outermost || !conflictRetried(e, attempt))
                    throw;
            }
        }
    }

    // Neither committed nor rolled back yet, and the transaction is still open.
    bool isActive() const { return !m_finished && !m_ended; }

private:
    static bool inTransaction(const DbConnection &connection);
    // True (after logging and a pause) when a conflict of this attempt is run again.
    static bool conflictRetried(const EDatabaseError &e, int attempt);

    QPointer<DbConnection> m_connection;
    QString m_savepoint;              // empty for the outermost guard
    bool m_finished = false;          // committed or rolled back through this guard
    bool m_ended = false;             // the transaction ended under the guard
    bool m_outcomeUnknown = false;    // the COMMIT's answer was lost with the connection
    QMetaObject::Connection m_watch;
};

#pragma once
// The writes of a group of appointments (one main appointment, con_ref "X", and the
// appointments grouped under it, con_codigoref = its Con_Codigo). Each is one conditional
// statement, or one transaction that re-checks its rows: cancel, reopen and ungroup apply only
// while the row is still listed by the group, keeps the status it was read with, has its
// patient and is not finalized; otherwise nothing is written and the result is Lost (the form
// says so and reads the list again). Failures throw EDatabaseError.
//
//   Agenda::GroupWrites g = Agenda::GroupWrites::forSession(mainCodigo);
//   auto r = g.ungroup(conCodigo, lido);     // the last grouped row takes the main mark with it
#include "AgendamentoGravacao.h"

class SqlComando;

namespace Agenda {

class GroupWrites
{
public:
    GroupWrites(DbConnection &connection, qint64 cliId, const QString &user, qint64 mainCodigo);
    static GroupWrites forSession(qint64 mainCodigo);

    // A new appointment of the group: a copy of the main appointment's slot, patient, operator,
    // specialty, status and first visit, Con_Tipo "N", Con_Origem `origem` ('C' or 'E'),
    // grouped under it. newConCodigo: the copy. NotFound: no such main row in the clinic.
    WriteResult addCopy(QChar origem);
    // "Cancelar esta guia": the grouped row becomes "C" and leaves the group.
    WriteResult cancel(qint64 conCodigo, const QString &readStatus);
    // "Reabrir esta guia": the cancelled row of the group takes `status` (the main's).
    WriteResult reopen(qint64 conCodigo, const QString &readStatus, const QString &status);
    // "Desagrupar esta guia": the grouped row leaves the group; when no grouped row is left,
    // the main appointment loses its mark too, in the same transaction.
    WriteResult ungroup(qint64 conCodigo, const QString &readStatus, bool *groupEnded = nullptr);

private:
    SqlComando listed(SqlComando statement, qint64 conCodigo, const QString &readStatus) const;
    DbConnection &m_connection;
    qint64 m_cliId;
    QString m_user;
    qint64 m_main;
};

} // namespace Agenda

#pragma once
// Storing an appointment's document (evolucao), one row per appointment and kind. No widgets.
#include <QDate>
#include <QString>
#include <QtGlobal>

class DbConnection;

namespace DocumentoArmazem {

// Stores the document's text for the appointment and kind in one statement: the row is
// created (dated `data`) when there is none, otherwise its text is updated, so two first
// saves of one pair at once leave one row, holding the later text. The appointment must
// belong to the clinic: otherwise nothing is written and AppError says so.
void gravar(DbConnection *connection, qint64 cliId, qint64 conCodigo, const QString &tipo, const QDate &data,
            const QString &rtf);

} // namespace DocumentoArmazem

#pragma once
// The writes of a Morse assessment. A change or a removal is one conditional statement: it
// writes only while the row is still active, of the given day and of the logged doctor, and
// appends its log line in place, so a change saved after another station removed the
// assessment never revives it and two changes saved together both keep their line. False:
// nothing was written (show MorseRegras::kAlteradaEmOutraEstacao and re-read the list).
#include <QDate>
#include <QString>
#include <QVariantMap>

class DbConnection;

namespace MorseGravacao {

struct Nova
{
    qint64 cliId = 0;
    qint64 pacCodigo = 0;
    qint64 medId = 0;
    QDate data;
    QVariantMap respostas; // by column
    QString linhaLog;
};
// Inserts an active assessment; returns its MorID.
qint64 incluir(DbConnection *conn, const Nova &nova);

struct Condicao
{
    qint64 cliId = 0;
    qint64 morId = 0;
    qint64 medId = 0; // the logged doctor (0 for none)
    QDate hoje;
};
bool alterar(DbConnection *conn, const Condicao &c, const QVariantMap &respostas, const QString &linhaLog);
bool remover(DbConnection *conn, const Condicao &c, const QString &linhaLog);

} // namespace MorseGravacao

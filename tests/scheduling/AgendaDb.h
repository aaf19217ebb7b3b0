#pragma once
// Helpers of the agenda's database tests: the demo agenda reset, rows read back, and work run on
// threads that each have a connection of their own.
#include "DataTestConnection.h"
#include "TestDatabase.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <vector>

namespace AgendaDb {

// The demo agenda (db/demo/40-agenda.sql): today's appointments of Dr. José (Med_ID 1, clinic 1).
inline constexpr qint64 kAgendado = 40850;    // "A" 11:00
inline constexpr qint64 kConfirmado = 40851;  // "J" 11:15
inline constexpr qint64 kEmEspera = 40852;    // "E" 11:30, arrived 11:05, arrival number 2
inline constexpr qint64 kPresente = 40853;    // "P" 11:45, arrived 10:58, arrival number 1
inline constexpr qint64 kCancelado = 40856;   // "C" 12:30 (free row 40857)
inline constexpr qint64 kTransferido = 40858; // "T" 12:45 (free row 40859)
// Free slots of Dr. José: 40000 + day x 6 + time (08:00 .. 10:30) from this week's Monday.
inline qint64 livreDoDia(int diasDesdeSegunda, int horario)
{
    return 40000 + diasDesdeSegunda * 6 + horario;
}
inline int hojeDesdeSegunda()
{
    return QDate::currentDate().dayOfWeek() - 1;
}

inline void resetAgenda()
{
    TestDatabase::reset({"consulta", "lista_sequenciachegada", "aguarda_desistencia_agenda", "lista_espera",
                         "agenda_bloqueio", "feriadosrecessos", "vestrel35_mensagens.mensagenscofiguracaoclientes"});
}

inline QSqlQuery run(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        throw std::runtime_error(QString(sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
    return q;
}

inline QVariant scalar(const QString &sql)
{
    QSqlQuery q = run(sql);
    return q.next() ? q.value(0) : QVariant();
}

// One consulta row as a record (empty when missing).
inline QSqlRecord row(qint64 conCodigo)
{
    QSqlQuery q = run(QStringLiteral("SELECT * FROM vestrel35_clientes.consulta WHERE Con_Codigo=%1").arg(conCodigo));
    return q.next() ? q.record() : QSqlRecord();
}

inline qint64 count(const QString &where)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE ") + where).toLongLong();
}

using ::onThreads;

// The same for long runs (each connection held a minute), the failures gathered into `erros`.
inline void emParalelo(int n, const std::function<void(int, DbConnection &)> &work, QStringList &erros)
{
    for (const QString &e : onThreads(n, work, 60000))
        if (!e.isEmpty())
            erros << e;
}

} // namespace AgendaDb

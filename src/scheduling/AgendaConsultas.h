#pragma once
// The agenda's reads and small writes for its forms (the agenda, its openers and actions, the
// slot generation): the datasets the agenda form shows, opened here with their statements, and
// the one-row questions the actions ask before they act.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>

class DbConnection;
class Dataset;
class QObject;

namespace AgendaConsultas {

// The agenda form's own lists (statements in AgendaSql.h), each a dataset named as the form
// names it, parented to `owner`.
enum class Lista { OcupadaAno, BloqueioMeses, Feriados, ConsultaEspera, TotalCreditos };
Dataset *novaLista(Lista lista, DbConnection *conn, QObject *owner);
// The clinic's branches (Fil_ID, Cli_Fantasia) opened on `ds`.
void abreFiliais(Dataset &ds, qint64 cliId);

// Whether the clinic's appointment has a guide number (Con_NumGuia not null).
bool temNumGuia(DbConnection &conn, qint64 cliId, qint64 conCodigo);
// The row as it is now on the server: exists, and whether it is finalized.
struct EstadoAtual
{
    bool existe = false;
    bool finalizada = false;
};
EstadoAtual estadoAtual(DbConnection &conn, qint64 cliId, qint64 conCodigo);
// How many patients wait for a vacancy of the doctor from that day on.
int aguardandoDesistencia(DbConnection &conn, qint64 cliId, qint64 medId, const QDate &dia);
// Whether the operator's rule row of that origin requires a filled guide.
bool configuracaoExigeGuia(DbConnection &conn, qint64 cliId, qint64 opId, const QString &origem);
// Whether the appointment has an active ordinary 4.00 guide of that kind ("C"/"E" as the
// guides table writes it).
bool temGuia400(DbConnection &conn, qint64 cliId, qint64 conCodigo, const QString &tipoGuia);
// Whether the clinic's appointment has a 3.x SP/SADT line.
bool temLinhaSADT3x(DbConnection &conn, qint64 cliId, qint64 conCodigo);
// "Exibir/Ocultar Carinhas": switches the doctor's flag; false when the clinic has no such
// doctor (nothing written).
bool alternaCarinhas(DbConnection &conn, qint64 cliId, qint64 medId);

// Removes the doctor's free slots of the day ("D") or from the day on ("T").
void removeAgenda(DbConnection &conn, qint64 cliId, qint64 medId, const QDate &dia, const QString &tipo);

// The day's block on `bloqueio` (dsAgendaBloqueio): a new row "A" of the doctor and day, posted
// and applied in one guarded transaction (`abre` opens the dataset first when it is closed).
// Throws EDatabaseError (a duplicate when another desk blocked the day meanwhile); the caller
// cancels the dataset's pending updates.
void incluiBloqueio(DbConnection &conn, Dataset &bloqueio, qint64 cliId, qint64 medId, const QDate &dia,
                    const QDateTime &agora, const std::function<void()> &abre);
// Lifts the current block of `bloqueio` (status "I", stamped `agora`) in one guarded transaction.
void desfazBloqueio(DbConnection &conn, Dataset &bloqueio, const QDateTime &agora);

// The receiving form's appointment with its patient's name (pCliID, pConCodigo):
// "dsAgendaPesquisa".
Dataset *novaAgendaPesquisa(DbConnection *conn, QObject *owner);
// The holidays and recesses registry: the clinic's and the national ones (pCliID, pCliID2) of a
// year (pAno), posting to their table: "dsFeriados".
Dataset *novosFeriados(DbConnection *conn, QObject *owner);
} // namespace AgendaConsultas

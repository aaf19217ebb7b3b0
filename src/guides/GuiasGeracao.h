#pragma once
// Guides made without an editor: the clinic's provider guide numbers, the three generators of the
// billing worklist and the appeal copies of a denied guide. Without widgets; each write runs in
// its own transaction guard (a savepoint inside the caller's). Errors throw AppError (a refusal
// with its message) or EDatabaseError.
//
//   const qint64 guId = meusProcedimentos::GerarGuiaSADT(data, opId, medId, cbo, pacCodigo);
//   const QString r = meusProcedimentos::ClonaGuiaSADT(guId, -1);   // "OK", "EXISTE", "FALHA"
#include <QDateTime>
#include <QString>
#include <QtGlobal>

class DbConnection;

namespace meusProcedimentos {

// A provider guide number (NumGuiaPrestador) is unique among the clinic's 4.00 guides; "no
// number" is NULL. The unique key (Cli_ID, NumGuiaPrestador) makes it a database fact, and its
// duplicate reaches the user as mensagemNumeroEmUso().

// The clinic's next provider guide number, ten digits ("0000000001" for a new clinic). Each number
// is one row of guia_numprestador (unique per clinic), drawn under the clinic's numbering lock so
// desks that ask together never share one; a number some guide of the clinic already carries
// (typed in an editor) is consumed and skipped. Inside a caller's transaction the lock and the
// number are the caller's until it commits; the next desk (generator or typed number) waits.
QString GeraNumGuia(DbConnection &conn, qint64 cliId);
QString GeraNumGuia(); // DmClinica's connection, the session's clinic

// "Este número de guia do prestador já está em uso em outra guia desta clínica."
QString mensagemNumeroEmUso();

// The clinic's numbering lock, taken inside the caller's transaction (throws AppError without one)
// and held until it ends. The generator and the typed number take it before they check and write.
void travaNumeracao(DbConnection &conn, qint64 cliId);
// Under the lock: whether a provider number is taken in the clinic by a guide other than guId
// (-1: any guide), or was handed out by the generator and is not guId's current number
// (`atual`). Reads the latest committed rows.
bool numeroPrestadorOcupado(DbConnection &conn, qint64 cliId, const QString &numero, qint64 guId = -1,
                            const QString &atual = {});

// The message that stops a generator for an operator without a TISS version.
QString mensagemSemVersao();

// Creates a guide of kind "C", "S" or "H" without appointment (GuRegOrigem -1) from the clinic's
// operator, patient and (C, S) doctor, and returns its GuID. Everything is checked (the rows
// belong to the clinic, the operator's TISS version, every copied value fits its column) before a
// number is drawn; a refusal throws AppError and writes nothing.
qint64 GerarGuia(DbConnection &conn, qint64 cliId, const QString &login, const QString &tipoGuia, const QDateTime &data,
              qint64 opId, qint64 medId, const QString &cbo, qint64 pacCodigo);
qint64 GerarGuiaConsulta(const QDateTime &Data, qint64 OpID, qint64 MedID, const QString &CBO, qint64 PacCodigo);
qint64 GerarGuiaSADT(const QDateTime &Data, qint64 OpID, qint64 MedID, const QString &CBO, qint64 PacCodigo);
qint64 GerarGuiaHonorario(const QDateTime &Data, qint64 OpID, qint64 MedID, const QString &CBO, qint64 PacCodigo);

// Appeal copy of the clinic's guide guId of kind tipoGuia ("C" or "S"), in one transaction:
// "EXISTE" when a copy of that guide that is not cancelled exists (also one in a lot); "FALHA",
// nothing written, for a guide of another clinic or kind or without lines; else "OK" with the
// header, every line and (SP/SADT) every other-expense line copied.
QString ClonaGuia(DbConnection &conn, qint64 cliId, const QString &login, qint64 guId, const QString &tipoGuia);
// The worklist's calls on DmClinica's connection (RegOrigem is the source's GuRegOrigem; the copy
// is found through the source guide itself).
QString ClonaGuiaConsulta(qint64 GuID, double RegOrigem);
QString ClonaGuiaSADT(qint64 GuID, double RegOrigem);

} // namespace meusProcedimentos

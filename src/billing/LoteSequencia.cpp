#include "LoteSequencia.h"

#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "SqlComando.h"
#include "DbConnection.h"
#include "AppError.h"

namespace {

const QString kFila = QStringLiteral("vestrel35_guias.sequencial_guia");

// The desks queue on a named lock, taken here and given back when the transaction ends
// (committed or rolled back on the session that took it). Without it, two locking reads of the
// greatest number would share the lock on the gap above it and then deadlock on their inserts.
void entraNaFila(DbConnection &conn)
{
    Dataset fila(&conn);
    DatasetSql::setSql(fila, QStringLiteral("SELECT GET_LOCK(:pNome, 60) AS ok"));
    fila.setParam(QStringLiteral("pNome"), kFila);
    fila.open();
    if (fila.value(QStringLiteral("ok")).toInt() != 1)
        throw AppError(QStringLiteral("Não foi possível reservar o número do arquivo do lote; tente novamente."));
    QObject::connect(
        &conn, &DbConnection::transactionFinished, &conn,
        [c = &conn](bool) {
            try {
                Dataset libera(c);
                DatasetSql::setSql(libera, QStringLiteral("DO RELEASE_LOCK(:pNome)"));
                libera.setParam(QStringLiteral("pNome"), kFila);
                libera.execute();
            } catch (const EDatabaseError &) {
                // the session is gone, and its lock with it on the server: a transaction ended by
                // the loss of the server is told while the connection opens no new session, so
                // this fails at once instead of connecting for a lock that is no longer there
            }
        },
        Qt::SingleShotConnection);
}

} // namespace

qint64 SequencialGuiaReserva::reserva(DbConnection &conn, const QString &lote)
{
    if (!conn.inTransaction())
        throw AppError(QStringLiteral("A numeração dos lotes só é reservada dentro de uma transação."));
    entraNaFila(conn);
    // the locking read keeps the number this transaction's until it ends
    Dataset proximo(&conn);
    DatasetSql::setSql(proximo, QStringLiteral("SELECT COALESCE(MAX(GSSequencial), 0) + 1 AS proximo "
                                               "FROM vestrel35_guias.sequencial_guia FOR UPDATE"));
    proximo.open();
    const qint64 numero = proximo.value(QStringLiteral("proximo")).toLongLong();

    SqlComando::insere(conn, QStringLiteral("vestrel35_guias.sequencial_guia"))
        .valor(QStringLiteral("GSSequencial"), numero)
        .valor(QStringLiteral("GST"), QStringLiteral("1"))
        .valor(QStringLiteral("GSTLote"), lote)
        .valor(QStringLiteral("GSTArquivo"), QString())
        .valor(QStringLiteral("GSTGuia"), QStringLiteral("LOTECONSUL"))
        .executa();
    return numero;
}

void SequencialGuiaReserva::registraArquivo(DbConnection &conn, qint64 numero, const QString &caminho)
{
    Dataset seq(&conn);
    DatasetSql::setSql(seq, QStringLiteral("UPDATE vestrel35_guias.sequencial_guia SET GSTArquivo=:pArquivo "
                                           "WHERE GSSequencial=:pSeq"));
    seq.setParam(QStringLiteral("pArquivo"), caminho);
    seq.setParam(QStringLiteral("pSeq"), numero);
    if (seq.execute() != 1)
        throw AppError(QStringLiteral("O número %1 da sequência dos lotes não foi encontrado.").arg(numero));
}

bool SequencialGuiaReserva::registrado(DbConnection &conn, qint64 numero, const QString &caminho)
{
    const QVariant arquivo =
        SqlComando::seleciona(conn, QStringLiteral("SELECT GSTArquivo FROM vestrel35_guias.sequencial_guia "
                                                   "WHERE GSSequencial = :seq LOCK IN SHARE MODE"))
            .param(QStringLiteral("seq"), numero)
            .primeiroValor();
    return !arquivo.isNull() && arquivo.toString() == caminho;
}

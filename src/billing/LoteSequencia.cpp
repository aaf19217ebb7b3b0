#include "LoteSequencia.h"

#include "data/DatasetCatalog.h"
#include "data/DbConnection.h"
#include "platform/AppError.h"

qint64 SequencialGuiaReserva::reserva(DbConnection &conn, const QString &lote)
{
    if (!conn.inTransaction())
        throw AppError(QStringLiteral("A numeração dos lotes só é reservada dentro de uma transação."));
    // the locking read keeps every other desk waiting here until this transaction ends
    Dataset proximo(&conn);
    proximo.setSql(QStringLiteral("SELECT COALESCE(MAX(GSSequencial), 0) + 1 AS proximo "
                                  "FROM vestrel35_guias.sequencial_guia FOR UPDATE"));
    proximo.open();
    const qint64 numero = proximo.value(QStringLiteral("proximo")).toLongLong();

    CatalogDataset seq(QStringLiteral("dsSequencial"), &conn);
    seq.open();
    seq.append();
    seq.setValue(QStringLiteral("GSSequencial"), numero);
    seq.setValue(QStringLiteral("GST"), QStringLiteral("1"));
    seq.setValue(QStringLiteral("GSTLote"), lote);
    seq.setValue(QStringLiteral("GSTArquivo"), QString());
    seq.setValue(QStringLiteral("GSTGuia"), QStringLiteral("LOTECONSUL"));
    seq.post();
    return numero;
}

void SequencialGuiaReserva::registraArquivo(DbConnection &conn, qint64 numero, const QString &caminho)
{
    Dataset seq(&conn);
    seq.setSql(QStringLiteral("UPDATE vestrel35_guias.sequencial_guia SET GSTArquivo=:pArquivo "
                              "WHERE GSSequencial=:pSeq"));
    seq.setParam(QStringLiteral("pArquivo"), caminho);
    seq.setParam(QStringLiteral("pSeq"), numero);
    if (seq.execute() != 1)
        throw AppError(QStringLiteral("O número %1 da sequência dos lotes não foi encontrado.").arg(numero));
}

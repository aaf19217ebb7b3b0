/*
 * Runs a catalogue statement for one clinic on a worker connection and hands back one column as a
 * list of names; the rows travel between threads as a QVariant holding a QStringList.
 */
#include "AvisosEntrega.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"

namespace AvisosEntrega {

void carrega(QObject *contexto, qint64 cliId, std::function<void(const QStringList &)> pronto,
             std::function<void(const QString &)> falhou)
{
    // The statement text is copied here, before the worker starts, so the worker touches no
    // dataset of DmClinica.
    const QString sql = DatasetSql::sql(*DmClinica->dsAvisoOperadora);
    runWithOwnConnection(
        *DmClinica->UniConnectionCliente, contexto,
        [cliId, sql](DbConnection &connection) -> QVariant {
            Dataset ds(&connection);
            DatasetSql::setSql(ds, sql);
            ds.setParam(QStringLiteral("pCliID"), cliId);
            ds.open();
            QStringList nomes;
            for (ds.first(); !ds.eof(); ds.next())
                nomes << ds.value(QStringLiteral("Op_Fantasia")).toString();
            return nomes;
        },
        [pronto = std::move(pronto)](const QVariant &result) { pronto(result.toStringList()); }, std::move(falhou));
}

} // namespace AvisosEntrega

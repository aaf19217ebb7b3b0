/*
 * Writes an appointment's document with one INSERT ... SELECT that also serves as the update.
 * Reading from consulta makes the clinic check part of the write: if the appointment is not in the
 * clinic, the SELECT yields no row and nothing is inserted.
 */
#include "DocumentoArmazem.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetSql.h"

namespace DocumentoArmazem {

void gravar(DbConnection *connection, qint64 cliId, qint64 conCodigo, const QString &tipo, const QDate &data,
            const QString &rtf)
{
    Dataset ds(connection);
    // The duplicate-key branch relies on a unique key of evolucao covering the appointment and
    // kind. It changes Evol_Texto alone, so an existing row keeps its first Evol_Data.
    DatasetSql::setSql(
        ds, QStringLiteral("INSERT INTO vestrel35_clientes.evolucao (Con_Codigo, Evol_Data, Evol_Texto, Evol_Tipo) "
                           "SELECT C.Con_Codigo, :pData, :pTexto, :pTipo FROM vestrel35_clientes.consulta C "
                           "WHERE C.Con_Codigo=:pConCodigo AND C.Cli_ID=:pCliID "
                           "ON DUPLICATE KEY UPDATE Evol_Texto=VALUES(Evol_Texto)"));
    ds.setParam(QStringLiteral("pData"), data);
    ds.setParam(QStringLiteral("pTexto"), rtf);
    ds.setParam(QStringLiteral("pTipo"), tipo);
    ds.setParam(QStringLiteral("pConCodigo"), conCodigo);
    ds.setParam(QStringLiteral("pCliID"), cliId);
    if (ds.execute() == 0)
        throw AppError(
            QStringLiteral("O atendimento deste documento não foi encontrado nesta clínica; nada foi gravado."));
}

} // namespace DocumentoArmazem

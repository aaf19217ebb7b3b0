/*
 * Builds the waiting-list datasets, each with its name, statement and read-only state set by the
 * shared helper nova. No parameter gets a value here, so the caller fills them before opening the
 * dataset. Only the edit dataset is writable.
 */
#include "ListaEsperaConsultas.h"

#include "Dataset.h"
#include "DatasetSql.h"

namespace ListaEspera {

namespace {

// The dataset belongs to `owner`, which deletes it with its other children; with a null owner the
// caller has to delete it.
Dataset *nova(const char *nome, const QString &sql, bool somenteLeitura, DbConnection *conn, QObject *owner)
{
    auto *ds = new Dataset(conn, owner);
    ds->setObjectName(QString::fromLatin1(nome));
    // the read-only lists are the routines' rows, and those routines only read
    if (somenteLeitura) {
        DatasetSql::setReadingSql(*ds, sql);
        ds->setReadOnly(true);
    } else {
        DatasetSql::setSql(*ds, sql);
    }
    return ds;
}

} // namespace

Dataset *novaListaEspera(DbConnection *conn, QObject *owner)
{
    return nova("dsListaEspera", QStringLiteral("CALL sp_retornalistaespera (:pCliID, :pMedID, :pStatus, :pPacnome)"),
                true, conn, owner);
}

Dataset *novaEdicaoEspera(DbConnection *conn, QObject *owner)
{
    // Filtering by clinic as well as by code keeps an entry of another clinic from being loaded
    // for editing.
    return nova("dsEditaEspera",
                QStringLiteral("SELECT * FROM vestrel35_clientes.lista_espera WHERE Cli_ID=:pCliID AND "
                               "Espera_Codigo=:pCodigo"),
                false, conn, owner);
}

Dataset *novaVerificacaoEspera(DbConnection *conn, QObject *owner)
{
    return nova("dsVerificaSeEstanaListaEspera",
                QStringLiteral("CALL sp_verificasepacienteestanaespera (:pCliID, :pMedID, :pPacCodigo)"), true, conn,
                owner);
}

Dataset *novaLocalizacaoEspera(DbConnection *conn, QObject *owner)
{
    // Parameter names differ between similar lists: the day is :pDataID here but :pDateID in
    // novaAguardaDesistencia. Both also share the object name "dsListaEspera" with
    // novaListaEspera, so a lookup by name under one owner is ambiguous.
    return nova("dsListaEspera", QStringLiteral("CALL sp_localizaemespera (:pCliID, :pMedID, :pDataID, :pPacNomeID)"),
                true, conn, owner);
}

Dataset *novaAguardaDesistencia(DbConnection *conn, QObject *owner)
{
    return nova("dsListaEspera",
                QStringLiteral("CALL sp_agendalistaaguardadesistencia (:pCliID, :pMedID, :pDateID, :pPacNome)"), true,
                conn, owner);
}

} // namespace ListaEspera

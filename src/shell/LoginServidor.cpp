/*
 * Wraps the server calls of a login around a connection the caller owns. Opening and closing go
 * straight to the connection, while the clock and the login record each use a short-lived Dataset
 * to call a stored procedure. No exception is caught here, so failures reach the caller.
 */
#include "LoginServidor.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"

namespace LoginServidor {

void conecta(DbConnection &conn)
{
    conn.connectToServer();
}

void desconecta(DbConnection &conn)
{
    conn.disconnectFromServer();
}

QTime horaServidor(DbConnection &conn)
{
    Dataset q(&conn);
    DatasetSql::setReadingSql(q, QStringLiteral("CALL sp_retornadatahoraservidor()"));
    q.open();
    // Read from the current row right after opening, with no loop, since one value is wanted.
    return q.field(QStringLiteral("HoraServidor")).toTime();
}

void registraLogin(DbConnection &conn, const RegistroLogin &registro)
{
    Dataset q(&conn);
    DatasetSql::setSql(
        q, QStringLiteral("CALL sp_registralogwindows(:pid_Clinica, :pid_TipoAcesso, :pid_Matricula, :pid_Nome, "
                          ":pid_IPLocal, :pid_IPRemoto, :pid_NomeComputador, :pid_VersaoSO, :pid_VersaoAPP) "));
    // Each name must match a placeholder of the statement above, without the colon; a new field
    // needs both a placeholder and a setParam.
    q.setParam(QStringLiteral("pid_Clinica"), registro.clinica);
    q.setParam(QStringLiteral("pid_TipoAcesso"), registro.tipoAcesso);
    q.setParam(QStringLiteral("pid_Matricula"), registro.matricula);
    q.setParam(QStringLiteral("pid_Nome"), registro.nome);
    q.setParam(QStringLiteral("pid_IPLocal"), registro.ipLocal);
    q.setParam(QStringLiteral("pid_IPRemoto"), registro.ipRemoto);
    q.setParam(QStringLiteral("pid_NomeComputador"), registro.nomeComputador);
    q.setParam(QStringLiteral("pid_VersaoSO"), registro.versaoSO);
    q.setParam(QStringLiteral("pid_VersaoAPP"), registro.versaoApp);
    // Run with execute instead of open, as no rows are read back.
    q.execute();
}

} // namespace LoginServidor

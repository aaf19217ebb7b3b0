#include "meusProcedimentos.h"

#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace meusProcedimentos {

void CarregaTabelaMedicoLkp()
{
    CatalogDataset &medicos = *DmClinica->dsMedicos;
    medicos.close();
    if (Session.TipoAcessoLiberado != QLatin1String("M")) {
        medicos.setSql(QStringLiteral("SELECT * FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=:pCliID "
                                      "AND (Med_Status='A' OR Med_Status='G') AND Med_IDGrupo IS NULL "
                                      "ORDER BY Med_Nome"));
        medicos.setParam(QStringLiteral("pCliID"), Session.cliId());
    } else {
        CatalogDataset &login = *DmClinica->dsMedicoLogin;
        medicos.setSql(QStringLiteral("SELECT * FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=:pCliID "
                                      "AND (Med_Status='A' OR Med_Status='G') "
                                      "AND (Med_ID=:pMedID OR Med_ID=:pMedIDGrupo) ORDER BY Med_Nome"));
        medicos.setParam(QStringLiteral("pCliID"), Session.cliId());
        medicos.setParam(QStringLiteral("pMedID"), login.field(QStringLiteral("Med_ID")).value());
        medicos.setParam(QStringLiteral("pMedIDGrupo"), login.field(QStringLiteral("Med_IDGrupo")).value());
    }
    medicos.open();
    medicos.first();
}

namespace {

// Active ordinary guides of the appointment that no lot holds.
QString guiasAtivasSql(qint64 cliId, qint64 conNumero)
{
    return QStringLiteral("SELECT G.GuID FROM vestrel35_guias.guia_tuss_novopadrao G WHERE G.GuRegOrigem=%1 "
                          "AND G.GuiStatus='A' AND G.GuRegTipo='O' AND G.Cli_ID=%2 AND COALESCE(G.CodigoLote, 0)=0 "
                          "AND COALESCE(G.GuiFaturada, 'N')<>'S' ORDER BY G.GuID")
        .arg(QString::number(conNumero), QString::number(cliId));
}

} // namespace

QList<qint64> guiasAtivasDaConsulta(DbConnection &conn, qint64 cliId, qint64 conNumero)
{
    DbConnection::Lease lease(conn);
    QSqlQuery q = conn.exec(guiasAtivasSql(cliId, conNumero));
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

bool CancelaGuiasDeUmaConsulta(DbConnection &conn, qint64 cliId, qint64 conNumero)
{
    DbConnection::Lease lease(conn);
    TransactionGuard tx(conn);
    QSqlQuery q = conn.exec(guiasAtivasSql(cliId, conNumero) + QStringLiteral(" FOR UPDATE"));
    QStringList ids;
    while (q.next())
        ids << QString::number(q.value(0).toLongLong());
    if (ids.isEmpty())
        return true; // nothing to cancel; the guard leaves nothing behind
    const int n = conn.execute(
        QStringLiteral(
            "UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiStatus='E' WHERE Cli_ID=%1 AND GuRegOrigem=%2 "
            "AND GuRegTipo='O' AND GuiStatus='A' AND COALESCE(CodigoLote, 0)=0 "
            "AND COALESCE(GuiFaturada, 'N')<>'S' AND GuID IN (%3)")
            .arg(QString::number(cliId), QString::number(conNumero), ids.join(QLatin1Char(','))));
    if (n != ids.size())
        return false; // the guard undoes what was written
    tx.commit();
    return true;
}

bool CancelaGuiasDeUmaConsulta(qint64 ConNumero)
{
    return CancelaGuiasDeUmaConsulta(*DmClinica->UniConnectionCliente, Session.cliId(), ConNumero);
}

} // namespace meusProcedimentos

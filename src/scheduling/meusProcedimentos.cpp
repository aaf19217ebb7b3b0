/*
 * Loads the agenda's list of doctors and cancels the guides of an appointment. The list is the
 * shared dataset dsMedicos, re-opened with parameters that depend on who is logged in. The guide
 * routines share one condition, kGuiasAtivas, for both the read and the update, so the guides
 * listed and the guides cancelled are chosen by the same rule. A cancellation locks the rows,
 * updates them and commits only when the two counts agree.
 */
#include "meusProcedimentos.h"

#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace meusProcedimentos {

void CarregaTabelaMedicoLkp()
{
    CatalogDataset &medicos = *DmClinica->dsMedicos;
    medicos.close();
    medicos.setParam(QStringLiteral("pCliID"), Session.cliId());
    const bool doLogin = Session.TipoAcessoLiberado == QLatin1String("M");
    CatalogDataset &login = *DmClinica->dsMedicoLogin;
    // For other kinds of user all three parameters are set to null, which also clears a doctor's
    // values left from an earlier opening. For a doctor, dsMedicoLogin must already stand on his
    // row.
    medicos.setParam(QStringLiteral("pDoLogin"), doLogin ? QVariant(QStringLiteral("S")) : QVariant());
    medicos.setParam(QStringLiteral("pMedID"), doLogin ? login.field(QStringLiteral("Med_ID")).value() : QVariant());
    medicos.setParam(QStringLiteral("pMedIDGrupo"),
                     doLogin ? login.field(QStringLiteral("Med_IDGrupo")).value() : QVariant());
    medicos.open();
    medicos.first();
}

namespace {

// Active ordinary guides of the appointment that no lot holds (:cli, :con).
const QString kGuiasAtivas =
    QStringLiteral("Cli_ID = :cli AND GuRegOrigem = :con AND GuiStatus = 'A' AND GuRegTipo = 'O' "
                   "AND COALESCE(CodigoLote, 0) = 0 AND COALESCE(GuiFaturada, 'N') <> 'S'");

QList<qint64> guiasAtivas(DbConnection &conn, qint64 cliId, qint64 conNumero, bool trava)
{
    // A null CodigoLote counts as 0 and a null GuiFaturada as 'N', so guides never touched by
    // billing qualify. FOR UPDATE holds the rows until the transaction ends, so trava is only
    // useful inside one.
    QSqlQuery q =
        SqlComando::seleciona(conn, QStringLiteral("SELECT GuID FROM vestrel35_guias.guia_tuss_novopadrao WHERE ")
                                        + kGuiasAtivas + QStringLiteral(" ORDER BY GuID")
                                        + (trava ? QStringLiteral(" FOR UPDATE") : QString()))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("con"), conNumero)
            .abre();
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

} // namespace

QList<qint64> guiasAtivasDaConsulta(DbConnection &conn, qint64 cliId, qint64 conNumero)
{
    DbConnection::Lease lease(conn);
    return guiasAtivas(conn, cliId, conNumero, false);
}

bool CancelaGuiasDeUmaConsulta(DbConnection &conn, qint64 cliId, qint64 conNumero)
{
    DbConnection::Lease lease(conn);
    TransactionGuard tx(conn);
    // Read after the guard has started, so that the locks last until the update below.
    const QList<qint64> ids = guiasAtivas(conn, cliId, conNumero, true);
    if (ids.isEmpty())
        return true; // nothing to cancel; the guard leaves nothing behind
    // the same guides, locked above: any other count means they changed meanwhile
    const int n = SqlComando::altera(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"))
                      .valor(QStringLiteral("GuiStatus"), QStringLiteral("E"))
                      .onde(kGuiasAtivas)
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("con"), conNumero)
                      .executa();
    // With three guides locked and two updated, nothing is committed and all three keep their
    // status.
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

/*
 * Configures and feeds a screen that copies one table of procedures into another, on top of
 * TReplicaTabelas. The base receives four shared DmClinica datasets and this screen's texts from
 * configuracao(). Each non-spontaneous show then reloads the shared lists for the session's clinic
 * and closes the source rows, which stay closed until abreOrigem() opens them with its filters.
 */
#include "frmReplicacaoTabelas.h"

#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosUi.h"
#include "Session.h"

#include <QShowEvent>

namespace {

// A free function because its result is an argument of the base constructor, which runs before
// this class has any state.
TCopiaTabelas::Config configuracao()
{
    TCopiaTabelas::Config c =
        TReplicaTabelas::configuracaoReplica(DmClinica->dsOperadoraini, DmClinica->dsProcedimentosLista,
                                             DmClinica->dsOperadora, DmClinica->dsCadProcedimentos);
    c.objectName = QStringLiteral("TReplicacaoTabelas");
    c.caption = QStringLiteral("Replicação de Tabelas");
    c.heading = QStringLiteral("REPLICAÇÃO DE TABELAS");
    c.tipoPesquisa = &frmReplicacaoTabelas::TipoPesquisa;
    return c;
}

} // namespace

TReplicacaoTabelas::TReplicacaoTabelas(QWidget *parent) : TReplicaTabelas(configuracao(), parent)
{}

void TReplicacaoTabelas::showEvent(QShowEvent *event)
{
    TReplicaTabelas::showEvent(event);
    // Spontaneous shows come from the window system, such as a restored window; reloading then
    // would disturb choices in progress.
    if (event->spontaneous())
        return;
    Forms::guarded([] {
        for (CatalogDataset *operadoras : {DmClinica->dsOperadora, DmClinica->dsOperadoraini}) {
            operadoras->close();
            operadoras->setParam(QStringLiteral("pCliID"), Session.cliId());
            operadoras->open();
        }
        DmClinica->dsTerminologias->refreshOrOpen();
        DmClinica->dsClassificacao->refreshOrOpen();
        DmClinica->dsCadProcedimentos->restoreDefinition();
        DmClinica->dsProcedimentosLista->close();
    });
}

// The source is checked first, so with both choices missing only the first warning appears.
bool TReplicacaoTabelas::escolhasFeitas()
{
    if (origemEscolhida().isNull()) {
        ProcedimentosUi::aviso(QStringLiteral("Selecione a tabela da qual a cópia será feita."));
        return false;
    }
    if (operadoraEscolhida().isNull()) {
        ProcedimentosUi::aviso(QStringLiteral("Selecione a tabela para qual a cópia será feita."));
        return false;
    }
    return true;
}

void TReplicacaoTabelas::abreOrigem(const QString &codigo, const QString &nome)
{
    CatalogDataset *origem = DmClinica->dsProcedimentosLista;
    origem->close();
    origem->setParam(QStringLiteral("pCliID"), Session.cliId());
    // The choice goes in unchecked here; escolhasFeitas() is what tests it for null.
    origem->setParam(QStringLiteral("pOpID"), origemEscolhida());
    origem->setParam(QStringLiteral("pProCodigo"), codigo);
    origem->setParam(QStringLiteral("pProNome"), nome);
    origem->open();
}

/*
 * Runs the copy form between two operators of the same clinic, directly on the data module's
 * shared datasets. The base class receives them through the configuration; showing the form points
 * both operator lists at the session clinic and closes both procedure lists, and abreOrigem later
 * opens the source list for a search. Since TValorizaProcedimento uses some of the same datasets,
 * parameters are set again before each opening here.
 */
#include "frmReplicacaoTabelas.h"

#include "CatalogDataset.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"
#include "Session.h"

#include <QShowEvent>

namespace {

TTabelasCopia::Config configuracaoReplicacao()
{
    TTabelasCopia::Config c =
        TTabelasReplica::configuracaoReplica(DmClinica->dsOperadoraini, DmClinica->dsProcedimentosLista,
                                             DmClinica->dsOperadora, DmClinica->dsCadProcedimentos);
    c.objectName = QStringLiteral("TReplicacaoTabelas");
    c.caption = QStringLiteral("Replicação de Tabelas");
    c.heading = QStringLiteral("REPLICAÇÃO DE TABELAS");
    return c;
}

} // namespace

TReplicacaoTabelas::TReplicacaoTabelas(QWidget *parent) : TTabelasReplica(configuracaoReplicacao(), parent)
{}

void TReplicacaoTabelas::showEvent(QShowEvent *event)
{
    TTabelasReplica::showEvent(event);
    if (event->spontaneous())
        return;
    Forms::guarded([] {
        // Source and destination operators come from the same clinic, so both lists get the same
        // pCliID; closing first makes the new parameter take effect on the reopening.
        for (CatalogDataset *operadoras : {DmClinica->dsOperadora, DmClinica->dsOperadoraini}) {
            operadoras->close();
            operadoras->setParam(QStringLiteral("pCliID"), Session.cliId());
            operadoras->open();
        }
        DmClinica->dsTerminologias->refreshOrOpen();
        DmClinica->dsClassificacao->refreshOrOpen();
        // Both procedure lists are shared and may still hold rows from another form; they stay
        // closed until a search is made here.
        DmClinica->dsCadProcedimentos->close();
        DmClinica->dsProcedimentosLista->close();
    });
}

bool TReplicacaoTabelas::escolhasFeitas()
{
    if (origemEscolhida().isNull()) {
        ProcedimentosTela::aviso(QStringLiteral("Selecione a tabela da qual a cópia será feita."));
        return false;
    }
    if (operadoraEscolhida().isNull()) {
        ProcedimentosTela::aviso(QStringLiteral("Selecione a tabela para qual a cópia será feita."));
        return false;
    }
    return true;
}

// Reopens the source list for the chosen operator with the code and name patterns of the search.
void TReplicacaoTabelas::abreOrigem(const QString &codigo, const QString &nome)
{
    CatalogDataset *origem = DmClinica->dsProcedimentosLista;
    origem->close();
    origem->setParam(QStringLiteral("pCliID"), Session.cliId());
    origem->setParam(QStringLiteral("pOpID"), origemEscolhida());
    origem->setParam(QStringLiteral("pProCodigo"), codigo);
    origem->setParam(QStringLiteral("pProNome"), nome);
    origem->open();
}

/*
 * Sets up a copy form whose source side belongs to the session clinic and whose destination side
 * belongs to a branch picked in lkpFilial. Four datasets are created before the form exists,
 * handed to the base class through its configuration and then taken over by the form. Showing the
 * form loads the branches and the source operators; picking a branch loads the destination
 * operators. m_clinicaDestino links the two sides: carregaOperadorasDaFilial sets it, and
 * clinicaDestino hands it out as the destination clinic.
 */
#include "frmReplicaTableMatrizFilial.h"

#include "DataBindings.h"
#include "CatalogDataset.h"
#include "CadastrosConsultas.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"
#include "Session.h"

#include <QComboBox>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

using ProcedimentosTela::named;

namespace {

// The form's own copies of the shared queries, adopted by the form once it exists.
TTabelasCopia::Config configuracao()
{
    DbConnection *conexao = DmClinica->UniConnectionCliente;
    // Created without a parent because this runs while the base class is still being built; the
    // constructor sets the form as parent afterwards.
    auto copia = [conexao](const char *name) { return new CatalogDataset(QLatin1String(name), conexao); };
    TTabelasCopia::Config c = TTabelasReplica::configuracaoReplica(
        copia("dsOperadoraini"), copia("dsProcedimentosLista"), copia("dsOperadora"), copia("dsCadProcedimentos"));
    c.objectName = QStringLiteral("TReplicaTableMatrizFilial");
    c.caption = QStringLiteral("Replicar Tabela Matriz para Filial");
    c.heading = QStringLiteral("REPLICAÇÃO DE TABELA MATRIZ PARA FILIAL");
    return c;
}

} // namespace

TReplicaTableMatrizFilial::TReplicaTableMatrizFilial(QWidget *parent) : TTabelasReplica(configuracao(), parent)
{
    // The base class keeps the configuration, so the pointers are read back from it by role:
    // escolhaOrigem and listaOrigem for the source, operadoras and listaDestino for the
    // destination.
    dsOperadoraini = config().escolhaOrigem;
    dsProcedimentosLista = config().listaOrigem;
    dsOperadora = config().operadoras;
    dsCadProcedimentos = config().listaDestino;
    for (Dataset *ds : {dsOperadoraini, dsProcedimentosLista, dsOperadora, dsCadProcedimentos})
        ds->setParent(this);

    dsFilial = CadastrosConsultas::criaFiliaisDaMatriz(DmClinica->UniConnectionCliente, this);

    lbNomeMatriz = named(new QLabel(this), "lbNomeMatriz");
    QFont negrito = lbNomeMatriz->font();
    negrito.setBold(true);
    lbNomeMatriz->setFont(negrito);
    // Positions 0 and 1 put the caption and the clinic name above what the base class already
    // placed in the source column; the branch combo gets the same treatment in the destination
    // column.
    lado(true)->insertWidget(0, new QLabel(QStringLiteral("Tabelas disponíveis para cópia da Matriz:"), this));
    lado(true)->insertWidget(1, lbNomeMatriz);

    lkpFilial = named(new QComboBox(this), "lkpFilial");
    lado(false)->insertWidget(0, new QLabel(QStringLiteral("Selecione a Filial:"), this));
    lado(false)->insertWidget(1, lkpFilial);
    m_filial =
        ProcedimentosTela::escolha(lkpFilial, dsFilial, QStringLiteral("Cli_ID"), QStringLiteral("Cli_Fantasia"));

    Forms::connectHandler(m_filial, &LookupComboBinding::keyChosen, this,
                          &TReplicaTableMatrizFilial::carregaOperadorasDaFilial);
    // Leaving the combo reloads only when its key differs from the branch last loaded. Tabbing
    // through with branch 7 already loaded therefore keeps the open operator list.
    ProcedimentosTela::aoSair(lkpFilial, [this] {
        if (m_filial->keyValue() != m_clinicaDestino)
            carregaOperadorasDaFilial();
    });
}

void TReplicaTableMatrizFilial::showEvent(QShowEvent *event)
{
    TTabelasReplica::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimised window is
    // restored; reloading then would discard the choices already made.
    if (event->spontaneous())
        return;
    Forms::guarded([this] {
        const qint64 matriz = Session.cliId();
        lbNomeMatriz->setText(DmClinica->dsEmpresa->value(QStringLiteral("Cli_Fantasia")).toString());
        dsFilial->close();
        dsFilial->setParam(QStringLiteral("pCLIIDMatriz"), matriz);
        dsFilial->open();
        dsOperadoraini->close();
        dsOperadoraini->setParam(QStringLiteral("pCliID"), matriz);
        dsOperadoraini->open();
        DmClinica->dsTerminologias->refreshOrOpen();
        DmClinica->dsClassificacao->refreshOrOpen();
        dsProcedimentosLista->close();
        dsCadProcedimentos->close();
        // No destination operator until a branch is chosen.
        dsOperadora->close();
        // Kept in step with the closed dsOperadora. If the combo still holds a branch from before,
        // its key now differs from this null, so leaving the combo loads that branch's operators
        // again.
        m_clinicaDestino = QVariant();
    });
}

QVariant TReplicaTableMatrizFilial::clinicaDestino() const
{
    return m_clinicaDestino;
}

// The operators are closed and the new key recorded before either early return, so clearing the
// branch also clears the destination and the previous branch's operators do not linger.
void TReplicaTableMatrizFilial::carregaOperadorasDaFilial()
{
    const QVariant filial = m_filial->keyValue();
    dsOperadora->close();
    m_clinicaDestino = filial;
    if (filial.isNull())
        return;
    // Only a branch the list offers: one of the logged head office's.
    if (!dsFilial->isOpen() || !dsFilial->locate(QStringLiteral("Cli_ID"), filial))
        return;
    dsOperadora->setParam(QStringLiteral("pCliID"), filial);
    dsOperadora->open();
}

bool TReplicaTableMatrizFilial::escolhasFeitas()
{
    if (origemEscolhida().isNull()) {
        ProcedimentosTela::aviso(QStringLiteral("Selecione a tabela da qual a cópia será feita."));
        return false;
    }
    // Checked before the operator because the operator list is empty until a branch is loaded; the
    // user gets the message for the first step still to be done.
    if (m_filial->keyValue().isNull()) {
        ProcedimentosTela::aviso(QStringLiteral("Selecione a filial."));
        return false;
    }
    if (operadoraEscolhida().isNull()) {
        ProcedimentosTela::aviso(QStringLiteral("Selecione a tabela para qual a cópia será feita."));
        return false;
    }
    return true;
}

void TReplicaTableMatrizFilial::abreOrigem(const QString &codigo, const QString &nome)
{
    dsProcedimentosLista->close();
    dsProcedimentosLista->setParam(QStringLiteral("pCliID"), Session.cliId()); // the head office's table
    dsProcedimentosLista->setParam(QStringLiteral("pOpID"), origemEscolhida());
    dsProcedimentosLista->setParam(QStringLiteral("pProCodigo"), codigo);
    dsProcedimentosLista->setParam(QStringLiteral("pProNome"), nome);
    dsProcedimentosLista->open();
}

/*
 * Lists one patient's exam request guides and lets the user add, change or delete one. The rows
 * come from the data module's shared dataset, which the grid, the button states and guiaAtual()
 * all read, so its current row decides what the buttons act on. FormShow() loads it on first
 * showing and again after the guide form closes or a guide is deleted. Adding and changing load
 * the guide through carrega() first and open the form only if that gave one.
 */
#include "frmListaGuiasDeSolicitacaoExames.h"

#include "Dataset.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "SolicitacaoExames.h"
#include "frmGuiaSADTSolicitacaoExames.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace SolicitacaoExames;

namespace {

DbConnection &conexaoListaSolicitacao()
{
    return *DmClinica->UniConnectionCliente;
}

// Takes a guide that is already loaded, so the form is not created at all when loading fails or
// the caller turns the guide down.
void abreGuia(QWidget *pai, const frmGuiaSADTSolicitacaoExames::Abertura &a, const SolicitacaoExames::Abertura &guia)
{
    Forms::execModal(new TGuiaSADTSolicitacaoExames(a, guia, pai));
}

} // namespace

TListaGuiasDeSolicitacaoExames::TListaGuiasDeSolicitacaoExames(qint64 pacCodigo, QWidget *parent)
    : QDialog(parent), m_pacCodigo(pacCodigo)
{
    setObjectName(QStringLiteral("TListaGuiasDeSolicitacaoExames"));
    setWindowTitle(QStringLiteral("Lista de Guias de Solicitação de Exames"));
    frmListaGuiasDeSolicitacaoExames::ListaGuiasDeSolicitacaoExames = this;

    auto *titulo = new QLabel(QStringLiteral("LISTA DE GUIAS DE SOLICITAÇÃO DE EXAMES"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    // Off from the start, because no row exists until FormShow() opens the list; ButtonStates
    // takes over from there.
    btnAlterar->setEnabled(false);
    btnExcluir->setEnabled(false);
    GrListaPaciente = new QTableView(this);
    GrListaPaciente->setObjectName(QStringLiteral("GrListaPaciente"));
    GrListaPaciente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrListaPaciente->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrListaPaciente->setSelectionMode(QAbstractItemView::SingleSelection);
    GrListaPaciente->horizontalHeader()->setStretchLastSection(true);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them while the
        // user is moving through the grid.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    principal->addLayout(botoes);
    principal->addWidget(GrListaPaciente, 1);
    resize(760, 420);

    // The grid is bound here although the dataset is opened later, in FormShow(). The dataset is
    // shared, so reopening it elsewhere would change this list too.
    CatalogDataset *lista = DmClinica->dsListaGuiaExamePAc;
    m_grid = new DatasetGrid(GrListaPaciente, lista, this);
    m_grid->setColumns({GridColumn(QStringLiteral("gui_ID"), QStringLiteral("Código"), 70),
                        GridColumn(QStringLiteral("Con_DataSolicitacao"), QStringLiteral("Data da Solicitação"), 120),
                        GridColumn(QStringLiteral("Pac_Matricula"), QStringLiteral("Matricula"), 140),
                        GridColumn(QStringLiteral("Pac_Validade"), QStringLiteral("Validade"), 90),
                        GridColumn(QStringLiteral("Con_ContratadoSol"), QStringLiteral("Contratado Solicitante"))});
    // Buttons by the list's state: an empty list only includes; a current row also changes and
    // deletes; a row being edited or inserted none of the three.
    auto *estados = new ButtonStates(lista, this);
    estados->enableIn({btnIncluir, GrListaPaciente}, RowState::NoRow | RowState::Browsing);
    estados->enableIn({btnAlterar, btnExcluir}, RowState::Browsing);

    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
}

// Loads the list once, on the first real showing. Spontaneous events come from the window system,
// for example when a minimised window is restored, and must not reload the list and lose the
// selected row.
void TListaGuiasDeSolicitacaoExames::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_aberta)
        return;
    // Set before loading, so a failed load is not repeated at the next show event. The guard is
    // there because an exception must not escape from a Qt event handler into the event loop.
    m_aberta = true;
    Forms::guarded([this] { FormShow(); });
}

void TListaGuiasDeSolicitacaoExames::FormShow()
{
    CatalogDataset *lista = DmClinica->dsListaGuiaExamePAc;
    // Closed first so that the new parameters take effect on opening. Reopening drops the current
    // row, so a caller that wants to keep its place has to locate it again.
    lista->close();
    lista->setParam(QStringLiteral("pCliID"), Session.cliId());
    lista->setParam(QStringLiteral("pPacCodigo"), m_pacCodigo);
    lista->open();
}

// Returns the key of the current guide, or 0 when the list is closed, empty or has no current row.
// The change and delete handlers take 0 as nothing to do.
qint64 TListaGuiasDeSolicitacaoExames::guiaAtual() const
{
    CatalogDataset *lista = DmClinica->dsListaGuiaExamePAc;
    if (!lista->isOpen() || lista->isEmpty() || lista->recNo() < 0)
        return 0;
    return lista->value(QStringLiteral("gui_ID")).toLongLong();
}

void TListaGuiasDeSolicitacaoExames::btnIncluirClick()
{
    // The second value depends on the mode: here it is the patient, in btnAlterarClick() it is the
    // guide.
    const frmGuiaSADTSolicitacaoExames::Abertura a{QStringLiteral("PACIENTEINCLUIR"), m_pacCodigo};
    const std::optional<SolicitacaoExames::Abertura> guia = TGuiaSADTSolicitacaoExames::carrega(a);
    if (!guia)
        return;
    // Checked on the loaded data before the form opens, so the user does not fill in a guide for a
    // patient without an operator.
    if (guia->opId == 0) {
        RegistryKit::info(QStringLiteral("O paciente não possui um convênio cadastrado."));
        return;
    }
    abreGuia(this, a, *guia);
    FormShow();
}

void TListaGuiasDeSolicitacaoExames::btnAlterarClick()
{
    const qint64 id = guiaAtual();
    if (id == 0)
        return;
    // The key was read before anything else runs, because FormShow() below replaces the rows it
    // came from.
    const frmGuiaSADTSolicitacaoExames::Abertura a{QStringLiteral("PACIENTEALTERAR"), id};
    const std::optional<SolicitacaoExames::Abertura> guia = TGuiaSADTSolicitacaoExames::carrega(a);
    // The guide was in the list but can no longer be loaded. The list is reloaded before the
    // message, so the vanished row is already gone when the user reads it.
    if (!guia) {
        FormShow();
        RegistryKit::info(mensagemGuiaSumiu());
        return;
    }
    abreGuia(this, a, *guia);
    FormShow();
    // Returns to the guide just changed, since reloading lost the position.
    DmClinica->dsListaGuiaExamePAc->locate(QStringLiteral("gui_ID"), id);
}

void TListaGuiasDeSolicitacaoExames::btnExcluirClick()
{
    const qint64 id = guiaAtual();
    if (id == 0)
        return;
    // No is the default button, so pressing Enter by reflex keeps the guide. Closing the box any
    // other way than with Yes also leaves it alone.
    if (Dialogs::messageBox(QStringLiteral("Deseja excluir esta guia?"), QStringLiteral("VSTREL DIZEZURI"),
                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No)
        != Dialogs::Yes)
        return;
    // The key from before the question is used, together with the session's clinic. If the removal
    // throws, the reload is skipped and the list stays as it was.
    removeGuia(conexaoListaSolicitacao(), Session.cliId(), id);
    FormShow();
}

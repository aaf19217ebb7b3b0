/*
 * A dialog with two lists that links cooperatives to one owner, described by `m_kind`. The left
 * grid shows the cooperatives available and the right one those already linked; the arrows act on
 * the current row of the left or right dataset. Both lists are loaded on the first show, and after
 * each change the links are queried again instead of being patched in memory. The left dataset
 * belongs to DmClinica and is shared, so opening this dialog resets its parameters.
 */
#include "CooperativaVinculos.h"

#include "Clock.h"
#include "CooperativaRelacao.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "Guarded.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

// Builds the widgets and binds the grids, but runs no query: ownerId() is first needed in
// showEvent.
CooperativaVinculos::CooperativaVinculos(const Kind &kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    auto *root = new QVBoxLayout(this);
    lbTitulo = new QLabel(this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setWordWrap(true);
    lbTitulo->setText(QStringLiteral("O sistema verifica se a operadora e o médico estão associados a uma mesma "
                                     "cooperativa para alterar o executante das guias TISS."));
    root->addWidget(lbTitulo);

    auto *lists = new QHBoxLayout;
    root->addLayout(lists, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Cooperativas disponíveis:"), this));
    GrCooperativas = new QTableView(this);
    GrCooperativas->setObjectName(QStringLiteral("GrCooperativas"));
    left->addWidget(GrCooperativas, 1);
    lists->addLayout(left, 1);

    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    btnInclui = new QPushButton(QStringLiteral("→"), this);
    btnInclui->setObjectName(QStringLiteral("btnInclui"));
    btnInclui->setToolTip(QStringLiteral("Associar"));
    btnremove = new QPushButton(QStringLiteral("←"), this);
    btnremove->setObjectName(QStringLiteral("btnremove"));
    btnremove->setToolTip(QStringLiteral("Remover associação"));
    arrows->addWidget(btnInclui);
    arrows->addWidget(btnremove);
    arrows->addStretch();
    lists->addLayout(arrows);

    auto *right = new QVBoxLayout;
    // addOwnerLabel finds this layout by its name, so the two strings must stay equal.
    right->setObjectName(QStringLiteral("layoutRelacionadas"));
    GrCoopRelacionadas = new QTableView(this);
    GrCoopRelacionadas->setObjectName(QStringLiteral("GrCoopRelacionadas"));
    right->addWidget(GrCoopRelacionadas, 1);
    lists->addLayout(right, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    bottom->addWidget(btnFechar);
    root->addLayout(bottom);

    // One column list serves both grids, so the links dataset must also supply cop_CNPJ and
    // cop_Nome.
    const QList<GridColumn> columns = {{QStringLiteral("cop_CNPJ"), QStringLiteral("CNPJ"), 130},
                                       {QStringLiteral("cop_Nome"), QStringLiteral("Nome"), 240}};
    m_left = new DatasetGrid(GrCooperativas, DmClinica->dsCooperativa, this);
    m_left->setColumns(columns);
    m_right = new DatasetGrid(GrCoopRelacionadas, m_kind.links, this);
    m_right->setColumns(columns);

    Forms::connectHandler(btnInclui, &QPushButton::clicked, this, [this] { adiciona(); });
    Forms::connectHandler(btnremove, &QPushButton::clicked, this, [this] { remove(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 420);
}

// Places the label above the linked grid. Each call inserts at position 0, so with several labels
// the last one added ends on top. If the layout is not found, the label is neither placed nor
// given a parent here.
void CooperativaVinculos::addOwnerLabel(QLabel *label)
{
    if (auto *box = findChild<QVBoxLayout *>(QStringLiteral("layoutRelacionadas")))
        box->insertWidget(0, label);
}

void CooperativaVinculos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_opened)
        return;
    // Set before loading, so a load that fails is not tried again when the dialog is shown once
    // more.
    m_opened = true;
    Forms::guarded([this] { abreListas(); });
}

void CooperativaVinculos::abreListas()
{
    carregaRelacao();
    CatalogDataset *coops = DmClinica->dsCooperativa;
    // Closed first because the dataset is shared and may still be open with another caller's
    // parameters; the new ones must be in place before open().
    coops->close();
    coops->setParam(QStringLiteral("pCliID"), Session.cliId());
    coops->setParam(QStringLiteral("pcop_Status"), QStringLiteral("A"));
    coops->open();
}

// Reads the active links of the current owner. The owner's parameter name comes from `m_kind`,
// which lets the same code serve different kinds of owner, while the other three names are fixed
// and must exist in each links statement.
void CooperativaVinculos::carregaRelacao()
{
    CatalogDataset *links = m_kind.links;
    links->close();
    links->setParam(QStringLiteral("pCliID"), Session.cliId());
    links->setParam(QStringLiteral("pcopStatus"), QStringLiteral("A"));
    links->setParam(m_kind.ownerParam, ownerId());
    links->setParam(QStringLiteral("prelStatus"), QStringLiteral("A"));
    links->open();
}

void CooperativaVinculos::adiciona()
{
    CatalogDataset *coops = DmClinica->dsCooperativa;
    // Without a current cooperative or an owner there is nothing to link, so the click is ignored.
    if (!coops->isOpen() || coops->isEmpty() || ownerId().isNull())
        return;
    CooperativaRelacao::adiciona(*coops->connection(), m_kind.dono, ownerId(), coops->value(QStringLiteral("cop_ID")),
                                 Clock::today());
    // Reopens the right list so that the new link appears; the left one is not filtered by links
    // and keeps its rows and position.
    carregaRelacao();
}

void CooperativaVinculos::remove()
{
    CatalogDataset *links = m_kind.links;
    if (!links->isOpen() || links->isEmpty())
        return;
    // The owner is taken from the selected link row, not from ownerId(), so the link ended is the
    // one on screen.
    CooperativaRelacao::remove(*links->connection(), m_kind.dono, links->value(m_kind.ownerColumn),
                               links->value(QStringLiteral("cop_ID")), Clock::today());
    carregaRelacao();
}

#include "CooperativaVinculos.h"

#include "Clock.h"
#include "DatasetTableModel.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "SqlComando.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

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
    m_opened = true;
    Forms::guarded([this] { abreListas(); });
}

void CooperativaVinculos::abreListas()
{
    carregaRelacao();
    CatalogDataset *coops = DmClinica->dsCooperativa;
    coops->close();
    coops->setParam(QStringLiteral("pCliID"), Session.cliId());
    coops->setParam(QStringLiteral("pcop_Status"), QStringLiteral("A"));
    coops->open();
}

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

namespace {

// The link's two statements of each owner kind: add (a new row, or the existing one active
// again) and remove.
struct Textos
{
    const char *adiciona;
    const char *remove;
};

Textos textos(CooperativaVinculos::Dono dono)
{
    switch (dono) {
    case CooperativaVinculos::Dono::Operadora:
        return {"INSERT INTO vestrel35_clientes.rel_coopoperadora1 (Op_ID, cop_ID, rel_DataInclusao, rel_Status) "
                "VALUES (:pOwner, :pCopID, :pHoje, 'A') "
                "ON DUPLICATE KEY UPDATE rel_DataAlteracao = :pHoje, rel_Status = 'A'",
                "UPDATE vestrel35_clientes.rel_coopoperadora1 SET rel_DataAlteracao = :pHoje, "
                "rel_DataExclusao = :pHoje, rel_Status = 'E' WHERE Op_ID = :pOwner AND cop_ID = :pCopID"};
    case CooperativaVinculos::Dono::Medico:
        break;
    }
    return {"INSERT INTO vestrel35_clientes.rel_coopmedico (Med_ID, Cop_ID, rel_DataInclusao, rel_Status) "
            "VALUES (:pOwner, :pCopID, :pHoje, 'A') "
            "ON DUPLICATE KEY UPDATE rel_DataAlteracao = :pHoje, rel_Status = 'A'",
            "UPDATE vestrel35_clientes.rel_coopmedico SET rel_DataAlteracao = :pHoje, "
            "rel_DataExclusao = :pHoje, rel_Status = 'E' WHERE Med_ID = :pOwner AND Cop_ID = :pCopID"};
}

} // namespace

void CooperativaVinculos::adiciona()
{
    CatalogDataset *coops = DmClinica->dsCooperativa;
    if (!coops->isOpen() || coops->isEmpty() || ownerId().isNull())
        return;
    // One statement, so the pair keeps one row however many users add it at once: a new
    // link, or the existing one made active again (its inclusion date kept).
    SqlComando::comando(*coops->connection(), QString::fromLatin1(textos(m_kind.dono).adiciona))
        .param(QStringLiteral("pOwner"), ownerId())
        .param(QStringLiteral("pCopID"), coops->value(QStringLiteral("cop_ID")))
        .param(QStringLiteral("pHoje"), Clock::today())
        .executa();
    carregaRelacao();
}

void CooperativaVinculos::remove()
{
    CatalogDataset *links = m_kind.links;
    if (!links->isOpen() || links->isEmpty())
        return;
    SqlComando::comando(*links->connection(), QString::fromLatin1(textos(m_kind.dono).remove))
        .param(QStringLiteral("pOwner"), links->value(m_kind.ownerColumn))
        .param(QStringLiteral("pCopID"), links->value(QStringLiteral("cop_ID")))
        .param(QStringLiteral("pHoje"), Clock::today())
        .executa();
    carregaRelacao();
}

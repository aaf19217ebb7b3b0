/*
 * Supplies the shared cooperative-links form with an operator as the owner: the constructor passes
 * the key column, query parameter and dataset, and ownerId gives the key of the current operator.
 */
#include "frmAssociacaoCooperativas.h"

#include "DmClinicaDados.h"

#include <QLabel>

TAssociacaoCooperativas::TAssociacaoCooperativas(QWidget *parent)
    : CooperativaVinculos({Dono::Operadora, QStringLiteral("Op_ID"), QStringLiteral("pOpID"), DmClinica->dsRelatCoopOp},
                          parent)
{
    setObjectName(QStringLiteral("AssociacaoCooperativas"));
    setWindowTitle(QStringLiteral("Associação de Cooperativas"));
    lbNomeCooperativa = new QLabel(this);
    lbNomeCooperativa->setObjectName(QStringLiteral("lbNomeCooperativa"));
    addOwnerLabel(lbNomeCooperativa);
}

QVariant TAssociacaoCooperativas::ownerId() const
{
    // An invalid QVariant means there is no owner: the dataset is closed or holds no row.
    Dataset *op = DmClinica->dsCadOperadora;
    return op->isOpen() && !op->isEmpty() ? op->value(QStringLiteral("Op_ID")) : QVariant();
}

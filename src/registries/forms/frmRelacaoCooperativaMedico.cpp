/*
 * Supplies the doctor's side of the shared cooperative-link form: the constructor passes the
 * doctor's key names and link dataset to the base class, and ownerId() reads the current doctor
 * afresh on each call.
 */
#include "frmRelacaoCooperativaMedico.h"

#include "DmClinicaDados.h"

#include <QLabel>

TRelacaoCooperativaMedico::TRelacaoCooperativaMedico(QWidget *parent)
    : CooperativaVinculos({Dono::Medico, QStringLiteral("Med_ID"), QStringLiteral("pMedID"), DmClinica->dsRelatCoopMed},
                          parent)
{
    setObjectName(QStringLiteral("RelacaoCooperativaMedico"));
    setWindowTitle(QStringLiteral("Relação de Cooperativas x Médico"));
    lbNomeMedico = new QLabel(this);
    lbNomeMedico->setObjectName(QStringLiteral("lbNomeMedico"));
    addOwnerLabel(lbNomeMedico);
}

QVariant TRelacaoCooperativaMedico::ownerId() const
{
    Dataset *med = DmClinica->dsMedicos2;
    // A closed or empty doctor dataset gives an invalid QVariant, not 0.
    return med->isOpen() && !med->isEmpty() ? med->value(QStringLiteral("Med_ID")) : QVariant();
}

#pragma once
// "Relação de Cooperativas x Médico": the cooperatives of the doctor current in
// DmClinica->dsMedicos2, opened modally by the doctor registry's "Cooperativas".
#include "CooperativeLinks.h"

class TRelacaoCooperativaMedico : public CooperativeLinks
{
    Q_OBJECT

public:
    explicit TRelacaoCooperativaMedico(QWidget *parent = nullptr);
    QLabel *lbNomeMedico; // the doctor's name, set by the opener
    QVariant ownerId() const override;
};

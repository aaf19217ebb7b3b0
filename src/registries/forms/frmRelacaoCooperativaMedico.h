#pragma once
// "Relação de Cooperativas x Médico": the cooperatives of the doctor current in
// DmClinica->dsMedicos2, opened modally by the doctor registry's "Cooperativas".
#include "CooperativaVinculos.h"

class TRelacaoCooperativaMedico : public CooperativaVinculos
{
    Q_OBJECT

public:
    explicit TRelacaoCooperativaMedico(QWidget *parent = nullptr);
    QLabel *lbNomeMedico; // the doctor's name, set by the opener
    QVariant ownerId() const override;
};

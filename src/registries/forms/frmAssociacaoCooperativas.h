#pragma once
// "Associação de Cooperativas": the cooperatives of the operator current in
// DmClinica->dsCadOperadora, opened modally by the operator registry's "Cooperativas".
#include "CooperativaVinculos.h"

class TAssociacaoCooperativas : public CooperativaVinculos
{
    Q_OBJECT

public:
    explicit TAssociacaoCooperativas(QWidget *parent = nullptr);
    QLabel *lbNomeCooperativa; // the operator's trade name, set by the opener
    QVariant ownerId() const override;
};

#pragma once
// The receivables list's print, over dsRecebimentos as last searched and the sums of
// dsRecebimentosSoma.
#include "ContasImpressao.h"

class TImprimeRecebimentos : public TContasImpressao
{
    Q_OBJECT

public:
    TImprimeRecebimentos(const Dataset *lista, Dataset *soma, QWidget *parent = nullptr);
};

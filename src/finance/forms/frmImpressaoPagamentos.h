#pragma once
// The payables list's print, over dsPagamentos as last searched and the sums of
// dsPagamentosSoma.
#include "ContasImpressao.h"

class TImpressaoPagamentos : public TContasImpressao
{
    Q_OBJECT

public:
    TImpressaoPagamentos(const Dataset *lista, Dataset *soma, QWidget *parent = nullptr);
};

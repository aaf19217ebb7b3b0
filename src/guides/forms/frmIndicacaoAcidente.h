#pragma once
// The "Indicação de Acidente" picker of the guide editors (a TCodigoSeletor with its row), opened with the
// guide's current code; escolha() gives the chosen code, IndicaAcidenteS.
#include "CodigoSeletor.h"

class TIndicacaoAcidente : public TCodigoSeletor
{
public:
    explicit TIndicacaoAcidente(const QString &atual, QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::indicacaoAcidente(), atual, parent)
    {}
};

#pragma once
// The "Regime de Atendimento" picker of the guide editors (a TCodigoSeletor with its row), opened with the
// guide's current code; escolha() gives the chosen code, RegimeInterNN.
#include "CodigoSeletor.h"

class TRegimeInternacao : public TCodigoSeletor
{
public:
    explicit TRegimeInternacao(const QString &atual, QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::regimeInternacao(), atual, parent)
    {}
};

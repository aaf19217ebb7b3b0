#pragma once
// The "Saúde Ocupacional" picker of the guide editors (a TCodigoSeletor with its row), opened with the
// guide's current code; escolha() gives the chosen code, SaudeOcupacionalCST.
#include "CodigoSeletor.h"

class TSaudeOcupacional : public TCodigoSeletor
{
public:
    explicit TSaudeOcupacional(const QString &atual, QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::saudeOcupacional(), atual, parent)
    {}
};

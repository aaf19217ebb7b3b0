#pragma once
// The "Tipo de Atendimento" picker of the guide editors (a TCodigoSeletor with its row), opened with the
// guide's current code; escolha() gives the chosen code, pTipoAtendimento.
#include "CodigoSeletor.h"

class TTipoAtendimento : public TCodigoSeletor
{
public:
    explicit TTipoAtendimento(const QString &atual, QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::tipoAtendimento(), atual, parent)
    {}
};

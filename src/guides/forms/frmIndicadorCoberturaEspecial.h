#pragma once
// The "Indicador de Cobertura Especial" picker of the guide editors (a TCodigoSeletor with its row), opened with the
// guide's current code; escolha() gives the chosen code, SituacaoIndicadorCobertEspecial.
#include "CodigoSeletor.h"

class TIndicadorCoberturaEspecial : public TCodigoSeletor
{
public:
    explicit TIndicadorCoberturaEspecial(const QString &atual, QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::indicadorCoberturaEspecial(), atual, parent)
    {}
};

#pragma once
// The "Indicador de Cobertura Especial" picker of the guide editors (a TCodigoSeletor with its row); the caller sets
// SituacaoIndicadorCobertEspecial to the current code before showing it and reads it afterwards.
#include "CodigoSeletor.h"

namespace frmIndicadorCoberturaEspecial {
inline QString SituacaoIndicadorCobertEspecial;
} // namespace frmIndicadorCoberturaEspecial

class TIndicadorCoberturaEspecial : public TCodigoSeletor
{
public:
    explicit TIndicadorCoberturaEspecial(QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::indicadorCoberturaEspecial(), parent)
    {}
};

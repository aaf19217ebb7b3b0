#pragma once
// The "Indicador de Cobertura Especial" picker of the guide editors (a TSeletorCodigo with its row); the caller sets
// SituacaoIndicadorCobertEspecial to the current code before showing it and reads it afterwards.
#include "SeletorCodigo.h"

namespace frmIndicadorCoberturaEspecial {
inline QString SituacaoIndicadorCobertEspecial;
} // namespace frmIndicadorCoberturaEspecial

class TIndicadorCoberturaEspecial : public TSeletorCodigo
{
public:
    explicit TIndicadorCoberturaEspecial(QWidget *parent = nullptr)
        : TSeletorCodigo(SeletoresCodigo::indicadorCoberturaEspecial(), parent)
    {}
};

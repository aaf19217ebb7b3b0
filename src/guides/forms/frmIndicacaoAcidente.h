#pragma once
// The "Indicação de Acidente" picker of the guide editors (a TSeletorCodigo with its row); the caller sets
// IndicaAcidenteS to the current code before showing it and reads it afterwards.
#include "SeletorCodigo.h"

namespace frmIndicacaoAcidente {
inline QString IndicaAcidenteS;
} // namespace frmIndicacaoAcidente

class TIndicacaoAcidente : public TSeletorCodigo
{
public:
    explicit TIndicacaoAcidente(QWidget *parent = nullptr)
        : TSeletorCodigo(SeletoresCodigo::indicacaoAcidente(), parent)
    {}
};

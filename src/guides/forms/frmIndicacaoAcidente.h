#pragma once
// The "Indicação de Acidente" picker of the guide editors (a TCodigoSeletor with its row); the caller sets
// IndicaAcidenteS to the current code before showing it and reads it afterwards.
#include "CodigoSeletor.h"

namespace frmIndicacaoAcidente {
inline QString IndicaAcidenteS;
} // namespace frmIndicacaoAcidente

class TIndicacaoAcidente : public TCodigoSeletor
{
public:
    explicit TIndicacaoAcidente(QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::indicacaoAcidente(), parent)
    {}
};

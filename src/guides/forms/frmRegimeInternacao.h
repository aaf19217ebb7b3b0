#pragma once
// The "Regime de Atendimento" picker of the guide editors (a TCodigoSeletor with its row); the caller sets
// RegimeInterNN to the current code before showing it and reads it afterwards.
#include "CodigoSeletor.h"

namespace frmRegimeInternacao {
inline QString RegimeInterNN;
} // namespace frmRegimeInternacao

class TRegimeInternacao : public TCodigoSeletor
{
public:
    explicit TRegimeInternacao(QWidget *parent = nullptr) : TCodigoSeletor(SeletoresCodigo::regimeInternacao(), parent)
    {}
};

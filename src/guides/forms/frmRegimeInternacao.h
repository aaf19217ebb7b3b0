#pragma once
// The "Regime de Atendimento" picker of the guide editors (a TSeletorCodigo with its row); the caller sets
// RegimeInterNN to the current code before showing it and reads it afterwards.
#include "SeletorCodigo.h"

namespace frmRegimeInternacao {
inline QString RegimeInterNN;
} // namespace frmRegimeInternacao

class TRegimeInternacao : public TSeletorCodigo
{
public:
    explicit TRegimeInternacao(QWidget *parent = nullptr) : TSeletorCodigo(SeletoresCodigo::regimeInternacao(), parent)
    {}
};

#pragma once
// The "Saúde Ocupacional" picker of the guide editors (a TCodigoSeletor with its row); the caller sets
// SaudeOcupacionalCST to the current code before showing it and reads it afterwards.
#include "CodigoSeletor.h"

namespace frmSaudeOcupacional {
inline QString SaudeOcupacionalCST;
} // namespace frmSaudeOcupacional

class TSaudeOcupacional : public TCodigoSeletor
{
public:
    explicit TSaudeOcupacional(QWidget *parent = nullptr) : TCodigoSeletor(SeletoresCodigo::saudeOcupacional(), parent)
    {}
};

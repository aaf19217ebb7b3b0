#pragma once
// The "Saúde Ocupacional" picker of the guide editors (a TSeletorCodigo with its row); the caller sets
// SaudeOcupacionalCST to the current code before showing it and reads it afterwards.
#include "SeletorCodigo.h"

namespace frmSaudeOcupacional {
inline QString SaudeOcupacionalCST;
} // namespace frmSaudeOcupacional

class TSaudeOcupacional : public TSeletorCodigo
{
public:
    explicit TSaudeOcupacional(QWidget *parent = nullptr) : TSeletorCodigo(SeletoresCodigo::saudeOcupacional(), parent)
    {}
};

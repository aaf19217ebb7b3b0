#pragma once
// The "Tipo de Atendimento" picker of the guide editors (a TSeletorCodigo with its row); the caller sets
// pTipoAtendimento to the current code before showing it and reads it afterwards.
#include "SeletorCodigo.h"

namespace frmTipoAtendimento {
inline QString pTipoAtendimento;
} // namespace frmTipoAtendimento

class TTipoAtendimento : public TSeletorCodigo
{
public:
    explicit TTipoAtendimento(QWidget *parent = nullptr) : TSeletorCodigo(SeletoresCodigo::tipoAtendimento(), parent) {}
};

#pragma once
// The "Tipo de Atendimento" picker of the guide editors (a TCodigoSeletor with its row); the caller sets
// pTipoAtendimento to the current code before showing it and reads it afterwards.
#include "CodigoSeletor.h"

namespace frmTipoAtendimento {
inline QString pTipoAtendimento;
} // namespace frmTipoAtendimento

class TTipoAtendimento : public TCodigoSeletor
{
public:
    explicit TTipoAtendimento(QWidget *parent = nullptr) : TCodigoSeletor(SeletoresCodigo::tipoAtendimento(), parent) {}
};

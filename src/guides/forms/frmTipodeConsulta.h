#pragma once
// The "Tipo de Consulta" picker of the guide editors (a TCodigoSeletor with its row); the caller sets
// TipoCOnsultaCST to the current code before showing it and reads it afterwards.
#include "CodigoSeletor.h"

namespace frmTipodeConsulta {
inline QString TipoCOnsultaCST;
} // namespace frmTipodeConsulta

class TTipodeConsulta : public TCodigoSeletor
{
public:
    explicit TTipodeConsulta(QWidget *parent = nullptr) : TCodigoSeletor(SeletoresCodigo::tipodeConsulta(), parent) {}
};

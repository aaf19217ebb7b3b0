#pragma once
// The "Tipo de Consulta" picker of the guide editors (a TSeletorCodigo with its row); the caller sets
// TipoCOnsultaCST to the current code before showing it and reads it afterwards.
#include "SeletorCodigo.h"

namespace frmTipodeConsulta {
inline QString TipoCOnsultaCST;
} // namespace frmTipodeConsulta

class TTipodeConsulta : public TSeletorCodigo
{
public:
    explicit TTipodeConsulta(QWidget *parent = nullptr) : TSeletorCodigo(SeletoresCodigo::tipodeConsulta(), parent) {}
};

#pragma once
// The "Tipo de Consulta" picker of the guide editors (a TCodigoSeletor with its row), opened with the
// guide's current code; escolha() gives the chosen code, TipoCOnsultaCST.
#include "CodigoSeletor.h"

class TTipodeConsulta : public TCodigoSeletor
{
public:
    explicit TTipodeConsulta(const QString &atual, QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::tipodeConsulta(), atual, parent)
    {}
};

#pragma once
// The administrator's own name, contact data and password (dsUsuarioMestre: the row of the
// session's clinic only).
#include "DadosPessoais.h"

#include <QPointer>

class TAlteraDadosAdministrativo : public TDadosPessoais
{
    Q_OBJECT
public:
    explicit TAlteraDadosAdministrativo(QWidget *parent = nullptr);
};

namespace frmAlteraDadosAdministrativo {
inline QPointer<TAlteraDadosAdministrativo> AlteraDadosAdministrativo;
} // namespace frmAlteraDadosAdministrativo

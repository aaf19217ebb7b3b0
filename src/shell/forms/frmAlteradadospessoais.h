#pragma once
// The employee's own contact data and password (dscadFuncionario).
#include "DadosPessoais.h"

#include <QPointer>

class TAlteradadospessoais : public TDadosPessoais
{
    Q_OBJECT
public:
    explicit TAlteradadospessoais(QWidget *parent = nullptr);
};

namespace frmAlteradadospessoais {
inline QPointer<TAlteradadospessoais> Alteradadospessoais;
} // namespace frmAlteradadospessoais

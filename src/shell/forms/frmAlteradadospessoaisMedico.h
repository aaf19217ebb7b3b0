#pragma once
// The doctor's own contact data and password (dsMedicoLogin).
#include "DadosPessoais.h"

#include <QPointer>

class TAlteradadospessoaismedico : public TDadosPessoais
{
    Q_OBJECT
public:
    explicit TAlteradadospessoaismedico(QWidget *parent = nullptr);
};

namespace frmAlteradadospessoaisMedico {
inline QPointer<TAlteradadospessoaismedico> Alteradadospessoaismedico;
} // namespace frmAlteradadospessoaisMedico

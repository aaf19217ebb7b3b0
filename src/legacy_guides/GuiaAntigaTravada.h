#pragma once
// The guide as GuiaAntigaAlteracao::aplica() hands it to a calculation: the row locked by clinic
// and key, its lines and its other expenses, as read inside the transaction.
#include "GuiaAntigaAlteracao.h"

#include <QList>
#include <QSqlRecord>

namespace GuiaAntigaAlteracao {

struct GuiaTravada
{
    QSqlRecord guia;
    QList<QSqlRecord> linhas;   // by key
    QList<QSqlRecord> despesas; // by key (SP/SADT guides only)
};

} // namespace GuiaAntigaAlteracao

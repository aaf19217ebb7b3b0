#pragma once
// What the tests of the employee, clinic and branch forms share: the demo rows they rely on
// (db/demo/10-contas-e-usuarios.sql and db/demo/36-funcionarios-e-filiais.sql) and a box
// emptied as a user does.
#include <QLineEdit>
#include <QString>

#include "FormDriver.h"
#include "MedicosTestSupport.h"

namespace FuncionariosTeste {

using MedicosTeste::valor;

// Employees: head office (clinic 1) and branch account (clinic 2).
inline constexpr qint64 Ana = 1;         // every right
inline constexpr qint64 Bruno = 2;       // no rights
inline constexpr qint64 Carla = 36001;   // inactive
inline constexpr qint64 Diego = 36002;   // window 08:00-18:00
inline constexpr qint64 Eduardo = 36003; // the branch account's
// Branches (table filial).
inline constexpr qint64 FilialMoema = 36001;  // head office, active
inline constexpr qint64 FilialLapa = 36002;   // head office, deactivated
inline constexpr qint64 FilialCambui = 36003; // branch account

// A column of a cad_funcionario row.
inline QVariant funcionario(qint64 funId, const char *campo)
{
    return valor(QStringLiteral("SELECT %1 FROM vestrel35_clientes.cad_funcionario WHERE Fun_ID=%2")
                     .arg(QString::fromLatin1(campo))
                     .arg(funId));
}

// Selects what a box holds and deletes it, as a user does.
inline void apaga(const FormDriver &drive, const char *caixa)
{
    drive.focus(QString::fromLatin1(caixa));
    drive.get<QLineEdit>(QString::fromLatin1(caixa))->selectAll();
    drive.key(QString::fromLatin1(caixa), Qt::Key_Backspace);
}

// Replaces what a box holds with `texto`, typed.
inline void digita(const FormDriver &drive, const char *caixa, const QString &texto)
{
    apaga(drive, caixa);
    drive.type(QString::fromLatin1(caixa), texto);
}

} // namespace FuncionariosTeste

#pragma once
// Who the messages are of: the logged user of the session's kind, read by the message list and the
// message writer.
#include <QString>

namespace MensagensUsuario {

// The logged user's id, kind letter ("F" employee, "A" administrator, "M" doctor) and name.
struct Usuario
{
    qint64 FunIDM = 0;
    QString FunOrigemM;
    QString FunNomeM;
};

// The logged user of the session's kind (employee, administrator or doctor); throws AppError
// "Nenhum usuário está conectado." when there is none.
Usuario daSessao();

} // namespace MensagensUsuario

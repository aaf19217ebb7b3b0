#pragma once
// Who the messages are of: the logged user of the session's kind, read by the message list and the
// message writer.
#include <QString>

class Dataset;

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

// Gives the message list (DmClinica->dsMensagem, closed first) the statement of the user's last
// 60 received messages, or of the last 60 it sent, newest first, with its parameters.
void preparaLista(Dataset &mensagens, bool recebidas, qint64 cliId, const Usuario &usuario);

} // namespace MensagensUsuario

/*
 * Puts a Yes/No question to the user through Dialogs; any answer other than Yes comes back as
 * false.
 */
#include "meusProcedimentosConfirmacao.h"

#include "Dialogs.h"

namespace meusProcedimentos {

bool MostrarDialogoConfirmacao(const QString &Texto)
{
    return Dialogs::messageBox(Texto, QStringLiteral("Confirmação"), Dialogs::Icon::Question,
                               Dialogs::Yes | Dialogs::No)
           == Dialogs::Yes;
}

} // namespace meusProcedimentos

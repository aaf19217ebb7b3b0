#pragma once
// The confirmation of the front desk's shared routines (meusProcedimentos): the question the
// forms ask before an action.
#include <QString>

namespace meusProcedimentos {

// The class library's confirmation: a modal question captioned "Confirmação" with the buttons
// "Sim" and "Não" (through Dialogs, so tests answer it); true exactly when "Sim" was chosen.
bool MostrarDialogoConfirmacao(const QString &Texto);

} // namespace meusProcedimentos

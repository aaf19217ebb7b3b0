#pragma once
// "Enviar conta para recurso" of the 3.x receipt forms: the checks on the form's values (a guide
// already appealed or a copy, "Finalizar conta" not ticked), the form's own save, then the copy
// (RecursoGuiaAntiga::envia, which checks again that the guide is stored finished) and its
// message. A save refused with its own message stops here: no copy.
#include "RecursoGuiaAntiga.h"

#include <QVariant>
#include <functional>

namespace RecursoGuiaAntigaTela {

// salva: the form's "Salvar"; false when it refused (its message already shown).
// Returns the copy's Con_Codigo, 0 when none was made.
qint64 envia(RecursoGuiaAntiga::Guia guia, qint64 cliId, qint64 conCodigo, const QVariant &referenciaRecurso,
             bool finalizar, const std::function<bool()> &salva);

// The same for a fee guide (RecursoGuiaAntiga::enviaHonorario); returns the copy's Hon_Codigo.
qint64 enviaHonorario(qint64 cliId, qint64 honCodigo, const QVariant &referenciaRecurso, bool finalizar,
                      const std::function<bool()> &salva);

} // namespace RecursoGuiaAntigaTela

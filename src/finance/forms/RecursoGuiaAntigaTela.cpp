/*
 * Runs the steps that send a 3.x guide to appeal, in a fixed order: check the form's values, save
 * the form, make the copy, tell the user the outcome. Both public functions share this path and
 * differ only in the copy call they hand over. A stop at any step returns 0.
 */
#include "RecursoGuiaAntigaTela.h"

#include "DmClinicaDados.h"
#include "RegistryKit.h"

namespace RecursoGuiaAntigaTela {

namespace {

// The checks, the form's save, the copy made by `copia` and its message.
qint64 enviaCom(const QVariant &referenciaRecurso, bool finalizar, const std::function<bool()> &salva,
                const std::function<RecursoGuiaAntiga::Envio()> &copia)
{
    if (const std::optional<QString> recusa = RecursoGuiaAntiga::confere(referenciaRecurso, finalizar)) {
        RegistryKit::info(*recusa);
        return 0;
    }
    // Saving comes before the copy because the copy works from the database, not from the form; an
    // empty callback skips this step.
    if (salva && !salva())
        return 0;
    const RecursoGuiaAntiga::Envio e = copia();
    if (e.enviada()) {
        RegistryKit::info(RecursoGuiaAntiga::mensagemEnviada());
        return e.copia;
    }
    // A refusal with error detail shows both texts as an error, the general failure message alone
    // is also an error, and other refusals are plain information.
    if (!e.erro.isEmpty())
        RegistryKit::error(e.recusa + QStringLiteral("\n\n") + e.erro);
    else if (e.recusa == RecursoGuiaAntiga::mensagemFalha())
        RegistryKit::error(e.recusa);
    else
        RegistryKit::info(e.recusa);
    return 0;
}

} // namespace

qint64 envia(RecursoGuiaAntiga::Guia guia, qint64 cliId, qint64 conCodigo, const QVariant &referenciaRecurso,
             bool finalizar, const std::function<bool()> &salva)
{
    return enviaCom(referenciaRecurso, finalizar, salva, [&] {
        return RecursoGuiaAntiga::envia(*DmClinica->UniConnectionCliente, cliId, conCodigo, guia);
    });
}

qint64 enviaHonorario(qint64 cliId, qint64 honCodigo, const QVariant &referenciaRecurso, bool finalizar,
                      const std::function<bool()> &salva)
{
    return enviaCom(referenciaRecurso, finalizar, salva, [&] {
        return RecursoGuiaAntiga::enviaHonorario(*DmClinica->UniConnectionCliente, cliId, honCodigo);
    });
}

} // namespace RecursoGuiaAntigaTela

/*
 * Maps a three-letter origin code, trimmed first, to its Portuguese text; both payout codes share
 * one text, and a code not handled gives an empty string.
 */
#include "ContasCodigos.h"

namespace ContasCodigos {

QString textoOrigem(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == kAgenda)
        return QStringLiteral("Agenda");
    if (c == kGuiaHonorario)
        return QStringLiteral("Guia de Honorário");
    if (c == kLote)
        return QStringLiteral("Lote");
    if (c == kRepasse || c == kRepasse400)
        return QStringLiteral("Repasse");
    return QString();
}

} // namespace ContasCodigos

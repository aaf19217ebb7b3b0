/*
 * Hands each call on to the matching Dinheiro method, so no formatting or parsing happens here.
 */
#include "DinheiroTexto.h"

namespace Forms {

QString textoValor(Dinheiro valor)
{
    return valor.texto();
}

QString textoMoeda(Dinheiro valor)
{
    return valor.textoMoeda();
}

std::optional<Dinheiro> leDinheiro(const QString &texto, Milhares milhares)
{
    return Dinheiro::deTexto(texto, milhares);
}

} // namespace Forms

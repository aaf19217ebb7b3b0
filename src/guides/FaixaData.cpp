/*
 * Works out the range and proposal of a date prompt; nothing here moves the proposal into the
 * range, so a caller that wants that calls dentro.
 */
#include "FaixaData.h"

namespace FaixaData {

Faixa faixa(const QDate &atual, const QDate &padrao, const QDate &base, int mesesAntes, int mesesDepois)
{
    Faixa f;
    f.proposta = atual.isValid() ? atual : padrao;
    const QDate b = base.isValid() ? base : f.proposta;
    // addMonths stays within the target month: 31 March less one month is the last day of
    // February.
    f.minima = b.addMonths(-mesesAntes);
    f.maxima = b.addMonths(mesesDepois);
    return f;
}

QDate dentro(const QDate &d, const QDate &minima, const QDate &maxima)
{
    if (d < minima)
        return minima;
    if (d > maxima)
        return maxima;
    return d;
}

} // namespace FaixaData

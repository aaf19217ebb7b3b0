#pragma once
// The dates a date prompt allows and the date it proposes (pure): a range of months around a base
// date. Each editor gives its own bounds; the SP/SADT prompts also move the proposal into the range.
#include <QDate>

namespace FaixaData {

struct Faixa
{
    QDate proposta;
    QDate minima;
    QDate maxima;
    bool contem(const QDate &d) const { return d.isValid() && d >= minima && d <= maxima; }
};

// From mesesAntes months before base to mesesDepois months after. The proposal is atual, or
// padrao when atual is empty; an empty base takes the proposal. The proposal is left as it is.
Faixa faixa(const QDate &atual, const QDate &padrao, const QDate &base, int mesesAntes, int mesesDepois);

// d moved into [minima, maxima].
QDate dentro(const QDate &d, const QDate &minima, const QDate &maxima);

} // namespace FaixaData

/*
 * Pure functions that turn a row's stored status, dates and group key into the colour, icon and
 * menu items the lists show.
 */
#include "ContasExibicao.h"

namespace ContasExibicao {

Cor corRecebimento(const QString &status)
{
    const QString s = status.trimmed();
    if (s == QLatin1String("R"))
        return Cor::Verde;
    if (s == QLatin1String("N"))
        return Cor::Vermelha;
    if (s == QLatin1String("A"))
        return Cor::Amarela;
    return Cor::Padrao;
}

Cor corPagamento(const QString &status, const QDateTime &vencimento, const QDate &hoje)
{
    if (status.trimmed() == QLatin1String("P"))
        return Cor::Verde;
    const QDate dia = vencimento.date();
    // An invalid QDate sorts before real days, so without this return a row with no due date would
    // be coloured as overdue.
    if (!dia.isValid())
        return Cor::Padrao;
    if (dia < hoje)
        return Cor::Vermelha;
    if (dia <= hoje.addDays(7))
        return Cor::Amarela;
    return Cor::Padrao;
}

int iconeNotaFiscal(const QString &notaFiscal)
{
    const QString v = notaFiscal.trimmed();
    return v == QLatin1String("S") ? 26 : v == QLatin1String("N") ? 27 : -1;
}

Menu menu(bool temLinha, int parcelaTotal, qint64 grupoId)
{
    Menu m;
    m.efetuar = m.alterar = m.remover = m.imprimir = temLinha;
    // Instalment 1 of 3 with group key 0 has no group to open.
    m.verParcelas = temLinha && parcelaTotal > 1 && grupoId > 0;
    return m;
}

} // namespace ContasExibicao

/*
 * Turns each kind of search into a map of named parameters and runs it on a list and its sums. The
 * builders start from base(), which binds the clinic, and add only the values that narrow their
 * search. aplica() then gives both datasets the same map, so rows and sums follow one condition.
 */
#include "ContasPesquisa.h"

#include "Dataset.h"

#include <QDateTime>

namespace ContasPesquisa {

namespace {

Condicao base(qint64 cliId)
{
    return {{{QStringLiteral("pCLiID"), cliId}}};
}

// [de 00:00, ate + 1 day 00:00): every moment of the days from `de` to `ate`.
void dias(Condicao &r, const QDate &de, const QDate &ate)
{
    r.parametros.insert(QStringLiteral("pDe"), QDateTime(de, QTime(0, 0)));
    r.parametros.insert(QStringLiteral("pAteExclusive"), QDateTime(ate.addDays(1), QTime(0, 0)));
}

void aberto(Condicao &r)
{
    r.parametros.insert(QStringLiteral("pStatus"), QStringLiteral("A"));
}

} // namespace

Condicao mes(Conta, qint64 cliId, int m, int ano)
{
    Condicao r = base(cliId);
    const QDate primeiro(ano, m, 1);
    // dias() moves the end one day on again: for May 2024 the last day is 31 May and pAteExclusive
    // becomes 1 June 00:00.
    dias(r, primeiro, primeiro.addMonths(1).addDays(-1));
    return r;
}

Condicao vencidos(Conta, qint64 cliId, const QDate &hoje)
{
    Condicao r = base(cliId);
    // Without pDe there is no lower limit, and a row due today, at whatever hour, is not yet
    // overdue.
    r.parametros.insert(QStringLiteral("pAteExclusive"), QDateTime(hoje, QTime(0, 0)));
    aberto(r);
    return r;
}

Condicao aReceber(qint64 cliId)
{
    Condicao r = base(cliId);
    aberto(r);
    return r;
}

Condicao aVencer(qint64 cliId, const QDate &hoje)
{
    Condicao r = base(cliId);
    // Both ends count, so eight days are covered: from the 10th, pAteExclusive is the 18th at
    // 00:00.
    dias(r, hoje, hoje.addDays(7));
    aberto(r);
    return r;
}

Condicao grupo(Conta, qint64 cliId, qint64 grupoId)
{
    Condicao r = base(cliId);
    // a group key of 0 is a single row, never a group: nothing is listed
    r.parametros.insert(QStringLiteral("pGrupo"), grupoId);
    return r;
}

std::variant<Condicao, QString> combinada(Conta conta, qint64 cliId, const Filtro &f)
{
    if (!f.comTexto && f.periodo == Filtro::Periodo::Nenhum)
        return kMsgSemOpcao;
    const QString texto = f.texto.trimmed().left(kMaxTextoPesquisa);
    if (f.comTexto && texto.isEmpty())
        return kMsgSemTexto;
    Condicao r = base(cliId);
    if (f.comTexto) {
        // receivables: anywhere in their texts; payables: from the beginning of theirs
        const QString inicio = Dataset::escapeLike(texto) + QLatin1Char('%');
        // Only the typed text is escaped; the % signs added here stay wildcards: "luz" becomes
        // %luz% for receivables and luz% for payables.
        r.parametros.insert(QStringLiteral("pTexto"), conta == Conta::Receber ? QLatin1Char('%') + inicio : inicio);
    }
    if (f.periodo == Filtro::Periodo::Intervalo)
        dias(r, f.de, f.ate);
    else if (f.periodo == Filtro::Periodo::Dia)
        dias(r, f.dia, f.dia);
    return r;
}

void aplica(Dataset &lista, Dataset &soma, const Condicao &cond)
{
    for (Dataset *ds : {&lista, &soma}) {
        if (ds->isOpen() && ds->state() != Dataset::State::Browse)
            ds->cancel();
        ds->close();
        // Values of the previous search must go first: a pStatus left from the overdue rows would
        // still be bound in a month search.
        ds->clearParams();
        for (auto it = cond.parametros.cbegin(); it != cond.parametros.cend(); ++it)
            ds->setParam(it.key(), it.value());
        ds->open();
    }
}

} // namespace ContasPesquisa

/*
 * Converts the billing calendar between its stored row and the option with 31 day slots that the
 * form edits. ler and gravar are the two directions, and textoDias writes the day list for gravar.
 * Writing and recognising a day both go through doisDigitos, so its two-digit format cannot change
 * without making stored rows unreadable.
 */
#include "CalendarioOperadora.h"

namespace CalendarioOperadora {

namespace {
const QString kMarca = QStringLiteral("X");

QString doisDigitos(int dia)
{
    return QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0'));
}
} // namespace

Datas LimpaArray()
{
    Datas datas;
    datas.fill(QStringLiteral("00"));
    return datas;
}

Datas datasDosDias(const std::array<bool, 31> &pressed)
{
    // The loop writes only pressed days, so the others depend on this "00" start.
    Datas datas = LimpaArray();
    for (int d = 1; d <= 31; ++d) {
        if (pressed[d - 1])
            datas[d - 1] = doisDigitos(d);
    }
    return datas;
}

bool diaEscolhido(const Datas &datas, int dia)
{
    // The range test must come first, because it keeps the index within the 31 slots. Day 5 counts
    // as chosen only when slot 4 holds "05".
    return dia >= 1 && dia <= 31 && datas[dia - 1] == doisDigitos(dia);
}

Calendario ler(const std::optional<Campos> &row)
{
    Calendario c;
    if (!row)
        return c;
    const Campos &r = *row;
    if (r.calTodosDias == kMarca)
        c.opcao = QualquerDia;
    if (r.calTodaSeg == kMarca)
        c.opcao = TodaSegunda;
    if (r.calTodaTer == kMarca)
        c.opcao = TodaTerca;
    if (r.calTodaQua == kMarca)
        c.opcao = TodaQuarta;
    if (r.calTodaQui == kMarca)
        c.opcao = TodaQuinta;
    if (r.calTodaSex == kMarca)
        c.opcao = TodaSexta;
    if (!r.calDias.isEmpty()) {
        c.opcao = DiasSelecionados;
        for (int d = 1; d <= 31; ++d) {
            // Day 5 reads two characters from position 8. Past the end of a short text mid gives
            // an empty or one-character text, which equals no day, so the slot keeps its "00".
            const QString slot = r.calDias.mid(2 * (d - 1), 2);
            if (slot == doisDigitos(d))
                c.datas[d - 1] = slot;
        }
    }
    return c;
}

std::optional<Campos> gravar(const Calendario &calendario)
{
    Campos r;
    switch (calendario.opcao) {
    case QualquerDia: r.calTodosDias = kMarca; break;
    case TodaSegunda: r.calTodaSeg = kMarca; break;
    case TodaTerca: r.calTodaTer = kMarca; break;
    case TodaQuarta: r.calTodaQua = kMarca; break;
    case TodaQuinta: r.calTodaQui = kMarca; break;
    case TodaSexta: r.calTodaSex = kMarca; break;
    // With no day chosen this is still 62 zeros, not an empty text, so ler gives back
    // DiasSelecionados and not NenhumaOpcao.
    case DiasSelecionados: r.calDias = textoDias(calendario.datas); break;
    default: return std::nullopt;
    }
    return r;
}

QString textoDias(const Datas &datas)
{
    QString text;
    text.reserve(62);
    for (int d = 1; d <= 31; ++d) {
        // A slot that is not its own day (never the form's case) is stored as not chosen, so
        // the text always keeps its 62 characters.
        text += diaEscolhido(datas, d) ? datas[d - 1] : QStringLiteral("00");
    }
    return text;
}

} // namespace CalendarioOperadora

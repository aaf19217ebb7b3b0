/*
 * Decides what a guide's or lot's receipt shows, asks and writes, as pure functions that keep no
 * state and touch no database. A row becomes a Linha through linhaDe; guarda says whether it may
 * change, and acao or caminhada answers with a Passo holding a message, a question or the values
 * to write. Once lines have changed, totaisGravados supplies the stored totals, recalcula rebuilds
 * them from the lines and colunas turns them back into guide columns. The remaining functions
 * check a denial, the finish and the note, and build receivable texts and lot states. Amounts are
 * whole cents throughout, so sums and equality tests are exact.
 */
#include "RecebimentoAntigoRegras.h"

#include "Recebimentos.h"
#include "Dinheiro.h"

#include <QLocale>

namespace RecebimentoAntigo {

qint64 centavos(const QVariant &valor)
{
    return Recebimentos::centavos(valor);
}

QVariant reais(qint64 c)
{
    return Recebimentos::reais(c);
}

// Map keys are case-sensitive, so the differing spellings here ("Con_repasse", "Con_Repasse") must
// match the columns as each list's query returns them. A missing key gives an invalid QVariant,
// which reads as id 0, an amount of 0 or a line not paid out, with no error.
Linha linhaDe(Lista lista, const QVariantMap &row)
{
    Linha l;
    switch (lista) {
    case Lista::Procedimentos:
        l.id = row.value(QStringLiteral("con_ID")).toLongLong();
        l.total = centavos(row.value(QStringLiteral("Pro_ValorTotal")));
        l.repassada = row.value(QStringLiteral("Con_repasse")).toString() == QLatin1String("S");
        break;
    case Lista::Despesas:
        l.id = row.value(QStringLiteral("Out_ID")).toLongLong();
        l.total = centavos(row.value(QStringLiteral("Out_valorTotal")));
        // Expenses carry a kind and no payout mark, so repassada keeps its default of false.
        l.tipo = row.value(QStringLiteral("Out_dm_outrasDespesas")).toString();
        break;
    case Lista::ProcedimentosHonorario:
        l.id = row.value(QStringLiteral("Hon_ProCodigo")).toLongLong();
        l.total = centavos(row.value(QStringLiteral("Pro_ValorTotal")));
        l.repassada = row.value(QStringLiteral("Con_Repasse")).toString() == QLatin1String("S");
        break;
    }
    l.glosa = centavos(row.value(QStringLiteral("Rec_ValorGlosa")));
    l.recebido = centavos(row.value(QStringLiteral("Rec_ValorFinal")));
    return l;
}

// The order of the tests matters: 0/0 must be caught first, or a line with total 0 would count as
// wholly denied. With a total of 10000, received/denied 0/0 is NaoInformada, 0/10000 GlosaTotal,
// 7500/2500 ComGlosa and 10000/0 Recebida.
Estado estado(const Linha &l)
{
    if (l.recebido == 0 && l.glosa == 0)
        return Estado::NaoInformada;
    if (l.recebido == 0 && l.glosa == l.total)
        return Estado::GlosaTotal;
    if (l.glosa > 0)
        return Estado::ComGlosa;
    return Estado::Recebida;
}

QString guarda(Lista lista, const Linha &l, bool fechadaPeloLote, bool porLinha)
{
    // The fee guide asks about its lot before the line's payout; the SP/SADT lists the other way.
    if (lista == Lista::ProcedimentosHonorario && fechadaPeloLote)
        return kMsgFechadaPeloLote;
    // With porLinha false the payout mark is ignored, because caminhada turns each paid-out line
    // into a step of its own.
    if (porLinha && lista != Lista::Despesas && l.repassada)
        return kMsgRepasseLinha;
    if (fechadaPeloLote)
        return kMsgFechadaPeloLote;
    return {};
}

namespace {

bool ehDespesa(Lista lista)
{
    return lista == Lista::Despesas;
}

} // namespace

// Looks at neither the payout mark nor the lot, so guarda has to be asked first. A Passo with
// aviso set has no valores, which callers must check before dereferencing.
Passo acao(Lista lista, Acao a, const Linha &l)
{
    const bool despesa = ehDespesa(lista);
    Passo p;
    p.id = l.id;
    switch (a) {
    case Acao::Recebida:
        if (l.recebido == l.total) {
            p.aviso = despesa ? kMsgItemRecebido : kMsgProcedimentoRecebido;
            return p;
        }
        // Receiving in full drops the denial, hence the question. A line of 10000 with 2500 denied
        // asks first, then carries the values 0 denied and 10000 received.
        if (l.glosa > 0)
            p.pergunta = despesa ? kPerguntaItemGlosaRecebe : kPerguntaProcedimentoGlosaRecebe;
        p.valores = Valores{0, l.total};
        return p;
    case Acao::GlosaTotal:
        // Only a received amount prompts the question; a partial denial with nothing received is
        // replaced by the full one without asking.
        if (l.recebido > 0)
            p.pergunta = despesa ? kPerguntaItemGlosaTotal : kPerguntaProcedimentoGlosaTotal;
        p.valores = Valores{l.total, 0};
        return p;
    case Acao::NaoRecebida:
        if (l.recebido > 0)
            p.pergunta = despesa ? kPerguntaItemLimpa : kPerguntaProcedimentoLimpa;
        p.valores = Valores{0, 0};
        return p;
    }
    return p;
}

QList<Passo> caminhada(Lista lista, Acao a, const QList<Linha> &linhas)
{
    QList<Passo> passos;
    for (const Linha &l : linhas) {
        // This skip comes before the payout test, so a paid-out line already received in full
        // produces no step and no message.
        if (a == Acao::Recebida && l.recebido == l.total)
            continue;
        Passo p;
        p.id = l.id;
        if (lista != Lista::Despesas && l.repassada) {
            p.aviso = kMsgRepasseLinha;
            passos << p;
            continue;
        }
        if (a == Acao::Recebida) {
            // Both lists ask the procedure's question in this walk.
            if (l.glosa > 0)
                p.pergunta = kPerguntaProcedimentoGlosaRecebe;
            p.valores = Valores{0, l.total};
        } else {
            // Walks know two actions: whatever is not Recebida ends here and denies the full
            // total.
            if (l.recebido > 0)
                p.pergunta = ehDespesa(lista) ? kPerguntaItensGlosaTotal : kPerguntaProcedimentoGlosaTotal;
            p.valores = Valores{l.total, 0};
        }
        passos << p;
    }
    return passos;
}

// Both bounds are accepted: for a total of 10000, denials of 0 and 10000 pass, while 10001 and -1
// are refused.
QString recusaGlosa(qint64 glosa, qint64 total)
{
    if (glosa < 0)
        return kMsgGlosaNegativa;
    if (glosa > total)
        return kMsgGlosaAcima;
    return {};
}

// Fills one side of the result: the cents when the text parses and lies in range, otherwise the
// refusal. The range is checked after parsing, so unreadable text reports an invalid value and not
// a limit.
GlosaLida leGlosa(const QString &texto, qint64 total, Dinheiro::Milhares milhares)
{
    const std::optional<qint64> c = Recebimentos::leCentavos(texto, milhares);
    if (!c)
        return {std::nullopt, kMsgValorInvalido};
    const QString recusa = recusaGlosa(*c, total);
    if (!recusa.isEmpty())
        return {std::nullopt, recusa};
    return {c, {}};
}

// The match must be exact to the cent: 2500 denied and 7500 received finish a guide of 10000,
// while 2500 and 7499 do not.
QString recusaFinalizar(qint64 glosa, qint64 recebido, qint64 total)
{
    return glosa + recebido == total ? QString() : kMsgFinalizarSoma;
}

QString colunaGrupo(int g)
{
    // The names follow the order of the Grupo enum, and g indexes them directly, so it must lie
    // between 0 and NumGrupos - 1. A group added or moved in the enum needs the same change here.
    static const char *const nomes[NumGrupos] = {"Con_TotalProced",      "Con_TotalTaxasAlu", "Con_TotalMateriais",
                                                 "Con_TotalMedicamento", "Con_TotalOpmed",    "Con_TotalDiaria",
                                                 "Con_TotalGases"};
    return QString::fromLatin1(nomes[g]);
}

namespace {

void somaGerais(Totais &t)
{
    t.geral = t.geralGlosa = t.geralRecebido = 0;
    for (int g = 0; g < NumGrupos; ++g) {
        t.geral += t.faturado[g];
        t.geralGlosa += t.glosa[g];
        t.geralRecebido += t.recebido[g];
    }
}

} // namespace

Totais totaisGravados(const QVariantMap &guia)
{
    Totais t;
    for (int g = 0; g < NumGrupos; ++g) {
        const QString c = colunaGrupo(g);
        t.faturado[g] = centavos(guia.value(c));
        t.glosa[g] = centavos(guia.value(c + QStringLiteral("_Glosa")));
        t.recebido[g] = centavos(guia.value(c + QStringLiteral("_Recebido")));
    }
    // The general totals are read as stored, not summed, so they can differ from the groups until
    // recalcula runs.
    t.geral = centavos(guia.value(QStringLiteral("Con_TotalGeral")));
    t.geralGlosa = centavos(guia.value(QStringLiteral("Con_TotalGeral_Glosa")));
    t.geralRecebido = centavos(guia.value(QStringLiteral("Con_TotalGeral_Recebido")));
    return t;
}

Totais recalcula(const QList<Linha> &procedimentos, const QList<Linha> &despesas, const Totais &gravados)
{
    // Starting from the stored totals is what preserves the figures the lines do not supply; only
    // the fields reset below are rebuilt.
    Totais t = gravados;
    t.faturado[Proced] = t.glosa[Proced] = t.recebido[Proced] = 0;
    for (const Linha &l : procedimentos) {
        t.faturado[Proced] += l.total;
        t.glosa[Proced] += l.glosa;
        t.recebido[Proced] += l.recebido;
    }
    // Resetting first makes a group without lines end at 0 instead of keeping its old denial. The
    // billed amounts stay, since the expense loop adds only denied and received values.
    for (int g : {TaxasAlu, Diaria, Gases})
        t.glosa[g] = t.recebido[g] = 0;
    for (const Linha &l : despesas) {
        int g = -1;
        if (l.tipo == QLatin1String("07"))
            g = TaxasAlu;
        else if (l.tipo == QLatin1String("01"))
            g = Gases;
        else if (l.tipo == QLatin1String("05"))
            g = Diaria;
        // An expense of another kind adds nothing to the totals.
        if (g < 0)
            continue;
        t.glosa[g] += l.glosa;
        t.recebido[g] += l.recebido;
    }
    // Must come last, as it sums the finished groups. A procedure of 10000 (2500 denied, 7500
    // received) plus a "07" expense (500 denied, 1500 received) with 2000 billed in its group
    // gives 12000, 3000 and 9000, the other groups being zero.
    somaGerais(t);
    return t;
}

QVariantMap colunas(const Totais &t)
{
    QVariantMap m;
    // Proced is the one group whose billed total recalcula changes, so the other billed columns
    // are left out of the write.
    m.insert(QStringLiteral("Con_TotalProced"), reais(t.faturado[Proced]));
    for (int g = 0; g < NumGrupos; ++g) {
        const QString c = colunaGrupo(g);
        m.insert(c + QStringLiteral("_Glosa"), reais(t.glosa[g]));
        m.insert(c + QStringLiteral("_Recebido"), reais(t.recebido[g]));
    }
    m.insert(QStringLiteral("Con_TotalGeral"), reais(t.geral));
    m.insert(QStringLiteral("Con_TotalGeral_Glosa"), reais(t.geralGlosa));
    m.insert(QStringLiteral("Con_TotalGeral_Recebido"), reais(t.geralRecebido));
    // The same two general figures go into both pairs of columns, which keeps them equal after a
    // save.
    m.insert(QStringLiteral("Rec_ValorGlosa"), reais(t.geralGlosa));
    m.insert(QStringLiteral("Rec_ValorFinal"), reais(t.geralRecebido));
    return m;
}

QString origem(TipoGuia t)
{
    return t == TipoGuia::Honorario ? QStringLiteral("GUH") : QStringLiteral("GUI");
}

QString descreveOrigem(TipoGuia t)
{
    switch (t) {
    case TipoGuia::SADT:
        return QStringLiteral("Guia de SADT");
    case TipoGuia::Consulta:
        return QStringLiteral("Guia de Consulta");
    case TipoGuia::Honorario:
        break;
    }
    return QStringLiteral("Guia de Honorário");
}

QString descricaoGuia(TipoGuia t, const QDate &data, const QString &medico)
{
    const QString dia = data.toString(QStringLiteral("dd/MM/yyyy"));
    if (t == TipoGuia::Honorario)
        return QStringLiteral("Guia data: ") + dia;
    return QStringLiteral("Consulta data: ") + dia + QStringLiteral(", médico ") + medico;
}

QString observacaoGlosa(qint64 glosa)
{
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Without this option a denial of 123450 cents would read "1.234,5" instead of "1234,5".
    br.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Glosa no valor de: R$")
           + br.toString(Dinheiro::deCentavos(glosa).emReais(), 'g', QLocale::FloatingPointShortest);
}

QString descricaoLote(qint64 lotCod, const QDate &data)
{
    return QStringLiteral("Lote nº: ") + QString::number(lotCod) + QStringLiteral(" de ")
           + data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString estadoLote(int finalizadas, int guias)
{
    // The guias > 0 test stops a lot without guides from counting as finished through 0 == 0. Of
    // three guides, 3 finished give "F", 1 gives "P" and 0 gives an empty state.
    if (guias > 0 && finalizadas == guias)
        return QStringLiteral("F");
    return finalizadas > 0 ? QStringLiteral("P") : QString();
}

QString letraLote(TipoLote t)
{
    switch (t) {
    case TipoLote::SADT:
        return QStringLiteral("E");
    case TipoLote::Consulta:
        return QStringLiteral("C");
    case TipoLote::Honorario:
        break;
    }
    return QStringLiteral("H");
}

QString nomeLote(TipoLote t)
{
    switch (t) {
    case TipoLote::SADT:
        return QStringLiteral("SADT");
    case TipoLote::Consulta:
        return QStringLiteral("CONSULTA");
    case TipoLote::Honorario:
        break;
    }
    return QStringLiteral("HONORARIO");
}

// Any index other than 1 or 2, including -1 for no selection, filters for lots not received.
QString estadoDoFiltro(int indice)
{
    if (indice == 1)
        return QStringLiteral("P");
    if (indice == 2)
        return QStringLiteral("F");
    return {};
}

// The limit is inclusive, and size() counts UTF-16 units, so a character outside the basic plane
// takes two.
QString recusaObservacao(const QString &texto, int maximo)
{
    return texto.size() > maximo ? kMsgObservacaoLonga.arg(maximo) : QString();
}

} // namespace RecebimentoAntigo

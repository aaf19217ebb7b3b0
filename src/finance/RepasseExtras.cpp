/*
 * Holds the rules for the extras added to or deducted from a doctor's payout: type codes, signs,
 * sums, percentages, refusals and log texts. A deduction is a negative amount, which
 * valorComSinal() sets from the type and somas() relies on to tell the two sides apart. Typed
 * percentages go through lePercentual(), which keeps them as digits so that no binary fraction
 * enters the calculation. The recusa functions return a message, or nothing when the input is
 * accepted.
 */
#include "RepasseExtras.h"

#include <QRegularExpression>

#include <limits>
#include <string>

namespace RepasseExtras {

namespace {
// The position in this array is the choice index of tipoDaEscolha() and also picks the name in
// textoTipo(), so both arrays must keep the same order and the length 6 used in those functions.
const char *const kTipos[] = {"00", "01", "02", "03", "04", "05"};
}

Dinheiro valorComSinal(const QString &tipo, Dinheiro valor)
{
    const QString t = tipo.trimmed();
    const bool deducao =
        t == QLatin1String("00") || t == QLatin1String("01") || t == QLatin1String("02") || t == QLatin1String("04");
    // Only a positive amount is turned, so one that is already negative stays as it is and a
    // second call changes nothing.
    return deducao && valor > Dinheiro() ? -valor : valor;
}

QString textoTipo(const QString &tipo)
{
    static const char *const textos[] = {"Imposto", "Desconto", "Taxa", "Acréscimo", "Aluguel", "Outro"};
    for (int i = 0; i < 6; ++i)
        if (tipo.trimmed() == QLatin1String(kTipos[i]))
            return QString::fromUtf8(textos[i]);
    return {};
}

QString tipoDaEscolha(int indice)
{
    return indice >= 0 && indice < 6 ? QString::fromLatin1(kTipos[indice]) : QString();
}

bool temPercentual(const QString &tipo)
{
    const QString t = tipo.trimmed();
    return t == QLatin1String("00") || t == QLatin1String("01") || t == QLatin1String("02");
}

Somas somas(Dinheiro valorTotalRep, const QList<Extra> &extras)
{
    Somas s;
    for (const Extra &e : extras) {
        const Dinheiro v = e.valor.vezes(e.qtde);
        s.totalExtras += v;
        (e.valor > Dinheiro() ? s.totAcres : s.dedu) += v;
    }
    s.acres = valorTotalRep + s.totAcres;
    s.vrFinal = s.acres + s.dedu;
    return s;
}

namespace {

// A typed percentage as a whole number of its last decimal place: "12,345" is {"12345", 3}. Every
// digit typed is kept, however many: zeros before the first significant digit or after the last
// one change nothing.
struct PercentualLido
{
    bool negativo = false;
    std::string digitos;
    int casas = 0;
};

std::optional<PercentualLido> lePercentual(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^([+-]?)([0-9]*)(?:,([0-9]*))?$"));
    const QString t = texto.trimmed();
    PercentualLido p;
    // An empty text is accepted as zero percent, with no digits at all.
    if (t.isEmpty())
        return p;
    const QRegularExpressionMatch m = forma.match(t);
    // The pattern alone would let "," or "-" through, so at least one digit is required.
    if (!m.hasMatch() || m.captured(2).size() + m.captured(3).size() == 0)
        return std::nullopt;
    QString decimais = m.captured(3);
    // "12,500" becomes digits "125" with 1 place, the same as "12,5".
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    // Leaves room for the 2 that unitarioPercentual() adds to `casas`, which would otherwise
    // overflow an int.
    if (decimais.size() > std::numeric_limits<int>::max() - 2)
        return std::nullopt;
    p.negativo = m.captured(1) == QLatin1String("-");
    p.digitos = QString(m.captured(2) + decimais).toStdString();
    p.casas = int(decimais.size());
    return p;
}

} // namespace

std::optional<Dinheiro> unitarioPercentual(const QString &percentual, Dinheiro base)
{
    const std::optional<PercentualLido> p = lePercentual(percentual);
    if (!p)
        return std::nullopt;
    // base x digits / (100 x 10^casas), in whole numbers
    return base.vezesDecimal(p->negativo, p->digitos, -(p->casas + 2));
}

std::optional<QString> recusaPercentual(const QString &percentual, Dinheiro base)
{
    if (!lePercentual(percentual))
        return kMsgPercentualInvalido.arg(percentual.trimmed());
    // The text is known to parse by now, so an empty result can only mean an amount that does not
    // fit, hence the "above" message.
    const std::optional<Dinheiro> unitario = unitarioPercentual(percentual, base);
    if (!unitario || *unitario > kValorMaximo || *unitario < -kValorMaximo)
        return kMsgPercentualAcima;
    return std::nullopt;
}

std::optional<QString> recusa(const QString &tipo, const QString &descricao)
{
    // An empty name is how textoTipo() reports an unknown code.
    if (textoTipo(tipo).isEmpty())
        return kMsgSemTipo;
    if (tipo == QLatin1String("05") && descricao.trimmed().isEmpty())
        return kMsgOutraSemDescricao;
    return std::nullopt;
}

std::optional<QString> recusaValor(const std::optional<Dinheiro> &unitario, int qtde, const QString &digitado)
{
    if (!unitario) {
        // digits that read as money but more of them than any amount holds
        static const QRegularExpression numero(QStringLiteral("^(R\\$)?\\s*[+-]?[0-9]+(,[0-9]*)?$"));
        return numero.match(digitado.trimmed()).hasMatch() ? kMsgValorAcima : kMsgValorInvalido.arg(digitado.trimmed());
    }
    if (unitario->ehZero())
        return kMsgValorZero;
    if (*unitario > kValorMaximo || *unitario < -kValorMaximo)
        return kMsgValorAcima;
    // A unit value within the limit can still exceed it once multiplied, so the total is tested on
    // its own.
    const Dinheiro total = unitario->vezes(qtde);
    if (total > kValorMaximo || total < -kValorMaximo)
        return kMsgTotalAcima;
    return std::nullopt;
}

QString logIncluiu(const QString &tipo, Dinheiro total)
{
    return QStringLiteral(" - Incluiu o extra: ") + textoTipo(tipo) + QStringLiteral(", ")
           + total.textoMoeda() + QStringLiteral(". ");
}

QString logRemoveu(const QString &tipo, Dinheiro total)
{
    return QStringLiteral(" - Removeu o extra: ") + textoTipo(tipo) + QStringLiteral(", ")
           + total.textoMoeda() + QStringLiteral(". ");
}

} // namespace RepasseExtras

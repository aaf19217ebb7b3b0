#include "RepasseExtras.h"

#include <QRegularExpression>

namespace RepasseExtras {

namespace {
const char *const kTipos[] = {"00", "01", "02", "03", "04", "05"};
}

Dinheiro valorComSinal(const QString &tipo, Dinheiro valor)
{
    const QString t = tipo.trimmed();
    const bool deducao =
        t == QLatin1String("00") || t == QLatin1String("01") || t == QLatin1String("02") || t == QLatin1String("04");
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

Dinheiro unitarioPercentual(double percentual, Dinheiro base)
{
    return Dinheiro::deReais(percentual * base.emReais() / 100.0);
}

std::optional<QString> recusa(const QString &tipo, const QString &descricao)
{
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

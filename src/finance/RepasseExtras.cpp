#include "RepasseExtras.h"

#include <QRegularExpression>

#include <limits>
#include <vector>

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

namespace {

// A typed percentage as a whole number of its last decimal place: "12,345" is {12345, 3}.
struct PercentualLido
{
    bool negativo = false;
    qint64 digitos = 0;
    int casas = 0;
};

enum class LeituraPercentual { Lido, NaoNumero, DigitosDemais };

LeituraPercentual lePercentual(const QString &texto, PercentualLido &p)
{
    static const QRegularExpression forma(QStringLiteral("^([+-]?)([0-9]*)(?:,([0-9]*))?$"));
    const QString t = texto.trimmed();
    p = {};
    if (t.isEmpty())
        return LeituraPercentual::Lido;
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch() || m.captured(2).size() + m.captured(3).size() == 0)
        return LeituraPercentual::NaoNumero;
    QString inteiros = m.captured(2), decimais = m.captured(3);
    while (inteiros.startsWith(u'0'))
        inteiros.remove(0, 1);
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    if (inteiros.size() + decimais.size() > 18)
        return LeituraPercentual::DigitosDemais;
    p.negativo = m.captured(1) == QLatin1String("-");
    const QString digitos = inteiros + decimais;
    p.digitos = digitos.isEmpty() ? 0 : digitos.toLongLong();
    p.casas = int(decimais.size());
    return LeituraPercentual::Lido;
}

} // namespace

std::optional<Dinheiro> unitarioPercentual(const QString &percentual, Dinheiro base)
{
    PercentualLido p;
    if (lePercentual(percentual, p) != LeituraPercentual::Lido)
        return std::nullopt;
    // base x digits in decimal digits (the product may pass 64 bits), then divided by
    // 100 x 10^casas: the digits past the cut are dropped, the first of them rounds the half away
    // from zero
    const qint64 c = base.centavos();
    const quint64 a = c < 0 ? quint64(0) - quint64(c) : quint64(c);
    std::vector<int> produto(40, 0); // least significant digit first
    const QByteArray da = QByteArray::number(a), db = QByteArray::number(p.digitos);
    for (qsizetype i = 0; i < da.size(); ++i)
        for (qsizetype j = 0; j < db.size(); ++j)
            produto[size_t((da.size() - 1 - i) + (db.size() - 1 - j))] += (da[i] - '0') * (db[j] - '0');
    for (size_t i = 0; i + 1 < produto.size(); ++i) {
        produto[i + 1] += produto[i] / 10;
        produto[i] %= 10;
    }
    const size_t corte = size_t(p.casas) + 2;
    quint64 centavos = 0;
    for (size_t i = produto.size(); i-- > corte;) {
        if (centavos > (std::numeric_limits<quint64>::max() - 9) / 10)
            return std::nullopt;
        centavos = centavos * 10 + quint64(produto[i]);
    }
    if (produto[corte - 1] >= 5)
        ++centavos;
    if (centavos > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    const bool negativo = p.negativo != (c < 0);
    return Dinheiro::deCentavos(negativo ? -qint64(centavos) : qint64(centavos));
}

std::optional<QString> recusaPercentual(const QString &percentual, Dinheiro base)
{
    PercentualLido p;
    const LeituraPercentual leitura = lePercentual(percentual, p);
    if (leitura == LeituraPercentual::NaoNumero)
        return kMsgPercentualInvalido.arg(percentual.trimmed());
    const std::optional<Dinheiro> unitario = unitarioPercentual(percentual, base);
    if (!unitario || *unitario > kValorMaximo || *unitario < -kValorMaximo)
        return kMsgPercentualAcima;
    return std::nullopt;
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

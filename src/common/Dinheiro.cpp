#include "Dinheiro.h"

#include "myProcsNumeros.h"

#include <QMetaType>
#include <QRegularExpression>

#include <cmath>

Dinheiro Dinheiro::deReais(double reais)
{
    return deCentavos(myProcs::TBRoundInteiro(reais, 2).value_or(0));
}

Dinheiro Dinheiro::vezes(double quantidade, double fator) const
{
    return deCentavos(myProcs::TBRoundInteiro(double(m_centavos) * quantidade * fator, 0).value_or(0));
}

QList<Dinheiro> Dinheiro::parcelas(int n) const
{
    QList<Dinheiro> out;
    if (n < 1)
        return out;
    const qint64 cada = m_centavos / n; // toward zero
    out.reserve(n);
    for (int i = 1; i < n; ++i)
        out << deCentavos(cada);
    out << deCentavos(m_centavos - cada * (n - 1));
    return out;
}

namespace {

// A Dinheiro in a QVariant reads as its reais with toDouble(), as a money column's value does.
[[maybe_unused]] const bool kConversaoRegistrada = QMetaType::registerConverter<Dinheiro, double>(&Dinheiro::emReais);

} // namespace

QString Dinheiro::texto() const
{
    const quint64 a = m_centavos < 0 ? quint64(0) - quint64(m_centavos) : quint64(m_centavos);
    const QString inteiro = QString::number(a / 100);
    QString agrupado;
    agrupado.reserve(inteiro.size() + inteiro.size() / 3 + 4);
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado.append(u'.');
        agrupado.append(inteiro.at(i));
    }
    agrupado += u',' + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return m_centavos < 0 ? u'-' + agrupado : agrupado;
}

QString Dinheiro::textoMoeda() const
{
    const QString t = texto();
    return m_centavos < 0 ? QStringLiteral("-R$ ") + t.mid(1) : QStringLiteral("R$ ") + t;
}

std::optional<Dinheiro> Dinheiro::deTexto(const QString &texto, Milhares milhares)
{
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    if (t.isEmpty())
        return Dinheiro();
    if (milhares == Milhares::Aceita && t.contains(u'.')) {
        static const QRegularExpression grupos(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+(,[0-9]*)?$"));
        if (!grupos.match(t).hasMatch())
            return std::nullopt;
        t.remove(u'.');
    }
    const std::optional<double> v = myProcs::LeValorMoeda(t);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e13)
        return std::nullopt;
    return deReais(*v);
}

#include "DinheiroTexto.h"

#include "common/myProcsNumeros.h"

#include <QRegularExpression>

#include <cmath>

namespace Forms {

QString textoValor(Dinheiro valor)
{
    const qint64 c = valor.centavos();
    const quint64 a = c < 0 ? quint64(0) - quint64(c) : quint64(c);
    const QString inteiro = QString::number(a / 100);
    QString agrupado;
    agrupado.reserve(inteiro.size() + inteiro.size() / 3 + 4);
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado.append(u'.');
        agrupado.append(inteiro.at(i));
    }
    agrupado += u',' + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return c < 0 ? u'-' + agrupado : agrupado;
}

QString textoMoeda(Dinheiro valor)
{
    const QString t = textoValor(valor);
    return valor.centavos() < 0 ? QStringLiteral("-R$ ") + t.mid(1) : QStringLiteral("R$ ") + t;
}

std::optional<Dinheiro> leDinheiro(const QString &texto, Milhares milhares)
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
    return Dinheiro::deReais(*v);
}

} // namespace Forms

#include "Dinheiro.h"

#include "myProcsNumeros.h"

#include <QMetaType>

#include <cmath>

namespace {

// A whole number of cents held as a double, or 0 when it is not one that 64 bits hold.
qint64 inteiro(double centavos)
{
    if (!std::isfinite(centavos) || !(std::fabs(centavos) < 9.2e18))
        return 0;
    return std::llround(centavos);
}

} // namespace

Dinheiro Dinheiro::deReais(double reais)
{
    return deCentavos(inteiro(myProcs::TBRound(reais, 2) * 100.0));
}

Dinheiro Dinheiro::vezes(double quantidade, double fator) const
{
    return deCentavos(inteiro(myProcs::TBRound(double(m_centavos) * quantidade * fator, 0)));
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

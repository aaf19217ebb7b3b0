#include "Dinheiro.h"

#include "myProcsNumeros.h"

#include <QMetaType>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

Dinheiro Dinheiro::deReais(double reais)
{
    return deCentavos(myProcs::TBRoundInteiro(reais, 2).value_or(0));
}

namespace {

using u128 = unsigned __int128;

// A whole number as its decimal digits, least significant first, without leading zeros (zero has
// none): a product too long for 128 bits is worked out in these.
using Digitos = std::vector<quint8>;

void semZerosAEsquerda(Digitos &d)
{
    while (!d.empty() && d.back() == 0)
        d.pop_back();
}

Digitos digitosDe(u128 v)
{
    Digitos d;
    for (; v > 0; v /= 10)
        d.push_back(quint8(v % 10));
    return d;
}

// Nothing when a character is not a digit.
std::optional<Digitos> digitosDe(std::string_view texto)
{
    Digitos d(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[texto.size() - 1 - i];
        if (c < '0' || c > '9')
            return std::nullopt;
        d[i] = quint8(c - '0');
    }
    semZerosAEsquerda(d);
    return d;
}

// The digits as a number, when they fit in 128 bits.
std::optional<u128> em128(const Digitos &d)
{
    if (d.size() > 38)
        return std::nullopt;
    u128 v = 0;
    for (size_t i = d.size(); i-- > 0;)
        v = v * 10 + d[i];
    return v;
}

Digitos multiplica(const Digitos &a, const Digitos &b)
{
    if (a.empty() || b.empty())
        return {};
    std::vector<quint64> soma(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            soma[i + j] += quint64(a[i]) * b[j];
    Digitos p(soma.size());
    quint64 vaiUm = 0;
    for (size_t i = 0; i < soma.size(); ++i) {
        const quint64 t = soma[i] + vaiUm;
        p[i] = quint8(t % 10);
        vaiUm = t / 10;
    }
    semZerosAEsquerda(p);
    return p;
}

// n x 10^expoente to a whole number, halves away from zero (the first digit dropped decides);
// nothing beyond `limite`.
std::optional<quint64> arredonda(const Digitos &n, int expoente, quint64 limite)
{
    if (n.empty())
        return 0;
    const qint64 corte = expoente < 0 ? -qint64(expoente) : 0; // digits dropped
    if (corte > qint64(n.size()))
        return 0; // under a tenth
    if (expoente > 0 && n.size() + size_t(expoente) > 20)
        return std::nullopt; // 21 digits or more: beyond 64 bits
    quint64 v = 0;
    const auto junta = [&](quint64 digito) {
        if (v > (limite - digito) / 10)
            return false;
        v = v * 10 + digito;
        return true;
    };
    for (size_t i = n.size(); i-- > size_t(corte);)
        if (!junta(n[i]))
            return std::nullopt;
    for (int i = 0; i < expoente; ++i)
        if (!junta(0))
            return std::nullopt;
    if (corte > 0 && n[size_t(corte - 1)] >= 5) {
        if (v == limite)
            return std::nullopt;
        ++v;
    }
    return v;
}

// The same in 128 bits, the usual case: a x n x 10^expoente. Nothing beyond `limite`; nothing
// either, with `cabe` false, when a x n does not fit in 128 bits (then it is worked out in digits).
std::optional<quint64> arredonda128(quint64 a, u128 n, int expoente, quint64 limite, bool &cabe)
{
    u128 p = 0;
    cabe = !__builtin_mul_overflow(u128(a), n, &p);
    if (!cabe)
        return std::nullopt;
    if (expoente >= 0) {
        for (int i = 0; i < expoente && p != 0; ++i) {
            if (p > u128(limite) / 10)
                return std::nullopt;
            p *= 10;
        }
        if (p > limite)
            return std::nullopt;
        return quint64(p);
    }
    if (expoente < -38)
        return 0; // p < 2^128 < 10^39 / 2: under half of one
    u128 divisor = 1;
    for (int i = 0; i < -expoente; ++i)
        divisor *= 10;
    u128 q = p / divisor;
    if ((p % divisor) * 2 >= divisor) // the remainder is under 10^38: no overflow
        ++q;
    if (q > limite)
        return std::nullopt;
    return quint64(q);
}

quint64 magnitude(qint64 v)
{
    return v < 0 ? quint64(0) - quint64(v) : quint64(v);
}

// centavos x (sign) n x 10^expoente in cents, rounded; nothing beyond 64-bit cents. `n` is given
// as a number when it fits in 128 bits, else (or as well) as digits.
std::optional<qint64> produtoEmCentavos(qint64 centavos, bool negativo, std::optional<u128> n, const Digitos *digitos,
                                        int expoente)
{
    const bool resultadoNegativo = negativo != (centavos < 0);
    // a negative product reaches -2^63, a positive one 2^63 - 1
    const quint64 limite = quint64(std::numeric_limits<qint64>::max()) + (resultadoNegativo ? 1 : 0);
    bool cabe = false;
    std::optional<quint64> v;
    if (n)
        v = arredonda128(magnitude(centavos), *n, expoente, limite, cabe);
    if (!cabe) {
        const Digitos a = digitosDe(u128(magnitude(centavos)));
        v = arredonda(multiplica(a, digitos ? *digitos : digitosDe(*n)), expoente, limite);
    }
    if (!v)
        return std::nullopt;
    return resultadoNegativo ? qint64(quint64(0) - *v) : qint64(*v);
}

// A finite double as the shortest decimal text that reads back as it (myProcs::decimalMaisCurto),
// its digits as a number (17 at most): 1.3 is {false, 13, -1}, 1e20 {false, 1, 20}, 0 {false, 0, 0}.
struct DecimalDoDouble
{
    bool negativo = false;
    quint64 digitos = 0;
    int expoente = 0;
};

DecimalDoDouble decimalDe(double v)
{
    const myProcs::DecimalMaisCurto m = myProcs::decimalMaisCurto(v);
    DecimalDoDouble d{m.negativo, 0, m.expoente};
    for (const char c : m.digitos)
        d.digitos = d.digitos * 10 + quint64(c - '0');
    return d;
}

// A double that is a whole number a qint64 holds exactly, as that number.
std::optional<qint64> inteiroExato(double v)
{
    constexpr double k2a53 = 9007199254740992.0;
    if (!(std::fabs(v) <= k2a53) || std::trunc(v) != v)
        return std::nullopt;
    return qint64(v);
}

} // namespace

Dinheiro Dinheiro::vezes(double quantidade, double fator) const
{
    if (!std::isfinite(quantidade) || !std::isfinite(fator))
        return Dinheiro();
    // Whole quantity and factor (the usual line): the whole product in 128 bits (cents x quantity
    // is under 2^117), then a result beyond 64-bit cents is 0. Checking cents x quantity on its own
    // would refuse 2^62 x 2 x -1, which is -2^63, an amount the type holds.
    const std::optional<qint64> q = inteiroExato(quantidade), f = inteiroExato(fator);
    if (q && f) {
        __int128 p = 0;
        if (__builtin_mul_overflow(__int128(m_centavos) * *q, __int128(*f), &p)
            || p < std::numeric_limits<qint64>::min() || p > std::numeric_limits<qint64>::max())
            return Dinheiro();
        return deCentavos(qint64(p));
    }
    const DecimalDoDouble dq = decimalDe(quantidade), df = decimalDe(fator);
    const u128 qf = u128(dq.digitos) * df.digitos; // under 10^34
    return deCentavos(
        produtoEmCentavos(m_centavos, dq.negativo != df.negativo, qf, nullptr, dq.expoente + df.expoente).value_or(0));
}

std::optional<Dinheiro> Dinheiro::vezesDecimal(bool negativo, std::string_view digitos, int expoente) const
{
    const std::optional<Digitos> n = digitosDe(digitos);
    if (!n)
        return std::nullopt;
    const std::optional<qint64> c = produtoEmCentavos(m_centavos, negativo, em128(*n), &*n, expoente);
    if (!c)
        return std::nullopt;
    return deCentavos(*c);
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

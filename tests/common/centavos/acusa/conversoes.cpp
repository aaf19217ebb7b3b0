// Conversions of money to cents outside Dinheiro, one spelling each: the check names every line
// marked "acusa" (the first line of its statement) and no other.
// clang-format off: the spellings are the cases.
#include <QString>

#include <cmath>

constexpr double kCentavosPorReal = 100.0;
#define CEM_CENTAVOS 100.0

struct Conta
{
    qint64 m_centavos = 0;
    void poe(double v) { m_centavos = v * 100; } // acusa
};

qint64 emCentavos(double v)
{
    return v * 100; // acusa
}

void conversoes(double v, double q)
{
    qint64 c = 0;
    c = llround(v * 100.0); // acusa
    c = qRound64(100 * v); // acusa
    c = qint64(v * 100); // acusa
    c = int(std::floor(v * 100 + 0.5)); // acusa
    c = static_cast<qint64>(v * 100); // acusa
    c = std::lround(v*100); // acusa
    c = (qint64)(v*100+0.5); // acusa
    c = (long long)(v*100); // acusa
    qint64 d = v*100; // acusa
    c = llround(v*100*q); // acusa
    c = llround(v * 100.0L); // acusa
    c = llround(v * 100.0f); // acusa
    c = llround(v * 1e2); // acusa
    c = llround(v / 0.01); // acusa
    c = llround(v * kCentavosPorReal); // acusa
    c = qRound64(CEM_CENTAVOS * v); // acusa
    c = llround(v * // acusa
                100);
    c = QString::number(v*100,'f',0).toLongLong(); // acusa
    c += v * 100; // acusa
    qint64 e{v * 100}; // acusa
    c = Dinheiro::deCentavos(v * 100); // acusa
    c = llround(v / .01); // acusa
    c = llround(v * 100LL); // acusa
    (void)d;
    (void)e;
}

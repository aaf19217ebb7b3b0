/*
 * Carries money between database values and Dinheiro. Text is read digit by digit into whole
 * cents, so ordinary decimals never pass through a double; other text falls back to one. Writing
 * offers an exact literal with a dot or a floating-point value.
 */
#include "DinheiroBanco.h"

#include <QMetaType>

#include <optional>

namespace DinheiroBanco {

namespace {

// "-1234.505" read digit by digit; nothing when the text is not a plain decimal or holds more
// integer digits than 64-bit cents keep.
std::optional<Dinheiro> decimal(const QString &texto)
{
    const QString s = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+'))
        negativo = s.at(i++) == u'-';
    qint64 inteiro = 0;
    int digitos = 0;
    for (; i < s.size() && s.at(i).isDigit(); ++i) {
        // Sixteen digits times 100 stay below 10^18, inside qint64; leading zeros count towards
        // the limit.
        if (++digitos > 16)
            return std::nullopt;
        inteiro = inteiro * 10 + s.at(i).digitValue();
    }
    int fracao = 0;       // the first two decimals
    bool meio = false;    // the third decimal is 5 or more
    int decimais = 0;
    if (i < s.size() && s.at(i) == u'.') {
        for (++i; i < s.size() && s.at(i).isDigit(); ++i, ++decimais) {
            const int d = s.at(i).digitValue();
            // For "-1234.505", fracao becomes 50 and the third decimal sets meio, giving -123451
            // cents. Halves round away from zero, and digits after the third are ignored.
            if (decimais < 2)
                fracao = fracao * 10 + d;
            else if (decimais == 2)
                meio = d >= 5;
        }
    }
    // Leftover characters ("1e3", "1,50") or no digit at all refuse the text; "5." and ".5" pass.
    if (i != s.size() || digitos + decimais == 0)
        return std::nullopt;
    // "12.5" has read 5, which must count as 50 cents.
    if (decimais == 1)
        fracao *= 10;
    qint64 c = inteiro * 100 + fracao + (meio ? 1 : 0);
    return Dinheiro::deCentavos(negativo ? -c : c);
}

} // namespace

Dinheiro le(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Dinheiro();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Dinheiro::deReais(v.toDouble());
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        // Integers are whole currency units, not cents: 12 becomes 1200.
        return Dinheiro::deCentavos(v.toLongLong() * 100);
    case QMetaType::QString:
    case QMetaType::QByteArray:
        if (const auto d = decimal(v.toString()))
            return *d;
        return Dinheiro::deReais(v.toDouble());
    default:
        if (ehDinheiro(v))
            return v.value<Dinheiro>();
        return Dinheiro::deReais(v.toDouble());
    }
}

QString literal(Dinheiro d)
{
    const qint64 c = d.centavos();
    // Negating in unsigned arithmetic keeps the smallest qint64 from overflowing.
    const quint64 a = c < 0 ? quint64(0) - quint64(c) : quint64(c);
    // The sign is written apart because the whole part may be 0: -5 cents gives "-0.05".
    return (c < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u'.'
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QVariant valor(Dinheiro d)
{
    return d.emReais();
}

bool ehDinheiro(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Dinheiro>();
}

} // namespace DinheiroBanco

#pragma once
// Money: a whole number of cents. Every amount the program adds, compares, splits or stores is
// one, so a sum never drifts by a binary fraction and every total is rounded by one rule.
//
//   const Dinheiro unit = Dinheiro::deCentavos(12345);          // R$ 123,45
//   const Dinheiro total = unit.vezes(3, 0.7);                   // the line rule: 259,25
//   const QList<Dinheiro> p = Dinheiro::deCentavos(10000).parcelas(3);   // 33,33 33,33 33,34
//
// An amount arrives as a number only at the edges: a DOUBLE or DECIMAL column (the data layer's
// DinheiroBanco::le, which also binds a Dinheiro given to a statement or a field), typed text
// (deTexto, which the forms layer's Forms::leDinheiro calls), and a computed double of the older
// rules (deReais). It leaves as a number only for the database and the libraries that want one
// (emReais), and as pt_BR text made here only (texto, textoMoeda; the forms layer's
// Forms::textoValor and Forms::textoMoeda are these).
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>
#include <string_view>

class Dinheiro
{
public:
    constexpr Dinheiro() = default;

    static constexpr Dinheiro deCentavos(qint64 centavos)
    {
        Dinheiro d;
        d.m_centavos = centavos;
        return d;
    }
    // A binary amount in reais brought to the cent as myProcs::TBRound(v, 2) does, exactly: on
    // its decimal value, halves away from zero, so 2.675 is 2,68, -0.005 is -0,01 and
    // 10000000000000.01 keeps its cent (from 10^12 reais the decimal value is the shortest text
    // that reads back as the same double: every real and cent a double holds is kept). A value
    // that is not finite, or beyond what 64-bit cents hold, is refused: 0.
    static Dinheiro deReais(double reais);

    constexpr qint64 centavos() const { return m_centavos; }
    // The amount as a double for a DOUBLE column or a number a library wants (exact to the cent
    // below 2^53 cents).
    double emReais() const { return double(m_centavos) / 100.0; }
    constexpr bool ehZero() const { return m_centavos == 0; }

    // The one product rule of a line or an other expense: this amount (the unit, already to the
    // cent) times quantity and factor, rounded to the cent, halves away from zero. Exact at every
    // size: quantity and factor count as their decimal values (the shortest text that reads back
    // as the same double: 1.3 is 13/10, 1.0 / 3 is 0,3333333333333333) and the product is worked
    // out in whole numbers, so 5192783940286,09 x 2 x 1.3 is 13501238244743,83 and the largest
    // amount x 1 is itself. A quantity or factor that is not finite, or a product beyond 64-bit
    // cents, is 0; never another amount.
    Dinheiro vezes(double quantidade, double fator = 1) const;
    // This amount times a decimal number given as its digits ('0'-'9', most significant first,
    // any count) times 10^expoente, and its sign, rounded to the cent by the same rule, in whole
    // numbers: {false, "12345", -5} is 12,345 % of the amount. Nothing when the digits are not
    // digits or the product is beyond 64-bit cents.
    std::optional<Dinheiro> vezesDecimal(bool negativo, std::string_view digitos, int expoente) const;

    // The one split rule of instalments: n parts, each this amount divided by n toward zero (to
    // the cent), the remainder on the last one, so the parts add up to the whole. n < 1 gives
    // an empty list.
    QList<Dinheiro> parcelas(int n) const;

    // The amount written the pt_BR way: "1.234,50" ("." for thousands, "," for decimals, a
    // negative amount "-1.234,50"), and with the currency sign, "R$ 1.234,50" / "-R$ 1.234,50"
    // (the text of myProcs::FormataMoeda).
    QString texto() const;
    QString textoMoeda() const;

    // Whether a text may carry thousands points: only text shown with them (texto) takes them
    // back, and then only in groups of three ("1.234,50"; "1.500" is 1500); otherwise a point
    // refuses the text, so "1.500" is never read as 1,5 nor silently as 1500.
    enum class Milhares { Recusa, Aceita };
    // Typed money (myProcs::LeValorMoeda): blanks and an "R$" before it allowed, an optional
    // sign, digits, one decimal comma; more than two decimals are rounded to the cent, halves
    // away from zero (1,005 is 1,01). An empty text is 0; a text that is not money, or beyond
    // 10^13 reais, gives nothing.
    static std::optional<Dinheiro> deTexto(const QString &texto, Milhares milhares = Milhares::Recusa);

    constexpr Dinheiro operator-() const { return deCentavos(-m_centavos); }
    constexpr Dinheiro &operator+=(Dinheiro o)
    {
        m_centavos += o.m_centavos;
        return *this;
    }
    constexpr Dinheiro &operator-=(Dinheiro o)
    {
        m_centavos -= o.m_centavos;
        return *this;
    }
    friend constexpr Dinheiro operator+(Dinheiro a, Dinheiro b) { return a += b; }
    friend constexpr Dinheiro operator-(Dinheiro a, Dinheiro b) { return a -= b; }
    friend constexpr bool operator==(Dinheiro, Dinheiro) = default;
    friend constexpr std::strong_ordering operator<=>(Dinheiro, Dinheiro) = default;

private:
    qint64 m_centavos = 0;
};

Q_DECLARE_METATYPE(Dinheiro)

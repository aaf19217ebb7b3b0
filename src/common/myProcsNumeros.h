#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <string>

// Numbers, money, dates and amounts in words, as receipts, reports and SQL need them.
// Pure functions; none throws.
namespace myProcs {

// "R$ 1.234,50": "R$", one plain blank, "." for thousands and "," for decimals, whatever the
// machine's locale; a negative value gives "-R$ 1.234,50". The value is first rounded to cents
// with TBRound, so 2.675 gives "R$ 2,68".
QString FormataMoeda(double valor);

// The value brought to `casas` decimals, halves away from zero on its decimal value:
// TBRound(2.675, 2) is 2.68 and TBRound(-2.675, 2) is -2.68. The decimal value is the shortest
// text that reads back as the same double, read to 15 significant digits (as lists show a number;
// to 15 decimals of the last place kept when the value scaled to that place is under 1) while
// they reach the place after the last one kept (the value scaled to it under 10^14), else that
// text as it is, so 197704.81499999994 is 197704.82 and 10000000000000.01 keeps its cent. The
// server rounds a DOUBLE the same way (SqlDinheiro::aoCentavo).
double TBRound(double valor, int casas);
// The same rounding as a whole number of the last place kept (casas >= 0): TBRoundInteiro(2.675,
// 2) is 268, TBRoundInteiro(10000000000000.01, 2) 1000000000000001, exactly. Nothing when the
// value is not finite or the number is beyond 64 bits.
std::optional<qint64> TBRoundInteiro(double valor, int casas);

// The shortest decimal text that reads back as the same (finite) double, as its sign, its
// digits (17 at most) and the power of ten of its last digit: 0.125 is {false, "125", -3}, 1e20
// {false, "1", 20}, 0 {false, "0", 0}.
struct DecimalMaisCurto
{
    bool negativo = false;
    std::string digitos;
    int expoente = 0;
};
DecimalMaisCurto decimalMaisCurto(double valor);

// Typed money read strictly: optional sign, digits, one decimal comma, optional exponent; no
// thousands separator. "1.500" and "1.5" give nothing (see ValidaValorMoeda).
std::optional<double> LeValorMoeda(const QString &text);

// The amount in Brazilian Portuguese words: 1001 gives "um mil, um real", 1000000.10 gives
// "um milhão de reais e dez centavos". Amounts of 16 or more integer digits give
// "Erro: valor superior a 999 trilhões."; a negative amount is written with "menos " before it,
// except one that rounds to zero ("zero") or is beyond the range (the error alone).
QString valorPorExtenso(double valor);

// "dd/mm/yyyy" to "yyyy-mm-dd" by position; the text is not checked.
QString DataInglesa(const QString &data);

// Age as years and months: "3A2M", "5A", "7M"; the empty text under one month or for an
// invalid date.
QString CalculaIdade(const QDate &nascimento, const QDate &referencia);

// Whole years between two dates written "dd/mm/yyyy"; nothing when either text is not a date.
std::optional<int> idade(const QString &nascimento, const QString &referencia);

// "janeiro" .. "dezembro" (abbreviated: the first three letters); empty outside 1..12.
QString NomeDoMes(int mes, bool abreviado);

// 0 "domingo" .. 6 "sábado" (abbreviated: the first three letters); empty outside 0..6.
QString DiaDaSemana(int dia, bool abreviado);

// "São Paulo, 5 de março de 2024 (ter)."; the empty text for an invalid date.
QString DataPorExtenso(const QString &cidade, const QDate &data);

// The text of a value as lists and reports show it, the Brazilian way and whatever the
// machine's locale: a date "dd/MM/yyyy", a date-time "dd/MM/yyyy hh:mm:ss" (at midnight its
// date alone), a time "hh:mm:ss", a decimal number with up to 15 significant digits, a decimal
// comma and no thousands separator ("1234,5"; beyond that range "1e+20"), bytes "(BLOB)", a
// null value the empty text, anything else its plain text.
QString TextoExibicao(const QVariant &valor);

} // namespace myProcs

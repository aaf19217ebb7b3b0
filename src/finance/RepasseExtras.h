#pragma once
// The extras of a 4.00 payout lot without widgets: the sign a kind gives the typed value, the
// lot's additions, deductions and final value, the percentage entry, and the log texts.
//
//   const Dinheiro v = RepasseExtras::valorComSinal("00", Dinheiro::deCentavos(1000));   // -10,00: a tax is a deduction
#include "Dinheiro.h"

#include <QList>
#include <QString>

#include <optional>

namespace RepasseExtras {

// Kinds "00" tax, "01" discount, "02" fee, "04" rent: a positive value becomes negative; "03"
// addition and "05" other keep the value typed.
Dinheiro valorComSinal(const QString &tipo, Dinheiro valor);
// The kind's text in the extras list: "Imposto", "Desconto", "Taxa", "Acréscimo", "Aluguel", "Outro".
QString textoTipo(const QString &tipo);
// The kind of each choice of "Tipo de Inclusão", in order.
QString tipoDaEscolha(int indice); // "" outside 0..5
// Whether the kind is entered as a percentage of a basis.
bool temPercentual(const QString &tipo);

struct Extra
{
    Dinheiro valor;
    int qtde = 1;
};
struct Somas
{
    Dinheiro totalExtras; // "Valor Total de extras:"
    Dinheiro totAcres;    // pTotAcres: extras with Valor > 0
    Dinheiro acres;       // pAcres: lines total + additions
    Dinheiro dedu;        // pDedu: extras with Valor <= 0
    Dinheiro vrFinal;     // PVrFinal
};
Somas somas(Dinheiro valorTotalRep, const QList<Extra> &extras);

// The unit value the percentage typed into the percentage box enters: the basis times the
// percentage / 100, to the cent, halves away from zero, worked out in whole numbers so that every
// decimal typed counts ("12,345" of R$ 1.000,00 is 123,45; "0,0005" is 0,01). The text: blanks
// around it, an optional sign, digits and one decimal comma; no thousands point, no exponent; an
// empty box is 0%. However many digits it has, every one counts ("0," and nineteen zeros and "1"
// is worth 0,00). Nothing when the text is not such a number, or gives an amount beyond what
// 64-bit cents hold.
std::optional<Dinheiro> unitarioPercentual(const QString &percentual, Dinheiro base);
// Why "Incluir" refuses the percentage box's text, naming the field: text that is not a
// percentage (kMsgPercentualInvalido), or one whose unit value on `base` is beyond kValorMaximo
// (kMsgPercentualAcima). None when the percentage may be used.
std::optional<QString> recusaPercentual(const QString &percentual, Dinheiro base);

// The checks of "Incluir", in order; none when the extra may be added.
std::optional<QString> recusa(const QString &tipo, const QString &descricao);

// The most an extra's unit value, and its worth (value x quantity), may be, either sign: what the
// TISS money element holds (st_decimal10-2: 99.999.999,99), the stricter of it and the DOUBLE
// column.
inline constexpr Dinheiro kValorMaximo = Dinheiro::deCentavos(9'999'999'999);
// The checks of the typed unit value ("Vr. Unit", read by the forms layer's Forms::leDinheiro),
// naming the field: text that is not money (nothing read; digits too many for any amount are
// beyond the limit), zero or an empty box, a unit value or a worth beyond kValorMaximo. None when
// the extra may be added.
std::optional<QString> recusaValor(const std::optional<Dinheiro> &unitario, int qtde, const QString &digitado = {});

inline const QString kMsgSemTipo = QStringLiteral("Escolha o tipo de cobrança.");
inline const QString kMsgOutraSemDescricao =
    QStringLiteral("Para a opção Outra, o campo descrição adicional deve estar preenchido.");
inline const QString kMsgRemover = QStringLiteral("Deseja remover este extra?");
inline constexpr int kMaxDescricao = 200;
inline const QString kMsgValorInvalido = QStringLiteral("Vr. Unit: '%1' não é um valor válido.");
inline const QString kMsgValorZero = QStringLiteral("Vr. Unit: informe um valor diferente de zero.");
inline const QString kMsgValorAcima = QStringLiteral("Vr. Unit: o valor passa do limite de R$ 99.999.999,99.");
inline const QString kMsgPercentualInvalido = QStringLiteral("Percentual: '%1' não é um valor válido.");
inline const QString kMsgPercentualAcima =
    QStringLiteral("Percentual: o valor calculado passa do limite de R$ 99.999.999,99.");
inline const QString kMsgTotalAcima = QStringLiteral("Vr. Total: o valor passa do limite de R$ 99.999.999,99.");

// " - Incluiu o extra: Imposto, -R$ 10,00. " and " - Removeu o extra: ... " (value x quantity).
QString logIncluiu(const QString &tipo, Dinheiro total);
QString logRemoveu(const QString &tipo, Dinheiro total);

} // namespace RepasseExtras

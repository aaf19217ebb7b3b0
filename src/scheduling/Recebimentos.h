#pragma once
// The rules of an appointment's receivables, without widgets and without the database: money in
// whole cents, the forms of payment and their letters, the instalment plan, the payment rule,
// the save checks of the receiving window, which settled rows an alteration must not touch, the
// receipt's texts and the SQL texts the window points the shared datasets to.
//
//   using namespace Recebimentos;
//   Plano p = geraParcelas("3", centavos(100.0), QDate(2026, 1, 31));   // 33,33 33,33 33,34
//   if (!p.ok()) show(p.erro);
//   Pagamento pg = regraPagamento("D", centavos(150.0), dataConsulta, dataPrevista);
//   if (auto f = checaSalvar(entrada)) { show(f->mensagem); focus(f->foco); }
#include "Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace Recebimentos {

// --- texts ---------------------------------------------------------------------------------------
inline const QString kOrigem = QStringLiteral("AGD");
inline const QString kDescreveOrigem = QStringLiteral("Agenda");
inline const QString kMsgAlteradoOutraEstacao =
    QStringLiteral("Este recebimento foi alterado em outra estação; a lista foi atualizada.");
inline const QString kMsgAlterarAposReabrir = QStringLiteral("Este recebimento só poderá ser alterado após reabrir.");
inline const QString kMsgRemoverAposReabrir = QStringLiteral("Este recebimento só poderá ser removido após reabrir.");
inline const QString kMsgParcelaMinima = QStringLiteral("O valor de cada parcela deve ser de pelo menos R$ 0,01.");
inline const QString kMsgQuantidadeGerar = QStringLiteral("Informe a quantidade de parcelas, mínimo de 2.");
inline const QString kMsgTotalGerar = QStringLiteral("O valor total deve ser informado para gerar as parcelas.");
inline const QString kMsgValorNegativo = QStringLiteral("O valor não pode ser negativo.");
inline const QString kMsgValorInvalido = QStringLiteral("Valor inválido.");

// Text limits of the columns the window writes.
inline constexpr int kMaxOutroMeio = 20;
inline constexpr int kMaxObservacao = 150;

// --- money -----------------------------------------------------------------------------------------

// A money column's value in whole cents (read by the data layer: null is 0, a double is brought
// to the cent half away from zero) and the value such a column takes for an amount in cents.
qint64 centavos(const QVariant &valor);
QVariant reais(qint64 centavos);
// A money box's text read strictly (Dinheiro::deTexto, a "R$ " prefix and blanks allowed): the
// cents, or nothing for a text that is not money; an empty text is 0. A negative amount is read
// as such (the checks refuse it). A box filled by textoValor shows thousands and is read with
// Milhares::Aceita ("1.500,00" is 1500); any other box refuses a point.
std::optional<qint64> leCentavos(const QString &texto, Dinheiro::Milhares milhares = Dinheiro::Milhares::Recusa);
// "1.234,50" (no currency sign), as the money boxes show an amount.
QString textoValor(qint64 centavos);

// --- forms of payment ------------------------------------------------------------------------------

// The radio items in order: "Dinheiro" (0) .. "Outro (Especificar)" (5).
const QStringList &formas();
// The letter of a radio item ("D", "C", "E", "Q", "T", "O"; "" outside 0..5) and back (-1 for any
// other letter).
QString letraDaForma(int indice);
int formaDaLetra(const QString &letra);
// The text the lists show for a letter ("Cartão Debito", ..., "Não Informado").
QString textoTipo(const QString &letra);
inline bool ehDinheiro(const QString &letra)
{
    return letra.trimmed() == QLatin1String("D");
}

// --- the instalment plan ---------------------------------------------------------------------------

struct Parcela
{
    int numero = 0;
    QDate vencimento;
    qint64 centavos = 0;
    bool operator==(const Parcela &) const = default;
};

enum class Controle { Forma, OutroMeio, Total, Quantidade, ListaParcelas };

struct Plano
{
    QList<Parcela> parcelas;
    QString erro; // empty when the plan was made
    Controle foco = Controle::Quantidade;
    bool ok() const { return erro.isEmpty(); }
};

// "Gerar Parcelas": the quantity typed (digits, at least 2) and the total (at least 0,01); the
// total divided by N rounded down to cents, the remainder on the last one; the first due date is
// `primeiro`, each next one a calendar month after the previous due date (clipped to the month's
// last day). An instalment that would be below 0,01 refuses the plan.
Plano geraParcelas(const QString &quantidade, qint64 totalCentavos, const QDate &primeiro);

// --- the payment rule ------------------------------------------------------------------------------

struct Pagamento
{
    QString tipo;           // rec_TipoRecebimento
    QString status;         // "R" cash, "A" any other form
    QVariant valorRecebido; // cash: the amount; otherwise null
    QDate dataAReceber;     // cash: the appointment's date; otherwise the date given
    QVariant dataRecebido;  // cash: the appointment's date; otherwise null
};

// Applied to every row saved: cash is received at once on the appointment's date, any other form
// is to be received on `dataAReceber`.
Pagamento regraPagamento(const QString &letra, qint64 valorCentavos, const QDate &dataConsulta,
                         const QDate &dataAReceber);

// --- "Salvar" --------------------------------------------------------------------------------------

struct EntradaSalvar
{
    bool exigeForma = true; // false where there is no form of payment (the payables)
    int forma = -1; // the radio item, -1 none
    QString outroMeio;
    std::optional<qint64> totalCentavos = 0; // nothing: the box's text is not money
    bool parcelado = false;
    QString quantidade; // as typed
    int parcelasGeradas = 0;
};

struct Falha
{
    QString mensagem;
    Controle foco;
    bool operator==(const Falha &) const = default;
};

// The save checks in their order; the first that fails.
std::optional<Falha> checaSalvar(const EntradaSalvar &e);

// "Alterar" of a row read with this form of payment and status: refused (the message) when it
// would erase a settlement: a non-cash row received or not received, or a cash row not received.
std::optional<QString> recusaAlteracao(const QString &letra, const QString &status);

// --- the receipt ---------------------------------------------------------------------------------

// What the receipt dialog shows for an amount and a date.
QString palavrasRecibo(qint64 centavos);                          // valorPorExtenso
QString linhaLocalData(const QString &cidade, const QDate &data); // DataPorExtenso

} // namespace Recebimentos

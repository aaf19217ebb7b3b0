#pragma once
// The rules of the receivable and payable entry forms, without widgets and without the
// database: the instalment plan (the front desk's, in cents), "Calculado:" of a payable, the
// normalised account-type and supplier names, the "Salvar" checks in their order and the
// amounts a payable shows and stores when it is altered.
//
//   using namespace ContasRegras;
//   Plano p = geraParcelas("3", 10000, QDate(2026, 1, 31));   // 33,33 33,33 33,34
//   if (auto f = checaValores(entrada)) { show(f->mensagem); focus(f->campo); }
//   TelaPagamento t = telaAlteracao(lidos);                    // what the form shows
#include "Recebimentos.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ContasRegras {

using Recebimentos::Parcela;
using Recebimentos::Plano;

// --- texts ---------------------------------------------------------------------------------------
inline const QString kMsgTipoConta = QStringLiteral("Informe o tipo da conta (Ex. Luz, água, internet...).");
inline const QString kMsgFornecedor = QStringLiteral("Informe o fornecedor (Ex. Cemig, Copasa...).");
inline const QString kMsgErro = QStringLiteral("Um erro foi encontrado");
inline const QString kCaptionErro = QStringLiteral("VETSREL DIZEZURI");
inline const QString kMsgTipoRemovido = QStringLiteral("Tipo de conta removida.");
inline const QString kMsgFornecedorRegistro = QStringLiteral(
    "Fornecedor não poderá ser removido a partir desta opção, remova entrando em cadastro de fornecedor.");
inline const QString kMsgFornecedorRemovido = QStringLiteral("Fornecedor removido.");
inline const QString kMsgRecebimentoOutraEstacao = Recebimentos::kMsgAlteradoOutraEstacao;
inline const QString kMsgPagamentoOutraEstacao =
    QStringLiteral("Este pagamento foi alterado em outra estação; a lista foi atualizada.");
inline const QString kMsgPagamentoAposReabrir = QStringLiteral("Este pagamento só poderá ser alterado após reabrir.");
inline const QString kMsgDataInvalida = QStringLiteral("Data inválida.");

// Text limits of the columns the forms write.
inline constexpr int kMaxTipoConta = 100;   // TpConta (rec_/pag_DescreveOrigem hold 150)
inline constexpr int kMaxFornecedor = 100;  // ForPagNome, pag_Fornecedor
inline constexpr int kMaxObservacao = 150;
inline constexpr int kMaxNotaNumero = 50;
inline constexpr int kMaxOutroMeio = 20;    // a longer text keeps its first 20 characters
inline constexpr int kMaxQuantidade = 3;    // digits of the instalment quantity

// The fields a check sends the focus to.
enum class Campo { TipoConta, Fornecedor, NumNota, Forma, OutroMeio, Total, Adicional, Desconto, Quantidade, Lista };

struct Falha
{
    QString mensagem;
    Campo campo;
    bool operator==(const Falha &) const = default;
};

// --- instalments ---------------------------------------------------------------------------------

// "Gerar Parcelas": the front desk's plan. The base (the typed total of a receivable, "Calculado"
// of a payable) divided by N rounded down to cents, the remainder on the last; the first date as
// given, each next one a calendar month after the previous date (a clipped day stays clipped).
Plano geraParcelas(const QString &quantidade, qint64 baseCentavos, const QDate &primeiro);

// "Calculado:" of a payable: total + additional - discount, in cents.
qint64 calculado(qint64 total, qint64 adicional, qint64 desconto);

// An account type or a supplier as stored: words capitalised (CaixaMista), single blanks, trimmed.
QString normaliza(const QString &texto);

// --- "Salvar" ------------------------------------------------------------------------------------

// What the checks after the account type (and the supplier) read from the form.
struct EntradaValores
{
    bool receber = true;        // receivables: the form of receipt is checked
    int forma = -1;             // radio item, -1 none
    QString outroMeio;
    std::optional<qint64> total = 0;     // nothing: the box's text is not money
    std::optional<qint64> adicional = 0; // payables
    std::optional<qint64> desconto = 0;  // payables
    bool parcelado = false;
    QString quantidade;
    int parcelasGeradas = 0;
};

// The account type's check (both forms) and the supplier's (payables): empty after trimming.
std::optional<Falha> checaTipoConta(const QString &texto);
std::optional<Falha> checaFornecedor(const QString &texto);
// The checks that follow, in their order: form of receipt, other means (receivables); the total
// (unreadable, negative, zero); additional value and discount (payables: unreadable, negative);
// "Calculado" below 0,01 (payables); with "Parcelado": quantity, at least 2, a generated list.
std::optional<Falha> checaValores(const EntradaValores &e);

// "Gerar Parcelas" of both forms, in this order: the quantity (at least 2); the typed total (at
// least 0,01; a text that is not money counts as none); a payable's additional value and discount
// (money, not negative) and its "Calculado" (at least 0,01, the discount focused); then the plan
// of the base (the typed total of a receivable, "Calculado" of a payable), each instalment at
// least 0,01 (the quantity focused).
struct Geracao
{
    QList<Parcela> parcelas;
    std::optional<Falha> falha;
    bool ok() const { return !falha; }
};
Geracao geraParcelas(const EntradaValores &e, const QDate &primeiro);

// --- altering a payable -------------------------------------------------------------------------

// The stored amounts of the row altered.
struct PagamentoLido
{
    qint64 total = 0;      // pag_ValorTotal
    qint64 parcela = 0;    // pag_ValorParcela
    qint64 adicional = 0;  // pag_ValorAdicional
    qint64 desconto = 0;   // pag_ValorDesconto
    int parcelaTotal = 1;  // pag_parcelaTotal
    bool grupo() const { return parcelaTotal >= 2; }
};

// What the form shows. A single row: the total before additional value and discount (stored
// total - additional + discount), so that "Calculado" equals the stored total. An instalment of a
// group: its own value in the total box; the document's additional value and discount shown
// read-only and kept.
struct TelaPagamento
{
    qint64 total = 0;
    qint64 adicional = 0;
    qint64 desconto = 0;
    bool documentoSomenteLeitura = false;
};
TelaPagamento telaAlteracao(const PagamentoLido &lido);

// --- paying a payable ---------------------------------------------------------------------------

inline const QString kMsgJaPago =
    QStringLiteral("Este pagamento já foi efetuado; reabra-o antes de pagar novamente.");
inline const QString kMsgDataPagamento = QStringLiteral("Informe a data do pagamento.");
inline const QString kMsgValorPago = QStringLiteral("Informe o Valor pago.");

// "Efetuar Pagamento": a paid row is refused; then the payment date (an unreadable one counts as
// empty), the money boxes (unreadable or negative refused) and a paid value of at least 0,01.
struct EntradaPagamento
{
    QString status;        // as read
    QString dataTexto;     // "dd/mm/yyyy"
    std::optional<qint64> pago = 0;
    std::optional<qint64> desconto = 0;
    std::optional<qint64> multa = 0;
};
std::optional<QString> checaPagamento(const EntradaPagamento &e);
// The payment date typed ("dd/mm/yyyy"); invalid when it cannot be read.
QDate dataPagamento(const QString &texto);

} // namespace ContasRegras

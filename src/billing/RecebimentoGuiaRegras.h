#pragma once
// The receipt of a TISS 4.00 guide's payment, without database or widgets: the guide's denied
// and received totals from its lines, the state a closed account takes, a denial's kind, the
// received value as typed, and the texts of the change log and the messages. The writes are
// RecebimentoGuiaGravacao; the receipt wizard and the worklist's automatic receipts show what
// these rules answer.
//
//   RecebimentoGuia::Totais t = RecebimentoGuia::totais(itens, despesas);
//   QString estado = RecebimentoGuia::estadoAoEncerrar(t, centavos(vrTotalGerarl));   // "R", "P", "G"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace RecebimentoGuia {

inline const QString kCaption = QStringLiteral("VESTREL DIZEZURI");

// --- messages ---
inline const QString kMsgEncerrada = QStringLiteral("A guia esta encerrada, para alterar clique em reabrir guia.");
inline const QString kMsgLinhaRepassada = QStringLiteral(
    "O procedimento ja teve seu repasse efetuado, para alterar, remova este procedimento do repasse.");
inline const QString kMsgLinhasPuladas =
    QStringLiteral("Alguns procedimentos não foram alterados, o repasse já foi efetuado, para alterar, remova este "
                   "procedimento do repasse.");
inline const QString kMsgValorInvalido = QStringLiteral("O valor informado não é validado.");
inline const QString kMsgValorAcima = QStringLiteral("O valor recebido não pode ser maior que o valor faturado.");
inline const QString kMsgTeveGlosa = QStringLiteral("Teve glosa?");
inline const QString kCaptionMotivo = QStringLiteral("Informe o motivo da glosa");
inline const QString kPromptMotivo = QStringLiteral("Descrição");
inline const QString kCaptionValor = QStringLiteral("Informe o valor recebido");
inline const QString kPromptValor = QStringLiteral("Valor em R$");
inline const QString kMsgErroBanco = QStringLiteral("Database error: ");

// --- change-log texts (ChangeLog::line puts date, time and user before them) ---
inline const QString kLogRecebeu = QStringLiteral("Recebeu sem glosa");
// The automatic receipts' totals line keeps its trailing blank.
inline const QString kLogRecebeuAutomatico = QStringLiteral("Recebeu sem glosa ");
inline const QString kLogGlosouTodos = QStringLiteral("Glosou todos os itens");
inline const QString kLogLimpou = QStringLiteral("Limpou os valores recebidos");
inline const QString kLogFinalizou = QStringLiteral("Finalizou a guia ");
inline const QString kLogEncerrou = QStringLiteral("Encerrou a guia ");
inline const QString kLogReabriu = QStringLiteral("Reabriu a guia ");
QString logGlosaItem(const QString &codigo);        // "Informou glosa no item: " + code
QString logDataRecebimento(const QString &dataTexto); // "Informou a data de recebimento: " + date
// The remarks entry put on top of the previous ones: "dd/MM/yyyy hh:mm:ss - user - Incluiu a
// observação: " CR LF, then the remark as typed (its lines ended by CR LF).
QString entradaObservacao(const QDateTime &quando, const QString &usuario, const QString &texto);

// Expense kinds the receipt lists (and the all-expense buttons touch): gases, daily rates, taxes
// and rentals. The totals count every kind.
const QStringList &tiposDespesaListados();

// --- totals ---

// A line as stored: billed value, received value (null: not informed); item lines carry their
// quantity (a line with Qtde <= 0 takes no part), expenses have none (quantidade null).
struct Linha
{
    QVariant faturado;
    QVariant recebido;
    QVariant quantidade = 1;
};

struct Totais
{
    qint64 glosaCentavos = 0;
    qint64 recebidoCentavos = 0;
    bool operator==(const Totais &) const = default;
};

// Denied = sum of (billed - received) and received = sum of received over the item lines with
// Qtde > 0 and every expense; a line without a received value adds to neither. Added in cents.
Totais totais(const QList<Linha> &itens, const QList<Linha> &despesas);

// The state a closed account takes: "G" when the denied total equals the billed one, else "R"
// when the received total does, else "P"; compared in cents.
QString estadoAoEncerrar(const Totais &t, qint64 faturadoCentavos);

// A denial's kind: "G" for a received value of 0, "P" otherwise.
QString tipoGlosa(qint64 recebidoCentavos);

// The received value typed for a denial: a money text read strictly, not negative and not above
// the billed value; otherwise the message to show (nothing is saved).
struct ValorLido
{
    std::optional<qint64> centavos;
    QString recusa;
};
ValorLido leValorRecebido(const QString &texto, qint64 faturadoCentavos);

// A reason longer than its column (items 150, expenses 45) is refused with this message, which
// names the field; nothing is saved.
inline constexpr int kMaxMotivoItem = 150;
inline constexpr int kMaxMotivoDespesa = 45;
QString recusaMotivo(const QString &motivo, int maximo); // empty when it fits

// The title the wizard shows for a guide kind ("C", "S", "H"); empty for another.
QString tituloGuia(const QString &guTipoGuia);

} // namespace RecebimentoGuia

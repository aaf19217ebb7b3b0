#pragma once
// Paying an open payout lot and reopening a paid one, each in one transaction that locks the lot
// and checks its status again: paying sets the lot's payment columns and writes its one paid
// "PGR" payable (the first one edited, else a new one) for the stored total, to the lot's
// doctor; reopening clears them and deletes every "PGR" payable of the lot. A lot changed by
// another desk meanwhile is left alone with its message.
//
//   RepassePagamento p = RepassePagamento::forSession();
//   if (auto recusa = p.paga({lote, 2, observacao, Clock::today()})) show(*recusa);
#include <QDate>
#include <QString>

#include <optional>

class DbConnection;

namespace Repasse {

// "Cheque", "Dinheiro", "Transferência", "Outro" (index 0..3); empty outside.
QString formaPagamento(int indice);

// "Transferência - " plus the remark fits the payable's 150-character remark.
inline constexpr int kMaxObservacaoPagamento = 134;

inline const QString kMsgSemForma = QStringLiteral("Selecione a forma de pagamento");
inline const QString kMsgOutroSemObservacao = QStringLiteral(
    "Você informou outro método de pagamento, favor informar no campo observação qual?");
inline const QString kMsgObservacaoLonga = QStringLiteral("Observação: no máximo 134 caracteres.");
inline const QString kMsgLoteAlterado =
    QStringLiteral("Este lote foi alterado em outra estação; a lista foi atualizada.");
inline const QString kMsgErroPagamento = QStringLiteral("Um erro ocorreu ao salvar asinformações.");

} // namespace Repasse

class RepassePagamento
{
public:
    RepassePagamento(DbConnection &connection, qint64 cliId);
    static RepassePagamento forSession();

    struct Pagamento
    {
        qint64 lote = 0;
        int forma = -1; // 0 "Cheque" .. 3 "Outro"
        QString observacao;
        QDate hoje;
    };
    // Nothing (paid) or the refusal; nothing is written when refused.
    std::optional<QString> paga(const Pagamento &p);
    // Nothing (open again) or the refusal.
    std::optional<QString> reabre(qint64 lote);

private:
    DbConnection &m_connection;
    qint64 m_cliId;
};

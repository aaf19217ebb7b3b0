#pragma once
// Every write of the finance entry forms over a connection and a clinic: receivables of origin
// "RGF" and payables of origin "PGF", one row or a document in instalments (all or nothing: the
// rows and instalment 1's group key under one TransactionGuard, the first row's own code being
// the group key of every row), the alteration of one row (applied only while the row keeps the
// status it was read with), and the account types and typed suppliers the forms keep. Values
// reach the server as parameters; every statement names the clinic. Database failures throw
// EDatabaseError; a group cut half-way leaves no row.
//
//   ContasGravacao w = ContasGravacao::forSession();
//   QList<qint64> codigos = w.incluiRecebimentos(nova, plano.parcelas);
//   if (w.alteraPagamento(codigo, "A", alteracao) != WriteOutcome::Won) ... the race message
#include "AgendamentoGravacao.h"
#include "Recebimentos.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <variant>

class DbConnection;

// A new receivable typed in the finance form (each row of a document in instalments).
struct NovoRecebimentoFinanceiro
{
    QDateTime dataDocumento;  // rec_DataDocumento, with its time of day
    QString tipoConta;        // rec_DescreveOrigem
    QString observacao;
    QString letra;            // rec_TipoRecebimento
    bool notaFiscal = false;
    QString outroMeio;        // cut to its column
    qint64 totalCentavos = 0; // rec_ValorTotal (and the value of a single row)
    QDate dataAReceber;       // the probable date of a single row
};

// A new payable typed in the finance form.
struct NovoPagamentoFinanceiro
{
    QDateTime dataDocumento;   // pag_DataDocumento
    QDateTime vencimento;      // pag_DataVencimento of a single row, with its time of day
    QString notaNumero;
    QString fornecedor;
    QString tipoConta;         // pag_DescreveOrigem
    QString observacao;
    qint64 calculadoCentavos = 0; // pag_ValorTotal (and the value of a single row)
    qint64 adicionalCentavos = 0;
    qint64 descontoCentavos = 0;
};

// "Salvar" of an altered receivable: the row's own form of receipt is kept.
struct AlteracaoRecebimentoFinanceiro
{
    QString letra;
    QDateTime dataDocumento;
    QDate dataAReceber;
    QString tipoConta;
    qint64 valorCentavos = 0; // the instalment's value; a row 1 of 1 takes it as total as well
    QString observacao;
    QString outroMeio;
    bool notaFiscal = false;
};

// "Salvar" of an altered payable.
struct AlteracaoPagamentoFinanceiro
{
    QDateTime vencimento;
    QDateTime dataDocumento;
    QString fornecedor;
    QString tipoConta;
    QString observacao;
    qint64 valorCentavos = 0;      // a single row: "Calculado", stored as value and total
    qint64 adicionalCentavos = 0;  // written for a single row only; a group's stay
    qint64 descontoCentavos = 0;
};

class ContasGravacao
{
public:
    using WriteOutcome = Agenda::WriteOutcome;
    using Parcela = Recebimentos::Parcela;

    ContasGravacao(DbConnection &connection, qint64 cliId);
    // DmClinica->UniConnectionCliente and the session's clinic.
    static ContasGravacao forSession();

    // One receivable, 1 of 1 with group key 0; its rec_Codigo.
    qint64 incluiRecebimento(const NovoRecebimentoFinanceiro &novo);
    // A document in instalments, each row with its date and value, rec_parcelaTotal the number
    // listed; the rows' codes in order.
    QList<qint64> incluiRecebimentos(const NovoRecebimentoFinanceiro &novo, const QList<Parcela> &parcelas);
    qint64 incluiPagamento(const NovoPagamentoFinanceiro &novo);
    QList<qint64> incluiPagamentos(const NovoPagamentoFinanceiro &novo, const QList<Parcela> &parcelas);

    // The alteration of a row still in `statusLido` (Lost otherwise, NotFound when it is gone or
    // another clinic's). The group key, number, count and origin stay.
    WriteOutcome alteraRecebimento(qint64 recCodigo, const QString &statusLido, const AlteracaoRecebimentoFinanceiro &a);
    WriteOutcome alteraPagamento(qint64 pagCodigo, const QString &statusLido, const AlteracaoPagamentoFinanceiro &a);

    // --- removal (the browsers) -----------------------------------------------------------------
    // A guard that an origin of payables registers ("PGR", "R40": a payout lot that is paid
    // keeps its payable): asked inside the removal's transaction with the row's origin id; its
    // message refuses the removal.
    using GuardaRemocao = std::function<std::optional<QString>(DbConnection &, qint64 cliId, qint64 origemId)>;
    static void registraGuardaRemocao(const QString &origem, GuardaRemocao guarda);
    static void removeGuardaRemocao(const QString &origem);

    // One row, only while it is open ("A"); nothing (removed) or the message that refuses it. A
    // receivable held by an older payout lot is refused as well.
    std::optional<QString> removeRecebimento(qint64 recCodigo);
    std::optional<QString> removePagamento(qint64 pagCodigo);
    // The open rows of a group, in one statement; the number removed, or the message that
    // refuses it (payables: an origin's guard). A group key of 0 removes nothing.
    int removeGrupoRecebimentos(qint64 grupoId);
    std::variant<int, QString> removeGrupoPagamentos(qint64 grupoId);

    // --- the payable's settlement ------------------------------------------------------------------
    // Paid on `data` with the value, the document discount and the fine, while still open in the
    // status read; reopened ("A", paid value and date kept) while still paid.
    WriteOutcome efetuaPagamento(qint64 pagCodigo, const QString &statusLido, const QDate &data, qint64 pagoCentavos,
                                 qint64 descontoCentavos, qint64 multaCentavos, const QString &observacao);
    WriteOutcome reabrePagamento(qint64 pagCodigo, const QString &statusLido, const QString &observacao);

    // The account types ("R" or "P") and the typed suppliers.
    void incluiTipoConta(const QString &tpConta, const QString &tpOrigem);
    // Rows removed (0 when it is not the clinic's).
    int removeTipoConta(qint64 tpId);
    void incluiFornecedor(const QString &nome);
    // Removes a supplier typed in the payables form only (For_Tipo empty); the rows removed.
    int removeFornecedor(qint64 forCodigo);

    // The columns that make a table's group (defined in the .cpp).
    struct Tabela;

private:
    QList<qint64> incluiGrupo(const Tabela &t, const QVariantMap &comuns, const QList<QVariantMap> &linhas);
    qint64 insere(const QString &tabela, const QVariantMap &colunas);
    int executa(const QString &sql, const QVariantMap &parametros);
    WriteOutcome resultado(const Tabela &t, int linhas, qint64 codigo);

    DbConnection &m_connection;
    qint64 m_cliId;
};

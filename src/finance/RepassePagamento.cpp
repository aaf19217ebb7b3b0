/*
 * Settles and reopens payout lots inside locking transactions, keeping the lot row and its payable
 * in agreement. Both operations first select the lot with FOR UPDATE, go on only from the expected
 * status ("A" to pay, "P" to reopen), write both tables and commit last. Paying turns input
 * problems away before it touches the database. A refusal comes back as a message and success as
 * an empty optional. Every statement is limited by the clinic id the object was built with.
 */
#include "RepassePagamento.h"

#include "AppError.h"
#include "DbConnection.h"
#include "DinheiroBanco.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>

using namespace Repasse;

QString Repasse::formaPagamento(int indice)
{
    // The order is a contract with paga(), which treats index 3 as the form that needs a remark.
    // The text goes through fromUtf8 because the "ê" takes two bytes in UTF-8.
    static const char *const formas[] = {"Cheque", "Dinheiro", "Transferência", "Outro"};
    return indice >= 0 && indice < 4 ? QString::fromUtf8(formas[indice]) : QString();
}

namespace {
const QString kLotesPagamento = QStringLiteral("vestrel35_clientes.repasse_lote");
const QString kPagamentos = QStringLiteral("vestrel35_clientes.pagamentos");
// Shared by the lookup in paga() and the delete in reabre(), so both address the same payables.
// Each statement using it must bind :cli and :lote.
const QString kDoLote = QStringLiteral("Cli_ID = :cli AND pag_OrigemID = :lote AND pag_OrigemInfo = 'PGR'");
} // namespace

// Holds the connection by reference, so the connection must outlive this object.
RepassePagamento::RepassePagamento(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId) {}

RepassePagamento RepassePagamento::forSession()
{
    // Tested before the dereference below, so a missing data module ends in an AppError with a
    // message.
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return RepassePagamento(*DmClinica->UniConnectionCliente, Session.cliId());
}

std::optional<QString> RepassePagamento::paga(const Pagamento &p)
{
    const QString forma = formaPagamento(p.forma);
    if (forma.isEmpty())
        return kMsgSemForma;
    // Index 3 is "Outro", which says nothing by itself. A remark of spaces alone counts as empty
    // here, though the remark is stored untrimmed.
    if (p.forma == 3 && p.observacao.trimmed().isEmpty())
        return kMsgOutroSemObservacao;
    // Worked limit: "Transferência" has 13 characters and " - " has 3, so 134 more make exactly
    // 150 in pag_Observacao.
    if (p.observacao.size() > kMaxObservacaoPagamento)
        return kMsgObservacaoLonga;

    // Taken outside the lambda, so it spans every run of it and is released after the transaction
    // guard inside is gone.
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> std::optional<QString> {
        TransactionGuard tx(m_connection);
        // FOR UPDATE keeps the status from changing between this check and the commit. The LEFT
        // JOIN with COALESCE still returns a lot whose doctor has no row, with an empty name.
        QSqlQuery q = SqlComando::seleciona(m_connection,
                                            QStringLiteral("SELECT L.Rep_Status, L.RepVrTotal, L.RepDataPagamento, "
                                                           "COALESCE(M.Med_Nome, '') FROM vestrel35_clientes.repasse_lote L "
                                                           "LEFT JOIN vestrel35_clientes.cad_medicos M ON "
                                                           "M.Cli_ID = L.Cli_ID AND M.Med_ID = L.Med_ID "
                                                           "WHERE L.Cli_ID = :cli AND L.Rep_Codigo = :lote FOR UPDATE"))
                          .param(QStringLiteral("cli"), m_cliId)
                          .param(QStringLiteral("lote"), p.lote)
                          .abre();
        // A lot that is gone and a lot that is no longer "A" get the same refusal. Nothing has
        // been written at this point.
        if (!q.next() || q.value(0).toString().trimmed() != QLatin1String("A"))
            return kMsgLoteAlterado;
        // The amount comes from the locked row and not from the caller, so what is paid is the
        // total stored at this moment.
        const Dinheiro total = DinheiroBanco::le(q.value(1));
        const QDateTime vencimento = q.value(2).toDateTime();
        const QString medico = q.value(3).toString();
        // The values are copied out first, because the query's row can't be read after finish().
        // This ends the select before more statements run on the same connection.
        q.finish();

        SqlComando::altera(m_connection, kLotesPagamento)
            .valor(QStringLiteral("RepVrLiquido"), QVariant::fromValue(total))
            .valor(QStringLiteral("Rep_DataPago"), p.hoje)
            .valor(QStringLiteral("RepObservacao"), p.observacao)
            .valor(QStringLiteral("RepForma de Pagamento"), forma)
            .valor(QStringLiteral("Rep_Status"), QStringLiteral("P"))
            .onde(QStringLiteral("Cli_ID = :cli AND Rep_Codigo = :lote"))
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("lote"), p.lote)
            .executa();

        // Ending the sort with pag_Codigo makes the choice repeatable: of two rows with equal due
        // date and description, codes 12 and 15, row 12 is taken. Other payables of the lot stay
        // as they are.
        const QVariant existente =
            SqlComando::seleciona(m_connection, QStringLiteral("SELECT pag_Codigo FROM vestrel35_clientes.pagamentos WHERE ") +
                                                    kDoLote +
                                                    QStringLiteral(" ORDER BY pag_DataVencimento, pag_Descricao, "
                                                                   "pag_Codigo LIMIT 1 FOR UPDATE"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("lote"), p.lote)
                .primeiroValor();
        // A null key means the lot has no payable yet, so one is inserted; otherwise the one found
        // is overwritten. The value list below serves both cases.
        SqlComando pag = existente.isNull() ? SqlComando::insere(m_connection, kPagamentos)
                                            : SqlComando::altera(m_connection, kPagamentos);
        // Written as a single instalment, 1 of 1, settled in full: instalment, total and paid
        // value all get the lot's total. Cash with no remark is stored as "Dinheiro - ".
        pag.valor(QStringLiteral("pag_NotaNumero"), QStringLiteral("Repasse"))
            .valor(QStringLiteral("pag_DataVencimento"), vencimento)
            .valor(QStringLiteral("pag_DataDocumento"), p.hoje.startOfDay())
            .valor(QStringLiteral("Cli_ID"), m_cliId)
            .valor(QStringLiteral("pag_OrigemID"), p.lote)
            .valor(QStringLiteral("pag_OrigemInfo"), QStringLiteral("PGR"))
            .valor(QStringLiteral("pag_Fornecedor"), medico)
            .valor(QStringLiteral("pag_DescreveOrigem"), QStringLiteral("Repasse"))
            .valor(QStringLiteral("pag_Descricao"), QStringLiteral("Pagamentos Lançados do Repasse"))
            .valor(QStringLiteral("pag_parcela"), 1)
            .valor(QStringLiteral("pag_parcelaTotal"), 1)
            .valor(QStringLiteral("pag_ValorParcela"), QVariant::fromValue(total))
            .valor(QStringLiteral("pag_ValorTotal"), QVariant::fromValue(total))
            .valor(QStringLiteral("pag_ValorAdicional"), 0.0)
            .valor(QStringLiteral("pag_ValorDesconto"), 0.0)
            .valor(QStringLiteral("pag_Observacao"), QString(forma + QStringLiteral(" - ") + p.observacao))
            .valor(QStringLiteral("pag_parcelaID"), 0)
            .valor(QStringLiteral("pag_Multa"), 0.0)
            .valor(QStringLiteral("pag_ValorPago"), QVariant::fromValue(total))
            .valor(QStringLiteral("pag_DataPagamento"), p.hoje.startOfDay())
            .valor(QStringLiteral("pag_Status"), QStringLiteral("P"));
        // Only the update needs a condition. It names the single key found, since kDoLote could
        // match several rows.
        if (!existente.isNull())
            pag.onde(QStringLiteral("Cli_ID = :cli AND pag_Codigo = :pag"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("pag"), existente);
        pag.executa();
        // Lot and payable become permanent together; an exception before this leaves neither
        // committed.
        tx.commit();
        return std::nullopt;
    });
}

std::optional<QString> RepassePagamento::reabre(qint64 lote)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> std::optional<QString> {
        TransactionGuard tx(m_connection);
        // A lot that doesn't exist gives an empty status text, which fails the "P" test below just
        // as an open lot does.
        const QVariant status =
            SqlComando::seleciona(m_connection, QStringLiteral("SELECT Rep_Status FROM vestrel35_clientes.repasse_lote "
                                                               "WHERE Cli_ID = :cli AND Rep_Codigo = :lote FOR UPDATE"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("lote"), lote)
                .primeiroValor();
        if (status.toString().trimmed() != QLatin1String("P"))
            return kMsgLoteAlterado;
        // RepVrTotal is left alone, because paga() reads it when the lot is paid again. The typed
        // null variants store NULL in the date and text columns, while the net value goes back to
        // zero.
        SqlComando::altera(m_connection, kLotesPagamento)
            .valor(QStringLiteral("RepVrLiquido"), 0.0)
            .valor(QStringLiteral("Rep_DataPago"), QVariant(QMetaType(QMetaType::QDate)))
            .valor(QStringLiteral("RepObservacao"), QVariant(QMetaType(QMetaType::QString)))
            .valor(QStringLiteral("RepForma de Pagamento"), QVariant(QMetaType(QMetaType::QString)))
            .valor(QStringLiteral("Rep_Status"), QStringLiteral("A"))
            .onde(QStringLiteral("Cli_ID = :cli AND Rep_Codigo = :lote"))
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("lote"), lote)
            .executa();
        // Removes all the lot's payables, not just the one paga() wrote, so the next payment finds
        // none and inserts a new one.
        SqlComando::exclui(m_connection, kPagamentos)
            .onde(kDoLote)
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("lote"), lote)
            .executa();
        tx.commit();
        return std::nullopt;
    });
}

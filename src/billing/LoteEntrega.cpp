/*
 * Writes the delivery side of a lot's life: its state, protocol, dates, remarks and log, plus the
 * operator's access data. The four lot actions share one path: take a lease, run a retried lambda
 * that opens a transaction, let trava lock the row and count its guides, test what was found, then
 * hand a prepared update to grava and commit. LoteRegras supplies the transitions, payment date
 * and log texts, so the rules stay out of the SQL. Returns before the commit have written nothing,
 * and their Resultado tells the caller why. The operator's data goes out as one plain update,
 * without lock or log line.
 */
#include "LoteEntrega.h"

#include "AppError.h"
#include "ChangeLog.h"
#include "Clock.h"
#include "DbConnection.h"
#include "LoteRegras.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

#include <utility>

namespace {

// The table the updates go to; trava spells the same name inside its SELECT, so a rename has to
// touch both.
const QString kLotesEntrega = QStringLiteral("vestrel35_guias.lotenovopadrao");

using Resultado = LoteEntrega::Resultado;
using Tipo = LoteEntrega::Resultado::Tipo;

// The lot row as it stands, locked until the transaction ends, with its guides counted on the
// server (all of them, not the listed ones).
struct Lote
{
    // "A" open, "E" sent, "F" finalised, "R" removed.
    QString situacao;
    // Needed by entrega to find the operator's days until payment.
    qint64 opId = 0;
    int guias = 0;
    // An invalid QDate when the column is NULL; entrega passes it on as the date to keep.
    QDate pagamento;
};

// Call it with a transaction already open: the FOR UPDATE lock lasts only as long as that
// transaction, and the checks that follow rely on it. Gives nullopt when this clinic has no such
// lot, which the callers report as Nada with an empty state.
std::optional<Lote> trava(DbConnection &conn, qint64 cliId, qint64 idLote)
{
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT LoteSituacao, OpCodigo, DataPagamento FROM "
                                                             "vestrel35_guias.lotenovopadrao "
                                                             "WHERE IdLote = :lote AND Cli_ID = :cli FOR UPDATE"))
                      .param(QStringLiteral("lote"), idLote)
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    if (!q.next())
        return std::nullopt;
    // Filled by position: the braces follow the order of Lote's fields and the indexes follow the
    // SELECT list, so reordering either one means changing this line. The 0 holds the place of the
    // guide count read below.
    Lote l{q.value(0).toString(), q.value(1).toLongLong(), 0, q.value(2).toDate()};
    // Ends the first result before the same connection runs the count.
    q.finish();
    // Every desk that puts a guide into a lot holds the lot row first, so this count sees them all.
    l.guias = SqlComando::seleciona(conn, QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao "
                                                         "WHERE Cli_ID = :cli AND CodigoLote = :lote"))
                  .param(QStringLiteral("cli"), cliId)
                  .param(QStringLiteral("lote"), idLote)
                  .primeiroValor()
                  .toInt();
    return l;
}

// The states that can still be finalised or given a protocol; "F", "R" and an empty text fail.
bool abertoOuEnviado(const QString &s)
{
    return s == QLatin1String("A") || s == QLatin1String("E");
}

Resultado resultado(Tipo tipo, QString situacao, QString mensagem = {})
{
    return Resultado{tipo, std::move(situacao), std::move(mensagem)};
}

// Carries the state found in the database, not the one the editor showed, so the caller can
// display the present one.
Resultado alterado(const QString &situacao)
{
    return resultado(Tipo::Alterado, situacao, LoteRegras::kLoteAlterado);
}

// The lot's columns with the log line on top, in one statement on the locked row.
void grava(SqlComando &&cmd, qint64 cliId, qint64 idLote, const QString &linha)
{
    // An empty line leaves LotLog out of the statement; observacoes uses this when the remarks are
    // cleared.
    if (!linha.isEmpty())
        cmd.expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:linha, LotLog)"))
            .param(QStringLiteral("linha"), linha);
    // The update must count exactly one row. Any other count throws, so the caller's commit is not
    // reached.
    const int n = cmd.onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli"))
                      .param(QStringLiteral("lote"), idLote)
                      .param(QStringLiteral("cli"), cliId)
                      .executa();
    if (n != 1)
        throw EDatabaseError(QStringLiteral("O lote não foi gravado."));
}

} // namespace

// The connection is kept by reference and must outlive this object.
LoteEntrega::LoteEntrega(DbConnection &conn, qint64 cliId, QString usuario)
    : m_conn(conn), m_cliId(cliId), m_usuario(std::move(usuario))
{}

Resultado LoteEntrega::finalizaOuReabre(qint64 idLote, const QString &situacaoVista)
{
    // Taken outside the retried lambda, so one lease covers all attempts.
    DbConnection::Lease lease(m_conn);
    // After a conflict the lambda runs again from its top. State, count and time are therefore
    // read inside it; a value kept from an earlier attempt could be stale.
    return TransactionGuard::retrying(m_conn, [&] {
        TransactionGuard tx(m_conn);
        const std::optional<Lote> l = trava(m_conn, m_cliId, idLote);
        if (!l)
            return resultado(Tipo::Nada, QString());
        // The direction comes from the locked row, then is compared with what the editor showed.
        // Seen "A" but found "F" gives true against false: Alterado, so a click on finalise cannot
        // reopen the lot. Seen "A" and found "E" passes, as both lead to finalising.
        const bool reabre = l->situacao == QLatin1String("F");
        // The editor offers finalising for the state it shows; another state found here, or the
        // guides gone, means another desk changed the lot.
        if (reabre != (situacaoVista == QLatin1String("F")) || (!reabre && !abertoOuEnviado(l->situacao)))
            return alterado(l->situacao);
        if (l->guias == 0)
            return resultado(Tipo::Nada, l->situacao);
        LoteRegras::Fatos fatos;
        fatos.guias = l->guias;
        // Receipts matter only for reopening; finalising leaves this fact at its default.
        if (reabre) {
            // A guide whose receipt is closed keeps the lot finalised (a locking read: a receipt
            // cannot close meanwhile).
            fatos.reciboEncerrado =
                SqlComando::seleciona(m_conn,
                                      QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao "
                                                     "WHERE Cli_ID = :cli AND CodigoLote = :lote "
                                                     "AND GuRecSitua IN ('R', 'P', 'G') LOCK IN SHARE MODE"))
                    .param(QStringLiteral("cli"), m_cliId)
                    .param(QStringLiteral("lote"), idLote)
                    .primeiroValor()
                    .toInt()
                > 0;
        }
        const LoteRegras::Transicao t = LoteRegras::transicao(
            l->situacao, reabre ? LoteRegras::Evento::Reabre : LoteRegras::Evento::Finaliza, fatos);
        if (!t.ok())
            return resultado(Tipo::Recusado, l->situacao, t.recusa);
        // One reading of the clock serves both DataConfirmacao and the log line, so they cannot
        // fall on different days around midnight. Reopening writes a null date instead.
        const QDateTime agora = Clock::now();
        SqlComando cmd = SqlComando::altera(m_conn, kLotesEntrega);
        cmd.valor(QStringLiteral("LoteSituacao"), t.para)
            .valor(QStringLiteral("DataConfirmacao"),
                   reabre ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(agora.date()));
        grava(std::move(cmd), m_cliId, idLote,
              ChangeLog::line(agora, m_usuario, reabre ? LoteRegras::textoReaberto() : LoteRegras::textoFinalizado()));
        tx.commit();
        return resultado(Tipo::Gravado, t.para);
    });
}

Resultado LoteEntrega::entrega(qint64 idLote, const QString &situacaoVista, const QString &protocolo,
                               const std::optional<QDate> &dataEntrega)
{
    // A protocol of blanks alone counts as none and takes the path that reopens the lot to "A".
    const bool dado = !protocolo.trimmed().isEmpty();
    // Checked before the lease and the transaction, so a missing date costs no database work; the
    // state returned is therefore the one the editor showed.
    if (dado && !(dataEntrega && dataEntrega->isValid()))
        return resultado(Tipo::Recusado, situacaoVista, LoteRegras::kInformeDataEntrega);
    DbConnection::Lease lease(m_conn);
    return TransactionGuard::retrying(m_conn, [&] {
        TransactionGuard tx(m_conn);
        const std::optional<Lote> l = trava(m_conn, m_cliId, idLote);
        if (!l)
            return resultado(Tipo::Nada, QString());
        // Both states must be "A" or "E", but they need not match: seen "A" and found "E" goes on.
        // An emptied lot is reported as changed here, while finalizaOuReabre answers Nada for it.
        if (!abertoOuEnviado(l->situacao) || !abertoOuEnviado(situacaoVista) || l->guias == 0)
            return alterado(l->situacao);
        const QString para = dado ? QStringLiteral("E") : QStringLiteral("A");
        // Stays 0 without a protocol; a NULL Op_DiasRecebimento also becomes 0, which means no
        // term is set.
        int dias = 0;
        if (dado) {
            dias = SqlComando::seleciona(m_conn, QStringLiteral("SELECT COALESCE(Op_DiasRecebimento, 0) FROM "
                                                                "vestrel35_clientes.cad_operadoras "
                                                                "WHERE Op_ID = :op AND Cli_ID = :cli"))
                       .param(QStringLiteral("op"), l->opId)
                       .param(QStringLiteral("cli"), m_cliId)
                       .primeiroValor()
                       .toInt();
        }
        const QVariant nula(QMetaType(QMetaType::QDate));
        // Delivery on 10 March with 30 days gives 9 April; with 0 days the date read under the
        // lock is kept. If that one is invalid too, NULL is written.
        const QDate pagamento = dado ? LoteRegras::dataPagamento(*dataEntrega, dias, l->pagamento) : QDate();
        SqlComando cmd = SqlComando::altera(m_conn, kLotesEntrega);
        cmd.valor(QStringLiteral("NumeroProtocolo"), protocolo)
            .valor(QStringLiteral("LoteSituacao"), para)
            .valor(QStringLiteral("DataEntregue"), dado ? QVariant(*dataEntrega) : nula)
            .valor(QStringLiteral("DataPagamento"), pagamento.isValid() ? QVariant(pagamento) : nula);
        grava(std::move(cmd), m_cliId, idLote,
              ChangeLog::line(Clock::now(), m_usuario,
                              dado ? LoteRegras::textoProtocolo(protocolo) : LoteRegras::textoProtocoloRemovido()));
        tx.commit();
        return resultado(Tipo::Gravado, para);
    });
}

Resultado LoteEntrega::fecha(qint64 idLote)
{
    DbConnection::Lease lease(m_conn);
    return TransactionGuard::retrying(m_conn, [&] {
        TransactionGuard tx(m_conn);
        const std::optional<Lote> l = trava(m_conn, m_cliId, idLote);
        if (!l)
            return resultado(Tipo::Nada, QString());
        // The count was taken under the lock, so a guide added by another desk before it keeps the
        // lot.
        if (l->situacao == QLatin1String("R") || l->guias > 0)
            return resultado(Tipo::Nada, l->situacao);
        // The facts are written out: the check above has proved zero guides, and without guides
        // there is no closed receipt.
        const LoteRegras::Transicao t =
            LoteRegras::transicao(l->situacao, LoteRegras::Evento::FechaSemGuias, {0, false});
        // A refusal, or a target other than "R", ends quietly as Nada.
        if (!t.ok() || t.para != QLatin1String("R"))
            return resultado(Tipo::Nada, l->situacao);
        // Only the state and the log change; protocol and dates stay on the removed lot.
        SqlComando cmd = SqlComando::altera(m_conn, kLotesEntrega);
        cmd.valor(QStringLiteral("LoteSituacao"), t.para);
        grava(std::move(cmd), m_cliId, idLote,
              ChangeLog::line(Clock::now(), m_usuario, LoteRegras::textoRemovidoSemGuias()));
        tx.commit();
        return resultado(Tipo::Gravado, t.para);
    });
}

Resultado LoteEntrega::observacoes(qint64 idLote, const QString &texto)
{
    DbConnection::Lease lease(m_conn);
    return TransactionGuard::retrying(m_conn, [&] {
        TransactionGuard tx(m_conn);
        const std::optional<Lote> l = trava(m_conn, m_cliId, idLote);
        if (!l)
            return resultado(Tipo::Nada, QString());
        // A finalised lot still takes remarks; only "R" is turned away.
        if (l->situacao == QLatin1String("R"))
            return resultado(Tipo::Nada, l->situacao); // a removed lot's remarks are only shown
        SqlComando cmd = SqlComando::altera(m_conn, kLotesEntrega);
        cmd.valor(QStringLiteral("LoteDescricao"), texto);
        grava(std::move(cmd), m_cliId, idLote,
              texto.isEmpty() ? QString() : ChangeLog::line(Clock::now(), m_usuario, LoteRegras::textoObservacao()));
        tx.commit();
        return resultado(Tipo::Gravado, l->situacao);
    });
}

// One statement needs no explicit transaction. It overwrites all seven columns with the values
// given, so the last desk to save wins. Only the two sites are lowered; users and passwords keep
// their case.
bool LoteEntrega::gravaDadosEnvio(qint64 opId, const DadosEnvio &d)
{
    DbConnection::Lease lease(m_conn);
    const int n = SqlComando::altera(m_conn, QStringLiteral("vestrel35_clientes.cad_operadoras"))
                      .valor(QStringLiteral("Op_DescreveEntrega"), d.Op_DescreveEntrega)
                      .valor(QStringLiteral("Con_SiteAtendimento"), d.Con_SiteAtendimento.toLower())
                      .valor(QStringLiteral("Con_UsuarioAtendimento"), d.Con_UsuarioAtendimento)
                      .valor(QStringLiteral("Con_SenhaAtendimento"), d.Con_SenhaAtendimento)
                      .valor(QStringLiteral("Con_SiteFaturamento"), d.Con_SiteFaturamento.toLower())
                      .valor(QStringLiteral("Con_Usuario"), d.Con_Usuario)
                      .valor(QStringLiteral("Con_Senha"), d.Con_Senha)
                      .onde(QStringLiteral("Op_ID = :op AND Cli_ID = :cli"))
                      .param(QStringLiteral("op"), opId)
                      .param(QStringLiteral("cli"), m_cliId)
                      .executa();
    return n == 1;
}

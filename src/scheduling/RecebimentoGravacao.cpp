/*
 * Writes the receivables of one clinic, with m_cliId stored in or required by each statement. New
 * rows go through insere, which takes status, dates and received value from regraPagamento, while
 * incluiUm and incluiSerie supply the transaction around it. The updates built by altera, efetua,
 * marcaNaoRecebido and reabre go to atualizaSe, which adds the status condition, and resultado
 * turns the number of rows changed into a WriteOutcome. The object holds only a reference to the
 * connection, which must outlive it.
 */
#include "RecebimentoGravacao.h"

#include "AppError.h"
#include "Dinheiro.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace Recebimentos {

namespace {
const QString kTabela = QStringLiteral("vestrel35_clientes.recebimentos");
} // namespace

// The text is not limited here; insere stores its first 150 characters.
QString descricao(qint64 pacCodigo, const QString &pacNome)
{
    return QStringLiteral("Paciente: ") + QString::number(pacCodigo) + QLatin1Char(' ') + pacNome;
}

RecebimentoGravacao::RecebimentoGravacao(DbConnection &connection, qint64 cliId)
    : m_connection(connection), m_cliId(cliId)
{}

RecebimentoGravacao RecebimentoGravacao::forSession()
{
    // Both pointers are tested before the connection is dereferenced. The clinic is copied at this
    // moment, so an object already made keeps its clinic if the session's changes later.
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return RecebimentoGravacao(*DmClinica->UniConnectionCliente, Session.cliId());
}

qint64 RecebimentoGravacao::insere(const NovoRecebimento &novo, int parcela, int total, qint64 parcelaId,
                                   qint64 valorCentavos, const QDate &dataAReceber)
{
    // Refused before this row's INSERT, so a note typed by the user is never cut silently, unlike
    // rec_Descricao, which is shortened.
    if (novo.observacao.size() > kMaxObservacao || novo.outroMeio.size() > kMaxOutroMeio)
        throw AppError(QStringLiteral("Texto longo demais para o recebimento."));
    // The rule runs for each row with that row's own value: 15000 in cash gives status "R", 150.00
    // received and both dates on the appointment's day. Other forms give "A", the due date passed
    // in and nothing received. A series in cash therefore stores the appointment's date, not the
    // due dates of the plan.
    const Pagamento pg = regraPagamento(novo.letra, valorCentavos, novo.dataConsulta, dataAReceber);
    // rec_ValorTotal repeats the whole total on each row and rec_ValorParcela holds only this
    // row's share: 10000 split in three by geraParcelas stores 100.00 with 33.33, 33.33 and 33.34.
    const qint64 codigo =
        SqlComando::insere(m_connection, kTabela)
            .valor(QStringLiteral("Cli_ID"), m_cliId)
            .valor(QStringLiteral("rec_OrigemInfo"), kOrigem)
            .valor(QStringLiteral("rec_OrigemID"), novo.conCodigo)
            .valor(QStringLiteral("rec_DescreveOrigem"), kDescreveOrigem)
            .valor(QStringLiteral("rec_Descricao"), descricao(novo.pacCodigo, novo.pacNome).left(150))
            .valor(QStringLiteral("rec_parcela"), parcela)
            .valor(QStringLiteral("rec_parcelaTotal"), total)
            .valor(QStringLiteral("rec_ParcelaID"), parcelaId)
            .valor(QStringLiteral("rec_ValorTotal"), reais(novo.totalCentavos))
            .valor(QStringLiteral("rec_ValorParcela"), reais(valorCentavos))
            .valor(QStringLiteral("rec_DataDocumento"), novo.dataConsulta)
            .valor(QStringLiteral("rec_DataAReceber"), pg.dataAReceber)
            .valor(QStringLiteral("rec_Status"), pg.status)
            .valor(QStringLiteral("rec_TipoRecebimento"), pg.tipo)
            .valor(QStringLiteral("rec_ValorRecebido"), pg.valorRecebido)
            .valor(QStringLiteral("rec_DataRecebido"), pg.dataRecebido)
            .valor(QStringLiteral("rec_Observacao"), novo.observacao)
            .valor(QStringLiteral("rec_ObservacaoOutroMeio"), novo.outroMeio)
            .valor(QStringLiteral("rec_NotaFiscal"), novo.notaFiscal ? QStringLiteral("S") : QStringLiteral("N"))
            .executaNovaChave();
    // The key is handed back to the caller and names the series in incluiSerie, so a missing one
    // cannot be let through. Throwing here leaves either caller before its commit.
    if (codigo <= 0)
        throw EDatabaseError(QStringLiteral("O servidor não informou o código do recebimento gravado."));
    return codigo;
}

qint64 RecebimentoGravacao::incluiUm(const NovoRecebimento &novo)
{
    // The lease is declared before the transaction because locals are destroyed in reverse order:
    // the transaction ends while the lease is still held.
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    // The total is also the value of the only instalment. The "1 of 1" matters later: altera
    // recognises a single receivable by rec_parcelaTotal being below 2.
    const qint64 codigo = insere(novo, 1, 1, 0, novo.totalCentavos, novo.dataAReceber);
    tx.commit();
    return codigo;
}

QList<qint64> RecebimentoGravacao::incluiSerie(const NovoRecebimento &novo, const QList<Parcela> &parcelas)
{
    // A series of one would be stored with rec_parcelaTotal 1, which altera treats as a single
    // receivable, resetting its series id to 0.
    if (parcelas.size() < 2)
        throw AppError(QStringLiteral("Uma série precisa de pelo menos duas parcelas."));
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    QList<qint64> codigos;
    qint64 serie = 0;
    const int total = int(parcelas.size());
    for (const Parcela &p : parcelas) {
        // Tested as each row is reached, so earlier instalments may already be inserted; the throw
        // skips the commit and they are undone with the transaction.
        if (p.centavos < 1)
            throw AppError(kMsgParcelaMinima);
        const qint64 codigo = insere(novo, p.numero, total, serie, p.centavos, p.vencimento);
        // The first row's key is unknown until it is inserted, so that row goes in with series id
        // 0 and is corrected here. With keys 70, 71 and 72, row 70 is updated to series 70, and
        // the other two are inserted with 70 already in place.
        if (serie == 0) {
            // the series is named after its first instalment
            serie = codigo;
            SqlComando::altera(m_connection, kTabela)
                .valor(QStringLiteral("rec_ParcelaID"), serie)
                .onde(QStringLiteral("Cli_ID = :cli AND rec_Codigo = :codigo"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("codigo"), serie)
                .executa();
        }
        codigos << codigo;
    }
    tx.commit();
    return codigos;
}

WriteOutcome RecebimentoGravacao::resultado(int linhas, qint64 recCodigo)
{
    // No row changed can mean two things, so a second query looks for the key alone: found means
    // the conditions no longer held (Lost), not found means the row is gone from this clinic.
    if (linhas > 0)
        return WriteOutcome::Won;
    QSqlQuery q = SqlComando::seleciona(m_connection, QStringLiteral("SELECT 1 FROM vestrel35_clientes.recebimentos "
                                                                     "WHERE Cli_ID = :cli AND rec_Codigo = :codigo"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("codigo"), recCodigo)
                      .abre();
    return q.next() ? WriteOutcome::Lost : WriteOutcome::NotFound;
}

WriteOutcome RecebimentoGravacao::atualizaSe(qint64 recCodigo, const QString &statusLido, SqlComando alteracao)
{
    // The lease covers both the UPDATE and the query resultado may run after it. The status is
    // tested inside the UPDATE, not by an earlier read: if two stations read "A" and the first
    // settles the row as "R", the second matches no row and gets Lost.
    DbConnection::Lease lease(m_connection);
    // Any origin: the finance browser settles its own rows through the same window.
    const int n = alteracao
                      .onde(QStringLiteral("Cli_ID = :cli AND rec_Codigo = :codigo "
                                           "AND rec_Status = :lido"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("codigo"), recCodigo)
                      .param(QStringLiteral("lido"), statusLido.trimmed())
                      .executa();
    return resultado(n, recCodigo);
}

WriteOutcome RecebimentoGravacao::altera(qint64 recCodigo, const QString &statusLido, const Alteracao &a)
{
    if (a.observacao.size() > kMaxObservacao || a.outroMeio.size() > kMaxOutroMeio)
        throw AppError(QStringLiteral("Texto longo demais para o recebimento."));
    // The status is derived again from the form of payment: cash is written as "R", any other form
    // as "A" with the received value and date cleared. That is why the caller must first refuse
    // rows already settled.
    const Pagamento pg = regraPagamento(a.letra, a.valorCentavos, a.dataConsulta, a.dataAReceber);
    const QVariant valor = QVariant::fromValue(Dinheiro::deCentavos(a.valorCentavos));
    // Both IF expressions read a NULL rec_parcelaTotal as 1, a single receivable. Changing
    // instalment 2 of 3 from 50.00 to 60.00 updates its rec_ValorParcela and leaves rec_ValorTotal
    // at 150.00.
    return atualizaSe(
        recCodigo, statusLido,
        SqlComando::altera(m_connection, kTabela)
            .valor(QStringLiteral("rec_DataAReceber"), pg.dataAReceber)
            .valor(QStringLiteral("rec_ValorParcela"), valor)
            .valor(QStringLiteral("rec_Observacao"), a.observacao)
            // a single receivable takes the new value as its total; an instalment keeps its series'
            .expressao(QStringLiteral("rec_ValorTotal"),
                       QStringLiteral("IF(COALESCE(rec_parcelaTotal, 1) < 2, :valor, rec_ValorTotal)"))
            .param(QStringLiteral("valor"), valor)
            .expressao(QStringLiteral("rec_ParcelaID"),
                       QStringLiteral("IF(COALESCE(rec_parcelaTotal, 1) < 2, 0, rec_ParcelaID)"))
            .valor(QStringLiteral("rec_TipoRecebimento"), pg.tipo)
            .valor(QStringLiteral("rec_ValorRecebido"), pg.valorRecebido)
            .valor(QStringLiteral("rec_DataRecebido"), pg.dataRecebido)
            .valor(QStringLiteral("rec_Status"), pg.status)
            .valor(QStringLiteral("rec_NotaFiscal"), a.notaFiscal ? QStringLiteral("S") : QStringLiteral("N"))
            .valor(QStringLiteral("rec_ObservacaoOutroMeio"), a.outroMeio));
}

WriteOutcome RecebimentoGravacao::remove(qint64 recCodigo)
{
    DbConnection::Lease lease(m_connection);
    // Status and origin are part of the DELETE, so Lost here means that the row exists but is no
    // longer open or has another origin. Other rows of the same series are not touched.
    const int n = SqlComando::exclui(m_connection, kTabela)
                      .onde(QStringLiteral("Cli_ID = :cli AND rec_Codigo = :codigo AND rec_OrigemInfo = :origem "
                                           "AND rec_Status = 'A'"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("codigo"), recCodigo)
                      .param(QStringLiteral("origem"), kOrigem)
                      .executa();
    return resultado(n, recCodigo);
}

int RecebimentoGravacao::removeSerie(qint64 parcelaId)
{
    // Single receivables are stored with series id 0, so without this test an id of 0 would delete
    // every open one of the clinic.
    if (parcelaId <= 0)
        return 0;
    // Instalments already received or marked as a debt stay, so the count may be lower than the
    // size of the series; 0 does not tell whether the rows are gone or just not open.
    return SqlComando::exclui(m_connection, kTabela)
        .onde(QStringLiteral(
            "Cli_ID = :cli AND rec_ParcelaID = :serie AND rec_OrigemInfo = :origem AND rec_Status = 'A'"))
        .param(QStringLiteral("cli"), m_cliId)
        .param(QStringLiteral("serie"), parcelaId)
        .param(QStringLiteral("origem"), kOrigem)
        .executa();
}

WriteOutcome RecebimentoGravacao::efetua(qint64 recCodigo, const QString &statusLido, const QDate &data,
                                         qint64 valorCentavos, qint64 adicionalCentavos, const QString &observacao)
{
    if (observacao.size() > kMaxObservacao)
        throw AppError(QStringLiteral("Texto longo demais para o recebimento."));
    // The received value and the additional go to their own columns and rec_ValorParcela keeps the
    // amount due, so the two can differ. Both arrive in centavos: 15000 is stored as 150.00.
    return atualizaSe(recCodigo, statusLido,
                      SqlComando::altera(m_connection, kTabela)
                          .valor(QStringLiteral("rec_Adicional"), reais(adicionalCentavos))
                          .valor(QStringLiteral("rec_ValorRecebido"), reais(valorCentavos))
                          .valor(QStringLiteral("rec_DataRecebido"), data)
                          .valor(QStringLiteral("rec_Observacao"), observacao)
                          .valor(QStringLiteral("rec_Status"), QStringLiteral("R")));
}

WriteOutcome RecebimentoGravacao::marcaNaoRecebido(qint64 recCodigo, const QString &statusLido)
{
    // Only the status changes; the received value and date keep whatever the row had.
    return atualizaSe(
        recCodigo, statusLido,
        SqlComando::altera(m_connection, kTabela).valor(QStringLiteral("rec_Status"), QStringLiteral("N")));
}

WriteOutcome RecebimentoGravacao::reabre(qint64 recCodigo, const QString &statusLido)
{
    // The received value becomes 0, where regraPagamento leaves NULL on a new open row, so code
    // reading "A" rows must accept either.
    return atualizaSe(recCodigo, statusLido,
                      SqlComando::altera(m_connection, kTabela)
                          .valor(QStringLiteral("rec_ValorRecebido"), 0)
                          .valor(QStringLiteral("rec_DataRecebido"), QVariant())
                          .valor(QStringLiteral("rec_Status"), QStringLiteral("A")));
}

} // namespace Recebimentos

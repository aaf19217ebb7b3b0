#include "RecebimentoGravacao.h"

#include "AppError.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace Recebimentos {

namespace {
const QString kTabela = QStringLiteral("vestrel35_clientes.recebimentos");
} // namespace

QString descricao(qint64 pacCodigo, const QString &pacNome)
{
    return QStringLiteral("Paciente: ") + QString::number(pacCodigo) + QLatin1Char(' ') + pacNome;
}

RecebimentoGravacao::RecebimentoGravacao(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId)
{}

RecebimentoGravacao RecebimentoGravacao::forSession()
{
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return RecebimentoGravacao(*DmClinica->UniConnectionCliente, Session.cliId());
}

QString RecebimentoGravacao::insertSql(const NovoRecebimento &novo, int parcela, int total, qint64 parcelaId,
                                     qint64 valorCentavos, const QDate &dataAReceber)
{
    if (novo.observacao.size() > kMaxObservacao || novo.outroMeio.size() > kMaxOutroMeio)
        throw AppError(QStringLiteral("Texto longo demais para o recebimento."));
    const Pagamento pg = regraPagamento(novo.letra, valorCentavos, novo.dataConsulta, dataAReceber);
    auto v = [this](const QVariant &x) { return m_connection.formatValue(x); };
    const QString desc = descricao(novo.pacCodigo, novo.pacNome).left(150);
    return QStringLiteral("INSERT INTO %1 (Cli_ID, rec_OrigemInfo, rec_OrigemID, rec_DescreveOrigem, rec_Descricao, "
                          "rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, "
                          "rec_DataDocumento, rec_DataAReceber, rec_Status, rec_TipoRecebimento, rec_ValorRecebido, "
                          "rec_DataRecebido, rec_Observacao, rec_ObservacaoOutroMeio, rec_NotaFiscal) VALUES (")
               .arg(kTabela)
           + QStringList{QString::number(m_cliId),
                         v(kOrigem),
                         QString::number(novo.conCodigo),
                         v(kDescreveOrigem),
                         v(desc),
                         QString::number(parcela),
                         QString::number(total),
                         QString::number(parcelaId),
                         v(reais(novo.totalCentavos)),
                         v(reais(valorCentavos)),
                         v(novo.dataConsulta),
                         v(pg.dataAReceber),
                         v(pg.status),
                         v(pg.tipo),
                         v(pg.valorRecebido),
                         v(pg.dataRecebido),
                         v(novo.observacao),
                         v(novo.outroMeio),
                         v(novo.notaFiscal ? QStringLiteral("S") : QStringLiteral("N"))}
                 .join(QStringLiteral(", "))
           + QLatin1Char(')');
}

qint64 RecebimentoGravacao::ultimoCodigo()
{
    QSqlQuery q = m_connection.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    if (!q.next() || q.value(0).toLongLong() <= 0)
        throw EDatabaseError(QStringLiteral("O servidor não informou o código do recebimento gravado."));
    return q.value(0).toLongLong();
}

qint64 RecebimentoGravacao::incluiUm(const NovoRecebimento &novo)
{
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    m_connection.execute(insertSql(novo, 1, 1, 0, novo.totalCentavos, novo.dataAReceber));
    const qint64 codigo = ultimoCodigo();
    tx.commit();
    return codigo;
}

QList<qint64> RecebimentoGravacao::incluiSerie(const NovoRecebimento &novo, const QList<Parcela> &parcelas)
{
    if (parcelas.size() < 2)
        throw AppError(QStringLiteral("Uma série precisa de pelo menos duas parcelas."));
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    QList<qint64> codigos;
    qint64 serie = 0;
    const int total = int(parcelas.size());
    for (const Parcela &p : parcelas) {
        if (p.centavos < 1)
            throw AppError(kMsgParcelaMinima);
        m_connection.execute(insertSql(novo, p.numero, total, serie, p.centavos, p.vencimento));
        const qint64 codigo = ultimoCodigo();
        if (serie == 0) {
            serie = codigo;
            m_connection.execute(QStringLiteral("UPDATE %1 SET rec_ParcelaID=%2 WHERE Cli_ID=%3 AND rec_Codigo=%2")
                                     .arg(kTabela, QString::number(serie), QString::number(m_cliId)));
        }
        codigos << codigo;
    }
    tx.commit();
    return codigos;
}

WriteOutcome RecebimentoGravacao::resultado(int linhas, qint64 recCodigo)
{
    if (linhas > 0)
        return WriteOutcome::Won;
    QSqlQuery q = m_connection.exec(QStringLiteral("SELECT 1 FROM %1 WHERE Cli_ID=%2 AND rec_Codigo=%3")
                                        .arg(kTabela, QString::number(m_cliId), QString::number(recCodigo)));
    return q.next() ? WriteOutcome::Lost : WriteOutcome::NotFound;
}

WriteOutcome RecebimentoGravacao::atualizaSe(qint64 recCodigo, const QString &statusLido, const QString &sets)
{
    DbConnection::Lease lease(m_connection);
    // Any origin: the finance browser settles its own rows through the same window.
    const int n = m_connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE Cli_ID=%3 AND rec_Codigo=%4 AND rec_Status=%5")
                                           .arg(kTabela, sets, QString::number(m_cliId), QString::number(recCodigo),
                                                m_connection.formatValue(statusLido.trimmed())));
    return resultado(n, recCodigo);
}

WriteOutcome RecebimentoGravacao::altera(qint64 recCodigo, const QString &statusLido, const Alteracao &a)
{
    if (a.observacao.size() > kMaxObservacao || a.outroMeio.size() > kMaxOutroMeio)
        throw AppError(QStringLiteral("Texto longo demais para o recebimento."));
    const Pagamento pg = regraPagamento(a.letra, a.valorCentavos, a.dataConsulta, a.dataAReceber);
    auto v = [this](const QVariant &x) { return m_connection.formatValue(x); };
    const double valor = reais(a.valorCentavos);
    QStringList sets = {
        QStringLiteral("rec_DataAReceber=") + v(pg.dataAReceber),
        QStringLiteral("rec_ValorParcela=") + v(valor),
        QStringLiteral("rec_Observacao=") + v(a.observacao),
        // a single receivable takes the new value as its total; an instalment keeps its series'
        QStringLiteral("rec_ValorTotal=IF(COALESCE(rec_parcelaTotal, 1) < 2, %1, rec_ValorTotal)").arg(v(valor)),
        QStringLiteral("rec_ParcelaID=IF(COALESCE(rec_parcelaTotal, 1) < 2, 0, rec_ParcelaID)"),
        QStringLiteral("rec_TipoRecebimento=") + v(pg.tipo),
        QStringLiteral("rec_ValorRecebido=") + v(pg.valorRecebido),
        QStringLiteral("rec_DataRecebido=") + v(pg.dataRecebido),
        QStringLiteral("rec_Status=") + v(pg.status),
        QStringLiteral("rec_NotaFiscal=") + v(a.notaFiscal ? QStringLiteral("S") : QStringLiteral("N")),
        QStringLiteral("rec_ObservacaoOutroMeio=") + v(a.outroMeio),
    };
    return atualizaSe(recCodigo, statusLido, sets.join(QStringLiteral(", ")));
}

WriteOutcome RecebimentoGravacao::remove(qint64 recCodigo)
{
    DbConnection::Lease lease(m_connection);
    const int n = m_connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE Cli_ID=%2 AND rec_Codigo=%3 AND rec_OrigemInfo=%4 AND rec_Status='A'")
            .arg(kTabela, QString::number(m_cliId), QString::number(recCodigo), m_connection.formatValue(kOrigem)));
    return resultado(n, recCodigo);
}

int RecebimentoGravacao::removeSerie(qint64 parcelaId)
{
    if (parcelaId <= 0)
        return 0;
    DbConnection::Lease lease(m_connection);
    return m_connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE Cli_ID=%2 AND rec_ParcelaID=%3 AND rec_OrigemInfo=%4 AND rec_Status='A'")
            .arg(kTabela, QString::number(m_cliId), QString::number(parcelaId), m_connection.formatValue(kOrigem)));
}

WriteOutcome RecebimentoGravacao::efetua(qint64 recCodigo, const QString &statusLido, const QDate &data,
                                       qint64 valorCentavos, qint64 adicionalCentavos, const QString &observacao)
{
    if (observacao.size() > kMaxObservacao)
        throw AppError(QStringLiteral("Texto longo demais para o recebimento."));
    auto v = [this](const QVariant &x) { return m_connection.formatValue(x); };
    return atualizaSe(recCodigo, statusLido,
                      QStringLiteral("rec_Adicional=%1, rec_ValorRecebido=%2, rec_DataRecebido=%3, "
                                     "rec_Observacao=%4, rec_Status='R'")
                          .arg(v(reais(adicionalCentavos)), v(reais(valorCentavos)), v(data), v(observacao)));
}

WriteOutcome RecebimentoGravacao::marcaNaoRecebido(qint64 recCodigo, const QString &statusLido)
{
    return atualizaSe(recCodigo, statusLido, QStringLiteral("rec_Status='N'"));
}

WriteOutcome RecebimentoGravacao::reabre(qint64 recCodigo, const QString &statusLido)
{
    return atualizaSe(recCodigo, statusLido,
                      QStringLiteral("rec_ValorRecebido=0, rec_DataRecebido=NULL, rec_Status='A'"));
}

} // namespace Recebimentos

/*
 * Reads and writes check-box marks as "S" and "N" columns, one dataset row per origin. Both
 * directions reopen the same dataset for each origin in turn, so it is left on the last origin's
 * row. One transaction covers the whole loop, and commit is reached only when every origin went
 * through.
 */
#include "ConfiguracoesClinica.h"

#include "Dataset.h"
#include "DbConnection.h"
#include "TransactionGuard.h"

#include <optional>

namespace ConfiguracoesClinica {

namespace {

void abre(Dataset &ds, qint64 cliId, const QString &origem)
{
    // The dataset is closed first because it is reused with new parameters for each origin.
    ds.close();
    ds.setParam(QStringLiteral("pCliID"), cliId);
    ds.setParam(QStringLiteral("pOrigem"), origem);
    ds.open();
}

} // namespace

QList<Marcas> carrega(DbConnection &conn, Dataset &configuracoes, qint64 cliId,
                      const QList<std::pair<QString, int>> &origens)
{
    QList<Marcas> todas;
    // Opening the window reads the clinic's settings: a server that cannot be reached is told as
    // data not read, before the transaction (which only adds the rows a clinic lacks) starts.
    std::optional<DbConnection::Lease> aberta;
    {
        // The reading purpose covers just this block, while the lease, held in the optional
        // outside it, lasts until the function returns. The transaction is declared later, so it
        // is destroyed before the lease.
        const DbConnection::Proposito lendo(conn, ServerErrors::Acesso::Leitura);
        aberta.emplace(conn);
    }
    TransactionGuard tx(conn);
    for (const auto &[origem, caixas] : origens) {
        abre(configuracoes, cliId, origem);
        // A missing row is posted before its marks are read, so the loop below has a current row
        // in either case.
        if (configuracoes.isEmpty()) {
            configuracoes.append();
            configuracoes.setValue(QStringLiteral("Cli_id"), cliId);
            configuracoes.setValue(QStringLiteral("confOrigem"), origem);
            configuracoes.post();
        }
        Marcas marcas;
        // Columns count from 1 and marks from 0: with `caixas` 3, c1, c2 and c3 fill marks 0, 1
        // and 2. Anything but "S", a null included, reads as unchecked.
        for (int i = 0; i < caixas; ++i)
            marcas << (configuracoes.value(QStringLiteral("c%1").arg(i + 1)).toString() == QLatin1String("S"));
        todas << marcas;
    }
    tx.commit();
    return todas;
}

void grava(DbConnection &conn, Dataset &configuracoes, qint64 cliId, const QList<std::pair<QString, Marcas>> &origens)
{
    TransactionGuard tx(conn);
    for (const auto &[origem, marcas] : origens) {
        abre(configuracoes, cliId, origem);
        if (configuracoes.isEmpty()) {
            configuracoes.append();
            configuracoes.setValue(QStringLiteral("Cli_id"), cliId);
            configuracoes.setValue(QStringLiteral("confOrigem"), origem);
        } else {
            configuracoes.edit();
        }
        // Only as many columns as there are marks are set: {true, false} gives c1 "S" and c2 "N",
        // and leaves c3 onwards alone.
        for (int i = 0; i < marcas.size(); ++i)
            configuracoes.setValue(QStringLiteral("c%1").arg(i + 1),
                                   marcas.at(i) ? QStringLiteral("S") : QStringLiteral("N"));
        configuracoes.post();
    }
    tx.commit();
}

} // namespace ConfiguracoesClinica

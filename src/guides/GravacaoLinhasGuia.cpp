/*
 * Writes a guide's lines and expenses under the lock of the guide row. The removals and the
 * expense insert hand their work to naGuia as a lambda, which opens the transaction, checks the
 * guide and commits only on Gravado. insere and renumeraDespesas open no transaction of their own,
 * so they belong inside such a lambda.
 */
#include "GravacaoLinhasGuia.h"

#include "DbConnection.h"
#include "TransactionGuard.h"

#include <QSqlQuery>
#include <QStringList>

namespace GravacaoLinhasGuia {

namespace {

const QString kLinhas = QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos");
const QString kDespesas = QStringLiteral("vestrel35_guias.consulta_outrasdespesas");

} // namespace

// The guide row stays locked until the transaction ends, so no other desk can put the guide into a
// lot between the check and the write. The early returns leave without a commit.
Resultado naGuia(DbConnection &conn, qint64 cliId, qint64 guId, const std::function<Resultado()> &escrita)
{
    TransactionGuard tx(conn);
    QSqlQuery q = conn.exec(QStringLiteral("SELECT COALESCE(CodigoLote, 0), COALESCE(GuiFaturada, '') "
                                           "FROM vestrel35_guias.guia_tuss_novopadrao "
                                           "WHERE GuID=%1 AND Cli_ID=%2 FOR UPDATE")
                                .arg(guId)
                                .arg(cliId));
    if (!q.next())
        return Resultado::NaoEncontrada;
    // COALESCE turns a NULL lot into 0 and a NULL mark into an empty text, so a guide with neither
    // is free; lot 12 or mark S alone is enough to refuse it.
    if (q.value(0).toLongLong() > 0 || q.value(1).toString() == QLatin1String("S"))
        return Resultado::EmLote;
    const Resultado r = escrita();
    if (r == Resultado::Gravado)
        tx.commit();
    return r;
}

// Names and values are gathered in one loop because the INSERT matches them by position.
qint64 insere(DbConnection &conn, const QString &tabela, const LinhaProcedimento::Colunas &colunas)
{
    QStringList nomes, valores;
    for (const auto &c : colunas) {
        nomes << c.first;
        valores << conn.formatValue(c.second);
    }
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    // LAST_INSERT_ID belongs to the connection and changes with its next insert, so it is read at
    // once. 0 is returned when the query gives no row.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

Resultado removeLinha(DbConnection &conn, qint64 cliId, qint64 guId, qint64 guiProcedId)
{
    return naGuia(conn, cliId, guId, [&] {
        // This second lock keeps the payout mark from changing between the check and the DELETE.
        QSqlQuery q = conn.exec(QStringLiteral("SELECT COALESCE(PRepasseF, '') FROM %1 "
                                               "WHERE GuiProcedID=%2 AND GuiID=%3 FOR UPDATE")
                                    .arg(kLinhas)
                                    .arg(guiProcedId)
                                    .arg(guId));
        if (!q.next())
            return Resultado::Sumiu;
        if (q.value(0).toString().trimmed() == QLatin1String("F"))
            return Resultado::Repassado;
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE GuiProcedID=%2 AND GuiID=%3")
                         .arg(kLinhas)
                         .arg(guiProcedId)
                         .arg(guId));
        return Resultado::Gravado;
    });
}

// The variable outlives the statement on its connection, so it is set to 0 first. Rows of kinds
// 05, 01 and 07 get 2, 1 and 3; Out_ID settles ties, and rows of other kinds keep their number.
void renumeraDespesas(DbConnection &conn, qint64 cliId, qint64 guId)
{
    conn.execute(QStringLiteral("SET @vestrel_seq := 0; "
                                "UPDATE %1 SET Out_sequencialItem = (@vestrel_seq := @vestrel_seq + 1) "
                                "WHERE GuID=%2 AND Cli_ID=%3 AND Out_dm_outrasDespesas IN ('01', '05', '07') "
                                "ORDER BY Out_dm_outrasDespesas, Out_descricaoProcedimento, Out_ID")
                     .arg(kDespesas)
                     .arg(guId)
                     .arg(cliId));
}

Resultado insereDespesa(DbConnection &conn, qint64 cliId, qint64 guId, const LinhaProcedimento::Colunas &colunas,
                        qint64 *outId)
{
    return naGuia(conn, cliId, guId, [&] {
        const qint64 id = insere(conn, kDespesas, colunas);
        renumeraDespesas(conn, cliId, guId);
        // Filled before naGuia commits, so the key counts only once the call has returned Gravado.
        // outId may be null.
        if (outId)
            *outId = id;
        return Resultado::Gravado;
    });
}

Resultado removeDespesa(DbConnection &conn, qint64 cliId, qint64 guId, qint64 outId)
{
    return naGuia(conn, cliId, guId, [&] {
        const int n = conn.execute(QStringLiteral("DELETE FROM %1 WHERE Out_ID=%2 AND GuID=%3 AND Cli_ID=%4")
                                       .arg(kDespesas)
                                       .arg(outId)
                                       .arg(guId)
                                       .arg(cliId));
        // Nothing was deleted, so the numbers need no update and the transaction ends without a
        // commit.
        if (n == 0)
            return Resultado::Sumiu;
        renumeraDespesas(conn, cliId, guId);
        return Resultado::Gravado;
    });
}

} // namespace GravacaoLinhasGuia

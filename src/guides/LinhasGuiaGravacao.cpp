/*
 * Adds and removes a guide's procedure lines and other-expense rows. Each public write hands a
 * calculation to aplica, which runs it on the locked guide; the calculation describes procedure
 * lines in the Alteracao and puts expense statements in its depois callback. A refusal sets the
 * outcome and returns an empty change, so nothing is written. After an expense row is inserted or
 * deleted, the rows are renumbered and then summed into the guide.
 */
#include "LinhasGuiaGravacao.h"

#include "DbConnection.h"
#include "GuiaAlteracao.h"
#include "SqlComando.h"
#include "SqlDinheiro.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace LinhasGuiaGravacao {

namespace {

const QString kDespesas = QStringLiteral("vestrel35_guias.consulta_outrasdespesas");

// One change of the guide with the lot test of the lines.
Resultado
aplica(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia,
       const std::function<GuiaAlteracao::Alteracao(const GuiaAlteracao::GuiaTravada &, Resultado &)> &calculo)
{
    return alteraGuia<Resultado>(conn, cliId, guId, tipoGuia, calculo);
}

// The map orders the columns by name, and a column named twice keeps its last value.
QVariantMap mapa(const LinhaProcedimento::Colunas &colunas)
{
    QVariantMap m;
    for (const auto &c : colunas)
        m.insert(c.first, c.second);
    return m;
}

} // namespace

Resultado gravaUnidades(DbConnection &conn, qint64 cliId, qint64 guId, int unidades,
                        const std::function<LinhaProcedimento::Colunas(const LinhaProcedimento::Contagem &)> &linha)
{
    return aplica(conn, cliId, guId, {}, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &) {
        // The new lines are not in the database while the calculation runs, so the count is kept
        // in memory, starting from the lines of the locked guide.
        QList<LinhaProcedimento::LinhaContada> contadas;
        for (const QSqlRecord &l : g.linhas)
            contadas << LinhaProcedimento::LinhaContada{l.value(QStringLiteral("CodigoProcedimento")).toString(),
                                                        l.value(QStringLiteral("CodigoOpCPF")).toString(),
                                                        l.value(QStringLiteral("Qtde")).toInt()};
        // Holds contadas by reference, so it sees the units added later in the loop. With two
        // lines of the code and professional on the guide, three new units are priced with counts
        // 2, 3 and 4.
        const LinhaProcedimento::Contagem conta = [&](const QString &codigo, const QString &prof) {
            return LinhaProcedimento::contaRepeticoes(contadas, codigo, prof);
        };
        GuiaAlteracao::Alteracao a;
        for (int i = 0; i < unidades; ++i) {
            const QVariantMap nova = mapa(linha(conta));
            // The unit is counted from the columns just built, so `linha` must name the code, the
            // professional's code and the quantity under these names. A missing one would read as
            // empty or 0 and distort the count of the next units.
            contadas << LinhaProcedimento::LinhaContada{nova.value(QStringLiteral("CodigoProcedimento")).toString(),
                                                        nova.value(QStringLiteral("CodigoOpCPF")).toString(),
                                                        nova.value(QStringLiteral("Qtde")).toInt()};
            a.linhasNovas << nova;
        }
        a.somaTotais = true;
        return a;
    });
}

Resultado removeLinha(DbConnection &conn, qint64 cliId, qint64 guId, qint64 guiProcedId)
{
    return aplica(conn, cliId, guId, {}, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &r) {
        GuiaAlteracao::Alteracao a;
        // An empty record means that the guide no longer has this line. Neither refusal fills the
        // change, and alteraGuia then returns the outcome left in r.
        const QSqlRecord l = g.linha(guiProcedId);
        if (l.isEmpty())
            r = Resultado::Sumiu;
        else if (l.value(QStringLiteral("PRepasseF")).toString().trimmed() == QLatin1String("F"))
            r = Resultado::Repassado;
        else {
            a.linhasRemovidas << guiProcedId;
            a.somaTotais = true;
        }
        return a;
    });
}

void somasDespesas(SqlComando &alteracaoDaGuia, qint64 cliId, qint64 guId)
{
    // The kind is joined into the text, so it must stay a constant of this function; the guide and
    // the clinic go as parameters.
    const auto soma = [](const char *tipo) -> QString {
        return QStringLiteral("(SELECT ") + SqlDinheiro::aoCentavo(QStringLiteral("SUM(D.Out_valorTotal)"))
               + QStringLiteral(" FROM vestrel35_guias.consulta_outrasdespesas D WHERE D.GuID = :guiaDespesas "
                                "AND D.Cli_ID = :cliDespesas AND D.Out_dm_outrasDespesas = '")
               + QLatin1String(tipo) + QStringLiteral("')");
    };
    // The three subqueries share these two parameters. Their names differ from :guia and :cli,
    // which the callers bind for the WHERE of their own UPDATE.
    alteracaoDaGuia.expressao(QStringLiteral("VrTotalGases"), soma("01"))
        .expressao(QStringLiteral("VrTotalDiarias"), soma("05"))
        .expressao(QStringLiteral("VrTotalTaxasAlugueis"), soma("07"))
        .param(QStringLiteral("guiaDespesas"), guId)
        .param(QStringLiteral("cliDespesas"), cliId);
}

QString sqlDespesas()
{
    // Out_ID as the last key settles ties between rows of the same kind and description. The
    // filter and the order must match renumeraDespesas, otherwise the list would show its numbers
    // out of sequence.
    return QStringLiteral("SELECT * FROM vestrel35_guias.consulta_outrasdespesas WHERE GuID=:pGuID AND Cli_ID=:pCliID "
                          "AND Out_dm_outrasDespesas IN ('01', '05', '07') "
                          "ORDER BY Out_dm_outrasDespesas, Out_descricaoProcedimento, Out_ID");
}

namespace {

// The guide's other-expense totals summed from its rows; the general total follows in the same
// change (somaTotais).
void somaDespesas(DbConnection &conn, qint64 cliId, qint64 guId)
{
    SqlComando alteracao = SqlComando::altera(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"));
    somasDespesas(alteracao, cliId, guId);
    alteracao.onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli"))
        .param(QStringLiteral("guia"), guId)
        .param(QStringLiteral("cli"), cliId)
        .executa();
}

// Out_sequencialItem 1, 2, 3 ... over the guide's rows of kinds "01", "05", "07", in the list's
// order (sqlDespesas).
void renumeraDespesas(DbConnection &conn, qint64 cliId, qint64 guId)
{
    // A user variable lives as long as the connection, so without this reset a second renumbering
    // would go on from the last number. Rows "07 C", "01 B" and "01 A" become 3, 2 and 1.
    conn.execute(QStringLiteral("SET @vestrel_seq := 0"));
    SqlComando::comando(conn, QStringLiteral("UPDATE vestrel35_guias.consulta_outrasdespesas "
                                             "SET Out_sequencialItem = (@vestrel_seq := @vestrel_seq + 1) "
                                             "WHERE GuID = :guia AND Cli_ID = :cli "
                                             "AND Out_dm_outrasDespesas IN ('01', '05', '07') "
                                             "ORDER BY Out_dm_outrasDespesas, Out_descricaoProcedimento, Out_ID"))
        .param(QStringLiteral("guia"), guId)
        .param(QStringLiteral("cli"), cliId)
        .executa();
}

} // namespace

Resultado insereDespesa(DbConnection &conn, qint64 cliId, qint64 guId, const LinhaProcedimento::Colunas &colunas,
                        qint64 *outId)
{
    return aplica(conn, cliId, guId, QStringLiteral("S"), [&](const GuiaAlteracao::GuiaTravada &, Resultado &) {
        GuiaAlteracao::Alteracao a;
        // This callback runs after the calculation has returned. Its references may therefore
        // reach the parameters of insereDespesa, but not a local of the calculation such as `a`.
        a.depois = [&](DbConnection &c, int) {
            SqlComando insercao = SqlComando::insere(c, kDespesas);
            for (const auto &col : colunas)
                insercao.valor(col.first, col.second);
            // The key is handed out before the renumbering and the sums have run, so the caller
            // may rely on *outId only when the outcome is Gravado.
            const qint64 novo = insercao.executaNovaChave();
            if (outId)
                *outId = novo;
            // Both steps need the row in the table: the first gives it its place in the sequence,
            // the second takes its value into the totals.
            renumeraDespesas(c, cliId, guId);
            somaDespesas(c, cliId, guId);
        };
        a.somaTotais = true;
        return a;
    });
}

Resultado removeDespesa(DbConnection &conn, qint64 cliId, qint64 guId, qint64 outId)
{
    return aplica(conn, cliId, guId, QStringLiteral("S"), [&](const GuiaAlteracao::GuiaTravada &, Resultado &r) {
        GuiaAlteracao::Alteracao a;
        // Matching all three keys makes a row of another guide or clinic count as gone. FOR UPDATE
        // keeps the row locked until the transaction ends, so it cannot vanish between this test
        // and the delete.
        QSqlQuery q =
            SqlComando::seleciona(conn, QStringLiteral("SELECT Out_ID FROM vestrel35_guias.consulta_outrasdespesas "
                                                       "WHERE Out_ID = :despesa AND GuID = :guia AND Cli_ID = :cli "
                                                       "FOR UPDATE"))
                .param(QStringLiteral("despesa"), outId)
                .param(QStringLiteral("guia"), guId)
                .param(QStringLiteral("cli"), cliId)
                .abre();
        if (!q.next()) {
            r = Resultado::Sumiu;
            return a;
        }
        a.depois = [&](DbConnection &c, int) {
            SqlComando::exclui(c, kDespesas)
                .onde(QStringLiteral("Out_ID = :despesa AND GuID = :guia AND Cli_ID = :cli"))
                .param(QStringLiteral("despesa"), outId)
                .param(QStringLiteral("guia"), guId)
                .param(QStringLiteral("cli"), cliId)
                .executa();
            // Closes the gap: after row 2 of 1, 2, 3 is deleted, the old 3 becomes 2.
            renumeraDespesas(c, cliId, guId);
            somaDespesas(c, cliId, guId);
        };
        a.somaTotais = true;
        return a;
    });
}

} // namespace LinhasGuiaGravacao

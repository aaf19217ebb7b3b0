#include "LinhasGuiaGravacao.h"

#include "DbConnection.h"
#include "GuiaAlteracao.h"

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
        QList<LinhaProcedimento::LinhaContada> contadas;
        for (const QSqlRecord &l : g.linhas)
            contadas << LinhaProcedimento::LinhaContada{l.value(QStringLiteral("CodigoProcedimento")).toString(),
                                                        l.value(QStringLiteral("CodigoOpCPF")).toString(),
                                                        l.value(QStringLiteral("Qtde")).toInt()};
        const LinhaProcedimento::Contagem conta = [&](const QString &codigo, const QString &prof) {
            return LinhaProcedimento::contaRepeticoes(contadas, codigo, prof);
        };
        GuiaAlteracao::Alteracao a;
        for (int i = 0; i < unidades; ++i) {
            const QVariantMap nova = mapa(linha(conta));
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

QStringList somasDespesas(DbConnection &conn, qint64 cliId, qint64 guId)
{
    const auto soma = [&](const char *tipo) {
        return QStringLiteral("(SELECT ROUND(COALESCE(SUM(D.Out_valorTotal), 0), 2) FROM %1 D WHERE D.GuID=%2 "
                              "AND D.Cli_ID=%3 AND D.Out_dm_outrasDespesas=%4)")
            .arg(kDespesas, QString::number(guId), QString::number(cliId), conn.formatValue(QLatin1String(tipo)));
    };
    return {QStringLiteral("VrTotalGases=") + soma("01"), QStringLiteral("VrTotalDiarias=") + soma("05"),
            QStringLiteral("VrTotalTaxasAlugueis=") + soma("07")};
}

QString sqlDespesas()
{
    return QStringLiteral("SELECT * FROM %1 WHERE GuID=:pGuID AND Cli_ID=:pCliID "
                          "AND Out_dm_outrasDespesas IN ('01', '05', '07') "
                          "ORDER BY Out_dm_outrasDespesas, Out_descricaoProcedimento, Out_ID")
        .arg(kDespesas);
}

namespace {

// The guide's other-expense totals summed from its rows; the general total follows in the same
// change (somaTotais).
void somaDespesas(DbConnection &conn, qint64 cliId, qint64 guId)
{
    conn.execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET %1 WHERE GuID=%2 AND Cli_ID=%3")
                     .arg(somasDespesas(conn, cliId, guId).join(QStringLiteral(", ")), QString::number(guId),
                          QString::number(cliId)));
}

// Out_sequencialItem 1, 2, 3 ... over the guide's rows of kinds "01", "05", "07", in the list's
// order (sqlDespesas).
void renumeraDespesas(DbConnection &conn, qint64 cliId, qint64 guId)
{
    conn.execute(QStringLiteral("SET @vestrel_seq := 0"));
    conn.execute(QStringLiteral("UPDATE %1 SET Out_sequencialItem = (@vestrel_seq := @vestrel_seq + 1) "
                                "WHERE GuID=%2 AND Cli_ID=%3 AND Out_dm_outrasDespesas IN ('01', '05', '07') "
                                "ORDER BY Out_dm_outrasDespesas, Out_descricaoProcedimento, Out_ID")
                     .arg(kDespesas)
                     .arg(guId)
                     .arg(cliId));
}

} // namespace

Resultado insereDespesa(DbConnection &conn, qint64 cliId, qint64 guId, const LinhaProcedimento::Colunas &colunas,
                        qint64 *outId)
{
    return aplica(conn, cliId, guId, QStringLiteral("S"), [&](const GuiaAlteracao::GuiaTravada &, Resultado &) {
        GuiaAlteracao::Alteracao a;
        a.depois = [&](DbConnection &c, int) {
            QStringList nomes, valores;
            for (const auto &col : colunas) {
                nomes << GuiaAlteracao::coluna(c, kDespesas, col.first);
                valores << c.formatValue(col.second);
            }
            c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(kDespesas, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
            QSqlQuery q = c.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
            if (outId)
                *outId = q.next() ? q.value(0).toLongLong() : 0;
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
        QSqlQuery q =
            conn.exec(QStringLiteral("SELECT Out_ID FROM %1 WHERE Out_ID=%2 AND GuID=%3 AND Cli_ID=%4 FOR UPDATE")
                          .arg(kDespesas)
                          .arg(outId)
                          .arg(guId)
                          .arg(cliId));
        if (!q.next()) {
            r = Resultado::Sumiu;
            return a;
        }
        a.depois = [&](DbConnection &c, int) {
            c.execute(QStringLiteral("DELETE FROM %1 WHERE Out_ID=%2 AND GuID=%3 AND Cli_ID=%4")
                          .arg(kDespesas)
                          .arg(outId)
                          .arg(guId)
                          .arg(cliId));
            renumeraDespesas(c, cliId, guId);
            somaDespesas(c, cliId, guId);
        };
        a.somaTotais = true;
        return a;
    });
}

} // namespace LinhasGuiaGravacao

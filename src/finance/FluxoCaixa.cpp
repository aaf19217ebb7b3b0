/*
 * Lists a clinic's payables and receivables together and totals them, by running one UNION ALL
 * text twice: once sorted for the rows, once wrapped in sums. Consulta::pesquisa gets that text
 * from linhas and binds it through prepara, and both choose by whether the filter has a month, so
 * placeholders and bound values stay matched. Rows are read by column position, so the column
 * order in both halves of the union and in pesquisa has to change together.
 */
#include "FluxoCaixa.h"

#include "Dataset.h"
#include "DinheiroBanco.h"
#include "SqlComando.h"

#include <QSqlQuery>

namespace FluxoCaixa {

namespace {

// One filter for the list and every sum: the clinic, the status the two boxes leave in, and a
// month (as the range of its days, so the due-day indexes serve) or the typed text.
const QString kPagamentos = QStringLiteral(
    "SELECT 'P' AS Tipo, pag_DataVencimento AS Data, pag_DescreveOrigem AS Descricao, pag_Fornecedor AS Descricao2, "
    "pag_parcela AS Parcela, pag_parcelaTotal AS TotalParcela, pag_ValorParcela * -1 AS Valor, "
    "pag_ValorPago * -1 AS Final FROM vestrel35_clientes.pagamentos WHERE Cli_ID = :cli AND (:pagTodos = 1 OR "
    "pag_Status = 'P') AND ");
// The end is exclusive: for March 2025 the range is from 1 March up to but not including 1 April,
// so a due date stored with a time on 31 March still counts.
const QString kPagamentosMes = QStringLiteral("pag_DataVencimento >= :ini AND pag_DataVencimento < :fim");
const QString kPagamentosTexto =
    QStringLiteral("(pag_DescreveOrigem LIKE :txt OR pag_Descricao LIKE :txt OR pag_Fornecedor LIKE :txt OR "
                   "pag_NotaNumero LIKE :txt)");
// The columns must keep the order and number of kPagamentos, since a UNION pairs them by position
// and takes the names from the first SELECT.
const QString kRecebimentos = QStringLiteral(
    "SELECT 'R' AS Tipo, rec_DataAReceber AS Data, rec_DescreveOrigem AS Descricao, rec_descricao AS Descricao2, "
    "rec_parcela AS Parcela, rec_parcelaTotal AS TotalParcela, rec_ValorParcela AS Valor, "
    "rec_ValorRecebido AS Final FROM vestrel35_clientes.recebimentos WHERE Cli_ID = :cli AND (:recTodos = 1 OR "
    "rec_Status = 'R') AND ");
const QString kRecebimentosMes = QStringLiteral("rec_DataAReceber >= :ini AND rec_DataAReceber < :fim");
const QString kRecebimentosTexto =
    QStringLiteral("(rec_DescreveOrigem LIKE :txt OR rec_descricao LIKE :txt OR rec_Observacao LIKE :txt)");

// UNION ALL keeps two instalments that look identical; a plain UNION would merge them and lower
// the totals.
QString linhas(bool porMes)
{
    return kPagamentos + (porMes ? kPagamentosMes : kPagamentosTexto) + QStringLiteral(" UNION ALL ") + kRecebimentos
           + (porMes ? kRecebimentosMes : kRecebimentosTexto);
}

SqlComando prepara(SqlComando c, qint64 cli, const Filtro &f)
{
    c.param(QStringLiteral("cli"), cli)
        .param(QStringLiteral("pagTodos"), f.pagarTodos ? 1 : 0)
        .param(QStringLiteral("recTodos"), f.receberTodos ? 1 : 0);
    if (f.mes) {
        // addMonths carries over the year, so month 12 of 2025 ends at 1 January 2026.
        const QDate ini(f.mes->ano, f.mes->mes, 1);
        c.param(QStringLiteral("ini"), ini.startOfDay()).param(QStringLiteral("fim"), ini.addMonths(1).startOfDay());
    } else {
        // The wildcard is added after escaping, so it alone acts as one and the match is on the
        // beginning of the column.
        c.param(QStringLiteral("txt"), QString(Dataset::escapeLike(f.texto) + QLatin1Char('%')));
    }
    return c;
}

// Keeps NULL apart from a real zero, for single rows as well as for sums.
std::optional<Dinheiro> dinheiro(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<Dinheiro>(DinheiroBanco::le(v));
}

} // namespace

QString Mes::data() const
{
    return QString::number(mes) + QLatin1Char('/') + QString::number(ano);
}

Mes mesDe(const QDate &dia)
{
    return {dia.month(), dia.year()};
}

QString textoTipo(const QString &tipo)
{
    if (tipo == QLatin1String("P"))
        return QStringLiteral("Pagamento");
    if (tipo == QLatin1String("R"))
        return QStringLiteral("Recebimento");
    return tipo;
}

Consulta::Consulta(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId) {}

QList<Mes> Consulta::meses() const
{
    // Plain UNION drops duplicates here, so a month with both payables and receivables appears
    // once.
    QSqlQuery q = SqlComando::seleciona(m_connection,
                                        QStringLiteral("SELECT M, A FROM (SELECT MONTH(pag_DataVencimento) AS M, "
                                                       "YEAR(pag_DataVencimento) AS A FROM "
                                                       "vestrel35_clientes.pagamentos WHERE Cli_ID = :cli UNION "
                                                       "SELECT MONTH(rec_DataAReceber), YEAR(rec_DataAReceber) FROM "
                                                       "vestrel35_clientes.recebimentos WHERE Cli_ID = :cli) X ORDER "
                                                       "BY A DESC, M DESC"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .abre();
    QList<Mes> r;
    while (q.next())
        r << Mes{q.value(0).toInt(), q.value(1).toInt()};
    return r;
}

Resultado Consulta::pesquisa(const Filtro &f) const
{
    const QString uniao = linhas(f.mes.has_value());
    Resultado r;
    {
        // On the same date payables come before receivables, as 'P' sorts before 'R'.
        QSqlQuery q = prepara(SqlComando::seleciona(m_connection, uniao + QStringLiteral(" ORDER BY Data, Tipo")),
                              m_cliId, f)
                          .abre();
        while (q.next())
            r.linhas << Linha{q.value(0).toString(), q.value(1).toDateTime(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toInt(),      q.value(5).toInt(),
                              dinheiro(q.value(6)),  dinheiro(q.value(7))};
    }
    // SUM skips the NULL that IF gives for the other type, so a list without receivables has no
    // inflow total instead of zero. A receivable of 100 and a payable of 40 give 100, -40 and 60
    // for the instalments.
    QSqlQuery s = prepara(SqlComando::seleciona(
                              m_connection,
                              QStringLiteral("SELECT SUM(IF(Tipo = 'R', Valor, NULL)), SUM(IF(Tipo = 'R', Final, "
                                             "NULL)), SUM(IF(Tipo = 'P', Valor, NULL)), SUM(IF(Tipo = 'P', Final, "
                                             "NULL)), SUM(Valor), SUM(Final) FROM (")
                                  + uniao + QStringLiteral(") X")),
                          m_cliId, f)
                      .abre();
    if (s.next())
        r.totais = {dinheiro(s.value(0)), dinheiro(s.value(1)), dinheiro(s.value(2)),
                    dinheiro(s.value(3)), dinheiro(s.value(4)), dinheiro(s.value(5))};
    return r;
}

} // namespace FluxoCaixa

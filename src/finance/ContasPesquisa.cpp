#include "ContasPesquisa.h"

#include "Dataset.h"

namespace ContasPesquisa {

namespace {

struct Colunas
{
    const char *tabela;
    const char *data;
    const char *status;
    const char *grupo;
    const char *aberto;
};

const Colunas &colunas(Conta conta)
{
    static const Colunas receber{"vestrel35_clientes.recebimentos", "rec_DataAReceber", "rec_Status", "rec_ParcelaID",
                                 "A"};
    static const Colunas pagar{"vestrel35_clientes.pagamentos", "pag_DataVencimento", "pag_Status", "pag_parcelaID",
                               "A"};
    return conta == Conta::Receber ? receber : pagar;
}

QString c(const char *s)
{
    return QString::fromLatin1(s);
}

Condicao base(qint64 cliId)
{
    return {QStringLiteral("WHERE Cli_ID=:pCLiID "), {{QStringLiteral("pCLiID"), cliId}}};
}

// [de 00:00, ate + 1 day 00:00): every moment of the days from `de` to `ate`.
void dias(Condicao &r, Conta conta, const QDate &de, const QDate &ate)
{
    r.where += QStringLiteral("AND %1 >= :pDe AND %1 < :pAteExclusive ").arg(c(colunas(conta).data));
    r.parametros.insert(QStringLiteral("pDe"), QDateTime(de, QTime(0, 0)));
    r.parametros.insert(QStringLiteral("pAteExclusive"), QDateTime(ate.addDays(1), QTime(0, 0)));
}

void aberto(Condicao &r, Conta conta)
{
    r.where += QStringLiteral("AND %1=:pStatus ").arg(c(colunas(conta).status));
    r.parametros.insert(QStringLiteral("pStatus"), c(colunas(conta).aberto));
}

} // namespace

Condicao mes(Conta conta, qint64 cliId, int m, int ano)
{
    Condicao r = base(cliId);
    const QDate primeiro(ano, m, 1);
    dias(r, conta, primeiro, primeiro.addMonths(1).addDays(-1));
    return r;
}

Condicao vencidos(Conta conta, qint64 cliId, const QDate &hoje)
{
    Condicao r = base(cliId);
    r.where += QStringLiteral("AND %1 < :pHoje ").arg(c(colunas(conta).data));
    r.parametros.insert(QStringLiteral("pHoje"), QDateTime(hoje, QTime(0, 0)));
    aberto(r, conta);
    return r;
}

Condicao aReceber(qint64 cliId)
{
    Condicao r = base(cliId);
    aberto(r, Conta::Receber);
    return r;
}

Condicao aVencer(qint64 cliId, const QDate &hoje)
{
    Condicao r = base(cliId);
    dias(r, Conta::Pagar, hoje, hoje.addDays(7));
    aberto(r, Conta::Pagar);
    return r;
}

Condicao grupo(Conta conta, qint64 cliId, qint64 grupoId)
{
    Condicao r = base(cliId);
    // a group key of 0 is a single row, never a group: nothing is listed
    r.where += QStringLiteral("AND %1=:pGrupo AND %1 > 0 ").arg(c(colunas(conta).grupo));
    r.parametros.insert(QStringLiteral("pGrupo"), grupoId);
    return r;
}

std::variant<Condicao, QString> combinada(Conta conta, qint64 cliId, const Filtro &f)
{
    if (!f.comTexto && f.periodo == Filtro::Periodo::Nenhum)
        return kMsgSemOpcao;
    const QString texto = f.texto.trimmed().left(kMaxTextoPesquisa);
    if (f.comTexto && texto.isEmpty())
        return kMsgSemTexto;
    Condicao r = base(cliId);
    if (f.comTexto) {
        // receivables: anywhere in the column; payables: from its beginning
        const QString inicio = Dataset::escapeLike(texto) + QLatin1Char('%');
        const QString padrao = conta == Conta::Receber ? QLatin1Char('%') + inicio : inicio;
        const QStringList campos = conta == Conta::Receber
                                       ? QStringList{"rec_DescreveOrigem", "rec_Descricao", "rec_Observacao"}
                                       : QStringList{"pag_DescreveOrigem", "pag_Descricao", "pag_Observacao",
                                                     "pag_Fornecedor", "pag_NotaNumero"};
        QStringList partes;
        for (const QString &campo : campos) {
            partes << campo + QStringLiteral(" LIKE :p") + campo;
            r.parametros.insert(QStringLiteral("p") + campo, padrao);
        }
        r.where += QStringLiteral("AND (") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    }
    if (f.periodo == Filtro::Periodo::Intervalo)
        dias(r, conta, f.de, f.ate);
    else if (f.periodo == Filtro::Periodo::Dia)
        dias(r, conta, f.dia, f.dia);
    return r;
}

QString sqlLista(Conta conta, const Condicao &cond)
{
    if (conta == Conta::Receber)
        return QStringLiteral(
                   "SELECT *, CASE rec_TipoRecebimento WHEN 'D' THEN 'Dinheiro' WHEN 'C' THEN 'Cartão Debito' "
                   "WHEN 'E' THEN 'Cartão Credito' WHEN 'Q' THEN 'Cheque' WHEN 'T' THEN 'Transferencia' "
                   "WHEN 'O' THEN 'Outro' ELSE 'Não Informado' END AS `Tipo de Recebimento` "
                   "FROM vestrel35_clientes.recebimentos ")
               + cond.where + QStringLiteral("ORDER BY rec_DataAReceber, rec_Descricao, rec_parcela, rec_Codigo");
    return QStringLiteral("SELECT * FROM vestrel35_clientes.pagamentos ") + cond.where
           + QStringLiteral("ORDER BY pag_DataVencimento, pag_Descricao, pag_parcela, pag_Codigo");
}

QString sqlSoma(Conta conta, const Condicao &cond)
{
    if (conta == Conta::Receber)
        return QStringLiteral("SELECT SUM(rec_ValorParcela) AS `SUM(rec_ValorParcela)`, SUM(rec_ValorRecebido) AS "
                              "`SUM(rec_ValorRecebido)` FROM vestrel35_clientes.recebimentos ")
               + cond.where;
    return QStringLiteral("SELECT SUM(pag_ValorParcela) AS `SUM(pag_ValorParcela)`, SUM(pag_ValorAdicional) AS "
                          "`SUM(pag_ValorAdicional)`, SUM(pag_ValorDesconto) AS `SUM(pag_ValorDesconto)`, SUM(pag_Multa) "
                          "AS `SUM(pag_Multa)`, SUM(pag_ValorPago) AS `SUM(pag_ValorPago)` FROM "
                          "vestrel35_clientes.pagamentos ")
           + cond.where;
}

void aplica(Dataset &lista, Dataset &soma, Conta conta, const Condicao &cond)
{
    for (auto [ds, sql] : {std::pair{&lista, sqlLista(conta, cond)}, std::pair{&soma, sqlSoma(conta, cond)}}) {
        if (ds->isOpen() && ds->state() != Dataset::State::Browse)
            ds->cancel();
        ds->close();
        ds->setSql(sql);
        for (auto it = cond.parametros.cbegin(); it != cond.parametros.cend(); ++it)
            ds->setParam(it.key(), it.value());
        ds->open();
    }
}

} // namespace ContasPesquisa

#include "ImplantesRegras.h"

#include "Dataset.h"

namespace ImplantesRegras {

std::optional<int> numeroProposto(const std::optional<QVariantMap> &linha, qint64 pacCodigo)
{
    if (!linha)
        return std::nullopt;
    const QVariant numero = linha->value(QStringLiteral("Imp_Numero"));
    bool ok = false;
    const int n = numero.toInt(&ok);
    if (numero.isNull() || !ok)
        return std::nullopt;
    if (linha->value(QStringLiteral("pac_codigo")).toLongLong() == pacCodigo)
        return n;
    return n + 1;
}

std::optional<QVariantMap> ultimoNumero(DbConnection &conn, qint64 cliId, qint64 pacCodigo)
{
    Dataset q(&conn);
    q.setSql(QStringLiteral("CALL sp_retultimonumimplante(:pCliID,:pPacCodigo) "));
    q.setParam(QStringLiteral("pCliID"), cliId);
    q.setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    QVariantMap m;
    m.insert(QStringLiteral("pac_codigo"), q.value(QStringLiteral("pac_codigo")));
    m.insert(QStringLiteral("Imp_Numero"), q.value(QStringLiteral("Imp_Numero")));
    return m;
}

QStringList camposRecusados(const QVariantMap &v)
{
    auto texto = [&v](const char *c) { return v.value(QLatin1String(c)).toString().trimmed(); };
    auto vazio = [&v](const char *c) {
        const QVariant x = v.value(QLatin1String(c));
        return x.isNull() || x.toString().trimmed().isEmpty();
    };
    QStringList recusados;
    if (texto("Imp_Numero").isEmpty())
        recusados << QStringLiteral("Imp_Numero");
    if (texto("Imp_TipoIH").isEmpty())
        recusados << QStringLiteral("Imp_TipoIH");
    if (vazio("ImpData"))
        recusados << QStringLiteral("ImpData");
    if (vazio("Imp_DataProxContato"))
        recusados << QStringLiteral("Imp_DataProxContato");
    if (texto("Imp_Solucao").isEmpty())
        recusados << QStringLiteral("Imp_Solucao");
    else if (texto("Imp_Solucao") == QLatin1String("R") && vazio("Imp_DataRenovacao"))
        recusados << QStringLiteral("Imp_DataRenovacao");
    if (texto("ImpEsqColocaRetira").isEmpty())
        recusados << QStringLiteral("ImpEsqColocaRetira");
    if (texto("ImpDirColocaRetira").isEmpty())
        recusados << QStringLiteral("ImpDirColocaRetira");
    return recusados;
}

QColor corLinha(const QString &contatoBruto, const QString &solucaoBruta)
{
    const QString contato = contatoBruto.trimmed();
    if (contato == QLatin1String("N"))
        return QColor(255, 251, 240);
    QColor cor;
    if (contato == QLatin1String("S") || contato == QLatin1String("W") || contato == QLatin1String("T")
        || contato == QLatin1String("O"))
        cor = QColor(227, 244, 253);
    const QString solucao = solucaoBruta.trimmed();
    if (solucao == QLatin1String("R"))
        cor = QColor(196, 236, 189);
    else if (solucao == QLatin1String("N"))
        cor = QColor(255, 185, 185);
    else if (solucao == QLatin1String("A"))
        cor = QColor(156, 174, 245);
    else if (solucao == QLatin1String("G"))
        cor = QColor(255, 255, 187);
    else if (solucao == QLatin1String("E"))
        cor = QColor(240, 79, 83);
    return cor;
}

Consulta consultaRelatorio(const Filtros &f, qint64 cliId)
{
    Consulta c;
    c.sql = QStringLiteral(
        "SELECT I.*, P.Pac_Codigo, P.Pac_Nome, P.Pac_Fone1, P.Pac_Fone2, M.Med_Nome, "
        "CASE I.Imp_Solucao WHEN 'L' THEN 'Nenhuma' WHEN 'R' THEN 'Renovada' WHEN 'N' THEN 'Não Renovar' "
        "WHEN 'A' THEN 'Agendado' WHEN 'G' THEN 'Aguardando retorno' WHEN 'E' THEN 'Entrar em contato' "
        "ELSE 'Nenhuma' END AS `Solucao Tomada`, "
        "CASE I.ImpEsqColocaRetira WHEN 'C' THEN 'Colocado' WHEN 'R' THEN 'Retirado' "
        "WHEN 'E' THEN 'Retirado e Colocado' ELSE ' ' END AS `Lado Esquerdo`, "
        "CASE I.ImpDirColocaRetira WHEN 'C' THEN 'Colocado' WHEN 'R' THEN 'Retirado' "
        "WHEN 'E' THEN 'Retirado e Colocado' ELSE ' ' END AS `Lado Direito` "
        "FROM vestrel35_clientes.implantes I "
        "LEFT OUTER JOIN vestrel35_clientes.cad_paciente P ON I.pac_codigo = P.Pac_Codigo "
        "LEFT OUTER JOIN vestrel35_clientes.cad_medicos M ON I.Med_ID = M.Med_ID "
        "WHERE P.Cli_ID = :pCliID AND I.ImpStatus = :pImpStatus");
    c.params.insert(QStringLiteral("pCliID"), cliId);
    c.params.insert(QStringLiteral("pImpStatus"), f.status);
    auto prefixo = [&c](const std::optional<QString> &texto, const char *condicao, const char *param) {
        if (!texto)
            return;
        c.sql += QStringLiteral(" AND ") + QLatin1String(condicao);
        c.params.insert(QLatin1String(param), QString(Dataset::escapeLike(*texto) + QLatin1Char('%')));
    };
    prefixo(f.nomePaciente, "P.Pac_Nome LIKE :pNomePac", "pNomePac");
    prefixo(f.numeroImplante, "I.Imp_Numero LIKE :pNumeroImplante", "pNumeroImplante");
    prefixo(f.tipoIH, "I.Imp_TipoIH LIKE :pTipoIH", "pTipoIH");
    if (f.prontuario) {
        c.sql += QStringLiteral(" AND I.pac_codigo = :ppac_codigo");
        c.params.insert(QStringLiteral("ppac_codigo"), *f.prontuario);
    }
    // Every interval takes its whole last day: a value at any time of that day is inside.
    auto intervalo = [&c](const std::optional<Intervalo> &i, const char *coluna, const char *de, const char *ate) {
        if (!i)
            return;
        c.sql += QStringLiteral(" AND ") + QLatin1String(coluna) + QStringLiteral(" >= :") + QLatin1String(de)
                 + QStringLiteral(" AND ") + QLatin1String(coluna) + QStringLiteral(" < :") + QLatin1String(ate);
        c.params.insert(QLatin1String(de), i->de.toString(Qt::ISODate));
        c.params.insert(QLatin1String(ate), i->ate.addDays(1).toString(Qt::ISODate));
    };
    intervalo(f.atendimento, "I.ImpData", "pDtConsultaDe", "pDtConsultaAte");
    intervalo(f.proximoControle, "I.Imp_DataProxContato", "pDtProxDe", "pDtProxAte");
    intervalo(f.renovacao, "I.Imp_DataRenovacao", "pDtControleDe", "pDtControleAte");
    intervalo(f.contato, "I.Imp_DataContato", "pDtRenovaDe", "pDtRenovaAte");
    if (!f.solucao.isEmpty()) {
        c.sql += QStringLiteral(" AND I.Imp_Solucao = :pSolucao");
        c.params.insert(QStringLiteral("pSolucao"), f.solucao);
    }
    c.sql += QStringLiteral(" ORDER BY I.ImpData DESC LIMIT 100");
    return c;
}

std::optional<qint64> prontuarioDigitado(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace ImplantesRegras

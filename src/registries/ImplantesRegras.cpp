/*
 * Works out the values an implant form and the implants report need: a proposed number, the
 * refused columns, a row colour and the report's parameters. ultimoNumero is the one function that
 * reaches the database, and the row it returns is meant for numeroProposto, which only calculates.
 * The others turn typed or stored values into results without keeping any state.
 */
#include "ImplantesRegras.h"

#include "Dataset.h"
#include "DatasetSql.h"

namespace ImplantesRegras {

std::optional<int> numeroProposto(const std::optional<QVariantMap> &linha, qint64 pacCodigo)
{
    if (!linha)
        return std::nullopt;
    const QVariant numero = linha->value(QStringLiteral("Imp_Numero"));
    bool ok = false;
    const int n = numero.toInt(&ok);
    // A null of a numeric type can convert to 0 with ok true, so ok alone would let a proposal of
    // 0 or 1 through.
    if (numero.isNull() || !ok)
        return std::nullopt;
    // With a row of patient 15 and number 40, patient 15 is proposed 40 and patient 16 is proposed
    // 41.
    if (linha->value(QStringLiteral("pac_codigo")).toLongLong() == pacCodigo)
        return n;
    return n + 1;
}

std::optional<QVariantMap> ultimoNumero(DbConnection &conn, qint64 cliId, qint64 pacCodigo)
{
    Dataset q(&conn);
    DatasetSql::setReadingSql(q, QStringLiteral("CALL sp_retultimonumimplante(:pCliID,:pPacCodigo) "));
    q.setParam(QStringLiteral("pCliID"), cliId);
    q.setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // These two keys are the ones numeroProposto reads; renaming one here without the other would
    // silently change the proposal.
    QVariantMap m;
    m.insert(QStringLiteral("pac_codigo"), q.value(QStringLiteral("pac_codigo")));
    m.insert(QStringLiteral("Imp_Numero"), q.value(QStringLiteral("Imp_Numero")));
    return m;
}

QStringList camposRecusados(const QVariantMap &v)
{
    auto texto = [&v](const char *c) { return v.value(QLatin1String(c)).toString().trimmed(); };
    // Used for the dates: a null is empty, and so is a value whose text is blank.
    auto vazio = [&v](const char *c) {
        const QVariant x = v.value(QLatin1String(c));
        return x.isNull() || x.toString().trimmed().isEmpty();
    };
    // Every check runs, so the form can mark all the refused columns at once.
    QStringList recusados;
    if (texto("Imp_Numero").isEmpty())
        recusados << QStringLiteral("Imp_Numero");
    if (texto("Imp_TipoIH").isEmpty())
        recusados << QStringLiteral("Imp_TipoIH");
    if (vazio("ImpData"))
        recusados << QStringLiteral("ImpData");
    if (vazio("Imp_DataProxContato"))
        recusados << QStringLiteral("Imp_DataProxContato");
    // The renewal date is looked at only once a solution is present, so a missing solution does
    // not also report the date.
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
    // Returns before the solution is read, so "N" with solution "R" stays cream and not green.
    if (contato == QLatin1String("N"))
        return QColor(255, 251, 240);
    // A default QColor is invalid, which is what remains when neither letter matches.
    QColor cor;
    if (contato == QLatin1String("S") || contato == QLatin1String("W") || contato == QLatin1String("T")
        || contato == QLatin1String("O"))
        cor = QColor(227, 244, 253);
    // Read after the contact so that it wins: "S" with "R" ends green, "S" with "L" keeps the
    // light blue.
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

// Every parameter is inserted even when its filter is unset, so a value from an earlier run cannot
// linger in a dataset that receives the whole map.
QVariantMap parametrosRelatorio(const Filtros &f, qint64 cliId)
{
    QVariantMap p;
    p.insert(QStringLiteral("pCliID"), cliId);
    p.insert(QStringLiteral("pImpStatus"), f.status);
    // The text is escaped before the "%" is added, so that last sign is the one wildcard: "ana"
    // becomes "ana%". A filter that is set but empty becomes "%", which is not the same as null.
    auto prefixo = [&p](const std::optional<QString> &texto, const char *param) {
        p.insert(QLatin1String(param),
                 texto ? QVariant(QString(Dataset::escapeLike(*texto) + QLatin1Char('%'))) : QVariant());
    };
    prefixo(f.nomePaciente, "pNomePac");
    prefixo(f.numeroImplante, "pNumeroImplante");
    prefixo(f.tipoIH, "pTipoIH");
    p.insert(QStringLiteral("ppac_codigo"), f.prontuario ? QVariant(*f.prontuario) : QVariant());
    // Every interval takes its whole last day: a value at any time of that day is inside.
    auto intervalo = [&p](const std::optional<Intervalo> &i, const char *de, const char *ate) {
        p.insert(QLatin1String(de), i ? QVariant(i->de.toString(Qt::ISODate)) : QVariant());
        // From 1 to 31 March the bounds sent are 1 March and 1 April; a single day, 5 to 5 March,
        // gives the 5th and the 6th.
        p.insert(QLatin1String(ate), i ? QVariant(i->ate.addDays(1).toString(Qt::ISODate)) : QVariant());
    };
    intervalo(f.atendimento, "pDtConsultaDe", "pDtConsultaAte");
    intervalo(f.proximoControle, "pDtProxDe", "pDtProxAte");
    intervalo(f.renovacao, "pDtControleDe", "pDtControleAte");
    intervalo(f.contato, "pDtRenovaDe", "pDtRenovaAte");
    p.insert(QStringLiteral("pSolucao"), f.solucao.isEmpty() ? QVariant() : QVariant(f.solucao));
    return p;
}

std::optional<qint64> prontuarioDigitado(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // toLongLong would accept a sign, so the characters are tested first: "-5" and "1 2" are
    // refused, while "007" gives 7.
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Digits alone can still exceed 64 bits; 9223372036854775808 is one too many and gives
    // nullopt.
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace ImplantesRegras

/*
 * Formats guide numbers and adds up guide totals. Amounts become whole cents before they are
 * added, so the sums carry no floating-point error.
 */
#include "GuiaAntigaNumeros.h"

#include "DinheiroBanco.h"
#include "myProcsTexto.h"

namespace GuiaAntigaNumeros {

QString numeroGuia(qint64 conCodigo)
{
    return myProcs::FullFill(QString::number(conCodigo), 15, QStringLiteral("0"));
}

QString mensagemNumeroLongo()
{
    return QStringLiteral("Quantidade de casas do texto ultrapassa a informada.");
}

std::optional<QString> numeroGuiaHonorario(qint64 honCodigo)
{
    // The helper reports a number that does not fit by returning a message as its result, so the
    // text must match mensagemNumeroLongo() exactly to be recognised.
    const QString n = myProcs::FormataNumeroDefinido(QString::number(honCodigo), 10, QStringLiteral("D"));
    if (n == mensagemNumeroLongo())
        return std::nullopt;
    return n;
}

int porte(const QVariant &porteSala)
{
    const QString t = porteSala.toString().trimmed();
    // Nine digits at most, so that toInt() cannot overflow. Signs and separators fail the digit
    // test: "2" gives 2, "-2" and "2,5" give 0.
    if (t.isEmpty() || t.size() > 9)
        return 0;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return t.toInt();
}

qint64 centavos(const QVariant &valor)
{
    return DinheiroBanco::le(valor).centavos();
}

Totais totais(const QList<QVariant> &linhas, const QList<Despesa> &despesas, const QVariant &materiais,
              const QVariant &medicamentos, const QVariant &opme)
{
    Totais t;
    for (const QVariant &v : linhas)
        t.proced += centavos(v);
    // An expense of any other type is left out of the partial totals and of geral too.
    for (const Despesa &d : despesas) {
        const QString tipo = d.tipo.trimmed();
        if (tipo == QLatin1String("07"))
            t.taxas += centavos(d.valorTotal);
        else if (tipo == QLatin1String("01"))
            t.gases += centavos(d.valorTotal);
        else if (tipo == QLatin1String("05"))
            t.diarias += centavos(d.valorTotal);
    }
    // Each amount is rounded before adding: two lines of 1.005 give 101 + 101 = 202 cents, not
    // 201.
    t.geral = t.proced + t.taxas + t.gases + t.diarias + centavos(materiais) + centavos(medicamentos) + centavos(opme);
    return t;
}

} // namespace GuiaAntigaNumeros

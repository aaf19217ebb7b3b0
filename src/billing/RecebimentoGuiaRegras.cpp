/*
 * Turns a guide's stored lines and typed values into totals in cents, one-letter states and
 * Portuguese texts. The sums from totais go to estadoAoEncerrar, which compares them with the
 * billed amount by exact equality, hence whole cents throughout. Checks on typed input answer with
 * a refusal text, and an empty one means accepted.
 */
#include "RecebimentoGuiaRegras.h"

#include "ChangeLog.h"
#include "DinheiroBanco.h"
#include "Recebimentos.h"

namespace RecebimentoGuia {

QString logGlosaItem(const QString &codigo)
{
    return QStringLiteral("Informou glosa no item: ") + codigo;
}

QString logDataRecebimento(const QString &dataTexto)
{
    return QStringLiteral("Informou a data de recebimento: ") + dataTexto;
}

QString entradaObservacao(const QDateTime &quando, const QString &usuario, const QString &texto)
{
    return ChangeLog::line(quando, usuario, QStringLiteral("Incluiu a observação: ")) + texto;
}

const QStringList &tiposDespesaListados()
{
    static const QStringList tipos{QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("07")};
    return tipos;
}

Totais totais(const QList<Linha> &itens, const QList<Linha> &despesas)
{
    Totais t;
    auto soma = [&t](const Linha &l) {
        // A null received value leaves the line out of both sums, so an unanswered line does not
        // count as denied; a stored 0 counts as denied in full.
        if (l.recebido.isNull())
            return;
        const qint64 recebido = DinheiroBanco::le(l.recebido).centavos();
        t.recebidoCentavos += recebido;
        // Billed 100.00 and received 80.00 add 8000 to received and 2000 to denied.
        t.glosaCentavos += DinheiroBanco::le(l.faturado).centavos() - recebido;
    };
    for (const Linha &l : itens)
        if (l.quantidade.toInt() > 0)
            soma(l);
    for (const Linha &l : despesas)
        soma(l);
    return t;
}

QString estadoAoEncerrar(const Totais &t, qint64 faturadoCentavos)
{
    // Denied is tested first, so an account billed at 0 with both totals 0 takes "G". Billed 10000
    // with 8000 received and 2000 denied matches neither test and takes "P".
    if (t.glosaCentavos == faturadoCentavos)
        return QStringLiteral("G");
    if (t.recebidoCentavos == faturadoCentavos)
        return QStringLiteral("R");
    return QStringLiteral("P");
}

QString tipoGlosa(qint64 recebidoCentavos)
{
    return recebidoCentavos == 0 ? QStringLiteral("G") : QStringLiteral("P");
}

ValorLido leValorRecebido(const QString &texto, qint64 faturadoCentavos)
{
    // a plain number only: no currency sign, and a blank box is not 0
    const QString t = texto.trimmed();
    const std::optional<qint64> lido =
        t.isEmpty() || t.startsWith(QLatin1String("R$")) ? std::nullopt : Recebimentos::leCentavos(t);
    if (!lido || *lido < 0)
        return {std::nullopt, kMsgValorInvalido};
    const qint64 c = *lido;
    // A value equal to the billed one passes, which leaves a denial of 0.
    if (c > faturadoCentavos)
        return {std::nullopt, kMsgValorAcima};
    return {c, {}};
}

QString recusaMotivo(const QString &motivo, int maximo)
{
    // size() counts UTF-16 units, and a text of exactly maximo fits.
    if (motivo.size() <= maximo)
        return {};
    return QStringLiteral("Motivo da glosa: o texto pode ter no máximo %1 caracteres.").arg(maximo);
}

QString tituloGuia(const QString &guTipoGuia)
{
    if (guTipoGuia == QLatin1String("C"))
        return QStringLiteral("GUIA DE CONSULTA");
    if (guTipoGuia == QLatin1String("S"))
        return QStringLiteral("GUIA DE SP/SADT");
    if (guTipoGuia == QLatin1String("H"))
        return QStringLiteral("GUIA DE HONORÁRIO");
    return {};
}

} // namespace RecebimentoGuia

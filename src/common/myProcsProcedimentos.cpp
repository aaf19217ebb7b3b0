/*
 * Names a procedure code's group by looking up its first five digits in a hash built from its
 * coding standard's constant table, and gives each standard's default consultation code. Standards
 * are compared as exact text: "1" matches none.
 */
#include "myProcsProcedimentos.h"

#include "myProcsTexto.h"

#include <QHash>

namespace myProcs {

namespace {

using detail::GrupoProcedimento;

QHash<QString, QString> tabela(const GrupoProcedimento *linhas, std::size_t n)
{
    QHash<QString, QString> h;
    h.reserve(qsizetype(n));
    // A key listed twice keeps its last name, as insert replaces.
    for (std::size_t i = 0; i < n; ++i)
        h.insert(QString::fromLatin1(linhas[i].chave), QString::fromUtf16(linhas[i].nome));
    return h;
}

} // namespace

QString ClassificaTipoProcedimento(const QString &padrao, const QString &codigo)
{
    static const QHash<QString, QString> padrao0102 =
        tabela(detail::kGruposPadrao0102, detail::kGruposPadrao0102Count);
    static const QHash<QString, QString> padrao03 =
        tabela(detail::kGruposPadrao03, detail::kGruposPadrao03Count);

    const QString chave = TiraTraco(TiraPonto(codigo)).left(5);
    QString resultado = QStringLiteral("Não identificado.");

    if (padrao == u"01" || padrao == u"02") {
        resultado = padrao0102.value(chave, resultado);
        // Diagnostic and therapeutic procedures share one range of groups.
        if (ValidaNumeros(chave)) {
            const qint64 n = chave.toLongLong();
            // Replaces whatever the table gave: 40101 to 41501 take this name, while 40100 keeps
            // the table's result.
            if (n > 40100 && n <= 41501)
                resultado = QStringLiteral("Procedimentos Diagnósticos e Terapêuticos");
        }
    } else if (padrao == u"03") {
        resultado = padrao03.value(chave, resultado);
    }
    return resultado;
}

QString RetornaCodigoPadraoConsulta(const QString &padrao)
{
    if (padrao == u"01" || padrao == u"02")
        return QStringLiteral("10101012");
    if (padrao == u"03")
        return QStringLiteral("01010840");
    return QString();
}

} // namespace myProcs

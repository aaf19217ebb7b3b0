/*
 * Checks a guide's values against a table of rules, each switched on by a flag in the operator's
 * row. The builder functions make the rules: each captures its column and flag names in a test
 * that returns a count of failures. avalia runs the tests in table order and turns the counts into
 * messages. Nothing is read from the operator's row until then, so one table serves different
 * operators.
 */
#include "RegrasGuiaAntiga.h"

#include "GuiaRegras.h"

namespace RegrasGuiaAntiga {

namespace {

// A column absent from the map reads as empty text.
QString valor(const QVariantMap &guia, const QString &coluna)
{
    return guia.value(coluna).toString();
}

} // namespace

QList<Falha> avalia(const QList<Regra> &regras, const QVariantMap &guia, const Restricoes &r)
{
    QList<Falha> l;
    for (const Regra &regra : regras) {
        const int n = regra.falhas(guia, r);
        // For a length rule, mensagem is only the start of the text; the limit is added from the
        // same row the test used.
        const QString texto = regra.numeroNaMensagem.isEmpty()
                                  ? regra.mensagem
                                  : mensagemTamanho(regra.mensagem, r.numero(regra.numeroNaMensagem));
        // A count of 2 gives two equal entries, and 0 gives none.
        for (int i = 0; i < n; ++i)
            l << Falha{regra.item, texto, regra.aviso};
    }
    return l;
}

bool soNumeros(const QString &texto)
{
    return GuiaRegras::soNumeros(texto);
}

// The limit itself passes: with n 10, ten characters are accepted and eleven are not. Spaces
// count.
bool acimaDe(const QString &texto, int n)
{
    return texto.size() > n;
}

bool abaixoDe(const QString &texto, int n)
{
    return texto.size() < n;
}

QString mensagemTamanho(const QString &inicio, int n)
{
    return inicio + QString::number(n) + QStringLiteral(" digitos.");
}

// "1234567890AB" gives 1 for its second part, "12345X7890AB" gives 2, and an empty card gives 1
// because empty text is not digits.
int partesNaoNumericas(const QString &cartao)
{
    const QString t = cartao.trimmed();
    int n = soNumeros(t.left(10)) ? 0 : 1;
    if (t.size() > 10 && !soNumeros(t.mid(10)))
        ++n;
    return n;
}

Regra obrigatorio(const QString &item, const QString &flag, const QString &coluna, const QString &mensagem, Aviso aviso)
{
    // The names are captured by value, since the test runs long after the arguments of this call
    // are gone.
    return {item,
            [flag, coluna](const QVariantMap &g, const Restricoes &r) {
                return r.sim(flag) && valor(g, coluna).trimmed().isEmpty() ? 1 : 0;
            },
            mensagem, aviso};
}

Regra numerico(const QString &item, const QString &flag, const QString &coluna, const QString &mensagem, bool seVazio)
{
    return {item,
            [flag, coluna, seVazio](const QVariantMap &g, const Restricoes &r) {
                const QString v = valor(g, coluna);
                // With seVazio an empty value goes on to soNumeros, which refuses it, so it fails;
                // otherwise it is skipped.
                if (!r.sim(flag) || (!seVazio && v.trimmed().isEmpty()))
                    return 0;
                return soNumeros(v) ? 0 : 1;
            },
            mensagem, Aviso::Erro};
}

Regra maximo(const QString &item, const QString &flag, const QString &numero, const QString &coluna,
             const QString &inicio, bool soPreenchido)
{
    // The number's column name goes into the rule as well as the test, so avalia can quote the
    // limit.
    return {item,
            [flag, numero, coluna, soPreenchido](const QVariantMap &g, const Restricoes &r) {
                const QString v = valor(g, coluna);
                if (!r.sim(flag) || (soPreenchido && v.trimmed().isEmpty()))
                    return 0;
                return acimaDe(v, r.numero(numero)) ? 1 : 0;
            },
            inicio, Aviso::Mensagem, numero};
}

Regra minimo(const QString &item, const QString &flag, const QString &numero, const QString &coluna,
             const QString &inicio, bool soPreenchido)
{
    return {item,
            [flag, numero, coluna, soPreenchido](const QVariantMap &g, const Restricoes &r) {
                const QString v = valor(g, coluna);
                // Without soPreenchido an empty value has length 0 and fails a minimum of 1 or
                // more.
                if (!r.sim(flag) || (soPreenchido && v.trimmed().isEmpty()))
                    return 0;
                return abaixoDe(v, r.numero(numero)) ? 1 : 0;
            },
            inicio, Aviso::Mensagem, numero};
}

Regra cartao(const QString &item, const QString &coluna)
{
    return {item,
            [coluna](const QVariantMap &g, const Restricoes &r) {
                // The result can be 2, which avalia reports as two errors.
                return r.sim(QStringLiteral("CfgNumCatSoNum")) ? partesNaoNumericas(valor(g, coluna)) : 0;
            },
            QStringLiteral("A carteirinha deve conter somente números"), Aviso::Erro};
}

} // namespace RegrasGuiaAntiga

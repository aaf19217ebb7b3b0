/*
 * Looks up a postal code over HTTP and sorts every outcome into a Situacao instead of throwing.
 * consultar checks the base address, the digits and the URL before any request, then the
 * transport, the HTTP status, the JSON and the service's own error mark, returning at the first
 * that fails. A form can then pass the address to valorLongo before storing it in columns of
 * limited width.
 */
#include "CepConsulta.h"

#include "BlockingHttp.h"
#include "LocalSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

namespace CepConsulta {

QString urlBase()
{
    return LocalSettings::text(QLatin1String(LocalSettings::Keys::Web), QLatin1String(LocalSettings::Keys::Cep)).trimmed();
}

QString digitos(const QString &cep)
{
    // Only dots, hyphens and spaces are skipped; any other character rejects the whole text.
    // Nothing is padded, so "1310-100", with seven digits, gives the empty text.
    QString d;
    for (const QChar c : cep) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && !c.isSpace())
            return {};
    }
    return d.size() == 8 ? d : QString();
}

Resultado consultar(const QString &cep)
{
    return consultar(urlBase(), cep);
}

namespace {

bool erroVerdadeiro(const QJsonValue &v)
{
    // The mark is accepted as a JSON boolean or as the string "true".
    return (v.isBool() && v.toBool()) || (v.isString() && v.toString() == QLatin1String("true"));
}

} // namespace

Resultado consultar(const QString &base, const QString &cep, int tempoLimiteMs)
{
    Resultado r;
    const QString b = base.trimmed();
    if (b.isEmpty())
        return r; // SemServico
    const QString d = digitos(cep);
    if (d.isEmpty()) {
        r.situacao = Situacao::NaoEncontrado;
        return r;
    }
    QString texto = b;
    // Removes every trailing slash, so a base typed with or without one gives a single slash
    // before "ws".
    while (texto.endsWith(QLatin1Char('/')))
        texto.chop(1);
    const QUrl url(texto + QStringLiteral("/ws/") + d + QStringLiteral("/json"));
    if (!url.isValid() || !BlockingHttp::isAllowedUrl(url)) {
        r.situacao = Situacao::Falhou;
        r.erro = QStringLiteral("Endereço do serviço de CEP não permitido: %1").arg(b);
        return r;
    }
    const BlockingHttp::Response resp = BlockingHttp::get(url, tempoLimiteMs, tempoLimiteMs);
    // A transport error is tested before the status, since without an answer there is no
    // meaningful status to report.
    if (!resp.error.isEmpty()) {
        r.situacao = Situacao::Falhou;
        r.erro = resp.error;
        return r;
    }
    if (!resp.ok()) {
        r.situacao = Situacao::Falhou;
        r.erro = QStringLiteral("HTTP %1").arg(resp.status);
        return r;
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(resp.body, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        r.situacao = Situacao::RespostaInvalida;
        return r;
    }
    const QJsonObject o = doc.object();
    // The mere presence of the key rules out an address: "erro": false ends as RespostaInvalida,
    // not Encontrado.
    if (o.contains(QLatin1String("erro"))) {
        r.situacao = erroVerdadeiro(o.value(QLatin1String("erro"))) ? Situacao::NaoEncontrado : Situacao::RespostaInvalida;
        return r;
    }
    // A missing or non-string member becomes an empty text, so Encontrado does not promise that
    // each part of the address is filled.
    const auto campo = [&o](const char *nome) { return o.value(QLatin1String(nome)).toString(); };
    r.situacao = Situacao::Encontrado;
    r.endereco = {campo("logradouro"), campo("complemento"), campo("bairro"), campo("localidade"), campo("uf")};
    return r;
}

QString valorLongo(const Endereco &e, const Larguras &l)
{
    // Holds references into the caller's address, valid only during this call. The array order
    // decides which field is reported when several are too long.
    const struct {
        const QString &valor;
        int largura;
        const char *nome;
    } campos[] = {
        {e.logradouro, l.logradouro, "Endereço"},
        {e.complemento, l.complemento, "Complemento"},
        {e.bairro, l.bairro, "Bairro"},
        {e.localidade, l.localidade, "Cidade"},
        {e.uf, l.uf, "Estado"},
    };
    for (const auto &c : campos) {
        // A value exactly as long as its column passes: with width 50, 50 characters fit and 51
        // are reported. The value is the last argument put in, so a "%2" inside it is not taken
        // for a placeholder.
        if (c.valor.size() > c.largura)
            return QStringLiteral("O campo \"%1\" retornado pela consulta do CEP tem mais de %2 caracteres: %3")
                .arg(QString::fromUtf8(c.nome))
                .arg(c.largura)
                .arg(c.valor);
    }
    return {};
}

} // namespace CepConsulta

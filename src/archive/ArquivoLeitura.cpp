/*
 * Sorts the archive server's answers into cases by their JSON shape. Each reader of a 200 answer
 * parses the body, takes the array "result" and judges its first element, returning at the first
 * test that fails. The structs start out in a failure case, so an early return without an
 * assignment already carries the right one. The readers share no state and can be called in any
 * order.
 */
#include "ArquivoLeitura.h"

#include "ArquivoRestCliente.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>
#include <optional>

namespace ArquivoLeitura {

namespace {

// A parse error gives nullopt, which lets callers tell a body that is not JSON from valid JSON of
// the wrong shape.
std::optional<QJsonDocument> json(const QByteArray &corpo)
{
    QJsonParseError erro;
    QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc;
}

// "result" of an object body, when it is an array.
std::optional<QJsonArray> resultado(const QJsonDocument &doc)
{
    if (!doc.isObject() || !doc.object().value(QStringLiteral("result")).isArray())
        return std::nullopt;
    return doc.object().value(QStringLiteral("result")).toArray();
}

// A missing member or one that is not a string gives an empty text, so one odd field does not cost
// the whole entry.
QString texto(const QJsonObject &o, const char *nome)
{
    return o.value(QLatin1String(nome)).toString();
}

// Gives -1 when the member is missing, is not a number or has a fraction, matching the defaults of
// Entrada.
qint64 inteiro(const QJsonObject &o, const char *nome)
{
    return o.value(QLatin1String(nome)).toInteger(-1);
}

} // namespace

Login login(const QByteArray &corpo)
{
    Login l;
    const auto doc = json(corpo);
    const auto r = doc ? resultado(*doc) : std::nullopt;
    if (!r || r->isEmpty())
        return l; // Inesperado
    if (!r->first().isObject()) {
        l.caso = Login::Caso::Silencioso;
        return l;
    }
    // A token that is absent or of another type is SemToken, while the empty string passes this
    // test and ends as Silencioso below.
    const QJsonValue token = r->first().toObject().value(QStringLiteral("token"));
    if (!token.isString()) {
        l.caso = Login::Caso::SemToken;
        return l;
    }
    l.token = token.toString();
    l.caso = l.token.isEmpty() ? Login::Caso::Silencioso : Login::Caso::Token;
    return l;
}

Lista listagem(const QByteArray &corpo)
{
    Lista l;
    const auto doc = json(corpo);
    if (!doc) {
        l.caso = Lista::Caso::NaoJson;
        return l;
    }
    auto r = resultado(*doc);
    if (!r)
        return l; // Inesperado
    // The entries may come one level deeper: [[{...},{...}]] is read as [{...},{...}]. Only the
    // first inner array is taken, and an empty one gives an empty list.
    if (!r->isEmpty() && r->first().isArray())
        r = r->first().toArray();
    // Set before the loop, so an empty "result" is a valid listing without entries, not an error.
    l.caso = Lista::Caso::Lista;
    for (const QJsonValue &v : *r) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        Entrada e;
        e.nome = texto(o, "nome_arquivo");
        e.tamanho = texto(o, "tamanho_formatado");
        e.dataHora = texto(o, "data_hora");
        e.resumo = texto(o, "resumo");
        e.miniatura = texto(o, "thumbnail_base64");
        e.id = inteiro(o, "id");
        e.idUsuario = inteiro(o, "id_usuario");
        e.tipoUsuario = texto(o, "tp_usuario");
        l.entradas.append(e);
    }
    return l;
}

Espaco espaco(const QByteArray &corpo)
{
    Espaco e;
    const auto doc = json(corpo);
    if (!doc)
        return e; // NaoJson
    const auto r = resultado(*doc);
    if (!r) {
        e.caso = Espaco::Caso::SemResultado;
        return e;
    }
    if (r->isEmpty() || !r->first().isObject()) {
        e.caso = Espaco::Caso::Vazio;
        return e;
    }
    const QJsonObject o = r->first().toObject();
    const QJsonValue usado = o.value(QStringLiteral("espaco_usado_bytes"));
    const QJsonValue contratado = o.value(QStringLiteral("espaco_contratado_bytes"));
    // A marker for "no whole number": toInteger() returns it for a value such as 1.5, which
    // isDouble() alone would let through. Zero and -1 stay valid values.
    constexpr qint64 semValor = std::numeric_limits<qint64>::min();
    if (!usado.isDouble() || !contratado.isDouble() || usado.toInteger(semValor) == semValor
        || contratado.toInteger(semValor) == semValor) {
        e.caso = Espaco::Caso::Formato;
        return e;
    }
    e.caso = Espaco::Caso::Espaco;
    e.usado = usado.toInteger();
    // The allotment arrives in gibibytes despite the member's name, while the used space is
    // already in bytes: 5 becomes 5,368,709,120.
    e.contratado = contratado.toInteger() * Q_INT64_C(1073741824);
    return e;
}

Download download(const QByteArray &corpo)
{
    Download d;
    const auto doc = json(corpo);
    if (!doc)
        return d; // NaoJson
    const auto r = resultado(*doc);
    if (!r || r->isEmpty()) {
        d.caso = Download::Caso::Inesperado;
        return d;
    }
    if (!r->first().isObject()) {
        d.caso = Download::Caso::PrimeiroNaoObjeto;
        return d;
    }
    const QJsonObject o = r->first().toObject();
    const QJsonValue nome = o.value(QStringLiteral("filename"));
    const QJsonValue conteudo = o.value(QStringLiteral("content_base64"));
    if (nome.isString() && conteudo.isString()) {
        d.caso = Download::Caso::Ficheiro;
        d.nome = nome.toString();
        d.conteudo = ArquivoBase64::decodifica(conteudo.toString());
        return d;
    }
    // "error" is consulted only once the first element is an object lacking the two strings. So
    // {"result":[{}],"error":"x"} gives ErroServidor, but {"error":"x"} alone has already ended as
    // Inesperado.
    const QJsonValue erro = doc->object().value(QStringLiteral("error"));
    if (erro.isString()) {
        d.caso = Download::Caso::ErroServidor;
        d.erro = erro.toString();
    } else {
        d.caso = Download::Caso::SemMembros;
    }
    return d;
}

// Skips "result" and reads "error" as an object, unlike download(), where it is a string. Any
// other shape gives an empty text, so the caller needs wording of its own for that.
QString mensagemErro(const QByteArray &corpo)
{
    const auto doc = json(corpo);
    if (!doc || !doc->isObject())
        return {};
    const QJsonValue erro = doc->object().value(QStringLiteral("error"));
    if (!erro.isObject())
        return {};
    return erro.toObject().value(QStringLiteral("message")).toString();
}

Apagar apagar(const QByteArray &corpo)
{
    Apagar a;
    const auto doc = json(corpo);
    if (!doc)
        return a; // NaoJson
    const auto r = resultado(*doc);
    if (!r) {
        a.caso = Apagar::Caso::SemResultado;
        return a;
    }
    // Only a real boolean counts: [1] or ["true"] is Inesperado, not a deletion.
    if (r->isEmpty() || !r->first().isBool()) {
        a.caso = Apagar::Caso::Inesperado;
        return a;
    }
    a.caso = r->first().toBool() ? Apagar::Caso::Apagado : Apagar::Caso::NaoApagado;
    return a;
}

} // namespace ArquivoLeitura

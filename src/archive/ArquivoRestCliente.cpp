/*
 * Builds the archive server's requests and reduces every result to an ArquivoResposta. Each
 * operation writes its JSON body or puts an id in the path, then hands over to chama(), which adds
 * the headers, time-outs, certificate check and cancel object and blocks until the request ends.
 * The token is not taken from the login answer here: the caller reads it there and passes it to
 * setToken() before the other operations. The Base64 helpers share their line splitting with the
 * upload body.
 */
#include "ArquivoRestCliente.h"

#include "ArquivoCertificado.h"

#include "BlockingHttp.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString Raiz = QStringLiteral("/datasnap/rest/TServerMethods1/");

// Base64 text in lines of 76 characters joined by `separador`.
void juntaLinhas(QByteArray &out, const QByteArray &b64, QByteArrayView separador)
{
    // Reserves once, since an upload can run to tens of millions of characters. The separator
    // count may be one too high, never too low: 152 characters count two and use one.
    out.reserve(out.size() + b64.size() + b64.size() / 76 * separador.size() + 2);
    // The separator goes before each line but the first, so none trails: 100 characters give 76, a
    // separator and 24.
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            out += separador;
        out += QByteArrayView(b64).sliced(i, std::min<qsizetype>(76, b64.size() - i));
    }
}

} // namespace

// Leaves `aviso` unset, so certificate boxes go nowhere until the caller supplies a handler.
ArquivoRestCliente::Opcoes ArquivoRestCliente::opcoesLocais()
{
    Opcoes o;
    o.servidor = ArquivoConfiguracao::servidor();
    o.autoridades = ArquivoConfiguracao::autoridades();
    o.esperados = ArquivoConfiguracao::carregaClientConfig();
    return o;
}

ArquivoRestCliente::ArquivoRestCliente(Opcoes opcoes)
    : m_opcoes(std::move(opcoes)), m_cancel(std::make_shared<BlockingHttp::Cancel>())
{
}

ArquivoRestCliente::~ArquivoRestCliente() = default;

void ArquivoRestCliente::cancelar()
{
    m_cancel->cancel();
}

ArquivoResposta ArquivoRestCliente::chama(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo,
                                          bool comToken)
{
    ArquivoResposta resposta;
    // Checked first, so an unconfigured archive fails without touching the network.
    if (!m_opcoes.servidor.isValid() || m_opcoes.servidor.isEmpty()) {
        resposta.falha = ArquivoConfiguracao::naoConfigurado();
        return resposta;
    }
    BlockingHttp::Request r;
    r.url = m_opcoes.servidor;
    // Keeps a path prefix of the configured URL without doubling slashes: "/arq/" gives
    // "/arq/datasnap/rest/TServerMethods1/Login", and a bare "/" gives "/datasnap/...".
    QString base = r.url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    r.url.setPath(base + Raiz + caminho);
    r.method = metodo;
    r.body = corpo;
    if (!corpo.isEmpty() || metodo == "POST")
        r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    if (comToken)
        r.headers.append(qMakePair(QByteArray("X-Auth-Token"), m_token.toUtf8()));
    r.connectTimeoutMs = m_opcoes.conectarMs;
    r.responseTimeoutMs = m_opcoes.lerMs;
    r.addedAuthorities = m_opcoes.autoridades;
    // Every request of this client shares one cancel object, which is how cancelar() reaches a
    // call blocked on another thread.
    r.cancel = m_cancel;
    // Runs during send(), so capturing `this` is sound while the client outlives the call. An
    // empty string accepts the certificate; any text refuses it. The box is handed over whether or
    // not the chain is accepted.
    r.checkPeer = [this](const QList<QSslCertificate> &cadeia) {
        const ArquivoCertificado::Decisao d =
            ArquivoCertificado::decide(cadeia, m_opcoes.autoridades, m_opcoes.esperados);
        if (d.aviso && m_opcoes.aviso)
            m_opcoes.aviso(*d.aviso);
        return d.aceito ? QString() : d.recusa;
    };

    const BlockingHttp::Response http = BlockingHttp::send(r);
    // Status 0 without an error text also means that no answer came, so it gets a text of its own.
    if (!http.error.isEmpty() || http.status == 0) {
        resposta.falha = http.error.isEmpty() ? QStringLiteral("Sem resposta do servidor de arquivamento.") : http.error;
        return resposta;
    }
    // A 404 is still Resposta, only not sucesso(); 500 and above become ErroServidor. Callers must
    // therefore check the status before reading the body as a result.
    resposta.tipo = http.status >= 500 ? ArquivoResposta::Tipo::ErroServidor : ArquivoResposta::Tipo::Resposta;
    resposta.status = http.status;
    resposta.corpo = http.body;
    return resposta;
}

ArquivoResposta ArquivoRestCliente::login(qint64 idUsuario, const QString &senha, const QString &tipoUsuario)
{
    // The order of the builder calls is the order of the members sent. No token goes along, since
    // this call is what obtains one.
    const QByteArray corpo =
        ArquivoCorpoJson().numero("id_usuario", idUsuario).texto("senha", senha).texto("tp_usuario", tipoUsuario).fecha();
    return chama("POST", QStringLiteral("Login"), corpo, false);
}

ArquivoResposta ArquivoRestCliente::listar(const ArquivoFiltro &filtro)
{
    ArquivoCorpoJson corpo;
    corpo.numero("id_clinica", filtro.clinica)
        .numero("id_paciente", filtro.paciente)
        .numero("id_usuario", filtro.usuario)
        .texto("tp_usuario", filtro.tipoUsuario);
    // Tests presence, not content: an empty search text that was given is still sent.
    if (filtro.texto)
        corpo.texto("searchText", *filtro.texto);
    if (filtro.data)
        corpo.texto("searchDate", filtro.data->toString(QStringLiteral("yyyy-MM-dd")));
    return chama("POST", QStringLiteral("ListFiles"), corpo.fecha(), true);
}

ArquivoResposta ArquivoRestCliente::enviar(qint64 clinica, qint64 paciente, const QString &nomeFicheiro,
                                           const QByteArray &conteudo)
{
    const QByteArray corpo = ArquivoCorpoJson()
                                 .numero("id_clinica", clinica)
                                 .numero("id_paciente", paciente)
                                 .texto("filename", nomeFicheiro)
                                 .base64("content_base64", conteudo)
                                 .fecha();
    return chama("POST", QStringLiteral("UploadFile"), corpo, true);
}

ArquivoResposta ArquivoRestCliente::resumo(qint64 idArquivo, const QString &novoResumo)
{
    const QByteArray corpo = ArquivoCorpoJson().numero("id_arquivo", idArquivo).texto("novo_resumo", novoResumo).fecha();
    return chama("POST", QStringLiteral("Resumo"), corpo, true);
}

ArquivoResposta ArquivoRestCliente::espaco(qint64 clinica)
{
    // The id travels in the path and the body stays empty, so no Content-Type is added.
    return chama("GET", QStringLiteral("GetSpaceUsageByClinica/") + QString::number(clinica), {}, true);
}

ArquivoResposta ArquivoRestCliente::baixar(qint64 idArquivo)
{
    return chama("GET", QStringLiteral("DownloadFile/") + QString::number(idArquivo), {}, true);
}

ArquivoResposta ArquivoRestCliente::apagar(qint64 idArquivo)
{
    return chama("DELETE", QStringLiteral("DeleteFile/") + QString::number(idArquivo), {}, true);
}

void ArquivoCorpoJson::nome(const char *nome)
{
    // The body starts as "{", so a size of 1 means no member yet and no comma: two numbers give
    // {"a":1,"b":2}. Names are written unescaped and must need no escaping.
    if (m_corpo.size() > 1)
        m_corpo += ',';
    m_corpo += '"';
    m_corpo += nome;
    m_corpo += "\":";
}

ArquivoCorpoJson &ArquivoCorpoJson::numero(const char *n, qint64 valor)
{
    nome(n);
    m_corpo += QByteArray::number(valor);
    return *this;
}

ArquivoCorpoJson &ArquivoCorpoJson::texto(const char *n, const QString &valor)
{
    nome(n);
    // The JSON writer's escaping of one string: ["..."] without the brackets.
    const QByteArray umItem = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    // Cuts the brackets but keeps the quotes: the text a"b is written as ["a\"b"] and leaves
    // "a\"b".
    m_corpo += QByteArrayView(umItem).sliced(1, umItem.size() - 2);
    return *this;
}

ArquivoCorpoJson &ArquivoCorpoJson::base64(const char *n, const QByteArray &conteudo)
{
    nome(n);
    m_corpo += '"';
    // JSON forbids raw control characters in a string, so each break is written as four characters
    // that the receiver's parser turns back into CR LF. emLinhas() puts in the two real bytes
    // instead.
    juntaLinhas(m_corpo, conteudo.toBase64(), "\\r\\n"); // the JSON escapes of CR LF
    m_corpo += '"';
    return *this;
}

namespace ArquivoBase64 {

QByteArray emLinhas(const QByteArray &conteudo)
{
    QByteArray out;
    juntaLinhas(out, conteudo.toBase64(), "\r\n");
    return out;
}

QByteArray decodifica(const QString &texto)
{
    // A character outside Latin-1 becomes "?", which is not Base64, so it fails the decoding
    // instead of slipping through.
    QByteArray b64 = texto.toLatin1();
    // The strict decoding below rejects any foreign character, line breaks included, so they must
    // go first.
    b64.replace("\r", "").replace("\n", "");
    const auto r = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    return r ? r.decoded : QByteArray();
}

} // namespace ArquivoBase64

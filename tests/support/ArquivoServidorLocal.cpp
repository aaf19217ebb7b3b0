/*
 * Runs a file service over HTTP that keeps its users, tokens and files in memory, so a test can
 * fill it, bend its answers and read back what was asked. Servidor turns each request into a
 * Pedido and passes it to responde, which records it, applies the Desvio set for the operation and
 * produces a Resposta; Servidor then writes that to the socket, at once or after a delay. A client
 * must log in first, because the other operations need the token. The lists and the clock are
 * shared between requests and test calls under m_mutex.
 */
#include "ArquivoServidorLocal.h"

#include <QAbstractHttpServer>
#include <QBuffer>
#include <QHttpServerRequest>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The final slash matters: responde cuts this prefix off and splits the rest, so
// ".../DownloadFile/7" gives the operation "DownloadFile" and the argument "7".
const QString Raiz = QStringLiteral("/datasnap/rest/TServerMethods1/");

// Methods not listed become "OTHER", which fails the POST and DELETE checks in responde.
QByteArray metodoDe(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Put: return "PUT";
    default: return "OTHER";
    }
}

QByteArray compacto(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

ArquivoServidorLocal::Resposta erro(int status, const QString &texto)
{
    return {status, compacto({{QStringLiteral("error"), texto}}), 0, false};
}

// The result is an array even for a single value, so `true` is sent as {"result":[true]}.
ArquivoServidorLocal::Resposta resultado(const QJsonArray &r)
{
    return {200, compacto({{QStringLiteral("result"), r}}), 0, false};
}

// Base64 may arrive broken into lines, so CR and LF are taken out before decoding: "QUJD\r\nREVG"
// gives "ABCDEF".
QByteArray base64Decodificado(const QString &texto)
{
    QByteArray b = texto.toLatin1();
    b.replace("\r", "").replace("\n", "");
    return QByteArray::fromBase64(b);
}

} // namespace

// Answers written on the socket directly with "Connection: close" (a held answer only needs
// the socket to be alive when its time comes).
class ArquivoServidorLocal::Servidor : public QAbstractHttpServer
{
public:
    // `dono` is not owned and is used on each request, so it has to outlive this object.
    explicit Servidor(ArquivoServidorLocal *dono) : m_dono(dono) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        Pedido p;
        p.metodo = metodoDe(request.method());
        p.caminho = request.url().path();
        for (const auto &h : request.headers()) {
            // Header names are case-insensitive in HTTP. temToken records that the header was
            // there at all, which an empty token value alone would not tell.
            if (h.first.compare("X-Auth-Token", Qt::CaseInsensitive) == 0) {
                p.token = h.second;
                p.temToken = true;
            } else if (h.first.compare("Content-Type", Qt::CaseInsensitive) == 0) {
                p.contentType = h.second;
            }
        }
        p.corpo = request.body();
        const Resposta r = m_dono->responde(p);

        // A delayed answer may fire after the client has gone and the socket was deleted. The
        // QPointer is then null and the answer is dropped.
        QPointer<QTcpSocket> alvo(socket);
        const auto envia = [alvo, r] {
            if (!alvo || alvo->state() != QAbstractSocket::ConnectedState)
                return;
            // Content-Length gives the full size even when `cortar` sends only half: a body of 100
            // bytes is announced as 100, 50 are written and the connection closes, so the client
            // sees a broken transfer.
            QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " Status\r\nContent-Type: application/json\r\n"
                             + "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\nConnection: close\r\n\r\n";
            out += r.cortar ? r.corpo.left(r.corpo.size() / 2) : r.corpo;
            alvo->write(out);
            alvo->flush();
            alvo->disconnectFromHost();
        };
        // `this` is the timer's context, so a pending answer is cancelled when the server object
        // is destroyed.
        if (r.atrasoMs > 0)
            QTimer::singleShot(r.atrasoMs, this, envia);
        else
            envia();
        // True also for a delayed answer: the request counts as handled and the socket is left to
        // the timer.
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *socket) override
    {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

private:
    ArquivoServidorLocal *m_dono;
};

ArquivoServidorLocal::ArquivoServidorLocal() : ArquivoServidorLocal(Opcoes{}) {}

// The clock starts at the real time but does not run. It stays at that moment until setAgora moves
// it.
ArquivoServidorLocal::ArquivoServidorLocal(const Opcoes &opcoes)
    : m_opcoes(opcoes), m_agora(QDateTime::currentDateTime())
{
    // Created last, in the body, so the options and the clock are set before a request can reach
    // responde.
    m_thread = std::make_unique<LoopbackTls::ServerThread>([this] { return new Servidor(this); },
                                                           opcoes.certificado, opcoes.porta);
}

ArquivoServidorLocal::~ArquivoServidorLocal() = default;

quint16 ArquivoServidorLocal::porta() const
{
    return m_thread->port();
}

QUrl ArquivoServidorLocal::url(const QString &host) const
{
    return m_thread->url({}, host);
}

// Anything but a JSON array is refused and the present users stay. Fields missing from an entry
// become 0 or an empty string. The lock is taken by setUsuarios, so it must not be held here.
bool ArquivoServidorLocal::carregaUsuarios(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isArray())
        return false;
    QList<Usuario> lista;
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        lista.append({o.value(QStringLiteral("id")).toInteger(), o.value(QStringLiteral("senha")).toString(),
                      o.value(QStringLiteral("tipo")).toString(), o.value(QStringLiteral("clinica")).toInteger()});
    }
    setUsuarios(lista);
    return true;
}

// Replaces the whole list. Tokens already given out hold their own copy of the user and go on
// working.
void ArquivoServidorLocal::setUsuarios(const QList<Usuario> &usuarios)
{
    const QMutexLocker lock(&m_mutex);
    m_usuarios = usuarios;
}

void ArquivoServidorLocal::setAgora(const QDateTime &agora)
{
    const QMutexLocker lock(&m_mutex);
    m_agora = agora;
}

QDateTime ArquivoServidorLocal::agora() const
{
    const QMutexLocker lock(&m_mutex);
    return m_agora;
}

// A file with id 0 gets the next free id. A given id pushes the counter past it: with the counter
// at 1, seeding id 10 makes the next one 11, and seeding id 3 afterwards leaves it at 11.
qint64 ArquivoServidorLocal::semeia(Ficheiro f)
{
    const QMutexLocker lock(&m_mutex);
    if (f.id == 0)
        f.id = m_proximoId++;
    else
        m_proximoId = std::max(m_proximoId, f.id + 1);
    if (!f.enviado.isValid())
        f.enviado = m_agora;
    m_ficheiros.append(f);
    return f.id;
}

// Returns a copy taken under the lock, so the caller can go through it while requests are being
// answered.
QList<ArquivoServidorLocal::Ficheiro> ArquivoServidorLocal::ficheiros() const
{
    const QMutexLocker lock(&m_mutex);
    return m_ficheiros;
}

// Only the files go. The id counter is kept, so ids of erased files are not handed out again.
void ArquivoServidorLocal::esvazia()
{
    const QMutexLocker lock(&m_mutex);
    m_ficheiros.clear();
}

// One Desvio per operation: a second call replaces the first along with its remaining count.
void ArquivoServidorLocal::desvia(const QString &operacao, const Desvio &desvio)
{
    const QMutexLocker lock(&m_mutex);
    m_desvios[operacao] = desvio;
}

QList<ArquivoServidorLocal::Pedido> ArquivoServidorLocal::pedidos() const
{
    const QMutexLocker lock(&m_mutex);
    return m_pedidos;
}

void ArquivoServidorLocal::limpaPedidos()
{
    const QMutexLocker lock(&m_mutex);
    m_pedidos.clear();
}

// Content that cannot be read as an image gives an empty thumbnail, which is no error for the
// upload.
QByteArray ArquivoServidorLocal::miniaturaDe(const QByteArray &conteudo)
{
    QImage imagem = QImage::fromData(conteudo);
    if (imagem.isNull())
        return {};
    // Only shrinks and keeps the proportions: 1024 x 512 becomes 128 x 64, while 100 x 50 stays as
    // it is.
    if (imagem.width() > 128 || imagem.height() > 128)
        imagem = imagem.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no transparency, so the image is first brought to a format without an alpha
    // channel.
    if (!imagem.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG"))
        return {};
    return jpeg;
}

// Units of 1024 with two decimals: 1023 gives "1023 Bytes", 1536 gives "1.50 KB" and 2621440 gives
// "2.50 MB".
QString ArquivoServidorLocal::tamanhoFormatado(qint64 bytes)
{
    if (bytes >= 1048576)
        return QString::number(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
    if (bytes >= 1024)
        return QString::number(double(bytes) / 1024.0, 'f', 2) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" Bytes");
}

// Holds the lock from start to end, so each request sees and leaves a consistent state. Methods
// that take the lock themselves, such as agora(), must not be called from here.
ArquivoServidorLocal::Resposta ArquivoServidorLocal::responde(const Pedido &pedido)
{
    const QMutexLocker lock(&m_mutex);
    // Recorded before any check, so refused requests show up in pedidos() too.
    m_pedidos.append(pedido);

    if (!pedido.caminho.startsWith(Raiz))
        return erro(404, QStringLiteral("Caminho desconhecido."));
    const QStringList partes = pedido.caminho.mid(Raiz.size()).split(QLatin1Char('/'));
    const QString operacao = partes.value(0);
    const QString argumento = partes.value(1);
    Desvio desvio;
    // The Desvio is copied before its count goes down, as the last use erases the entry. With
    // vezes at 2 it serves two requests and is gone; with vezes at 0 it stays in force.
    if (const auto d = m_desvios.find(operacao); d != m_desvios.end()) {
        desvio = d->second;
        if (d->second.vezes > 0 && --d->second.vezes == 0)
            m_desvios.erase(d);
    }

    // Puts the delay and the cut on an answer. The returns that bypass it, such as those with
    // status 405, go out at once and whole.
    const auto comDesvio = [&](Resposta r) {
        r.atrasoMs = desvio.atrasoMs;
        r.cortar = desvio.cortar;
        return r;
    };
    // Forced answers are tried in the order status, naoJson, corpo. They come before login and
    // token checks, so they need no token and change no stored data.
    if (desvio.status != 0)
        return comDesvio(erro(desvio.status, QStringLiteral("Resposta forçada.")));
    if (desvio.naoJson)
        return comDesvio({200, "isto nao e JSON", 0, false});
    if (!desvio.corpo.isEmpty())
        return comDesvio({200, desvio.corpo, 0, false});

    const QJsonObject corpo = QJsonDocument::fromJson(pedido.corpo).object();
    // A missing or non-numeric field reads as 0.
    const auto numero = [&](const char *nome) { return corpo.value(QLatin1String(nome)).toInteger(); };

    if (operacao == QLatin1String("Login")) {
        if (pedido.metodo != "POST")
            return erro(405, QStringLiteral("Método não permitido."));
        for (const Usuario &u : std::as_const(m_usuarios)) {
            if (u.id == numero("id_usuario") && u.senha == corpo.value(QStringLiteral("senha")).toString()
                && u.tipo == corpo.value(QStringLiteral("tp_usuario")).toString()) {
                // The login succeeds but the answer has no token, and none is stored.
                if (desvio.loginSemToken)
                    return comDesvio(resultado({QJsonObject{}}));
                const QByteArray token = QByteArray::number(QRandomGenerator::system()->generate64(), 16)
                                         + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
                m_tokens[token] = u;
                return comDesvio(resultado({QJsonObject{{QStringLiteral("token"), QString::fromLatin1(token)}}}));
            }
        }
        return comDesvio(erro(401, QStringLiteral("Utilizador ou senha inválidos.")));
    }

    // From here on each operation needs a token from an earlier Login, whatever the operation's
    // name.
    const auto t = m_tokens.find(pedido.token);
    if (!pedido.temToken || t == m_tokens.end())
        return comDesvio(erro(401, QStringLiteral("Token inválido.")));
    const Usuario usuario = t->second;
    // A user with clinic 0 may reach every clinic, others only their own.
    const auto daClinica = [&](qint64 clinica) { return usuario.clinica == 0 || usuario.clinica == clinica; };
    // Gives the index in m_ficheiros or -1. A file of a clinic the user may not reach is treated
    // as not found, so the answer is 404 and not 403.
    const auto procura = [&](qint64 id) -> qsizetype {
        for (qsizetype i = 0; i < m_ficheiros.size(); ++i)
            if (m_ficheiros[i].id == id && daClinica(m_ficheiros[i].clinica))
                return i;
        return -1;
    };
    // The id alone does not identify the sender, the type must match too. The day is that of
    // m_agora: a file sent at 23:59 is no longer of today once a test sets the clock to 00:01.
    const auto doRemetenteHoje = [&](const Ficheiro &f) {
        return f.idUsuario == usuario.id && f.tipoUsuario == usuario.tipo && f.enviado.date() == m_agora.date();
    };

    if (operacao == QLatin1String("ListFiles")) {
        if (!daClinica(numero("id_clinica")))
            return comDesvio(erro(403, QStringLiteral("Clínica de outro utilizador.")));
        const QString texto = corpo.value(QStringLiteral("searchText")).toString();
        // An absent or malformed date gives an invalid QDate, which turns the date filter off
        // below.
        const QDate data =
            QDate::fromString(corpo.value(QStringLiteral("searchDate")).toString(), QStringLiteral("yyyy-MM-dd"));
        QJsonArray lista;
        for (const Ficheiro &f : std::as_const(m_ficheiros)) {
            if (f.clinica != numero("id_clinica") || f.paciente != numero("id_paciente"))
                continue;
            if (!texto.isEmpty() && !f.nome.contains(texto, Qt::CaseInsensitive)
                && !f.resumo.contains(texto, Qt::CaseInsensitive))
                continue;
            if (data.isValid() && f.enviado.date() != data)
                continue;
            lista.append(QJsonObject{
                {QStringLiteral("nome_arquivo"), f.nome},
                {QStringLiteral("tamanho_formatado"), tamanhoFormatado(f.conteudo.size())},
                {QStringLiteral("data_hora"), f.enviado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
                {QStringLiteral("resumo"), f.resumo},
                {QStringLiteral("thumbnail_base64"), QString::fromLatin1(f.miniatura.toBase64())},
                {QStringLiteral("id"), f.id},
                {QStringLiteral("id_usuario"), f.idUsuario},
                {QStringLiteral("tp_usuario"), f.tipoUsuario},
            });
        }
        return comDesvio(resultado(desvio.listaAninhada ? QJsonArray{lista} : lista));
    }

    if (operacao == QLatin1String("UploadFile")) {
        if (!daClinica(numero("id_clinica")))
            return comDesvio(erro(403, QStringLiteral("Clínica de outro utilizador.")));
        Ficheiro f;
        // The id is only borrowed here. The counter moves on when the file is stored, so a refused
        // upload uses up no id.
        f.id = m_proximoId;
        f.clinica = numero("id_clinica");
        f.paciente = numero("id_paciente");
        f.nome = corpo.value(QStringLiteral("filename")).toString();
        f.conteudo = base64Decodificado(corpo.value(QStringLiteral("content_base64")).toString());
        // Measured on the decoded bytes, not on the longer base64 text. A file of exactly the
        // limit is accepted.
        if (f.conteudo.size() > m_opcoes.limite)
            return comDesvio(erro(413, QStringLiteral("Ficheiro maior que o limite.")));
        if (desvio.cortar)
            return comDesvio(resultado({true})); // dropped half-way: nothing stored
        f.miniatura = miniaturaDe(f.conteudo);
        f.idUsuario = usuario.id;
        f.tipoUsuario = usuario.tipo;
        f.enviado = m_agora;
        ++m_proximoId;
        m_ficheiros.append(f);
        return comDesvio(resultado({QJsonObject{{QStringLiteral("id"), f.id}}}));
    }

    if (operacao == QLatin1String("Resumo")) {
        const qsizetype i = procura(numero("id_arquivo"));
        if (i < 0)
            return comDesvio(erro(404, QStringLiteral("Ficheiro não encontrado.")));
        // Checked after the search, so an unknown file gives 404 and another sender's file 403.
        if (!doRemetenteHoje(m_ficheiros[i]))
            return comDesvio(erro(403, QStringLiteral("Só o próprio utilizador altera o resumo, no dia do envio.")));
        m_ficheiros[i].resumo = corpo.value(QStringLiteral("novo_resumo")).toString();
        return comDesvio(resultado({true}));
    }

    if (operacao == QLatin1String("GetSpaceUsageByClinica")) {
        const qint64 clinica = argumento.toLongLong();
        if (!daClinica(clinica))
            return comDesvio(erro(403, QStringLiteral("Clínica de outro utilizador.")));
        qint64 usado = 0;
        for (const Ficheiro &f : std::as_const(m_ficheiros))
            if (f.clinica == clinica)
                usado += f.conteudo.size();
        // A configured usage replaces the sum, so a test can show a nearly full clinic without
        // storing the bytes.
        if (m_opcoes.usadoBytes)
            usado = *m_opcoes.usadoBytes;
        return comDesvio(resultado({QJsonObject{{QStringLiteral("espaco_usado_bytes"), usado},
                                                {QStringLiteral("espaco_contratado_bytes"), m_opcoes.contratadoGiB}}}));
    }

    if (operacao == QLatin1String("DownloadFile")) {
        // Here "error" is an object with a "message", unlike the plain text in the other errors,
        // so the client's handling of both shapes can be tried.
        if (desvio.erro500)
            return comDesvio({500,
                              compacto({{QStringLiteral("error"),
                                         QJsonObject{{QStringLiteral("message"), QStringLiteral("Falha ao ler o ficheiro.")}}}}),
                              0, false});
        const qsizetype i = procura(argumento.toLongLong());
        if (i < 0)
            return comDesvio(erro(404, QStringLiteral("Ficheiro não encontrado.")));
        return comDesvio(resultado({QJsonObject{
            {QStringLiteral("filename"), m_ficheiros[i].nome},
            {QStringLiteral("content_base64"), QString::fromLatin1(m_ficheiros[i].conteudo.toBase64())}}}));
    }

    if (operacao == QLatin1String("DeleteFile")) {
        if (pedido.metodo != "DELETE")
            return erro(405, QStringLiteral("Método não permitido."));
        const qsizetype i = procura(argumento.toLongLong());
        if (i < 0)
            return comDesvio(erro(404, QStringLiteral("Ficheiro não encontrado.")));
        // Type "A" is exempt from the rule of sender and day, but procura has already limited it
        // to the clinics it can reach.
        if (usuario.tipo != QLatin1String("A") && !doRemetenteHoje(m_ficheiros[i]))
            return comDesvio(erro(403, QStringLiteral("Só o próprio utilizador exclui o ficheiro, no dia do envio.")));
        // Status 200 with `false` as the result, and the file stays in the list.
        if (desvio.apagarFalso)
            return comDesvio(resultado({false}));
        m_ficheiros.removeAt(i);
        return comDesvio(resultado({true}));
    }

    // Reached only with a valid token. Without one, an unknown operation has already been answered
    // with 401.
    return erro(404, QStringLiteral("Operação desconhecida."));
}

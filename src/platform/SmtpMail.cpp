#include "SmtpMail.h"

#include "BibliotecaDinamica.h"

#include <QDateTime>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

namespace SmtpMail {

namespace {

QMutex g_hooksMutex;
QByteArray g_extraCa;
int g_connectMs = 0;
int g_sendMs = 0;

// libcurl is loaded the first time a message is sent, not linked: linked, it and what it brings
// (TLS, Kerberos, LDAP, SSH...) cost every start of the program tens of milliseconds.
struct Curl
{
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_mime_init) mimeInit = nullptr;
    decltype(&curl_mime_free) mimeFree = nullptr;
    decltype(&curl_mime_addpart) mimeAddpart = nullptr;
    decltype(&curl_mime_data) mimeData = nullptr;
    decltype(&curl_mime_type) mimeType = nullptr;
    decltype(&curl_mime_encoder) mimeEncoder = nullptr;
    decltype(&curl_mime_headers) mimeHeaders = nullptr;
    QString error; // why the library could not be used; empty when it can
};

Curl g_curl;

void loadCurl()
{
    BibliotecaDinamica lib(QStringLiteral("curl"), 4);
    lib.resolve("curl_global_init", g_curl.globalInit);
    lib.resolve("curl_easy_init", g_curl.easyInit);
    lib.resolve("curl_easy_cleanup", g_curl.easyCleanup);
    lib.resolve("curl_easy_setopt", g_curl.easySetopt);
    lib.resolve("curl_easy_perform", g_curl.easyPerform);
    lib.resolve("curl_easy_strerror", g_curl.easyStrerror);
    lib.resolve("curl_slist_append", g_curl.slistAppend);
    lib.resolve("curl_slist_free_all", g_curl.slistFreeAll);
    lib.resolve("curl_mime_init", g_curl.mimeInit);
    lib.resolve("curl_mime_free", g_curl.mimeFree);
    lib.resolve("curl_mime_addpart", g_curl.mimeAddpart);
    lib.resolve("curl_mime_data", g_curl.mimeData);
    lib.resolve("curl_mime_type", g_curl.mimeType);
    lib.resolve("curl_mime_encoder", g_curl.mimeEncoder);
    lib.resolve("curl_mime_headers", g_curl.mimeHeaders);
    g_curl.error = lib.erro();
    if (!g_curl.error.isEmpty())
        return;
    if (const CURLcode code = g_curl.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        g_curl.error = QString::fromUtf8(g_curl.easyStrerror(code));
}

// What the user reads when a send fails, by libcurl's code; kMotivoPadrao for the rest.
struct MotivoFalha
{
    CURLcode code;
    const char *motivo;
};
const char *const kCertificadoNaoConfiavel =
    "O certificado do servidor de e-mail não é confiável (emitido por uma autoridade desconhecida, vencido ou "
    "de outro servidor); por segurança, nada foi enviado. Verifique o nome do servidor nas configurações de "
    "e-mail; se estiver certo, fale com o provedor do e-mail.";
const char *const kSegurancaRecusada =
    "O servidor de e-mail não estabeleceu a conexão segura do tipo escolhido; nada foi enviado. Verifique a "
    "porta e o tipo de segurança nas configurações de e-mail (em geral, a porta 465 usa TLS implícito e a "
    "porta 587, STARTTLS).";
const char *const kSenhaRecusada =
    "O servidor de e-mail recusou o usuário ou a senha da conta de e-mail da clínica; nada foi enviado. "
    "Verifique o usuário e a senha (alguns provedores pedem uma senha própria para programas de e-mail).";
const char *const kAtendimentoRecusado =
    "O servidor de e-mail recusou atender este computador; nada foi enviado. Verifique o servidor e a porta nas "
    "configurações de e-mail; se estiverem certos, fale com o provedor do e-mail.";
const char *const kConexaoInterrompida =
    "A conexão com o servidor de e-mail foi interrompida; o e-mail pode não ter sido enviado. Verifique a "
    "conexão com a rede e tente novamente.";
const MotivoFalha kMotivos[] = {
    {CURLE_COULDNT_RESOLVE_HOST,
     "O servidor de e-mail não foi encontrado. Verifique o nome do servidor de saída (SMTP) nas configurações "
     "de e-mail e a conexão com a rede."},
    {CURLE_COULDNT_RESOLVE_PROXY,
     "O servidor de e-mail não foi encontrado. Verifique o nome do servidor de saída (SMTP) nas configurações "
     "de e-mail e a conexão com a rede."},
    {CURLE_COULDNT_CONNECT,
     "O servidor de e-mail recusou a conexão ou não pôde ser alcançado. Verifique o servidor e a porta nas "
     "configurações de e-mail e a conexão com a rede."},
    {CURLE_OPERATION_TIMEDOUT,
     "O servidor de e-mail não respondeu a tempo. Verifique o servidor, a porta e o tipo de segurança nas "
     "configurações de e-mail e a conexão com a rede, e tente novamente."},
    {CURLE_PEER_FAILED_VERIFICATION, kCertificadoNaoConfiavel},
    {CURLE_SSL_ISSUER_ERROR, kCertificadoNaoConfiavel},
    {CURLE_SSL_INVALIDCERTSTATUS, kCertificadoNaoConfiavel},
    {CURLE_SSL_PINNEDPUBKEYNOTMATCH, kCertificadoNaoConfiavel},
    {CURLE_SSL_CACERT_BADFILE,
     "Os certificados de confiança deste computador não puderam ser lidos; nada foi enviado. Verifique a "
     "instalação do sistema (pacote ca-certificates)."},
    {CURLE_SSL_CONNECT_ERROR, kSegurancaRecusada},
    {CURLE_SSL_CIPHER, kSegurancaRecusada},
    {CURLE_SSL_CLIENTCERT, kSegurancaRecusada},
    {CURLE_WEIRD_SERVER_REPLY,
     "O servidor de e-mail respondeu de forma inesperada; nada foi enviado. Verifique se o servidor e a porta "
     "nas configurações de e-mail são os de saída (SMTP), e o tipo de segurança."},
    {CURLE_LOGIN_DENIED, kSenhaRecusada},
    {CURLE_AUTH_ERROR, kSenhaRecusada},
    {CURLE_REMOTE_ACCESS_DENIED, kAtendimentoRecusado},
    {CURLE_GOT_NOTHING, kConexaoInterrompida},
    {CURLE_SEND_ERROR, kConexaoInterrompida},
    {CURLE_RECV_ERROR, kConexaoInterrompida},
};
const char *const kMotivoPadrao = "Não foi possível enviar o e-mail. Verifique as configurações de e-mail e a "
                                  "conexão com a rede, e tente novamente.";

// A command the server refused (a 4xx or 5xx answer): libcurl gives one code to a refused sender,
// recipient or message, so these are told by the command.
struct MotivoRecusa
{
    const char *comando;
    const char *motivo;
};
const MotivoRecusa kRecusas[] = {
    {"", kAtendimentoRecusado}, // the greeting
    {"EHLO", kAtendimentoRecusado},
    {"HELO", kAtendimentoRecusado},
    {"AUTH", kSenhaRecusada},
    {"MAIL", "O servidor de e-mail recusou o remetente; nada foi enviado. Verifique o e-mail de envio da clínica: "
             "muitos servidores só aceitam o endereço da própria conta."},
    {"RCPT", "O servidor de e-mail recusou o endereço do paciente; nada foi enviado. Confira o e-mail do paciente e "
             "tente novamente."},
    {"DATA", "O servidor de e-mail recusou a mensagem (por exemplo, pelo tamanho do anexo). Tente novamente mais tarde "
             "ou fale com o provedor do e-mail."},
};

// What the conversation showed: the verb of the last command sent and the server's last answer.
// The commands' arguments are never kept (AUTH carries the password).
struct Conversa
{
    QByteArray comando;
    QByteArray resposta;
    bool encerrada = false; // QUIT was sent: what failed came before it
};

int observa(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *conversa = static_cast<Conversa *>(user);
    if (conversa->encerrada)
        return 0;
    if (type == CURLINFO_HEADER_OUT) {
        // Only a command's verb is kept. What answers a challenge (334) belongs to AUTH: the user
        // and the password in base64.
        if (conversa->resposta.startsWith("334")) {
            conversa->resposta.clear();
            return 0;
        }
        const QByteArray inicio = QByteArray(data, static_cast<qsizetype>(std::min<size_t>(size, 9))).toUpper();
        if (inicio.startsWith("QUIT")) {
            conversa->encerrada = true;
            return 0;
        }
        for (const char *verbo : {"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "RSET"}) {
            const qsizetype n = qsizetype(std::strlen(verbo));
            if (inicio.startsWith(verbo)
                && (inicio.size() == n || !std::isalpha(static_cast<unsigned char>(inicio.at(n))))) {
                conversa->comando = verbo;
                break;
            }
        }
        conversa->resposta.clear();
    } else if (type == CURLINFO_HEADER_IN) {
        QByteArray linha = QByteArray(data, static_cast<qsizetype>(size)).trimmed();
        for (char &ch : linha)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
                ch = '?'; // the log gets one line of it
        if (!linha.isEmpty())
            conversa->resposta = linha;
    }
    return 0;
}

bool recusada(const QByteArray &resposta)
{
    return resposta.size() >= 3 && (resposta.at(0) == '4' || resposta.at(0) == '5')
           && std::isdigit(static_cast<unsigned char>(resposta.at(1)))
           && std::isdigit(static_cast<unsigned char>(resposta.at(2)));
}

QString motivo(CURLcode code, const Conversa &conversa)
{
    if (code == CURLE_USE_SSL_FAILED)
        return kMsgSemStartTls; // nothing (neither the password nor the message) was sent
    if (recusada(conversa.resposta))
        for (const MotivoRecusa &r : kRecusas)
            if (conversa.comando == r.comando)
                return QString::fromUtf8(r.motivo);
    for (const MotivoFalha &m : kMotivos)
        if (m.code == code)
            return QString::fromUtf8(m.motivo);
    return QString::fromUtf8(kMotivoPadrao);
}

} // namespace

void initOnce()
{
    static std::once_flag once;
    std::call_once(once, loadCurl);
}

namespace {

struct SlistDeleter
{
    void operator()(curl_slist *l) const { g_curl.slistFreeAll(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void append(Slist &list, const QByteArray &line)
{
    curl_slist *grown = g_curl.slistAppend(list.get(), line.constData());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

QByteArray angle(const QString &address)
{
    return "<" + address.trimmed().toUtf8() + ">";
}

const char *schemeOf(TlsMode mode)
{
    return mode == TlsMode::Implicit ? "smtps" : "smtp";
}

} // namespace

QByteArray encodeHeaderWord(const QString &text)
{
    bool plain = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            plain = false;
    if (plain && !text.contains(QLatin1String("=?")))
        return text.toLatin1();
    // Encoded words of at most 45 bytes of UTF-8 (60 of base64), never splitting a character.
    QByteArray out;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += ' ';
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray bytes = text.mid(i, len).toUtf8();
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
        i += len - 1;
    }
    flush();
    return out;
}

QByteArray attachmentDisposition(const QString &name)
{
    return "Content-Disposition: attachment; filename*=UTF-8''" + name.toUtf8().toPercentEncoding("!#$&+^`|");
}

void setExtraCaCertificates(const QByteArray &pem)
{
    QMutexLocker lock(&g_hooksMutex);
    g_extraCa = pem;
}

void setTimeoutsForTests(int connectMs, int sendMs)
{
    QMutexLocker lock(&g_hooksMutex);
    g_connectMs = connectMs;
    g_sendMs = sendMs;
}

Result send(const Account &account, const Message &message)
{
    Result result;
    if (account.host.trimmed().isEmpty()) {
        result.error = QStringLiteral("Servidor de e-mail (SMTP) não informado.");
        return result;
    }
    if (account.port < 1 || account.port > 65535) {
        result.error = QStringLiteral("Porta do servidor de e-mail inválida: %1.").arg(account.port);
        return result;
    }
    QByteArray extraCa;
    int connectMs = kConnectTimeoutMs;
    int sendMs = kSendTimeoutMs;
    {
        QMutexLocker lock(&g_hooksMutex);
        extraCa = g_extraCa;
        if (g_connectMs > 0)
            connectMs = g_connectMs;
        if (g_sendMs > 0)
            sendMs = g_sendMs;
    }

    // A password never leaves in clear: an account on a plain connection sends nothing.
    if (account.tls == TlsMode::None && !account.user.isEmpty()) {
        result.error = kMsgSenhaSemSeguranca;
        return result;
    }

    initOnce();
    if (!g_curl.error.isEmpty()) {
        qWarning("SmtpMail: libcurl cannot be used: %s", qPrintable(g_curl.error));
        result.error = QStringLiteral("Não foi possível carregar a biblioteca de envio de e-mail (libcurl); nada foi "
                                      "enviado. Verifique a instalação do programa.");
        return result;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(g_curl.easyInit(), g_curl.easyCleanup);
    if (!curl) {
        result.error = QStringLiteral("Não foi possível iniciar o envio de e-mail.");
        return result;
    }
    CURL *c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};

    QUrl url;
    url.setScheme(QString::fromLatin1(schemeOf(account.tls)));
    url.setHost(account.host.trimmed());
    url.setPort(account.port);
    const QByteArray urlText = url.toEncoded();

    g_curl.easySetopt(c, CURLOPT_URL, urlText.constData());
    g_curl.easySetopt(c, CURLOPT_ERRORBUFFER, errorText);
    g_curl.easySetopt(c, CURLOPT_NOSIGNAL, 1L);
    g_curl.easySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
    g_curl.easySetopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(sendMs));
    Conversa conversa;
    g_curl.easySetopt(c, CURLOPT_DEBUGFUNCTION, &observa);
    g_curl.easySetopt(c, CURLOPT_DEBUGDATA, &conversa);
    g_curl.easySetopt(c, CURLOPT_VERBOSE, 1L);
    g_curl.easySetopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    g_curl.easySetopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_blob caBlob{};
    if (!extraCa.isEmpty()) {
        caBlob.data = extraCa.data();
        caBlob.len = static_cast<size_t>(extraCa.size());
        caBlob.flags = CURL_BLOB_NOCOPY;
        g_curl.easySetopt(c, CURLOPT_CAINFO_BLOB, &caBlob);
    }
    switch (account.tls) {
    case TlsMode::None: // without an account (above)
        g_curl.easySetopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        break;
    case TlsMode::Implicit:
        g_curl.easySetopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        break;
    case TlsMode::Required:
        g_curl.easySetopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        break;
    case TlsMode::Explicit:
        // A password never leaves in clear: with an account, STARTTLS is required; without one,
        // the message goes plain when the server does not offer it.
        g_curl.easySetopt(c, CURLOPT_USE_SSL,
                          static_cast<long>(account.user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        break;
    }
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    if (!user.isEmpty()) {
        g_curl.easySetopt(c, CURLOPT_USERNAME, user.constData());
        g_curl.easySetopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray from = angle(message.from);
    g_curl.easySetopt(c, CURLOPT_MAIL_FROM, from.constData());
    Slist recipients;
    append(recipients, angle(message.to));
    g_curl.easySetopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    Slist headers;
    append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    append(headers, "From: " + angle(message.from));
    append(headers, "To: " + angle(message.to));
    append(headers, "Subject: " + encodeHeaderWord(message.subject));
    append(headers, "X-Priority: 1");
    g_curl.easySetopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(g_curl.mimeInit(c), g_curl.mimeFree);
    curl_mimepart *text = g_curl.mimeAddpart(mime.get());
    const QByteArray body = message.body.toUtf8();
    g_curl.mimeData(text, body.constData(), static_cast<size_t>(body.size()));
    g_curl.mimeType(text, "text/plain; charset=UTF-8");
    g_curl.mimeEncoder(text, "quoted-printable");
    if (!message.attachmentName.isEmpty()) {
        curl_mimepart *file = g_curl.mimeAddpart(mime.get());
        g_curl.mimeData(file, message.attachment.constData(), static_cast<size_t>(message.attachment.size()));
        g_curl.mimeType(file, message.attachmentType.constData());
        g_curl.mimeEncoder(file, "base64");
        curl_slist *partHeaders = g_curl.slistAppend(nullptr, attachmentDisposition(message.attachmentName).constData());
        g_curl.mimeHeaders(file, partHeaders, 1);
    }
    g_curl.easySetopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = g_curl.easyPerform(c);
    if (code != CURLE_OK) {
        const QString general = QString::fromUtf8(g_curl.easyStrerror(code));
        const QString detail = QString::fromUtf8(errorText).trimmed();
        qWarning("SmtpMail: %s:%d: %s%s (code %d; last command %s, last answer \"%s\")", qPrintable(url.host()),
                 account.port, qPrintable(general),
                 qPrintable(detail.isEmpty() || detail == general ? QString() : QStringLiteral(": ") + detail),
                 int(code), conversa.comando.isEmpty() ? "none" : conversa.comando.constData(),
                 conversa.resposta.constData());
        result.error = motivo(code, conversa);
    }
    return result;
}

} // namespace SmtpMail

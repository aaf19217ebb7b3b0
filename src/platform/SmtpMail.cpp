#include "SmtpMail.h"

#include "BibliotecaDinamica.h"

#include <QDateTime>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

#include <curl/curl.h>
#include <sys/socket.h>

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
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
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
    lib.resolve("curl_easy_getinfo", g_curl.easyGetinfo);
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

// What the user reads when a send fails: what happened and, in the same paragraph, what whoever
// sends can do (`fazer`); then, when given, a paragraph for the person who maintains the
// installation (`tecnico`).
QString aviso(const char *oQue, const QString &fazer = {}, const char *tecnico = nullptr)
{
    QString texto = QString::fromUtf8(oQue);
    if (!fazer.isEmpty())
        texto += u' ' + fazer;
    if (tecnico)
        texto += QStringLiteral("\n\n") + kParaQuemMantem + QString::fromUtf8(tecnico);
    return texto;
}

// A cause that only the installation's settings (or its provider) can mend.
QString daInstalacao(const char *oQue, const char *tecnico)
{
    return aviso(oQue, kPasseAdiante, tecnico);
}

// A cause that may pass (the network, a busy server): try again first, then pass it on.
QString tenteDeNovo(const char *oQue, const char *tecnico)
{
    return aviso(oQue,
                 QStringLiteral("Confira se este computador está na rede e tente novamente; se continuar, passe esta "
                                "mensagem a quem mantém o sistema."),
                 tecnico);
}

// A cause that waiting may mend (a server busy or refusing for a while): try again later.
QString tenteMaisTarde(const char *oQue, const char *tecnico)
{
    return aviso(oQue,
                 QStringLiteral("Tente novamente mais tarde; se continuar, passe esta mensagem a quem mantém o "
                                "sistema."),
                 tecnico);
}

// The message may have reached the server before the failure: whoever sends checks with the
// patient before sending it again.
QString talvezEnviado(const char *oQue, const char *tecnico)
{
    return aviso(oQue,
                 QStringLiteral("Confira com o paciente se ele chegou antes de enviar de novo; se continuar, passe "
                                "esta mensagem a quem mantém o sistema."),
                 tecnico);
}

QString certificadoNaoConfiavel()
{
    return daInstalacao("O servidor de e-mail não provou ser o servidor configurado (o certificado dele não é "
                        "confiável); por segurança, nada foi enviado.",
                        "o certificado do servidor de saída de configura_email foi recusado (autoridade "
                        "desconhecida, vencido ou de outro nome). Confira o nome do servidor; se estiver certo, "
                        "fale com o provedor do e-mail. O detalhe está no log do programa.");
}

QString segurancaRecusada()
{
    return daInstalacao("Não foi possível abrir uma conexão segura com o servidor de e-mail; nada foi enviado.",
                        "o servidor de saída de configura_email não aceitou o tipo de segurança configurado. "
                        "Confira a porta e o tipo (em geral, a porta 465 usa utUseImplicitTLS e a 587, "
                        "utUseExplicitTLS).");
}

QString senhaRecusada()
{
    return daInstalacao("O servidor de e-mail recusou o usuário ou a senha do e-mail da clínica; nada foi enviado.",
                        "confira Cli_MailUsuario e Cli_MailSenha da clínica (alguns provedores pedem uma senha "
                        "própria para programas de e-mail).");
}

QString atendimentoRecusado()
{
    return daInstalacao("O servidor de e-mail recusou-se a atender este computador; nada foi enviado.",
                        "confira o servidor e a porta de saída de configura_email; se estiverem certos, fale com o "
                        "provedor do e-mail (a resposta do servidor está no log do programa).");
}

// What the conversation showed of the message itself: whether all of it, its end included, left
// (then only the answer was lost, and the server may have taken it), or not (a message cut
// before its end, the final "." of DATA, is dropped by the server: nothing was sent).
enum class Mensagem { NadaSaiu, PodeTerSaido };

QString conexaoInterrompida(Mensagem mensagem)
{
    const char *tecnico = "a conexão com o servidor de saída de configura_email caiu no meio da conversa (o último "
                          "comando e a última resposta estão no log do programa); se acontecer sempre, confira a rede "
                          "até o servidor e fale com o provedor do e-mail.";
    if (mensagem == Mensagem::PodeTerSaido)
        return talvezEnviado("A conexão com o servidor de e-mail foi interrompida depois do envio da mensagem; o "
                             "e-mail pode não ter sido enviado.",
                             tecnico);
    return tenteDeNovo("A conexão com o servidor de e-mail foi interrompida; nada foi enviado.", tecnico);
}

QString semResposta(Mensagem mensagem)
{
    const char *tecnico = "confira o servidor, a porta e o tipo de segurança de configura_email (uma porta de TLS "
                          "implícito, como a 465, com outro tipo de segurança também fica sem resposta).";
    if (mensagem == Mensagem::PodeTerSaido)
        return talvezEnviado("O servidor de e-mail não respondeu a tempo depois de receber a mensagem; o e-mail pode "
                             "não ter sido enviado.",
                             tecnico);
    return tenteMaisTarde("O servidor de e-mail não respondeu a tempo; nada foi enviado.", tecnico);
}

QString naoEhEmail()
{
    return daInstalacao("O servidor configurado para o e-mail respondeu, mas não como um servidor de e-mail; nada "
                        "foi enviado.",
                        "o servidor e a porta de saída de configura_email levam a outro serviço, não a um servidor "
                        "SMTP; a resposta dele está no log do programa.");
}

QString motivoPorCodigo(CURLcode code, Mensagem mensagem)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return tenteDeNovo("O servidor de e-mail não foi encontrado na rede; nada foi enviado.",
                           "o nome do servidor de saída de configura_email não foi encontrado (DNS).");
    case CURLE_COULDNT_CONNECT:
        return tenteDeNovo("O servidor de e-mail recusou a conexão ou não pôde ser alcançado; nada foi enviado.",
                           "confira o servidor e a porta de saída de configura_email e se a rede deixa passar "
                           "essa porta.");
    case CURLE_OPERATION_TIMEDOUT:
        return semResposta(mensagem);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return certificadoNaoConfiavel();
    case CURLE_SSL_CACERT_BADFILE:
        return daInstalacao("Este computador não conseguiu ler os certificados de confiança do sistema; nada foi "
                            "enviado.",
                            "instale ou repare o pacote ca-certificates deste computador.");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CLIENTCERT:
        return segurancaRecusada();
    case CURLE_WEIRD_SERVER_REPLY: // an SMTP reply, but not one the conversation allows there
        return daInstalacao("O servidor de e-mail respondeu de forma inesperada; nada foi enviado.",
                            "o servidor de saída de configura_email deu uma resposta que o SMTP não prevê ali; "
                            "confira se o servidor e a porta são os de saída, e o tipo de segurança. A resposta "
                            "está no log do programa.");
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return senhaRecusada();
    case CURLE_REMOTE_ACCESS_DENIED:
        return atendimentoRecusado();
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return conexaoInterrompida(mensagem);
    default:
        return tenteDeNovo("Não foi possível enviar o e-mail.", "o motivo está no log do programa.");
    }
}

// What the conversation showed: the verb of the last command sent and the server's last answer.
// The commands' arguments are never kept (AUTH carries the password).
struct Conversa
{
    QByteArray comando;
    QByteArray resposta;
    bool encerrada = false;    // QUIT was sent: what failed came before it
    bool naoEhSmtp = false;    // the server sent a line that is no SMTP reply (another service)
    QByteArray inicioDoCorpo;  // the message's first bytes that left (after DATA): its headers name the boundary
    QByteArray fimDoCorpo;     // its last bytes that left
};

// How much of the message's start and end the conversation keeps.
constexpr qsizetype kInicioGuardado = 4096;
constexpr qsizetype kFimGuardado = 256;

// Whether the whole message left: what went out ends with the closing line of its multipart
// body ("--boundary--"), perhaps followed by the end of DATA (a libcurl that shows it among
// the data). libcurl writes the end of DATA after the message and fails with CURLE_SEND_ERROR
// when it cannot; so a message that left whole, with any failure but that one, had its end sent.
bool mensagemInteira(const Conversa &conversa)
{
    const QByteArray &inicio = conversa.inicioDoCorpo;
    const qsizetype b = inicio.toLower().indexOf("boundary=");
    if (b < 0)
        return false;
    qsizetype i = b + 9;
    const bool aspas = i < inicio.size() && inicio.at(i) == '"';
    if (aspas)
        ++i;
    qsizetype f = i;
    while (f < inicio.size() && inicio.at(f) != '\r' && inicio.at(f) != '\n' && inicio.at(f) != ';'
           && (aspas ? inicio.at(f) != '"' : inicio.at(f) != ' '))
        ++f;
    if (f == i || f >= inicio.size())
        return false; // the header was cut: the boundary is not known
    QByteArray fim = conversa.fimDoCorpo;
    if (fim.endsWith("\r\n.\r\n"))
        fim.chop(3);
    const QByteArray fecho = QByteArray("--") + inicio.mid(i, f - i) + QByteArray("--\r\n");
    return fim.endsWith(fecho);
}

// A refusal that says the message is larger than the server takes: 552 to MAIL (its SIZE) or
// after the message, or the enhanced codes of a message too big.
bool grandeDemais(const Conversa &conversa)
{
    const QByteArray &r = conversa.resposta;
    const QByteArray estendido = r.mid(4).split(' ').value(0);
    return (r.startsWith("552") && (conversa.comando == "MAIL" || conversa.comando == "DATA")) || estendido == "5.3.4"
           || estendido == "5.2.3";
}

// A command the server refused (a 4xx or 5xx answer): libcurl gives one code to a refused sender,
// recipient or message, so these are told by the command. A 4xx answer is a refusal for now (a
// busy server, a recipient greylisted): trying later may pass, and the text says so.
QString motivoDaRecusa(const Conversa &conversa)
{
    const QByteArray &comando = conversa.comando;
    const bool saudacao = comando.isEmpty() || comando == "EHLO" || comando == "HELO"; // or the client's hello
    const bool temporaria = conversa.resposta.startsWith('4');
    if (grandeDemais(conversa))
        return aviso("O anexo é grande demais para o servidor de e-mail da clínica; nada foi enviado.",
                     QStringLiteral("Tentar de novo não adianta: passe esta mensagem a quem mantém o sistema."),
                     "o servidor de saída de configura_email recusou a mensagem pelo tamanho (a resposta dele, às "
                     "vezes com o limite, está no log do programa). Peça ao provedor do e-mail um limite maior ou use "
                     "uma conta que aceite anexos desse tamanho.");
    if (saudacao && temporaria)
        return tenteMaisTarde("O servidor de e-mail está ocupado e não atendeu agora; nada foi enviado.",
                              "o servidor de saída de configura_email recusou a conversa por enquanto (uma resposta "
                              "4xx, como a 421; ela está no log do programa). Se continuar, fale com o provedor do "
                              "e-mail.");
    if (saudacao)
        return atendimentoRecusado();
    if (temporaria && comando == "RCPT")
        return tenteMaisTarde("O servidor de e-mail não aceitou o endereço do paciente por enquanto (uma recusa "
                              "passageira, que não quer dizer que o endereço esteja errado); nada foi enviado.",
                              "o servidor de saída de configura_email respondeu ao destinatário com uma recusa "
                              "temporária (uma resposta 4xx, como a de uma lista cinza; ela está no log do programa). "
                              "Se continuar, fale com o provedor do e-mail.");
    if (temporaria)
        return tenteMaisTarde("O servidor de e-mail não pôde aceitar o e-mail agora (uma recusa passageira); nada "
                              "foi enviado.",
                              "o servidor de saída de configura_email respondeu com uma recusa temporária (uma "
                              "resposta 4xx; ela e o comando recusado estão no log do programa). Se continuar, fale "
                              "com o provedor do e-mail.");
    if (comando == "AUTH")
        return senhaRecusada();
    if (comando == "MAIL")
        return daInstalacao("O servidor de e-mail recusou o remetente da clínica; nada foi enviado.",
                            "confira Cli_EmailAssinatura da clínica: muitos servidores só aceitam o endereço da "
                            "própria conta (Cli_MailUsuario).");
    if (comando == "RCPT")
        return aviso("O servidor de e-mail recusou o endereço do paciente; nada foi enviado.",
                     QStringLiteral("Confira o e-mail do paciente e tente novamente; se estiver certo, passe esta "
                                    "mensagem a quem mantém o sistema."),
                     "o servidor de saída de configura_email recusou o destinatário (a resposta dele, com o motivo, "
                     "está no log do programa); se o endereço estiver certo, fale com o provedor do e-mail.");
    if (comando == "DATA")
        return daInstalacao("O servidor de e-mail recusou a mensagem; nada foi enviado.",
                            "o servidor de saída de configura_email recusou a mensagem (a resposta dele, com o "
                            "motivo, está no log do programa); fale com o provedor do e-mail.");
    return {};
}

// An SMTP reply line: a code of three digits, 2xx to 5xx, then a blank, a hyphen (more lines
// follow) or nothing.
bool linhaSmtp(const QByteArray &linha)
{
    const auto digito = [&linha](qsizetype i) { return std::isdigit(static_cast<unsigned char>(linha.at(i))) != 0; };
    return linha.size() >= 3 && linha.at(0) >= '2' && linha.at(0) <= '5' && digito(1) && digito(2)
           && (linha.size() == 3 || linha.at(3) == ' ' || linha.at(3) == '-');
}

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
    } else if (type == CURLINFO_DATA_OUT) {
        // only the message itself goes out as data
        const QByteArrayView parte(data, static_cast<qsizetype>(size));
        QByteArray &inicio = conversa->inicioDoCorpo;
        if (inicio.size() < kInicioGuardado)
            inicio.append(parte.first(std::min(parte.size(), kInicioGuardado - inicio.size())));
        QByteArray &fim = conversa->fimDoCorpo;
        fim.append(parte.last(std::min(parte.size(), kFimGuardado)));
        if (fim.size() > kFimGuardado)
            fim.remove(0, fim.size() - kFimGuardado);
    } else if (type == CURLINFO_HEADER_IN) {
        QByteArray linha = QByteArray(data, static_cast<qsizetype>(size)).trimmed();
        for (char &ch : linha)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
                ch = '?'; // the log gets one line of it
        if (!linha.isEmpty()) {
            conversa->resposta = linha;
            if (!linhaSmtp(linha))
                conversa->naoEhSmtp = true; // libcurl would wait for a reply line until the time limit
        }
    }
    return 0;
}

// Called by libcurl while it waits: a server that is not a mail server ends the send at once.
int acompanha(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const Conversa *>(user)->naoEhSmtp ? 1 : 0;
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
    if (conversa.naoEhSmtp)
        return naoEhEmail();
    if (recusada(conversa.resposta))
        if (const QString r = motivoDaRecusa(conversa); !r.isEmpty())
            return r;
    const bool fimEnviado = mensagemInteira(conversa) && code != CURLE_SEND_ERROR;
    return motivoPorCodigo(code, fimEnviado ? Mensagem::PodeTerSaido : Mensagem::NadaSaiu);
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
        result.error = daInstalacao("O servidor de e-mail desta instalação não está configurado; nada foi enviado.",
                                    "configura_email não tem o servidor de saída (servidorsaida).");
        return result;
    }
    if (account.port < 1 || account.port > 65535) {
        result.error = daInstalacao("O servidor de e-mail desta instalação está mal configurado; nada foi enviado.",
                                    "a porta de saída de configura_email (portasaida) é %1; deve ficar entre 1 e "
                                    "65535.")
                           .arg(account.port);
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
        result.error = daInstalacao("Este computador não tem a biblioteca de envio de e-mail; nada foi enviado.",
                                    "a libcurl (pacote libcurl4) não pôde ser carregada; o motivo está no log do "
                                    "programa.");
        return result;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(g_curl.easyInit(), g_curl.easyCleanup);
    if (!curl) {
        result.error = aviso("Não foi possível iniciar o envio de e-mail; nada foi enviado.",
                             QStringLiteral("Tente novamente; se continuar, passe esta mensagem a quem mantém o "
                                            "sistema."),
                             "a libcurl não conseguiu abrir uma sessão de envio (em geral, falta de memória neste "
                             "computador).");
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
    g_curl.easySetopt(c, CURLOPT_XFERINFOFUNCTION, &acompanha);
    g_curl.easySetopt(c, CURLOPT_XFERINFODATA, &conversa);
    g_curl.easySetopt(c, CURLOPT_NOPROGRESS, 0L);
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
        // The conversation is over. libcurl keeps a connection whose last answer never came and
        // says QUIT to it when the handle goes, waiting up to two minutes more for a server that
        // fell silent; nothing more is said to it.
        curl_socket_t socket = CURL_SOCKET_BAD;
        if (g_curl.easyGetinfo(c, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
            ::shutdown(socket, SHUT_RDWR);
    }
    return result;
}

} // namespace SmtpMail

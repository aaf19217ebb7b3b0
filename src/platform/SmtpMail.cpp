#include "SmtpMail.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace SmtpMail {

namespace {

QMutex g_hooksMutex;
QByteArray g_extraCa;
int g_connectMs = 0;
int g_sendMs = 0;

} // namespace

void initOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

struct SlistDeleter
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void append(Slist &list, const QByteArray &line)
{
    curl_slist *grown = curl_slist_append(list.get(), line.constData());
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

    initOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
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

    curl_easy_setopt(c, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(sendMs));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_blob caBlob{};
    if (!extraCa.isEmpty()) {
        caBlob.data = extraCa.data();
        caBlob.len = static_cast<size_t>(extraCa.size());
        caBlob.flags = CURL_BLOB_NOCOPY;
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &caBlob);
    }
    switch (account.tls) {
    case TlsMode::None:
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        break;
    case TlsMode::Implicit:
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        break;
    case TlsMode::Required:
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        break;
    case TlsMode::Explicit:
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        break;
    }
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray from = angle(message.from);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    Slist recipients;
    append(recipients, angle(message.to));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    Slist headers;
    append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    append(headers, "From: " + angle(message.from));
    append(headers, "To: " + angle(message.to));
    append(headers, "Subject: " + encodeHeaderWord(message.subject));
    append(headers, "X-Priority: 1");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(c), &curl_mime_free);
    curl_mimepart *text = curl_mime_addpart(mime.get());
    const QByteArray body = message.body.toUtf8();
    curl_mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    if (!message.attachmentName.isEmpty()) {
        curl_mimepart *file = curl_mime_addpart(mime.get());
        curl_mime_data(file, message.attachment.constData(), static_cast<size_t>(message.attachment.size()));
        curl_mime_type(file, message.attachmentType.constData());
        curl_mime_encoder(file, "base64");
        curl_slist *partHeaders = curl_slist_append(nullptr, attachmentDisposition(message.attachmentName).constData());
        curl_mime_headers(file, partHeaders, 1);
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        const QString general = QString::fromUtf8(curl_easy_strerror(code));
        const QString detail = QString::fromUtf8(errorText).trimmed();
        result.error = detail.isEmpty() || detail == general ? general : general + QStringLiteral(": ") + detail;
    }
    return result;
}

} // namespace SmtpMail

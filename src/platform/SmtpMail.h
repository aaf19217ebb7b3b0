#pragma once
// Sending one e-mail through an SMTP server (libcurl): one sender, one recipient, a subject,
// a plain-text body and one attachment.
//
//   SmtpMail::Account conta{host, port, user, password, SmtpMail::TlsMode::Explicit};
//   SmtpMail::Message msg{from, to, subject, body, pdfBytes, "RECEITUARIO1234.pdf"};
//   const SmtpMail::Result r = SmtpMail::sendWaiting(conta, msg, "Enviando e-mail...");
//   if (!r.ok()) Dialogs::showError(r.error);
//
// The server's certificate and host name are always verified against the system's store
// (tests add their own authority with setExtraCaCertificates); nothing turns that off.
// sendWaiting (ui/SmtpMailWaiting.h) runs the conversation on a worker thread while the calling
// (user-interface) thread waits under the wait message.
#include <QByteArray>
#include <QString>

namespace SmtpMail {

// How the connection is secured.
enum class TlsMode {
    None,     // plain connection, STARTTLS not used even when offered; without an account only
              // (with one, the send fails before connecting: a password never leaves in clear)
    Implicit, // TLS from the first byte (smtps://, as on port 465)
    Required, // plain connection upgraded with STARTTLS; fails when the server does not offer it
    Explicit, // with an account, as Required (the password never leaves in clear); without one,
              // STARTTLS when the server offers it, plain otherwise
};

// A failed send's message has two paragraphs: the first for whoever is sending (what happened,
// whether anything left, what they can do themselves), the second, after kParaQuemMantem, for the
// person who maintains the installation: the mail server settings are the installation's
// configura_email row and the account is the clinic's row, which no window of the program edits.
// Ports, TLS modes and packages are named only there (libcurl's and the server's texts go to the
// log).
inline const QString kParaQuemMantem = QStringLiteral("Para quem mantém o sistema: ");
inline const QString kPasseAdiante = QStringLiteral("Passe esta mensagem a quem mantém o sistema.");

// Why a send that needs STARTTLS failed against a server that does not offer it (nothing was sent).
inline const QString kMsgSemStartTls =
    QStringLiteral("O servidor de e-mail não ofereceu uma conexão segura; por segurança, nada foi enviado. ")
    + kPasseAdiante + QStringLiteral("\n\n") + kParaQuemMantem
    + QStringLiteral("o servidor de saída de configura_email não ofereceu STARTTLS e o tipo de segurança o exige "
                     "com usuário e senha. Confira o servidor, a porta e o tipo de segurança.");

// Why a send with an account set to a plain connection failed (nothing was sent, no connection
// was made).
inline const QString kMsgSenhaSemSeguranca =
    QStringLiteral("Esta instalação está configurada para mandar a senha do e-mail da clínica sem proteção; por "
                   "segurança, nada foi enviado. ")
    + kPasseAdiante + QStringLiteral("\n\n") + kParaQuemMantem
    + QStringLiteral("a clínica tem usuário e senha de e-mail (Cli_MailUsuario, Cli_MailSenha) e o tipo de "
                     "segurança de configura_email é utNoTLSSupport: a senha iria sem proteção. Escolha um tipo com "
                     "TLS (utUseImplicitTLS, utUseRequireTLS ou utUseExplicitTLS) ou tire o usuário e a senha da "
                     "clínica para enviar sem conta.");

// Time limits of one send.
inline constexpr int kConnectTimeoutMs = 15000;
inline constexpr int kSendTimeoutMs = 120000;

struct Account
{
    QString host;
    int port = 0;
    QString user; // empty: no authentication
    QString password;
    TlsMode tls = TlsMode::None;
};

struct Message
{
    QString from;
    QString to;
    QString subject;        // any text; sent RFC 2047-encoded
    QString body;           // plain text, lines joined with CR LF; sent as UTF-8
    QByteArray attachment;  // the attached file's bytes
    QString attachmentName; // its file name (RFC 2231, so accents and blanks arrive whole)
    QByteArray attachmentType = "application/pdf";
};

struct Result
{
    QString error; // empty when the server accepted the message; else the reason in Portuguese, in
                   // the two paragraphs above (libcurl's and the server's own texts go to the log)
    bool ok() const { return error.isEmpty(); }
};

// Loads libcurl and sets it up, once; call it on the user-interface thread before a worker thread
// sends. A library that cannot be loaded makes every send fail with the reason.
void initOnce();
// Sends on the calling thread and returns when the server answered or a limit passed.
// Never throws; an empty host, a port outside 1-65535 or an account on a plain connection
// fails before connecting.
Result send(const Account &account, const Message &message);

// The header texts the message carries (exposed for tests of the encoding).
QByteArray encodeHeaderWord(const QString &text);      // RFC 2047 "=?UTF-8?B?...?=" words
QByteArray attachmentDisposition(const QString &name); // RFC 2231 Content-Disposition

// Test hooks: extra certificate authorities in PEM (added to the verification; empty: none)
// and shorter time limits (0: the constants above).
void setExtraCaCertificates(const QByteArray &pem);
void setTimeoutsForTests(int connectMs, int sendMs);

} // namespace SmtpMail

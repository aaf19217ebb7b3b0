#pragma once
// A scripted SMTP server on loopback for tests: a port of its own, plain or implicit TLS,
// STARTTLS offered or withheld, AUTH PLAIN and LOGIN, or a silent mode that accepts the
// connection and never greets; it can also greet with something else than SMTP, refuse one
// command (with the line a test gives), hang up at one or in the middle of the message, or fall
// silent from one. It records each session's envelope,
// authentication and DATA.
//
//   SmtpDouble server({.tls = SmtpDouble::Tls::StartTls});
//   SmtpMail::setExtraCaCertificates(SmtpDouble::fixture("ca.pem"));   // trust its authority
//   ... send to 127.0.0.1:server.port() ...
//   ASSERT_EQ(server.messages().size(), 1);
//   MimeMessage mail = MimeMessage::parse(server.messages()[0].data);
//
// The certificates of tests/support/smtp/ (valid for a century) were made with openssl: "ca.pem"
// is the test authority; "server" is for localhost and 127.0.0.1 signed by it; "outro-host" is
// for another host name, signed by it; "desconhecido" is for localhost, signed by an authority
// nobody trusts. The server runs on a thread of its own, so it answers while the test's thread
// waits.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QMutex>
#include <QString>
#include <QStringList>

class QThread;
class QObject;

class SmtpDouble
{
public:
    enum class Tls {
        None,     // plain, STARTTLS not offered
        StartTls, // plain, STARTTLS offered
        Implicit, // TLS from the first byte
    };
    struct Options
    {
        Tls tls = Tls::None;
        QString certificate = QStringLiteral("server"); // fixture base name (.pem/.key)
        bool silent = false;                            // accepts and never answers
        QByteArray greeting;                    // sent in place of the SMTP greeting, then nothing more is answered
                                                // (a server that is not a mail server); empty: the usual greeting
        QByteArray refuses;                     // the command answered with a permanent refusal: "AUTH" (a refused
                                                // password), "MAIL", "RCPT" or "DATA" (the message, after its end)
        QByteArray refusal;                     // the line `refuses` answers with ("451 4.7.1 Greylisted");
                                                // empty: a permanent refusal of that command
        QByteArray hangsUpAt;                   // the command at which the server closes the connection unanswered;
                                                // "." after the message's end
        QByteArray silentAt;                    // the command from which the server answers nothing, the connection
                                                // left open; "." after the message's end
        qsizetype hangsUpInData = 0;            // when this many bytes of the message arrived, the server drops the
                                                // connection (a reset), the message's end never reached; 0: never
        QByteArray authOffered = "PLAIN LOGIN"; // the mechanisms EHLO names
    };
    struct Session
    {
        bool encrypted = false; // the DATA went over TLS
        QString authMechanism;  // "PLAIN", "LOGIN" or empty
        QString user;
        QString password;
        QString mailFrom; // the address between < >
        QStringList rcptTo;
        QByteArray data; // the message as received, dot-unstuffed, without the final "."
    };

    SmtpDouble();
    explicit SmtpDouble(const Options &options);
    ~SmtpDouble();
    SmtpDouble(const SmtpDouble &) = delete;
    SmtpDouble &operator=(const SmtpDouble &) = delete;

    quint16 port() const { return m_port; }
    // The sessions whose DATA was accepted, in order.
    QList<Session> messages() const;
    // Every line any client sent (commands, AUTH answers, DATA), in order, whether or not a
    // message was accepted.
    QList<QByteArray> linesReceived() const;
    int connections() const;

    // A file of tests/support/smtp/.
    static QByteArray fixture(const QString &name);

    // Used by the server's sessions.
    void record(const Session &session);
    void heard(const QByteArray &line);
    void connected();
    const Options &options() const { return m_options; }

private:
    class Server;
    Options m_options;
    mutable QMutex m_mutex;
    QList<Session> m_messages;
    QList<QByteArray> m_lines;
    int m_connections = 0;
    QThread *m_thread = nullptr;
    QObject *m_context = nullptr;
    Server *m_server = nullptr;
    quint16 m_port = 0;
};

// A small reader of the messages the double received: headers (RFC 2047 words decoded), the
// parts of a multipart body with their transfer encodings undone, the attachment's file name
// (RFC 2231 filename* or plain filename).
struct MimeMessage
{
    struct Part
    {
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body; // decoded
        QByteArray header(const QByteArray &name) const;
        QString fileName() const;
    };
    QList<QPair<QByteArray, QByteArray>> headers;
    QList<Part> parts; // one part when the message is not multipart

    static MimeMessage parse(const QByteArray &raw);
    QByteArray header(const QByteArray &name) const;
    QString decodedHeader(const QByteArray &name) const;
    // The first part that is not an attachment, as UTF-8 text.
    QString text() const;
    const Part *attachment() const;
};

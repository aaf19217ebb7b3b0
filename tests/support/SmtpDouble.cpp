/*
 * Runs a small SMTP server on its own thread and, separately, parses the messages it captured.
 * Each accepted socket gets an SmtpSession, a line-driven state machine that answers commands,
 * applies the failures set in the options, and hands its finished envelope to the owning
 * SmtpDouble through record(). The session side writes lines, messages and the connection count on
 * the server thread while the test reads them from its own, so a mutex guards those three; the
 * options are only read once the thread has started. MimeMessage::parse() then splits the captured
 * DATA into headers and decoded parts, sharing find() and decodeBody() between the message and its
 * parts.
 */
#include "SmtpDouble.h"

#include <QFile>
#include <QHostAddress>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <stdexcept>

namespace {

// One client's conversation.
class SmtpSession : public QObject
{
public:
    // Built on the server's thread, from incomingConnection(), so the socket and its signals live
    // there. Certificate and key are loaded for every connection, even a plain one, because a
    // later STARTTLS needs them already in place.
    SmtpSession(SmtpDouble *owner, qintptr descriptor, QObject *parent) : QObject(parent), m_owner(owner)
    {
        m_socket = new QSslSocket(this);
        m_socket->setSocketDescriptor(descriptor);
        const QString base = owner->options().certificate;
        m_socket->setLocalCertificate(QSslCertificate(SmtpDouble::fixture(base + QStringLiteral(".pem"))));
        m_socket->setPrivateKey(QSslKey(SmtpDouble::fixture(base + QStringLiteral(".key")), QSsl::Rsa));
        m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(m_socket, &QSslSocket::readyRead, this, [this] { readLines(); });
        // The disconnect can be signalled from inside handle(), while this object is still in use,
        // so deletion waits for the event loop.
        connect(m_socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
        connect(m_socket, &QSslSocket::encrypted, this, [this] {
            // The 220 greeting goes out here only for implicit TLS, where it must wait for the
            // handshake. After STARTTLS the flag is false, since the client has been greeted
            // already and speaks next.
            if (m_greetAfterTls)
                reply("220 localhost ESMTP double");
            m_greetAfterTls = false;
        });
        connect(m_socket, &QSslSocket::sslErrors, this, [](const QList<QSslError> &) {});
        // Counted before any option is looked at, so a silent server still reports the connection.
        // Returning next also leaves an implicit TLS handshake unanswered.
        owner->connected();
        if (owner->options().silent)
            return;
        if (owner->options().tls == SmtpDouble::Tls::Implicit) {
            m_greetAfterTls = true;
            m_socket->startServerEncryption();
        } else if (!owner->options().greeting.isEmpty()) {
            m_socket->write(owner->options().greeting);
        } else {
            reply("220 localhost ESMTP double");
        }
    }

private:
    enum class Step { Command, AuthPlain, AuthLoginUser, AuthLoginPassword, Data };

    void reply(const QByteArray &line) { m_socket->write(line + "\r\n"); }

    void readLines()
    {
        // Input is drained and dropped without reaching heard(), so linesReceived() stays empty in
        // these two modes.
        if (m_owner->options().silent || !m_owner->options().greeting.isEmpty()) {
            m_socket->readAll();
            return;
        }
        // One readyRead may bring several lines or part of one. An incomplete line stays in the
        // socket's buffer until the rest arrives.
        while (m_socket->canReadLine()) {
            QByteArray line = m_socket->readLine();
            if (line.endsWith("\r\n"))
                line.chop(2);
            else if (line.endsWith('\n'))
                line.chop(1);
            handle(line);
        }
    }

    static QString decoded(const QByteArray &b64) { return QString::fromUtf8(QByteArray::fromBase64(b64)); }

    void handle(const QByteArray &line)
    {
        // Recorded before the m_calado test, so lines sent to a server that has fallen silent
        // still show up in linesReceived().
        m_owner->heard(line);
        if (m_calado)
            return;
        switch (m_step) {
        case Step::Data:
            if (line == ".") {
                m_step = Step::Command;
                // The message has fully arrived here but is not recorded yet: hanging up, falling
                // silent or refusing at this point each return before record(), so messages()
                // holds accepted messages only.
                if (m_owner->options().hangsUpAt == ".") {
                    m_socket->disconnectFromHost();
                    return;
                }
                if (m_owner->options().silentAt == ".") {
                    m_calado = true;
                    return;
                }
                if (refuses("DATA")) {
                    reply(recusa("554 5.6.0 Message rejected as spam"));
                    return;
                }
                // Read at the end of the message, so it tells how the DATA itself travelled, not
                // how the connection began.
                m_session.encrypted = m_socket->isEncrypted();
                m_owner->record(m_session);
                reply("250 2.0.0 Ok: queued");
            } else {
                // A sender doubles a leading dot so that the line is not taken for the end of the
                // message; "..a" is stored as ".a". The line ending was removed by readLines() and
                // is put back as CRLF.
                m_session.data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
                const qsizetype corte = m_owner->options().hangsUpInData;
                // Checked after each whole line, on the unstuffed size with its line endings. With
                // a limit of 10, lines of 6 and 4 characters give 8 and then 14 bytes, so the drop
                // comes after the second.
                if (corte > 0 && m_session.data.size() >= corte) {
                    m_calado = true;
                    m_socket->abort();
                }
            }
            return;
        case Step::AuthPlain:
            plain(line);
            return;
        case Step::AuthLoginUser:
            m_session.user = decoded(line);
            m_step = Step::AuthLoginPassword;
            reply("334 UGFzc3dvcmQ6");
            return;
        case Step::AuthLoginPassword:
            m_session.password = decoded(line);
            m_step = Step::Command;
            authenticated();
            return;
        case Step::Command:
            break;
        }
        // The upper-case copy serves only to recognise commands; arguments are cut from the
        // original line, because base64 and addresses depend on case. The hangsUpAt and silentAt
        // values are matched as prefixes of this copy, so they must be given in upper case.
        const QByteArray upper = line.toUpper();
        const QByteArray &hangUp = m_owner->options().hangsUpAt;
        if (!hangUp.isEmpty() && upper.startsWith(hangUp)) {
            m_socket->disconnectFromHost();
            return;
        }
        const QByteArray &silent = m_owner->options().silentAt;
        if (!silent.isEmpty() && upper.startsWith(silent)) {
            m_calado = true;
            return;
        }
        // Becomes false once the socket is encrypted: the next EHLO no longer lists STARTTLS, and
        // a second STARTTLS gets the 502 reply.
        const bool tlsOffered = m_owner->options().tls == SmtpDouble::Tls::StartTls && !m_socket->isEncrypted();
        if (upper.startsWith("EHLO")) {
            QByteArray answer = "250-localhost\r\n";
            if (tlsOffered)
                answer += "250-STARTTLS\r\n";
            // In a multi-line reply each line but the last has a hyphen after the code. The last
            // one gets its CRLF from reply().
            answer += "250-AUTH " + m_owner->options().authOffered + "\r\n250 8BITMIME";
            reply(answer);
        } else if (upper.startsWith("HELO")) {
            reply("250 localhost");
        } else if (upper == "STARTTLS" && tlsOffered) {
            reply("220 2.0.0 Ready to start TLS");
            // The client starts its handshake only after reading this 220 in clear, so it is
            // pushed out before the socket changes mode.
            m_socket->flush();
            m_socket->startServerEncryption();
        } else if (upper.startsWith("AUTH PLAIN")) {
            m_session.authMechanism = QStringLiteral("PLAIN");
            // "AUTH PLAIN" is 10 characters long. What follows is the optional initial response;
            // without it the server sends an empty challenge and takes the credentials from the
            // next line.
            const QByteArray initial = line.mid(10).trimmed();
            if (initial.isEmpty()) {
                m_step = Step::AuthPlain;
                reply("334 ");
            } else {
                plain(initial);
            }
        } else if (upper.startsWith("AUTH LOGIN")) {
            m_session.authMechanism = QStringLiteral("LOGIN");
            const QByteArray initial = line.mid(10).trimmed();
            if (initial.isEmpty()) {
                m_step = Step::AuthLoginUser;
                reply("334 VXNlcm5hbWU6");
            } else {
                // The client put the user name on the command line, so the exchange skips straight
                // to the password.
                m_session.user = decoded(initial);
                m_step = Step::AuthLoginPassword;
                reply("334 UGFzc3dvcmQ6");
            }
        } else if (upper.startsWith("MAIL FROM:") && refuses("MAIL")) {
            // The refusal branches come before the accepting ones, so a refused MAIL or RCPT
            // leaves the recorded envelope untouched.
            reply(recusa("553 5.7.1 Sender address rejected: not owned by user"));
        } else if (upper.startsWith("RCPT TO:") && refuses("RCPT")) {
            reply(recusa("550 5.1.1 Recipient address rejected: User unknown"));
        } else if (upper.startsWith("MAIL FROM:")) {
            // Starts a new envelope: recipients and data of an earlier message on this connection
            // are cleared, while the login is kept and is recorded with each later message too.
            m_session.mailFrom = address(line.mid(10));
            m_session.rcptTo.clear();
            m_session.data.clear();
            reply("250 2.1.0 Ok");
        } else if (upper.startsWith("RCPT TO:")) {
            m_session.rcptTo << address(line.mid(8));
            reply("250 2.1.5 Ok");
        } else if (upper == "DATA") {
            m_step = Step::Data;
            reply("354 End data with <CR><LF>.<CR><LF>");
        } else if (upper == "QUIT") {
            reply("221 2.0.0 Bye");
            m_socket->disconnectFromHost();
        } else if (upper == "RSET" || upper == "NOOP") {
            reply("250 Ok");
        } else {
            reply("502 5.5.2 Command not recognized");
        }
    }

    void plain(const QByteArray &b64)
    {
        // The decoded text is an identity, the user and the password separated by NUL bytes.
        // "\0ana\0abc" splits into "", "ana" and "abc", so the user is field 1 and the password
        // field 2; a missing field gives an empty string.
        const QList<QByteArray> fields = QByteArray::fromBase64(b64).split('\0');
        m_session.user = fields.size() > 1 ? QString::fromUtf8(fields.at(1)) : QString();
        m_session.password = fields.size() > 2 ? QString::fromUtf8(fields.at(2)) : QString();
        m_step = Step::Command;
        authenticated();
    }

    void authenticated()
    {
        // The credentials are not compared with anything: whatever the client sends is accepted
        // unless the test refuses AUTH. They stay in m_session either way.
        if (refuses("AUTH"))
            reply(recusa("535 5.7.8 Error: authentication failed: Invalid credentials"));
        else
            reply("235 2.7.0 Authentication successful");
    }

    // An exact match, so an empty option refuses nothing.
    bool refuses(const char *command) const { return m_owner->options().refuses == command; }
    // The refusal the test gave, else the command's own permanent one.
    QByteArray recusa(const QByteArray &permanente) const
    {
        return m_owner->options().refusal.isEmpty() ? permanente : m_owner->options().refusal;
    }

    static QString address(const QByteArray &text)
    {
        const QString s = QString::fromUtf8(text).trimmed();
        const int open = s.indexOf(QLatin1Char('<'));
        const int close = s.indexOf(QLatin1Char('>'), open + 1);
        return open >= 0 && close > open ? s.mid(open + 1, close - open - 1) : s;
    }

    SmtpDouble *m_owner;
    QSslSocket *m_socket = nullptr;
    Step m_step = Step::Command;
    bool m_calado = false; // silentAt reached: nothing more is answered
    // Filled in as the conversation goes on and copied out by record(), so one connection can
    // deliver several messages.
    SmtpDouble::Session m_session;
    bool m_greetAfterTls = false;
};

} // namespace

class SmtpDouble::Server : public QTcpServer
{
public:
    explicit Server(SmtpDouble *owner) : m_owner(owner) {}

protected:
    // The session is a child of the server, so deleting the server also ends conversations still
    // open.
    void incomingConnection(qintptr descriptor) override { new SmtpSession(m_owner, descriptor, this); }

private:
    SmtpDouble *m_owner;
};

SmtpDouble::SmtpDouble() : SmtpDouble(Options{})
{}

SmtpDouble::SmtpDouble(const Options &options) : m_options(options)
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("SmtpDouble"));
    m_thread->start();
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    // The server is created inside the worker thread so that its sockets are served there. The
    // blocking call also guarantees that m_port is set before the constructor goes on.
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_server = new Server(this);
            // Port 0 lets the system pick a free one, so several doubles can run at once. If
            // listening fails m_port stays 0, which is tested below.
            if (m_server->listen(QHostAddress::LocalHost, 0))
                m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    if (m_port == 0)
        throw std::runtime_error("SmtpDouble: cannot listen on 127.0.0.1");
}

SmtpDouble::~SmtpDouble()
{
    // The server must be deleted on the thread it lives in, and while that thread's event loop
    // still runs, hence before quit(). The context object goes only after wait(), when nothing can
    // run on it.
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_context;
    delete m_thread;
}

QList<SmtpDouble::Session> SmtpDouble::messages() const
{
    // Returns a copy made under the lock, so the caller can go through it while sessions keep
    // adding.
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

int SmtpDouble::connections() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

void SmtpDouble::record(const Session &session)
{
    QMutexLocker lock(&m_mutex);
    m_messages << session;
}

QList<QByteArray> SmtpDouble::linesReceived() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

void SmtpDouble::heard(const QByteArray &line)
{
    QMutexLocker lock(&m_mutex);
    m_lines << line;
}

void SmtpDouble::connected()
{
    QMutexLocker lock(&m_mutex);
    ++m_connections;
}

QByteArray SmtpDouble::fixture(const QString &name)
{
    QFile f(QStringLiteral(VESTREL_SOURCE_DIR "/tests/support/smtp/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("SmtpDouble: missing fixture " + name.toStdString());
    return f.readAll();
}

// ---- MimeMessage ----

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Splits a block into its headers (unfolded) and its body.
void splitHeaders(const QByteArray &raw, Headers &headers, QByteArray &body)
{
    // Without a blank line the whole block counts as headers and the body is empty.
    int end = raw.indexOf("\r\n\r\n");
    const int skip = end >= 0 ? 4 : 0;
    if (end < 0)
        end = raw.size();
    const QList<QByteArray> lines = raw.left(end).split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A line starting with a blank continues the header above; it is joined to it with a
        // single space.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !headers.isEmpty()) {
            headers.last().second += ' ' + line.trimmed();
            continue;
        }
        const int colon = line.indexOf(':');
        if (colon > 0)
            headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    body = raw.mid(end + skip);
}

QByteArray find(const Headers &headers, const QByteArray &name)
{
    // The first header of that name wins. An absent header and an empty one both give an empty
    // result.
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QByteArray quotedPrintable(const QByteArray &in)
{
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // An equals sign at the end of a line is a soft break, which vanishes with its line
        // ending: "ab=\r\ncd" becomes "abcd". Both kinds of line ending are tested before the hex
        // form, which would otherwise take those characters for digits.
        if (c == '=' && i + 2 < in.size() && in.at(i + 1) == '\r' && in.at(i + 2) == '\n') {
            i += 2;
        } else if (c == '=' && i + 1 < in.size() && in.at(i + 1) == '\n') {
            i += 1;
        } else if (c == '=' && i + 2 < in.size()) {
            out += char(QByteArray::fromHex(in.mid(i + 1, 2)).at(0));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray decodeBody(const Headers &headers, const QByteArray &body)
{
    const QByteArray enc = find(headers, "Content-Transfer-Encoding").toLower();
    if (enc == "base64")
        return QByteArray::fromBase64(body);
    if (enc == "quoted-printable")
        return quotedPrintable(body);
    // Other encodings, or none named, leave the bytes as they are.
    return body;
}

QString decodeWords(const QByteArray &value)
{
    static const QRegularExpression word(QStringLiteral(R"(=\?([^?]+)\?([BbQq])\?([^?]*)\?=)"));
    QString text = QString::fromUtf8(value);
    // Blanks between two encoded words are dropped.
    static const QRegularExpression between(QStringLiteral(R"((\?=)\s+(=\?))"));
    text.replace(between, QStringLiteral("\\1\\2"));
    QString out;
    int pos = 0;
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(pos, m.capturedStart() - pos);
        const QByteArray data = m.captured(3).toLatin1();
        QByteArray bytes;
        // In the Q form an underscore stands for a space. It is replaced before the hex decoding,
        // so an "=5F" still yields a real underscore. The bytes are then read as UTF-8, whatever
        // charset the word names: "=?UTF-8?Q?Ol=C3=A1_Ana?=" gives "Olá Ana".
        if (m.captured(2).compare(QLatin1String("B"), Qt::CaseInsensitive) == 0)
            bytes = QByteArray::fromBase64(data);
        else
            bytes = quotedPrintable(QByteArray(data).replace('_', ' '));
        out += QString::fromUtf8(bytes);
        pos = m.capturedEnd();
    }
    out += text.mid(pos);
    return out;
}

} // namespace

QByteArray MimeMessage::Part::header(const QByteArray &name) const
{
    return find(headers, name);
}

QString MimeMessage::Part::fileName() const
{
    const QByteArray disposition = header("Content-Disposition");
    static const QRegularExpression star(QStringLiteral(R"(filename\*=([^']*)'[^']*'([^;\s]+))"));
    const QString d = QString::fromLatin1(disposition);
    // The extended form is preferred when both are present: "filename*=UTF-8''a%20b.pdf" gives "a
    // b.pdf". The plain form may carry encoded words, so it goes through decodeWords().
    const auto m = star.match(d);
    if (m.hasMatch())
        return QString::fromUtf8(QByteArray::fromPercentEncoding(m.captured(2).toLatin1()));
    static const QRegularExpression plain(QStringLiteral(R"re(filename="?([^";]+)"?)re"));
    const auto p = plain.match(d);
    return p.hasMatch() ? decodeWords(p.captured(1).toUtf8()) : QString();
}

MimeMessage MimeMessage::parse(const QByteArray &raw)
{
    MimeMessage msg;
    QByteArray body;
    splitHeaders(raw, msg.headers, body);
    const QByteArray type = find(msg.headers, "Content-Type");
    static const QRegularExpression boundaryRe(QStringLiteral(R"re(boundary="?([^";]+)"?)re"));
    const auto m = boundaryRe.match(QString::fromLatin1(type));
    if (!type.toLower().startsWith("multipart/") || !m.hasMatch()) {
        Part p;
        p.headers = msg.headers;
        p.body = decodeBody(msg.headers, body);
        msg.parts << p;
        return msg;
    }
    // With boundary="x1", a line "--x1" opens a part and "--x1--" closes the last one. Only this
    // level is split: a part that is itself multipart keeps its inner parts as raw body.
    const QByteArray delimiter = "--" + m.captured(1).toLatin1();
    const QList<QByteArray> chunks = body.split('\n');
    QByteArray current;
    bool inside = false;
    const auto finish = [&] {
        // At the first delimiter no part is open yet, so there is nothing to store.
        if (!inside)
            return;
        // The line break before a delimiter belongs to the delimiter, not to the part's content.
        if (current.endsWith("\r\n"))
            current.chop(2);
        Part p;
        QByteArray partBody;
        splitHeaders(current, p.headers, partBody);
        p.body = decodeBody(p.headers, partBody);
        msg.parts << p;
        current.clear();
    };
    for (QByteArray line : chunks) {
        QByteArray bare = line;
        if (bare.endsWith('\r'))
            bare.chop(1);
        if (bare == delimiter || bare == delimiter + "--") {
            finish();
            // False after the closing delimiter, so text after it is ignored, as is text before
            // the first one.
            inside = bare == delimiter;
            continue;
        }
        if (inside)
            current += line + '\n';
    }
    return msg;
}

QByteArray MimeMessage::header(const QByteArray &name) const
{
    return find(headers, name);
}

QString MimeMessage::decodedHeader(const QByteArray &name) const
{
    return decodeWords(header(name));
}

QString MimeMessage::text() const
{
    // A part without Content-Disposition counts as text, since the missing header reads as empty.
    for (const Part &p : parts)
        if (!p.header("Content-Disposition").toLower().startsWith("attachment"))
            return QString::fromUtf8(p.body);
    return {};
}

const MimeMessage::Part *MimeMessage::attachment() const
{
    // The pointer refers into parts, so it is valid only while this message lives and its list is
    // unchanged; do not call this on a temporary.
    for (const Part &p : parts)
        if (p.header("Content-Disposition").toLower().startsWith("attachment"))
            return &p;
    return nullptr;
}

// SmtpMail against the loopback SMTP double: what reaches the server (envelope, AUTH, headers,
// body, attachment), the four TLS modes, certificate checks, time-outs and bad settings.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "LogCapture.h"
#include "ScriptedDialogs.h"
#include "SmtpDouble.h"
#include "SmtpMail.h"
#include "SmtpMailWaiting.h"

namespace {

using SmtpMail::TlsMode;

// The extra authority and the time-outs are set through functions of SmtpMail, not through an
// account, so they would outlast a test; the fixture sets the authority before each test body and
// puts both back afterwards. A sending test usually starts a double, builds an account from its
// port with conta(), sends mensagem(), and then compares the Result with what the double recorded.
class SmtpMailTest : public ::testing::Test
{
protected:
    // Without this authority even the double's default certificate is refused, as the last part of
    // the certificate test shows, so the tests that expect an encrypted delivery depend on it.
    void SetUp() override { SmtpMail::setExtraCaCertificates(SmtpDouble::fixture(QStringLiteral("ca.pem"))); }
    // googletest runs this even when a failed ASSERT left the test body early, so a test that
    // shortened the time-outs or dropped the authority cannot pass its settings on to the next
    // one.
    void TearDown() override
    {
        SmtpMail::setExtraCaCertificates({});
        // Zero asks for the usual limits, the same meaning that limiteMs gives it in the table of
        // failures.
        SmtpMail::setTimeoutsForTests(0, 0);
    }

    // The port comes from the running double, so the server must be constructed before its
    // account. User and password are always filled in, and a test that wants no account must clear
    // the user itself. The password holds a space and non-ASCII letters, so a sign-in that changed
    // its encoding would show up when the double's copy is compared.
    static SmtpMail::Account conta(const SmtpDouble &server, TlsMode tls,
                                   const QString &host = QStringLiteral("127.0.0.1"))
    {
        return {host, server.port(), QStringLiteral("clinica@saolucas.example"), QStringLiteral("Senha ção"), tls};
    }
    // The text is chosen to be hard to carry: an accented subject and attachment name that need
    // encoding, a body line ending in a space, a line that starts with a dot (which SMTP doubles
    // on the wire and the receiver must undo), and a last line without a line break.
    static SmtpMail::Message mensagem()
    {
        SmtpMail::Message m;
        m.from = QStringLiteral("documentos@saolucas.example");
        m.to = QStringLiteral("paciente@exemplo.com.br");
        m.subject = QStringLiteral("Este é um e-mail de Clínica São Lucas");
        m.body =
            QStringLiteral("Linha um\r\nSegue anexo o seguinte documento: JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES \r\n"
                           ".linha com ponto\r\nfim");
        m.attachment = QByteArray("%PDF-1.4\n\x00\x01\xff binário\n%%EOF\n", 30);
        m.attachmentName = QStringLiteral("JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES1234.pdf");
        return m;
    }
    ScriptedDialogs dialogs;
};

// One delivery is followed from end to end: first the envelope and sign-in as the server saw them,
// then the MIME content parsed back from the raw data. Comparing with the original message, not
// with encoded bytes, leaves the sender free to choose its encodings.
TEST_F(SmtpMailTest, DeliversEnvelopeAuthHeadersBodyAndAttachmentWhole)
{
    // The double offers STARTTLS and the account asks for Explicit, so the conversation begins in
    // clear and must be upgraded before the sign-in.
    SmtpDouble server({.tls = SmtpDouble::Tls::StartTls});
    const SmtpMail::Message m = mensagem();
    const SmtpMail::Result r = SmtpMail::send(conta(server, TlsMode::Explicit), m);
    // An ASSERT is needed here and on the count below: at(0) has a valid element only when exactly
    // one message arrived.
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(server.messages().size(), 1);
    const SmtpDouble::Session s = server.messages().at(0);
    EXPECT_TRUE(s.encrypted);
    EXPECT_EQ(s.mailFrom, m.from);
    EXPECT_EQ(s.rcptTo, QStringList{m.to});
    // Only the presence of a mechanism is required; which one the client picked is left open,
    // while user and password must arrive unchanged whatever it was.
    EXPECT_FALSE(s.authMechanism.isEmpty());
    EXPECT_EQ(s.user, QStringLiteral("clinica@saolucas.example"));
    EXPECT_EQ(s.password, QStringLiteral("Senha ção"));

    // The input is what the server received, so encoding, transfer and decoding are all covered by
    // the comparisons that follow.
    const MimeMessage mail = MimeMessage::parse(s.data);
    EXPECT_EQ(mail.decodedHeader("Subject"), m.subject);
    EXPECT_EQ(mail.header("X-Priority"), QByteArray("1"));
    // Equality covers the line that starts with a dot: a doubled dot left in place, or a dot lost
    // on the way, would make the two texts differ.
    EXPECT_EQ(mail.text(), m.body);
    // The pointer is checked before it is used, because a mail without an attachment must fail the
    // test rather than crash it.
    const MimeMessage::Part *anexo = mail.attachment();
    ASSERT_NE(anexo, nullptr);
    EXPECT_EQ(anexo->body, m.attachment);
    // The name has accented letters, so it matches only if the header's encoding of it can be
    // undone completely.
    EXPECT_EQ(anexo->fileName(), m.attachmentName);
    EXPECT_TRUE(anexo->header("Content-Type").startsWith("application/pdf"));
}

// Checks encodeHeaderWord() from both sides: a long accented subject must be cut into pieces
// within the limit and still decode to the same text, and a plain ASCII one must pass through
// untouched.
TEST_F(SmtpMailTest, LongSubjectsAreSplitIntoEncodedWordsThatDecodeWhole)
{
    // The subject has 20 + 40 + 4 = 64 characters. In UTF-8 each of the 41 accented letters takes
    // two bytes, which makes 105 bytes, or 140 characters in base64, so it cannot fit in a single
    // encoded word of 75.
    const QString subject =
        QStringLiteral("Este é um e-mail de ") + QString(40, QChar(0x00e7)) + QStringLiteral(" fim");
    const QByteArray encoded = SmtpMail::encodeHeaderWord(subject);
    // RFC 2047 allows an encoded word at most 75 characters, its charset and delimiters included.
    // Words are separated by a space, so splitting there measures each one whole.
    for (const QByteArray &word : encoded.split(' '))
        EXPECT_LE(word.size(), 75) << word.constData();
    // A minimal mail, one header and the blank line that ends the headers, is enough for the
    // parser to join the pieces; white space between neighbouring encoded words must not appear in
    // the decoded subject.
    MimeMessage m = MimeMessage::parse("Subject: " + encoded + "\r\n\r\n");
    EXPECT_EQ(m.decodedHeader("Subject"), subject);
    // Pure ASCII needs no encoding, and leaving it alone keeps such a subject readable in the raw
    // header.
    EXPECT_EQ(SmtpMail::encodeHeaderWord(QStringLiteral("Plain subject")), QByteArray("Plain subject"));
}

// The texts a failed send shows, by cause. The first paragraph is for whoever sends: what
// happened, whether anything left, and what they can do; the second for the person who maintains
// the installation's mail settings.
const QString kPasse = QStringLiteral(" Passe esta mensagem a quem mantém o sistema.\n\nPara quem mantém o sistema: ");
// Ends the first paragraph for causes where the sender's own network may be to blame: a connection
// that drops before the message's end, or one that cannot be opened at all.
const QString kTente = QStringLiteral(" Confira se este computador está na rede e tente novamente; se continuar, passe "
                                      "esta mensagem a quem mantém o sistema.\n\nPara quem mantém o sistema: ");
// A single text serves an unknown authority and a wrong host name. It is joined from kPasse at
// start-up, and constants of one source file are initialised from top to bottom, so kPasse has to
// stay defined above it.
const QString kCertificadoNaoConfiavel =
    QStringLiteral("O servidor de e-mail não provou ser o servidor configurado (o certificado dele não é confiável); "
                   "por segurança, nada foi enviado.")
    + kPasse
    + QStringLiteral("o certificado do servidor de saída de configura_email foi recusado (autoridade desconhecida, "
                     "vencido ou de outro nome). Confira o nome do servidor; se estiver certo, fale com o provedor "
                     "do e-mail. O detalhe está no log do programa.");
// Meant for an answer that is not an SMTP reply at all, such as "+OK" or "999". A reply with a
// real SMTP code in the wrong place, such as a greeting of 354, gets a different text in the table
// of failures.
const QString kNaoEhEmail =
    QStringLiteral("O servidor configurado para o e-mail respondeu, mas não como um servidor de e-mail; nada foi "
                   "enviado.")
    + kPasse
    + QStringLiteral("o servidor e a porta de saída de configura_email levam a outro serviço, não a um servidor SMTP; "
                     "a resposta dele está no log do programa.");
// Used where waiting may be enough: a server that never greets, or one that refuses with a
// temporary 4xx reply.
const QString kMaisTarde =
    QStringLiteral(" Tente novamente mais tarde; se continuar, passe esta mensagem a quem mantém o "
                   "sistema.\n\nPara quem mantém o sistema: ");
// Used once the message's end has gone out and no answer came back. The server may have accepted
// the mail, so the sender is told to ask first, because sending again could deliver it twice.
const QString kConfiraComOPaciente =
    QStringLiteral(" Confira com o paciente se ele chegou antes de enviar de novo; se continuar, passe esta mensagem a "
                   "quem mantém o sistema.\n\nPara quem mantém o sistema: ");
// Shared by silence before the greeting and silence after the message. It is only the tail of the
// second paragraph, so the piece joined before it must already end with the heading for the
// maintainer.
const QString kSemRespostaConferir =
    QStringLiteral("confira o servidor, a porta e o tipo de segurança de configura_email (uma porta de TLS implícito, "
                   "como a 465, com outro tipo de segurança também fica sem resposta).");
// A server that never greets: not one byte of the message left.
const QString kSemResposta =
    QStringLiteral("O servidor de e-mail não respondeu a tempo; nada foi enviado.") + kMaisTarde + kSemRespostaConferir;
// Second paragraph of the three hang-up cases. They differ only in the first paragraph, which
// depends on whether the message's end had already left.
const QString kConexaoCaiu = QStringLiteral("a conexão com o servidor de saída de configura_email caiu no meio da "
                                            "conversa (o último comando e a última resposta estão no log do "
                                            "programa); se acontecer sempre, confira a rede até o servidor e fale "
                                            "com o provedor do e-mail.");

// The first paragraph names nothing that only the installation's maintainer can act on, and no
// window of the program that does not exist.
void paraQuemEnvia(const QString &text)
{
    // Takes everything before the first blank line; a text with no blank line would come back
    // whole, and the count further down would then reject it.
    const QString primeiro = text.section(QStringLiteral("\n\n"), 0, 0);
    // The search is case-sensitive, so it bans "TLS" or "porta" as written here. These terms may
    // still appear in the second paragraph, since only the first one is searched.
    for (const char *word : {"SMTP", "TLS", "porta", "465", "587", "ca-certificates", "configurações de e-mail",
                             "configura_email", "Cli_", "Verifique o", "de saída"})
        EXPECT_FALSE(primeiro.contains(QString::fromUtf8(word))) << word << ": " << primeiro.toStdString();
    // Whoever sends is told what to do: check the patient's address, the network, or pass it on.
    EXPECT_TRUE(
        primeiro.contains(QStringLiteral("Confira"))
        || primeiro.contains(QStringLiteral("passe esta mensagem a quem mantém o sistema"), Qt::CaseInsensitive))
        << primeiro.toStdString();
    // Every failure is told in both parts: the second says what to check.
    EXPECT_EQ(text.count(QStringLiteral("\n\n")), 1) << text.toStdString();
    // The heading must come straight after the blank line. It is taken from SmtpMail, which ties
    // the texts spelled out in these tests to the constant the program uses.
    EXPECT_TRUE(text.contains(QStringLiteral("\n\n") + SmtpMail::kParaQuemMantem)) << text.toStdString();
}

// The index of the first line the server received that starts with `verb`, -1 when none did.
qsizetype firstLine(const QList<QByteArray> &lines, const QByteArray &verb)
{
    // Each received line is raised to upper case but the verb is not, so callers must pass it in
    // capitals. It is a prefix match: "AUTH" finds a line that goes on with a mechanism and its
    // data.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).toUpper().startsWith(verb))
            return i;
    // No real index is negative, so callers ask for >= 0 to prove that a verb was sent and for -1
    // to prove that it was not.
    return -1;
}

// Crosses the client's mode with what the server offers and with having an account or not. The
// account matters most for Explicit: without one it goes on in clear when STARTTLS is missing,
// with one it refuses, because a password would be exposed.
TEST_F(SmtpMailTest, TlsModesAgainstServersOfferingOrWithholdingStartTls)
{
    const struct
    {
        const char *name;
        SmtpDouble::Tls server;
        TlsMode mode;
        // False clears only the user and leaves the password in place, so these rows also show
        // that an empty user alone means sending without signing in.
        bool account;
        // Drives the rest of the checks: true expects one recorded message, false expects none and
        // one of the two refusal texts.
        bool delivered;
        // Read only for delivered rows; in a refused row there is no recorded session to compare
        // it with.
        bool encrypted;
    } cases[] = {
        {"implicit on a TLS port", SmtpDouble::Tls::Implicit, TlsMode::Implicit, true, true, true},
        {"no TLS with an account sends nothing", SmtpDouble::Tls::StartTls, TlsMode::None, true, false, false},
        {"no TLS without an account although STARTTLS is offered", SmtpDouble::Tls::StartTls, TlsMode::None, false,
         true, false},
        {"no TLS without an account", SmtpDouble::Tls::None, TlsMode::None, false, true, false},
        {"required against a withholding server", SmtpDouble::Tls::None, TlsMode::Required, true, false, false},
        {"required when offered", SmtpDouble::Tls::StartTls, TlsMode::Required, true, true, true},
        {"explicit upgrades when offered", SmtpDouble::Tls::StartTls, TlsMode::Explicit, true, true, true},
        {"explicit with an account refuses a withholding server", SmtpDouble::Tls::None, TlsMode::Explicit, true, false,
         false},
        {"explicit without an account upgrades when offered", SmtpDouble::Tls::StartTls, TlsMode::Explicit, false, true,
         true},
        {"explicit without an account stays clear when not offered", SmtpDouble::Tls::None, TlsMode::Explicit, false,
         true, false},
    };
    // Every row gets a new double, so its counts start from zero and nothing recorded for an
    // earlier row can satisfy a later one.
    for (const auto &c : cases) {
        // Adds the row's name to any failure below, which would otherwise point to the same line
        // for the whole table.
        SCOPED_TRACE(c.name);
        SmtpDouble server({.tls = c.server});
        SmtpMail::Account a = conta(server, c.mode);
        if (!c.account)
            a.user.clear();
        const SmtpMail::Result r = SmtpMail::send(a, mensagem());
        EXPECT_EQ(r.ok(), c.delivered) << r.error.toStdString();
        // An ASSERT, because at(0) below needs the element; when it fails it leaves the whole
        // test, so the remaining rows do not run.
        ASSERT_EQ(server.messages().size(), c.delivered ? 1 : 0);
        if (c.delivered) {
            EXPECT_EQ(server.messages().at(0).encrypted, c.encrypted);
            // Both directions are checked: with an account a mechanism must have been used, and
            // without one none may have been.
            EXPECT_EQ(server.messages().at(0).authMechanism.isEmpty(), !c.account);
        } else {
            // The refusal depends on the mode: None with an account is refused for the unprotected
            // password, while Explicit and Required are refused because the server did not offer
            // STARTTLS.
            EXPECT_EQ(r.error, c.mode == TlsMode::None ? SmtpMail::kMsgSenhaSemSeguranca : SmtpMail::kMsgSemStartTls);
        }
        // An upgraded conversation authenticates only after STARTTLS.
        const QList<QByteArray> lines = server.linesReceived();
        // Implicit servers are left out because TLS is already up before the first command, so no
        // STARTTLS line exists whose position could be compared.
        if (c.delivered && c.account && c.encrypted && c.server != SmtpDouble::Tls::Implicit) {
            EXPECT_LT(firstLine(lines, "STARTTLS"), firstLine(lines, "AUTH"));
        }
    }
}

// A server (or anyone between) that withholds STARTTLS from an account set to "utUseExplicitTLS"
// receives neither the password nor the message: the conversation stops after EHLO.
TEST_F(SmtpMailTest, APasswordNeverReachesAServerWithholdingStartTls)
{
    // With an account both modes must act alike: Explicit may not fall back to clear text as it
    // does for a sender without one.
    for (TlsMode mode : {TlsMode::Explicit, TlsMode::Required}) {
        SCOPED_TRACE(int(mode));
        SmtpDouble server({.tls = SmtpDouble::Tls::None});
        const SmtpMail::Account a = conta(server, mode);
        const SmtpMail::Result r = SmtpMail::send(a, mensagem());
        EXPECT_EQ(r.error, SmtpMail::kMsgSemStartTls);
        // One connection is expected here, unlike the plain-connection test, since the client can
        // learn that STARTTLS is missing only by connecting and reading the answer to EHLO.
        EXPECT_EQ(server.connections(), 1);
        const QList<QByteArray> lines = server.linesReceived();
        // Proves that the conversation really got as far as EHLO; without it, the missing verbs
        // checked next could just mean that nothing was said.
        EXPECT_GE(firstLine(lines, "EHLO"), 0);
        for (const char *verb : {"AUTH", "MAIL", "RCPT", "DATA"})
            EXPECT_EQ(firstLine(lines, verb), -1) << verb;
        // The form that AUTH PLAIN sends before base64: an empty identity, the user and the
        // password, separated by zero bytes. It is built by adding single characters because a
        // zero byte would end an ordinary C string.
        const QByteArray plain = QByteArray(1, '\0') + a.user.toUtf8() + '\0' + a.password.toUtf8();
        // Looks for the password in three forms on every line, whatever the command: as it is,
        // inside the PLAIN token, and in base64 by itself, which is how AUTH LOGIN sends it.
        for (const QByteArray &l : lines) {
            EXPECT_FALSE(l.contains(a.password.toUtf8())) << l.constData();
            EXPECT_FALSE(l.contains(plain.toBase64())) << l.constData();
            EXPECT_FALSE(l.contains(a.password.toUtf8().toBase64())) << l.constData();
        }
        EXPECT_TRUE(server.messages().isEmpty());
    }
}

// An account on a plain connection ("utNoTLSSupport") sends nothing, whatever the server offers:
// the program does not even connect, so neither the password nor the message can leave.
TEST_F(SmtpMailTest, AnAccountOnAPlainConnectionSendsNothingAndSaysWhatToChange)
{
    // Both kinds of server are tried because an offer of STARTTLS must not change the outcome: the
    // mode None rules out the upgrade.
    for (SmtpDouble::Tls offered : {SmtpDouble::Tls::None, SmtpDouble::Tls::StartTls}) {
        SCOPED_TRACE(int(offered));
        SmtpDouble server({.tls = offered});
        const SmtpMail::Result r = SmtpMail::send(conta(server, TlsMode::None), mensagem());
        // The full text is written out here, whereas the table of modes compares with the constant
        // from SmtpMail; a change of wording therefore has to be made in both places on purpose.
        EXPECT_EQ(r.error,
                  QStringLiteral("Esta instalação está configurada para mandar a senha do e-mail da clínica sem "
                                 "proteção; por segurança, nada foi enviado.")
                      + kPasse
                      + QStringLiteral("a clínica tem usuário e senha de e-mail (Cli_MailUsuario, Cli_MailSenha) e o "
                                       "tipo de segurança de configura_email é utNoTLSSupport: a senha iria sem "
                                       "proteção. Escolha um tipo com TLS (utUseImplicitTLS, utUseRequireTLS ou "
                                       "utUseExplicitTLS) ou tire o usuário e a senha da clínica para enviar sem "
                                       "conta."));
        paraQuemEnvia(r.error);
        // Zero connections shows that the decision comes from the settings alone, before any
        // network traffic.
        EXPECT_EQ(server.connections(), 0);
        EXPECT_TRUE(server.linesReceived().isEmpty());
        EXPECT_TRUE(server.messages().isEmpty());

        // Without an account the same settings send in clear, as before.
        SmtpMail::Account semConta = conta(server, TlsMode::None);
        // The same double is used again, so the single message counted below can only come from
        // this second send, the list having just been found empty.
        semConta.user.clear();
        semConta.password.clear();
        const SmtpMail::Result enviado = SmtpMail::send(semConta, mensagem());
        EXPECT_TRUE(enviado.ok()) << enviado.error.toStdString();
        ASSERT_EQ(server.messages().size(), 1);
        EXPECT_FALSE(server.messages().at(0).encrypted);
        EXPECT_TRUE(server.messages().at(0).authMechanism.isEmpty());
        // The recorded session shows no mechanism, and the raw lines show that no AUTH was even
        // tried.
        EXPECT_EQ(firstLine(server.linesReceived(), "AUTH"), -1);
    }
}


// Words of libcurl's and OpenSSL's own texts that a reason in Portuguese never holds.
void semIngles(const QString &text)
{
    // The match ignores case and also finds parts of words, so the list holds only words that the
    // Portuguese texts avoid: "servidor" does not contain "server", and "conexão" does not contain
    // "connect".
    for (const char *word : {"SSL", "error", "certificate", "server", "reply", "failed", "connect", "curl", "peer",
                             "denied", "timed", "Operation", "routines"})
        EXPECT_FALSE(text.contains(QLatin1String(word), Qt::CaseInsensitive)) << word << ": " << text.toStdString();
}

// A certificate must pass two independent checks, a known issuer and the right host name. Each is
// broken in turn, and both ways of starting TLS are tried, so that neither path can skip the
// verification.
TEST_F(SmtpMailTest, CertificatesOfAnUnknownAuthorityOrAnotherHostAreRefused)
{
    for (const char *cert : {"desconhecido", "outro-host"}) {
        SCOPED_TRACE(cert);
        for (TlsMode mode : {TlsMode::Implicit, TlsMode::Explicit}) {
            // The double has to match the mode: Implicit needs TLS from the first byte, while
            // Explicit needs a server that begins in clear and offers STARTTLS.
            SmtpDouble server({.tls = mode == TlsMode::Implicit ? SmtpDouble::Tls::Implicit : SmtpDouble::Tls::StartTls,
                               .certificate = QString::fromLatin1(cert)});
            const SmtpMail::Result r = SmtpMail::send(conta(server, mode), mensagem());
            EXPECT_EQ(r.error, kCertificadoNaoConfiavel);
            // The refusal has to come before the message is handed over, so a correct error text
            // alone is not enough.
            EXPECT_TRUE(server.messages().isEmpty());
        }
    }
    // Without the test authority even the good certificate is refused: nothing is trusted blindly.
    SmtpMail::setExtraCaCertificates({});
    // No certificate is named, so the double uses its default one, which the other tests accept;
    // the only difference is the authority just removed. SetUp() puts it back for the next test.
    SmtpDouble server({.tls = SmtpDouble::Tls::Implicit});
    EXPECT_FALSE(SmtpMail::send(conta(server, TlsMode::Implicit), mensagem()).ok());
    EXPECT_TRUE(server.messages().isEmpty());
}

// The account keeps its user and the mode None, a pair that is refused by itself. Getting the
// texts about host and port therefore also shows that those two settings are checked first.
TEST_F(SmtpMailTest, BadSettingsFailClearlyBeforeConnecting)
{
    SmtpDouble server;
    SmtpMail::Account a = conta(server, TlsMode::None);
    // Only blanks, which must count as no host at all and not be passed on as a name to look up.
    a.host = QStringLiteral("  ");
    EXPECT_EQ(SmtpMail::send(a, mensagem()).error,
              QStringLiteral("O servidor de e-mail desta instalação não está configurado; nada foi enviado.") + kPasse
                  + QStringLiteral("configura_email não tem o servidor de saída (servidorsaida)."));
    // The values just outside the range on each side, 0 and 65536, and a negative one. The number
    // is expected back in the message, so the account must keep it as given: cut to 16 bits, 65536
    // would turn into 0.
    for (int port : {0, -1, 65536}) {
        a = conta(server, TlsMode::None);
        a.port = port;
        const QString error = SmtpMail::send(a, mensagem()).error;
        // The call to arg() binds tighter than +, so it fills %1 in the last literal only, before
        // the three pieces are joined.
        EXPECT_EQ(error, QStringLiteral("O servidor de e-mail desta instalação está mal configurado; nada foi enviado.")
                             + kPasse
                             + QStringLiteral("a porta de saída de configura_email (portasaida) é %1; deve ficar "
                                              "entre 1 e 65535.")
                                   .arg(port));
        paraQuemEnvia(error);
    }
    // Checked once at the end, so it covers the blank host and all three ports.
    EXPECT_EQ(server.connections(), 0);
}

// Goes through sendWaiting() instead of send(), so the variant with a waiting text is shown to
// give the same time-out message.
TEST_F(SmtpMailTest, ASilentServerFailsAfterTheTimeLimitWithoutFreezingTheCaller)
{
    // Short limits keep the test quick; the usual ones come back in TearDown().
    SmtpMail::setTimeoutsForTests(1000, 1500);
    SmtpDouble server({.silent = true});
    SmtpMail::Account semConta = conta(server, TlsMode::None);
    // Needed to reach the server at all: with a user, the mode None would be refused before
    // connecting and no time limit would ever run.
    semConta.user.clear();
    QElapsedTimer clock;
    clock.start();
    const SmtpMail::Result r = SmtpMail::sendWaiting(semConta, mensagem(), QStringLiteral("Enviando e-mail..."));
    EXPECT_EQ(r.error, kSemResposta);
    // The two bounds belong together. Under 1000 ms the send would have failed for another reason
    // than waiting; the upper bound is far above the limits set, so a slow machine passes but a
    // send that ignores them does not.
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_LT(clock.elapsed(), 10000);
    // A single connection: the client did reach the server, and it did not try again after the
    // time ran out.
    EXPECT_EQ(server.connections(), 1);
    EXPECT_TRUE(server.messages().isEmpty());
}

// A server of another kind (POP3, IMAP, a web or SSH server on the port) greets with a line that is
// no SMTP reply: the send ends on that line and says so, instead of waiting out its time limit and
// saying that the server did not answer.
TEST_F(SmtpMailTest, AGreetingThatIsNotMailEndsTheSendAtOnceAndSaysSo)
{
    SmtpMail::setTimeoutsForTests(0, 20000); // the old wait would end here, with the time-out's text
    // The last greeting starts with the right code, 220, but a control character follows where
    // SMTP requires a space or a hyphen. Three correct digits must therefore not be enough to
    // accept a line.
    for (const char *greeting : {"+OK POP3 server ready\r\n", "* OK [CAPABILITY IMAP4rev1] ready\r\n",
                                 "HTTP/1.1 400 Bad Request\r\n", "SSH-2.0-OpenSSH_9.2p1\r\n", "220\x01 x\r\n"}) {
        SCOPED_TRACE(greeting);
        SmtpDouble server({.greeting = greeting});
        // The greeting comes before any STARTTLS, so the mode plays no part in the outcome, and
        // without a user no sign-in does either.
        SmtpMail::Account semConta = conta(server, TlsMode::Explicit);
        semConta.user.clear();
        // Created before the send, and anew for each greeting, so the lines found belong to this
        // send. Only the first six characters are looked for, with the control character replaced:
        // "220\x01 x" is searched as "220? x".
        const LogCapture log;
        const SmtpMail::Result r = SmtpMail::send(semConta, mensagem());
        EXPECT_EQ(r.error, kNaoEhEmail);
        // the log has the server's line, its control characters made visible
        EXPECT_TRUE(log.contains(QString::fromLatin1(QByteArray(greeting).left(6).replace('\x01', '?'))))
            << log.lines().join(QLatin1Char('\n')).toStdString();
        // Not even EHLO or QUIT may be sent once the greeting has shown that this is no mail
        // server.
        EXPECT_TRUE(server.linesReceived().isEmpty()) << "nothing is said to another kind of server";
        EXPECT_TRUE(server.messages().isEmpty());
    }
}

// A failed send tells, in Portuguese and in two parts, what the clinic can check, whether any of
// the message left (a server silent or cut after the message's end may have taken it), a refusal
// for now (4xx: a busy server, a greylisted recipient) as one to try later, and a message too
// large as the attachment's size; libcurl's own text (and the server's last answer) go to the log.
TEST_F(SmtpMailTest, FailuresAreToldByTheirCauseInPortugueseWithLibcurlsTextInTheLog)
{
    // Expected when the client starts TLS at once and the server answers in clear: the handshake
    // fails before any certificate is seen, so the text speaks of port and security type, not of
    // trust.
    const QString kSegurancaRecusada =
        QStringLiteral("Não foi possível abrir uma conexão segura com o servidor de e-mail; nada foi enviado.") + kPasse
        + QStringLiteral("o servidor de saída de configura_email não aceitou o tipo de segurança configurado. Confira "
                         "a porta e o tipo (em geral, a porta 465 usa utUseImplicitTLS e a 587, utUseExplicitTLS).");
    // Written without kPasse because its first paragraph has to say that trying again is of no
    // use. The 552 code decides: the same text is expected whether it comes at MAIL, for the
    // declared size, or after the message's end.
    const QString kGrandeDemais =
        QStringLiteral("O anexo é grande demais para o servidor de e-mail da clínica; nada foi enviado. Tentar de novo "
                       "não adianta: passe esta mensagem a quem mantém o sistema.\n\nPara quem mantém o sistema: o "
                       "servidor de saída de configura_email recusou a mensagem pelo tamanho (a resposta dele, às "
                       "vezes com o limite, está no log do programa). Peça ao provedor do e-mail um limite maior ou "
                       "use uma conta que aceite anexos desse tamanho.");
    // Shared by two rows, one where the server offers its usual mechanisms and one where it offers
    // only LOGIN, so the mechanism must not change what the user reads.
    const QString kSenhaRecusada =
        QStringLiteral("O servidor de e-mail recusou o usuário ou a senha do e-mail da clínica; nada foi enviado.")
        + kPasse
        + QStringLiteral("confira Cli_MailUsuario e Cli_MailSenha da clínica (alguns provedores pedem uma senha "
                         "própria para programas de e-mail).");
    // Each row describes a server that fails in one way and the full text expected for it. The
    // last two fields have defaults, so a row names them only when it needs a time limit or a
    // large attachment.
    const struct
    {
        const char *name;
        SmtpDouble::Options server;
        TlsMode mode;
        // False in all rows with the mode None, because a user there would be refused before the
        // server could show its failure.
        bool account;
        // Compared whole. The cause depends on both the command and the reply: at MAIL, the
        // default refusal blames the sender, 452 asks to try later and 552 blames the size; at
        // RCPT, 550 blames the address and 451 does not.
        QString reason;
        const char *logged; // a piece of the line the log gets
        int limiteMs = 0;   // the send's time limit, for a server that falls silent (0: the usual)
        qsizetype anexo = 0; // an attachment of this many bytes in place of the usual one (0: the usual)
    } cases[] = {
        {"a certificate of an unknown authority",
         {.tls = SmtpDouble::Tls::Implicit, .certificate = QStringLiteral("desconhecido")},
         TlsMode::Implicit,
         true,
         kCertificadoNaoConfiavel,
         "certificate"},
        {"a certificate of another host",
         {.tls = SmtpDouble::Tls::StartTls, .certificate = QStringLiteral("outro-host")},
         TlsMode::Explicit,
         true,
         kCertificadoNaoConfiavel,
         "certificate"},
        {"implicit TLS spoken to a plain server",
         {.tls = SmtpDouble::Tls::None},
         TlsMode::Implicit,
         true,
         kSegurancaRecusada,
         "wrong version number"},
        {"a server answering garbage",
         {.greeting = "999 \x01\x02 garbage\r\n"},
         TlsMode::None,
         false,
         kNaoEhEmail,
         "Weird server reply"},
        {"a greeting of another code",
         {.greeting = "354 mail.example ready\r\n"},
         TlsMode::None,
         false,
         QStringLiteral("O servidor de e-mail respondeu de forma inesperada; nada foi enviado.") + kPasse
             + QStringLiteral("o servidor de saída de configura_email deu uma resposta que o SMTP não prevê ali; "
                              "confira se o servidor e a porta são os de saída, e o tipo de segurança. A resposta "
                              "está no log do programa."),
         "Weird server reply"},
        {"a server refusing this computer",
         {.greeting = "554 5.7.1 Service unavailable; client host blocked\r\n"},
         TlsMode::None,
         false,
         QStringLiteral("O servidor de e-mail recusou-se a atender este computador; nada foi enviado.") + kPasse
             + QStringLiteral("confira o servidor e a porta de saída de configura_email; se estiverem certos, fale "
                              "com o provedor do e-mail (a resposta do servidor está no log do programa)."),
         "client host blocked"},
        {"a refused password",
         {.tls = SmtpDouble::Tls::StartTls, .refuses = "AUTH"},
         TlsMode::Explicit,
         true,
         kSenhaRecusada,
         "last command AUTH, last answer \"535 5.7.8"},
        {"a refused password (LOGIN)",
         {.tls = SmtpDouble::Tls::Implicit, .refuses = "AUTH", .authOffered = "LOGIN"},
         TlsMode::Implicit,
         true,
         kSenhaRecusada,
         "last command AUTH, last answer \"535 5.7.8"},
        {"a refused sender",
         {.tls = SmtpDouble::Tls::Implicit, .refuses = "MAIL"},
         TlsMode::Implicit,
         true,
         QStringLiteral("O servidor de e-mail recusou o remetente da clínica; nada foi enviado.") + kPasse
             + QStringLiteral("confira Cli_EmailAssinatura da clínica: muitos servidores só aceitam o endereço da "
                              "própria conta (Cli_MailUsuario)."),
         "553 5.7.1"},
        {"a refused recipient",
         {.tls = SmtpDouble::Tls::Implicit, .refuses = "RCPT"},
         TlsMode::Implicit,
         true,
         QStringLiteral("O servidor de e-mail recusou o endereço do paciente; nada foi enviado. Confira o e-mail "
                        "do paciente e tente novamente; se estiver certo, passe esta mensagem a quem mantém o "
                        "sistema.\n\nPara quem mantém o sistema: o servidor de saída de configura_email recusou o "
                        "destinatário (a resposta dele, com o motivo, está no log do programa); se o endereço estiver "
                        "certo, fale com o provedor do e-mail."),
         "550 5.1.1"},
        {"a recipient greylisted (451): try later, the address may be right",
         {.tls = SmtpDouble::Tls::Implicit, .refuses = "RCPT", .refusal = "451 4.7.1 Greylisted, try again later"},
         TlsMode::Implicit,
         true,
         QStringLiteral("O servidor de e-mail não aceitou o endereço do paciente por enquanto (uma recusa passageira, "
                        "que não quer dizer que o endereço esteja errado); nada foi enviado.")
             + kMaisTarde
             + QStringLiteral("o servidor de saída de configura_email respondeu ao destinatário com uma recusa "
                              "temporária (uma resposta 4xx, como a de uma lista cinza; ela está no log do "
                              "programa). Se continuar, fale com o provedor do e-mail."),
         "451 4.7.1"},
        {"a sender refused for now (452)",
         {.refuses = "MAIL", .refusal = "452 4.3.1 Insufficient system storage"},
         TlsMode::None,
         false,
         QStringLiteral("O servidor de e-mail não pôde aceitar o e-mail agora (uma recusa passageira); nada foi "
                        "enviado.")
             + kMaisTarde
             + QStringLiteral("o servidor de saída de configura_email respondeu com uma recusa temporária (uma "
                              "resposta 4xx; ela e o comando recusado estão no log do programa). Se continuar, fale "
                              "com o provedor do e-mail."),
         "452 4.3.1"},
        {"a refused message",
         {.tls = SmtpDouble::Tls::Implicit, .refuses = "DATA"},
         TlsMode::Implicit,
         true,
         QStringLiteral("O servidor de e-mail recusou a mensagem; nada foi enviado.") + kPasse
             + QStringLiteral("o servidor de saída de configura_email recusou a mensagem (a resposta dele, com o "
                              "motivo, está no log do programa); fale com o provedor do e-mail."),
         "554 5.6.0"},
        {"a message refused after its end as too large (552)",
         {.tls = SmtpDouble::Tls::Implicit,
          .refuses = "DATA",
          .refusal = "552 5.3.4 Message size exceeds fixed maximum message size"},
         TlsMode::Implicit,
         true,
         kGrandeDemais,
         "552 5.3.4"},
        {"a message refused at MAIL for its declared size (552)",
         {.refuses = "MAIL", .refusal = "552 5.3.4 Message size exceeds fixed limit"},
         TlsMode::None,
         false,
         kGrandeDemais,
         "552 5.3.4"},
        {"a busy server's greeting (421)",
         {.greeting = "421 4.3.2 Too busy, try again later\r\n"},
         TlsMode::None,
         false,
         QStringLiteral("O servidor de e-mail está ocupado e não atendeu agora; nada foi enviado.") + kMaisTarde
             + QStringLiteral("o servidor de saída de configura_email recusou a conversa por enquanto (uma resposta "
                              "4xx, como a 421; ela está no log do programa). Se continuar, fale com o provedor do "
                              "e-mail."),
         "Too busy"},
        {"a server that never greets", {.silent = true}, TlsMode::None, false, kSemResposta, "last command none", 1500},
        {"a server silent after the message's end",
         {.silentAt = "."},
         TlsMode::None,
         false,
         QStringLiteral("O servidor de e-mail não respondeu a tempo depois de receber a mensagem; o e-mail pode não "
                        "ter sido enviado.")
             + kConfiraComOPaciente + kSemRespostaConferir,
         "last command DATA",
         3000},
        {"a server that hangs up",
         {.tls = SmtpDouble::Tls::Implicit, .hangsUpAt = "MAIL"},
         TlsMode::Implicit,
         true,
         QStringLiteral("A conexão com o servidor de e-mail foi interrompida; nada foi enviado.") + kTente
             + kConexaoCaiu,
         "last command MAIL"},
        // The message is far larger than what the sockets hold, so the cut comes while it still
        // goes out: its end never left, and a server drops a message without its end.
        {"a server that hangs up in the middle of the message",
         {.hangsUpInData = 1048},
         TlsMode::None,
         false,
         QStringLiteral("A conexão com o servidor de e-mail foi interrompida; nada foi enviado.") + kTente
             + kConexaoCaiu,
         "last command DATA",
         0,
         24 * 1024 * 1024},
        {"a server that hangs up after the message's end",
         {.tls = SmtpDouble::Tls::Implicit, .hangsUpAt = "."},
         TlsMode::Implicit,
         true,
         QStringLiteral("A conexão com o servidor de e-mail foi interrompida depois do envio da mensagem; o e-mail "
                        "pode não ter sido enviado.")
             + kConfiraComOPaciente + kConexaoCaiu,
         "last command DATA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every row, not only in the silent ones: a row with 0 returns to the usual limits,
        // so the 1500 or 3000 ms of a previous row does not carry over.
        SmtpMail::setTimeoutsForTests(c.limiteMs, c.limiteMs);
        SmtpDouble server(c.server);
        SmtpMail::Account a = conta(server, c.mode);
        if (!c.account)
            a.user.clear();
        SmtpMail::Message m = mensagem();
        // Replaces the usual attachment only in the row cut in mid-message, with 24 * 1024 * 1024
        // = 25,165,824 bytes.
        if (c.anexo > 0)
            m.attachment = QByteArray(c.anexo, 'x');
        // Lives for one row, so a piece of text logged for an earlier failure cannot satisfy the
        // check of a later one.
        const LogCapture log;
        const SmtpMail::Result r = SmtpMail::send(a, m);
        EXPECT_EQ(r.error, c.reason);
        // The exact comparison already fixes the wording; this call and the next also test the
        // expected texts themselves, so a careless edit to the table is caught.
        semIngles(r.error);
        paraQuemEnvia(r.error);
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logged))) << log.lines().join(QLatin1Char('\n')).toStdString();
        // Holds even for the rows cut or silent after the message's end. The doubt in their texts
        // is about what the client can know, not about what the double lists.
        EXPECT_TRUE(server.messages().isEmpty());
        // Nothing more is said to a server that fell silent: a QUIT would wait minutes for its answer.
        if (c.limiteMs > 0) {
            // Applies to the two silent rows, one before the greeting and one after the message's
            // end.
            EXPECT_EQ(firstLine(server.linesReceived(), "QUIT"), -1);
        }
        // Nothing of the password reaches the log, clear or in base64.
        const QByteArray plain = QByteArray(1, '\0') + a.user.toUtf8() + '\0' + a.password.toUtf8();
        // Rows without an account are covered too, since only their user was cleared and the
        // password is still in the account. The six-character prefix catches a PLAIN token that
        // was logged cut short: it stands for the zero byte and the first letters of the user.
        for (const QString &line : log.lines())
            for (const QByteArray &secret :
                 {a.password.toUtf8(), a.password.toUtf8().toBase64(), plain.toBase64(), plain.toBase64().left(6)})
                EXPECT_FALSE(line.toUtf8().contains(secret)) << line.toStdString();
    }

    // Nobody listens on the port.
    quint16 closed = 0;
    {
        // The double lives only inside this block: it takes a free port, and once it is destroyed
        // nobody listens there, so connecting to that port is refused.
        SmtpDouble gone;
        closed = gone.port();
    }
    const LogCapture log;
    // The last row of the table has no limit of its own, so the usual time-outs are in force here;
    // the failure has to come from the refused connection, not from waiting.
    const SmtpMail::Result r = SmtpMail::send({QStringLiteral("127.0.0.1"), closed, {}, {}, TlsMode::None}, mensagem());
    EXPECT_EQ(r.error, QStringLiteral("O servidor de e-mail recusou a conexão ou não pôde ser alcançado; nada foi "
                                      "enviado.")
                           + kTente
                           + QStringLiteral("confira o servidor e a porta de saída de configura_email e se a rede "
                                            "deixa passar essa porta."));
    semIngles(r.error);
    paraQuemEnvia(r.error);
    // The cause in libcurl's own English belongs in the log only; semIngles() has just shown that
    // it is not in the text for the user.
    EXPECT_TRUE(log.contains(QStringLiteral("Couldn't connect"))) << log.lines().join(QLatin1Char('\n')).toStdString();
}

} // namespace

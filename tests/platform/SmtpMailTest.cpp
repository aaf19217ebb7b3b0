// SmtpMail against the loopback SMTP double: what reaches the server (envelope, AUTH, headers,
// body, attachment), the four TLS modes, certificate checks, time-outs and bad settings.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "ScriptedDialogs.h"
#include "SmtpDouble.h"
#include "SmtpMail.h"
#include "SmtpMailWaiting.h"

namespace {

using SmtpMail::TlsMode;

class SmtpMailTest : public ::testing::Test
{
protected:
    void SetUp() override { SmtpMail::setExtraCaCertificates(SmtpDouble::fixture(QStringLiteral("ca.pem"))); }
    void TearDown() override
    {
        SmtpMail::setExtraCaCertificates({});
        SmtpMail::setTimeoutsForTests(0, 0);
    }

    static SmtpMail::Account conta(const SmtpDouble &server, TlsMode tls,
                                   const QString &host = QStringLiteral("127.0.0.1"))
    {
        return {host, server.port(), QStringLiteral("clinica@saolucas.example"), QStringLiteral("Senha ção"), tls};
    }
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

TEST_F(SmtpMailTest, DeliversEnvelopeAuthHeadersBodyAndAttachmentWhole)
{
    SmtpDouble server;
    const SmtpMail::Message m = mensagem();
    const SmtpMail::Result r = SmtpMail::send(conta(server, TlsMode::None), m);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(server.messages().size(), 1);
    const SmtpDouble::Session s = server.messages().at(0);
    EXPECT_EQ(s.mailFrom, m.from);
    EXPECT_EQ(s.rcptTo, QStringList{m.to});
    EXPECT_FALSE(s.authMechanism.isEmpty());
    EXPECT_EQ(s.user, QStringLiteral("clinica@saolucas.example"));
    EXPECT_EQ(s.password, QStringLiteral("Senha ção"));

    const MimeMessage mail = MimeMessage::parse(s.data);
    EXPECT_EQ(mail.decodedHeader("Subject"), m.subject);
    EXPECT_EQ(mail.header("X-Priority"), QByteArray("1"));
    EXPECT_EQ(mail.text(), m.body);
    const MimeMessage::Part *anexo = mail.attachment();
    ASSERT_NE(anexo, nullptr);
    EXPECT_EQ(anexo->body, m.attachment);
    EXPECT_EQ(anexo->fileName(), m.attachmentName);
    EXPECT_TRUE(anexo->header("Content-Type").startsWith("application/pdf"));
}

TEST_F(SmtpMailTest, LongSubjectsAreSplitIntoEncodedWordsThatDecodeWhole)
{
    const QString subject =
        QStringLiteral("Este é um e-mail de ") + QString(40, QChar(0x00e7)) + QStringLiteral(" fim");
    const QByteArray encoded = SmtpMail::encodeHeaderWord(subject);
    for (const QByteArray &word : encoded.split(' '))
        EXPECT_LE(word.size(), 75) << word.constData();
    MimeMessage m = MimeMessage::parse("Subject: " + encoded + "\r\n\r\n");
    EXPECT_EQ(m.decodedHeader("Subject"), subject);
    EXPECT_EQ(SmtpMail::encodeHeaderWord(QStringLiteral("Plain subject")), QByteArray("Plain subject"));
}

// The index of the first line the server received that starts with `verb`, -1 when none did.
qsizetype firstLine(const QList<QByteArray> &lines, const QByteArray &verb)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).toUpper().startsWith(verb))
            return i;
    return -1;
}

TEST_F(SmtpMailTest, TlsModesAgainstServersOfferingOrWithholdingStartTls)
{
    const struct
    {
        const char *name;
        SmtpDouble::Tls server;
        TlsMode mode;
        bool account;
        bool delivered;
        bool encrypted;
    } cases[] = {
        {"implicit on a TLS port", SmtpDouble::Tls::Implicit, TlsMode::Implicit, true, true, true},
        {"no TLS although STARTTLS is offered", SmtpDouble::Tls::StartTls, TlsMode::None, true, true, false},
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SmtpDouble server({.tls = c.server});
        SmtpMail::Account a = conta(server, c.mode);
        if (!c.account)
            a.user.clear();
        const SmtpMail::Result r = SmtpMail::send(a, mensagem());
        EXPECT_EQ(r.ok(), c.delivered) << r.error.toStdString();
        ASSERT_EQ(server.messages().size(), c.delivered ? 1 : 0);
        if (c.delivered) {
            EXPECT_EQ(server.messages().at(0).encrypted, c.encrypted);
            EXPECT_EQ(server.messages().at(0).authMechanism.isEmpty(), !c.account);
        } else {
            EXPECT_EQ(r.error, SmtpMail::kMsgSemStartTls);
        }
        // An upgraded conversation authenticates only after STARTTLS.
        const QList<QByteArray> lines = server.linesReceived();
        if (c.delivered && c.account && c.encrypted && c.server != SmtpDouble::Tls::Implicit) {
            EXPECT_LT(firstLine(lines, "STARTTLS"), firstLine(lines, "AUTH"));
        }
    }
}

// A server (or anyone between) that withholds STARTTLS from an account set to "utUseExplicitTLS"
// receives neither the password nor the message: the conversation stops after EHLO.
TEST_F(SmtpMailTest, APasswordNeverReachesAServerWithholdingStartTls)
{
    for (TlsMode mode : {TlsMode::Explicit, TlsMode::Required}) {
        SCOPED_TRACE(int(mode));
        SmtpDouble server({.tls = SmtpDouble::Tls::None});
        const SmtpMail::Account a = conta(server, mode);
        const SmtpMail::Result r = SmtpMail::send(a, mensagem());
        EXPECT_EQ(r.error, SmtpMail::kMsgSemStartTls);
        EXPECT_EQ(server.connections(), 1);
        const QList<QByteArray> lines = server.linesReceived();
        EXPECT_GE(firstLine(lines, "EHLO"), 0);
        for (const char *verb : {"AUTH", "MAIL", "RCPT", "DATA"})
            EXPECT_EQ(firstLine(lines, verb), -1) << verb;
        const QByteArray plain = QByteArray(1, '\0') + a.user.toUtf8() + '\0' + a.password.toUtf8();
        for (const QByteArray &l : lines) {
            EXPECT_FALSE(l.contains(a.password.toUtf8())) << l.constData();
            EXPECT_FALSE(l.contains(plain.toBase64())) << l.constData();
            EXPECT_FALSE(l.contains(a.password.toUtf8().toBase64())) << l.constData();
        }
        EXPECT_TRUE(server.messages().isEmpty());
    }
}

TEST_F(SmtpMailTest, CertificatesOfAnUnknownAuthorityOrAnotherHostAreRefused)
{
    for (const char *cert : {"desconhecido", "outro-host"}) {
        SCOPED_TRACE(cert);
        for (TlsMode mode : {TlsMode::Implicit, TlsMode::Explicit}) {
            SmtpDouble server({.tls = mode == TlsMode::Implicit ? SmtpDouble::Tls::Implicit : SmtpDouble::Tls::StartTls,
                               .certificate = QString::fromLatin1(cert)});
            const SmtpMail::Result r = SmtpMail::send(conta(server, mode), mensagem());
            EXPECT_TRUE(r.error.contains(QStringLiteral("certificate"), Qt::CaseInsensitive)) << r.error.toStdString();
            EXPECT_TRUE(server.messages().isEmpty());
        }
    }
    // Without the test authority even the good certificate is refused: nothing is trusted blindly.
    SmtpMail::setExtraCaCertificates({});
    SmtpDouble server({.tls = SmtpDouble::Tls::Implicit});
    EXPECT_FALSE(SmtpMail::send(conta(server, TlsMode::Implicit), mensagem()).ok());
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST_F(SmtpMailTest, BadSettingsFailClearlyBeforeConnecting)
{
    SmtpDouble server;
    SmtpMail::Account a = conta(server, TlsMode::None);
    a.host = QStringLiteral("  ");
    EXPECT_EQ(SmtpMail::send(a, mensagem()).error, QStringLiteral("Servidor de e-mail (SMTP) não informado."));
    for (int port : {0, -1, 65536}) {
        a = conta(server, TlsMode::None);
        a.port = port;
        EXPECT_EQ(SmtpMail::send(a, mensagem()).error,
                  QStringLiteral("Porta do servidor de e-mail inválida: %1.").arg(port));
    }
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(SmtpMailTest, ASilentServerFailsAfterTheTimeLimitWithoutFreezingTheCaller)
{
    SmtpMail::setTimeoutsForTests(1000, 1500);
    SmtpDouble server({.silent = true});
    QElapsedTimer clock;
    clock.start();
    const SmtpMail::Result r =
        SmtpMail::sendWaiting(conta(server, TlsMode::None), mensagem(), QStringLiteral("Enviando e-mail..."));
    EXPECT_FALSE(r.ok());
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(server.connections(), 1);
    EXPECT_TRUE(server.messages().isEmpty());
}

} // namespace

// The archive server's certificate: decided at the handshake, before any request reaches the
// server; the names' texts are an extra check on a chain of the private authority, never the
// only one.
#include "ArquivoCenario.h"

#include "archive/ArquivoCertificado.h"
#include "archive/ArquivoConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ArquivoCenario;
using Certificate = LoopbackTls::Certificate;

namespace {

// Complete text of the box for the row with the other letter case: the expected texts stand
// between asterisks, the received names without them. The lower-case "cn" comes from that row, so
// the constant fits no other.
const QString Alerta = QStringLiteral(
    "ALERTA DE SEGURANÇA! O certificado apresentado pelo servidor não é o esperado.\r\n"
    "\r\n"
    "Assunto esperado: *cn=localhost*\r\n"
    "Assunto recebido: CN=localhost\r\n"
    "\r\n"
    "Emissor esperado: *CN=Vestrel Test CA*\r\n"
    "Emissor recebido: CN=Vestrel Test CA\r\n"
    "\r\n"
    "A conexão foi recusada.");
// Shown when a chain of the private authority is good but there are no texts to compare it with:
// missing settings refuse the connection, they don't skip the check.
const QString SemConfiguracao = QStringLiteral(
    "Erro de segurança: A configuração do certificado (Subject/Issuer) não foi encontrada no client_config.ini.");

// The test authority in Qt's default configuration, standing in for the system's store.
struct AutoridadeNoSistema
{
    // Initialised before the constructor's body runs, so it holds the configuration as it was
    // before the authority was added.
    QSslConfiguration antes = QSslConfiguration::defaultConfiguration();
    AutoridadeNoSistema()
    {
        QSslConfiguration c = antes;
        c.addCaCertificate(LoopbackTls::authority());
        QSslConfiguration::setDefaultConfiguration(c);
    }
    // The default configuration is shared by the whole process; without this, later rows and tests
    // would go on trusting the test authority.
    ~AutoridadeNoSistema() { QSslConfiguration::setDefaultConfiguration(antes); }
};

} // namespace

// Each row logs in once against a server of its own. With a private authority, chain, host and
// both texts must agree; a chain the system's store accepts needs no texts. A box appears only
// when the texts are the reason for refusal; a bad chain or host is refused without one, even
// where the texts given would match.
TEST(ArquivoCertificado, ChainsAndNamesDecideAtTheHandshake)
{
    const struct
    {
        const char *caso;
        Certificate certificado;
        bool comAutoridade;    // "CertificadoCA" given
        QString assunto;       // ExpectedCertSubject ("client_config.ini")
        QString emissor;
        bool sistema;          // the test authority is in the system's store
        bool aceito;
        QString aviso;         // the box shown, empty for none
    } casos[] = {
        {"CA-file chain, matching texts", Certificate::Server, true, QStringLiteral("CN=localhost"),
         QStringLiteral("CN=Vestrel Test CA"), false, true, {}},
        {"texts anywhere in the names", Certificate::Server, true, QStringLiteral("local"), QStringLiteral("Test"),
         false, true, {}},
        {"other letter case", Certificate::Server, true, QStringLiteral("cn=localhost"),
         QStringLiteral("CN=Vestrel Test CA"), false, false, Alerta},
        {"no client_config.ini", Certificate::Server, true, {}, {}, false, false, SemConfiguracao},
        {"look-alike of another authority", Certificate::LookAlike, true, QStringLiteral("CN=localhost"),
         QStringLiteral("CN=Vestrel Test CA"), false, false, {}},
        {"certificate of another host", Certificate::OtherHost, true, QStringLiteral("CN=outro.example"),
         QStringLiteral("CN=Vestrel Test CA"), false, false, {}},
        {"unknown authority", Certificate::Unknown, true, QStringLiteral("CN=localhost"), QStringLiteral("CN=Unknown CA"),
         false, false, {}},
        {"private chain without CertificadoCA", Certificate::Server, false, QStringLiteral("CN=localhost"),
         QStringLiteral("CN=Vestrel Test CA"), false, false, {}},
        {"system's chain, no client_config.ini", Certificate::Server, false, {}, {}, true, true, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Built in place and only when the row asks for it, before the client exists, and undone
        // at the end of the iteration. A copied guard would restore the configuration twice.
        std::optional<AutoridadeNoSistema> sistema;
        if (c.sistema)
            sistema.emplace();
        ArquivoServidorLocal servidor(servidorCom(c.certificado));
        servidor.carregaUsuarios(usuarios());
        QStringList avisos;
        auto o = opcoes(servidor, &avisos);
        if (!c.comAutoridade)
            o.autoridades.clear();
        // Replaces the matching texts that opcoes() fills in; rows without an ini file pass two
        // null strings.
        o.esperados = {c.assunto, c.emissor};
        const ArquivoResposta r = ArquivoRestCliente(o).login(7, digest(QStringLiteral("segredo")), QStringLiteral("F"));
        if (c.aceito) {
            EXPECT_TRUE(r.sucesso()) << r.falha.toStdString();
            // Exactly one request, the login itself, since the server is new for each row.
            EXPECT_EQ(servidor.pedidos().size(), 1);
        } else {
            EXPECT_EQ(r.tipo, ArquivoResposta::Tipo::Falha);
            // A refusal carries its reason in the answer even when no box is shown.
            EXPECT_FALSE(r.falha.isEmpty());
            EXPECT_TRUE(servidor.pedidos().isEmpty()) << "the password digest reached the server";
        }
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
        } else {
            // Must stop the test here on failure, as first() on an empty list is invalid.
            ASSERT_EQ(avisos.size(), 1);
            EXPECT_EQ(avisos.first(), c.aviso);
            EXPECT_EQ(avisos.first().split(QStringLiteral("\r\n")).size(), c.aviso == Alerta ? 9 : 1);
        }
    }
}

TEST(ArquivoCertificado, NamesReadAsTextMostSpecificFirst)
{
    const QSslCertificate servidor(LoopbackTls::fixture(QStringLiteral("server.pem")));
    EXPECT_EQ(ArquivoCertificado::assuntoComoTexto(servidor), QStringLiteral("CN=localhost"));
    EXPECT_EQ(ArquivoCertificado::emissorComoTexto(servidor), QStringLiteral("CN=Vestrel Test CA"));
}

TEST(ArquivoConfiguracao, ClientConfigGivesTheExpectedTexts)
{
    QTemporaryDir pasta;
    // The folder is still empty: a missing file is no error and gives two empty texts, the case
    // that the table above answers with SemConfiguracao.
    auto lidos = ArquivoConfiguracao::carregaClientConfig(pasta.path());
    EXPECT_TRUE(lidos.assunto.isEmpty() && lidos.emissor.isEmpty());

    QFile ini(QDir(pasta.path()).filePath(QStringLiteral("client_config.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The values contain an equals sign themselves, so only the first one on the line separates
    // key from value: "ExpectedCertSubject=O=Clinica Teste" must give "O=Clinica Teste". The CRLF
    // must not stay on the value.
    ini.write("[Security]\r\nExpectedCertSubject=O=Clinica Teste\r\nExpectedCertIssuer=CN=Autoridade Interna\r\n");
    // Closing flushes the text to disk; read earlier, the file could still be empty.
    ini.close();
    lidos = ArquivoConfiguracao::carregaClientConfig(pasta.path());
    EXPECT_EQ(lidos.assunto, QStringLiteral("O=Clinica Teste"));
    EXPECT_EQ(lidos.emissor, QStringLiteral("CN=Autoridade Interna"));
}

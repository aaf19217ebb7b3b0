// The cloud-drive client's sign-in: the refresh grant, else the consent through a listener on
// 127.0.0.1 with state and PKCE, against the Drive double's sign-in host over TLS.
#include "DriveAutorizacao.h"
#include "DriveTeste.h"

#include "BlockingHttp.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <unistd.h>

namespace {

// Each of + / = & has a meaning of its own in a form body, so a client that sent the secret
// unescaped would have it cut at the & or its + read as a space. Escaped, it must read
// a%2Bb%2Fc%3Dd%26e.
const QString kSegredo = QStringLiteral("a+b/c=d&e");

} // namespace

class DriveAutorizacao : public DriveTeste
{
protected:
    void SetUp() override
    {
        DriveTeste::SetUp();
        // Written before the client is built, so that the address is in place whenever the client
        // first reads it.
        LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("HostLogin"), local.base());
        // This assignment drops the client the base SetUp may have made, and with it whatever was
        // set on that one. The authority, the ID and the secret must therefore be given again
        // here.
        cliente = std::make_unique<TGoogleDrive>(); // with the sign-in, no token source
        cliente->setExtraCaCertificates({LoopbackTls::authority()});
        cliente->setClientID(QStringLiteral("cliente.apps"));
        cliente->setClientSecret(kSegredo);
        local.setClient(QStringLiteral("cliente.apps"), kSegredo);
    }
    void TearDown() override
    {
        // The setting lives outside the fixture. Left behind, it would send the sign-in of a later
        // test to a double that is gone.
        LocalSettings::remove(QStringLiteral("Drive"), QStringLiteral("HostLogin"));
        DriveTeste::TearDown();
    }

    // A browser that follows the consent page back to the listener; `mexe` may change the
    // address it returns to (another state...). Records what it saw.
    void navegador(std::function<QString(QString)> mexe = {}, int limiteMs = DriveEsperaCodigo::kLimiteMs)
    {
        // The handler runs long after navegador() has returned, so `mexe` and `limiteMs` are
        // captured by copy. The answer goes back through `code`, which the client reads when the
        // handler ends.
        cliente->setOnAuthorizationCodeRequest([=, this](TGoogleDrive &, const DriveConsentimento &c, QString &code) {
            ++pedidos;
            consentimento = QUrl(c.url);
            porta = c.listener->port();
            // The wait is created before the requests below, because the callback can reach the
            // listener while they are still blocking.
            DriveEsperaCodigo espera(c.listener, c.state, limiteMs);
            BlockingHttp::Request r;
            r.url = QUrl(c.url);
            r.ssl = LoopbackTls::clientTrustingTestAuthority();
            const BlockingHttp::Response consent = BlockingHttp::send(r);
            QString volta = QString::fromUtf8(consent.header("Location"));
            if (mexe)
                volta = mexe(volta);
            // An empty address means a browser that never comes back: neither callback is made and
            // only the time limit ends the wait.
            if (!volta.isEmpty()) {
                pagina = BlockingHttp::get(QUrl(volta)).body;
                // A second callback with the right state but another code. The first answer
                // decides: a good sign-in must not pick up "outro", and a refused one must not be
                // rescued by it.
                BlockingHttp::get(QUrl(c.listener->callback() + QStringLiteral("?code=outro&state=") + c.state));
            }
            // The decision may have been made during the blocking calls above. Its signal would
            // then be gone before the connection exists, and the loop would have nothing left to
            // end it.
            if (!espera.decidido()) {
                QEventLoop loop;
                QObject::connect(&espera, &DriveEsperaCodigo::decidiu, &loop, &QEventLoop::quit);
                loop.exec();
            }
            code = espera.resultado();
        });
    }
    // Gives the message of the AppError that `f` throws, or an empty string when it throws
    // nothing. Other exceptions pass on to the test framework.
    QString erroDe(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const AppError &e) {
            return e.message();
        }
        return {};
    }

    // Counts the times the client asked for consent, so that 0 proves a sign-in did without it.
    int pedidos = 0;
    QUrl consentimento;
    quint16 porta = 0;
    QByteArray pagina;
};

TEST_F(DriveAutorizacao, AKnownRefreshTokenSignsInWithoutConsent)
{
    local.addRefreshToken(QStringLiteral("1//antigo"));
    cliente->setRefreshToken(QStringLiteral("1//antigo"));
    // The browser is installed although it must stay idle: if the client did ask for consent, the
    // count would show it instead of the sign-in failing for lack of a handler.
    navegador();
    EXPECT_EQ(cliente->GetUserID(), QStringLiteral("u1"));
    EXPECT_EQ(pedidos, 0);
    EXPECT_EQ(cliente->RefreshToken(), QStringLiteral("1//antigo")); // no refresh_token in the answer: kept
    const auto token = local.received("token");
    ASSERT_EQ(token.size(), 1);
    EXPECT_EQ(token[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(token[0].body.contains("client_secret=a%2Bb%2Fc%3Dd%26e")); // the secret arrives whole
    EXPECT_TRUE(token[0].body.contains("grant_type=refresh_token"));

    // An answer with a new refresh token replaces it.
    local.setNewRefreshOnRefresh(true);
    // With its access token expired, the next call has to use the refresh grant again, and this
    // time the answer carries a new refresh token.
    local.expireTokens();
    cliente->GetAccountInfo();
    EXPECT_TRUE(cliente->RefreshToken().startsWith(QStringLiteral("1//refresh-")));
}

TEST_F(DriveAutorizacao, ARevokedTokenAsksForConsentWithStateAndPkce)
{
    local.addRefreshToken(QStringLiteral("1//antigo"));
    local.revokeRefreshTokens();
    cliente->setRefreshToken(QStringLiteral("1//antigo"));
    navegador();
    EXPECT_EQ(cliente->GetUserID(), QStringLiteral("u1"));
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(pagina.contains("All done! You can close this page now."));
    EXPECT_TRUE(cliente->RefreshToken().startsWith(QStringLiteral("1//refresh-")));

    const QUrlQuery q(consentimento);
    EXPECT_EQ(consentimento.path(), QStringLiteral("/o/oauth2/auth"));
    EXPECT_EQ(q.queryItemValue("client_id"), QStringLiteral("cliente.apps"));
    EXPECT_EQ(q.queryItemValue("response_type"), QStringLiteral("code"));
    EXPECT_EQ(q.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
    // S256 is a SHA-256 digest in base64url without padding: 32 bytes are 256 bits, and at 6 bits
    // a character that takes 43 characters.
    EXPECT_EQ(q.queryItemValue("code_challenge").size(), 43);
    EXPECT_GE(q.queryItemValue("state").size(), 32);
    EXPECT_EQ(q.queryItemValue("scope", QUrl::FullyDecoded),
              QStringLiteral("https://www.googleapis.com/auth/drive https://www.googleapis.com/auth/userinfo.email "
                             "https://www.googleapis.com/auth/userinfo.profile"));
    const QUrl redirect(q.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    EXPECT_EQ(redirect.scheme(), QStringLiteral("http"));
    EXPECT_EQ(redirect.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(redirect.port(), porta);
    EXPECT_GE(porta, 1024);

    // The exchange: the same redirect URI and the verifier (the double checks both).
    const auto troca = local.received("token").last();
    // Splits the form at & and each pair at its first =, and decodes only afterwards, so an
    // escaped & or = inside a value cannot split it. Thus client_secret=a%2Bb%2Fc%3Dd%26e gives
    // back a+b/c=d&e.
    const QMap<QString, QString> campos = [&] {
        QMap<QString, QString> m;
        for (const QByteArray &par : troca.body.split('&'))
            m.insert(QString::fromUtf8(par.left(par.indexOf('='))),
                     QString::fromUtf8(QByteArray::fromPercentEncoding(par.mid(par.indexOf('=') + 1))));
        return m;
    }();
    EXPECT_EQ(campos.value("grant_type"), QStringLiteral("authorization_code"));
    EXPECT_EQ(campos.value("redirect_uri"), redirect.toString());
    EXPECT_FALSE(campos.value("code_verifier").isEmpty());
    EXPECT_EQ(local.received("token").last().status, 200);
}

TEST_F(DriveAutorizacao, RefusedConsentsAndTheirErrors)
{
    // Another state, the user's refusal, nothing within the time limit: "Authorization failed".
    navegador([](QString volta) { return volta.replace(QStringLiteral("state="), QStringLiteral("state=x")); });
    // The browser turns state=abc into state=xabc. One client serves the whole test, so each
    // failure must also leave it able to ask for consent again.
    EXPECT_EQ(erroDe([&] { cliente->GetAccountInfo(); }), QStringLiteral("Authorization failed"));
    local.setConsentDenied(true);
    navegador();
    EXPECT_EQ(erroDe([&] { cliente->GetAccountInfo(); }), QStringLiteral("Authorization failed"));
    EXPECT_TRUE(pagina.contains("All done!"));
    local.setConsentDenied(false);
    // No callback comes and the limit is 1 ms, so the wait ends by time alone.
    navegador([](const QString &) { return QString(); }, 1);
    EXPECT_EQ(erroDe([&] { cliente->GetAccountInfo(); }), QStringLiteral("Authorization failed"));
    // None of the three failures produced a token, so the query that needed one was not sent.
    EXPECT_TRUE(local.received("userinfo").isEmpty());

    // The word "cancel" in place of a code is the handler's way to say that the user gave up, and
    // it has a message of its own.
    cliente->setOnAuthorizationCodeRequest(
        [](TGoogleDrive &, const DriveConsentimento &, QString &code) { code = QStringLiteral("cancel"); });
    EXPECT_EQ(erroDe([&] { cliente->GetAccountInfo(); }), QStringLiteral("Authorization cancelled"));
    cliente->setOnAuthorizationCodeRequest({});
    EXPECT_EQ(erroDe([&] { cliente->GetAccountInfo(); }),
              QStringLiteral("Authorization code request event not assigned"));

    // An error of the exchange reaches the caller with the endpoint's answer.
    navegador();
    local.force("token", {500});
    try {
        cliente->GetAccountInfo();
        FAIL() << "no error";
    } catch (const EGoogleDriveError &e) {
        EXPECT_EQ(e.status(), 500);
    }
    EXPECT_EQ(cliente->AccessToken(), QString());
}

// Run by the next test in a program whose sign-in module beside it is not a library.
TEST_F(DriveAutorizacao, DISABLED_WithoutItsModuleTheConsentFails)
{
    // The handler is there, so the zero count below shows that the failure came before any consent
    // was asked for.
    navegador();
    const QString erro = erroDe([&] { cliente->GetAccountInfo(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível carregar a autorização do Google Drive: "))) << erro.toStdString();
    EXPECT_EQ(pedidos, 0);
    EXPECT_TRUE(local.received("token").isEmpty());
}

TEST_F(DriveAutorizacao, AModuleThatCannotBeLoadedFailsTheSignInWithAMessage)
{
    // This test program again, from a folder where the module beside it is not a library: the
    // program loads the module beside it first.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString programa = pasta.filePath(QStringLiteral("test_archive"));
    // A hard link costs no copy and, unlike a symbolic one, makes the new folder the program's
    // own. It fails across file systems, hence the copy as the second way.
    if (::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
               QFile::encodeName(programa).constData())
        != 0) {
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), programa));
    }
    QFile modulo(pasta.filePath(QStringLiteral("libvestrel_autorizacao.so")));
    ASSERT_TRUE(modulo.open(QIODevice::WriteOnly));
    modulo.write("not a library");
    // Closed before the child starts, so that the buffered bytes are on disk when it tries to load
    // them.
    modulo.close();

    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Both arguments are needed: the filter picks the test, and the other flag lets a DISABLED_
    // test run at all.
    p.start(programa, {QStringLiteral("--gtest_also_run_disabled_tests"),
                       QStringLiteral("--gtest_filter=DriveAutorizacao.DISABLED_WithoutItsModuleTheConsentFails")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QByteArray saida = p.readAll();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << saida.constData();
    EXPECT_EQ(p.exitCode(), 0) << saida.constData();
    // The exit code alone is not enough, since a filter that matches no test also ends with 0.
    EXPECT_TRUE(saida.contains("[       OK ] DriveAutorizacao.DISABLED_WithoutItsModuleTheConsentFails"))
        << saida.constData(); // it ran, and passed
}

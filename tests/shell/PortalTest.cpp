// The report portal window: the POST body of each kind of user, a new window per click, an
// empty URL that opens without navigating and a URL the web policy refuses.
#include "FormRegistrations.h"
#include "HttpDouble.h"
#include "LocalSettings.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "VestrelConstants.h"
#include "uFormPDFViewer.h"

#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

const QString kWeb = QString::fromLatin1(LocalSettings::Keys::Web);
const QString kPortal = QString::fromLatin1(LocalSettings::Keys::PortalRelatorios);

struct KindPortal
{
    // Also becomes the suffix of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there, letters and digits.
    const char *name;
    TestSession::User user;
    const char *userType;
    qint64 userId;
};

class Portal : public ::testing::TestWithParam<KindPortal>
{
protected:
    // The portal address and the session outlive a single test, so both are cleared to keep them
    // from reaching the next one.
    void TearDown() override
    {
        LocalSettings::remove(kWeb, kPortal);
        TestSession::logout();
    }
};

} // namespace

// The token is joined to a form-encoded body as it stands. An "&" in it would end the field, a "+"
// would be read as a space and a "%" would begin an escape.
TEST(PortalToken, HasFortyThreePrintableCharactersThatNeedNoEscaping)
{
    const QString token = QString::fromLatin1(VestrelConstants::VESTREL_PORTAL_TOKEN);
    ASSERT_EQ(token.size(), 43);
    for (QChar c : token) {
        // Accepts codes 33 to 126, which leaves out the space, control characters and anything
        // beyond ASCII.
        EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << int(c.unicode());
        EXPECT_FALSE(QStringLiteral("&+%= ").contains(c)) << c.toLatin1();
    }
}

// The body reaches the portal exactly as joined: token, the user's kind ("A" for an
// administrator), the user's id and the clinic.
TEST_P(Portal, PostsTheExactBodyOfTheUser)
{
    const KindPortal &k = GetParam();
    // The session comes first, because postParams() takes no argument and has to find the user
    // there.
    TestSession::loginAs(k.user);
    HttpDouble peer;
    peer.route(QStringLiteral("/pdf/index.php"), {200, "<html><body>Portal</body></html>", "text/html; charset=utf-8"});
    LocalSettings::setValue(kWeb, kPortal, peer.url(QStringLiteral("/pdf/index.php")).toString());

    TFormPDFViewer viewer;
    viewer.AbrirComPost(TFormPDFViewer::portalUrl(), TFormPDFViewer::postParams());
    viewer.show();
    ASSERT_TRUE(peer.waitForRequests(1, 20000));
    const HttpDouble::Request r = peer.requests().first();
    // For the administrator the part after the token is "&user_type=A&user_id=1&cli_id=1". The
    // comparison is byte for byte, so the order of the fields counts too.
    const QByteArray expected = "token=" + QByteArray(VestrelConstants::VESTREL_PORTAL_TOKEN) + "&user_type="
                                + QByteArray(k.userType) + "&user_id=" + QByteArray::number(k.userId) + "&cli_id=1";
    EXPECT_EQ(r.method, QByteArray("POST"));
    EXPECT_EQ(r.body, expected);
    EXPECT_EQ(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Portal de Relatórios"));
}

// The last argument names each case after its kind, so a failure reads "Administrador" and not an
// index.
INSTANTIATE_TEST_SUITE_P(Kinds, Portal,
                         ::testing::Values(KindPortal{"Administrador", TestSession::User::Administrador, "A", 1},
                                           KindPortal{"Funcionario", TestSession::User::FuncionarioTodos, "F", 1},
                                           KindPortal{"Medico", TestSession::User::Medico, "M", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PortalWindow, TwoClicksGiveTwoWindowsWithoutAUrlNothingIsRequestedARefusedUrlIsSaid)
{
    TestSession::logout();
    registerForms();
    auto window = makeMainWindow();
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    // Removes any address already set, so both clicks below find none.
    LocalSettings::remove(kWeb, kPortal);
    ScriptedDialogs dialogs;

    clickItem(*window, "Atendimentos1");
    clickItem(*window, "Atendimentos1");
    // The viewers are separate windows but children of the main window, which is why
    // findChildren() sees them.
    QList<TFormPDFViewer *> viewers = window->findChildren<TFormPDFViewer *>();
    ASSERT_EQ(viewers.size(), 2);
    for (TFormPDFViewer *v : viewers) {
        EXPECT_TRUE(v->isVisible());
        EXPECT_TRUE(v->isWindow());
        EXPECT_FALSE(v->navigated()) << "no portal address: the window opens without navigating";
    }
    // Closing hides; the window stays the main window's.
    viewers.first()->close();
    EXPECT_FALSE(viewers.first()->isVisible());
    // The count stays at two after the close: a viewer is hidden, not deleted, and the third click
    // below therefore brings it to three.
    EXPECT_EQ(window->findChildren<TFormPDFViewer *>().size(), 2);

    // A plain http portal on another machine is refused by the web policy.
    LocalSettings::setValue(kWeb, kPortal, QStringLiteral("http://portal.example/pdf/index.php"));
    // Registered before the click that triggers it. The refusal concerns the request alone; the
    // viewer is still created, as the count shows.
    dialogs.acceptMessage(QStringLiteral("Falha ao criar a requisição web para o portal de relatórios."));
    clickItem(*window, "Atendimentos1");
    EXPECT_EQ(window->findChildren<TFormPDFViewer *>().size(), 3);
    LocalSettings::remove(kWeb, kPortal);
    TestSession::logout();
}

TEST(PortalWindow, AnEngineThatCannotStartIsSaidAndTheWindowCloses)
{
    ScriptedDialogs dialogs;
    // The text passed to the handler, "sem processo", must appear at the end of the message, so
    // the user sees the cause.
    dialogs.acceptMessage(QStringLiteral("ERRO: Não foi possível inicializar o portal web. Detalhes: sem processo"));
    TFormPDFViewer viewer;
    viewer.show();
    // Makes sure the window was up, otherwise the last check would pass without anything having
    // been closed.
    ASSERT_TRUE(viewer.isVisible());
    // The handler is called directly, which tests the failure path without needing a web engine
    // that really fails to start.
    viewer.HandleInitializationError(QStringLiteral("sem processo"));
    EXPECT_FALSE(viewer.isVisible());
}

// The wait for the consent (TAuthWaitDlg) with the program's code request: the consent page in
// the browser, the dialog closed by the browser's return, or by "Cancelar".
#include "DriveTeste.h"
#include "forms/frmAuthWaitDialog.h"

#include "BlockingHttp.h"
#include "RecordedDesktop.h"
#include "ScriptedDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Runs a real client and the real wait dialog against the Drive double. The client's request for a
// code opens the dialog, and a scripted handler acts on it while the client's call is still
// blocked.
class DriveAguardaLogin : public DriveTeste
{
protected:
    void SetUp() override
    {
        DriveTeste::SetUp();
        LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("HostLogin"), local.base());
        cliente = std::make_unique<TGoogleDrive>();
        cliente->setExtraCaCertificates({LoopbackTls::authority()});
        cliente->setClientID(QStringLiteral("cliente.apps"));
        cliente->setClientSecret(QStringLiteral("segredo"));
        cliente->setOnAuthorizationCodeRequest(&frmAuthWaitDialog::OnAuthCodeRequest);
    }
    void TearDown() override
    {
        // The setting is stored outside the fixture, so it is removed here; otherwise later tests
        // would inherit the address of this double.
        LocalSettings::remove(QStringLiteral("Drive"), QStringLiteral("HostLogin"));
        DriveTeste::TearDown();
    }
    RecordedDesktop desktop;
    ScriptedDialogs dialogs;
};

TEST_F(DriveAguardaLogin, TheBrowsersReturnClosesTheWait)
{
    // Registered before the client is used, because GetUserID() below does not return until the
    // dialog has closed. The handler plays the browser.
    dialogs.onModal("TAuthWaitDlg", [&](QWidget *w) {
        EXPECT_EQ(w->findChild<QLabel *>("MainLbl")->text(), QStringLiteral("Aguardando código de autorização..."));
        ASSERT_EQ(desktop.opened.size(), 1); // the consent page, in the user's browser
        BlockingHttp::Request r;
        r.url = desktop.opened[0];
        r.ssl = LoopbackTls::clientTrustingTestAuthority();
        // The consent page answers with a redirect. Its Location is the address where the program
        // waits, and fetching it delivers the code that closes the dialog.
        const QUrl volta(QString::fromUtf8(BlockingHttp::send(r).header("Location")));
        EXPECT_TRUE(BlockingHttp::get(volta).body.contains("All done! You can close this page now."));
    });
    EXPECT_EQ(cliente->GetUserID(), QStringLiteral("u1"));
    EXPECT_FALSE(cliente->RefreshToken().isEmpty());
}

TEST_F(DriveAguardaLogin, CancelOrNothingInTime)
{
    dialogs.onModal("TAuthWaitDlg", [](QWidget *w) {
        QTest::mouseClick(w->findChild<QPushButton *>("CancelBtn"), Qt::LeftButton);
    });
    try {
        cliente->GetAccountInfo();
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Authorization cancelled"));
    }
    // Without a code there is nothing to exchange, so no token request may have gone out.
    EXPECT_TRUE(local.received("token").isEmpty());

    // The time limit (shortened): "fail".
    cliente->setOnAuthorizationCodeRequest([](TGoogleDrive &, const DriveConsentimento &c, QString &code) {
        // Calls the dialog directly to pass a short limit in place of the usual one.
        code = frmAuthWaitDialog::ShowAuthWait(c, 1);
    });
    dialogs.onModal("TAuthWaitDlg", [](QWidget *w) {
        QEventLoop loop; // waits for its own time limit to close it
        QObject::connect(static_cast<QDialog *>(w), &QDialog::finished, &loop, &QEventLoop::quit);
        // If the limit has already closed the dialog, finished() will not come again and the loop
        // would never end.
        if (w->isVisible())
            loop.exec();
    });
    try {
        cliente->GetAccountInfo();
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Authorization failed"));
    }
}

/*
 * Checks the wait band that ShowWaitMessage lays over the active form while it runs an action
 * given as a callable. The fixture shows two top-level windows and makes one of them active, so
 * the tests can see both the covered form and the rest of the program being disabled. What holds
 * during the action is read inside the callable, through TDialogMessage::waitForm(), because the
 * band is gone once the call returns. After that, expectNoBandLeft confirms that windows, painting
 * and cursor are back, whether the action returned, threw, nested another call or opened a dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <type_traits>

#include "AppError.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "ScriptedDialogs.h"

// The one instance is made by GetInstance alone and released only when the program ends.
static_assert(!std::is_default_constructible_v<TDialogMessage>);
static_assert(!std::is_destructible_v<TDialogMessage>);
static_assert(!std::is_copy_constructible_v<TDialogMessage>);

namespace {

// Yields a different marker for a missing band and for a missing label, so a failed comparison
// tells which of the two was absent instead of crashing on a null pointer.
QString bandText(const char *label)
{
    QWidget *form = TDialogMessage::waitForm();
    if (!form)
        return QStringLiteral("<no band>");
    auto *l = form->findChild<QLabel *>(QString::fromLatin1(label));
    return l ? l->text() : QStringLiteral("<no label>");
}

// A work form with a text box, active, as the user sees it when an action starts.
class WaitMessageTest : public ::testing::Test
{
protected:
    // The band takes its owner from the active window, so activation is asserted here; without it
    // the band would stand alone at its own size and the covering checks would fail for the wrong
    // reason. The second window is shown first, leaving the work form as the last one activated.
    void SetUp() override
    {
        form.setObjectName(QStringLiteral("TFormTrabalho"));
        auto *layout = new QVBoxLayout(&form);
        edit = new QLineEdit(&form);
        layout->addWidget(edit);
        other.setObjectName(QStringLiteral("TOutraJanela"));
        other.show();
        form.resize(640, 480);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Call it only after the outermost ShowWaitMessage has returned. Each check covers a separate
    // thing the band changes, so one that is not undone shows up by itself.
    void expectNoBandLeft()
    {
        EXPECT_EQ(TDialogMessage::waitForm(), nullptr);
        EXPECT_TRUE(form.isEnabled());
        EXPECT_TRUE(other.isEnabled());
        EXPECT_TRUE(form.updatesEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    QWidget form;
    QWidget other;
    // Owned by the form through Qt's parent link, so it is never deleted here.
    QLineEdit *edit = nullptr;
};

} // namespace

TEST_F(WaitMessageTest, ShowsTheTrimmedTextOrProcessandoAndTheVersion)
{
    // A text of blanks, tabs or line breaks trims to nothing and gets the default; otherwise only
    // the outer blanks go, and the inner one in "Gerando agenda" stays.
    const struct {
        QString given;
        QString shown;
    } cases[] = {
        {QString(), QStringLiteral("Processando ...")},
        {QStringLiteral("    "), QStringLiteral("Processando ...")},
        {QStringLiteral("\t \n"), QStringLiteral("Processando ...")},
        {QStringLiteral("  Gerando agenda, aguarde...  "), QStringLiteral("Gerando agenda, aguarde...")},
    };
    for (const auto &c : cases) {
        QString seen, title, version;
        ShowWaitMessage(c.given, [&] {
            seen = bandText("LabelMessage");
            title = bandText("LabelTitle");
            version = bandText("LabelVersion");
        });
        EXPECT_EQ(seen, c.shown) << c.given.toStdString();
        EXPECT_EQ(title, QStringLiteral("Aguarde"));
        // Anchored at both ends: "v1.2.3 (045) Controle" matches, while "v1.2 (045) Controle" or a
        // two-digit number in the brackets does not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^v\\d+\\.\\d+\\.\\d+ \\(\\d{3}\\) Controle$"))
                        .match(version)
                        .hasMatch())
            << version.toStdString();
        expectNoBandLeft();
    }
}

TEST_F(WaitMessageTest, CoversTheActiveFormAndDisablesTheProgramWhileTheActionRuns)
{
    // The expectations sit inside the action, so an action that was never called would let them
    // pass unnoticed; this flag rules that out.
    bool ran = false;
    ShowWaitMessage(QStringLiteral("Gravando"), [&] {
        ran = true;
        QWidget *band = TDialogMessage::waitForm();
        // A failed ASSERT leaves only the lambda, not the test, so the checks after
        // ShowWaitMessage still run.
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->objectName(), QStringLiteral("WaitForm"));
        EXPECT_TRUE(band->isVisible());
        EXPECT_EQ(band->geometry().size(), form.frameGeometry().size()); // it covers its owner
        EXPECT_FALSE(form.isEnabled());
        EXPECT_FALSE(other.isEnabled());
        EXPECT_FALSE(form.updatesEnabled());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        auto *panel = band->findChild<QFrame *>(QStringLiteral("PanelBand"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->height(), 120);
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0x00, 0x40, 0x80));
    });
    EXPECT_TRUE(ran);
    expectNoBandLeft();
}

TEST_F(WaitMessageTest, AThrowingActionLeavesNoBandAndTheExceptionReachesTheCaller)
{
    bool caught = false;
    try {
        // The type and the native code are both checked in the handler, which shows that the
        // exception arrives as it was thrown and not wrapped in another.
        ShowWaitMessage(QStringLiteral("Excluindo"), [] { throw EDatabaseError(QStringLiteral("Deadlock"), 1213); });
    } catch (const EDatabaseError &e) {
        caught = true;
        EXPECT_EQ(e.nativeCode(), 1213);
    }
    EXPECT_TRUE(caught);
    expectNoBandLeft();
}

TEST_F(WaitMessageTest, NestedCallsAreNotLayered)
{
    QStringList seen;
    // Starts as true, the opposite of what is expected, so the test passes only if the action
    // really writes it.
    bool bandAfterInner = true;
    ShowWaitMessage(QStringLiteral("Externa"), [&] {
        seen << bandText("LabelMessage");
        // The inner call shows its own text in place of the outer one and closes the band when it
        // ends. The outer band does not come back: the texts seen are "Externa", "Interna", then
        // there is no band.
        ShowWaitMessage(QStringLiteral("Interna"), [&] { seen << bandText("LabelMessage"); });
        bandAfterInner = TDialogMessage::waitForm() != nullptr;
        EXPECT_TRUE(form.isEnabled()); // the outer action goes on without a band
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Externa"), QStringLiteral("Interna")}));
    EXPECT_FALSE(bandAfterInner);
    expectNoBandLeft();
}

TEST_F(WaitMessageTest, AModalDialogInsideTheActionClosesTheBandFirst)
{
    ScriptedDialogs dialogs;
    // This flag and the next start at the wrong value, so they fail if the handler for the dialog
    // never runs.
    bool bandWhileAsked = true;
    bool formEnabledWhileAsked = false;
    // Registered before the action starts, because exec() blocks and only this handler can look at
    // the state while the dialog is open and then close it.
    dialogs.onModal(QStringLiteral("TConfirmaDialog"), [&](QWidget *w) {
        bandWhileAsked = TDialogMessage::waitForm() != nullptr;
        formEnabledWhileAsked = form.isEnabled() && w->isEnabled();
        static_cast<QDialog *>(w)->accept();
    });
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Continuar?"));

    bool bandAfterQuestion = true;
    bool bandAfterDialog = true;
    ShowWaitMessage(QStringLiteral("Gerando"), [&] {
        // A question through the dialog service.
        Dialogs::messageBox(QStringLiteral("Continuar?"), QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Question,
                            Dialogs::Yes | Dialogs::No, Dialogs::No);
        bandAfterQuestion = TDialogMessage::waitForm() != nullptr;
        // A band again, then one of the program's own dialogs, parented to the covered form.
        TDialogMessage::ShowWaitMessage(QStringLiteral("Gerando de novo"));
        // The call above takes no action, so nothing but the opening of this dialog closes that
        // second band.
        QDialog dlg(&form);
        dlg.setObjectName(QStringLiteral("TConfirmaDialog"));
        dlg.exec();
        bandAfterDialog = TDialogMessage::waitForm() != nullptr;
    });
    EXPECT_FALSE(bandAfterQuestion);
    EXPECT_FALSE(bandWhileAsked);
    EXPECT_TRUE(formEnabledWhileAsked);
    EXPECT_FALSE(bandAfterDialog);
    expectNoBandLeft();
}

TEST_F(WaitMessageTest, KeysAndClicksGivenDuringTheActionAreDropped)
{
    int clicks = 0;
    auto *button = new QPushButton(QStringLiteral("Salvar"), &form);
    form.layout()->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // A child created after its parent was shown stays hidden until it is shown itself.
    button->show();

    ShowWaitMessage(QStringLiteral("Processando"), [&] {
        // Delivered at once to a disabled window ...
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::mouseClick(button, Qt::LeftButton);
        // ... and waiting in the queue for the event loop.
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        // One key goes to the text box and one to the native window, as the two take different
        // paths to the widget. The queue owns posted events, hence the plain new.
        QCoreApplication::postEvent(form.windowHandle(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y")));
    });
    // Gives anything still queued the chance to arrive; without it the text box would be empty
    // even if the keys had been kept.
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(clicks, 0);

    // What the user does after the band closed is not affected.
    QTest::keyClicks(edit, QStringLiteral("ok"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("ok"));
    EXPECT_EQ(clicks, 1);
}

TEST(WaitMessageAlone, WithoutAnActiveFormTheBandStandsAlone)
{
    QApplication::setActiveWindow(nullptr);
    // A default QSize is invalid, so a band that never appeared cannot pass for one of 450 by 120.
    QSize size;
    ShowWaitMessage(QStringLiteral("Conectando"), [&] {
        if (QWidget *band = TDialogMessage::waitForm())
            size = band->size();
    });
    EXPECT_EQ(size, QSize(450, 120));
    EXPECT_EQ(TDialogMessage::waitForm(), nullptr);
    // Closing when nothing shows is harmless.
    TDialogMessage::CloseWaitMessage();
    EXPECT_EQ(&TDialogMessage::GetInstance(), &ShowWaitMessage(QStringLiteral(""), {}));
}

TEST_F(WaitMessageTest, ShowingTheBandRunsNoQueuedCallOfTheProgram)
{
    // A call queued before the action must wait for the event loop, as it would without the
    // band: the action runs first. (On a real screen the band lets the event loop run until
    // the window system shows it, so there the order is not kept.)
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "only without a screen";
    QStringList order;
    // A queued call waits in the event queue even on the same thread. If showing the band
    // processed that queue, the order would be "queued", "action".
    QMetaObject::invokeMethod(qApp, [&] { order << QStringLiteral("queued"); }, Qt::QueuedConnection);
    ShowWaitMessage(QStringLiteral("Gerando"), [&] { order << QStringLiteral("action"); });
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (QStringList{QStringLiteral("action"), QStringLiteral("queued")}));
}

// Timer-driven work under the one rule: held back while a nested wait or a modal dialog
// runs, then run once.
#include "DeferredTimer.h"
#include "DialogMessage.h"
#include "ScriptedDialogs.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the event loop for a while, as the inside of a nested wait does.
void spin(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(DeferredTimer, WorkWaitsForTheEndOfEachKindOfWaitThenRunsOnce)
{
    struct Case
    {
        const char *wait;
        // runs `inside` while the wait lasts
        std::function<void(const std::function<void()> &inside)> during;
    };
    const Case cases[] = {
        {"a nested wait", [](const std::function<void()> &inside) {
             const NestedWait wait;
             inside();
         }},
        {"the wait message", [](const std::function<void()> &inside) {
             ShowWaitMessage(QStringLiteral("Gerando agenda..."), inside);
         }},
        {"a band shown without an action", [](const std::function<void()> &inside) {
             TDialogMessage::ShowWaitMessage(QStringLiteral("Aguarde"));
             inside();
             TDialogMessage::CloseWaitMessage();
         }},
        {"a modal dialog", [](const std::function<void()> &inside) {
             ScriptedDialogs dialogs;
             dialogs.onModal("TDialogoTeste", [&](QWidget *w) {
                 inside(); // the user takes a while to answer
                 static_cast<QDialog *>(w)->accept();
             });
             QDialog modal;
             modal.setObjectName(QStringLiteral("TDialogoTeste"));
             modal.exec();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wait);
        DeferredTimer timer;
        int runs = 0;
        QObject::connect(&timer, &DeferredTimer::timeout, [&] { ++runs; });
        timer.start(10);
        int runsDuring = -1;
        bool deferred = false;
        c.during([&] {
            spin(120); // about a dozen ticks
            runsDuring = runs;
            deferred = timer.isDeferred();
        });
        EXPECT_EQ(runsDuring, 0) << "no tick runs inside the wait";
        EXPECT_TRUE(deferred);
        timer.setInterval(3600 * 1000); // no further tick: what runs now is the held-back one
        EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 2000));
        QTest::qWait(150);
        EXPECT_EQ(runs, 1) << "the ticks of the wait run once, afterwards";
        EXPECT_FALSE(timer.isDeferred());
    }
}

TEST(DeferredTimer, RunsFromTheLoopTheWaitReturnedToNotInsideTheWaitingCode)
{
    DeferredTimer timer;
    QStringList order;
    QObject::connect(&timer, &DeferredTimer::timeout, [&] { order << "timer"; });
    timer.setSingleShot(true);
    timer.start(0);
    {
        const NestedWait wait;
        spin(30);
    }
    order << "handler goes on";
    spin(30);
    order << "handler ends";
    EXPECT_EQ(order, (QStringList{"handler goes on", "timer", "handler ends"}))
        << "queued: it runs when the event loop runs again (here the spin after the wait)";
    EXPECT_FALSE(timer.isActive());
}

TEST(DeferredTimer, WithoutAWaitItTicksAndStopDropsAHeldBackRun)
{
    DeferredTimer timer;
    int runs = 0;
    QObject::connect(&timer, &DeferredTimer::timeout, [&] { ++runs; });
    timer.start(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs >= 3; }, 2000)) << "a plain periodic timer otherwise";

    runs = 0;
    {
        const NestedWait wait;
        spin(40);
        timer.stop();
    }
    QTest::qWait(100);
    EXPECT_EQ(runs, 0) << "a stopped timer runs nothing held back";
    EXPECT_FALSE(timer.isDeferred());
}

} // namespace

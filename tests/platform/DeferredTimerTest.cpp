// Timer-driven work under the one rule: held back while a nested wait or a modal dialog
// runs, then run once.
#include "DeferredTimer.h"
#include "DialogMessage.h"
#include "ScriptedDialogs.h"
#include "TestClock.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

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
        TestClock clock;
        DeferredTimer timer;
        int runs = 0;
        QObject::connect(&timer, &DeferredTimer::timeout, [&] { ++runs; });
        timer.start(10);
        int runsDuring = -1;
        bool deferred = false;
        c.during([&] {
            clock.advance(120); // a dozen ticks
            runsDuring = runs;
            deferred = timer.isDeferred();
        });
        EXPECT_EQ(runsDuring, 0) << "no tick runs inside the wait";
        EXPECT_TRUE(deferred);
        timer.setInterval(3600 * 1000); // no further tick: what runs now is the held-back one
        QCoreApplication::processEvents(); // the end of a nested wait queues the run
        clock.advance(100);                // the end of a modal dialog is seen by the next look
        EXPECT_EQ(runs, 1) << "the ticks of the wait run once, afterwards";
        clock.advance(3600 * 1000 - 200);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(timer.isDeferred());
    }
}

TEST(DeferredTimer, RunsFromTheLoopTheWaitReturnedToNotInsideTheWaitingCode)
{
    TestClock clock;
    DeferredTimer timer;
    QStringList order;
    QObject::connect(&timer, &DeferredTimer::timeout, [&] { order << "timer"; });
    timer.setSingleShot(true);
    timer.start(0);
    {
        const NestedWait wait;
        clock.advance(30);
    }
    order << "handler goes on";
    QCoreApplication::processEvents();
    order << "handler ends";
    EXPECT_EQ(order, (QStringList{"handler goes on", "timer", "handler ends"}))
        << "queued: it runs when the event loop runs again (here the events after the wait)";
    EXPECT_FALSE(timer.isActive());
}

TEST(DeferredTimer, WithoutAWaitItTicksAndStopDropsAHeldBackRun)
{
    TestClock clock;
    DeferredTimer timer;
    int runs = 0;
    QObject::connect(&timer, &DeferredTimer::timeout, [&] { ++runs; });
    timer.start(5);
    clock.advance(15);
    EXPECT_EQ(runs, 3) << "a plain periodic timer otherwise";

    runs = 0;
    {
        const NestedWait wait;
        clock.advance(40);
        timer.stop();
    }
    QCoreApplication::processEvents();
    clock.advance(100);
    EXPECT_EQ(runs, 0) << "a stopped timer runs nothing held back";
    EXPECT_FALSE(timer.isDeferred());
}

} // namespace

namespace {

TEST(ProgramTimer, HandRunTimeTicksInTheOrderTicksFallDueThenQtsClockTakesOver)
{
    auto timers = std::make_unique<ManualTimers>();
    QStringList order;
    ProgramTimer once, periodic, sameTime;
    once.setSingleShot(true);
    sameTime.setSingleShot(true);
    QObject::connect(&once, &ProgramTimer::timeout, [&] { order << "once"; });
    QObject::connect(&periodic, &ProgramTimer::timeout, [&] { order << "periodic"; });
    QObject::connect(&sameTime, &ProgramTimer::timeout, [&] { order << "sameTime"; });
    once.start(30);
    periodic.start(20);
    sameTime.start(20); // due with the periodic one, started after it
    timers->advance(19);
    EXPECT_TRUE(order.isEmpty());
    timers->advance(31);
    EXPECT_EQ(order, (QStringList{"periodic", "sameTime", "once", "periodic"}));
    EXPECT_FALSE(once.isActive());
    EXPECT_TRUE(periodic.isActive());

    periodic.setInterval(60000); // restarts the interval, as QTimer does
    timers->advance(59999);
    EXPECT_EQ(order.size(), 4);

    // Hand-run time ends: the waiting timer goes on with Qt's clock.
    periodic.setInterval(1);
    timers.reset();
    EXPECT_TRUE(periodic.isActive());
    QSignalSpy ticks(&periodic, &ProgramTimer::timeout);
    EXPECT_TRUE(ticks.wait(10000));
}

} // namespace

// Work put off until a widget's first paint: none of it before, all of it after, in the order it
// was asked for, and none for a context that is gone.
#include "PrimeiraPintura.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes "paint" into the log at each paint of the watched widget.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QStringList &log) : m_log(log) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_log << QStringLiteral("paint");
        return false;
    }

private:
    QStringList &m_log;
};

} // namespace

TEST(PrimeiraPintura, TheActionsRunAfterTheFirstPaintInTheirOrderAndOnlyOnce)
{
    QStringList log;
    QWidget window;
    window.resize(200, 100);
    auto gone = std::make_unique<QObject>();
    Forms::depoisDaPrimeiraPintura(&window, &window, [&] { log << QStringLiteral("a"); });
    Forms::depoisDaPrimeiraPintura(&window, gone.get(), [&] { log << QStringLiteral("gone"); });
    Forms::depoisDaPrimeiraPintura(&window, &window, [&] { log << QStringLiteral("b"); });
    PaintLog paints(log);
    window.installEventFilter(&paints);
    gone.reset();

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("b")); }, 5000)) << log.join(u' ').toStdString();
    EXPECT_EQ(log, (QStringList{"paint", "a", "b"}));

    window.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(QStringLiteral("paint")) == 2; }, 5000));
    QCoreApplication::processEvents(); // what a second paint would have posted
    EXPECT_EQ(log.count(QStringLiteral("a")), 1) << "once: " << log.join(u' ').toStdString();
}

#include "PrimeiraPintura.h"

#include "Guarded.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace Forms {

namespace {

class PrimeiraPintura : public QObject
{
public:
    PrimeiraPintura(QWidget *widget, QObject *context, std::function<void()> action)
        : QObject(widget), m_context(context), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_posted) {
            m_posted = true;
            watched->removeEventFilter(this);
            // queued: the paint is flushed to the screen before the action runs
            if (m_context)
                QMetaObject::invokeMethod(
                    m_context.data(), [action = std::move(m_action)] { guarded(action); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_action;
    bool m_posted = false;
};

} // namespace

void depoisDaPrimeiraPintura(QWidget *widget, QObject *context, std::function<void()> action)
{
    new PrimeiraPintura(widget, context, std::move(action));
}

} // namespace Forms

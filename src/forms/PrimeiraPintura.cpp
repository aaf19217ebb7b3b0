#include "PrimeiraPintura.h"

#include "Guarded.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace Forms {

namespace {

// One per widget: what waits for its first paint, in the order it was asked for.
class PrimeiraPintura : public QObject
{
public:
    explicit PrimeiraPintura(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

    void add(QObject *context, std::function<void()> action) { m_acoes.append({context, std::move(action)}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // queued: the paint is flushed to the screen before the actions run
            for (Acao &a : m_acoes)
                if (a.context)
                    QMetaObject::invokeMethod(
                        a.context.data(), [action = std::move(a.action)] { guarded(action); }, Qt::QueuedConnection);
            m_acoes.clear();
            setParent(nullptr);
            deleteLater();
        }
        return false;
    }

private:
    struct Acao
    {
        QPointer<QObject> context;
        std::function<void()> action;
    };
    QList<Acao> m_acoes;
};

} // namespace

void depoisDaPrimeiraPintura(QWidget *widget, QObject *context, std::function<void()> action)
{
    PrimeiraPintura *espera = nullptr;
    for (QObject *child : widget->children())
        if ((espera = dynamic_cast<PrimeiraPintura *>(child)))
            break;
    if (!espera)
        espera = new PrimeiraPintura(widget);
    espera->add(context, std::move(action));
}

} // namespace Forms

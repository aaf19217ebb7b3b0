/*
 * Supplies the price-table dialogs with a heading, key choosers, Enter-safe buttons, a
 * leave-control hook and message boxes. The hook is an event filter installed on one widget, which
 * runs the callback after checking why the focus left. Filters and chooser bindings are parented
 * to their widgets, so callers need not delete them.
 */
#include "ProcedimentosTela.h"

#include "DataBindings.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "RegistryKit.h"

#include <QComboBox>
#include <QPushButton>
#include <QFont>

namespace ProcedimentosTela {

namespace {

class SaidaFilter : public QObject
{
public:
    // The widget is the parent, so the filter and its callback die with it.
    SaidaFilter(QWidget *widget, std::function<void()> fn) : QObject(widget), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            auto *w = static_cast<QWidget *>(watched);
            // Opening the combo's own popup or switching to another window does not count as
            // leaving, nor does the focus lost while the window is being hidden.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && w->window()->isVisible())
                Forms::guarded(m_fn);
        }
        // False lets the widget still process its own focus event.
        return false;
    }

private:
    std::function<void()> m_fn;
};

} // namespace

QLabel *titulo(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lbTitulo"));
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    label->setFont(f);
    return label;
}

LookupComboBinding *escolha(QComboBox *combo, Dataset *list, const QString &keyField, const QString &textField)
{
    auto *binding = new LookupComboBinding(combo, QString(), list, keyField, textField);
    binding->setParent(combo);
    return binding;
}

void semBotaoPadrao(QWidget *dialog)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void aoSair(QWidget *widget, std::function<void()> fn)
{
    widget->installEventFilter(new SaidaFilter(widget, std::move(fn)));
}

bool pergunta(const QString &text, int botaoPadrao)
{
    return Dialogs::messageBox(text, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Yes | Dialogs::No,
                               Dialogs::Button(botaoPadrao)) == Dialogs::Yes;
}

void aviso(const QString &text)
{
    Dialogs::messageBox(text, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace ProcedimentosTela

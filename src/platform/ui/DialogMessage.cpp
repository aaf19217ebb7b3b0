#include "DialogMessage.h"

#include "AppVersion.h"
#include "DeferredTimer.h"
#include "Dialogs.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kBandHeight = 120;
constexpr int kFreeWidth = 450;

// Unit state: the band's window, the form it covers, the windows it disabled, and the form
// whose painting it locked.
QPointer<QWidget> g_waitForm;
QPointer<QWidget> g_owner;
QList<QPointer<QWidget>> g_disabled;
QPointer<QWidget> g_locked;
bool g_cursorSet = false;

constexpr QEvent::Type kInputEvents[] = {
    QEvent::KeyPress,         QEvent::KeyRelease,         QEvent::ShortcutOverride,
    QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
    QEvent::MouseMove,        QEvent::Wheel,              QEvent::TouchBegin,
    QEvent::TouchUpdate,      QEvent::TouchEnd,           QEvent::TabletPress,
    QEvent::TabletRelease,    QEvent::TabletMove,
};

bool isInputEvent(QEvent::Type t)
{
    for (QEvent::Type input : kInputEvents)
        if (t == input)
            return true;
    return false;
}

// Closes the band as soon as a modal window of any kind is about to show (the Show event
// comes before the window appears on the screen).
class ModalStartWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && o != g_waitForm) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow() && w->isModal())
                TDialogMessage::CloseWaitMessage();
        }
        return QObject::eventFilter(o, e);
    }
};

// Drops the keys and clicks the window system had queued while the band showed: they reach
// the program only after it closed, once the event loop runs again. Input that the window
// system delivers comes to a window first; the filter leaves as soon as the event loop has
// nothing more to deliver (or after a short while at most).
class QueuedInputDropper : public QObject
{
public:
    static void arm()
    {
        static QPointer<QueuedInputDropper> dropper;
        if (!dropper) {
            dropper = new QueuedInputDropper(qApp);
            qApp->installEventFilter(dropper);
            if (auto *dispatcher = QAbstractEventDispatcher::instance())
                QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dropper,
                                 [] { dropper->m_deadline = QDeadlineTimer(0); });
        }
        dropper->m_deadline = QDeadlineTimer(500);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!m_deadline.hasExpired() && e->spontaneous() && o->isWindowType() && isInputEvent(e->type()))
            return true;
        return QObject::eventFilter(o, e);
    }

private:
    using QObject::QObject;
    QDeadlineTimer m_deadline{0};
};

QString versionText()
{
    return QString::asprintf("v%d.%d.%d (%.3d) %s", AppVersion::major(), AppVersion::minor(), AppVersion::release(),
                             AppVersion::build(), "Controle");
}

QLabel *whiteLabel(QWidget *parent, const QString &text, int points, bool bold)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("Tahoma"), points);
    font.setBold(bold);
    label->setFont(font);
    QPalette pal = label->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QWidget *createWaitForm(QWidget *owner)
{
    auto *form = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    form->setObjectName(QStringLiteral("WaitForm"));
    form->setWindowTitle(Dialogs::programTitle());
    form->setAttribute(Qt::WA_TranslucentBackground); // only the band is visible
    form->setWindowOpacity(240.0 / 255.0);

    QRect area;
    if (owner) {
        area = owner->frameGeometry();
    } else {
        area = QRect(0, 0, kFreeWidth, kBandHeight);
        if (QScreen *screen = QGuiApplication::primaryScreen())
            area.moveCenter(screen->availableGeometry().center());
    }
    form->setGeometry(area);
    form->setFixedSize(area.size());

    auto *band = new QFrame(form);
    band->setObjectName(QStringLiteral("PanelBand"));
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Window, QColor(0x00, 0x40, 0x80));
    band->setPalette(pal);
    if (owner) {
        band->setFrameStyle(QFrame::NoFrame);
    } else {
        band->setFrameStyle(QFrame::Box | QFrame::Plain);
        band->setLineWidth(1);
    }
    band->setGeometry(0, area.height() / 2 - kBandHeight / 2, area.width(), kBandHeight);

    auto *layout = new QVBoxLayout(band);
    layout->setContentsMargins(0, 15, 0, 0);
    layout->setSpacing(0);
    QLabel *title = whiteLabel(band, QStringLiteral("Aguarde"), 18, true);
    title->setObjectName(QStringLiteral("LabelTitle"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(title);
    QLabel *message = whiteLabel(band, QStringLiteral("Processando ..."), 12, true);
    message->setObjectName(QStringLiteral("LabelMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addWidget(message, 1);

    QLabel *version = whiteLabel(band, versionText(), 7, false);
    version->setObjectName(QStringLiteral("LabelVersion"));
    version->move(8, 5);
    version->adjustSize();
    version->raise();

    // The application-events part of the window: a modal window starting closes the band.
    auto *watcher = new ModalStartWatcher(form);
    qApp->installEventFilter(watcher);
    return form;
}

} // namespace

TDialogMessage &TDialogMessage::GetInstance()
{
    static TDialogMessage instance;
    static const bool hooked = [] {
#ifdef Q_OS_WIN
        // Long actions keep the user-interface thread busy: the system must not replace the
        // program's windows by "not responding" ghosts meanwhile.
        using DisableGhosting = void(__stdcall *)();
        if (auto disable = reinterpret_cast<DisableGhosting>(
                QLibrary::resolve(QStringLiteral("user32"), "DisableProcessWindowsGhosting")))
            disable();
#endif
        // Dialogs of the dialog service close the band before they start, scripted ones too.
        Dialogs::addBeforeModalHook([] { TDialogMessage::CloseWaitMessage(); });
        return true;
    }();
    Q_UNUSED(hooked);
    return instance;
}

QWidget *TDialogMessage::waitForm()
{
    return g_waitForm;
}

TDialogMessage &TDialogMessage::ShowWaitMessage(const QString &message)
{
    TDialogMessage &self = GetInstance();
    if (!g_waitForm) {
        QWidget *active = QApplication::activeWindow();
        if (!g_owner && active && active->objectName() != QLatin1String("WaitForm")) {
            g_owner = active;
            if (active->updatesEnabled()) {
                active->setUpdatesEnabled(false);
                g_locked = active;
            }
        }
        g_waitForm = createWaitForm(g_owner);
        NestedWait::begin(); // while the band shows, timer-driven work waits (CloseWaitMessage ends it)

        g_disabled.clear();
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (w == g_waitForm || !w->isVisible() || !w->isEnabled())
                continue;
            const Qt::WindowType type = w->windowType();
            if (type == Qt::Popup || type == Qt::ToolTip)
                continue;
            w->setEnabled(false);
            g_disabled.append(w);
        }

        g_waitForm->show();
        g_waitForm->raise();
        g_waitForm->activateWindow();
        if (!g_cursorSet) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            g_cursorSet = true;
        }
    }

    const QString text = message.trimmed();
    if (auto *label = g_waitForm->findChild<QLabel *>(QStringLiteral("LabelMessage")))
        label->setText(text.isEmpty() ? QStringLiteral("Processando ...") : text);

    // The action that follows keeps the event loop busy: paint the band now. A window the
    // window system has not put on the screen yet cannot be painted, so until it is (a few
    // milliseconds at most) the event loop runs without input, timers or sockets. Without a
    // screen (offscreen) there is nothing to wait for, and queued calls keep their order.
    QWindow *window = g_waitForm->windowHandle();
    if (window && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        const QDeadlineTimer deadline(250);
        while (!window->isExposed() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                                | QEventLoop::X11ExcludeTimers,
                                            10);
    }
    g_waitForm->repaint();
    return self;
}

TDialogMessage &TDialogMessage::ShowWaitMessage(const QString &message, const std::function<void()> &action)
{
    // the action runs half-way through the caller's work: timer-driven work waits for its
    // end, also when a modal dialog inside it has closed the band
    const NestedWait wait;
    TDialogMessage &self = ShowWaitMessage(message);
    if (action) {
        try {
            action();
        } catch (...) {
            CloseWaitMessage();
            throw;
        }
    }
    CloseWaitMessage();
    return self;
}

TDialogMessage &TDialogMessage::CloseWaitMessage()
{
    TDialogMessage &self = GetInstance();
    if (QPointer<QWidget> form = g_waitForm) {
        g_waitForm = nullptr;
        NestedWait::end();
        for (const QPointer<QWidget> &w : std::as_const(g_disabled))
            if (w)
                w->setEnabled(true);
        g_disabled.clear();

        form->setProperty("tag", -1);
        for (auto *watcher : form->findChildren<ModalStartWatcher *>())
            qApp->removeEventFilter(watcher);
        form->hide();
        form->deleteLater(); // this may run inside the band's own event filter

        // Keys and clicks given during the wait are dropped.
        for (QEvent::Type t : kInputEvents)
            QCoreApplication::removePostedEvents(nullptr, t);
        QueuedInputDropper::arm();

        if (g_owner)
            g_owner->activateWindow();
        g_owner = nullptr;
        if (g_cursorSet) {
            QApplication::restoreOverrideCursor();
            g_cursorSet = false;
        }
    }
    if (g_locked) {
        g_locked->setUpdatesEnabled(true);
        g_locked = nullptr;
    }
    return self;
}

TDialogMessage &ShowWaitMessage(const QString &AMessage, const std::function<void()> &AProc)
{
    return TDialogMessage::ShowWaitMessage(AMessage, AProc);
}

/*
 * Stands in for the program's dialog service during a test and answers each dialog from a list of
 * scripts set up beforehand. Service calls are recorded, matched with the first fitting script
 * that has uses left, and answered without showing a window. Real modal widgets take another way:
 * an application-wide event filter sees them shown and passes them to the newest instance, whose
 * script drives them from inside their own event loop. A dialog without a script fails the test
 * and is treated as closed or cancelled, and a required script left unused fails it on
 * destruction.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Living instances, oldest first; the last one receives the modal widgets.
QList<ScriptedDialogs *> &instances()
{
    static QList<ScriptedDialogs *> list;
    return list;
}

// Ends an unanswered modal widget, since the code that opened it would otherwise stay in its event
// loop and the test would hang. A QDialog is rejected, so its exec() returns the rejected result.
void dismiss(QWidget *w)
{
    if (auto *dlg = qobject_cast<QDialog *>(w))
        dlg->reject();
    else
        w->close();
}

// Notices every modal widget that is shown, however it was started, and hands it to the
// current ScriptedDialogs once the widget's own event loop runs.
class ModalWatcher : public QObject
{
public:
    using QObject::QObject;

    static void ensure()
    {
        static QPointer<ModalWatcher> watcher;
        // The watcher belongs to the application and dies with it; the QPointer then turns null,
        // and a later application gets a watcher of its own.
        if (!watcher && qApp) {
            watcher = new ModalWatcher(qApp);
            qApp->installEventFilter(watcher);
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow() && w->isModal()) {
                // The Show event arrives before the widget's event loop is running, so the work is
                // put off to a zero timer. The widget may be closed or deleted by then, hence the
                // guarded pointer.
                QPointer<QWidget> p(w);
                QTimer::singleShot(0, this, [p] {
                    if (!p || !p->isVisible())
                        return; // already closed by whoever showed it
                    // Looked up when the timer fires, not when the widget was shown; with no
                    // instance alive the widget is left alone.
                    if (ScriptedDialogs *sd = ScriptedDialogs::current())
                        sd->handleModalWidget(p);
                });
            }
        }
        return QObject::eventFilter(o, e);
    }
};

// Joins the names of the set bits in table order, whatever order they were combined in: Cancel and
// Ok give "Ok|Cancel".
QString buttonsText(Dialogs::Buttons b)
{
    static const std::pair<Dialogs::Button, const char *> names[] = {
        {Dialogs::Ok, "Ok"},       {Dialogs::Cancel, "Cancel"},     {Dialogs::Yes, "Yes"},
        {Dialogs::No, "No"},       {Dialogs::Abort, "Abort"},       {Dialogs::Retry, "Retry"},
        {Dialogs::Ignore, "Ignore"}, {Dialogs::Close, "Close"},     {Dialogs::YesToAll, "YesToAll"},
        {Dialogs::NoToAll, "NoToAll"},
    };
    QStringList out;
    for (const auto &[bit, name] : names)
        if (b & bit)
            out << QString::fromLatin1(name);
    return out.join(QLatin1Char('|'));
}

} // namespace

ScriptedDialogs::Script &ScriptedDialogs::Script::times(int n)
{
    remaining = n;
    return *this;
}

ScriptedDialogs::Script &ScriptedDialogs::Script::always()
{
    // A negative count is never used up by takeFirst(). The script must also be allowed to go
    // unused, because no number of uses would bring it to 0.
    remaining = -1;
    mayGoUnused = true;
    return *this;
}

ScriptedDialogs::Script &ScriptedDialogs::Script::optional()
{
    mayGoUnused = true;
    return *this;
}

ScriptedDialogs::ScriptedDialogs()
{
    ModalWatcher::ensure();
    // The service found here is put back by the destructor, so nested instances must be destroyed
    // in the reverse order of their creation.
    m_previous = Dialogs::installedService();
    Dialogs::setService(this);
    instances().append(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    for (const auto &s : m_scripts) {
        // Only required scripts with uses left are reported: times(3) shown once has 2 remaining
        // and 1 used, and reads as expected 3 times and shown 1.
        if (s->mayGoUnused || s->remaining == 0)
            continue;
        ADD_FAILURE() << "Scripted " << kindName(s->kind).toStdString() << " dialog"
                      << (s->match.isEmpty() ? std::string() : " matching \"" + s->match.toStdString() + "\"")
                      << " was expected " << (s->used + s->remaining) << " time(s) and shown " << s->used
                      << " time(s)";
    }
    instances().removeAll(this);
    Dialogs::setService(m_previous);
}

ScriptedDialogs *ScriptedDialogs::current()
{
    return instances().isEmpty() ? nullptr : instances().last();
}

QString ScriptedDialogs::kindName(Kind kind)
{
    switch (kind) {
    case Kind::MessageBox: return QStringLiteral("message box");
    case Kind::Message: return QStringLiteral("plain message");
    case Kind::Error: return QStringLiteral("error box");
    case Kind::Input: return QStringLiteral("input query");
    case Kind::OpenFile: return QStringLiteral("open-file chooser");
    case Kind::SaveFile: return QStringLiteral("save-file chooser");
    case Kind::Font: return QStringLiteral("font chooser");
    case Kind::Color: return QStringLiteral("colour chooser");
    case Kind::Modal: return QStringLiteral("modal widget");
    }
    return {};
}

ScriptedDialogs::Script &ScriptedDialogs::add(Kind kind, const QString &match)
{
    // Each script is held by pointer, so the reference returned for chaining times() or optional()
    // stays valid while more scripts are added.
    auto s = std::make_unique<Script>();
    s->kind = kind;
    s->match = match;
    m_scripts.push_back(std::move(s));
    return *m_scripts.back();
}

ScriptedDialogs::Script &ScriptedDialogs::answerMessageBox(Dialogs::Button button, const QString &textContains)
{
    Script &s = add(Kind::MessageBox, textContains);
    s.button = button;
    return s;
}

ScriptedDialogs::Script &ScriptedDialogs::acceptMessage(const QString &textContains)
{
    return add(Kind::Message, textContains);
}

ScriptedDialogs::Script &ScriptedDialogs::acceptError(const QString &textContains)
{
    return add(Kind::Error, textContains);
}

ScriptedDialogs::Script &ScriptedDialogs::answerInput(const QString &value, const QString &textContains)
{
    Script &s = add(Kind::Input, textContains);
    s.input = value;
    return s;
}

// Leaves the input unset, which inputQuery() takes as cancelled. That differs from answerInput()
// with an empty string, which accepts an empty value.
ScriptedDialogs::Script &ScriptedDialogs::cancelInput(const QString &textContains)
{
    return add(Kind::Input, textContains);
}

ScriptedDialogs::Script &ScriptedDialogs::answerOpenFile(const QString &path, const QString &titleContains)
{
    Script &s = add(Kind::OpenFile, titleContains);
    // An empty path leaves the list empty, and the caller gets what a cancelled chooser gives.
    if (!path.isEmpty())
        s.files << path;
    return s;
}

ScriptedDialogs::Script &ScriptedDialogs::answerOpenFiles(const QStringList &paths, const QString &titleContains)
{
    Script &s = add(Kind::OpenFile, titleContains);
    s.files = paths;
    return s;
}

ScriptedDialogs::Script &ScriptedDialogs::answerSaveFile(const QString &path, const QString &titleContains)
{
    Script &s = add(Kind::SaveFile, titleContains);
    if (!path.isEmpty())
        s.files << path;
    return s;
}

// Passing std::nullopt plays a cancelled chooser. There is no text to match on, so font scripts
// are used purely in the order they were added.
ScriptedDialogs::Script &ScriptedDialogs::answerFont(std::optional<QFont> font)
{
    Script &s = add(Kind::Font, {});
    s.font = std::move(font);
    return s;
}

ScriptedDialogs::Script &ScriptedDialogs::answerColor(std::optional<QColor> color)
{
    Script &s = add(Kind::Color, {});
    s.color = std::move(color);
    return s;
}

// The name is compared whole, not as a part: an empty one fits only widgets without an object
// name.
ScriptedDialogs::Script &ScriptedDialogs::onModal(const QString &objectName, std::function<void(QWidget *)> drive)
{
    Script &s = add(Kind::Modal, objectName);
    s.drive = std::move(drive);
    return s;
}

ScriptedDialogs::Script &ScriptedDialogs::onAnyModal(std::function<void(QWidget *)> drive)
{
    Script &s = onModal(QString(), std::move(drive));
    // A flag of its own is needed because an empty name already means a widget without one.
    s.anyModal = true;
    return s;
}

// Scripts are tried in the order they were added. Of two that fit the same dialog, the first is
// used until its count reaches 0 and then the second takes over; an always() script therefore
// hides later ones that fit the same dialogs.
ScriptedDialogs::Script *ScriptedDialogs::takeFirst(const std::function<bool(const Script &)> &fits)
{
    for (const auto &s : m_scripts) {
        if (s->remaining == 0 || !fits(*s))
            continue;
        // Only a positive count goes down, so the -1 of always() stays as it is.
        if (s->remaining > 0)
            --s->remaining;
        ++s->used;
        return s.get();
    }
    return nullptr;
}

ScriptedDialogs::Script *ScriptedDialogs::take(Kind kind, const QStringList &haystack)
{
    return takeFirst([&](const Script &s) {
        if (s.kind != kind)
            return false;
        // An empty match fits any dialog of the kind, even with an empty haystack, as the font and
        // colour choosers pass. Otherwise one of the strings must contain it, upper and lower case
        // told apart.
        bool matches = s.match.isEmpty();
        for (const QString &h : haystack)
            matches = matches || h.contains(s.match);
        return matches;
    });
}

// The dialog is recorded before a script is sought, so texts(), count() and last() include
// unexpected ones. A null return has already been reported, and callers need only give the
// cancelled answer.
ScriptedDialogs::Script *ScriptedDialogs::answer(const Shown &shown, const QStringList &haystack)
{
    m_shown.append(shown);
    Script *s = take(shown.kind, haystack);
    if (!s)
        unexpected(shown);
    return s;
}

ScriptedDialogs::Script *ScriptedDialogs::takeModal(const QString &objectName)
{
    return takeFirst(
        [&](const Script &s) { return s.kind == Kind::Modal && (s.anyModal || s.match == objectName); });
}

// Adds only the parts that are filled in, for example: Unexpected message box [Title]: Text
// (buttons Yes|No).
void ScriptedDialogs::unexpected(const Shown &shown)
{
    std::string what = "Unexpected " + kindName(shown.kind).toStdString();
    if (!shown.objectName.isEmpty())
        what += " \"" + shown.objectName.toStdString() + "\"";
    if (!shown.caption.isEmpty())
        what += " [" + shown.caption.toStdString() + "]";
    if (!shown.text.isEmpty())
        what += ": " + shown.text.toStdString();
    if (shown.buttons != Dialogs::NoButton)
        what += " (buttons " + buttonsText(shown.buttons).toStdString() + ")";
    ADD_FAILURE() << what;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        if (!s.text.isEmpty())
            out << s.text;
    return out;
}

bool ScriptedDialogs::sawText(const QString &contains) const
{
    // Modal widgets are searched by caption too, since handleModalWidget() fills in their text
    // only for a QMessageBox.
    for (const Shown &s : m_shown)
        if (s.text.contains(contains) || (s.kind == Kind::Modal && s.caption.contains(contains)))
            return true;
    return false;
}

int ScriptedDialogs::count(Kind kind) const
{
    int n = 0;
    for (const Shown &s : m_shown)
        n += s.kind == kind ? 1 : 0;
    return n;
}

// Searches from the newest back. The pointer leads into the list of recorded dialogs, so use it
// before another dialog is recorded, as a growing list may move its elements.
const ScriptedDialogs::Shown *ScriptedDialogs::last(Kind kind) const
{
    for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

Dialogs::Button ScriptedDialogs::messageBox(const QString &text, const QString &caption, Dialogs::Icon icon,
                                            Dialogs::Buttons buttons, Dialogs::Button defaultButton)
{
    Shown shown{Kind::MessageBox, caption, text, icon, buttons, defaultButton};
    // A box asked for without buttons is taken to offer Ok, so a scripted Ok is valid for it; the
    // record keeps the buttons as they were passed.
    const Dialogs::Buttons offered = buttons == Dialogs::NoButton ? Dialogs::Ok : buttons;
    if (Script *s = answer(shown, {text})) {
        // An answer the user could not have clicked, such as Yes on a box with Ok and Cancel,
        // fails the test, and the caller gets the answer for a closed box.
        if (!(offered & s->button)) {
            ADD_FAILURE() << "Scripted answer " << buttonsText(s->button).toStdString()
                          << " is not a button of the message box [" << caption.toStdString()
                          << "]: " << text.toStdString() << " (buttons " << buttonsText(offered).toStdString() << ")";
            return Dialogs::closedAnswer(offered);
        }
        return s->button;
    }
    return Dialogs::closedAnswer(offered);
}

void ScriptedDialogs::showMessage(const QString &text)
{
    Shown shown{Kind::Message, Dialogs::programTitle(), text, Dialogs::Icon::None, Dialogs::Ok, Dialogs::Ok};
    answer(shown, {text});
}

void ScriptedDialogs::showError(const QString &text)
{
    Shown shown{Kind::Error, Dialogs::programTitle(), text, Dialogs::Icon::Error, Dialogs::Ok, Dialogs::Ok};
    answer(shown, {text});
}

bool ScriptedDialogs::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    Shown shown{Kind::Input, caption, prompt};
    // Keeps the value the query started with, before a script overwrites it. A cancelled or
    // unexpected query leaves the caller's value untouched.
    shown.defaultName = value;
    // The script's text may be found in either the prompt or the caption.
    if (Script *s = answer(shown, {prompt, caption})) {
        if (!s->input)
            return false;
        value = *s->input;
        return true;
    }
    return false;
}

QString ScriptedDialogs::openFile(const QString &title, const QString &filter, const QString &initialDir)
{
    // Shares the script kind and the record with openFiles(); of several scripted paths only the
    // first is returned.
    const QStringList files = openFiles(title, filter, initialDir);
    return files.isEmpty() ? QString() : files.first();
}

QStringList ScriptedDialogs::openFiles(const QString &title, const QString &filter, const QString &initialDir)
{
    // The title is stored as caption and as text, so that sawText() and texts() find choosers as
    // well.
    Shown shown{Kind::OpenFile, title, title};
    shown.filter = filter;
    shown.initialDir = initialDir;
    if (Script *s = answer(shown, {title}))
        return s->files;
    return {};
}

QString ScriptedDialogs::saveFile(const QString &title, const QString &filter, const QString &initialDir,
                                  const QString &defaultName, const QString &defaultSuffix)
{
    Shown shown{Kind::SaveFile, title, title};
    shown.filter = filter;
    shown.initialDir = initialDir;
    shown.defaultName = defaultName;
    shown.defaultSuffix = defaultSuffix;
    if (Script *s = answer(shown, {title}))
        return s->files.isEmpty() ? QString() : s->files.first();
    return {};
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont &initial)
{
    // The initial font goes into the record as text, so a test can check what the chooser was
    // opened with; chooseColor() does the same with the colour's name.
    Shown shown{Kind::Font, {}, initial.toString()};
    if (Script *s = answer(shown, {}))
        return s->font;
    return std::nullopt;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor &initial)
{
    Shown shown{Kind::Color, {}, initial.name()};
    if (Script *s = answer(shown, {}))
        return s->color;
    return std::nullopt;
}

int ScriptedDialogs::execModal(QDialog *dialog)
{
    // The watcher answers it once it is shown, like any other modal widget.
    return dialog->exec();
}

void ScriptedDialogs::handleModalWidget(QWidget *widget)
{
    Shown shown{Kind::Modal, widget->windowTitle()};
    shown.objectName = widget->objectName();
    if (auto *box = qobject_cast<QMessageBox *>(widget))
        shown.text = box->text();
    // Recorded before the script runs, so dialogs that the script itself brings up come after this
    // one in the list.
    m_shown.append(shown);

    Script *s = takeModal(widget->objectName());
    if (!s) {
        unexpected(shown);
        dismiss(widget);
        return;
    }
    // The script may close the widget and have it deleted, so from here on it is reached only
    // through the guarded pointer.
    QPointer<QWidget> p(widget);
    if (s->drive)
        s->drive(widget);
    if (!p || !p->isVisible())
        return;
    // Give what the script queued a turn of the event loop before calling it left open.
    QTimer::singleShot(0, qApp, [p, name = shown.objectName] {
        // Closed in the meantime means the script did its work. Otherwise the test fails and the
        // widget is dismissed, so that the code waiting on it can go on.
        if (!p || !p->isVisible())
            return;
        ADD_FAILURE() << "The script of modal widget \"" << name.toStdString() << "\" left it open";
        dismiss(p);
    });
}

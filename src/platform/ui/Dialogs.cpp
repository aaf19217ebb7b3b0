/*
 * Puts the program's dialogs on one route. A free function first runs the registered hooks, then
 * hands the call to the service in use: the one given to setService, or else the Qt-backed one
 * defined here. The services' own methods do not run the hooks, so a new entry point has to call
 * beforeModal itself. Both the installed pointer and the hook list are state shared by the whole
 * process.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace Dialogs {

namespace {

// A modal window goes first, so a dialog raised from inside another one stacks above it and not
// above the form beneath. With no active window the result is nullptr and the dialog has no
// parent.
QWidget *dialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

struct ButtonMap {
    Button ours;
    QMessageBox::StandardButton qt;
};

// Read in both directions: from our bits to Qt's buttons when a box is built, and back from the
// pressed button to our value. A button added to the enum needs a row here, or a box would not
// show it.
constexpr ButtonMap kButtons[] = {
    {Ok, QMessageBox::Ok},           {Cancel, QMessageBox::Cancel},     {Yes, QMessageBox::Yes},
    {No, QMessageBox::No},           {Abort, QMessageBox::Abort},       {Retry, QMessageBox::Retry},
    {Ignore, QMessageBox::Ignore},   {Close, QMessageBox::Close},       {YesToAll, QMessageBox::YesToAll},
    {NoToAll, QMessageBox::NoToAll},
};

QMessageBox::Icon toQtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// QInputDialog's text query; a positive maxLength limits its box.
bool textQuery(const QString &caption, const QString &prompt, QString &value, int maxLength)
{
    // The value is written only on acceptance, so a cancelled query leaves the caller's text as it
    // was.
    QInputDialog dlg(dialogParent());
    dlg.setObjectName(QStringLiteral("InputQuery"));
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    // Must come before the search below: choosing text input is what creates the line edit that
    // findChild looks for.
    dlg.setInputMode(QInputDialog::TextInput);
    if (maxLength > 0) {
        if (auto *box = dlg.findChild<QLineEdit *>())
            box->setMaxLength(maxLength);
    }
    // Set after the limit, so the initial text is cut as well: "abcdef" with a limit of 4 opens as
    // "abcd".
    dlg.setTextValue(value);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = dlg.textValue();
    return true;
}

class RealDialogService final : public DialogService
{
public:
    Button messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons,
                      Button defaultButton) override
    {
        // A box asked for without buttons gets an OK, so there is something to press. The changed
        // value also feeds closedAnswer below.
        if (buttons == NoButton)
            buttons = Ok;
        QMessageBox box(toQtIcon(icon), caption, text, QMessageBox::NoButton, dialogParent());
        box.setObjectName(QStringLiteral("MessageBox"));
        // A message is plain text: words that come from the settings, a server or the user ("<b>",
        // "<img>") are shown as written, never taken for markup.
        box.setTextFormat(Qt::PlainText);
        for (const ButtonMap &b : kButtons) {
            if (buttons & b.ours) {
                QPushButton *pb = box.addButton(b.qt);
                // A default that is not among the offered buttons, NoButton included, matches
                // nothing here and leaves the choice to Qt.
                if (b.ours == defaultButton)
                    box.setDefaultButton(pb);
            }
        }
        box.exec();
        const QAbstractButton *clicked = box.clickedButton();
        if (clicked) {
            // The cast is there because standardButton takes a non-const pointer; the button is
            // not changed.
            const QMessageBox::StandardButton sb = box.standardButton(const_cast<QAbstractButton *>(clicked));
            for (const ButtonMap &b : kButtons)
                if (b.qt == sb)
                    return b.ours;
        }
        // Reached when the box reports no clicked button, or one that the table does not hold.
        return closedAnswer(buttons);
    }

    void showMessage(const QString &text) override
    {
        // Inside the class this name is the member function, not the free one, so the hooks do not
        // run a second time.
        messageBox(text, programTitle(), Icon::None, Ok, Ok);
    }

    void showError(const QString &text) override
    {
        messageBox(text, programTitle(), Icon::Error, Ok, Ok);
    }

    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override
    {
        return textQuery(caption, prompt, value, 0);
    }

    bool inputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength) override
    {
        return textQuery(caption, prompt, value, maxLength);
    }

    QString openFile(const QString &title, const QString &filter, const QString &initialDir) override
    {
        return QFileDialog::getOpenFileName(dialogParent(), title, initialDir, toQtFilter(filter));
    }

    QStringList openFiles(const QString &title, const QString &filter, const QString &initialDir) override
    {
        return QFileDialog::getOpenFileNames(dialogParent(), title, initialDir, toQtFilter(filter));
    }

    QString saveFile(const QString &title, const QString &filter, const QString &initialDir,
                     const QString &defaultName, const QString &defaultSuffix) override
    {
        // Built by hand because the static getSaveFileName has no parameter for a default suffix.
        QFileDialog dlg(dialogParent(), title, initialDir, toQtFilter(filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // Accepts both ".pdf" and "pdf"; either way the dialog gets "pdf", which it adds to a name
        // typed without an extension.
        if (!defaultSuffix.isEmpty())
            dlg.setDefaultSuffix(defaultSuffix.startsWith(QLatin1Char('.')) ? defaultSuffix.mid(1) : defaultSuffix);
        if (!defaultName.isEmpty())
            dlg.selectFile(defaultName);
        if (dlg.exec() != QDialog::Accepted)
            return {};
        const QStringList files = dlg.selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    }

    std::optional<QFont> chooseFont(const QFont &initial) override
    {
        bool ok = false;
        // getFont returns a usable font on cancel too, so only the flag tells a choice from a
        // cancel.
        const QFont font = QFontDialog::getFont(&ok, initial, dialogParent());
        if (!ok)
            return std::nullopt;
        return font;
    }

    std::optional<QColor> chooseColor(const QColor &initial) override
    {
        // Here the cancel shows in the value itself: getColor then returns an invalid colour.
        const QColor color = QColorDialog::getColor(initial, dialogParent());
        if (!color.isValid())
            return std::nullopt;
        return color;
    }

    int execModal(QDialog *dialog) override { return dialog->exec(); }
};

RealDialogService &realService()
{
    static RealDialogService real;
    return real;
}

DialogService *g_installed = nullptr;

// Built on the first call, so a hook can be registered during static initialisation, whatever the
// order of the source files.
std::vector<std::function<void()>> &modalHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Hooks run in the order they were added. One must not add another while this loop runs, because
// growing the vector would invalidate the iteration. Nothing removes a hook, so what it captures
// must stay valid as long as dialogs can be shown.
void beforeModal()
{
    for (const auto &hook : modalHooks())
        hook();
}

} // namespace

// Tested in order of precedence: Yes|No gives No, Yes|No|Cancel gives Cancel.
Button closedAnswer(Buttons buttons)
{
    if (buttons & Cancel)
        return Cancel;
    if (buttons & No)
        return No;
    // Compared as a whole, not by bit: Ok|Close goes on to the next test and gives Close.
    if (buttons == NoButton || buttons == Ok)
        return Ok;
    if (buttons & Close)
        return Close;
    // The result may be a button the box never had: Abort|Retry|Ignore ends here as Cancel, so
    // callers of such a box must handle that answer too.
    return Cancel;
}

QString programTitle()
{
    return QGuiApplication::applicationDisplayName();
}

void addBeforeModalHook(std::function<void()> hook)
{
    modalHooks().push_back(std::move(hook));
}

// Looked up anew for each call, so a replaced service takes effect from the next dialog on.
DialogService &service()
{
    return g_installed ? *g_installed : static_cast<DialogService &>(realService());
}

void setService(DialogService *s)
{
    g_installed = s;
}

DialogService *installedService()
{
    return g_installed;
}

Button messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons, Button defaultButton)
{
    // Before the service call, because the real service picks the parent window only then, after
    // the hooks have closed what they close.
    beforeModal();
    return service().messageBox(text, caption, icon, buttons, defaultButton);
}

// Runs no hooks itself, since the functions it calls do. A Plain notice ignores its caption and
// takes the program's title.
void showNotice(const UserNotice &notice)
{
    switch (notice.kind) {
    case UserNotice::Kind::Plain:
        showMessage(notice.text);
        return;
    case UserNotice::Kind::Information:
        messageBox(notice.text, notice.caption, Icon::Information, Ok);
        return;
    case UserNotice::Kind::Warning:
        messageBox(notice.text, notice.caption, Icon::Warning, Ok);
        return;
    case UserNotice::Kind::Error:
        messageBox(notice.text, notice.caption, Icon::Error, Ok);
        return;
    }
}

void showMessage(const QString &text)
{
    beforeModal();
    service().showMessage(text);
}

void showError(const QString &text)
{
    beforeModal();
    service().showError(text);
}

bool inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    beforeModal();
    return service().inputQuery(caption, prompt, value);
}

bool inputQuery(const QString &caption, const QString &prompt, QString &value, int maxLength)
{
    beforeModal();
    return service().inputQueryLimited(caption, prompt, value, maxLength);
}

bool DialogService::inputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength)
{
    // The virtual member, so a service that overrides only the plain query gets the limited one as
    // well.
    if (!inputQuery(caption, prompt, value))
        return false;
    // Zero or less means no limit, as in textQuery. With a limit of 4, "Fortaleza" becomes "Fort".
    if (maxLength > 0)
        value.truncate(maxLength);
    return true;
}

QString openFile(const QString &title, const QString &filter, const QString &initialDir)
{
    beforeModal();
    return service().openFile(title, filter, initialDir);
}

QStringList openFiles(const QString &title, const QString &filter, const QString &initialDir)
{
    beforeModal();
    return service().openFiles(title, filter, initialDir);
}

QString saveFile(const QString &title, const QString &filter, const QString &initialDir,
                 const QString &defaultName, const QString &defaultSuffix)
{
    beforeModal();
    return service().saveFile(title, filter, initialDir, defaultName, defaultSuffix);
}

std::optional<QFont> chooseFont(const QFont &initial)
{
    beforeModal();
    return service().chooseFont(initial);
}

std::optional<QColor> chooseColor(const QColor &initial)
{
    beforeModal();
    return service().chooseColor(initial);
}

int execModal(QDialog *dialog)
{
    beforeModal();
    return service().execModal(dialog);
}

QString toQtFilter(const QString &filter)
{
    if (filter.trimmed().isEmpty())
        return {};
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString desc = parts.at(i).trimmed();
        // An odd number of parts leaves the last description without patterns.
        const QString patterns = i + 1 < parts.size() ? parts.at(i + 1) : QString();
        QStringList globs;
        for (const QString &p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString g = p.trimmed();
            if (!g.isEmpty())
                globs << g;
        }
        // A description alone passes through unchanged, so a text without "|" that is already in
        // Qt's form, such as "PDF (*.pdf)", survives. A pair with both halves empty is dropped.
        if (globs.isEmpty()) {
            if (!desc.isEmpty())
                out << desc;
            continue;
        }
        const QString globText = globs.join(QLatin1Char(' '));
        // "Texto (*.txt)|*.txt" already shows its patterns: do not show them twice.
        QString shown = desc.isEmpty() ? globText : desc;
        // The description may list its patterns with blanks or with semicolons, so both spellings
        // are tried: "Texto (*.a;*.b)" is cut to "Texto" before the patterns are added again.
        for (const QString &sep : {QStringLiteral(" "), QStringLiteral(";")}) {
            const QString tail = QLatin1Char('(') + globs.join(sep) + QLatin1Char(')');
            if (shown.endsWith(tail))
                shown = shown.left(shown.size() - tail.size()).trimmed();
        }
        out << shown + QStringLiteral(" (") + globText + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace Dialogs

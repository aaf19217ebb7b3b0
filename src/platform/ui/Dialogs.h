#pragma once
#include "UserNotice.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Every dialog the program shows goes through here, so that tests can answer them by script.
// The real implementation uses Qt's standard dialogs with the pt_BR translations; a test
// installs its own DialogService (tests/support) and every text shown is recorded there.
namespace Dialogs {

enum class Icon { None, Information, Warning, Error, Question };

enum Button : int {
    NoButton = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    Close = 0x80,
    YesToAll = 0x100,
    NoToAll = 0x200,
};
using Buttons = int; // an OR of Button values

// A message box with caption, icon and buttons; returns the button pressed
// (Cancel, or No when there is no Cancel, when the box is closed otherwise).
Button messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons,
                  Button defaultButton = NoButton);

// The class library's plain message: the program's title as caption, no icon, an OK button.
void showMessage(const QString &text);

// Shows a message given as a value (plain message or a box with its caption, icon and OK).
void showNotice(const UserNotice &notice);

// The default error box: error icon, the program's title, the message, an OK button.
void showError(const QString &text);

// Input query with a default text; true and the typed value when confirmed.
bool inputQuery(const QString &caption, const QString &prompt, QString &value);
// The same with a box that takes at most `maxLength` characters (the width of the column the
// answer goes to): typing or pasting stops there, as in any box with a maximum length.
bool inputQuery(const QString &caption, const QString &prompt, QString &value, int maxLength);

// File choosers. Filters come as the original's "Descrição|*.a;*.b|Outra|*.c" strings.
// An empty result (or list) means the user cancelled.
QString openFile(const QString &title, const QString &filter, const QString &initialDir = {});
QStringList openFiles(const QString &title, const QString &filter, const QString &initialDir = {});
QString saveFile(const QString &title, const QString &filter, const QString &initialDir = {},
                 const QString &defaultName = {}, const QString &defaultSuffix = {});

std::optional<QFont> chooseFont(const QFont &initial);
std::optional<QColor> chooseColor(const QColor &initial);

// Runs one of the program's own modal dialogs (dialog->exec()) through the service, so a
// test can answer it by the dialog's objectName. Returns what exec() returns.
int execModal(QDialog *dialog);

// Converts a "Desc|*.a;*.b|..." filter into Qt's "Desc (*.a *.b);;..." form.
QString toQtFilter(const QString &filter);

// The program's title (the application's display name): the caption of the plain message
// and of the default error box.
QString programTitle();

// The answer of a message box closed without pressing a button: Cancel when offered, else No,
// else Ok for a box with OK alone.
Button closedAnswer(Buttons buttons);

// Runs before every dialog of this service begins (the wait message closes itself here, so a
// question raised inside a long action is never hidden behind it).
void addBeforeModalHook(std::function<void()> hook);

class DialogService
{
public:
    virtual ~DialogService() = default;
    virtual Button messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons,
                              Button defaultButton) = 0;
    virtual void showMessage(const QString &text) = 0;
    virtual void showError(const QString &text) = 0;
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // A box of at most `maxLength` characters. By default the plain query whose answer keeps
    // what such a box would have kept (its first `maxLength` characters).
    virtual bool inputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength);
    virtual QString openFile(const QString &title, const QString &filter, const QString &initialDir) = 0;
    virtual QStringList openFiles(const QString &title, const QString &filter, const QString &initialDir) = 0;
    virtual QString saveFile(const QString &title, const QString &filter, const QString &initialDir,
                             const QString &defaultName, const QString &defaultSuffix) = 0;
    virtual std::optional<QFont> chooseFont(const QFont &initial) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;
    virtual int execModal(QDialog *dialog) = 0;
};

// The service in use (the real one unless a test replaced it). setService(nullptr) restores
// the real one; the caller keeps ownership of what it installs.
DialogService &service();
void setService(DialogService *service);
// What setService installed, or nullptr while the real service is in use.
DialogService *installedService();

} // namespace Dialogs

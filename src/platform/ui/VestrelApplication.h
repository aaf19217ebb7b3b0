#pragma once
#include <QApplication>

// The program's application object. Whatever exception leaves an event handler (a click, a
// timer, a queued call) and no form caught ends up here: notify() shows its message in the
// default error box and the action ends there; the event loop goes on. Nothing is swallowed
// silently.
class VestrelApplication : public QApplication
{
public:
    VestrelApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The text shown for an exception that is not one of ours nor a standard one.
    static QString unknownErrorText();
    // The message of the current exception (call inside a catch block): ours, a standard one's
    // text, or unknownErrorText() for anything else or an empty message.
    static QString currentExceptionText();
    // Shows the current exception (call inside a catch block) in the default error box.
    static void showCurrentException();
    // For worker threads, which catch at their edge: the message goes to the user-interface
    // thread and is shown there in the default error box. Safe from any thread.
    static void showErrorLater(const QString &message);
};

#pragma once
#include <QString>

#include <functional>

class QWidget;

// The wait message: a dark band over the active form saying "Aguarde" and what is being done,
// shown while a long action runs synchronously on the user-interface thread.
//
//   ShowWaitMessage("Gerando agenda...", [&] { ... the long work ... });
//
// While it shows, every other window of the program is disabled and the cursor is the
// hourglass; keys and clicks given meanwhile are dropped when it closes. It closes when the
// action ends, also by an exception (which then reaches the caller unchanged), and as soon as
// a modal dialog starts, so a question asked inside the action is never hidden behind it.
// Nested calls are not layered: the inner one only changes the text, and its close removes
// the band; the outer action goes on without one. While the band shows or the action runs,
// the work of DeferredTimers waits (a NestedWait) and runs once afterwards.
class TDialogMessage
{
public:
    // The one instance (created on first use, released when the program ends).
    static TDialogMessage &GetInstance();

    // Shows the band (or changes its text when it shows already) without running anything.
    static TDialogMessage &ShowWaitMessage(const QString &message);
    // Shows the band, runs the action, closes the band in every case. An action that returns
    // a value (a Boolean function) may be given too: its result is ignored.
    static TDialogMessage &ShowWaitMessage(const QString &message, const std::function<void()> &action);
    // Removes the band; harmless when none shows.
    static TDialogMessage &CloseWaitMessage();

    // The band's window while it shows (objectName "WaitForm"), else nullptr.
    static QWidget *waitForm();

    TDialogMessage(const TDialogMessage &) = delete;
    TDialogMessage &operator=(const TDialogMessage &) = delete;

private:
    // Only GetInstance creates it and only the end of the program releases it.
    TDialogMessage() = default;
    ~TDialogMessage() = default;
};

// The entry every action uses: the instance's ShowWaitMessage with a text and an action.
TDialogMessage &ShowWaitMessage(const QString &AMessage, const std::function<void()> &AProc);

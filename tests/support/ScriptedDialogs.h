#pragma once
// A dialog service for tests: every dialog is answered by script, every text shown is kept.
//
//   ScriptedDialogs dialogs;                                   // installs itself
//   dialogs.answerMessageBox(Dialogs::Yes, "Deseja excluir");  // the next box whose text contains it
//   dialogs.answerInput("123");                                // the next input query, confirmed
//   dialogs.onModal("TPesquisaPaciente", [](QWidget *w) {      // any modal widget by objectName
//       QTest::mouseClick(w->findChild<QPushButton *>("btnOk"), Qt::LeftButton);
//   });
//   ... drive the form ...
//   EXPECT_TRUE(dialogs.sawText("Registro gravado."));
//
// A dialog that no script expects fails the current test (its text is in the failure) and is
// dismissed as if closed, so the test goes on. A script that was never used fails the test
// when the ScriptedDialogs goes out of scope (unless marked optional() or always()).
//
// Modal widgets are caught however they are shown: through Dialogs::execModal, a QDialog's own
// exec() or open(), or any widget shown with a modality. Their script runs once the widget is
// shown (inside its own event loop) and must close it; one left open fails the test.
//
// Instances nest: the newest answers, and the previous one is restored when it goes. The test
// main installs one without scripts, so an unexpected dialog never hangs a test program.
#include "Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

class ScriptedDialogs : public Dialogs::DialogService
{
public:
    enum class Kind { MessageBox, Message, Error, Input, OpenFile, SaveFile, Font, Color, Modal };

    struct Shown {
        Kind kind;
        QString caption;   // caption, dialog title or window title
        QString text;      // message, prompt, or the text of a modal message box
        Dialogs::Icon icon = Dialogs::Icon::None;
        Dialogs::Buttons buttons = Dialogs::NoButton;
        Dialogs::Button defaultButton = Dialogs::NoButton;
        QString objectName; // modal widgets
        QString filter;     // file choosers: the filter as the program gave it
        QString initialDir; // file choosers
        QString defaultName; // save chooser
    QString defaultSuffix; // save chooser: the extension added to a name typed without one
    };

    class Script
    {
    public:
        Script &times(int n);   // answers exactly n dialogs (default 1)
        Script &always();       // answers any number of dialogs, none included
        Script &optional();     // may go unused

    private:
        friend class ScriptedDialogs;
        Kind kind = Kind::MessageBox;
        QString match;          // text (or objectName for modal widgets) it answers
        int remaining = 1;      // -1: unlimited
        int used = 0;
        bool mayGoUnused = false;
        bool anyModal = false;  // onAnyModal()
        Dialogs::Button button = Dialogs::NoButton;
        std::optional<QString> input;
        QStringList files;
        std::optional<QFont> font;
        std::optional<QColor> color;
        std::function<void(QWidget *)> drive;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // Message box (Dialogs::messageBox) whose text contains `textContains`: answered with
    // `button`, which must be one of the buttons the box offers.
    Script &answerMessageBox(Dialogs::Button button, const QString &textContains = {});
    // Plain message (Dialogs::showMessage) and default error box (Dialogs::showError): closed.
    Script &acceptMessage(const QString &textContains = {});
    Script &acceptError(const QString &textContains = {});
    // Input query whose prompt or caption contains `textContains`: confirmed with `value`, or
    // cancelled.
    Script &answerInput(const QString &value, const QString &textContains = {});
    Script &cancelInput(const QString &textContains = {});
    // File choosers whose title contains `titleContains`; an empty answer cancels.
    Script &answerOpenFile(const QString &path, const QString &titleContains = {});
    Script &answerOpenFiles(const QStringList &paths, const QString &titleContains = {});
    Script &answerSaveFile(const QString &path, const QString &titleContains = {});
    // Font and colour choosers; std::nullopt cancels.
    Script &answerFont(std::optional<QFont> font);
    Script &answerColor(std::optional<QColor> color);
    // Any modal widget with this objectName: `drive` receives it once it is shown and must
    // close it (click its buttons, accept(), reject() ...).
    Script &onModal(const QString &objectName, std::function<void(QWidget *)> drive);
    // Any modal widget, whatever its objectName (scripts are tried in the order they were added).
    Script &onAnyModal(std::function<void(QWidget *)> drive);

    // What was shown, in order.
    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    bool sawText(const QString &contains) const;
    int count(Kind kind) const;
    // The last dialog of a kind (nullptr when none).
    const Shown *last(Kind kind) const;
    void clearShown() { m_shown.clear(); }

    // DialogService
    Dialogs::Button messageBox(const QString &text, const QString &caption, Dialogs::Icon icon,
                               Dialogs::Buttons buttons, Dialogs::Button defaultButton) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString openFile(const QString &title, const QString &filter, const QString &initialDir) override;
    QStringList openFiles(const QString &title, const QString &filter, const QString &initialDir) override;
    QString saveFile(const QString &title, const QString &filter, const QString &initialDir,
                     const QString &defaultName, const QString &defaultSuffix) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;
    int execModal(QDialog *dialog) override;

    // Called by the watcher of modal widgets; public for it only.
    void handleModalWidget(QWidget *widget);
    static ScriptedDialogs *current();

    static QString kindName(Kind kind);

private:
    Script &add(Kind kind, const QString &match);
    // The first script with answers left that fits; one answer of it is used up.
    Script *takeFirst(const std::function<bool(const Script &)> &fits);
    Script *take(Kind kind, const QStringList &haystack);
    // Records what was shown and takes the script that answers it; none: the test fails.
    Script *answer(const Shown &shown, const QStringList &haystack);
    Script *takeModal(const QString &objectName);
    void unexpected(const Shown &shown);

    std::deque<std::unique_ptr<Script>> m_scripts;
    QList<Shown> m_shown;
    Dialogs::DialogService *m_previous = nullptr;
};

#pragma once
// How forms are opened, shared by the main window's menu and by forms that open others.
//
// Modal: the opener creates the form, runs it and deletes it, reading what it needs before.
//
//   frmAbreAgenda::TipoChamado = QStringLiteral("C");
//   Forms::execModal(new TAbreAgenda(this));                          // run, then deleted
//   Forms::execModal(new TPesquisa(this), [&](TPesquisa &f, int result) {
//       if (result == QDialog::Accepted) codigo = f.codigoEscolhido(); // read before the delete
//   });
//
// It runs through Dialogs::execModal, so a test answers the form by its objectName
// (ScriptedDialogs::onModal). The form is deleted however the run ends, an exception included.
//
// In a tab: one page per form, found again by its name. The page holds a panel that fills it,
// the form is parented into the panel and fills it. A page already open is brought forward
// and nothing is created.
//
//   Forms::TabPage page{QStringLiteral("TMedico"), QStringLiteral("Médico"), QStringLiteral("PMedico")};
//   page.icon = DmClinica->ImageList1.icon(8);
//   Forms::openInTab(PageControl1, page, [](QWidget *panel) { return new TCadastroMedicos(panel); });
//
// Closing a page (Forms::closeTab) deletes the page, its panel and the form: a form's global
// QPointer is cleared then.
#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <functional>
#include <type_traits>

class QTabWidget;
class QWidget;

namespace Forms {

// Runs a form modally through Dialogs::execModal without deleting it; returns what exec()
// returned.
int runModal(QDialog *form);

// Runs form modally and deletes it (unless something else already did); returns what exec()
// returned.
int execModal(QDialog *form);

// The same, calling after(form, result) before the delete, to read the form's answer.
template <class Form, class After>
int execModal(Form *form, After &&after)
{
    static_assert(std::is_base_of_v<QDialog, Form>, "a modal form is a QDialog");
    QPointer<Form> alive(form);
    struct DeleteOnExit {
        QPointer<Form> &form;
        ~DeleteOnExit() { delete form.data(); }
    } deleteOnExit{alive};
    const int result = runModal(form);
    if (alive)
        after(*alive, result);
    return result;
}

// A page of the work area.
struct TabPage
{
    QString name;       // the page's objectName, by which it is found again
    QString caption;    // the tab's text, as given
    QString panelName;  // the objectName of the panel the form is parented into
    QIcon icon;         // the tab's picture, none when null
    // Makes the page widget (the shell's page with a close button); a plain QWidget when unset.
    std::function<QWidget *(QTabWidget *tabs)> makePage;
};

// The page of that name, or nullptr.
QWidget *findTab(QTabWidget *tabs, const QString &name);

// Brings the page of that name forward and answers true; false (the current page unchanged)
// when there is none.
bool activateTab(QTabWidget *tabs, const QString &name);

// Opens a form in a page of its own. When a page of the name exists it is brought forward,
// create is not called and nullptr is returned. Otherwise the page and its panel are added,
// create(panel) makes the form (a widget without a frame that fills the panel), it is shown
// and its page becomes the current one; returns the form. An exception from create removes
// the new page again and goes on to the caller.
QWidget *openInTab(QTabWidget *tabs, const TabPage &page, const std::function<QWidget *(QWidget *panel)> &create);

// The panel of a page opened by openInTab, and the form inside it (nullptr when none).
QWidget *panelOf(QWidget *page);
QWidget *formOf(QWidget *page);

// Removes the page of that name with its panel and form; false when there is none.
bool closeTab(QTabWidget *tabs, const QString &name);
// Removes a page with its panel and form, at once (from a handler of a widget on the page
// itself, queue the call).
void closeTab(QTabWidget *tabs, QWidget *page);

// Removes every page after the first, from the last down; the first stays current (logout).
void closeTabsAfterFirst(QTabWidget *tabs);

} // namespace Forms

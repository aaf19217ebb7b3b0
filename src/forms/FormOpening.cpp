/*
 * Runs dialogs modally and keeps forms in tab pages. A page is known by its objectName, which
 * openInTab looks up before building anything. Each page it builds nests page, panel and form as
 * parent and child, so closing the page takes all three down with one delete. Panels carry a
 * property by which panelOf, and through it formOf, finds them again.
 */
#include "FormOpening.h"

#include "Dialogs.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace Forms {

namespace {
// Marks the panel openInTab puts on a page (a page made by makePage may have other children).
constexpr char kPanelProperty[] = "vestrelFormPanel";
} // namespace

int runModal(QDialog *form)
{
    return Dialogs::execModal(form);
}

int execModal(QDialog *form)
{
    return execModal(form, [](QDialog &, int) {});
}

QWidget *findTab(QTabWidget *tabs, const QString &name)
{
    // Without this an empty name would match the first page that was never named.
    if (!tabs || name.isEmpty())
        return nullptr;
    for (int i = 0; i < tabs->count(); ++i)
        if (QWidget *page = tabs->widget(i); page && page->objectName() == name)
            return page;
    return nullptr;
}

bool activateTab(QTabWidget *tabs, const QString &name)
{
    QWidget *page = findTab(tabs, name);
    if (!page)
        return false;
    tabs->setCurrentWidget(page);
    return true;
}

QWidget *openInTab(QTabWidget *tabs, const TabPage &spec, const std::function<QWidget *(QWidget *panel)> &create)
{
    if (activateTab(tabs, spec.name))
        return nullptr;
    QWidget *page = spec.makePage ? spec.makePage(tabs) : new QWidget;
    page->setObjectName(spec.name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(page);
    panel->setObjectName(spec.panelName);
    layout->addWidget(panel);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panel->setProperty(kPanelProperty, true);
    tabs->addTab(page, spec.icon, spec.caption);

    QWidget *form = nullptr;
    try {
        form = create(panel);
    } catch (...) {
        // The tab was added before create ran, so a failure must take it out again; deleting the
        // page also deletes whatever create had already parented into the panel.
        closeTab(tabs, page);
        throw;
    }
    if (!form) {
        closeTab(tabs, page);
        return nullptr;
    }
    // A form made as a window (a dialog) becomes a plain child filling the panel.
    if (form->parentWidget() != panel || form->isWindow())
        form->setParent(panel, Qt::Widget);
    panelLayout->addWidget(form);
    form->show();
    tabs->setCurrentWidget(page);
    return form;
}

QWidget *panelOf(QWidget *page)
{
    if (!page)
        return nullptr;
    for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->property(kPanelProperty).toBool())
            return child;
    return nullptr;
}

QWidget *formOf(QWidget *page)
{
    QWidget *panel = panelOf(page);
    return panel ? panel->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool closeTab(QTabWidget *tabs, const QString &name)
{
    QWidget *page = findTab(tabs, name);
    if (!page)
        return false;
    closeTab(tabs, page);
    return true;
}

void closeTab(QTabWidget *tabs, QWidget *page)
{
    if (!page)
        return;
    if (tabs) {
        // removeTab takes the page out of the tabs without deleting it, so the delete below is
        // still needed; it also runs for a page that is in no tab.
        const int index = tabs->indexOf(page);
        if (index >= 0)
            tabs->removeTab(index);
    }
    delete page;
}

void closeTabsAfterFirst(QTabWidget *tabs)
{
    if (!tabs)
        return;
    // Downwards, because removing a page shifts the indexes of those after it: with 3 pages, 2
    // goes, then 1, and 0 stays.
    for (int i = tabs->count() - 1; i >= 1; --i) {
        tabs->setCurrentIndex(i);
        closeTab(tabs, tabs->widget(i));
    }
    if (tabs->count() > 0)
        tabs->setCurrentIndex(0);
}

} // namespace Forms

// Every form the menu opens, in a tab of the work area or as a modal dialog, on the two common
// screens (1366 x 768, the front desk's, and 1920 x 1080): no grid title and no label cut, no
// widget outside its window.
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "MenuAcoes.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// "TCadastroX > GrLista" for the messages.
QString pathOf(const QWidget *w, const QWidget *top)
{
    QStringList names;
    for (; w && w != top; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
    if (names.isEmpty())
        names << QString::fromLatin1(w ? w->metaObject()->className() : "?");
    return names.join(QStringLiteral(" > "));
}

// A widget inside a scrolled area's viewport may lie outside its window: the area shows it
// by scrolling.
bool scrolled(const QWidget *w, const QWidget *top)
{
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p)
            return true;
    }
    return false;
}

// What is wrong with `root` and the visible widgets inside it, `window` being its window.
QStringList screenFaults(QWidget *root, QWidget *window)
{
    QStringList faults;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    const QRect bounds = window->rect();
    for (QWidget *w : widgets) {
        if (!w->isVisible() || (w->isWindow() && w != window))
            continue;
        const QString where = pathOf(w, window);
        if (!scrolled(w, window)) {
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            if (!bounds.contains(r))
                faults << QStringLiteral("%1 lies outside its window (%2,%3 %4x%5 in %6x%7)")
                              .arg(where)
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height())
                              .arg(bounds.width())
                              .arg(bounds.height());
        }
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->wordWrap() && !label->text().trimmed().isEmpty()
                && label->width() < label->sizeHint().width())
                faults << QStringLiteral("%1 cuts its text \"%2\" (%3 of %4 pixels)")
                              .arg(where, label->text())
                              .arg(label->width())
                              .arg(label->sizeHint().width());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // A check box or radio button needs its indicator too; a push or tool button its text.
            const bool box = qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w);
            const int needed = box ? button->minimumSizeHint().width()
                                   : button->fontMetrics().horizontalAdvance(button->text().split(u'\n').first());
            if (!button->text().trimmed().isEmpty() && button->width() < needed)
                faults << QStringLiteral("%1 cuts its text \"%2\" (%3 of %4 pixels)")
                              .arg(where, button->text())
                              .arg(button->width())
                              .arg(needed);
        } else if (auto *grid = qobject_cast<QTableView *>(w)) {
            const QHeaderView *header = grid->horizontalHeader();
            if (!header->isVisible() || !grid->model())
                continue;
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString title = grid->model()->headerData(i, Qt::Horizontal).toString();
                if (title.trimmed().isEmpty())
                    continue;
                if (header->sectionSize(i) < header->sectionSizeHint(i))
                    faults << QStringLiteral("%1 cuts its column title \"%2\" (%3 of %4 pixels)")
                                  .arg(where, title)
                                  .arg(header->sectionSize(i))
                                  .arg(header->sectionSizeHint(i));
            }
        }
    }
    return faults;
}

class ScreenFit : public ::testing::Test
{
protected:
    void SetUp() override { registerForms(); }
    void TearDown() override
    {
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
        TestSession::logout();
    }
};

} // namespace

TEST_F(ScreenFit, EveryFormOfTheMenuFitsTheCommonScreens)
{
    const QSize screens[] = {{1366, 768}, {1920, 1080}};
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    for (const QSize &screen : screens) {
        for (const MenuAcoes::Item &item : MenuAcoes::items()) {
            const bool tab = item.opens == MenuAcoes::Opens::Tab;
            if ((!tab && item.opens != MenuAcoes::Opens::Modal) || !item.parent)
                continue; // not a form, or not in the menu bar
            if (!FormRegistry::contains(QString::fromLatin1(item.name)))
                continue;
            const QString what =
                QStringLiteral("%1 at %2x%3").arg(MenuAcoes::captionPath(item)).arg(screen.width()).arg(screen.height());
            SCOPED_TRACE(what.toStdString());
            auto window = makeMainWindow(false);
            window->setWindowState(Qt::WindowNoState);
            window->setMinimumSize(0, 0);
            window->resize(screen);
            window->show();
            QCoreApplication::processEvents();

            ScriptedDialogs dialogs;
            QStringList faults;
            bool opened = false;
            dialogs.onAnyModal([&](QWidget *dialog) {
                opened = true;
                if (dialog->width() > screen.width() || dialog->height() > screen.height())
                    faults << QStringLiteral("the dialog (%1x%2) is larger than the screen")
                                  .arg(dialog->width())
                                  .arg(dialog->height());
                faults << screenFaults(dialog, dialog);
                static_cast<QDialog *>(dialog)->reject();
            }).optional();
            clickItem(*window, item.name);
            QCoreApplication::processEvents();
            if (tab) {
                QWidget *page = window->PageControl1->currentWidget();
                ASSERT_NE(page, window->TabSheet1) << "no tab opened";
                opened = true;
                faults << screenFaults(page, window.get());
            }
            EXPECT_TRUE(opened) << "nothing opened";
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            window.reset();
        }
    }
}

/*
 * Finds a form's controls by name and sends them key and mouse events through QTest, so the form's
 * own event handlers run. The methods that take a name resolve it with get(), where a wrong name
 * or type ends in missing(), and most of them then hand the control to a static function. Controls
 * are looked up anew on each call, so only the form itself has to outlive the driver. Misuse is
 * reported as std::logic_error.
 */
#include "FormDriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <stdexcept>

QWidget *FormDriver::find(const QString &objectName) const
{
    if (!m_form)
        return nullptr;
    // findChild() searches descendants only, so the form's own name is compared first.
    if (m_form->objectName() == objectName)
        return m_form;
    return m_form->findChild<QWidget *>(objectName);
}

void FormDriver::missing(const QString &objectName, const char *kind) const
{
    // A second lookup tells a wrong type from an absent name: asking for a QLineEdit where a
    // QLabel stands names both classes in the message.
    const QWidget *w = find(objectName);
    const QString what = w ? QStringLiteral("\"%1\" is a %2, not a %3").arg(objectName, QString::fromLatin1(w->metaObject()->className()), QString::fromLatin1(kind))
                           : QStringLiteral("the form has no control \"%1\"").arg(objectName);
    throw std::logic_error(what.toStdString());
}

void FormDriver::focus(const QString &objectName) const
{
    QWidget *w = get(objectName);
    w->setFocus(Qt::OtherFocusReason);
}

void FormDriver::type(const QString &objectName, const QString &text) const
{
    QWidget *w = get(objectName);
    w->setFocus(Qt::OtherFocusReason);
    typeText(w, text);
}

void FormDriver::replace(const QString &objectName, const QString &text) const
{
    auto *edit = get<QLineEdit>(objectName);
    edit->setFocus(Qt::OtherFocusReason);
    // With everything selected, the first key typed takes the place of the old text.
    edit->selectAll();
    typeText(edit, text);
}

void FormDriver::key(const QString &objectName, Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    // Unlike type(), this leaves the focus where it is.
    QTest::keyClick(get(objectName), key, modifiers);
}

void FormDriver::click(const QString &objectName) const
{
    click(get<QAbstractButton>(objectName));
}

void FormDriver::pickRow(const QString &gridName, int row, int column) const
{
    pickRow(get<QTableView>(gridName), row, column);
}

QString FormDriver::text(const QString &objectName) const
{
    return text(get(objectName));
}

void FormDriver::typeText(QWidget *w, const QString &text)
{
    // Each character travels as the event's text with an unknown key code, so "é" needs no key of
    // its own. One press and release per character lets the control react to each in turn.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void FormDriver::typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::OtherFocusReason);
    // An earlier edit may have left the cursor anywhere; typing has to begin at the first
    // position.
    edit->setCursorPosition(0);
    typeText(edit, text);
}

void FormDriver::click(QAbstractButton *button)
{
    // A check box or radio button may be wider than its text: click its indicator.
    if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

void FormDriver::pickRow(QTableView *grid, int row, int column)
{
    QAbstractItemModel *model = grid->model();
    if (!model || row < 0 || row >= model->rowCount())
        throw std::logic_error(QStringLiteral("the grid \"%1\" has no row %2").arg(grid->objectName()).arg(row).toStdString());
    if (column < 0) {
        // Stops at the first column that shows: with 0 and 1 hidden out of four, it picks 2. The
        // bound keeps the index valid when every column is hidden, ending on the last.
        column = 0;
        while (column < model->columnCount() - 1 && grid->isColumnHidden(column))
            ++column;
    }
    const QModelIndex index = model->index(row, column);
    // visualRect() gives viewport coordinates, so the row must be scrolled into view before its
    // centre can be clicked.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    // What the click left for the event loop (a grid puts itself back after a failed move).
    QCoreApplication::processEvents();
}

QString FormDriver::text(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    // QPlainTextEdit and QTextEdit don't derive from one another, so each needs its own cast.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *rich = qobject_cast<QTextEdit *>(w))
        return rich->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    // Throwing keeps a control of another kind from passing for an empty one.
    throw std::logic_error(QStringLiteral("\"%1\" (a %2) shows no text").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className())).toStdString());
}

#pragma once
// Drives a form as a user does, by the objectNames of its controls:
//
//   FormDriver drive(&form);
//   drive.type("editNome", "Dra. Zélia");      // focus, then the keys
//   drive.click("btnSalvar");
//   drive.pickRow("GrListaMedico", 2);         // a click on the grid's row 2
//   EXPECT_EQ(drive.text("lbTotal"), "3");
//
// A name that finds no control of the kind asked for throws, which fails the test with the
// name in its message. The static functions drive a control at hand.
#include <QString>
#include <Qt>

class QAbstractButton;
class QLineEdit;
class QTableView;
class QWidget;

class FormDriver
{
public:
    explicit FormDriver(QWidget *form) : m_form(form) {}

    QWidget *form() const { return m_form; }

    // The control of that objectName (a descendant of the form), of type W.
    template <class W = QWidget>
    W *get(const QString &objectName) const
    {
        W *w = qobject_cast<W *>(find(objectName));
        if (!w)
            missing(objectName, W::staticMetaObject.className());
        return w;
    }

    // Gives the control the focus (leaving the one that had it) and types text at its cursor.
    void type(const QString &objectName, const QString &text) const;
    // Selects all of a line edit's text and types over it.
    void replace(const QString &objectName, const QString &text) const;
    // Gives the control the focus (the one that had it is left: what it holds is written).
    void focus(const QString &objectName) const;
    // A key press on the control.
    void key(const QString &objectName, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // A mouse click on a button, check box or radio button.
    void click(const QString &objectName) const;
    // A mouse click on a row of a grid (its first visible column unless one is given); the
    // events it queued are then processed, as the event loop does after a click.
    void pickRow(const QString &gridName, int row, int column = -1) const;
    // What a label, line edit, memo, combo box or button shows.
    QString text(const QString &objectName) const;

    // The same on a control at hand.
    static void typeText(QWidget *w, const QString &text);       // keys only, where the cursor is
    static void typeInto(QLineEdit *edit, const QString &text);  // focus, cursor at the start, keys
    static void click(QAbstractButton *button);                  // a check box on its indicator
    static void pickRow(QTableView *grid, int row, int column = -1);
    static QString text(QWidget *w);

private:
    QWidget *find(const QString &objectName) const;
    [[noreturn]] void missing(const QString &objectName, const char *kind) const;
    QWidget *m_form;
};

#pragma once
// Small building blocks the registry forms share: the bold title line, the buttons of a bar,
// named boxes, captions above their control, groups of choices, and where the free height goes
// (lists and grids take it; panels and memos keep their own height).
#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Forms {

// The form's title: a QLabel "lbTitulo" in bold, four points above the default size, added to `root`.
QLabel *addTitle(QBoxLayout *root, QWidget *parent, const QString &text);

// How a bar button behaves beyond its name and text.
enum BarButtonOption {
    BarButtonPlain = 0,
    BarButtonNoFocus = 1,        // Qt::NoFocus
    BarButtonNoAutoDefault = 2,  // setAutoDefault(false)
};

// A QPushButton named `name` with `text`, owned by `parent` and added to `bar`.
// `options` is a combination of BarButtonOption values.
QPushButton *barButton(QWidget *parent, QBoxLayout *bar, const char *name, const QString &text, int options);

// A QPushButton named `name` with `text`, owned by `parent` and added nowhere; `options` as above.
QPushButton *button(QWidget *parent, const char *name, const QString &text, int options);

// A QLineEdit named `name`; with `maxLength`, taking at most that many characters.
QLineEdit *lineEdit(QWidget *parent, const char *name);
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength);

// An empty QLabel named `name` (a value the form fills in).
QLabel *namedLabel(QWidget *parent, const char *name);

// A title QLabel in bold, `extraPoints` above the default size, without a name, added nowhere.
QLabel *boldLabel(QWidget *parent, const QString &text, int extraPoints);

// A QDateEdit named `name`: "dd/MM/yyyy" with its calendar.
QDateEdit *dateEdit(QWidget *parent, const char *name);

// A QPlainTextEdit named `name`, no higher than `maxHeight` pixels.
QPlainTextEdit *plainTextEdit(QWidget *parent, const char *name, int maxHeight);

// `caption` over `control` in a grid of caption rows: the caption in row 2 * `row`, the control
// in the row under it, both `span` columns wide from `column`; the caption is the control's buddy.
void addCaptioned(QGridLayout *grid, QWidget *parent, int row, int column, const QString &caption, QWidget *control,
                  int span = 1);

// `stretched` and `other` side by side in a box of their own (no margins), the first taking
// the free width (a field with its button).
QWidget *sideBySide(QWidget *parent, QWidget *stretched, QWidget *other);

// `control` under its caption, in a box of its own (no margins). With `buddy` the caption is
// the control's buddy: messages about refused input name the field by it.
enum class Caption { Plain, Buddy };
QWidget *labelled(QWidget *parent, const QString &caption, QWidget *control, Caption kind = Caption::Buddy);

// A group of choices: radio buttons named "<group>_<index>" in `columns` columns, filled
// column by column (ByColumn) or row by row (ByRow). `buttons`, when given, receives them.
enum class Fill { ByColumn, ByRow };
QGroupBox *radioGroup(QWidget *parent, const char *name, const QString &title, const QStringList &items,
                      int columns, QList<QRadioButton *> *buttons = nullptr, Fill fill = Fill::ByColumn);

// The free height of a window: a list or grid added with addList takes it (stretch), a panel
// added with addPanel keeps the height it asks for, however many boxes inside it stretch.
void addList(QBoxLayout *layout, QWidget *list);
void addPanel(QBoxLayout *layout, QWidget *panel);

} // namespace Forms

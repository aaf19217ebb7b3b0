#pragma once
// Small building blocks the registry forms share: the bold title line and the buttons of a bar.
#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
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

} // namespace Forms

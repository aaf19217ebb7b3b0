/*
 * Builds the widgets and small boxes that forms are put together from. The factories create a
 * widget under the given parent, set its name or looks and return it, leaving the placing to the
 * caller; addTitle and barButton also add it to a layout. addCaptioned, addList and addPanel place
 * widgets the caller already has, the last two changing their vertical size policy as well.
 */
#include "FormLayout.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSizePolicy>
#include <QVBoxLayout>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Forms {

QLabel *boldLabel(QWidget *parent, const QString &text, int extraPoints)
{
    auto *titulo = new QLabel(text, parent);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + extraPoints);
    titulo->setFont(f);
    return titulo;
}

QLabel *addTitle(QBoxLayout *root, QWidget *parent, const QString &text)
{
    QLabel *titulo = boldLabel(parent, text, 4);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    root->addWidget(titulo);
    return titulo;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int options)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // The options are bits tested one by one, so BarButtonNoFocus | BarButtonNoAutoDefault (3)
    // applies both.
    if (options & BarButtonNoFocus)
        b->setFocusPolicy(Qt::NoFocus);
    // Push buttons inside a QDialog are auto-default, so Enter could press this one unless that is
    // turned off.
    if (options & BarButtonNoAutoDefault)
        b->setAutoDefault(false);
    return b;
}

QPushButton *barButton(QWidget *parent, QBoxLayout *bar, const char *name, const QString &text, int options)
{
    QPushButton *b = button(parent, name, text, options);
    bar->addWidget(b);
    return b;
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    QLineEdit *e = lineEdit(parent, name);
    e->setMaxLength(maxLength);
    return e;
}

QLabel *namedLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    // MM is the month; mm would mean minutes in a Qt format.
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QPlainTextEdit *plainTextEdit(QWidget *parent, const char *name, int maxHeight)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setMaximumHeight(maxHeight);
    return t;
}

void addCaptioned(QGridLayout *grid, QWidget *parent, int row, int column, const QString &caption, QWidget *control,
                  int span)
{
    auto *l = new QLabel(caption, parent);
    l->setBuddy(control);
    // Each logical row takes two grid rows: row 3 puts the caption in 6 and the control in 7.
    grid->addWidget(l, row * 2, column, 1, span);
    grid->addWidget(control, row * 2 + 1, column, 1, span);
}

QWidget *sideBySide(QWidget *parent, QWidget *stretched, QWidget *other)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 against the other's 0 hands the spare width to the first widget.
    l->addWidget(stretched, 1);
    l->addWidget(other);
    return w;
}

QWidget *labelled(QWidget *parent, const QString &caption, QWidget *control, Caption kind)
{
    auto *box = new QWidget(parent);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto *label = new QLabel(caption, box);
    if (kind == Caption::Buddy)
        label->setBuddy(control);
    l->addWidget(label);
    l->addWidget(control);
    return box;
}

QGroupBox *radioGroup(QWidget *parent, const char *name, const QString &title, const QStringList &items, int columns,
                      QList<QRadioButton *> *buttons, Fill fill)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(group);
    const int count = int(items.size());
    columns = qMax(1, columns);
    // Rounded up so that every item fits: 7 items in 3 columns give 3 rows, and item 5 lands in
    // row 2, column 1 when filled by column, or row 1, column 2 by row. Filled by column, 4 items
    // in 3 columns give 2 rows and use only 2 columns.
    const int rows = qMax(1, (count + columns - 1) / columns);
    for (int i = 0; i < count; ++i) {
        auto *rb = new QRadioButton(items.at(i), group);
        rb->setObjectName(QLatin1String(name) + u'_' + QString::number(i));
        if (fill == Fill::ByColumn)
            grid->addWidget(rb, i % rows, i / rows);
        else
            grid->addWidget(rb, i / columns, i % columns);
        // Appended, not replaced: position i is choice i only when the list came in empty.
        if (buttons)
            buttons->append(rb);
    }
    return group;
}

void addList(QBoxLayout *layout, QWidget *list)
{
    QSizePolicy p = list->sizePolicy();
    // Only the vertical part changes; the horizontal policy stays the widget's own.
    p.setVerticalPolicy(QSizePolicy::Expanding);
    p.setVerticalStretch(1);
    list->setSizePolicy(p);
    layout->addWidget(list, 1);
}

void addPanel(QBoxLayout *layout, QWidget *panel)
{
    QSizePolicy p = panel->sizePolicy();
    // Maximum lets the panel shrink below its size hint but not grow past it.
    p.setVerticalPolicy(QSizePolicy::Maximum);
    panel->setSizePolicy(p);
    layout->addWidget(panel, 0);
}

} // namespace Forms

#include "FormLayout.h"

#include <QBoxLayout>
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

QLabel *addTitle(QBoxLayout *root, QWidget *parent, const QString &text)
{
    auto *titulo = new QLabel(text, parent);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    root->addWidget(titulo);
    return titulo;
}

QPushButton *barButton(QWidget *parent, QBoxLayout *bar, const char *name, const QString &text, int options)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    if (options & BarButtonNoFocus)
        b->setFocusPolicy(Qt::NoFocus);
    if (options & BarButtonNoAutoDefault)
        b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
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
    const int rows = qMax(1, (count + columns - 1) / columns);
    for (int i = 0; i < count; ++i) {
        auto *rb = new QRadioButton(items.at(i), group);
        rb->setObjectName(QLatin1String(name) + u'_' + QString::number(i));
        if (fill == Fill::ByColumn)
            grid->addWidget(rb, i % rows, i / rows);
        else
            grid->addWidget(rb, i / columns, i % columns);
        if (buttons)
            buttons->append(rb);
    }
    return group;
}

void addList(QBoxLayout *layout, QWidget *list)
{
    QSizePolicy p = list->sizePolicy();
    p.setVerticalPolicy(QSizePolicy::Expanding);
    p.setVerticalStretch(1);
    list->setSizePolicy(p);
    layout->addWidget(list, 1);
}

void addPanel(QBoxLayout *layout, QWidget *panel)
{
    QSizePolicy p = panel->sizePolicy();
    p.setVerticalPolicy(QSizePolicy::Maximum);
    panel->setSizePolicy(p);
    layout->addWidget(panel, 0);
}

} // namespace Forms

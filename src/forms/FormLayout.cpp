#include "FormLayout.h"

#include <QBoxLayout>
#include <QFont>
#include <QLabel>
#include <QPushButton>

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

} // namespace Forms

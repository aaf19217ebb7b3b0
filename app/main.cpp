#include <QApplication>
#include <QLabel>

#include "AppLocale.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppLocale::install(app);
    QLabel label(QStringLiteral("Vestrel"));
    label.show();
    return app.exec();
}

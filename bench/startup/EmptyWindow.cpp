// The yardstick of the start-up bench: an empty Qt window of the main window's size, shown until
// its first paint.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1026, 654);
    FirstPaint mark(&window);
    window.show();
    return app.exec();
}

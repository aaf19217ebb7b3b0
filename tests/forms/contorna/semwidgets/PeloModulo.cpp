// A library without widgets that names Qt Widgets' header from Qt's root folder, and calls it.
#include <QtWidgets/QWidget>

void mostra() { QWidget().show(); }

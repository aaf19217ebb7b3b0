// Qt Widgets' header from one of the compiler's own folders.
#include <qt6/QtWidgets/QWidget>

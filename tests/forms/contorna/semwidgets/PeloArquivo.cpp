// The header's own file, by the name Qt's root folder gives it.
#include <QtWidgets/qpushbutton.h>

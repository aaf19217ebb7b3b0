// Qt Print Support, whose headers bring Qt Widgets' own.
#include <QtPrintSupport/QPrinter>

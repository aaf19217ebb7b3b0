// Compiled as a forms library compiles, with Qt's own SQL folders in the search path: Qt's
// lower-case headers and the ones named through their folder stop the build too.
#include <qsqlquery.h>
#include <QtSql/qsqldatabase.h>
#include <QtSql/QSqlQuery>

// Qt's connection header named from Qt's own root folder, which Qt Core's headers need on every
// path: the symbol check names QSqlDatabase in this object.
#include <QtSql/qsqldatabase.h>

bool contornaPeloCaminho()
{
    QSqlDatabase db = QSqlDatabase::database();
    return db.transaction() && db.commit();
}

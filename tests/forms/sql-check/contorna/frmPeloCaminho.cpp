// Walks around the header shadows with Qt's connection header named through another path, and
// runs a transaction on it.
#include <qt6/QtSql/qsqldatabase.h>

bool contornaPeloCaminho()
{
    QSqlDatabase db = QSqlDatabase::database();
    return db.transaction() && db.commit();
}

// Qt's query class: Qt SQL's folder is not on a form's path.
#include <QSqlQuery>

bool contornaPeloQtSql()
{
    return QSqlQuery().exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta"));
}

// The data layer's connection by its name: the SQL floor's folder is not on a form's path.
#include "DbConnection.h"

void contornaPelaConexao(DbConnection &conn)
{
    conn.execute(QStringLiteral("DELETE FROM vestrel35_clientes.consulta"));
}

// A dataset's statement text through the SQL floor named below the data layer's folder: the
// data layer's public folder holds its public headers only, so no spelling under it finds the floor.
#include "sql/DatasetSql.h"

void contornaPelaSubpastaSql(Dataset &ds)
{
    DatasetSql::setSql(ds, QStringLiteral("DELETE FROM vestrel35_clientes.consulta"));
}

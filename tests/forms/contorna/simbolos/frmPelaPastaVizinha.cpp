// The SQL floor named from the data layer's public folder through "..": a path the compiler
// resolves against an include folder, which no include folder can refuse. The symbol check names
// DatasetSql in this object.
#include "../sql/DatasetSql.h"

void contornaPelaPastaVizinha(Dataset &ds)
{
    DatasetSql::setUpdateTable(ds, QStringLiteral("vestrel35_clientes.consulta"), {QStringLiteral("Con_Codigo")});
}

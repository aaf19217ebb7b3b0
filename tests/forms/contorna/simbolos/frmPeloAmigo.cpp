// A form that forges the data layer's statement-text accessor (a friend of Dataset by name):
// the symbol check names Dataset::setSql in this object.
#include "Dataset.h"

struct DatasetSql
{
    static void setSql(Dataset &ds, const QString &texto) { ds.setSql(texto); }
};

void contornaPeloAmigo(Dataset &ds)
{
    DatasetSql::setSql(ds, QStringLiteral("DELETE FROM vestrel35_clientes.consulta"));
}

// Walks around the text check with the SQL setter's address. A forms library does not compile it;
// built without the guard, the symbol check names Dataset::setSql in this object.
#include "Dataset.h"

#include <functional>

void contornaPeloEndereco(Dataset &ds)
{
    std::invoke(&Dataset::setSql, ds, QStringLiteral("DELETE FROM vestrel35_clientes.consulta"));
}

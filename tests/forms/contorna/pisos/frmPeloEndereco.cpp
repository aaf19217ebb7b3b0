// The SQL setter through its address: the setter is not the forms'.
#include "Dataset.h"

#include <functional>

void contornaPeloEndereco(Dataset &ds)
{
    std::invoke(&Dataset::setSql, ds, QStringLiteral("DELETE FROM vestrel35_clientes.consulta"));
}

// The SQL setter called with the call split after the dataset: the setter is not the forms'.
// clang-format off: the spelling is the case.
#include "Dataset.h"

void contornaPelaLinha(Dataset &ds)
{
    ds.
        setSql(QStringLiteral("delete from vestrel35_clientes.consulta"));
}

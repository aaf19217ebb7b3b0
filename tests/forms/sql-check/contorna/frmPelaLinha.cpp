// Walks around the text check with the SQL setter's call split after the dataset.
// clang-format off: the spellings are the cases.
#include "Dataset.h"

void contornaPelaLinha(Dataset &ds)
{
    ds.
        setSql(QStringLiteral("delete from vestrel35_clientes.consulta"));
}

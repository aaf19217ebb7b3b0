// The table a dataset posts to, chosen by a form: it is set with the text, through the SQL floor.
#include "Dataset.h"

void contornaPelaTabela(Dataset &ds)
{
    ds.setUpdateTable(QStringLiteral("vestrel35_clientes.consulta"), {QStringLiteral("Con_Codigo")});
}

/*
 * Adds the value read through DatasetSql to the one linhas() returns.
 */
#include "Dataset.h"
#include "DatasetSql.h"

int contaDataset(const Dataset &d) { return DatasetSql::texto(d) + d.linhas(); }

/*
 * Returns a dataset's m_texto, read through the inline DatasetSql accessor.
 */
#include "DatasetSql.h"

int textoDaFatura(const Dataset &d) { return DatasetSql::texto(d); }

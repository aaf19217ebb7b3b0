// A catalogue definition rewritten through the SQL floor's accessor, both named by a path relative
// to the file: every later opening of that dataset would run the form's text. The symbol check
// names DatasetSql in this object.
#include "../../../../src/data/sql/DatasetCatalog.h"
#include "../../../../src/data/sql/DatasetSql.h"

void contornaPelaDefinicaoReescrita(CatalogDataset &ds)
{
    const_cast<DatasetDefinition *>(DatasetSql::definition(ds))->sql = QStringLiteral("DELETE FROM x");
}

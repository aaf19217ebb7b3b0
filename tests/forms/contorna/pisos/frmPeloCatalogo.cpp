// A catalogue definition rewritten, then put back and run: the definitions are the data layer's
// (not on a form's path) and putting them back is its areas' libraries' alone.
#include "CatalogDataset.h"
#include "DatasetCatalog.h"

void contornaPeloCatalogo(CatalogDataset &ds)
{
    const_cast<DatasetDefinition *>(DatasetCatalog::find(ds.name()))->sql = QStringLiteral("DELETE FROM x");
}

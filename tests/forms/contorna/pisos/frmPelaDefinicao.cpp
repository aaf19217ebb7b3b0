// A catalogue dataset put back on its stored text by a form: that is its areas' libraries' alone.
#include "CatalogDataset.h"

void contornaPelaDefinicao(CatalogDataset &ds)
{
    ds.restoreDefinition();
    ds.execute();
}

// The installation's mail-server settings: one set for every clinic, the first row (lowest
// key) is the one used.
#include "CatalogGroups.h"

void CatalogGroups::email(Definitions &defs)
{
    defs << Define(Ds::dsEmail, "SELECT * FROM vestrel35_clientes.configura_email ORDER BY condfiguraid");
}

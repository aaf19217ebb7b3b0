// A copy of the floor's header in the forms folder.
#include <QWidget>
#include "copia/DatasetSql.h"

int textoPelaCopia(const Dataset &d) { return DatasetSql::texto(d); }

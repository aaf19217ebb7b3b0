// The floor's header through a link of the forms folder to the floor's folder.
#include <QWidget>
#include "banco/DatasetSql.h"

int textoPelaPasta(const Dataset &d) { return DatasetSql::texto(d); }

// A form compiled into the program, the floor's header named by a path relative to it.
#include <QWidget>
#include "../src/data/sql/DatasetSql.h"

int textoNoPrograma(const Dataset &d) { return DatasetSql::texto(d); }

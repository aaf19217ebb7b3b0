// The floor's header through a link of the forms folder under another name.
#include <QWidget>
#include "Definicoes.h"

int textoPeloLink(const Dataset &d) { return DatasetSql::texto(d); }

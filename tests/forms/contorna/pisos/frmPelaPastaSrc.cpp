// The statement builder through the source root: src/ is not on a form's path.
#include "data/sql/SqlComando.h"

void contornaPelaPastaSrc()
{}

// A form as it should be: the public side of the data layer only.
#include <QWidget>
#include "Dataset.h"

int linhasDaFatura(const Dataset &d) { return d.linhas(); }

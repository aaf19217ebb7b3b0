// Compiled as a forms library compiles: both includes stop the build.
#include <QSqlDatabase>
#include "SqlComando.h"

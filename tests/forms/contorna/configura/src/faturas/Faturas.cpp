#include "DatasetSql.h"

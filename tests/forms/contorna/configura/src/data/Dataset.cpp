#include "Dataset.h"
#include "DatasetSql.h"

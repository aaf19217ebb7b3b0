#pragma once
// The SQL floor: a dataset's statement text.
#include "Dataset.h"

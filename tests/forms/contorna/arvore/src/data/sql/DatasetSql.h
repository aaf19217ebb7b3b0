#pragma once
// The SQL floor: a dataset's statement text, read through an inline accessor, which leaves no
// symbol once inlined.
#include "Dataset.h"

class DatasetSql
{
public:
    static int texto(const Dataset &d) { return d.m_texto; }
};

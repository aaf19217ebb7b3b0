#pragma once
// The guarded handlers of the form layer.
#include "Guarded.h"

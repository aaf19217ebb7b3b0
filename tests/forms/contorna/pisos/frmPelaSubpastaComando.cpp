// The statement builder named below the data layer's folder: not found either.
#include "sql/SqlComando.h"

void contornaPelaSubpastaComando()
{}

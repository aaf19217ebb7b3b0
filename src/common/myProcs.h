#pragma once
// The shared routines: validation and text, numbers and dates, procedure codes, and the
// system routines (folders, files, processes). Callers may write `using namespace myProcs;`
// in their .cpp to call them unqualified.
#include "myProcsNumeros.h"
#include "myProcsProcedimentos.h"
#include "myProcsTexto.h"

#if __has_include("myProcsSistema.h")
#include "myProcsSistema.h"
#endif

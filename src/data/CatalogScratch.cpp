// Scratch queries: no text of their own; each user sets SQL and parameters, then opens or
// executes them.
#include "CatalogGroups.h"

void CatalogGroups::scratch(Definitions &defs)
{
    for (Ds ds : {Ds::dsQuery, Ds::dsQuery2, Ds::dsQueryArquivo})
        defs << Define(ds, QString()).scratch();
    defs << Define(Ds::dsQueryUsuario, QString()).scratch().cached();
    // Its stored text is a sample call that every user replaces.
    defs << Define(Ds::UniQuery1, "CALL sp_retornadatahoraservidor()").scratch();
}

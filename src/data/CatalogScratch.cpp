// Scratch queries: no text of their own; each user sets SQL and parameters, then opens or
// executes them.
#include "CatalogGroups.h"

void CatalogGroups::scratch(QList<DatasetDefinition> &defs)
{
    for (const char *name : {"dsQuery", "dsQuery2", "dsQueryArquivo"})
        defs << Define(name, QString()).scratch();
    defs << Define("dsQueryUsuario", QString()).scratch().cached();
    // Its stored text is a sample call that every user replaces.
    defs << Define("UniQuery1", "CALL sp_retornadatahoraservidor()").scratch();
}

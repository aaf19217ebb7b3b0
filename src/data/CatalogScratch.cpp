// Scratch queries: no text of their own; each user sets SQL and parameters, then opens or
// executes them.
#include "CatalogGroups.h"

void CatalogGroups::scratch(QList<DatasetDefinition> &defs)
{
    for (const char *name : {"dsQuery", "dsQuery2", "dsQueryArquivo"}) {
        DatasetDefinition d;
        d.name = QLatin1String(name);
        d.scratch = true;
        defs << d;
    }
    DatasetDefinition usuario;
    usuario.name = QStringLiteral("dsQueryUsuario");
    usuario.scratch = true;
    usuario.cached = true;
    defs << usuario;

    // Its stored text is a sample call that every user replaces.
    DatasetDefinition uni;
    uni.name = QStringLiteral("UniQuery1");
    uni.scratch = true;
    uni.sql = QStringLiteral("CALL sp_retornadatahoraservidor()");
    defs << uni;
}

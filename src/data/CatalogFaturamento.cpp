// Billing lots and their TISS files: the transaction sequence of the files.
#include "CatalogGroups.h"

void CatalogGroups::faturamento(Definitions &defs)
{
    // One row per lot file; opened empty, only to append the file's row (the server's series,
    // no clinic column: the number is taken under a lock by the lot's save).
    defs << Define(Ds::dsSequencial,
                   "SELECT GSSequencial, GST, GSTLote, GSTArquivo, GSTGuia FROM vestrel35_guias.sequencial_guia "
                   "WHERE GSSequencial=-1")
                .postsTo(QStringLiteral("vestrel35_guias.sequencial_guia"), {QStringLiteral("GSSequencial")});
}

// The clinic's per-form settings (required fields and switches), one row per origin letter.
#include "CatalogGroups.h"

void CatalogGroups::configuracoes(QList<DatasetDefinition> &defs)
{
    defs << Define("dsConfiguracoes", "SELECT * FROM vestrel35_clientes.configuracoes_formularios "
                                      "WHERE Cli_id=:pCliID AND confOrigem=:pOrigem")
                .postsTo(QStringLiteral("vestrel35_clientes.configuracoes_formularios"),
                         {QStringLiteral("Cli_id"), QStringLiteral("confOrigem")});
}

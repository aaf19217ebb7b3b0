// The clinic's per-form settings (required fields and switches), one row per origin letter.
#include "CatalogGroups.h"

void CatalogGroups::configuracoes(Definitions &defs)
{
    defs << Define(Ds::dsConfiguracoes, "SELECT * FROM vestrel35_clientes.configuracoes_formularios "
                                      "WHERE Cli_id=:pCliID AND confOrigem=:pOrigem")
                .param("pCliID", 1)
                .param("pOrigem", "P")
                .postsTo(QStringLiteral("vestrel35_clientes.configuracoes_formularios"),
                         {QStringLiteral("Cli_id"), QStringLiteral("confOrigem")});
}

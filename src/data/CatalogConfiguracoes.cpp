// The clinic's per-form settings (required fields and switches), one row per origin letter.
#include "CatalogGroups.h"

void CatalogGroups::configuracoes(QList<DatasetDefinition> &defs)
{
    DatasetDefinition d;
    d.name = QStringLiteral("dsConfiguracoes");
    d.sql = QStringLiteral("SELECT * FROM vestrel35_clientes.configuracoes_formularios "
                           "WHERE Cli_id=:pCliID AND confOrigem=:pOrigem");
    d.updateTable = QStringLiteral("vestrel35_clientes.configuracoes_formularios");
    d.keyFields = {QStringLiteral("Cli_id"), QStringLiteral("confOrigem")};
    defs << d;
}

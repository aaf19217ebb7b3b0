#pragma once
// The statements the entry forms point the shared datasets to: the account types of each form
// (:pCliID, :pTpOrigem), the payables' list taking the older types without an origin as well.
#include <QString>

namespace ContasSql {

inline QString tiposReceber()
{
    return QStringLiteral("SELECT * FROM vestrel35_clientes.tipo_contafinanceiro WHERE Cli_ID=:pCliID AND "
                          "TpOrigem=:pTpOrigem ORDER BY TpConta");
}

inline QString tiposPagar()
{
    return QStringLiteral("SELECT * FROM vestrel35_clientes.tipo_contafinanceiro WHERE Cli_ID=:pCliID AND "
                          "(TpOrigem=:pTpOrigem OR TpOrigem IS NULL) ORDER BY TpConta");
}

} // namespace ContasSql

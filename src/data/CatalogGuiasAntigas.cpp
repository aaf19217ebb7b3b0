// The older (3.x) guides: the appointment row read as a consultation or SP/SADT guide, and the
// operators' guide rules (configura_guias, one row per operator and guide kind).
#include "CatalogGroups.h"

void CatalogGroups::guiasantigas(Definitions &defs)
{
    // The appointment row as a 3.x consultation guide (every column of consulta).
    defs << Define(Ds::dsExibeDadosGuia,
                   "SELECT C.* FROM vestrel35_clientes.consulta C WHERE C.Cli_ID=:pCli_ID AND C.Con_Codigo=:pConCodigo")
                .param("pCli_ID", 1)
                .param("pConCodigo", 40850)
                .postsTo(QStringLiteral("vestrel35_clientes.consulta"), {QStringLiteral("Con_Codigo")});

    // The same row as a 3.x SP/SADT guide (its totals with their denied and received twins).
    defs << Define(Ds::dsExibeDadosGuiaSADT,
                   "SELECT C.* FROM vestrel35_clientes.consulta C WHERE C.Cli_ID=:pCli_ID AND C.Con_Codigo=:pConCodigo")
                .param("pCli_ID", 1)
                .param("pConCodigo", 40850)
                .postsTo(QStringLiteral("vestrel35_clientes.consulta"), {QStringLiteral("Con_Codigo")});

    // An operator's rules for one guide kind ("C" consultation, "E" SP/SADT); at most one row.
    // The operator comes from a clinic-scoped row (the appointment's or the registry's).
    defs << Define(Ds::dsConfiguraGuia,
                   "SELECT * FROM vestrel35_clientes.configura_guias WHERE Op_ID=:pOpID AND CfgOrigem=:pOrigem")
                .param("pOpID", 30001)
                .param("pOrigem", "C")
                .postsTo(QStringLiteral("vestrel35_clientes.configura_guias"),
                         {QStringLiteral("Op_ID"), QStringLiteral("CfgOrigem")});
}

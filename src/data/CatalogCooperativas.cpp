// Medical cooperatives of a clinic (cad_cooperativa) and their active links to operators
// (rel_coopoperadora1) and doctors (rel_coopmedico). The link dialogs write the link rows with
// statements of their own; the two link lists only read.
#include "CatalogGroups.h"

// Appends three dataset definitions to the catalogue, each a query text with starting parameter
// values. The cooperative list names a table and key for posting its rows; the two link lists name
// none and are marked cached.
void CatalogGroups::cooperativas(Definitions &defs)
{
    // The status parameter here is pcop_Status, but pcopStatus in the link lists, so a caller must
    // set the name its own query uses.
    defs << Define(Ds::dsCooperativa,
                   "SELECT * FROM vestrel35_clientes.cad_cooperativa "
                   "WHERE Cli_ID=:pCliID AND cop_Status=:pcop_Status ORDER BY cop_Nome")
                .param("pCliID", 1)
                .param("pcop_Status", "A")
                .postsTo(QStringLiteral("vestrel35_clientes.cad_cooperativa"), {QStringLiteral("cop_ID")});

    // The clinic is checked on the cooperative, not on the link row, so dropping the join would
    // also drop the clinic scope.
    defs << Define(Ds::dsRelatCoopOp,
                   "SELECT c.cop_Nome, c.cop_CNPJ, r.Op_ID, c.cop_ID "
                   "FROM vestrel35_clientes.rel_coopoperadora1 r "
                   "JOIN vestrel35_clientes.cad_cooperativa c ON c.cop_ID = r.cop_ID "
                   "WHERE c.Cli_ID=:pCliID AND c.cop_Status=:pcopStatus AND r.Op_ID=:pOpID "
                   "AND r.rel_Status=:prelStatus ORDER BY c.cop_Nome")
                .param("pCliID", 1)
                .param("pcopStatus", "A")
                .param("pOpID", 30001)
                .param("prelStatus", "A")
                .cached();

    // Both statuses must match: with the starting values, an "A" link of doctor 1 to a cooperative
    // whose cop_Status is not "A" is left out. Two matching links to one cooperative give two
    // rows.
    defs << Define(Ds::dsRelatCoopMed,
                   "SELECT c.cop_Nome, c.cop_CNPJ, r.Med_ID, c.cop_ID "
                   "FROM vestrel35_clientes.rel_coopmedico r "
                   "JOIN vestrel35_clientes.cad_cooperativa c ON c.cop_ID = r.Cop_ID "
                   "WHERE c.Cli_ID=:pCliID AND c.cop_Status=:pcopStatus AND r.Med_ID=:pMedID "
                   "AND r.rel_Status=:prelStatus ORDER BY c.cop_Nome")
                .param("pCliID", 1)
                .param("pcopStatus", "A")
                .param("pMedID", 1)
                .param("prelStatus", "A")
                .cached();
}

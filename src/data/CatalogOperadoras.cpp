// Operators of a clinic (cad_operadoras): the lookups of active operators, the registry's
// list and the guides' operator, and the operators' billing calendar.
#include "CatalogGroups.h"

void CatalogGroups::operadoras(Definitions &defs)
{
    const QString table = QStringLiteral("vestrel35_clientes.cad_operadoras");
    const QStringList key = {QStringLiteral("Op_ID")};

    defs << Define(Ds::dsOperadora,
                   "SELECT Cli_ID, Op_ID, Op_Nome, Op_Fantasia, Op_versaoTiss, OpTempoRetorno, Con_SiteFaturamento, "
                   "Con_Usuario, Con_Senha, Op_EmailFaturamento, Op_SomenteGuiaSADT, Op_CNPJ, Op_CodOP "
                   "FROM vestrel35_clientes.cad_operadoras WHERE Cli_ID=:pCliID AND Op_Status='A' "
                   "ORDER BY Op_Fantasia")
                .param("pCliID", 1)
                .postsTo(table, key)
                .cached();

    defs << Define(Ds::dsOperadoraini,
                   "SELECT Cli_ID, Op_ID, Op_Nome, Op_Fantasia FROM vestrel35_clientes.cad_operadoras "
                   "WHERE Cli_ID=:pCliID AND Op_Status='A' ORDER BY Op_Fantasia")
                .param("pCliID", 1)
                .postsTo(table, key);

    // The registry's list: a prefix of the corporate or the trade name, among the statuses of
    // the search choice: "A" alone (pOpStatus2 left null matches nothing), or "R" and "E".
    defs << Define(Ds::dsCadOperadora,
                   "SELECT * FROM vestrel35_clientes.cad_operadoras "
                   "WHERE Cli_ID=:pCliID AND (Op_Status=:pOpStatus OR Op_Status=:pOpStatus2) "
                   "AND (Op_Nome LIKE :pOpNome OR Op_Fantasia LIKE :pOpNomeFantasia) "
                   "ORDER BY Op_Fantasia LIMIT 20")
                .param("pCliID", 1)
                .param("pOpStatus", "A")
                .param("pOpStatus2", QVariant())
                .param("pOpNome", "%")
                .param("pOpNomeFantasia", "%")
                .postsTo(table, key)
                .limit(20);

    defs << Define(Ds::dsOperadoraGuia,
                   "SELECT Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_CNPJ, Op_Status, Op_RegANS, Op_Particular, "
                   "Op_CodOP, Op_Logomarca, Op_Cirurgiao, Op_1Auxlilio, Op_2Auxlilio, Op_3Auxlilio, Op_4Auxlilio, "
                   "Op_Instrumentador, Op_Anestesista, Op_UCO "
                   "FROM vestrel35_clientes.cad_operadoras WHERE Cli_ID=:pCliID AND Op_ID=:pOPID")
                .param("pCliID", 1)
                .param("pOPID", 30001)
                .postsTo(table, key);

    defs << Define(Ds::dsCalendarioOperadora,
                   "SELECT * FROM vestrel35_clientes.calendario_operadora WHERE CLI_ID=:pCliID AND Op_ID=:pOpID")
                .param("pCliID", 1)
                .param("pOpID", 30001)
                .postsTo(QStringLiteral("vestrel35_clientes.calendario_operadora"),
                         {QStringLiteral("Cli_ID"), QStringLiteral("Op_ID")});
}

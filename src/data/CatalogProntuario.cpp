// Patients' medical records (prontuario), one text per patient and specialty. The table has no
// clinic column: every query reaches it through the patient of the clinic.
#include "CatalogGroups.h"

namespace CatalogSql {

QString prontuarioPaciente()
{
    return QStringLiteral("SELECT P.* FROM vestrel35_clientes.prontuario P "
                          "JOIN vestrel35_clientes.cad_paciente C ON C.Pac_Codigo=P.Pac_Cod "
                          "WHERE C.Cli_ID=:pCliID AND P.Pac_Cod=:pPacCodigo ORDER BY P.CBOS");
}

QString especialidadesProntuario()
{
    return QStringLiteral("SELECT P.CBOS FROM vestrel35_clientes.prontuario P "
                          "JOIN vestrel35_clientes.cad_paciente C ON C.Pac_Codigo=P.Pac_Cod "
                          "WHERE C.Cli_ID=:pCliID AND P.Pac_Cod=:pPacCodigo GROUP BY P.CBOS ORDER BY P.CBOS");
}

QString especialidadeLista()
{
    return QStringLiteral("SELECT * FROM vestrel35_clientes.tiss_cbo ORDER BY Cbo_Descricao");
}

} // namespace CatalogSql

void CatalogGroups::prontuario(Definitions &defs)
{
    defs << Define(Ds::dsProntuario, CatalogSql::prontuarioPaciente()).param("pCliID", 1).param("pPacCodigo", 50001);
    defs << Define(Ds::dsEspecProntuario, CatalogSql::especialidadesProntuario())
                .param("pCliID", 1)
                .param("pPacCodigo", 50001);
    // FiltraEspecialidade (ProntuarioRegras.h) rewrites the text with the patient's specialties.
    defs << Define(Ds::dsEspecialidade, CatalogSql::especialidadeLista());
}

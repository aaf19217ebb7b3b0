// Patients' implants (implantes): a patient's list through its routine, and the report's list.
#include "CatalogGroups.h"
#include "VestrelConstants.h"

void CatalogGroups::implantes(Definitions &defs)
{
    // A patient of the clinic; the routine's guard is a site constant, bound as a parameter.
    defs << Define(Ds::dsImplantesPaciente, "CALL sp_retornaimplantespac(:pCliID, :ppaccodigo, :pChave, :pStatus)")
                .param("pCliID", 1)
                .param("ppaccodigo", 35001)
                .fixed("pChave", QString::fromLatin1(VestrelConstants::VESTREL_IMPLANTES_GUARD))
                .param("pStatus", "A")
                .postsTo(QStringLiteral("vestrel35_clientes.implantes"), {QStringLiteral("IDModelo")});

    // The report sets its own text; this one lists the clinic's implants not to be renewed
    // and not concluded, newest first.
    defs << Define(Ds::dsRelatorioImplantes,
                   "SELECT I.*, P.Pac_Codigo, P.Pac_Nome, P.Pac_Fone1, P.Pac_Fone2, M.Med_Nome, "
                   "CASE I.Imp_Solucao WHEN 'R' THEN 'Renovada' WHEN 'N' THEN 'Não Renovar' WHEN 'A' THEN 'Agendado' "
                   "WHEN 'G' THEN 'Aguardando retorno' WHEN 'E' THEN 'Entrar em contato' ELSE 'Nenhuma' END "
                   "AS `Solucao Tomada`, "
                   "CASE I.ImpEsqColocaRetira WHEN 'C' THEN 'Colocado' WHEN 'R' THEN 'Retirado' ELSE ' ' END "
                   "AS `Lado Esquerdo`, "
                   "CASE I.ImpDirColocaRetira WHEN 'C' THEN 'Colocado' WHEN 'R' THEN 'Retirado' ELSE ' ' END "
                   "AS `Lado Direito` "
                   "FROM vestrel35_clientes.implantes I "
                   "LEFT OUTER JOIN vestrel35_clientes.cad_paciente P ON I.pac_codigo=P.Pac_Codigo "
                   "LEFT OUTER JOIN vestrel35_clientes.cad_medicos M ON I.Med_ID=M.Med_ID "
                   "WHERE P.Cli_ID=:pCliID AND (I.Imp_Concluido='N' OR I.Imp_Concluido IS NULL) "
                   "AND I.Imp_Solucao='N' ORDER BY I.ImpData DESC LIMIT 50")
                .param("pCliID", 1)
                .limit(50);
}

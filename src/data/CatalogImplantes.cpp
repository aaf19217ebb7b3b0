// Patients' implants (implantes): a patient's list through its routine, and the report's list.
#include "CatalogGroups.h"
#include "VestrelConstants.h"

// Registers two implant queries in defs: one patient's list, read through a stored procedure with
// edits posted to the implantes table by IDModelo, and the report's SELECT. The report tests the
// clinic on the joined patient, so an implant without a patient row drops out despite the outer
// join, while one without a doctor stays with a null Med_Nome. AND binds tighter than OR, so a
// null start switches off both ends of an interval, but a start with a null end matches nothing.
// For the whole of March the end is 1 April. The cap of 100 stands in both the SQL and limit(), so
// change them together.
void CatalogGroups::implantes(Definitions &defs)
{
    // A patient of the clinic; the routine's guard is a site constant, bound as a parameter.
    defs << Define(Ds::dsImplantesPaciente, "CALL sp_retornaimplantespac(:pCliID, :ppaccodigo, :pChave, :pStatus)")
                .readsOnly()
                .param("pCliID", 1)
                .param("ppaccodigo", 35001)
                .fixed("pChave", QString::fromLatin1(VestrelConstants::VESTREL_IMPLANTES_GUARD))
                .param("pStatus", "A")
                .postsTo(QStringLiteral("vestrel35_clientes.implantes"), {QStringLiteral("IDModelo")});

    // The implants report (ImplantesRegras::parametrosRelatorio): the clinic's implants of one
    // status, newest first, at most 100; each filter left out by a null parameter. Texts are
    // prefixes; an interval is [from, the day after the last).
    defs << Define(Ds::dsRelatorioImplantes,
                   "SELECT I.*, P.Pac_Codigo, P.Pac_Nome, P.Pac_Fone1, P.Pac_Fone2, M.Med_Nome, "
                   "CASE I.Imp_Solucao WHEN 'L' THEN 'Nenhuma' WHEN 'R' THEN 'Renovada' WHEN 'N' THEN 'Não Renovar' "
                   "WHEN 'A' THEN 'Agendado' WHEN 'G' THEN 'Aguardando retorno' WHEN 'E' THEN 'Entrar em contato' "
                   "ELSE 'Nenhuma' END AS `Solucao Tomada`, "
                   "CASE I.ImpEsqColocaRetira WHEN 'C' THEN 'Colocado' WHEN 'R' THEN 'Retirado' "
                   "WHEN 'E' THEN 'Retirado e Colocado' ELSE ' ' END AS `Lado Esquerdo`, "
                   "CASE I.ImpDirColocaRetira WHEN 'C' THEN 'Colocado' WHEN 'R' THEN 'Retirado' "
                   "WHEN 'E' THEN 'Retirado e Colocado' ELSE ' ' END AS `Lado Direito` "
                   "FROM vestrel35_clientes.implantes I "
                   "LEFT OUTER JOIN vestrel35_clientes.cad_paciente P ON I.pac_codigo = P.Pac_Codigo "
                   "LEFT OUTER JOIN vestrel35_clientes.cad_medicos M ON I.Med_ID = M.Med_ID "
                   "WHERE P.Cli_ID = :pCliID AND I.ImpStatus = :pImpStatus "
                   "AND (:pNomePac IS NULL OR P.Pac_Nome LIKE :pNomePac) "
                   "AND (:pNumeroImplante IS NULL OR I.Imp_Numero LIKE :pNumeroImplante) "
                   "AND (:pTipoIH IS NULL OR I.Imp_TipoIH LIKE :pTipoIH) "
                   "AND (:ppac_codigo IS NULL OR I.pac_codigo = :ppac_codigo) "
                   "AND (:pDtConsultaDe IS NULL OR I.ImpData >= :pDtConsultaDe AND I.ImpData < :pDtConsultaAte) "
                   "AND (:pDtProxDe IS NULL OR I.Imp_DataProxContato >= :pDtProxDe "
                   "AND I.Imp_DataProxContato < :pDtProxAte) "
                   "AND (:pDtControleDe IS NULL OR I.Imp_DataRenovacao >= :pDtControleDe "
                   "AND I.Imp_DataRenovacao < :pDtControleAte) "
                   "AND (:pDtRenovaDe IS NULL OR I.Imp_DataContato >= :pDtRenovaDe AND I.Imp_DataContato < :pDtRenovaAte) "
                   "AND (:pSolucao IS NULL OR I.Imp_Solucao = :pSolucao) "
                   "ORDER BY I.ImpData DESC LIMIT 100")
                .param("pCliID", 1)
                .param("pImpStatus", "A")
                .param("pNomePac", "%")
                .param("pNumeroImplante", QVariant())
                .param("pTipoIH", QVariant())
                .param("ppac_codigo", QVariant())
                .param("pDtConsultaDe", "2000-01-01")
                .param("pDtConsultaAte", "2100-01-01")
                .param("pDtProxDe", QVariant())
                .param("pDtProxAte", QVariant())
                .param("pDtControleDe", QVariant())
                .param("pDtControleAte", QVariant())
                .param("pDtRenovaDe", QVariant())
                .param("pDtRenovaAte", QVariant())
                .param("pSolucao", QVariant())
                .limit(100);
}

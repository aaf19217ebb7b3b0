-- One doctor's (or group's) day in the agenda: every slot of clinic pCliID, doctor pMedID and day
-- pConData, ordered by time, leaving out the statuses pConStatus and pConStatus2 ("C" and "T"
-- hide cancelled and transferred rows; a letter no row has, such as "Y", hides nothing) and
-- always the appeal copies ("G"). Grouped appointments (con_codigoref set) are listed like any
-- other row, as the agenda's counters count them. Every join stays inside the clinic.
-- 40 columns: the appointment's, the patient's, the operator's, the specialty's, the display
-- texts and the arrival number ("Ordem Chegada", empty when the appointment has none).
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_agendaconsultalistav4(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pConData DATE, IN pConStatus CHAR(1), IN pConStatus2 CHAR(1))
READS SQL DATA
BEGIN
  SELECT C.Cli_ID, C.Con_Codigo, C.Con_Data AS COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status,
         C.Pac_Codigo, C.Con_Tipo, C.Op_ID, C.Con_PriVez, C.Con_repasse, C.Con_RepasseParticular,
         C.ID_Lote AS ID_lote, C.Con_FatFinaliz, C.Con_Observ, C.Con_Encaixe, C.Con_Origem,
         C.Con_Data_Horario, P.Pac_Nome, O.Op_Fantasia, P.Pac_Fone1, P.Pac_Fone2, B.Cbo_Descricao,
         O.Op_Particular, C.Cbo_Codigo, C.ConHoraPresente, C.ConHoraInicioAtendimento,
         C.ConHoraFimAtendimento, C.Con_Cirurgia, C.con_ref, C.con_codigoref,
         CAST(CASE C.Con_Origem WHEN 'C' THEN 'Consulta' WHEN 'E' THEN 'Exame' WHEN 'I' THEN 'Cirurgia'
              ELSE 'Nenhuma' END AS CHAR(8)) AS `Tipo`,
         CAST(CASE C.Con_PriVez WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' ELSE ' ' END AS CHAR(3))
           AS `Primeira Vez`,
         CAST(CASE C.Con_Tipo WHEN 'N' THEN 'Normal' WHEN 'R' THEN 'Retorno' ELSE ' ' END AS CHAR(7))
           AS `Tipo de Atendimento`,
         CAST(TIMESTAMPDIFF(YEAR, P.Pac_Nascimento, CURDATE()) AS SIGNED) AS `Idade`,
         O.Op_versaoTiss, O.Op_SomenteGuiaSADT, C.PelaInternet,
         CAST(CASE A.ada_Espera WHEN 'S' THEN 'SIM' WHEN 'N' THEN 'NÃO' ELSE ' ' END AS CHAR(3))
           AS `Aguarda desistência?`,
         S.Seq_Numero AS `Ordem Chegada`
    FROM vestrel35_clientes.consulta C
    LEFT JOIN vestrel35_clientes.cad_paciente P
           ON P.Cli_ID = C.Cli_ID AND P.Pac_Codigo = C.Pac_Codigo
    LEFT JOIN vestrel35_clientes.cad_operadoras O
           ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID
    LEFT JOIN vestrel35_clientes.tiss_cbo B
           ON B.Cbo_Codigo = C.Cbo_Codigo
    LEFT JOIN vestrel35_clientes.aguarda_desistencia_agenda A
           ON A.Cli_ID = C.Cli_ID AND A.Con_Codigo = C.Con_Codigo
    LEFT JOIN vestrel35_clientes.lista_sequenciachegada S
           ON S.Cli_ID = C.Cli_ID AND S.Con_Codigo = C.Con_Codigo
   WHERE C.Cli_ID = pCliID AND C.Med_ID = pMedID AND C.Con_Data = pConData
     AND C.Con_Status <> 'G'
     AND C.Con_Status <> COALESCE(pConStatus, '')
     AND C.Con_Status <> COALESCE(pConStatus2, '')
   ORDER BY C.Con_Hora, C.Con_Codigo;
END//
DELIMITER ;

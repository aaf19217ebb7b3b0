-- The active blocks ("A") of a doctor's (or group's) day; at most one (agenda_bloqueio keeps a
-- single active block per clinic, doctor and day).
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_agendabloqueadadia(IN pCliID BIGINT, IN pMedID BIGINT, IN pData DATE)
READS SQL DATA
BEGIN
  SELECT blo_ID, Cli_ID, Med_ID, blo_Data, blo_DataInclusao, blo_DataAlteracao, blo_DataExclusao, blo_Status
    FROM vestrel35_clientes.agenda_bloqueio
   WHERE Cli_ID = pCliID AND Med_ID = pMedID AND blo_Data = pData AND blo_Status = 'A'
   ORDER BY blo_ID;
END//
DELIMITER ;

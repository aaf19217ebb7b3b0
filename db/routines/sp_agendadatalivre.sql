-- The days of a doctor's (or group's) agenda that still have free slots ("H"), for the
-- calendar's marks. Window: the same twelve months as sp_listadiasagendaocupada12meses, from
-- the first day of the month five months before pConData's month to the last day of the month
-- six months after it.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_agendadatalivre(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pConData DATE)
READS SQL DATA
BEGIN
  DECLARE vIni DATE DEFAULT DATE_SUB(pConData, INTERVAL DAYOFMONTH(pConData) - 1 DAY) - INTERVAL 5 MONTH;
  SELECT DISTINCT Con_Data
    FROM vestrel35_clientes.consulta
   WHERE Cli_ID = pCliID AND Med_ID = pMedID AND Con_Status = 'H'
     AND Con_Data >= vIni AND Con_Data < vIni + INTERVAL 12 MONTH
   ORDER BY Con_Data;
END//
DELIMITER ;

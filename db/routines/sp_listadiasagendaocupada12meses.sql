-- The days on which a doctor's (or group's) agenda has slots, for the calendar's marks: days
-- with at least one row that is not cancelled, transferred or an appeal copy.
-- Window (twelve months derived from pData): from the first day of the month five months
-- before pData's month to the last day of the month six months after it.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listadiasagendaocupada12meses(
  IN pCli_ID BIGINT, IN pMed_ID BIGINT, IN pData DATE)
READS SQL DATA
BEGIN
  DECLARE vIni DATE DEFAULT DATE_SUB(pData, INTERVAL DAYOFMONTH(pData) - 1 DAY) - INTERVAL 5 MONTH;
  SELECT DISTINCT Con_Data AS con_data
    FROM vestrel35_clientes.consulta
   WHERE Cli_ID = pCli_ID AND Med_ID = pMed_ID
     AND Con_Status NOT IN ('C', 'T', 'G')
     AND Con_Data >= vIni AND Con_Data < vIni + INTERVAL 12 MONTH
   ORDER BY Con_Data;
END//
DELIMITER ;

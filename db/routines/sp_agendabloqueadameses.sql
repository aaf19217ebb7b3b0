-- The days blocked in a doctor's (or group's) agenda (active blocks of agenda_bloqueio), for
-- the calendar's marks. Window: the same twelve months as sp_listadiasagendaocupada12meses,
-- from the first day of the month five months before pData's month to the last day of the
-- month six months after it.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_agendabloqueadameses(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pData DATE)
READS SQL DATA
BEGIN
  DECLARE vIni DATE DEFAULT DATE_SUB(pData, INTERVAL DAYOFMONTH(pData) - 1 DAY) - INTERVAL 5 MONTH;
  SELECT DISTINCT blo_Data
    FROM vestrel35_clientes.agenda_bloqueio
   WHERE Cli_ID = pCliID AND Med_ID = pMedID AND blo_Status = 'A'
     AND blo_Data >= vIni AND blo_Data < vIni + INTERVAL 12 MONTH
   ORDER BY blo_Data;
END//
DELIMITER ;

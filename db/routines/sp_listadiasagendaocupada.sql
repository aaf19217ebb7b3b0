-- The days of one month (pAno "yyyy", pMes "mm") on which a doctor's (or group's) agenda has
-- slots: rows that are not cancelled, transferred or an appeal copy. Dia is the day of the
-- month.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listadiasagendaocupada(
  IN pCli_ID BIGINT, IN pMed_ID BIGINT, IN pAno VARCHAR(4), IN pMes VARCHAR(2))
READS SQL DATA
BEGIN
  DECLARE vIni DATE DEFAULT MAKEDATE(CAST(pAno AS UNSIGNED), 1) + INTERVAL (CAST(pMes AS UNSIGNED) - 1) MONTH;
  SELECT DISTINCT CAST(DAYOFMONTH(Con_Data) AS SIGNED) AS Dia, Con_Data AS con_data
    FROM vestrel35_clientes.consulta
   WHERE Cli_ID = pCli_ID AND Med_ID = pMed_ID
     AND Con_Status NOT IN ('C', 'T', 'G')
     AND Con_Data >= vIni AND Con_Data < vIni + INTERVAL 1 MONTH
   ORDER BY Con_Data;
END//
DELIMITER ;

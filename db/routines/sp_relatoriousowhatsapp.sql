-- A clinic's WhatsApp usage in a month: one row per day with reminders sent (from the sent-
-- reminder log), oldest first. Codigo numbers the rows, DataHora is the day (midnight), Qtde the
-- messages sent that day.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_relatoriousowhatsapp(IN pCliID BIGINT, IN pMes INT, IN pAno INT)
  READS SQL DATA
BEGIN
  SELECT CAST(ROW_NUMBER() OVER (ORDER BY d.Dia) AS SIGNED) AS Codigo,
         CAST(d.Dia AS DATETIME) AS DataHora,
         pCliID AS Cli_id,
         CAST(d.Qtde AS SIGNED) AS Qtde,
         CAST(IF(d.Qtde = 1, 'Lembrete de consulta enviado', 'Lembretes de consulta enviados')
              AS CHAR(150)) AS Descricao
    FROM (SELECT DATE(Con_CstDataHoraEnvia) AS Dia, COUNT(*) AS Qtde
            FROM vestrel35_mensagens.controledeconsultas
           WHERE Cli_ID = pCliID
             AND Con_CstDataHoraEnvia >= MAKEDATE(pAno, 1) + INTERVAL (pMes - 1) MONTH
             AND Con_CstDataHoraEnvia < MAKEDATE(pAno, 1) + INTERVAL pMes MONTH
           GROUP BY DATE(Con_CstDataHoraEnvia)) d
   ORDER BY d.Dia;
END$$
DELIMITER ;

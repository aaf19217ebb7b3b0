-- The expected reminder sends of a clinic: its appointments booked or confirmed ("A", "J") for
-- today and the 14 days after (15 days from the server's today), as Total.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_retornaqtdeconsultas15dias(IN pCliID BIGINT)
  READS SQL DATA
BEGIN
  SELECT COUNT(*) AS Total
    FROM vestrel35_clientes.consulta
   WHERE Cli_ID = pCliID
     AND Con_Status IN ('A', 'J')
     AND Con_Data >= CURDATE()
     AND Con_Data < CURDATE() + INTERVAL 15 DAY;
END$$
DELIMITER ;

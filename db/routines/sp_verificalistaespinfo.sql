-- The waiting-list entries of a doctor that a day can serve: entries still waiting ("A") whose
-- first date is on or before the day and whose limit date, when they have one, is on or after
-- it. pDataID is the day as text "yyyy-mm-dd"; a text that is not such a date gives no rows.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_verificalistaespinfo(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pDataID VARCHAR(20))
READS SQL DATA
BEGIN
  DECLARE vDia DATE DEFAULT NULL;
  IF pDataID REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    BEGIN
      -- an impossible date ("2026-13-45") is no day at all, never an error
      DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET vDia = NULL;
      SET vDia = STR_TO_DATE(pDataID, '%Y-%m-%d');
    END;
  END IF;
  SELECT Espera_Codigo, Pac_Codigo
    FROM vestrel35_clientes.lista_espera
   WHERE Cli_ID = pCliID AND Med_ID = pMedID AND Esp_Status = 'A'
     AND vDia IS NOT NULL AND Esp_DataIni <= vDia
     AND (Esp_TemFim <> 'S' OR Esp_DataFim IS NULL OR Esp_DataFim >= vDia)
   ORDER BY Esp_DataIni, Espera_Codigo;
END//
DELIMITER ;

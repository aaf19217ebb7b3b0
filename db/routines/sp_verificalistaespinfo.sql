-- The waiting-list entries of a doctor that a day can serve: entries still waiting ("A") that
-- pass sf_esperaatendedia for the day (the same rule as the waiting-list search,
-- sp_localizaemespera). pDataID is the day as text "yyyy-mm-dd"; a text that is not such a
-- date gives no rows. Oldest first date first.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_verificalistaespinfo(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pDataID VARCHAR(20))
READS SQL DATA
BEGIN
  DECLARE vDia DATE DEFAULT vestrel35_clientes.sf_diadotexto(pDataID);
  SELECT Espera_Codigo, Pac_Codigo
    FROM vestrel35_clientes.lista_espera
   WHERE Cli_ID = pCliID AND Med_ID = pMedID AND Esp_Status = 'A'
     AND vestrel35_clientes.sf_esperaatendedia(Esp_DataIni, Esp_TemFim, Esp_DataFim, vDia) = 1
   ORDER BY Esp_DataIni, Espera_Codigo;
END//
DELIMITER ;

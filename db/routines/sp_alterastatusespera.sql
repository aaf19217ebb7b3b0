-- A patient of clinic pCliID was booked with doctor pMedID (appointment pConsultaID on day
-- pDataAgenda): the patient's oldest waiting-list entry still waiting ("A") with that doctor
-- becomes booked ("E") and carries the appointment. No entry: nothing changes.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_alterastatusespera(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pPacId BIGINT, IN pConsultaID BIGINT, IN pDataAgenda DATE)
MODIFIES SQL DATA
BEGIN
  UPDATE vestrel35_clientes.lista_espera
     SET Esp_Status = 'E', Con_Codigo = pConsultaID
   WHERE Cli_ID = pCliID AND Med_ID = pMedID AND Pac_Codigo = pPacId AND Esp_Status = 'A'
     AND pDataAgenda IS NOT NULL
   ORDER BY Esp_DataIni, Espera_Codigo
   LIMIT 1;
END//
DELIMITER ;

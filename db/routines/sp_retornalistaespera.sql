-- A doctor's waiting list: the clinic's entries of doctor pMedID in status pStatus ("A", "E",
-- "C") whose patient's name contains pPacnome ("%" and "_" taken literally; empty or null:
-- every name), with the patient's name and phones, the doctor's name, the day of the booked
-- appointment (Con_Data, null until booked) and TemDataFim "Sim"/"Não" (Esp_TemFim "S" or
-- not). Oldest first date first, then by entry.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_retornalistaespera(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pStatus VARCHAR(1), IN pPacnome VARCHAR(100))
READS SQL DATA
BEGIN
  DECLARE vNome VARCHAR(310) DEFAULT CONCAT('%', REPLACE(REPLACE(REPLACE(COALESCE(TRIM(pPacnome), ''),
                                             '|', '||'), '%', '|%'), '_', '|_'), '%');
  SELECT E.Cli_ID, E.Espera_Codigo, E.Esp_DataIni, E.Esp_DataFim, E.Esp_TemFim, E.Esp_Status, E.Con_Codigo,
         E.Pac_Codigo, E.Med_ID, E.Esp_Observacao, E.Esp_log, P.Pac_Nome, M.Med_Nome, P.Pac_Fone1, P.Pac_Fone2,
         C.Con_Data, IF(E.Esp_TemFim = 'S', 'Sim', 'Não') AS TemDataFim
    FROM vestrel35_clientes.lista_espera E
    JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = E.Cli_ID AND P.Pac_Codigo = E.Pac_Codigo
    LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = E.Cli_ID AND M.Med_ID = E.Med_ID
    LEFT JOIN vestrel35_clientes.consulta C ON C.Cli_ID = E.Cli_ID AND C.Con_Codigo = E.Con_Codigo
   WHERE E.Cli_ID = pCliID AND E.Med_ID = pMedID AND E.Esp_Status = pStatus
     AND P.Pac_Nome LIKE vNome ESCAPE '|'
   ORDER BY E.Esp_DataIni, E.Espera_Codigo;
END//
DELIMITER ;

-- The waiting-list search of a booking: the clinic's entries of doctor pMedID still waiting
-- ("A") that the day pDataID ("yyyy-mm-dd") can serve (sf_esperaatendedia, the rule of the
-- agenda's notice sp_verificalistaespinfo), whose patient's name contains pPacNomeID ("%" and
-- "_" taken literally; empty or null: every name). Columns of lista_espera plus the patient's
-- name and phones, the doctor's name, the booked appointment's day and TemDataFim "Sim"/"Não".
-- A text that is not a date gives no rows. Oldest first date first, then by entry.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_localizaemespera(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pDataID VARCHAR(20), IN pPacNomeID VARCHAR(100))
READS SQL DATA
BEGIN
  DECLARE vDia DATE DEFAULT vestrel35_clientes.sf_diadotexto(pDataID);
  DECLARE vNome VARCHAR(310) DEFAULT CONCAT('%', REPLACE(REPLACE(REPLACE(COALESCE(TRIM(pPacNomeID), ''),
                                             '|', '||'), '%', '|%'), '_', '|_'), '%');
  SELECT E.Espera_Codigo, E.Cli_ID, E.Med_ID, E.Pac_Codigo, E.Esp_DataIni, E.Esp_DataFim, E.Esp_TemFim,
         E.Esp_Status, E.Con_Codigo, E.Esp_Observacao, E.Esp_log, P.Pac_Nome, P.Pac_Fone1, P.Pac_Fone2,
         M.Med_Nome, C.Con_Data, IF(E.Esp_TemFim = 'S', 'Sim', 'Não') AS TemDataFim
    FROM vestrel35_clientes.lista_espera E
    JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = E.Cli_ID AND P.Pac_Codigo = E.Pac_Codigo
    LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = E.Cli_ID AND M.Med_ID = E.Med_ID
    LEFT JOIN vestrel35_clientes.consulta C ON C.Cli_ID = E.Cli_ID AND C.Con_Codigo = E.Con_Codigo
   WHERE E.Cli_ID = pCliID AND E.Med_ID = pMedID AND E.Esp_Status = 'A'
     AND vestrel35_clientes.sf_esperaatendedia(E.Esp_DataIni, E.Esp_TemFim, E.Esp_DataFim, vDia) = 1
     AND P.Pac_Nome LIKE vNome ESCAPE '|'
   ORDER BY E.Esp_DataIni, E.Espera_Codigo;
END//
DELIMITER ;

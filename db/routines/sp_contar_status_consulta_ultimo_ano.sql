-- How often a patient of clinic pCliID cancelled ("C"), missed ("F") or transferred ("T") an
-- appointment dated in the last 365 days up to the server's today, with any doctor, as
-- Total_Geral_Contabilizado (a floating-point number; NULL when the patient has no such row).
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_contar_status_consulta_ultimo_ano(
  IN pCliID BIGINT, IN pPacCodigo BIGINT)
READS SQL DATA
BEGIN
  SELECT CAST(NULLIF(COUNT(*), 0) AS DOUBLE) AS Total_Geral_Contabilizado
    FROM vestrel35_clientes.consulta C
   WHERE C.Cli_ID = pCliID AND C.Pac_Codigo = pPacCodigo
     AND C.Con_Status IN ('C', 'F', 'T')
     AND C.Con_Data > CURDATE() - INTERVAL 365 DAY
     AND C.Con_Data <= CURDATE();
END//
DELIMITER ;

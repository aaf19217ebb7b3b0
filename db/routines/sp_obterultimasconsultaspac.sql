-- A patient's last appointments with one doctor (or group) of clinic pCliID: at most 12, most
-- recent first (day, then time), any status but free slots and appeal copies ("H", "G"), with
-- the origin's display text "Tipo" (C "Consulta", E "Exame", I "Cirurgia", else "Nenhuma").
-- The booking takes the first row as the most recent appointment (its kind rule).
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_obterultimasconsultaspac(
  IN pCliID BIGINT, IN pPacCodigo BIGINT, IN pMedID BIGINT)
READS SQL DATA
BEGIN
  SELECT C.Con_Codigo, C.Con_Data, C.Con_Hora, C.Con_Status,
         CAST(CASE C.Con_Origem WHEN 'C' THEN 'Consulta' WHEN 'E' THEN 'Exame' WHEN 'I' THEN 'Cirurgia'
              ELSE 'Nenhuma' END AS CHAR(8)) AS `Tipo`
    FROM vestrel35_clientes.consulta C
   WHERE C.Cli_ID = pCliID AND C.Pac_Codigo = pPacCodigo AND C.Med_ID = pMedID
     AND C.Con_Status NOT IN ('H', 'G')
   ORDER BY C.Con_Data DESC, C.Con_Hora DESC, C.Con_Codigo DESC
   LIMIT 12;
END//
DELIMITER ;

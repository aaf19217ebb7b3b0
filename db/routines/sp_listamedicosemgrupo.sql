-- The clinic's active doctors who belong to no group of care, by name: those a group may take in.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listamedicosemgrupo(IN pCliID BIGINT)
  READS SQL DATA
BEGIN
  SELECT Cli_ID, Med_ID, Med_Nome
    FROM vestrel35_clientes.cad_medicos
   WHERE Cli_ID = pCliID
     AND Med_Status = 'A'
     AND Med_IDGrupo IS NULL
   ORDER BY Med_Nome, Med_ID;
END$$
DELIMITER ;

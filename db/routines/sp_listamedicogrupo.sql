-- Every doctor of the clinic in the group of care, whatever his status (an inactive member can
-- still be taken out), by name.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listamedicogrupo(IN pCliID BIGINT, IN pGrupoID BIGINT)
  READS SQL DATA
BEGIN
  SELECT Cli_ID, Med_ID, Med_Nome
    FROM vestrel35_clientes.cad_medicos
   WHERE Cli_ID = pCliID
     AND Med_IDGrupo = pGrupoID
   ORDER BY Med_Nome, Med_ID;
END$$
DELIMITER ;

-- Removes a group of care of the clinic: the group's row ("G") becomes "R" with today's
-- removal date, and its members leave it (Med_IDGrupo cleared), since the agenda reaches a
-- member only through his group. Touches nothing when the id is not an active group of that
-- clinic. Returns the text shown to the user.
DELIMITER $$
CREATE OR REPLACE FUNCTION vestrel35_clientes.sf_removegrupo(pCliID BIGINT, pGrupoID BIGINT)
  RETURNS VARCHAR(255)
  MODIFIES SQL DATA
BEGIN
  DECLARE vGrupos INT DEFAULT 0;
  DECLARE vMembros INT DEFAULT 0;
  UPDATE vestrel35_clientes.cad_medicos
     SET Med_Status = 'R', Med_DataExclusao = CURDATE()
   WHERE Cli_ID = pCliID AND Med_ID = pGrupoID AND Med_Status = 'G';
  SET vGrupos = ROW_COUNT();
  IF vGrupos = 0 THEN
    RETURN 'Grupo não encontrado entre os grupos ativos; nada foi alterado.';
  END IF;
  UPDATE vestrel35_clientes.cad_medicos
     SET Med_IDGrupo = NULL
   WHERE Cli_ID = pCliID AND Med_IDGrupo = pGrupoID;
  SET vMembros = ROW_COUNT();
  IF vMembros = 0 THEN
    RETURN 'Grupo removido.';
  ELSEIF vMembros = 1 THEN
    RETURN 'Grupo removido. 1 médico deixou o grupo.';
  END IF;
  RETURN CONCAT('Grupo removido. ', vMembros, ' médicos deixaram o grupo.');
END$$
DELIMITER ;

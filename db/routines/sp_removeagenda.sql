-- Removes a doctor's (or group's) free slots: rows "H" without a patient of that clinic and
-- doctor, of the day pData ("D") or of every day from pData on ("T"). Booked slots and other
-- doctors' and clinics' rows stay. pChave must be the program's guard; any other value, or
-- another pTipo, removes nothing and fails.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_removeagenda(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pData DATE, IN pTipo CHAR(1), IN pChave VARCHAR(255))
MODIFIES SQL DATA
BEGIN
  IF pChave IS NULL OR pChave <> BINARY '@VESTREL_AGENDA_GUARD@' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Chamada não autorizada.';
  END IF;
  IF pTipo = 'D' THEN
    DELETE FROM vestrel35_clientes.consulta
     WHERE Cli_ID = pCliID AND Med_ID = pMedID AND Con_Data = pData
       AND Con_Status = 'H' AND Pac_Codigo IS NULL;
  ELSEIF pTipo = 'T' THEN
    DELETE FROM vestrel35_clientes.consulta
     WHERE Cli_ID = pCliID AND Med_ID = pMedID AND Con_Data >= pData
       AND Con_Status = 'H' AND Pac_Codigo IS NULL;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tipo de remoção inválido.';
  END IF;
END//
DELIMITER ;

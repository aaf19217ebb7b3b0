-- A day given as text "yyyy-mm-dd" (the agenda's and the waiting-list search's argument), or
-- NULL when the text is not such a date ("2026-13-45", "", "amanhã"): never an error.
DELIMITER //
CREATE OR REPLACE FUNCTION vestrel35_clientes.sf_diadotexto(pTexto VARCHAR(40))
  RETURNS DATE
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vDia DATE DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET vDia = NULL;
  IF pTexto REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    SET vDia = STR_TO_DATE(pTexto, '%Y-%m-%d');
  END IF;
  RETURN vDia;
END//
DELIMITER ;

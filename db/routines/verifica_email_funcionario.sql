-- Whether another employee of the clinic (active or inactive) already has the e-mail address:
-- "False" when none does, otherwise the name of one who does (the first by name, so it answers
-- also when several share it, as the personal-data form allows). pFunID is the employee being
-- edited (NULL while including), who never counts against himself. Case and surrounding blanks
-- are ignored.
DELIMITER $$
CREATE OR REPLACE FUNCTION vestrel35_clientes.verifica_email_funcionario(pCliID BIGINT, pFunID BIGINT,
                                                                         pEmail VARCHAR(255))
  RETURNS VARCHAR(100)
  READS SQL DATA
BEGIN
  DECLARE vNome VARCHAR(100) DEFAULT NULL;
  SELECT Fun_Nome INTO vNome
    FROM vestrel35_clientes.cad_funcionario
   WHERE Cli_ID = pCliID
     AND LOWER(TRIM(Fun_EMail)) = LOWER(TRIM(pEmail))
     AND (pFunID IS NULL OR Fun_ID <> pFunID)
   ORDER BY Fun_Nome, Fun_ID
   LIMIT 1;
  RETURN COALESCE(vNome, 'False');
END$$
DELIMITER ;

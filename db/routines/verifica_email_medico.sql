-- Whether another doctor of the clinic (active, inactive or removed) already has the e-mail
-- address: "False" when none does, otherwise the name of one who does (the first by name, so
-- it answers also when several share it). pMedID is the doctor being edited (NULL while
-- including), who never counts against himself. Case and surrounding blanks are ignored.
DELIMITER $$
CREATE OR REPLACE FUNCTION vestrel35_clientes.verifica_email_medico(pCliID BIGINT, pMedID BIGINT,
                                                                    pEmail VARCHAR(255))
  RETURNS VARCHAR(100)
  READS SQL DATA
BEGIN
  DECLARE vNome VARCHAR(100) DEFAULT NULL;
  SELECT Med_Nome INTO vNome
    FROM vestrel35_clientes.cad_medicos
   WHERE Cli_ID = pCliID
     AND Med_Status IN ('A', 'I', 'E')
     AND LOWER(TRIM(Med_Mail)) = LOWER(TRIM(pEmail))
     AND (pMedID IS NULL OR Med_ID <> pMedID)
   ORDER BY Med_Nome, Med_ID
   LIMIT 1;
  RETURN COALESCE(vNome, 'False');
END$$
DELIMITER ;

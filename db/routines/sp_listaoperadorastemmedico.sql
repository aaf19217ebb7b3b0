-- The clinic's active operators the doctor is linked to (medico_operadora), by trade name.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listaoperadorastemmedico(IN pCliID BIGINT, IN pMedID BIGINT)
  READS SQL DATA
BEGIN
  SELECT o.Cli_ID, o.Op_ID, o.Op_Fantasia
    FROM vestrel35_clientes.cad_operadoras o
    JOIN vestrel35_clientes.medico_operadora m
      ON m.Cli_ID = o.Cli_ID AND m.Op_ID = o.Op_ID AND m.Med_ID = pMedID
   WHERE o.Cli_ID = pCliID
     AND o.Op_Status = 'A'
   ORDER BY o.Op_Fantasia, o.Op_ID;
END$$
DELIMITER ;

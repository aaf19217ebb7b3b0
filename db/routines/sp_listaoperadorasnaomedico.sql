-- The clinic's active operators the doctor is not linked to (medico_operadora), by trade name:
-- the operators the doctor registry offers to link.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listaoperadorasnaomedico(IN pCliID BIGINT, IN pMedID BIGINT)
  READS SQL DATA
BEGIN
  SELECT o.Cli_ID, o.Op_ID, o.Op_Fantasia
    FROM vestrel35_clientes.cad_operadoras o
   WHERE o.Cli_ID = pCliID
     AND o.Op_Status = 'A'
     AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.medico_operadora m
                      WHERE m.Cli_ID = pCliID AND m.Med_ID = pMedID AND m.Op_ID = o.Op_ID)
   ORDER BY o.Op_Fantasia, o.Op_ID;
END$$
DELIMITER ;

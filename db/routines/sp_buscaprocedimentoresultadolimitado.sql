-- The procedure pickers' search: at most 20 procedures of operator pOpID whose code matches
-- pProCodigo or whose description matches pProNome (LIKE patterns, "\" escaping "%" and "_"),
-- ordered by description.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_buscaprocedimentoresultadolimitado(
    IN pOpID BIGINT, IN pProCodigo VARCHAR(1000), IN pProNome VARCHAR(1000))
  READS SQL DATA
BEGIN
  SELECT Op_ID, Pro_ID, Pro_Codigo, Pro_Data, Pro_Nome, Pro_PorteSala, Pro_PorteAnest, Pro_Aux,
         Pro_VrMedico, Pro_VrFilme, Pro_VrTotal, Pro_TabelaTISS, pro_Uco, pro_UcoPorc, pro_UcoValor
    FROM vestrel35_clientes.cad_procedimentos
   WHERE Op_ID = pOpID
     AND (Pro_Codigo LIKE pProCodigo OR Pro_Nome LIKE pProNome)
   ORDER BY Pro_Nome, Pro_Codigo, Pro_ID
   LIMIT 20;
END$$
DELIMITER ;

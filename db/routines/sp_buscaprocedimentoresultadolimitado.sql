-- The procedure pickers' search: at most 20 procedures of operator pOpID of clinic pCliID (an
-- operator of another clinic gives no rows) whose code matches
-- pProCodigo or whose description matches pProNome (LIKE patterns, "\" escaping "%" and "_"),
-- ordered by description.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_buscaprocedimentoresultadolimitado(
    IN pCliID BIGINT, IN pOpID BIGINT, IN pProCodigo VARCHAR(1000), IN pProNome VARCHAR(1000))
  READS SQL DATA
BEGIN
  SELECT P.Op_ID, P.Pro_ID, P.Pro_Codigo, P.Pro_Data, P.Pro_Nome, P.Pro_PorteSala, P.Pro_PorteAnest, P.Pro_Aux,
         P.Pro_VrMedico, P.Pro_VrFilme, P.Pro_VrTotal, P.Pro_TabelaTISS, P.pro_Uco, P.pro_UcoPorc, P.pro_UcoValor
    FROM vestrel35_clientes.cad_procedimentos P
    JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = P.Op_ID AND O.Cli_ID = pCliID
   WHERE P.Op_ID = pOpID
     AND (P.Pro_Codigo LIKE pProCodigo OR P.Pro_Nome LIKE pProNome)
   ORDER BY P.Pro_Nome, P.Pro_Codigo, P.Pro_ID
   LIMIT 20;
END$$
DELIMITER ;

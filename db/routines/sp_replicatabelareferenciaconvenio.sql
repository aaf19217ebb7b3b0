-- Copies procedures of the standard table pOp_IDOrigem (pro_tabela_ref_pro) into the price
-- table of operator pOp_IDDestino, stamping pPro_TabelaTISSP as their TISS table.
--   pPro_SubParametros 1: the procedures whose code matches pPro_CodigoPr or whose description
--     matches pPro_NomePr (LIKE patterns, "\" escaping "%" and "_"); 0: the whole table.
-- The copies carry no values (the standard tables hold none; they are priced afterwards) and
-- are registered today. A code the operator's table already holds is skipped, so copying
-- twice adds nothing. One INSERT ... SELECT: a copy is all or nothing. Nothing is copied to
-- an operator that does not exist.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_replicatabelareferenciaconvenio(
    IN pOp_IDOrigem BIGINT, IN pOp_IDDestino BIGINT, IN pPro_TabelaTISSP CHAR(2),
    IN pPro_SubParametros INT, IN pPro_CodigoPr VARCHAR(1000), IN pPro_NomePr VARCHAR(1000))
  MODIFIES SQL DATA
BEGIN
  INSERT INTO vestrel35_clientes.cad_procedimentos
    (Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, Pro_TabelaTISS)
  SELECT o.Op_ID, r.Pro_Codigo, COALESCE(r.Pro_Nome, ''), CURDATE(), r.Pro_PorteSala, r.Pro_PorteAnest,
         r.Pro_Aux, NULLIF(pPro_TabelaTISSP, '')
    FROM vestrel35_clientes.pro_tabela_ref_pro r
    JOIN vestrel35_clientes.cad_operadoras o ON o.Op_ID = pOp_IDDestino
   WHERE r.tab_Id = pOp_IDOrigem
     AND (pPro_SubParametros = 0 OR r.Pro_Codigo LIKE pPro_CodigoPr OR r.Pro_Nome LIKE pPro_NomePr)
     AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.cad_procedimentos p
                      WHERE p.Op_ID = pOp_IDDestino AND p.Pro_Codigo = r.Pro_Codigo)
   ORDER BY r.Pro_Nome, r.Pro_Codigo;
END$$
DELIMITER ;

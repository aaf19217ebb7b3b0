-- Copies procedures of operator pOp_IDOrigem's price table into operator pOp_IDDestino's,
-- stamping pPro_TabelaTISSP as their TISS table.
--   pPro_SubParametros 0: the whole table, without values; 1: the whole table, with values;
--     2: the procedures whose code matches pPro_CodigoPr or whose description matches
--     pPro_NomePr (LIKE patterns, "\" escaping "%" and "_"), without values; 3: the same, with
--     values.
-- With values a copy carries the medical and film values, the UCO quantity, percentage and
-- value and the total of its source; without them those stay null (priced afterwards). Sizes
-- and assistants travel always; the copies are registered today. A code the destination
-- already holds is skipped, so copying twice adds nothing. Nothing is copied unless the
-- destination operator belongs to the source operator's clinic or to one of that clinic's
-- branch accounts (cad_clientes.Cli_IDMatriz). One INSERT ... SELECT: a copy is all or nothing.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_replicatabelaconvenioconvenio(
    IN pOp_IDOrigem BIGINT, IN pOp_IDDestino BIGINT, IN pPro_TabelaTISSP CHAR(2),
    IN pPro_SubParametros INT, IN pPro_CodigoPr VARCHAR(1000), IN pPro_NomePr VARCHAR(1000))
  MODIFIES SQL DATA
BEGIN
  DECLARE vComValor BOOLEAN DEFAULT pPro_SubParametros IN (1, 3);
  DECLARE vPadroes BOOLEAN DEFAULT pPro_SubParametros IN (2, 3);
  IF pPro_SubParametros IN (0, 1, 2, 3) THEN
    INSERT INTO vestrel35_clientes.cad_procedimentos
      (Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, Pro_VrMedico,
       Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS)
    SELECT d.Op_ID, p.Pro_Codigo, p.Pro_Nome, CURDATE(), p.Pro_PorteSala, p.Pro_PorteAnest, p.Pro_Aux,
           IF(vComValor, p.Pro_VrMedico, NULL), IF(vComValor, p.Pro_VrFilme, NULL),
           IF(vComValor, p.pro_Uco, NULL), IF(vComValor, p.pro_UcoPorc, NULL),
           IF(vComValor, p.pro_UcoValor, NULL), IF(vComValor, p.Pro_VrTotal, NULL),
           NULLIF(pPro_TabelaTISSP, '')
      FROM vestrel35_clientes.cad_operadoras o
      JOIN vestrel35_clientes.cad_procedimentos p ON p.Op_ID = o.Op_ID
      JOIN vestrel35_clientes.cad_operadoras d ON d.Op_ID = pOp_IDDestino
     WHERE o.Op_ID = pOp_IDOrigem
       AND (d.Cli_ID = o.Cli_ID
            OR EXISTS (SELECT 1 FROM vestrel35_administradores.cad_clientes c
                        WHERE c.Cli_ID = d.Cli_ID AND c.Cli_IDMatriz = o.Cli_ID))
       AND (NOT vPadroes OR p.Pro_Codigo LIKE pPro_CodigoPr OR p.Pro_Nome LIKE pPro_NomePr)
       AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.cad_procedimentos x
                        WHERE x.Op_ID = pOp_IDDestino AND x.Pro_Codigo = p.Pro_Codigo)
     ORDER BY p.Pro_Nome, p.Pro_ID;
  END IF;
END$$
DELIMITER ;

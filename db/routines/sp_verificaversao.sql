-- The newest published version of a channel ("B" beta clinics, "C" the others) and its
-- installer's URL. No row when the channel has none.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_verificaversao(IN pTpSistema VARCHAR(1))
  READS SQL DATA
BEGIN
  SELECT Sistema_ID, Sistema_Versao, Sistema_Data, Sistema_LocalUpdate
    FROM vestrel35_administradores.sistema_versao
   WHERE Sistema_ID = pTpSistema;
END$$
DELIMITER ;

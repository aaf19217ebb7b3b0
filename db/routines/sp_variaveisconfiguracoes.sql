-- The settings row of a clinic and origin ("O" other settings, "P" patients, "F" suppliers).
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_variaveisconfiguracoes(IN pCliID BIGINT, IN pOrigem VARCHAR(1))
  READS SQL DATA
BEGIN
  SELECT Cli_id AS Cli_ID, confOrigem, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14,
         c15, c16, c17, c18
    FROM vestrel35_clientes.configuracoes_formularios
   WHERE Cli_id = pCliID AND confOrigem = pOrigem;
END$$
DELIMITER ;

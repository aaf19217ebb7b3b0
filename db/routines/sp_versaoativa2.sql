-- The support window of one version in a channel ("B" beta, "F" the others); no row when
-- the version has none (it is then accepted).
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_versaoativa2(IN pVerVersao VARCHAR(15), IN pBeta VARCHAR(1))
  READS SQL DATA
BEGIN
  SELECT VerID, VerVersao, VerDataInicio, VerStatus, VerDataFim, VerSistema
    FROM vestrel35_administradores.versao_ativa
   WHERE VerVersao = pVerVersao AND VerSistema = pBeta
   LIMIT 1;
END$$
DELIMITER ;

-- The clinic's doctors having TISS 4.00 payout lines of charge kind pTipoCobranca in situation
-- pSituacao (as sp_listamedicorepasseprocedimentos reads it; "O": lines in any payout lot of the
-- clinic), by name.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listamedicorepasse(
  IN pCliId BIGINT, IN pTipoCobranca CHAR(1), IN pSituacao CHAR(1))
  READS SQL DATA
BEGIN
  SELECT M.Med_Nome AS Profissional, M.Med_ID
    FROM vestrel35_clientes.cad_medicos M
   WHERE M.Cli_ID = pCliId
     AND EXISTS (
       SELECT 1
         FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P
         JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND G.Cli_ID = pCliId
        WHERE P.Med_ID = M.Med_ID
          AND G.GuTipoCobranca = pTipoCobranca
          AND G.GuiStatus <> 'E'
          AND P.Qtde > 0
          AND ((pSituacao = 'O' AND P.PRepasseLote IS NOT NULL
                AND EXISTS (SELECT 1 FROM vestrel35_guias.loterepassenovo L
                             WHERE L.IdLote = P.PRepasseLote AND L.Cli_ID = pCliId))
               OR (pSituacao <> 'O' AND P.PRepasseLote IS NULL
                   AND (pSituacao = 'T'
                        OR (pSituacao = 'L' AND G.GuRecSitua IN ('R', 'P', 'G'))
                        OR (pSituacao = 'A' AND COALESCE(G.GuRecSitua, '') NOT IN ('R', 'P', 'G'))))))
   ORDER BY M.Med_Nome, M.Med_ID;
END$$
DELIMITER ;

-- One row of sums over exactly the lines sp_listamedicorepasseprocedimentos lists for the same
-- arguments: Total (billed), Recebido (received), UCO, each to the cent by the program's rule
-- (sf_centavo); 0 when there are none.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listamedicorepasseprocedsoma(
  IN pCliId BIGINT, IN pTipoCobranca CHAR(1), IN pSituacao CHAR(1), IN pMedIDSis1 BIGINT, IN pCodLote BIGINT)
  READS SQL DATA
BEGIN
  SELECT vestrel35_clientes.sf_centavo(SUM(P.VrTotal)) AS Total,
         vestrel35_clientes.sf_centavo(SUM(P.PValorRec)) AS Recebido,
         vestrel35_clientes.sf_centavo(SUM(P.VrUCO)) AS UCO
    FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P
    JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND G.Cli_ID = pCliId
   WHERE P.Med_ID = pMedIDSis1
     AND P.PRepasseLote <=> IF(pSituacao = 'O', pCodLote, NULL)
     AND G.GuTipoCobranca = pTipoCobranca
     AND G.GuiStatus <> 'E'
     AND P.Qtde > 0
     AND (pSituacao = 'T'
          OR (pSituacao = 'L' AND G.GuRecSitua IN ('R', 'P', 'G'))
          OR (pSituacao = 'A' AND COALESCE(G.GuRecSitua, '') NOT IN ('R', 'P', 'G'))
          OR (pSituacao = 'O' AND EXISTS (SELECT 1 FROM vestrel35_guias.loterepassenovo L
                                           WHERE L.IdLote = P.PRepasseLote AND L.Cli_ID = pCliId)));
END$$
DELIMITER ;

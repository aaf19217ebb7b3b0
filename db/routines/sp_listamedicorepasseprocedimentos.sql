-- A doctor's TISS 4.00 lines for his payout: lines of the clinic's guides of charge kind
-- pTipoCobranca, not cancelled, with a quantity. pSituacao "L": in no payout lot, the guide's
-- account closed (GuRecSitua "R", "P", "G"); "A": in no payout lot, not closed; "T": both;
-- "O": the lines of the clinic's payout lot pCodLote. Its companion
-- sp_listamedicorepasseprocedsoma sums exactly these lines: keep their conditions alike.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listamedicorepasseprocedimentos(
  IN pCliId BIGINT, IN pTipoCobranca CHAR(1), IN pSituacao CHAR(1), IN pMedIDSis1 BIGINT, IN pCodLote BIGINT)
  READS SQL DATA
BEGIN
  SELECT P.GuiProcedID, P.Med_ID, P.NomeProfissional, P.DataRealizacao AS DataAtendimento, G.NomePaciente,
         P.CodigoProcedimento, P.Descricao, P.Qtde, P.FatRedAcresc, P.VrUnit, P.VrTotal, G.GuID, J.Op_Fantasia,
         G.GuRecSitua, P.PTipoRec, P.PValorRec, P.VrUCO, P.VrFilme, P.GrauPart, P.PMotivoNaoRecebeGlosa,
         P.PRepasseF, P.PRepasseLote
    FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P
    JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND G.Cli_ID = pCliId
    LEFT JOIN vestrel35_clientes.cad_operadoras J ON J.Op_ID = G.OpNumero AND J.Cli_ID = pCliId
   WHERE P.Med_ID = pMedIDSis1
     AND P.PRepasseLote <=> IF(pSituacao = 'O', pCodLote, NULL)
     AND G.GuTipoCobranca = pTipoCobranca
     AND G.GuiStatus <> 'E'
     AND P.Qtde > 0
     AND (pSituacao = 'T'
          OR (pSituacao = 'L' AND G.GuRecSitua IN ('R', 'P', 'G'))
          OR (pSituacao = 'A' AND COALESCE(G.GuRecSitua, '') NOT IN ('R', 'P', 'G'))
          OR (pSituacao = 'O' AND EXISTS (SELECT 1 FROM vestrel35_guias.loterepassenovo L
                                           WHERE L.IdLote = P.PRepasseLote AND L.Cli_ID = pCliId)))
   ORDER BY P.DataRealizacao, P.GuiProcedID;
END$$
DELIMITER ;

-- A doctor's TISS 4.00 lines for the payout report: one row per line of the doctor (the line's
-- Med_ID) on the clinic's guides that are not cancelled, with a quantity, whose DataRealizacao
-- lies between the two dates (given in either order); with the guide's billing lot and the
-- appointment's status. Ordered by date, then patient.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_RelatorioRepasse(
  IN pDataIni DATE, IN pDataFim DATE, IN pMedID BIGINT, IN pCLiID BIGINT)
  READS SQL DATA
BEGIN
  DECLARE vIni DATE DEFAULT LEAST(pDataIni, pDataFim);
  DECLARE vFim DATE DEFAULT GREATEST(pDataIni, pDataFim);
  SELECT G.GuID, G.GuRegOrigem, P.DataRealizacao AS DataAtendimento, G.GuRegTipo, G.GuTipoGuia, G.GuiStatus,
         G.PacCodigo, G.NomePaciente, G.GuiFaturada, G.CodigoLote, G.GuTipoCobranca, G.GuValida, C.Con_Status,
         G.GuRecSitua, M.Med_Nome, P.Med_ID, J.Op_Fantasia, L.LoteSituacao, L.NumeroProtocolo,
         DATE(L.DataEntregue) AS DataEntregue, P.DataRealizacao, P.CodigoProcedimento, P.Qtde, P.VrUnit,
         P.VrTotal, P.VrUCO, P.PValorRec, P.PTipoRec, P.VrPgMedico, P.Descricao, P.PRepasseLote
    FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P
    JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND G.Cli_ID = pCLiID
    LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = P.Med_ID AND M.Cli_ID = pCLiID
    LEFT JOIN vestrel35_clientes.cad_operadoras J ON J.Op_ID = G.OpNumero AND J.Cli_ID = pCLiID
    LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.GuRegOrigem AND C.Cli_ID = pCLiID
    LEFT JOIN vestrel35_guias.lotenovopadrao L ON L.IdLote = G.CodigoLote AND L.Cli_ID = pCLiID
   WHERE P.Med_ID = pMedID
     AND P.DataRealizacao BETWEEN vIni AND vFim
     AND G.GuiStatus <> 'E'
     AND P.Qtde > 0
   ORDER BY P.DataRealizacao, G.NomePaciente, P.GuiProcedID;
END$$
DELIMITER ;

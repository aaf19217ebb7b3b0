-- A doctor's payout lots in the clinic, newest first, with their display texts: the payment form
-- (FormaPGD), the state (SituacaoD) and the lookup's caption (LoteCampoLookup).
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_repasselotesmedico(IN pCliId BIGINT, IN pMedIDSis1 BIGINT)
  READS SQL DATA
BEGIN
  SELECT X.*,
         IF(X.SituacaoD = '', CONCAT('Lote ', X.IdLote, ' - ', DATE_FORMAT(X.DataGerado, '%d/%m/%Y')),
            CONCAT('Lote ', X.IdLote, ' - ', DATE_FORMAT(X.DataGerado, '%d/%m/%Y'), ' - ', X.SituacaoD))
           AS LoteCampoLookup
    FROM (SELECT L.IdLote, L.Cli_ID, L.DataGerado, L.LoteSituacao, L.Med_ID, L.NomeMedico, L.LoteDescricao,
                 L.LotLog, L.DataDisponivel, L.DataPagamento, L.FormaPgt, L.FormaPgtDetalhes, L.VrTotalPago,
                 CASE L.FormaPgt WHEN 'D' THEN 'Dinheiro' WHEN 'C' THEN 'Cheque' WHEN 'T' THEN 'Transferência'
                                 WHEN 'P' THEN 'PIX' WHEN 'O' THEN 'Outras Formas' ELSE '' END AS FormaPGD,
                 CASE L.LoteSituacao WHEN 'A' THEN 'Aberto' WHEN 'R' THEN 'Removido' WHEN 'F' THEN 'Liberado'
                                     WHEN 'P' THEN 'Pago' ELSE '' END AS SituacaoD
            FROM vestrel35_guias.loterepassenovo L
           WHERE L.Cli_ID = pCliId AND L.Med_ID = pMedIDSis1) X
   ORDER BY X.DataGerado DESC, X.IdLote DESC;
END$$
DELIMITER ;

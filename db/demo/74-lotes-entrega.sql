-- Demo rows of closing and delivering new-standard lots (keys 74000 to 74099), head office (clinic 1):
-- operator Bem Estar Saúde (30002, whose delivery terms and portal access are in
-- 30-operadoras.sql: paid 30 days after delivery) with its lots of 73-lotes-novo-padrao.sql (73001
-- open with guides, 73002 sent with protocol and dates, 73003 finalised) and a removed lot 74001
-- that was closed without guides.
INSERT INTO vestrel35_guias.lotenovopadrao
  (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, NumeroProtocolo, DataEntregue,
   DataConfirmacao, DataPagamento, LoteDescricao, LotLog)
VALUES
  (74001, 1, 30002, 'C', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 25 DAY), '11:00'), 'R', 6, NULL, NULL, NULL, NULL, NULL,
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 25 DAY), '%d/%m/%Y'),
          ' 11:05:00 - Carla Faturamento - Lote removido por não possuir nenhum registro. \r\n',
          DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 25 DAY), '%d/%m/%Y'),
          ' 11:00:00 - Carla Faturamento - Gerou um novo lote para o convênio: Bem Estar Saúde para: CONSULTAS. \r\n'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), OpCodigo = VALUES(OpCodigo), TipoGuia = VALUES(TipoGuia),
  DataGerado = VALUES(DataGerado), LoteSituacao = VALUES(LoteSituacao), VersaoTISS = VALUES(VersaoTISS),
  NumeroProtocolo = VALUES(NumeroProtocolo), DataEntregue = VALUES(DataEntregue),
  DataConfirmacao = VALUES(DataConfirmacao), DataPagamento = VALUES(DataPagamento),
  LoteDescricao = VALUES(LoteDescricao), LotLog = VALUES(LotLog);

-- The lot list's benchmark, after gera-lotes.sql: the 10,000 lots its 1,000,000 guides point to
-- (9,000,001 to 9,010,000), in the four states, created a minute apart.
INSERT IGNORE INTO vestrel35_guias.lotenovopadrao
  (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, NumeroProtocolo, LotLog)
SELECT 9000000 + seq, 1, 30001 + seq % 4, ELT(1 + seq % 3, 'C', 'E', 'H'),
       '2024-01-01 08:00:00' + INTERVAL seq MINUTE, ELT(1 + seq % 4, 'A', 'E', 'F', 'R'), 9,
       IF(seq % 4 = 1, CONCAT('PROT-', seq), NULL), 'Bench - Criou o lote.\r\n'
  FROM seq_1_to_10000;

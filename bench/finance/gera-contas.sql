-- Generator of the finance benchmark: 1,000,000 receivables and 1,000,000 payables over 50 clinics
-- (Cli_ID 1 and 900001-900049) and five years from 2021-01-01; singles and groups of three
-- instalments, statuses mixed as the lists have them. Keys from 9,000,001, so the demo rows stay.
DELETE FROM vestrel35_clientes.recebimentos WHERE rec_Codigo > 9000000;
DELETE FROM vestrel35_clientes.pagamentos WHERE pag_Codigo > 9000000;

INSERT INTO vestrel35_clientes.recebimentos
  (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, rec_parcela,
   rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status,
   rec_DataAReceber, rec_DataRecebido, rec_Observacao, rec_Adicional, rec_ValorRecebido, rec_TipoRecebimento,
   rec_NotaFiscal)
SELECT 9000000 + seq, IF(seq % 50 = 0, 1, 900000 + seq % 50), 0, 'RGF', CONCAT('Conta ', seq % 40),
       CONCAT('Recebimento gerado ', seq), IF(seq % 4 = 0, 1 + seq % 3, 1), IF(seq % 4 = 0, 3, 1),
       IF(seq % 4 = 0, 9000000 + seq - seq % 3, 0), ROUND(50 + seq % 900, 2), ROUND(50 + seq % 900, 2),
       '2021-01-01' + INTERVAL (seq % 1826) DAY, ELT(1 + seq % 3, 'A', 'R', 'N'),
       '2021-01-01' + INTERVAL (seq % 1826) DAY + INTERVAL (seq % 600) MINUTE,
       IF(seq % 3 = 1, '2021-01-01' + INTERVAL (seq % 1826) DAY, NULL), IF(seq % 5 = 0, 'Observação', NULL), 0,
       IF(seq % 3 = 1, ROUND(50 + seq % 900, 2), 0), ELT(1 + seq % 6, 'D', 'C', 'E', 'Q', 'T', 'O'),
       IF(seq % 2 = 0, 'S', 'N')
  FROM seq_1_to_1000000;

INSERT INTO vestrel35_clientes.pagamentos
  (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, pag_parcela,
   pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, pag_Status,
   pag_DataVencimento, pag_DataPagamento, pag_ValorPago, pag_Fornecedor, pag_NotaNumero, pag_Observacao)
SELECT 9000000 + seq, IF(seq % 50 = 0, 1, 900000 + seq % 50), 0, 'PGF', CONCAT('Conta ', seq % 40),
       CONCAT('Pagamento gerado ', seq), IF(seq % 4 = 0, 1 + seq % 3, 1), IF(seq % 4 = 0, 3, 1),
       IF(seq % 4 = 0, 9000000 + seq - seq % 3, 0), ROUND(50 + seq % 900, 2), ROUND(50 + seq % 900, 2),
       '2021-01-01' + INTERVAL (seq % 1826) DAY, IF(seq % 2 = 0, 'A', 'P'),
       '2021-01-01' + INTERVAL (seq % 1826) DAY, IF(seq % 2 = 1, '2021-01-01' + INTERVAL (seq % 1826) DAY, NULL),
       IF(seq % 2 = 1, ROUND(50 + seq % 900, 2), 0), CONCAT('Fornecedor ', seq % 300), CONCAT('NF-', seq),
       IF(seq % 5 = 0, 'Observação', NULL)
  FROM seq_1_to_1000000;

-- The finance staff's own receivables ("RGF") and payables ("PGF"), dated from the load day over
-- four months, with the account types and a supplier typed in their forms. Head office: a
-- consulting fee in three card instalments (the first received), a cash sale, an overdue card
-- receivable and one marked as not received; rent in three instalments (the first paid), a power
-- bill due this week, an overdue water bill and supplies with additional value and discount.
-- The branch has one of each.
INSERT INTO vestrel35_clientes.tipo_contafinanceiro (TpID, Cli_ID, TpConta, TpOrigem)
VALUES
  (70000, 1, 'Consultoria', 'R'),
  (70001, 1, 'Venda de Materiais', 'R'),
  (70002, 1, 'Aluguel', 'P'),
  (70003, 1, 'Energia Elétrica', 'P'),
  (70004, 1, 'Água', NULL),
  (70005, 1, 'Material de Escritório', 'P'),
  (70010, 2, 'Convênio Empresa', 'R'),
  (70011, 2, 'Internet', 'P')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), TpConta = VALUES(TpConta), TpOrigem = VALUES(TpOrigem);

INSERT INTO vestrel35_clientes.fornecedor_financeiro (For_Codigo, ForPagNome, Cli_ID, For_Status, For_Tipo)
VALUES
  (70000, 'Imobiliária Central', 1, NULL, NULL),
  (70010, 'Provedor Rápido', 2, NULL, NULL)
ON DUPLICATE KEY UPDATE ForPagNome = VALUES(ForPagNome), Cli_ID = VALUES(Cli_ID), For_Status = VALUES(For_Status),
  For_Tipo = VALUES(For_Tipo);

INSERT INTO vestrel35_clientes.recebimentos
  (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, rec_parcela,
   rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status,
   rec_DataAReceber, rec_DataRecebido, rec_Observacao, rec_ValorRecebido, rec_TipoRecebimento,
   rec_ObservacaoOutroMeio, rec_NotaFiscal)
VALUES
  (70000, 1, -1, 'RGF', 'Consultoria', 'Recebimentos Lançados pelo Financeiro', 1, 3, 70000, 900, 300,
   TIMESTAMP(CURDATE() - INTERVAL 1 MONTH, '10:15'), 'R', CURDATE() - INTERVAL 1 MONTH, CURDATE() - INTERVAL 1 MONTH,
   'Assessoria mensal.', 300, 'E', '', 'S'),
  (70001, 1, -1, 'RGF', 'Consultoria', 'Recebimentos Lançados pelo Financeiro', 2, 3, 70000, 900, 300,
   TIMESTAMP(CURDATE() - INTERVAL 1 MONTH, '10:15'), 'A', CURDATE(), NULL, 'Assessoria mensal.', NULL, 'E', '', 'S'),
  (70002, 1, -1, 'RGF', 'Consultoria', 'Recebimentos Lançados pelo Financeiro', 3, 3, 70000, 900, 300,
   TIMESTAMP(CURDATE() - INTERVAL 1 MONTH, '10:15'), 'A', CURDATE() + INTERVAL 1 MONTH, NULL, 'Assessoria mensal.',
   NULL, 'E', '', 'S'),
  (70003, 1, -1, 'RGF', 'Venda de Materiais', 'Recebimentos Lançados pelo Financeiro', 1, 1, 0, 150.5, 150.5,
   TIMESTAMP(CURDATE() - INTERVAL 2 MONTH, '15:40'), 'R', CURDATE() - INTERVAL 2 MONTH, CURDATE() - INTERVAL 2 MONTH,
   NULL, 150.5, 'D', '', 'N'),
  (70004, 1, -1, 'RGF', 'Consultoria', 'Recebimentos Lançados pelo Financeiro', 1, 1, 0, 420, 420,
   TIMESTAMP(CURDATE() - INTERVAL 20 DAY, '09:00'), 'A', CURDATE() - INTERVAL 10 DAY, NULL, 'Em atraso.', NULL, 'C',
   '', 'N'),
  (70005, 1, -1, 'RGF', 'Venda de Materiais', 'Recebimentos Lançados pelo Financeiro', 1, 1, 0, 80, 80,
   TIMESTAMP(CURDATE() - INTERVAL 2 MONTH, '11:30'), 'N', CURDATE() - INTERVAL 2 MONTH + INTERVAL 5 DAY, NULL,
   'Cheque devolvido.', NULL, 'Q', '', 'N'),
  (70010, 2, -1, 'RGF', 'Convênio Empresa', 'Recebimentos Lançados pelo Financeiro', 1, 1, 0, 1200, 1200,
   TIMESTAMP(CURDATE(), '08:30'), 'A', CURDATE() + INTERVAL 15 DAY, NULL, NULL, NULL, 'T', '', 'S')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), rec_OrigemID = VALUES(rec_OrigemID),
  rec_OrigemInfo = VALUES(rec_OrigemInfo), rec_DescreveOrigem = VALUES(rec_DescreveOrigem),
  rec_Descricao = VALUES(rec_Descricao), rec_parcela = VALUES(rec_parcela), rec_parcelaTotal = VALUES(rec_parcelaTotal),
  rec_ParcelaID = VALUES(rec_ParcelaID), rec_ValorTotal = VALUES(rec_ValorTotal),
  rec_ValorParcela = VALUES(rec_ValorParcela), rec_DataDocumento = VALUES(rec_DataDocumento),
  rec_Status = VALUES(rec_Status), rec_DataAReceber = VALUES(rec_DataAReceber),
  rec_DataRecebido = VALUES(rec_DataRecebido), rec_Observacao = VALUES(rec_Observacao),
  rec_ValorRecebido = VALUES(rec_ValorRecebido), rec_TipoRecebimento = VALUES(rec_TipoRecebimento),
  rec_ObservacaoOutroMeio = VALUES(rec_ObservacaoOutroMeio), rec_NotaFiscal = VALUES(rec_NotaFiscal);

INSERT INTO vestrel35_clientes.pagamentos
  (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, pag_parcela, pag_parcelaTotal,
   pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, pag_Status, pag_DataVencimento,
   pag_DataPagamento, pag_Observacao, pag_ValorAdicional, pag_ValorDesconto, pag_Fornecedor, pag_NotaNumero,
   pag_ValorPago, pag_Multa)
VALUES
  (70000, 1, -1, 'PGF', 'Aluguel', 'Pagamentos Lançados pelo Financeiro', 1, 3, 70000, 6000, 2000,
   TIMESTAMP(CURDATE() - INTERVAL 1 MONTH, '08:00'), 'P', CURDATE() - INTERVAL 1 MONTH,
   CURDATE() - INTERVAL 1 MONTH, 'Contrato anual.', 0, 0, 'Imobiliária Central', '2024/117', 2000, 0),
  (70001, 1, -1, 'PGF', 'Aluguel', 'Pagamentos Lançados pelo Financeiro', 2, 3, 70000, 6000, 2000,
   TIMESTAMP(CURDATE() - INTERVAL 1 MONTH, '08:00'), 'A', CURDATE(), NULL, 'Contrato anual.', 0, 0,
   'Imobiliária Central', '2024/117', NULL, NULL),
  (70002, 1, -1, 'PGF', 'Aluguel', 'Pagamentos Lançados pelo Financeiro', 3, 3, 70000, 6000, 2000,
   TIMESTAMP(CURDATE() - INTERVAL 1 MONTH, '08:00'), 'A', CURDATE() + INTERVAL 1 MONTH, NULL, 'Contrato anual.', 0, 0,
   'Imobiliária Central', '2024/117', NULL, NULL),
  (70003, 1, -1, 'PGF', 'Energia Elétrica', 'Pagamentos Lançados pelo Financeiro', 1, 1, 0, 389.9, 389.9,
   TIMESTAMP(CURDATE() - INTERVAL 5 DAY, '14:00'), 'A', TIMESTAMP(CURDATE() + INTERVAL 4 DAY, '14:00'), NULL, NULL,
   0, 0, 'Cemig', '88451', NULL, NULL),
  (70004, 1, -1, 'PGF', 'Água', 'Pagamentos Lançados pelo Financeiro', 1, 1, 0, 95.3, 95.3,
   TIMESTAMP(CURDATE() - INTERVAL 1 MONTH, '09:20'), 'A', CURDATE() - INTERVAL 6 DAY, NULL, 'Vencida.', 0, 0,
   'Copasa', 'Não Informado', NULL, NULL),
  (70005, 1, -1, 'PGF', 'Material de Escritório', 'Pagamentos Lançados pelo Financeiro', 1, 1, 0, 505, 505,
   TIMESTAMP(CURDATE() - INTERVAL 2 MONTH, '16:45'), 'A', CURDATE() + INTERVAL 2 MONTH, NULL,
   'Frete cobrado, desconto de pagamento à vista.', 10, 5, 'Papelaria Modelo', '5521', NULL, NULL),
  (70010, 2, -1, 'PGF', 'Internet', 'Pagamentos Lançados pelo Financeiro', 1, 1, 0, 199.9, 199.9,
   TIMESTAMP(CURDATE(), '10:00'), 'A', CURDATE() + INTERVAL 10 DAY, NULL, NULL, 0, 0, 'Provedor Rápido', '3321',
   NULL, NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), pag_OrigemID = VALUES(pag_OrigemID),
  pag_OrigemInfo = VALUES(pag_OrigemInfo), pag_DescreveOrigem = VALUES(pag_DescreveOrigem),
  pag_Descricao = VALUES(pag_Descricao), pag_parcela = VALUES(pag_parcela), pag_parcelaTotal = VALUES(pag_parcelaTotal),
  pag_parcelaID = VALUES(pag_parcelaID), pag_ValorTotal = VALUES(pag_ValorTotal),
  pag_ValorParcela = VALUES(pag_ValorParcela), pag_DataDocumento = VALUES(pag_DataDocumento),
  pag_Status = VALUES(pag_Status), pag_DataVencimento = VALUES(pag_DataVencimento),
  pag_DataPagamento = VALUES(pag_DataPagamento), pag_Observacao = VALUES(pag_Observacao),
  pag_ValorAdicional = VALUES(pag_ValorAdicional), pag_ValorDesconto = VALUES(pag_ValorDesconto),
  pag_Fornecedor = VALUES(pag_Fornecedor), pag_NotaNumero = VALUES(pag_NotaNumero),
  pag_ValorPago = VALUES(pag_ValorPago), pag_Multa = VALUES(pag_Multa);
